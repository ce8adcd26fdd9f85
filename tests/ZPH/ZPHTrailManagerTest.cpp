// ZPHTrailManagerTest.cpp
// Trails: pushing, the 64-point limit, fading from the tail, drift, the fade
// countdown, slot reuse and the ribbons' vertices.
#include "ZPH/ZPHTrailManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const point3df WHITE = {1.0f, 1.0f, 1.0f};

class ZPHTrailManagerTest : public testing::Test
{
protected:
	// Pushes a point at (x, 0, 0) with heading 0, half-width 1 and no drift.
	void push(int t, float x, float alpha = 1.0f)
	{
		trails.addToTrail(t, 0.0f, 1.0f, {x, 0.0f, 0.0f}, vec_zero, WHITE, alpha);
	}

	int ribbon(int t, bool upright = false) { return trails.fillRibbon(t, upright, pts.data(), colors.data()); }

	ZPHTrailManager trails{nullptr};
	std::vector<float> pts = std::vector<float>(2 * ZPHTrailManager::MAX_TRAIL_LENGTH * 3);
	std::vector<float> colors = std::vector<float>(2 * ZPHTrailManager::MAX_TRAIL_LENGTH * 4);
};
} // namespace

TEST_F(ZPHTrailManagerTest, SixtyFifthPointDropsTheOldest)
{
	int t = trails.addTrail(0.0f);
	for (int i = 0; i < 65; i++)
	{
		push(t, static_cast<float>(i));
	}
	EXPECT_EQ(trails.getTrailLength(t), 64);
	ASSERT_EQ(ribbon(t), 2 * 63);
	// Point 0 is the newest (x 64), the last one x 1: x 0 went out.
	EXPECT_EQ(pts[0], 64.0f);
	EXPECT_EQ(pts[3 * (2 * 63)], 1.0f);
}

TEST_F(ZPHTrailManagerTest, RibbonsDrawAllButTheOldestPair)
{
	int t = trails.addTrail(0.0f);
	const int drawn[] = {0, 2, 4, 6};
	for (int points = 1; points <= 4; points++)
	{
		push(t, static_cast<float>(points));
		EXPECT_EQ(ribbon(t), drawn[points - 1]) << points << " points";
		EXPECT_EQ(ribbon(t, true), drawn[points - 1]) << points << " points";
	}
	trails.setTrailVisible(t, false);
	EXPECT_EQ(ribbon(t), 0);
}

TEST_F(ZPHTrailManagerTest, RibbonWidthFollowsTheHeadingOrStandsUpright)
{
	int t = trails.addTrail(0.0f);
	trails.addToTrail(t, 90.0f, 2.0f, {10.0f, 1.0f, 20.0f}, vec_zero, 0.5f, 0.25f, 1.0f, 0.75f);
	trails.addToTrail(t, 90.0f, 2.0f, {10.0f, 1.0f, 30.0f}, vec_zero, 0.5f, 0.25f, 1.0f, 0.75f);
	ASSERT_EQ(ribbon(t), 2);
	// Heading 90 turns the width onto x.
	EXPECT_NEAR(pts[0], 12.0f, 1e-5f);
	EXPECT_NEAR(pts[1], 1.0f, 1e-5f);
	EXPECT_NEAR(pts[2], 30.0f, 1e-5f);
	EXPECT_NEAR(pts[3], 8.0f, 1e-5f);
	EXPECT_NEAR(pts[5], 30.0f, 1e-5f);
	const float rgba[] = {0.5f, 0.25f, 1.0f, 0.75f};
	for (int k = 0; k < 4; k++)
	{
		EXPECT_EQ(colors[k], rgba[k]);
		EXPECT_EQ(colors[4 + k], rgba[k]);
	}
	ASSERT_EQ(ribbon(t, true), 2);
	EXPECT_NEAR(pts[0], 10.0f, 1e-5f);
	EXPECT_NEAR(pts[1], 3.0f, 1e-5f);
	EXPECT_NEAR(pts[4], -1.0f, 1e-5f);
}

TEST_F(ZPHTrailManagerTest, FadedPointsLeaveFromTheTail)
{
	int t = trails.addTrail(1.0f);
	push(t, 0.0f);
	trails.process(500.0f);
	push(t, 1.0f);
	trails.process(500.0f);
	EXPECT_EQ(trails.getTrailLength(t), 1) << "the first point is gone 1 s after its push";
	trails.process(400.0f);
	EXPECT_EQ(trails.getTrailLength(t), 1);
	trails.process(200.0f);
	EXPECT_EQ(trails.getTrailLength(t), 0);

	// A faded point ahead of a live tail stays; faded tail points all go at once.
	push(t, 0.0f, 1.0f);
	push(t, 1.0f, 0.1f);
	trails.process(200.0f);
	EXPECT_EQ(trails.getTrailLength(t), 2);
	trails.clearTrail(t);
	push(t, 0.0f, 0.1f);
	push(t, 1.0f, 0.1f);
	push(t, 2.0f, 1.0f);
	trails.process(200.0f);
	EXPECT_EQ(trails.getTrailLength(t), 1);
}

TEST_F(ZPHTrailManagerTest, PointsDriftWithTheirVelocity)
{
	int t = trails.addTrail(0.0f);
	trails.addToTrail(t, 0.0f, 1.0f, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, -4.0f}, WHITE, 1.0f);
	push(t, 0.0f);
	trails.process(500.0f);
	ASSERT_EQ(ribbon(t, true), 2);
	EXPECT_NEAR(pts[6], 5.0f, 1e-5f);
	EXPECT_NEAR(pts[8], -2.0f, 1e-5f);
	EXPECT_EQ(pts[0], 0.0f);
}

TEST_F(ZPHTrailManagerTest, FadeEmptiesTheTrailAfterFiveSeconds)
{
	int t = trails.addTrail(0.0f);
	push(t, 0.0f);
	push(t, 1.0f);
	trails.fadeTrail(t);
	for (int i = 0; i < 49; i++)
	{
		trails.process(100.0f);
	}
	EXPECT_EQ(trails.getTrailLength(t), 2);
	trails.process(200.0f);
	EXPECT_EQ(trails.getTrailLength(t), 0);
	// The countdown has stopped: new points stay.
	push(t, 2.0f);
	push(t, 3.0f);
	trails.process(10000.0f);
	EXPECT_EQ(trails.getTrailLength(t), 2);
	EXPECT_EQ(ribbon(t), 2);
}

TEST_F(ZPHTrailManagerTest, DeletedSlotIsReusedWithANewId)
{
	int a = trails.addTrail(0.0f);
	int b = trails.addTrail(0.0f);
	EXPECT_NE(a, b);
	EXPECT_EQ(trails.getNumTrails(), 2);
	push(a, 0.0f);
	push(a, 1.0f);
	trails.delTrail(a);
	EXPECT_EQ(trails.getTrailLength(a), 0);

	int c = trails.addTrail(0.0f);
	EXPECT_EQ(trails.getNumTrails(), 2);
	EXPECT_NE(c, b);
	EXPECT_EQ(trails.getTrailLength(c), 0);
	EXPECT_EQ(ribbon(c), 0);
	// The freed id no longer reaches any trail (unless c drew the same number).
	if (c != a)
	{
		push(a, 5.0f);
		EXPECT_EQ(trails.getTrailLength(c), 0);
	}
	// Unknown ids do nothing.
	trails.fadeTrail(-1);
	trails.delTrail(-1);
	push(-1, 0.0f);
	EXPECT_EQ(trails.getTrailLength(-1), 0);
	EXPECT_EQ(trails.getNumTrails(), 2);
}
