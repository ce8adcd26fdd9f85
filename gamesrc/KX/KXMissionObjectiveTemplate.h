// KXMissionObjectiveTemplate.h
// One objective line of a mission template, split into its type and fields.
#pragma once

#include <string>
#include <vector>

// Objective types: the first part of an objective line and the type of an
// objective. Only kill, deliver and patrol objectives exist in play.
enum
{
	OBJECTIVE_SYSTEM = 0,
	OBJECTIVE_OBJECT = 1,
	OBJECTIVE_KILL = 2,
	OBJECTIVE_DELIVER = 3,
	OBJECTIVE_PATROL = 4,
	NUM_OBJECTIVE_TYPES = 5
};

// Owned by its KXMissionTemplate, made while the templates load and kept for
// the whole run. A line is split at every ';' with empty parts dropped: the
// first part is the type key, the second a filler that is skipped, and the
// rest are the fields the objective kinds read (numbered from 0).
class KXMissionObjectiveTemplate
{
public:
	KXMissionObjectiveTemplate() = default;
	virtual ~KXMissionObjectiveTemplate() = default;

	// Parses the line; a type key naming no type leaves the type -1.
	void initTemplate(const char* text);

	// Objective type, -1 until parsed or for an unknown key.
	int getType() const { return type; }
	int getNumObjectiveFields() const { return static_cast<int>(objectiveFields.size()); }
	const std::vector<std::string>& getObjectiveFields() const { return objectiveFields; }
	// Field i; null out of range.
	const char* getObjectiveField(int i) const;

	// The type of a key ("OBJECTIVE_KILL" ...), -1 for any other text
	// ("OBJECTIVE_UNKNOWN" included); and the key of a type, with
	// "OBJECTIVE_UNKNOWN" for any other value.
	static int getObjectiveTypeFromString(const char* key);
	static const char* getObjectiveTypeString(int type);

private:
	int type = -1;
	std::vector<std::string> objectiveFields;
};
