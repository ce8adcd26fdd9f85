// VYXLensFlareDefTest.cpp
#include "VYXLensFlareDef.h"

#include <gtest/gtest.h>

// The blank line and the CR LF ending add no entries. Images and elements come back mixed in the
// order they were written, each with its own kind, and the element's four tint numbers fill r, g,
// b and a in turn.
TEST(VYXLensFlareDef, ImagesAndElementsInFileOrder)
{
	std::vector<VYXLensFlareDef> defs = VYXLensFlareDef::parse("flareimage=glow;/a.tga\n"
															   "\n"
															   "flareelement=glow;0.5;1.25;1,0.5,0.25,0.75\r\n"
															   "flareimage=ring;/b.tga\n");
	ASSERT_EQ(defs.size(), 3u);
	EXPECT_EQ(defs[0].kind, VYXLensFlareDef::IMAGE);
	EXPECT_EQ(defs[0].name, "glow");
	EXPECT_EQ(defs[0].path, "/a.tga");
	EXPECT_EQ(defs[1].kind, VYXLensFlareDef::ELEMENT);
	EXPECT_EQ(defs[1].name, "glow");
	EXPECT_EQ(defs[1].offset, 0.5f);
	EXPECT_EQ(defs[1].scale, 1.25f);
	EXPECT_EQ(defs[1].tint.r, 1.0f);
	EXPECT_EQ(defs[1].tint.g, 0.5f);
	EXPECT_EQ(defs[1].tint.b, 0.25f);
	EXPECT_EQ(defs[1].tint.a, 0.75f);
	EXPECT_EQ(defs[2].name, "ring");
}

// Each line alone must yield nothing: an extra or missing field, three or five tint channels, a
// second '=', an unknown key, a key differing only in case, or no '=' at all.
TEST(VYXLensFlareDef, MalformedLinesAreSkipped)
{
	const char* lines[] = {
		"flareimage=glow;/a.tga;x",
		"flareimage=glow",
		"flareelement=glow;0.5;1;1,1,1",
		"flareelement=glow;0.5;1",
		"flareelement=glow;0.5;1;1,1,1,1,1",
		"flareimage=glow;/a.tga=b",
		"flaresomething=glow;/a.tga",
		"Flareimage=glow;/a.tga",
		"just text",
	};
	for (const char* line : lines)
	{
		EXPECT_TRUE(VYXLensFlareDef::parse(line).empty()) << line;
	}
}

// Blanks around the key and around the whole value are dropped, but blanks beside the ';' stay, as
// "glow " and " /b.tga" show.
TEST(VYXLensFlareDef, BlanksRoundKeyAndValueOnly)
{
	std::vector<VYXLensFlareDef> defs = VYXLensFlareDef::parse("  flareimage = glow;/a.tga \n"
															   "flareimage=glow ; /b.tga\n");
	ASSERT_EQ(defs.size(), 2u);
	EXPECT_EQ(defs[0].name, "glow");
	EXPECT_EQ(defs[0].path, "/a.tga");
	EXPECT_EQ(defs[1].name, "glow ");
	EXPECT_EQ(defs[1].path, " /b.tga");
}

TEST(VYXLensFlareDef, EmptyTextGivesNothing)
{
	// Empty text, or text of line ends only, gives an empty vector.
	EXPECT_TRUE(VYXLensFlareDef::parse("").empty());
	EXPECT_TRUE(VYXLensFlareDef::parse("\n\n\r\n").empty());
}
