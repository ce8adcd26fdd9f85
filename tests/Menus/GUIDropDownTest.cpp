// GUIDropDownTest.cpp
// Opening, choosing, dragging and scrolling of the drop-down.
#include "GUIDropDown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One frame at 60 frames a second, about 16.7 ms, the step given to process.
constexpr float FRAME_MS = 1000.0f / 60.0f;
// Every index the drop-down hands to its click callback, in order; SetUp clears it so each test
// starts with none.
std::vector<int> choices;

void choose(int index)
{
	choices.push_back(index);
}

// A 200 x 30 control at (100, 300): the open list spans y 44 .. 300, entry i's
// lower edge at 266 - 32 i.
class GUIDropDownTest : public testing::Test
{
protected:
	void SetUp() override
	{
		choices.clear();
		drop.setPos(100, 300);
		drop.setSize(200, 30);
		drop.setClickFunc(choose);
	}
	void add(int n)
	{
		for (int i = 0; i < n; i++)
		{
			drop.addItem(("Map " + std::to_string(i)).c_str());
		}
	}
	// A press and release at one point; only the release's result is returned, because the press
	// result is not what shows whether a tap was taken.
	bool tap(int x, int y)
	{
		drop.mouseDown(x, y, 0);
		return drop.mouseUp(x, y, 0);
	}
	GUIDropDown drop;
};
} // namespace

TEST_F(GUIDropDownTest, TapOpensAndTapOnEntryReportsTheChoice)
{
	add(3);
	EXPECT_FALSE(drop.isOpen());
	EXPECT_TRUE(tap(150, 315));
	EXPECT_TRUE(drop.isOpen());
	// Entry i spans 266 - 32 i up to 298 - 32 i, so entry 1 covers 234 .. 266 and y 240 falls
	// inside it.
	EXPECT_TRUE(tap(150, 240)); // entry 1: 234 .. 266
	EXPECT_FALSE(drop.isOpen());
	EXPECT_EQ(drop.getSelected(), 1);
	tap(150, 315);
	tap(150, 240);
	EXPECT_EQ(choices, (std::vector<int>{1, 1})) << "choosing the same entry again calls back again";
}

TEST_F(GUIDropDownTest, TapInTheEmptyPartClosesWithoutChoice)
{
	add(3);
	tap(150, 315);
	// With three entries the lowest, entry 2, starts at 202, so y 60 lies inside the list's span
	// 44 .. 300 but on no entry.
	EXPECT_TRUE(tap(150, 60));
	EXPECT_FALSE(drop.isOpen());
	EXPECT_TRUE(choices.empty());
	EXPECT_EQ(drop.getSelected(), -1);
}

TEST_F(GUIDropDownTest, ReleaseOutsideLeavesTheListOpen)
{
	add(3);
	tap(150, 315);
	drop.mouseDown(150, 240, 0);
	// x 400 lies right of the control's 100 .. 300, so the release after a press on entry 1 is
	// refused.
	EXPECT_FALSE(drop.mouseUp(400, 240, 0));
	EXPECT_TRUE(drop.isOpen());
	// A release inside whose press began elsewhere is not a tap either.
	EXPECT_FALSE(drop.mouseDown(400, 240, 0));
	EXPECT_FALSE(drop.mouseUp(150, 240, 0));
	EXPECT_TRUE(drop.isOpen());
	EXPECT_TRUE(choices.empty());
}

TEST_F(GUIDropDownTest, DragsOpenTheClosedControlButChooseNothingInTheList)
{
	add(12);
	// The press at 305 and release at 325 both fall inside the closed control's 300 .. 330, so
	// they still open it.
	drop.mouseDown(150, 305, 0);
	EXPECT_FALSE(drop.mouseMove(150, 325)) << "moves are ignored while closed";
	EXPECT_TRUE(drop.mouseUp(150, 325, 0));
	EXPECT_TRUE(drop.isOpen());
	drop.mouseDown(150, 200, 0);
	// An 8-pixel move inside the open list is taken as a drag, so the following release chooses
	// nothing.
	EXPECT_TRUE(drop.mouseMove(150, 208));
	EXPECT_TRUE(drop.mouseUp(150, 208, 0));
	EXPECT_TRUE(drop.isOpen());
	EXPECT_TRUE(choices.empty());
}

TEST_F(GUIDropDownTest, OpenListScrollsWithinItsLimit)
{
	add(12);
	// Twelve entries: at offset 132 entry 11's lower edge moves from 266 - 352 = -86 up to 46,
	// just above the list's foot at 44.
	EXPECT_FLOAT_EQ(drop.scrollLimit(), 132.0f);
	EXPECT_FALSE(drop.mouseWheel(150, 315, -1)) << "closed: no wheel";
	tap(150, 315);
	for (int i = 0; i < 10; i++)
	{
		EXPECT_TRUE(drop.mouseWheel(150, 200, -1));
	}
	// 120 frames, two seconds, for the scroll to settle after ten wheel steps.
	for (int i = 0; i < 120; i++)
	{
		drop.process(FRAME_MS);
	}
	EXPECT_FLOAT_EQ(drop.getScrollOffset(), 132.0f);
	// Entry 11 now sits at the foot of the list: 266 - 352 + 132 = 46.
	EXPECT_TRUE(tap(150, 50));
	EXPECT_EQ(choices, std::vector<int>{11});
}

TEST_F(GUIDropDownTest, SetSelectedAndClear)
{
	add(3);
	// Index 5 is out of range for three items and leaves nothing selected; none of these calls
	// reaches the callback.
	drop.setSelected(5);
	EXPECT_EQ(drop.getSelected(), -1);
	drop.setSelected(2);
	EXPECT_EQ(drop.getSelected(), 2);
	drop.setSelected(-1);
	EXPECT_EQ(drop.getSelected(), -1);
	drop.setSelected(1);
	drop.clear();
	EXPECT_EQ(drop.getSelected(), -1);
	EXPECT_EQ(drop.getNumItems(), 0);
	EXPECT_TRUE(choices.empty());
}
