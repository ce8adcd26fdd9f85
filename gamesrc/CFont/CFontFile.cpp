// CFontFile.cpp
// Reading and writing ".cft" font files with every size checked against the file.
#include "CFontFile.h"

#include "Support/filehelper.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace
{
// Save writes these bytes at the start of every file. Load only skips them: it checks that the
// file is at least this long and never compares the contents.
const char CFT_HEADER[8] = {'V', 'C', 'F', 'T', '1', '.', '0', '\0'};
const size_t CFT_HEADER_SIZE = 8;

// Reads a little-endian 32-bit value, so the bytes 10 00 00 00 give 16. It needs pos <=
// data.size(). Writing the test as size minus pos means it cannot wrap round, as pos + 4 could.
bool readInt(const std::vector<unsigned char>& data, size_t& pos, int32_t& v)
{
	if (data.size() - pos < 4)
	{
		return false;
	}
	uint32_t u = static_cast<uint32_t>(data[pos]) | (static_cast<uint32_t>(data[pos + 1]) << 8) |
				 (static_cast<uint32_t>(data[pos + 2]) << 16) | (static_cast<uint32_t>(data[pos + 3]) << 24);
	// A value with the top bit set comes out negative. Load rejects a negative count, width or
	// height, and skips a negative code.
	v = static_cast<int32_t>(u);
	pos += 4;
	return true;
}

// Writes the lowest byte first, so readInt reads back the same value.
void putInt(std::vector<unsigned char>& out, int32_t v)
{
	uint32_t u = static_cast<uint32_t>(v);
	for (int i = 0; i < 4; i++)
	{
		out.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
	}
}
} // namespace

bool CFontFile::load(const char* path)
{
	glyphs.clear();
	std::vector<unsigned char> data;
	// Only a missing file prints a message here; any other failed open returns false without one.
	FileOpen opened = readRegularFile(path, data);
	if (opened != FileOpen::OK)
	{
		if (opened == FileOpen::MISSING)
		{
			std::printf("CFont: could not open %s\n", path);
		}
		return false;
	}
	size_t pos = CFT_HEADER_SIZE;
	int32_t count = 0;
	// The size test comes first, so readInt never sees pos beyond the end of the data.
	if (data.size() < CFT_HEADER_SIZE || !readInt(data, pos, count) || count < 0)
	{
		std::printf("CFont: %s is not a font file\n", path);
		return false;
	}
	for (int32_t i = 0; i < count; i++)
	{
		int32_t code, w, h;
		if (!readInt(data, pos, code) || !readInt(data, pos, w) || !readInt(data, pos, h) || w < 0 || h < 0)
		{
			std::printf("CFont: %s breaks off in glyph record %i\n", path, i);
			return false;
		}
		// The product is taken in 64 bits because width and height may each be up to 2^31-1. For
		// example, 65536 × 65536 × 4 is 2^34, which would overflow 32 bits.
		uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
		// Bytes are checked before the code, so even a glyph that is skipped is stepped over by
		// its real length, and the next record starts in the right place.
		if (bytes > data.size() - pos)
		{
			std::printf("CFont: %s breaks off in the pixels of glyph %i\n", path, code);
			return false;
		}
		if (code < 0 || code > 255)
		{
			std::printf("CFont: %s has a glyph code %i outside 0 to 255; skipped\n", path, code);
		}
		else if (bytes > CFT_MAX_GLYPH_BYTES)
		{
			// With the 65536-byte limit, a 128 × 128 glyph (65536 bytes) is kept and a 129 × 128
			// glyph is skipped.
			std::printf("CFont: %s glyph %i of %i x %i pixels is too large; skipped\n", path, code, w, h);
		}
		else
		{
			CFontGlyph g;
			g.code = code;
			g.width = w;
			g.height = h;
			g.rgba.assign(data.begin() + pos, data.begin() + pos + bytes);
			glyphs.push_back(std::move(g));
		}
		pos += bytes;
	}
	return true;
}

bool CFontFile::save(const char* path) const
{
	std::vector<unsigned char> out(CFT_HEADER, CFT_HEADER + CFT_HEADER_SIZE);
	putInt(out, static_cast<int32_t>(glyphs.size()));
	for (const CFontGlyph& g : glyphs)
	{
		// Every glyph is checked before the file is opened, so a bad glyph leaves any existing
		// file untouched.
		if (g.width < 0 || g.height < 0 || g.rgba.size() != static_cast<size_t>(g.width) * g.height * 4)
		{
			std::printf("CFont: glyph %i does not hold %i x %i pixels; %s not written\n", g.code, g.width, g.height,
						path);
			return false;
		}
		putInt(out, g.code);
		putInt(out, g.width);
		putInt(out, g.height);
		out.insert(out.end(), g.rgba.begin(), g.rgba.end());
	}
	// The whole file is built in memory first; trunc then replaces any old contents.
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	if (!file || !file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size())))
	{
		std::printf("CFont: could not write %s\n", path);
		return false;
	}
	return true;
}

void CFontFile::addGlyph(CFontGlyph glyph)
{
	glyphs.push_back(std::move(glyph));
}
