// keyhelper.cpp
// Line reading and number parsing for the key=value readers.
#include "keyhelper.h"

#include "Support/filehelper.h"
#include "Support/texthelper.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool readKeyLines(const char* filename, std::vector<std::string>& lines)
{
	lines.clear();
	FileHandle handle = openRegularFile(filename);
	if (!handle)
	{
		return false;
	}
	std::FILE* file = handle.get();
	// getline grows its buffer to fit, so a long line is never cut into
	// pieces that would each parse as a pair of their own.
	char* buffer = nullptr;
	size_t capacity = 0;
	ssize_t length;
	while ((length = getline(&buffer, &capacity, file)) >= 0)
	{
		// Text stops at a stray NUL byte, as every C string reader sees it.
		std::string line(buffer, static_cast<size_t>(length));
		line.resize(std::strlen(line.c_str()));
		trimStr(line);
		lines.push_back(std::move(line));
	}
	bool failed = std::ferror(file) != 0;
	std::free(buffer);
	if (failed)
	{
		// A half-read file is no file.
		lines.clear();
		return false;
	}
	return true;
}

bool splitKeyValue(const std::string& line, std::string& key, std::string& value)
{
	size_t eq = line.find('=');
	if (eq == std::string::npos)
	{
		return false;
	}
	key = line.substr(0, eq);
	value = line.substr(eq + 1);
	trimStr(key);
	trimStr(value);
	return true;
}

int parseKeyInt(const char* text)
{
	if (!text)
	{
		return 0;
	}
	long number = std::strtol(text, nullptr, 10);
	if (number > INT_MAX)
	{
		return INT_MAX;
	}
	if (number < INT_MIN)
	{
		return INT_MIN;
	}
	return static_cast<int>(number);
}

float parseKeyFloat(const char* text)
{
	return text ? std::strtof(text, nullptr) : 0.0f;
}
