// VYXAnimInfo.h
// The frame list of a flip-book image: the "animinfo.txt" of its folder, read
// into plain data before any frame is loaded.
#pragma once

#include <string>
#include <vector>

// What an "animinfo.txt" says. The file holds "fps=<number>", then
// "numframes=<count>", then one frame file name per line.
struct VYXAnimInfo
{
	enum Status
	{
		OK,
		NO_FILE,
		// The first key is not "fps": nothing was read.
		BAD_FPS,
		// The second key is not "numframes": fps was read, no frame names.
		BAD_NUMFRAMES
	};

	float fps = 0.0f;
	int numFrames = 0;
	// Frame file names relative to the folder, in name order.
	std::vector<std::string> frameNames;

	// Reads "<dir>/animinfo.txt" and prints "Error loading animinfo file!" or
	// "Incorrectly formated animinfo." on failure.
	static Status read(const char* dir, VYXAnimInfo& info);
	// Reads the file's text (no messages). A file with fewer name lines than its
	// count gives the names it has.
	static Status parse(const std::string& text, VYXAnimInfo& info);
	// Sorts frame names as a person would number them: runs of digits compare
	// by value, so "f2" comes before "f10", and the rest compares byte by byte.
	static void sortFrameNames(std::vector<std::string>& names);
};
