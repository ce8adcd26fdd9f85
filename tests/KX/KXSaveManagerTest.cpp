// KXSaveManagerTest.cpp
// Naming new save slots: the highest slot number among the save folder's
// names, loadable or not, and never a name that is taken.
#include "KX/KXSaveManager.h"

#include "linuxhelper.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(KXSaveManager, NewSlotsFollowTheHighestSlotNumber)
{
	struct Case
	{
		const char* what;
		std::vector<std::string> names;
		const char* expected;
	};
	const Case cases[] = {
		{"empty folder", {}, "VantrelSave-1.sav"},
		{"slots 2 and 7", {"VantrelSave-7.sav", "VantrelSave-2.sav"}, "VantrelSave-8.sav"},
		{"only slot 2", {"VantrelSave-2.sav"}, "VantrelSave-3.sav"},
		{"a name without digits counts as 0", {"quicksave.sav"}, "VantrelSave-1.sav"},
		{"the first run of digits", {"a12b99.sav"}, "VantrelSave-13.sav"},
		{"names without .sav do not count", {"VantrelSave-40.tga", "notes.txt"}, "VantrelSave-1.sav"},
		{"any name containing .sav counts", {"VantrelSave-5.sav.bak"}, "VantrelSave-6.sav"},
		{"a number too long for an int", {"VantrelSave-99999999999999999999.sav"}, "VantrelSave-2147483648.sav"},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(KXSaveManager::newSaveName(c.names, ""), c.expected) << c.what;
	}
	EXPECT_EQ(KXSaveManager::slotNumber("VantrelSave-9.sav"), 9);
	EXPECT_EQ(KXSaveManager::slotNumber(""), 0);
}

// The real folder: an unreadable save still holds its slot number, and an
// empty list comes from a folder without saves.
TEST(KXSaveManager, NewSlotsCountFilesThatDoNotLoad)
{
	TempConfigHome home;
	KXSaveManager saves;
	EXPECT_EQ(saves.getNewSaveName(), "VantrelSave-1.sav");
	const std::string folder = getSaveGameDir();
	ASSERT_FALSE(folder.empty());
	ASSERT_TRUE(writeTextFile(folder + "/VantrelSave-9.sav", "not a save game"));
	ASSERT_TRUE(writeTextFile(folder + "/VantrelSave-3.sav", ""));
	EXPECT_EQ(saves.getNewSaveName(), "VantrelSave-10.sav");

	testing::internal::CaptureStdout();
	saves.updateSaveList();
	const std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_EQ(saves.getNumSaves(), 0) << printed;
	EXPECT_NE(printed.find("Loading Save Game " + folder + "/VantrelSave-9.sav\n"), std::string::npos) << printed;
	EXPECT_EQ(saves.getSaveName(0), nullptr);
	EXPECT_EQ(saves.getSaveImage(-1), nullptr);
	EXPECT_EQ(saves.getSaveSystem(0), nullptr);
}
