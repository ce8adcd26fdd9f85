// KeyFile.cpp
// Reading and writing key=value text files.
#include "KeyFile.h"

#include "Support/keyhelper.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Writes text to a temporary file beside path and renames it over path once it
// is safely on disk.
bool replaceFile(const char* path, const std::string& text)
{
	// The temporary file sits beside path, so it is on the same file system and rename replaces
	// the file in one step. An existing file of that name is truncated by "w".
	std::string tempPath = std::string(path) + ".tmp";
	std::FILE* file = std::fopen(tempPath.c_str(), "w");
	if (!file)
	{
		return false;
	}
	bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
	// Each step runs even after an earlier one failed, so fclose always releases the stream.
	// Writing "&& written" after the call keeps a later success from hiding an earlier failure.
	written = std::fflush(file) == 0 && written;
	written = fsync(fileno(file)) == 0 && written;
	written = std::fclose(file) == 0 && written;
	if (!written || std::rename(tempPath.c_str(), path) != 0)
	{
		// On any failure the temporary file is removed and the old file at path is left as it was.
		std::remove(tempPath.c_str());
		return false;
	}
	return true;
}
} // namespace

bool KeyFile::load(const char* filename)
{
	std::vector<std::string> lines;
	if (!readKeyLines(filename, lines))
	{
		std::printf("KeyFile could not read %s\n", filename ? filename : "(null)");
		return false;
	}
	std::string key;
	std::string value;
	for (const std::string& line : lines)
	{
		// Lines are already trimmed, so only a '#' at the first visible character marks a comment.
		// A '#' later in the line stays in the key or the value.
		if (!line.empty() && line[0] == '#')
		{
			continue;
		}
		if (splitKeyValue(line, key, value))
		{
			addKeyValuePair(key.c_str(), value.c_str());
		}
	}
	return true;
}

bool KeyFile::save(const char* filename) const
{
	std::string text;
	for (const auto& pair : getPairs())
	{
		text += pair.first;
		text += '=';
		text += pair.second;
		text += '\n';
	}
	// A null filename is rejected before it could be turned into a std::string.
	if (!filename || !replaceFile(filename, text))
	{
		std::printf("KeyFile could not write %s\n", filename ? filename : "(null)");
		return false;
	}
	return true;
}
