// FoldersTest.cpp
#include "Support/toolkit.h"
#include "linuxhelper.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// The user folder does not exist until the first loadFromLibraryDir creates it. getSaveGameDir
// likewise creates Save, while getScreenShotDir is only checked for its path.
TEST(Folders, UserFolderMadeUnderConfigHome)
{
	TempConfigHome home;
	EXPECT_FALSE(fs::exists(home.userFolder()));
	EXPECT_EQ(loadFromLibraryDir("/Vantrel.prefs"), home.userFolder() + "/Vantrel.prefs");
	EXPECT_TRUE(fs::is_directory(home.userFolder()));
	EXPECT_EQ(getSaveGameDir(), home.userFolder() + "/Save");
	EXPECT_TRUE(fs::is_directory(home.userFolder() + "/Save"));
	EXPECT_EQ(getScreenShotDir(), home.userFolder() + "/Screenshots");
}

// When the config home cannot be created, both lookups return an empty string and print which
// folder failed.
TEST(Folders, MissingConfigHomeFailsWithMessage)
{
	TempConfigHome home;
	setenv("XDG_CONFIG_HOME", (home.root() + "/does/not/exist").c_str(), 1);
	testing::internal::CaptureStdout();
	EXPECT_EQ(loadFromLibraryDir("/x"), "");
	EXPECT_EQ(getSaveGameDir(), "");
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Could not create " + home.root() + "/does/not/exist/Vantrel!\n"), std::string::npos) << out;
}

// An empty or relative XDG_CONFIG_HOME is ignored, and the result is an absolute path ending in
// "/.config".
TEST(Folders, EmptyOrRelativeConfigHomeCountsAsUnset)
{
	TempConfigHome home;
	std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
	for (const char* value : {"", "relative/dir"})
	{
		setenv("XDG_CONFIG_HOME", value, 1);
		std::string root = getLocalShare();
		EXPECT_FALSE(root.empty());
		EXPECT_EQ(root.front(), '/') << "value '" << value << "'";
		EXPECT_NE(root, value);
		EXPECT_EQ(root.substr(root.size() - 8), "/.config");
	}
}

// /proc/self/exe names the running test binary, so assets must resolve in the folder that holds
// it.
TEST(Folders, AssetsResolveBesideExecutable)
{
	std::string exe = fs::read_symlink("/proc/self/exe").string();
	std::string folder = exe.substr(0, exe.rfind('/'));
	EXPECT_EQ(loadFromHomeDir("/assets/fonts/bebas26.cft"), folder + "/assets/fonts/bebas26.cft");
}

TEST(Folders, HighResName)
{
	// "@2x" goes before the last dot only, or at the end when there is no dot.
	EXPECT_EQ(getHighResFilename("a.b.tga"), "a.b@2x.tga");
	EXPECT_EQ(getHighResFilename("noext"), "noext@2x");
}

// Keys are sorted largest first, equal keys keep their order, and each value moves with its key:
// 20 stays ahead of 40.
TEST(Toolkit, DistanceSortIsStableLargestFirst)
{
	float keys[] = {1, 5, 3, 5};
	int values[] = {10, 20, 30, 40};
	distanceSort(keys, values, 4);
	EXPECT_EQ(std::vector<float>(keys, keys + 4), (std::vector<float>{5, 5, 3, 1}));
	EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{20, 40, 30, 10}));
}
