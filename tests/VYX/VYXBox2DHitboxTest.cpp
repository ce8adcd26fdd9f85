// VYXBox2DHitboxTest.cpp
#include "VYXBox2DHitbox.h"

#include <gtest/gtest.h>

namespace
{
quad2df square(float x0, float y0, float size)
{
	return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

void expectQuad(const quad2df& q, const quad2df& e)
{
	const point2df got[] = {q.v1, q.v2, q.v3, q.v4};
	const point2df want[] = {e.v1, e.v2, e.v3, e.v4};
	for (int i = 0; i < 4; i++)
	{
		EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "corner " << i;
		EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "corner " << i;
	}
}
} // namespace

TEST(VYXBox2DHitbox, NewHitboxIsEmptyAndOutOfRangeQuadsAreZero)
{
	VYXBox2DHitbox hb;
	EXPECT_EQ(hb.getNumQuads(), 0);
	expectQuad(hb.getQuad(0), quad_zero);
	hb.addQuad(square(1, 1, 1));
	expectQuad(hb.getQuad(-1), quad_zero);
	expectQuad(hb.getQuad(1, {5, 5}, 30), quad_zero);
	expectQuad(hb.getQuad(0), square(1, 1, 1));
}

TEST(VYXBox2DHitbox, ScaleAndPlace)
{
	VYXBox2DHitbox hb;
	hb.addQuad({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
	hb.scaleQuads(2, 3);
	EXPECT_FLOAT_EQ(hb.getQuad(0).v1.x, 2.0f);
	EXPECT_FLOAT_EQ(hb.getQuad(0).v1.y, 3.0f);

	// A quarter turn sends +x to -z on the flight plane, as the station model turns.
	VYXBox2DHitbox turned;
	turned.addQuad({{10, 0}, {10, 0}, {10, 0}, {10, 0}});
	quad2df q = turned.getQuad(0, {100, 50}, 90);
	EXPECT_NEAR(q.v1.x, 100.0f, 1e-4f);
	EXPECT_NEAR(q.v1.y, 40.0f, 1e-4f);
}

TEST(VYXBox2DHitbox, FixWindingMakesQuadsCounterClockwise)
{
	VYXBox2DHitbox hb;
	hb.addQuad({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
	hb.addQuad(square(0, 0, 10));
	hb.addQuad(square(0, 0, 0.5f));
	hb.fixWinding();
	expectQuad(hb.getQuad(0), square(0, 0, 10));
	expectQuad(hb.getQuad(1), square(0, 0, 10));
	// Terms under 1 truncate to a zero sum: the tiny quad flips on every call.
	expectQuad(hb.getQuad(2), {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}});
	hb.fixWinding();
	expectQuad(hb.getQuad(2), square(0, 0, 0.5f));
}

TEST(VYXBox2DHitbox, PointHitIgnoresHeight)
{
	VYXBox2DHitbox hb;
	hb.addQuad(square(0, 0, 10));
	point3df t = {100, 0, 50};
	EXPECT_TRUE(hb.checkPointHit({105, 7, 55}, t, 0));
	EXPECT_TRUE(hb.checkPointHit({105, -900, 55}, t, 0));
	EXPECT_FALSE(hb.checkPointHit({5, 0, 5}, t, 0));
	EXPECT_FALSE(hb.checkPointHit({115, 0, 55}, t, 0));
}

TEST(VYXBox2DHitbox, SegmentHitReportsNearestCrossing)
{
	VYXBox2DHitbox hb;
	hb.addQuad(square(20, -5, 10)); // the far quad first
	hb.addQuad(square(0, -5, 10));
	point3df closest = {-1, 42, -1};
	ASSERT_TRUE(hb.checkSegmentHit({-10, 0, 1}, {40, 0, 1}, vec_zero, 0, &closest));
	EXPECT_FLOAT_EQ(closest.x, 0.0f);
	EXPECT_FLOAT_EQ(closest.z, 1.0f);
	EXPECT_EQ(closest.y, 42.0f);

	// Wholly inside one quad: no edge is crossed.
	point3df untouched = {7, 7, 7};
	EXPECT_FALSE(hb.checkSegmentHit({2, 0, 0}, {8, 0, 1}, vec_zero, 0, &untouched));
	EXPECT_EQ(untouched.x, 7.0f);
	EXPECT_EQ(untouched.z, 7.0f);

	// The placement moves the quads: the same segment misses them at (0, 100).
	EXPECT_FALSE(hb.checkSegmentHit({-10, 0, 1}, {40, 0, 1}, {0, 0, 100}, 0, &untouched));
}
