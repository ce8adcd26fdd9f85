// HandGalaxy.cpp
#include "support/HandGalaxy.h"

#include "support/TempConfigHome.h"

#include <cstring>
#include <filesystem>

namespace
{
// Bytes are written low first, whatever the host: 0x01020304 becomes 04 03 02 01.
void appendU32(std::string& out, unsigned int v)
{
	for (int k = 0; k < 4; ++k)
	{
		out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
	}
}

void appendF32(std::string& out, float f)
{
	unsigned int v;
	// The float's bit pattern is copied unchanged, then written like an integer.
	std::memcpy(&v, &f, sizeof(v));
	appendU32(out, v);
}
} // namespace

std::string handGalaxyCache(const std::vector<HandStar>& stars)
{
	std::string out;
	// The first word is version 0, then the star count.
	appendU32(out, 0);
	appendU32(out, static_cast<unsigned int>(stars.size()));
	for (const HandStar& s : stars)
	{
		appendF32(out, s.pos.x);
		appendF32(out, s.pos.y);
		appendF32(out, s.pos.z);
	}
	// Four 1.0 floats go in per star, then one zero byte per star.
	for (size_t i = 0; i < stars.size() * 4; ++i)
	{
		appendF32(out, 1.0f);
	}
	out.append(stars.size(), '\0');
	for (const HandStar& s : stars)
	{
		appendF32(out, s.safety);
	}
	for (const HandStar& s : stars)
	{
		// The name length is one byte, so names longer than 255 bytes would not fit it.
		out.push_back(static_cast<char>(static_cast<unsigned char>(s.name.size())));
		out += s.name;
	}
	return out;
}

bool writeHandGalaxy(const std::string& userFolder, const std::vector<HandStar>& stars)
{
	std::error_code ignored;
	// Folder errors are ignored here; a failed write still shows in the returned result.
	std::filesystem::create_directories(userFolder, ignored);
	return writeTextFile(userFolder + "/starmap.dat", handGalaxyCache(stars));
}
