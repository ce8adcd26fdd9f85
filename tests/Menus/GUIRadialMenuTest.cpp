// GUIRadialMenuTest.cpp
// Opening, closing, option placement and choosing of the radial menu.
#include "GUIRadialMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Tests the radial menu's opening, closing, option placement and choosing. The fixture builds a
// seven-option menu centred at (300, 200), steps it in 60 Hz frames and taps by pressing and
// releasing at one point. Options report through a callback into the shared vector, which SetUp
// clears so each test starts empty.
constexpr float FRAME_MS = 1000.0f / 60.0f;
// An image that does not exist: the option gets an empty icon, which draws
// nothing but is placed and hit like any other.
const char* NO_IMAGE = "/assets/images/ui/radial-test-missing.tga";

std::vector<int> chosen;

// The check on obj shows that the pointer given to setObjFunc comes back unchanged with each
// choice.
void choose(void* obj, int funcIndex)
{
	EXPECT_EQ(obj, &chosen);
	chosen.push_back(funcIndex);
}

// The flight menu's shape: centre at (300, 200), target radius 48, seven
// options numbered 0 to 6.
class GUIRadialMenuTest : public testing::Test
{
protected:
	void SetUp() override
	{
		chosen.clear();
		menu.setPos(300, 200);
		menu.setTargetRadius(48.0f);
		menu.setObjFunc(choose, &chosen);
		for (int i = 0; i < 7; i++)
		{
			menu.addOption(NO_IMAGE, i);
		}
	}
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
		{
			menu.process(FRAME_MS);
		}
	}
	// Positions are truncated to whole pixels, and only the release result is returned, because
	// choosing happens on the release.
	bool tap(point2df p)
	{
		int x = static_cast<int>(p.x);
		int y = static_cast<int>(p.y);
		menu.mouseDown(x, y, 0);
		return menu.mouseUp(x, y, 0);
	}
	// The first 60 frames let the new menu finish its initial close, the tap on the centre opens
	// it, and 60 more frames bring it to full radius.
	void open()
	{
		frames(60);
		tap({300, 200});
		frames(60);
	}
	GUIRadialMenu menu;
};
} // namespace

TEST_F(GUIRadialMenuTest, NewMenuClosesDuringItsFirstFrames)
{
	EXPECT_FALSE(menu.isExpanded());
	EXPECT_FLOAT_EQ(menu.getCurrentRadius(), 1.0f);
	frames(1);
	EXPECT_LT(menu.getCurrentRadius(), 1.0f);
	frames(20); // about a quarter of a second
	EXPECT_EQ(menu.getCurrentRadius(), 0.0f);
	EXPECT_EQ(menu.getType(), GUIW_RADIAL_MENU);
}

TEST_F(GUIRadialMenuTest, TapOnCentreOpensAndClosesWithoutTakingTheRelease)
{
	frames(30);
	EXPECT_TRUE(menu.mouseDown(310, 190, 0));
	EXPECT_FALSE(menu.mouseUp(310, 190, 0)) << "the release goes on to the caller";
	EXPECT_TRUE(menu.isExpanded());
	frames(20);
	EXPECT_EQ(menu.getCurrentRadius(), 1.0f);
	tap({300, 200});
	EXPECT_FALSE(menu.isExpanded());
	frames(20);
	EXPECT_EQ(menu.getCurrentRadius(), 0.0f);
}

TEST_F(GUIRadialMenuTest, OptionsRingTheCentreClockwiseFromTheTop)
{
	open();
	struct Case
	{
		int option;
		float x, y;
	};
	// Options sit 80 pixels out, 45 degrees apart, with y up. Option 1 at 45 degrees is at 300 +
	// 80 sin 45 ≈ 356.6 and 200 + 80 cos 45 ≈ 256.6. Option 4 at 180 degrees is straight below at
	// y 120.
	for (Case c : {Case{0, 300, 280}, Case{1, 356, 256}, Case{2, 380, 200}, Case{4, 300, 120}, Case{6, 220, 200}})
	{
		point2df p = menu.getOptionPos(c.option);
		EXPECT_NEAR(p.x, c.x, 1.0f) << c.option;
		EXPECT_NEAR(p.y, c.y, 1.0f) << c.option;
	}
	// The eighth place, upper left of the centre, stays empty.
	for (int i = 0; i < 7; i++)
	{
		point2df p = menu.getOptionPos(i);
		// The point (243, 256) is about where the eighth slot, at 315 degrees, would be: 300 −
		// 56.6 and 200 + 56.6.
		EXPECT_GT(std::hypot(p.x - 243.0f, p.y - 256.0f), 28.0f) << i;
	}
}

