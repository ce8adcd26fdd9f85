// GUIKineticScrollTest.cpp
// Drag, fling, spring-back, taps and wheel steps of the shared kinetic scroll.
#include "GUIKineticScroll.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Drags from (0, 0) to (0, dy) in one move and releases.
void flick(GUIKineticScroll& s, int dy)
{
	s.press(0, 0);
	s.move(0, dy);
	s.release();
}
} // namespace

TEST(GUIKineticScroll, DragMovesOffsetAndArmsMomentumFromWholeDrag)
{
	GUIKineticScroll s;
	EXPECT_FALSE(s.move(0, 10)) << "a move without a press is not taken";
	s.press(5, 100);
	EXPECT_TRUE(s.move(5, 130));
	EXPECT_TRUE(s.move(5, 140));
	EXPECT_FLOAT_EQ(s.getOffset(), 40.0f);
	EXPECT_FLOAT_EQ(s.getScrolled(), 40.0f);
	EXPECT_FLOAT_EQ(s.getMomentum(), 80.0f);
	s.move(5, 2000);
	EXPECT_FLOAT_EQ(s.getMomentum(), 1000.0f) << "momentum is capped";
	s.move(5, -3000);
	EXPECT_FLOAT_EQ(s.getMomentum(), -1000.0f) << "the cap keeps the sign";
}

TEST(GUIKineticScroll, FlingSlowsAndStopsAtZeroAtAnyFrameRate)
{
	// From 60 frames a second down to a frame every half second: the fling
	// must end at exactly zero, never swing round and start back.
	for (float ms : {16.0f, 33.0f, 100.0f, 250.0f, 500.0f})
	{
		GUIKineticScroll s;
		flick(s, 100); // momentum 200 px/s
		float lastOffset = s.getOffset();
		int frames = 0;
		while (s.getMomentum() != 0.0f && frames < 1000)
		{
			s.process(ms, 100000.0f);
			EXPECT_GE(s.getMomentum(), 0.0f) << "frame " << ms << " ms: the fling changed direction";
			EXPECT_GE(s.getOffset(), lastOffset) << "frame " << ms << " ms: the list moved back";
			lastOffset = s.getOffset();
			frames++;
		}
		EXPECT_EQ(s.getMomentum(), 0.0f) << ms;
		float stopped = s.getOffset();
		s.process(ms, 100000.0f);
		EXPECT_EQ(s.getOffset(), stopped) << "a stopped list stays put at " << ms << " ms";
		// v^2 / 2a = 200^2 / 500 = 80 pixels beyond the drag, give or take a frame.
		EXPECT_NEAR(stopped, 180.0f, 200.0f * ms / 1000.0f + 1.0f) << ms;
	}
}

TEST(GUIKineticScroll, FlingSlowsByConstantDeceleration)
{
	GUIKineticScroll s;
	flick(s, 100); // momentum 200
	s.process(100.0f, 1000.0f);
	EXPECT_FLOAT_EQ(s.getOffset(), 120.0f);
	EXPECT_FLOAT_EQ(s.getMomentum(), 175.0f);
	s.process(100.0f, 1000.0f);
	EXPECT_FLOAT_EQ(s.getMomentum(), 150.0f);
}

TEST(GUIKineticScroll, SpringBackReturnsExactlyToEitherEnd)
{
	GUIKineticScroll s;
	flick(s, -100);
	s.process(0.0f, 50.0f);
	EXPECT_EQ(s.getMomentum(), 0.0f) << "past the top the fling is dropped";
	// Each frame returns max(10, overshoot x dt): 10 pixels at 60 fps.
	float before = s.getOffset();
	s.process(16.0f, 50.0f);
	EXPECT_NEAR(s.getOffset() - before, 10.0f, 1e-3f);
	for (int i = 0; i < 20; i++)
	{
		s.process(16.0f, 50.0f);
	}
	EXPECT_EQ(s.getOffset(), 0.0f);

	GUIKineticScroll end;
	end.setOffset(95.0f);
	end.process(16.0f, 50.0f);
	EXPECT_FLOAT_EQ(end.getOffset(), 85.0f);
	end.process(2000.0f, 50.0f); // a long frame: step 70 is clamped at the limit
	EXPECT_EQ(end.getOffset(), 50.0f);
}

TEST(GUIKineticScroll, NoSpringBackWhileTouching)
{
	GUIKineticScroll s;
	s.press(0, 0);
	s.move(0, -40);
	s.process(16.0f, 0.0f);
	EXPECT_FLOAT_EQ(s.getOffset(), -40.0f);
}

