// GUIKineticScrollTest.cpp
// Drag, fling, spring-back, taps and the scroll indicator of the kinetic
// scroll, and the table that uses it, driven frame by frame.
#include "GUIKineticScroll.h"

#include "GUITable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float FRAME_MS = 1000.0f / 60.0f;
int clicks = 0;

void countClick()
{
	clicks++;
}
} // namespace

TEST(GUIKineticScroll, FlingSlowsAndStopsWithoutOscillating)
{
	for (float frameMs : {1000.0f / 60.0f, 100.0f, 1000.0f, 5000.0f})
	{
		GUIKineticScroll s;
		s.press(0, 100);
		s.move(0, 400); // 300 px dragged: momentum 600
		s.move(0, 700); // 600 px: momentum capped at 1000
		EXPECT_FLOAT_EQ(s.getMomentum(), 1000.0f);
		s.release();
		float last = s.getMomentum();
		for (int frame = 0; frame < 1000 && s.getMomentum() != 0.0f; frame++)
		{
			s.process(frameMs, 1e9f);
			EXPECT_GE(s.getMomentum(), 0.0f) << frameMs;
			EXPECT_LE(s.getMomentum(), last);
			last = s.getMomentum();
		}
		EXPECT_EQ(s.getMomentum(), 0.0f) << frameMs;
		EXPECT_GT(s.getScrollOffset(), 600.0f);
	}
}

TEST(GUIKineticScroll, HeldStillForATenthLosesTheFling)
{
	GUIKineticScroll s;
	s.press(0, 0);
	s.move(0, 50);
	EXPECT_FLOAT_EQ(s.getMomentum(), 100.0f);
	s.process(60.0f, 1000.0f);
	EXPECT_FLOAT_EQ(s.getMomentum(), 100.0f);
	s.process(60.0f, 1000.0f);
	EXPECT_EQ(s.getMomentum(), 0.0f);
	s.move(0, 60); // re-armed from the whole drag
	EXPECT_FLOAT_EQ(s.getMomentum(), 120.0f);
	EXPECT_FLOAT_EQ(s.getScrollOffset(), 60.0f);
}

TEST(GUIKineticScroll, SpringsBackFromEitherEnd)
{
	GUIKineticScroll s;
	s.press(0, 100);
	s.move(0, 0); // pulled 100 px past the top
	s.release();
	float last = s.getScrollOffset();
	EXPECT_FLOAT_EQ(last, -100.0f);
	s.process(FRAME_MS, 50.0f);
	// The release's momentum (-200) acts once, then the spring-back takes
	// over with at least 10 px a frame and clears the momentum.
	EXPECT_NEAR(s.getScrollOffset(), -100.0f - 200.0f / 60.0f + 10.0f, 0.01f);
	EXPECT_EQ(s.getMomentum(), 0.0f);
	for (int i = 0; i < 20; i++)
	{
		s.process(FRAME_MS, 50.0f);
	}
	EXPECT_EQ(s.getScrollOffset(), 0.0f);
	EXPECT_EQ(s.getMomentum(), 0.0f);

	s.wheel(32, -1);
	s.wheel(32, -1);
	s.wheel(32, -1); // 96 px, past the 50 px limit
	EXPECT_FLOAT_EQ(s.getScrollOffset(), 96.0f);
	for (int i = 0; i < 20; i++)
	{
		s.process(FRAME_MS, 50.0f);
	}
	EXPECT_EQ(s.getScrollOffset(), 50.0f);
}

TEST(GUIKineticScroll, IndicatorShrinksPastTheEnds)
{
	GUIKineticScroll s;
	// View 200 over content 400: half the view, at the top.
	GUIKineticScroll::Indicator top = s.indicator(200, 400, 200);
	EXPECT_EQ(top.lengthPx, 100);
	EXPECT_FLOAT_EQ(top.offsetPx, 100.0f);
	s.wheel(100, -1);
	s.wheel(100, -1);
	GUIKineticScroll::Indicator end = s.indicator(200, 400, 200);
	EXPECT_EQ(end.lengthPx, 100);
	EXPECT_FLOAT_EQ(end.offsetPx, 0.0f);
	s.wheel(100, -1); // 100 past the end: half the length
	EXPECT_EQ(s.indicator(200, 400, 200).lengthPx, 50);
	// Empty content never divides by zero; the minimum length is 20.
	GUIKineticScroll none;
	EXPECT_EQ(none.indicator(200, 0, 200).lengthPx, 200);
	EXPECT_EQ(s.indicator(200, 100000, 200).lengthPx, 20);
}

