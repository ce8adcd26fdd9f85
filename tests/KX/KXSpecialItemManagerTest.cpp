// KXSpecialItemManagerTest.cpp
// The special-item catalogue.
#include "KX/KXSpecialItemManager.h"

#include "VYXGLImage.h"
#include "support/HomeTempDir.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

TEST(KXSpecialItemManager, ReadsItemsAndLooksThemUp)
{
	HomeTempDir dir;
	ASSERT_TRUE(dir.write("special.txt", "# name;description;kg;icon\n"
										 "Sealed Pouch;Diplomatic papers.;2;pouch.tga\n"
										 "Broken;line\n"
										 "Data Core;A crystal.;1;core.tga\n"));
	std::vector<std::string> icons;
	testing::internal::CaptureStdout();
	KXSpecialItemManager items(dir.rel("special.txt").c_str(), recordingIconLoader(&icons));
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("special.txt line 3: 2 fields, 4 needed; line skipped"), std::string::npos) << out;
	ASSERT_EQ(items.getNumItems(), 2);
	// Indices count kept items only, so Data Core is 1 after the skipped line, and the lookup is
	// case-sensitive.
	EXPECT_EQ(items.findItem("Data Core"), 1);
	EXPECT_EQ(items.findItem("data core"), -1);
	EXPECT_STREQ(items.getItemName(0), "Sealed Pouch");
	EXPECT_STREQ(items.getItemDescription(1), "A crystal.");
	EXPECT_EQ(items.getItemWeight(0), 2);
	EXPECT_NE(items.getItemIcon(1), nullptr);
	ASSERT_EQ(icons.size(), 2u);
	EXPECT_NE(icons[1].find("/assets/images/itemicons/core.tga"), std::string::npos);
	// Indices outside 0..1, such as 2 or -1, give null texts and icons and a weight of 0.
	EXPECT_EQ(items.getItemName(2), nullptr);
	EXPECT_EQ(items.getItemDescription(-1), nullptr);
	EXPECT_EQ(items.getItemWeight(2), 0);
	EXPECT_EQ(items.getItemIcon(2), nullptr);

	// Added items keep copies of their texts.
	std::string name = "Relic";
	items.addItem(name.c_str(), "Old.", 3, new VYXGLImage());
	// Overwriting the source string must not change the stored name, so "Relic" is still found at
	// index 2.
	name = "Changed";
	EXPECT_EQ(items.findItem("Relic"), 2);
}
