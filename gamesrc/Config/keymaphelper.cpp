// keymaphelper.cpp
// Listing, reading and writing key and pad map files.
#include "keymaphelper.h"

#include "Support/KeyFile.h"
#include "Support/keyhelper.h"
#include "linuxhelper.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

std::vector<std::string> listMapFiles(const char* suffix, const char* first)
{
	std::vector<std::string> names;
	// Asking with an empty suffix gives the user folder itself; an empty result means there is
	// none, so nothing is listed.
	std::string folder = loadFromLibraryDir("");
	if (folder.empty())
	{
		return names;
	}
	std::string ending = suffix;
	std::error_code error;
	// The error_code overloads keep a listing failure from throwing; the loop stops at the first
	// error and keeps the names gathered so far.
	for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
	{
		std::string name = it->path().filename().string();
		// The suffix must end the name: "Custom.keyconfig~" fails because its last 10 characters
		// are "keyconfig~", not ".keyconfig".
		if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
			it->is_regular_file(error))
		{
			names.push_back(name);
		}
	}
	if (error)
	{
		std::printf("Could not list the map files in %s\n", folder.c_str());
	}
	// The listing order is the file system's; sorting makes the map list the
	// same on every start.
	std::string firstName = first ? first : "";
	std::sort(names.begin(), names.end(),
			  [&firstName](const std::string& a, const std::string& b)
			  {
				  // When exactly one of the two is the first name, that one sorts ahead; otherwise
				  // byte order applies, so with first "Default.keyconfig" the order is Default,
				  // then Custom.
				  if ((a == firstName) != (b == firstName))
				  {
					  return a == firstName;
				  }
				  return a < b;
			  });
	std::vector<std::string> paths;
	for (const std::string& name : names)
	{
		paths.push_back(folder + "/" + name);
	}
	return paths;
}

std::string mapNameFromPath(const char* path)
{
	std::string name = path ? path : "";
	// Both separators are searched, so "/u/Custom.keyconfig" and "u\Custom.keyconfig" both reduce
	// to "Custom.keyconfig".
	size_t slash = name.find_last_of("/\\");
	if (slash != std::string::npos)
	{
		name.erase(0, slash + 1);
	}
	// The first dot wins, so "my.map.keyconfig" names the map "my".
	size_t dot = name.find('.');
	if (dot != std::string::npos)
	{
		name.erase(dot);
	}
	return name;
}

bool readMapFile(const char* filename, const char* const* fileKeys, int* map, int count)
{
	KeyFile file;
	if (!file.load(filename))
	{
		return false;
	}
	for (int i = 0; i < count; ++i)
	{
		// Keys the file lacks leave map[i] untouched, so callers must prefill it, with -1 or the
		// current binding.
		if (const char* value = file.getValue(fileKeys[i]))
		{
			map[i] = parseKeyInt(value);
		}
	}
	return true;
}

bool writeMapFile(const char* filename, const char* const* fileKeys, const int* map, int count)
{
	KeyFile file;
	for (int i = 0; i < count; ++i)
	{
		// Every action is written, and unbound ones are written as -1.
		file.setKeyValuePair(fileKeys[i], std::to_string(map[i]).c_str());
	}
	return file.save(filename);
}
