// VantrelPrefs.cpp
// Typed preferences over a key=value file.
#include "VantrelPrefs.h"

#include "Support/keyhelper.h"
#include "linuxhelper.h"

#include <cstdio>

// The path is fixed before loadPrefs runs; an empty path (no user folder) leaves prefs empty, and
// every later savePrefs returns false without writing.
VantrelPrefs::VantrelPrefs()
	: prefsPath(loadFromLibraryDir("/Vantrel.prefs"))
{
	loadPrefs();
}

VantrelPrefs::~VantrelPrefs()
{
	// The result is dropped, because a destructor has no way to report a failed final write.
	savePrefs();
}

void VantrelPrefs::loadPrefs()
{
	// A first run has no file yet; that is not worth a message.
	if (!prefsPath.empty() && fileExists(prefsPath.c_str()))
	{
		prefs.load(prefsPath.c_str());
	}
}

bool VantrelPrefs::savePrefs()
{
	return !prefsPath.empty() && prefs.save(prefsPath.c_str());
}

void VantrelPrefs::saveStringPref(const char* key, const char* value)
{
	prefs.setKeyValuePair(key, value);
	savePrefs();
}

void VantrelPrefs::saveIntPref(const char* key, int value)
{
	char text[32];
	// 32 bytes are far more than the 11 characters of the longest 32-bit int in "%i" form,
	// -2147483648.
	std::snprintf(text, sizeof(text), "%i", value);
	saveStringPref(key, text);
}

void VantrelPrefs::saveFloatPref(const char* key, float value)
{
	// "%f" of the largest float is 46 characters.
	char text[64];
	std::snprintf(text, sizeof(text), "%f", value);
	saveStringPref(key, text);
}

std::string VantrelPrefs::getStringPref(const char* key) const
{
	const char* value = prefs.getValue(key);
	// A missing key gives an empty string rather than null, so callers need no null test.
	return value ? value : "";
}

int VantrelPrefs::getIntPref(const char* key) const
{
	return parseKeyInt(prefs.getValue(key));
}

float VantrelPrefs::getFloatPref(const char* key) const
{
	return parseKeyFloat(prefs.getValue(key));
}

bool VantrelPrefs::prefExists(const char* key) const
{
	return prefs.keyExists(key);
}

bool VantrelPrefs::isFirstTimeRunning() const
{
	// A missing key reads as 0, so a fresh file counts as a first run until "firstTime" is saved
	// as nonzero.
	return getIntPref("firstTime") == 0;
}