TEST(GUIKineticScroll, RestingFingerDropsMomentumAndMovingAgainRearmsIt)
{
	GUIKineticScroll s;
	s.press(0, 0);
	s.move(0, 30);
	s.process(50.0f, 1000.0f);
	EXPECT_FLOAT_EQ(s.getMomentum(), 60.0f) << "0.05 s of rest keeps the fling";
	s.process(50.0f, 1000.0f);
	EXPECT_EQ(s.getMomentum(), 0.0f) << "0.1 s of rest drops it";
	s.move(0, 35);
	EXPECT_FLOAT_EQ(s.getMomentum(), 70.0f) << "re-armed from the whole drag";
	s.release();
	s.process(100.0f, 1000.0f);
	EXPECT_GT(s.getOffset(), 35.0f) << "coasts after the release";
}

TEST(GUIKineticScroll, TapNeedsShortDragAndAPressOfItsOwn)
{
	struct Case
	{
		int drag;
		int rowHeight;
		bool tap;
	};
	for (const Case& c : {Case{7, 32, true}, Case{8, 32, false}, Case{-8, 32, false}, Case{34, 140, true},
						  Case{35, 140, false}})
	{
		GUIKineticScroll s;
		s.press(0, 0);
		s.move(0, c.drag);
		EXPECT_TRUE(s.release());
		EXPECT_EQ(s.isTap(c.rowHeight), c.tap) << c.drag << " on " << c.rowHeight;
	}
	GUIKineticScroll s;
	EXPECT_FALSE(s.release()) << "a release with no press of this widget";
}

TEST(GUIKineticScroll, PressWhileCoastingStopsTheList)
{
	GUIKineticScroll s;
	flick(s, 100);
	s.process(16.0f, 1000.0f);
	float offset = s.getOffset();
	s.press(0, 0);
	EXPECT_TRUE(s.stoppedCoasting());
	EXPECT_EQ(s.getMomentum(), 0.0f);
	s.process(16.0f, 1000.0f);
	EXPECT_EQ(s.getOffset(), offset);
	s.release();
	s.press(0, 0);
	EXPECT_FALSE(s.stoppedCoasting());
}

TEST(GUIKineticScroll, WheelStepUpMovesTowardsFirstRowThenSpringsBack)
{
	GUIKineticScroll s;
	s.wheel(32, 1);
	EXPECT_FLOAT_EQ(s.getOffset(), -32.0f);
	for (int i = 0; i < 10; i++)
	{
		s.process(16.0f, 100.0f);
	}
	EXPECT_EQ(s.getOffset(), 0.0f);
	s.wheel(32, -1);
	s.wheel(32, -1);
	EXPECT_FLOAT_EQ(s.getOffset(), 64.0f);
	EXPECT_FALSE(s.isTouching());
}

TEST(GUIKineticScroll, SnapBackRisesToZeroAndFallsWhileEndIsAboveBottom)
{
	GUIKineticScroll s;
	s.setOffset(-40.0f);
	// 5 lines a second of a 16-pixel font: 40 pixels in half a second.
	s.processSnap(250.0f, 5.0f, 16, false);
	EXPECT_FLOAT_EQ(s.getOffset(), -20.0f);
	s.processSnap(300.0f, 5.0f, 16, false);
	EXPECT_EQ(s.getOffset(), 0.0f);

	s.setOffset(30.0f);
	s.processSnap(100.0f, 5.0f, 16, false);
	EXPECT_FLOAT_EQ(s.getOffset(), 30.0f) << "the end is not above the bottom";
	s.processSnap(100.0f, 5.0f, 16, true);
	EXPECT_FLOAT_EQ(s.getOffset(), 22.0f);

	s.press(0, 0);
	s.processSnap(100.0f, 5.0f, 16, true);
	EXPECT_FLOAT_EQ(s.getOffset(), 22.0f) << "held content does not snap";
}

TEST(GUIKineticScroll, IndicatorLengthPositionAndShrinking)
{
	GUIScrollIndicator bar;
	// View 100 over content 400: a quarter-length bar at the top at offset 0.
	ASSERT_TRUE(computeScrollIndicator(100.0f, 100, 400, 0.0f, bar));
	EXPECT_EQ(bar.length, 25);
	EXPECT_FLOAT_EQ(bar.fraction, 1.0f);
	computeScrollIndicator(100.0f, 100, 400, 300.0f, bar);
	EXPECT_FLOAT_EQ(bar.fraction, 0.0f) << "at the end, at the bottom";
	computeScrollIndicator(100.0f, 100, 400, -150.0f, bar);
	EXPECT_EQ(bar.length, 20) << "shrunk to half and raised to the minimum";
	EXPECT_FLOAT_EQ(bar.fraction, 1.0f);
	// Content shorter than the view: a full bar, no division by the range.
	computeScrollIndicator(100.0f, 100, 32, 0.0f, bar);
	EXPECT_EQ(bar.length, 100);
	EXPECT_FLOAT_EQ(bar.fraction, 1.0f);
	computeScrollIndicator(100.0f, 100, 100, 0.0f, bar);
	EXPECT_FALSE(std::isnan(bar.fraction));
	EXPECT_FALSE(computeScrollIndicator(100.0f, 100, 0, 0.0f, bar)) << "no content, no bar";
}
