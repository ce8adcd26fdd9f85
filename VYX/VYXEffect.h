// VYXEffect.h
// A typed bag of named float values for scripted engine effects.
#pragma once

#include <string>
#include <vector>

// Effect codes.
constexpr int EF_NULL = 0;
constexpr int EF_LINESPLASH = 255;

// An effect kind plus named float variables, kept in the order they were first
// set. Owned by whoever makes it; the game itself makes none.
class VYXEffect
{
public:
	VYXEffect();
	virtual ~VYXEffect();

	void setType(int ef_type);
	int getType() const;

	// Index of the first variable of that exact name, or -1.
	int findVar(const char* var) const;
	// Sets an existing variable or appends a new one (the name is copied).
	void setVar(const char* var, float val);
	// The variable's value, or 0 when there is no such variable.
	float getVar(const char* var) const;
	// Removes the variable, keeping the others in order; nothing when missing.
	void delVar(const char* var);

private:
	int type;
	// Kept for the effect's owner; nothing here reads it.
	int object;
	std::vector<std::string> vars;
	std::vector<float> vals;
};
