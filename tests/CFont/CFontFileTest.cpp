// CFontFileTest.cpp
#include "CFont/CFontFile.h"

#include "linuxhelper.h"
#include "support/TempConfigHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Appends v as four bytes, least significant first, so putInt(s, 300) adds 2C 01 00 00; shifting
// the uint32_t copy keeps negative values well defined.
void putInt(std::string& s, int32_t v)
{
	for (int i = 0; i < 4; i++)
	{
		s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
	}
}

// One glyph record laid out as the loader reads it: code, width and height as four-byte ints, then
// w * h RGBA texels of four bytes each; record('a', 2, 2) is 12 + 16 = 28 bytes.
std::string record(int code, int w, int h)
{
	std::string s;
	putInt(s, code);
	putInt(s, w);
	putInt(s, h);
	s.append(static_cast<size_t>(w) * h * 4, '\x7f');
	return s;
}

// The count is written as given and need not match the records that follow, so cases can claim
// more glyphs than the file holds, or a negative count.
std::string font(int count, const std::string& records)
{
	std::string s = "HEADER!!";
	putInt(s, count);
	return s + records;
}
} // namespace

TEST(CFontFile, RoundTrip)
{
	TempDir dir;
	CFontFile out;
	CFontGlyph a;
	a.code = 'A';
	a.width = 2;
	a.height = 1;
	a.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
	out.addGlyph(a);
	CFontGlyph space;
	space.code = ' ';
	space.width = 3;
	// A glyph with height 0 has no pixels at all, and it must still survive save and load with its
	// width of 3.
	space.height = 0;
	out.addGlyph(space);
	std::string path = dir.path("f.cft");
	ASSERT_TRUE(out.save(path.c_str()));

	CFontFile in;
	ASSERT_TRUE(in.load(path.c_str()));
	ASSERT_EQ(in.getGlyphs().size(), 2u);
	EXPECT_EQ(in.getGlyphs()[0].code, 'A');
	EXPECT_EQ(in.getGlyphs()[0].rgba, a.rgba);
	EXPECT_EQ(in.getGlyphs()[1].width, 3);
	EXPECT_EQ(in.getGlyphs()[1].height, 0);
}

TEST(CFontFile, BadGlyphsAndBrokenFiles)
{
	TempDir dir;
	std::string path = dir.path("bad.cft");
	struct Case
	{
		const char* what;
		std::string content;
		bool loads;
		size_t glyphsKept;
	};
	// Pixel blocks are w * h * 4 bytes: 200 x 100 gives 80000, over 65536, and is skipped while
	// loading carries on; 128 x 128 gives exactly 65536 and is kept. The "count larger" case fails
	// but keeps the one glyph read before the end. In "negative width", bytes 4 to 7 of the record
	// (the width) become -1; in "huge size", width and height are both 0x7fffffff.
	const Case cases[] = {
		{"code above 255 skipped", font(2, record(300, 1, 1) + record('b', 1, 1)), true, 1},
		{"negative code skipped", font(2, record(-5, 1, 1) + record('b', 1, 1)), true, 1},
		{"pixel block over 64 KiB skipped", font(2, record('a', 200, 100) + record('b', 2, 2)), true, 1},
		{"largest block accepted", font(1, record('a', 128, 128)), true, 1},
		{"count larger than the records", font(3, record('a', 1, 1)), false, 1},
		{"pixels cut short", font(1, record('a', 4, 4)).substr(0, 30), false, 0},
		{"negative width", font(1, record('a', 1, 1).replace(4, 4, std::string("\xff\xff\xff\xff", 4))), false, 0},
		{"huge size", font(1, record('a', 0, 0).replace(4, 8, std::string("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8))),
		 false, 0},
		{"negative count", font(-1, ""), false, 0},
		{"shorter than the header", "HEAD", false, 0},
	};
	for (const Case& c : cases)
	{
		// Every case overwrites the same file and loads it into a new CFontFile, so no glyphs
		// carry over from one case to the next.
		ASSERT_TRUE(writeTextFile(path, c.content));
		CFontFile f;
		EXPECT_EQ(f.load(path.c_str()), c.loads) << c.what;
		EXPECT_EQ(f.getGlyphs().size(), c.glyphsKept) << c.what;
	}
	CFontFile missing;
	EXPECT_FALSE(missing.load(dir.path("none.cft").c_str()));
}

TEST(CFontFile, BuiltUIFontsHoldEveryPrintableCharacterInFullHeightCells)
{
	const char* fonts[] = {"/assets/fonts/grande14.cft",        "/assets/fonts/bebas26.cft",
						   "/assets/fonts/armata/armata12.cft", "/assets/fonts/armata/armata14.cft",
						   "/assets/fonts/armata/armata16.cft", "/assets/fonts/steelfish26.cft"};
	const int sizes[] = {14, 26, 12, 14, 16, 26};
	for (int i = 0; i < 6; i++)
	{
		CFontFile f;
		// The built fonts come from the asset folder beside the test executable, so this test
		// needs the assets installed there.
		ASSERT_TRUE(f.load(loadFromHomeDir(fonts[i]).c_str())) << fonts[i];
		bool seen[128] = {};
		// The first glyph's height is the one every glyph must share; an empty font gives 0 and
		// fails the size check below.
		int height = f.getGlyphs().empty() ? 0 : f.getGlyphs()[0].height;
		EXPECT_GE(height, sizes[i]) << fonts[i];
		int inked = 0;
		for (const CFontGlyph& g : f.getGlyphs())
		{
			ASSERT_GE(g.code, 32);
			ASSERT_LE(g.code, 126);
			seen[g.code] = true;
			EXPECT_EQ(g.height, height) << fonts[i] << " glyph " << g.code;
			EXPECT_GT(g.width, 0) << fonts[i] << " glyph " << g.code;
			int maxAlpha = 0;
			// Alpha is every fourth byte, starting at index 3 of the RGBA data.
			for (size_t p = 3; p < g.rgba.size(); p += 4)
			{
				maxAlpha = std::max(maxAlpha, static_cast<int>(g.rgba[p]));
			}
			if (g.code == ' ')
			{
				EXPECT_EQ(maxAlpha, 0) << fonts[i] << ": the space is blank";
			}
			inked += maxAlpha > 0 ? 1 : 0;
		}
		for (int c = 32; c <= 126; c++)
		{
			EXPECT_TRUE(seen[c]) << fonts[i] << " lacks " << c;
		}
		// 94 is the 95 printable codes from 32 to 126, minus the space.
		EXPECT_EQ(inked, 94) << fonts[i] << ": every glyph but the space has ink";
	}
}
