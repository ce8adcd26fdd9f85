// VYXAnimInfo.cpp
// Reading a flip-book's "animinfo.txt".
#include "VYXAnimInfo.h"

#include "Support/filehelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// Lines are read at most this many characters at a time; a longer line goes
// on as the next line.
const size_t MAX_LINE = 1023;

// The next line of text from pos, with its line feed, at most MAX_LINE
// characters; false at the end of the text.
bool nextLine(const std::string& text, size_t& pos, std::string& line)
{
	if (pos >= text.size())
	{
		return false;
	}
	size_t end = text.find('\n', pos);
	end = end == std::string::npos ? text.size() : end + 1;
	end = std::min(end, pos + MAX_LINE);
	line = text.substr(pos, end - pos);
	pos = end;
	return true;
}

// Splits "key=value" at the first '='; the value ends at any further '='.
// False when the line holds no '='.
bool splitKeyValue(const std::string& line, std::string& key, std::string& value)
{
	size_t eq = line.find('=');
	if (eq == std::string::npos)
	{
		return false;
	}
	key = line.substr(0, eq);
	size_t next = line.find('=', eq + 1);
	value = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
	return true;
}

// A frame name without its trailing line feeds and carriage returns.
std::string trimLineEnd(std::string line)
{
	while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
	{
		line.pop_back();
	}
	return line;
}

// Compares two names with digit runs taken as numbers.
bool nameLess(const std::string& a, const std::string& b)
{
	size_t i = 0;
	size_t j = 0;
	while (i < a.size() && j < b.size())
	{
		bool digitA = a[i] >= '0' && a[i] <= '9';
		bool digitB = b[j] >= '0' && b[j] <= '9';
		if (digitA && digitB)
		{
			size_t endA = a.find_first_not_of("0123456789", i);
			size_t endB = b.find_first_not_of("0123456789", j);
			endA = endA == std::string::npos ? a.size() : endA;
			endB = endB == std::string::npos ? b.size() : endB;
			// Leading zeros do not change a number's value.
			size_t startA = std::min(a.find_first_not_of('0', i), endA);
			size_t startB = std::min(b.find_first_not_of('0', j), endB);
			std::string numA = a.substr(startA, endA - startA);
			std::string numB = b.substr(startB, endB - startB);
			if (numA.size() != numB.size())
			{
				return numA.size() < numB.size();
			}
			if (numA != numB)
			{
				return numA < numB;
			}
			i = endA;
			j = endB;
			continue;
		}
		if (a[i] != b[j])
		{
			return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
		}
		++i;
		++j;
	}
	if (a.size() - i != b.size() - j)
	{
		return a.size() - i < b.size() - j;
	}
	// Equal as numbers ("f01" and "f1"): fall back to the plain bytes.
	return a < b;
}
} // namespace

VYXAnimInfo::Status VYXAnimInfo::read(const char* dir, VYXAnimInfo& info)
{
	std::string path = std::string(dir) + "/animinfo.txt";
	std::string text;
	FileOpen opened = readRegularFile(path.c_str(), text);
	if (opened != FileOpen::OK)
	{
		if (opened == FileOpen::MISSING)
		{
			std::printf("Error loading animinfo file!\n");
		}
		return NO_FILE;
	}
	Status status = parse(text, info);
	if (status != OK)
	{
		std::printf("Incorrectly formated animinfo.\n");
	}
	return status;
}

VYXAnimInfo::Status VYXAnimInfo::parse(const std::string& text, VYXAnimInfo& info)
{
	size_t pos = 0;
	std::string line;
	std::string key;
	std::string value;

	if (!nextLine(text, pos, line) || !splitKeyValue(line, key, value) || key != "fps")
	{
		return BAD_FPS;
	}
	info.fps = static_cast<float>(std::atof(value.c_str()));

	if (!nextLine(text, pos, line) || !splitKeyValue(line, key, value) || key != "numframes")
	{
		return BAD_NUMFRAMES;
	}
	info.numFrames = std::atoi(value.c_str());

	info.frameNames.clear();
	for (int i = 0; i < info.numFrames && nextLine(text, pos, line); ++i)
	{
		info.frameNames.push_back(trimLineEnd(line));
	}
	// Frame lists are often written from a folder listing, which comes in no
	// fixed order: play the frames in name order.
	sortFrameNames(info.frameNames);
	return OK;
}

void VYXAnimInfo::sortFrameNames(std::vector<std::string>& names)
{
	std::stable_sort(names.begin(), names.end(), nameLess);
}