class GUITableTest : public testing::Test
{
protected:
	// 300 x 200 at (0, 0), no headers: view 196 px, 10 rows of 32 px.
	void SetUp() override
	{
		clicks = 0;
		table.setPos(0, 0);
		table.setSize(300, 200);
		table.setNumColumns(2);
		table.setClickFunc(countClick);
		for (int i = 0; i < 10; i++)
		{
			table.addItem({"Row " + std::to_string(i), "x"}, nullptr, 100 + i);
		}
	}
	bool tap(int x, int y) { return table.mouseDown(x, y, 0) && table.mouseUp(x, y, 0); }
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
		{
			table.process(FRAME_MS);
		}
	}
	GUITable table;
};

TEST_F(GUITableTest, TapsSelectTheRowUnderThePointer)
{
	// Row 0 spans 166..198; the line between rows 2 and 3 is at 102.
	EXPECT_TRUE(tap(50, 180));
	EXPECT_EQ(table.getSelected(), 0);
	EXPECT_TRUE(tap(50, 102));
	EXPECT_EQ(table.getSelected(), 2);
	EXPECT_EQ(table.getRowIdentifier(2), 102);
	EXPECT_EQ(clicks, 2);
	// Outside (inclusive edges count as inside).
	EXPECT_FALSE(tap(301, 100));
	EXPECT_TRUE(tap(300, 180));
	EXPECT_EQ(table.getSelected(), 0);
}

TEST_F(GUITableTest, DragsOfAQuarterRowAreNotTaps)
{
	EXPECT_TRUE(table.mouseDown(50, 150, 0));
	EXPECT_TRUE(table.mouseMove(50, 157));
	EXPECT_TRUE(table.mouseUp(50, 157, 0)); // 7 px: still a tap
	frames(30);
	int before = clicks;
	EXPECT_TRUE(table.mouseDown(50, 150, 0));
	EXPECT_TRUE(table.mouseMove(50, 158));
	EXPECT_FALSE(table.mouseUp(50, 158, 0)); // 8 px: a drag
	EXPECT_EQ(clicks, before);
}

TEST_F(GUITableTest, ReleaseNeedsAPressOnTheSameTable)
{
	// A press elsewhere, released over a row: not a tap of this table.
	EXPECT_FALSE(table.mouseDown(400, 100, 0));
	EXPECT_FALSE(table.mouseUp(50, 180, 0));
	EXPECT_EQ(table.getSelected(), -1);
	EXPECT_EQ(clicks, 0);
}

TEST_F(GUITableTest, PressWhileCoastingStopsWithoutSelecting)
{
	EXPECT_TRUE(table.mouseDown(50, 20, 0));
	EXPECT_TRUE(table.mouseMove(50, 80));
	EXPECT_FALSE(table.mouseUp(50, 80, 0));
	frames(2);
	float coasting = table.getScrollOffset();
	frames(1);
	EXPECT_GT(table.getScrollOffset(), coasting);
	EXPECT_TRUE(table.mouseDown(50, 100, 0));
	EXPECT_FALSE(table.mouseUp(50, 100, 0));
	EXPECT_EQ(table.getSelected(), -1);
	float stopped = table.getScrollOffset();
	frames(5);
	EXPECT_FLOAT_EQ(table.getScrollOffset(), stopped);
}

TEST_F(GUITableTest, WheelAndSpringBack)
{
	EXPECT_TRUE(table.mouseWheel(50, 50, 1)); // up at the start: -32
	EXPECT_FLOAT_EQ(table.getScrollOffset(), -32.0f);
	frames(10);
	EXPECT_EQ(table.getScrollOffset(), 0.0f);
	for (int i = 0; i < 10; i++)
	{
		table.mouseWheel(50, 50, -1);
	}
	frames(60);
	EXPECT_EQ(table.getScrollOffset(), 10 * 32 - 196.0f); // the limit
	EXPECT_FALSE(table.mouseWheel(500, 50, 1));
}

TEST_F(GUITableTest, RowsCellsAndSelectionBookkeeping)
{
	EXPECT_EQ(table.getRowIdentifier(-1), 0);
	EXPECT_EQ(table.getRowIdentifier(10), 0);
	table.setSelected(10);
	EXPECT_EQ(table.getSelected(), -1);
	table.setSelected(4);
	EXPECT_EQ(table.getSelected(), 4);
	table.setSelected(-1);
	EXPECT_EQ(table.getSelected(), -1);
	table.addItem({"only one"}, nullptr); // padded to two columns
	EXPECT_EQ(table.getRowIdentifier(10), 10);
	table.changeCell(99, 0, "ignored");
	table.setSelected(3);
	table.clear();
	EXPECT_EQ(table.getNumItems(), 0);
	EXPECT_EQ(table.getSelected(), -1);
	EXPECT_FALSE(tap(50, 180));
}
