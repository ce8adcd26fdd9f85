// IconManagerTest.cpp
// Lookups by name and index; the images themselves are drawn in VYXGLImageGLTest.
#include "Support/IconManager.h"

#include "VYXGLImage.h"

#include <gtest/gtest.h>

TEST(IconManager, LooksIconsUpByNameAndIndex)
{
	IconManager icons;
	EXPECT_EQ(icons.getNumIcons(), 0);
	EXPECT_EQ(icons.getIcon(0), nullptr);
	// Missing files still add their names, with empty images that draw nothing.
	icons.addIcon("ship", "/assets/images/no-such-ship.tga");
	icons.addIcon("station", "/assets/images/no-such-station.tga");
	icons.addIcon("ship", "/assets/images/no-such-other.tga");
	EXPECT_EQ(icons.getNumIcons(), 3);
	EXPECT_EQ(icons.getIconIdx("ship"), 0);
	EXPECT_EQ(icons.getIconIdx("station"), 1);
	EXPECT_EQ(icons.getIconIdx("galaxy"), -1);
	EXPECT_EQ(icons.getIcon("station"), icons.getIcon(1));
	EXPECT_NE(icons.getIcon(2), icons.getIcon(0));
	EXPECT_EQ(icons.getIcon("galaxy"), nullptr);
	EXPECT_EQ(icons.getIcon(3), nullptr);
	EXPECT_EQ(icons.getIcon(-1), nullptr);
	ASSERT_NE(icons.getIcon(0), nullptr);
	EXPECT_EQ(icons.getIcon(0)->getWidth(), 0);
}
