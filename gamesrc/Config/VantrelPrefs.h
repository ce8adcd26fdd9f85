// VantrelPrefs.h
// The preferences file "Vantrel.prefs" in the user folder: typed access to a
// KeyFile of "key=value" lines. Owned by the ConfigManager; read once when it
// is created, and written whole by every change, so the file on disk always
// matches. Main thread only.
#pragma once

#include "Support/KeyFile.h"

#include <string>

class VantrelPrefs
{
public:
	// Loads the file; a missing or unreadable file is an empty list. Without a
	// user folder the preferences live in memory only.
	VantrelPrefs();
	// Writes the file once more.
	virtual ~VantrelPrefs();
	VantrelPrefs(const VantrelPrefs&) = delete;
	VantrelPrefs& operator=(const VantrelPrefs&) = delete;

	void loadPrefs();
	// False when the file cannot be written (a message is printed).
	bool savePrefs();

	// Set the key (its value replaced in place, or the pair appended) and write
	// the whole file. Ints are stored as "%i", floats as "%f" (1.000000).
	void saveStringPref(const char* key, const char* value);
	void saveIntPref(const char* key, int value);
	void saveFloatPref(const char* key, float value);

	// The stored text; empty when the key is missing.
	std::string getStringPref(const char* key) const;
	// The value as a decimal integer; 0 when missing.
	int getIntPref(const char* key) const;
	// The value as a single-precision number; 0.0 when missing.
	float getFloatPref(const char* key) const;
	bool prefExists(const char* key) const;
	// True while "firstTime" is missing or 0.
	bool isFirstTimeRunning() const;

private:
	std::string prefsPath; // empty without a user folder
	KeyFile prefs;
};
