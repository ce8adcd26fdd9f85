// keymaphelper.h
// The map files shared by the keyboard and pad maps: key=value files in the
// user folder, one line per action ("C_KEY_TRIGGER=32"), named after their map
// ("Custom.keyconfig" holds the map "Custom").
#pragma once

#include <string>
#include <vector>

// Full paths of the files in the user folder whose names end with suffix
// (".keyconfig"), so that backups such as "Custom.keyconfig~" are left alone.
// The file named first (when present) comes first, the rest in name order.
// Empty when the folder cannot be made or listed.
std::vector<std::string> listMapFiles(const char* suffix, const char* first);
// The map name of a file: the part after the last '/' or '\' and before the
// first '.' that follows it.
std::string mapNameFromPath(const char* path);
// Sets map[i] for every action whose file key fileKeys[i] the file holds, read
// as a decimal integer; other entries are left alone. False when the file
// cannot be read.
bool readMapFile(const char* filename, const char* const* fileKeys, int* map, int count);
// Writes one "fileKey=%i" line per action in action order. False when the file
// cannot be written.
bool writeMapFile(const char* filename, const char* const* fileKeys, const int* map, int count);
