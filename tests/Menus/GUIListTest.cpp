// GUIListTest.cpp
// Entries, taps and snap-back of the plain list.
#include "GUIList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A 200 x 300 list at (100, 100) without a font: slot i's lower edge is at
// 363 - 37 i, its left edge at 105 and it is 190 x 32.
class GUIListTest : public testing::Test
{
protected:
	void SetUp() override
	{
		list.setPos(100, 100);
		list.setSize(200, 300);
		for (int i = 0; i < 5; i++)
		{
			list.addEntry(("Entry " + std::to_string(i)).c_str());
		}
	}
	// A press, one move and a release, all at x 150 inside the list; with equal ends it is a tap.
	void drag(int fromY, int toY)
	{
		list.mouseDown(150, fromY, 0);
		list.mouseMove(150, toY);
		list.mouseUp(150, toY, 0);
	}
	GUIList list;
};
} // namespace

TEST_F(GUIListTest, EntriesAreCopiedAndLookedUpByIndex)
{
	EXPECT_STREQ(list.getEntry(4), "Entry 4");
	EXPECT_EQ(list.getEntry(5), nullptr);
	EXPECT_EQ(list.getEntry(-1), nullptr);
	list.deleteEntry(1);
	// Index 9 is out of range and is ignored, so only the delete of index 1 lowers the count to 4.
	list.deleteEntry(9);
	EXPECT_EQ(list.getNumEntries(), 4);
	EXPECT_STREQ(list.getEntry(1), "Entry 2");
	EXPECT_EQ(list.getType(), GUIW_LIST);
}

TEST_F(GUIListTest, TapHighlightsTheSlotUnderIt)
{
	// Slot i's lower edge is 363 - 37 i: 32 pixels of slot plus a 5-pixel gap.
	EXPECT_EQ(list.slotBottom(0), 363);
	EXPECT_EQ(list.slotBottom(1), 326);
	drag(340, 340);
	EXPECT_EQ(list.getSelected(), 1);
	// Slot 1 spans 326 .. 358 and slot 0 starts at 363, so y 360 hits neither and the selection
	// stays at 1.
	drag(360, 360); // the 5-pixel gap between slots 1 and 0
	EXPECT_EQ(list.getSelected(), 1);
	drag(380, 380);
	EXPECT_EQ(list.getSelected(), 0);
}

TEST_F(GUIListTest, TapThresholdIsOnTheNetDrag)
{
	struct Case
	{
		int to;
		bool tap;
	};
	// From a press at 300, a release 14 pixels away in either direction is still a tap and 15
	// pixels is not; the release is taken in every case.
	for (Case c : {Case{314, true}, Case{315, false}, Case{286, true}, Case{285, false}})
	{
		GUIList l;
		l.setPos(100, 100);
		l.setSize(200, 300);
		for (int i = 0; i < 10; i++)
		{
			l.addEntry("x");
		}
		l.mouseDown(150, 300, 0);
		l.mouseMove(150, c.to);
		EXPECT_TRUE(l.mouseUp(150, c.to, 0));
		EXPECT_EQ(l.getSelected() >= 0, c.tap) << c.to;
	}
	// Down 20 and back up 20 is still a tap.
	list.mouseDown(150, 340, 0);
	list.mouseMove(150, 320);
	list.mouseMove(150, 340);
	list.mouseUp(150, 340, 0);
	EXPECT_EQ(list.getSelected(), 1);
}

TEST_F(GUIListTest, ReleaseWithoutAPressOfItsOwnIsNotTaken)
{
	// x 50 lies left of the list's 100 .. 300, so this press is refused and the release after it
	// is not a tap.
	EXPECT_FALSE(list.mouseDown(50, 340, 0));
	EXPECT_FALSE(list.mouseUp(150, 340, 0));
	EXPECT_EQ(list.getSelected(), -1);
	list.mouseDown(150, 340, 0);
	EXPECT_FALSE(list.mouseUp(50, 340, 0)) << "released outside";
	EXPECT_EQ(list.getSelected(), -1);
}

TEST_F(GUIListTest, ClearKeepsTheHighlightIndex)
{
	drag(340, 340);
	list.clearEntries();
	// Clearing the entries keeps the highlight index, which then points at the new entry 1.
	EXPECT_EQ(list.getSelected(), 1);
	list.addEntry("New 0");
	list.addEntry("New 1");
	EXPECT_EQ(list.getSelected(), 1);
}

TEST_F(GUIListTest, PulledPastTheTopSnapsBack)
{
	drag(300, 260);
	// Dragging 40 pixels downward from the top leaves the offset at -40, past the start.
	EXPECT_FLOAT_EQ(list.getScrollOffset(), -40.0f);
	for (int i = 0; i < 10; i++)
	{
		// Ten steps of 100 ms bring the offset back to exactly 0.
		list.process(100.0f);
	}
	EXPECT_EQ(list.getScrollOffset(), 0.0f);
}
