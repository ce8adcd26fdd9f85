// ZPHAnimImageTest.cpp
// Flip-books: frames listed in name order, missing folders, and the frame
// timing.
#include "ZPH/ZPHAnimImage.h"

#include "VYXFileLoader.h"
#include "support/TempConfigHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A 2 x 2 RGBA frame.
void writeFrame(const std::string& path)
{
	unsigned char px[2 * 2 * 4] = {};
	ASSERT_TRUE(VYXFileLoader::saveTGA(path.c_str(), 2, 2, 4, px));
}

// A folder of n frames named frame1.tga ... frameN.tga, ending in "/".
std::string frameFolder(const TempDir& dir, int n)
{
	for (int i = 1; i <= n; i++)
	{
		writeFrame(dir.path("frame" + std::to_string(i) + ".tga"));
	}
	return dir.path("");
}
} // namespace

TEST(ZPHAnimImage, FramesAreListedInNameOrder)
{
	TempDir dir;
	for (const char* name : {"boom10.tga", "boom2.tga", "boom1.tga", "boom9.tga"})
	{
		writeFrame(dir.path(name));
	}
	ASSERT_TRUE(writeTextFile(dir.path("notes.txt"), "not a frame"));
	std::vector<std::string> names;
	ASSERT_TRUE(ZPHAnimImage::listFrameFiles(dir.path("").c_str(), names));
	EXPECT_EQ(names, (std::vector<std::string>{"boom1.tga", "boom2.tga", "boom9.tga", "boom10.tga"}));
}

TEST(ZPHAnimImage, MissingFolderPrintsOneLineAndHasNoFrames)
{
	testing::internal::CaptureStdout();
	ZPHAnimImage anim("/no/such/folder/", 0.1f);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open frame folder /no/such/folder/\n");
	EXPECT_EQ(anim.getNumFrames(), 0);
	anim.process(1000.0f);
	EXPECT_EQ(anim.getCurrentFrame(), 0);
}

TEST(ZPHAnimImage, EachFrameShowsForItsTimeThenTheTimerRestarts)
{
	TempDir dir;
	ZPHAnimImage anim(frameFolder(dir, 4).c_str(), 0.25f);
	ASSERT_EQ(anim.getNumFrames(), 4);
	EXPECT_EQ(anim.getFrameRate(), 0.25f);
	// 100 ms steps: a change every third step, wrapping after the last frame.
	const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1};
	for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); i++)
	{
		anim.process(100.0f);
		EXPECT_EQ(anim.getCurrentFrame(), expected[i]) << "after step " << i + 1;
	}
	// A long frame advances one frame only.
	anim.process(5000.0f);
	EXPECT_EQ(anim.getCurrentFrame(), 2);
}
