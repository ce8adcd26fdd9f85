// VYXAnimInfoTest.cpp
#include "VYXAnimInfo.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Names = std::vector<std::string>;

TEST(VYXAnimInfo, ReadsRateCountAndNames)
{
	VYXAnimInfo info;
	// The text has an "fps=" line, then a "numframes=" line, then one frame name per line; "\r"
	// before "\n" is stripped from names.
	ASSERT_EQ(VYXAnimInfo::parse("fps=12.5\nnumframes=3\nf0.tga\r\nf1.tga\nf2.tga", info), VYXAnimInfo::OK);
	EXPECT_EQ(info.fps, 12.5f);
	EXPECT_EQ(info.numFrames, 3);
	EXPECT_EQ(info.frameNames, (Names{"f0.tga", "f1.tga", "f2.tga"}));
}

TEST(VYXAnimInfo, RejectsMisspeltKeys)
{
	struct Case
	{
		const char* text;
		VYXAnimInfo::Status status;
		float fps;
	};
	// Keys must be exact and lowercase, with no spaces around '='. fps is stored before numframes
	// is checked, so a numframes failure keeps the rate, and in none of these cases is any name
	// kept.
	const Case cases[] = {
		{"fps = 12\nnumframes=1\na.tga\n", VYXAnimInfo::BAD_FPS, 0.0f},
		{"FPS=12\nnumframes=1\na.tga\n", VYXAnimInfo::BAD_FPS, 0.0f},
		{"fps\nnumframes=1\na.tga\n", VYXAnimInfo::BAD_FPS, 0.0f},
		{"", VYXAnimInfo::BAD_FPS, 0.0f},
		{"fps=12\nframes=1\na.tga\n", VYXAnimInfo::BAD_NUMFRAMES, 12.0f},
		{"fps=12\nnumframes = 1\na.tga\n", VYXAnimInfo::BAD_NUMFRAMES, 12.0f},
		{"fps=12", VYXAnimInfo::BAD_NUMFRAMES, 12.0f},
		// The value ends at a further '='.
		{"fps=8=3\nnumframes=0\n", VYXAnimInfo::OK, 8.0f},
	};
	for (const Case& c : cases)
	{
		VYXAnimInfo info;
		EXPECT_EQ(VYXAnimInfo::parse(c.text, info), c.status) << c.text;
		EXPECT_EQ(info.fps, c.fps) << c.text;
		EXPECT_TRUE(info.frameNames.empty()) << c.text;
	}
}

TEST(VYXAnimInfo, ShortListStopsAtEndAndEmptyLineNamesNothing)
{
	VYXAnimInfo info;
	// The count stays 5 although only three name lines follow, because reading stops at the end of
	// the text. The "\r" line gives an empty name, which sorts first.
	ASSERT_EQ(VYXAnimInfo::parse("fps=1\nnumframes=5\nb.tga\n\r\na.tga\n", info), VYXAnimInfo::OK);
	EXPECT_EQ(info.numFrames, 5);
	EXPECT_EQ(info.frameNames, (Names{"", "a.tga", "b.tga"}));

	// A negative count reads no names and still gives OK.
	ASSERT_EQ(VYXAnimInfo::parse("fps=1\nnumframes=-2\na.tga\n", info), VYXAnimInfo::OK);
	EXPECT_TRUE(info.frameNames.empty());
}

TEST(VYXAnimInfo, FramesPlayInNameOrder)
{
	Names names = {"frame10.tga", "frame2.tga", "frame1.tga", "frame02.tga", "glow_b.tga", "glow_a.tga", "frame9.tga"};
	// Runs of digits compare by their numeric value, so 2 comes before 10; at equal values, as
	// with 02 and 2, the padded form comes first, and the other parts compare as text.
	VYXAnimInfo::sortFrameNames(names);
	EXPECT_EQ(names, (Names{"frame1.tga", "frame02.tga", "frame2.tga", "frame9.tga", "frame10.tga", "glow_a.tga",
							"glow_b.tga"}));

	VYXAnimInfo info;
	ASSERT_EQ(VYXAnimInfo::parse("fps=1\nnumframes=3\nx3.tga\nx1.tga\nx2.tga\n", info), VYXAnimInfo::OK);
	// parse sorts the names after reading them, so the order in the file does not matter.
	EXPECT_EQ(info.frameNames, (Names{"x1.tga", "x2.tga", "x3.tga"}));
}

TEST(VYXAnimInfo, ReadPrintsItsMessages)
{
	TempConfigHome home;
	const std::string dir = home.root();
	VYXAnimInfo info;

	testing::internal::CaptureStdout();
	// read looks for animinfo.txt in the given directory and prints one line per kind of failure.
	EXPECT_EQ(VYXAnimInfo::read(dir.c_str(), info), VYXAnimInfo::NO_FILE);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading animinfo file!\n");

	ASSERT_TRUE(writeTextFile(dir + "/animinfo.txt", "fps = 12\nnumframes=1\na.tga\n"));
	testing::internal::CaptureStdout();
	EXPECT_EQ(VYXAnimInfo::read(dir.c_str(), info), VYXAnimInfo::BAD_FPS);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Incorrectly formated animinfo.\n");

	ASSERT_TRUE(writeTextFile(dir + "/animinfo.txt", "fps=12\nnumframes=1\na.tga\n"));
	testing::internal::CaptureStdout();
	EXPECT_EQ(VYXAnimInfo::read(dir.c_str(), info), VYXAnimInfo::OK);
	// Success prints nothing.
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(info.frameNames, (Names{"a.tga"}));
}