TEST_F(GUIRadialMenuTest, ChoosingAnOptionCallsBackAndCloses)
{
	open();
	EXPECT_TRUE(tap(menu.getOptionPos(2)));
	EXPECT_EQ(chosen, std::vector<int>{2});
	EXPECT_FALSE(menu.isExpanded());
}

TEST_F(GUIRadialMenuTest, PressOnOneOptionAndReleaseOnAnotherChoosesNothing)
{
	open();
	point2df a = menu.getOptionPos(1);
	point2df b = menu.getOptionPos(2);
	EXPECT_TRUE(menu.mouseDown(static_cast<int>(a.x), static_cast<int>(a.y), 0));
	EXPECT_FALSE(menu.mouseUp(static_cast<int>(b.x), static_cast<int>(b.y), 0));
	EXPECT_TRUE(chosen.empty());
	EXPECT_TRUE(menu.isExpanded());
	// The press was forgotten: a release alone on option 1 chooses nothing.
	EXPECT_FALSE(menu.mouseUp(static_cast<int>(a.x), static_cast<int>(a.y), 0));
	EXPECT_TRUE(chosen.empty());
}

TEST_F(GUIRadialMenuTest, InactiveOptionsCannotBeChosen)
{
	// Here each option's funcIndex equals its position, so 3 addresses option 3.
	menu.setOptionActiveFuncIndex(3, false);
	menu.toggleOption(4);
	// With seven options, index 99 is out of range and changes nothing.
	menu.setOptionActive(99, false); // ignored
	EXPECT_FALSE(menu.isOptionActive(3));
	EXPECT_FALSE(menu.isOptionActive(4));
	open();
	for (int i : {3, 4})
	{
		EXPECT_FALSE(tap(menu.getOptionPos(i)));
	}
	EXPECT_TRUE(chosen.empty());
	EXPECT_TRUE(menu.isExpanded());
	menu.toggleOption(4);
	EXPECT_TRUE(tap(menu.getOptionPos(4)));
	EXPECT_EQ(chosen, std::vector<int>{4});
}

TEST_F(GUIRadialMenuTest, ReleaseOnCentreNeedsAPressOnTheCentre)
{
	frames(30);
	EXPECT_FALSE(menu.mouseDown(500, 400, 0));
	EXPECT_FALSE(menu.mouseUp(300, 200, 0));
	EXPECT_FALSE(menu.isExpanded()) << "a drag from elsewhere that ends on the ship does not open the menu";
}

TEST_F(GUIRadialMenuTest, OptionWithoutImageIsNeverPlacedOrHit)
{
	GUIRadialMenu bare;
	bare.setPos(300, 200);
	bare.setTargetRadius(10.0f);
	bare.setObjFunc(choose, &chosen);
	// A null image leaves the option unplaced. Its position stays at y 0 after opening, so the tap
	// 80 above the centre reaches nothing.
	bare.addOption(nullptr, 9);
	bare.mouseDown(300, 200, 0);
	bare.mouseUp(300, 200, 0);
	for (int i = 0; i < 30; i++)
	{
		bare.process(FRAME_MS);
	}
	EXPECT_TRUE(bare.isExpanded());
	EXPECT_EQ(bare.getOptionPos(0).y, 0.0f);
	EXPECT_FALSE(bare.mouseDown(300, 280, 0));
	EXPECT_FALSE(bare.mouseUp(300, 280, 0));
	EXPECT_TRUE(chosen.empty());
}
