// TempConfigHome.h
// Points XDG_CONFIG_HOME at a fresh temporary folder for one test, and puts
// the old value back (and removes the folder) afterwards.
#pragma once

#include <string>

class TempConfigHome
{
public:
	TempConfigHome();
	~TempConfigHome();
	TempConfigHome(const TempConfigHome&) = delete;
	TempConfigHome& operator=(const TempConfigHome&) = delete;

	// The temporary user root.
	const std::string& root() const { return rootPath; }
	// The game's user folder below it ("<root>/Vantrel").
	std::string userFolder() const { return rootPath + "/Vantrel"; }

private:
	std::string rootPath;
	std::string oldValue;
	bool hadOldValue = false;
};

// Writes text to a file, replacing it; true on success.
bool writeTextFile(const std::string& path, const std::string& text);
// The whole content of a file, empty when it cannot be read.
std::string readTextFile(const std::string& path);
