// PrimitivesTest.cpp
#include "Support/rnghelper.h"
#include "primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();

quad2df square10()
{
	return {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
}
} // namespace

TEST(Primitives, RandpConversionIsExact)
{
	struct Case
	{
		unsigned int draw;
		float expected;
	};
	// A draw is scaled by 2^-32 into a float: 0x7FFFFFFF rounds up to 0.5, and every draw from
	// 0xFFFFFF80 upward rounds to exactly 1.0, so the range is closed at 1.
	const Case cases[] = {{0u, 0.0f},		   {0x7FFFFFFFu, 0.5f},		  {0x80000000u, 0.5f},
						  {0xFFFFFF7Fu, 0.99999994f}, {0xFFFFFF80u, 1.0f}, {0xFFFFFFFFu, 1.0f},
						  {1u, std::ldexp(1.0f, -32)}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(randpFromDraw(c.draw), c.expected) << std::hex << c.draw;
	}
	seedRNG(0);
	// randp uses one draw: with seed 0 the first draw is 2357136044, so randp equals that draw's
	// conversion.
	EXPECT_EQ(randp(), randpFromDraw(2357136044u));
}

TEST(Primitives, RotateWorkedValues)
{
	// Turning +z by 90 degrees about +y gives +x; z keeps the float error of cos(90 degrees)
	// instead of exactly 0, so comparisons of rotated vectors need a tolerance.
	point3df r = rotate(vec_z, vec_y, 90.0f);
	EXPECT_EQ(r.x, 1.0f);
	EXPECT_EQ(r.y, 0.0f);
	EXPECT_NEAR(r.z, -4.371139e-8f, 1e-13f);
	EXPECT_NE(r.z, 0.0f);

	point2df r2 = rotate(point2df{0.0f, 1.0f}, 90.0f);
	EXPECT_EQ(r2.x, 1.0f);
	// The 2D rotate follows the same convention as the 3D one about y: (0,1) maps to (1, tiny),
	// and the tiny part is the same as the 3D result's z.
	EXPECT_EQ(r2.y, r.z);

	point3df p = {1.5f, -2.0f, 3.25f};
	point3df same = rotate(p, vec_y, 0.0f);
	// A zero angle gives the point back bit for bit; != compares all three components.
	EXPECT_FALSE(same != p);

	// An axis of length 2 scales instead of turning.
	point3df skew = rotate(vec_z, point3df{0, 2, 0}, 90.0f);
	// rotate uses the axis length as given, so a non-unit axis changes the magnitude of the result
	// by more than 0.5 here.
	EXPECT_GT(std::fabs(magnitude(skew) - 1.0f), 0.5f);
}

TEST(Primitives, AnglesOfDirections)
{
	struct Case
	{
		point3df dir;
		float y, x, z;
	};
	// Each plane's four axis directions give 0, 90, 180, 270.
	EXPECT_EQ(getAngleY({0, 0, 1}, vec_zero), 0.0f);
	// getAngleY is the heading of a minus b in the xz plane, measured from +z toward +x, in
	// 0..360.
	EXPECT_EQ(getAngleY({1, 0, 0}, vec_zero), 90.0f);
	EXPECT_EQ(getAngleY({0, 0, -1}, vec_zero), 180.0f);
	EXPECT_EQ(getAngleY({-1, 0, 0}, vec_zero), 270.0f);
	// Two equal points give 90 degrees, not 0.
	EXPECT_EQ(getAngleY(vec_zero, vec_zero), 90.0f);
	EXPECT_EQ(getAngleX({0, 1, 0}, vec_zero), 0.0f);
	// getAngleX measures from +y toward +z, and getAngleZ measures from +y toward +x.
	EXPECT_EQ(getAngleX({0, 0, 1}, vec_zero), 90.0f);
	EXPECT_EQ(getAngleX({0, -1, 0}, vec_zero), 180.0f);
	EXPECT_EQ(getAngleX({0, 0, -1}, vec_zero), 270.0f);
	EXPECT_EQ(getAngleZ({0, 1, 0}, vec_zero), 0.0f);
	EXPECT_EQ(getAngleZ({1, 0, 0}, vec_zero), 90.0f);
	EXPECT_EQ(getAngleZ({0, -1, 0}, vec_zero), 180.0f);
	EXPECT_EQ(getAngleZ({-1, 0, 0}, vec_zero), 270.0f);

	// Turning +z by the heading points along the direction.
	point3df a = {3, 0, 4}, b = {1, 0, 1};
	// Here a-b is (2,0,3), a heading of about 33.69 degrees; turning +z by that angle gives about
	// (0.555, 0, 0.832), which is (2,0,3)/sqrt(13).
	point3df along = rotate(vec_z, vec_y, getAngleY(a, b));
	point3df want = normal3d(a - b);
	EXPECT_NEAR(along.x, want.x, 1e-5f);
	EXPECT_NEAR(along.z, want.z, 1e-5f);
}

TEST(Primitives, ClampAngle)
{
	// A positive multiple of 360 stays 360, while -360 maps to 0, and 725 wraps to 5.
	EXPECT_EQ(clampAngle(360.0f), 360.0f);
	EXPECT_EQ(clampAngle(720.0f), 360.0f);
	EXPECT_EQ(clampAngle(725.0f), 5.0f);
	EXPECT_EQ(clampAngle(-360.0f), 0.0f);
	EXPECT_EQ(clampAngle(-0.5f), 359.5f);
	EXPECT_TRUE(std::isnan(clampAngle(NaN)));
	// Huge and infinite inputs return, inside the range.
	for (float huge : {1e30f, -1e30f, 8.6e9f, std::numeric_limits<float>::infinity(),
					   -std::numeric_limits<float>::infinity()})
	{
		// The result must land in 0..360 even for infinities and for values like 1e30, where
		// subtracting 360 leaves the float unchanged.
		float a = clampAngle(huge);
		EXPECT_GE(a, 0.0f);
		EXPECT_LE(a, 360.0f);
	}
}

TEST(Primitives, MinMaxAndNaN)
{
	// NaN comes out only when it is the second argument; as the first argument it is dropped.
	EXPECT_TRUE(std::isnan(minf(1.0f, NaN)));
	EXPECT_TRUE(std::isnan(maxf(1.0f, NaN)));
	EXPECT_EQ(minf(NaN, 1.0f), 1.0f);
	EXPECT_EQ(maxf(NaN, 1.0f), 1.0f);
	point3df p = {NaN, 0, 0};
	// != is true for a NaN component, so such a point never equals itself.
	EXPECT_TRUE(p != p);
	point3df n = normal3d({3, 0, 4});
	EXPECT_FLOAT_EQ(n.x, 0.6f);
	EXPECT_FLOAT_EQ(n.z, 0.8f);
	// Normalising the zero vector gives zero rather than NaN.
	EXPECT_FALSE(normal3d(vec_zero) != vec_zero);
}

TEST(Primitives, QuadWindingAndPointInside)
{
	EXPECT_TRUE(quadIsCCW(square10()));
	EXPECT_FALSE(quadIsCCW({{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
	// This half-unit square is listed counter-clockwise yet reported as not counter-clockwise: its
	// terms truncate to a zero sum, and zero does not count as counter-clockwise.
	EXPECT_FALSE(quadIsCCW({{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}}));
	// Sums past the int range: a huge clockwise quad is still clockwise, and
	// a corner that is not a number gives no winding.
	EXPECT_FALSE(quadIsCCW({{0, 1e15f}, {1e15f, 1e15f}, {1e15f, 0}, {0, 0}}));
	EXPECT_TRUE(quadIsCCW({{0, 0}, {1e15f, 0}, {1e15f, 1e15f}, {0, 1e15f}}));
	EXPECT_FALSE(quadIsCCW({{0, 0}, {NAN, 0}, {10, 10}, {0, 10}}));

	for (point2df in : {point2df{5, 5}, point2df{0, 5}, point2df{5, 0}})
	{
		// Points on the left and bottom edges count as inside and points on the right and top
		// edges as outside, so a point on an edge shared by two adjacent squares falls in only one
		// of them.
		EXPECT_TRUE(pnpoly(square10(), in)) << in.x << "," << in.y;
	}
	for (point2df out : {point2df{10, 5}, point2df{5, 10}, point2df{15, 5}})
	{
		EXPECT_FALSE(pnpoly(square10(), out)) << out.x << "," << out.y;
	}
}

TEST(Primitives, SegmentCrossings)
{
	point2df hit = {-1, -1};
	EXPECT_TRUE(segmentSegmentIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}, &hit));
	// The diagonals of the 10 by 10 box cross at (5,5).
	EXPECT_EQ(hit.x, 5.0f);
	EXPECT_EQ(hit.y, 5.0f);
	// Segments that only touch at an endpoint count as crossing, at the shared point (10,10).
	EXPECT_TRUE(segmentSegmentIntersect({0, 0}, {10, 10}, {10, 10}, {20, 0}, &hit));
	EXPECT_EQ(hit.x, 10.0f);
	EXPECT_EQ(hit.y, 10.0f);

	point2df untouched = {-7, -7};
	// Parallel segments give false, and the output point keeps its old value instead of being
	// reset.
	EXPECT_FALSE(segmentSegmentIntersect({0, 0}, {10, 0}, {0, 1}, {10, 1}, &untouched));
	EXPECT_EQ(untouched.x, -7.0f);

	// A segment along z that passes the square's edge line beyond its end.
	EXPECT_FALSE(segmentSegmentIntersect({5, 20}, {5, 30}, {0, 10}, {10, 10}, &untouched));
	// Swapping the two segments gives the same answer.
	EXPECT_FALSE(segmentSegmentIntersect({0, 10}, {10, 10}, {5, 20}, {5, 30}, &untouched));
	EXPECT_TRUE(segmentSegmentIntersect({5, 0}, {5, 30}, {0, 10}, {10, 10}, &hit));
	EXPECT_EQ(hit.y, 10.0f);
}

TEST(Primitives, SegmentsAlongAnAxisCrossedAtUnevenCoordinates)
{
	// A segment along x or z crossed near its middle counts, although the
	// computed crossing may miss its fixed coordinate by a rounding step.
	struct Case
	{
		point2df a1, a2, b1, b2, crossing;
	};
	for (Case c : {Case{{0, 0.1f}, {0.4f, 0.1f}, {-0.8f, -0.9f}, {1.2f, 1.1f}, {0.2f, 0.1f}},
				   Case{{0, 0.2f}, {1.6f, 0.2f}, {-0.2f, -0.8f}, {1.8f, 1.2f}, {0.8f, 0.2f}},
				   Case{{0.1f, 0}, {0.1f, 0.4f}, {-0.9f, -0.8f}, {1.1f, 1.2f}, {0.1f, 0.2f}},
				   Case{{0.2f, 0}, {0.2f, 1.6f}, {-0.8f, -0.2f}, {1.2f, 1.8f}, {0.2f, 0.8f}}})
	{
		// Both argument orders must accept the crossing and land within 1e-5 of it.
		for (bool swapped : {false, true})
		{
			point2df hit = {-7, -7};
			bool crossed = swapped ? segmentSegmentIntersect(c.b1, c.b2, c.a1, c.a2, &hit)
								   : segmentSegmentIntersect(c.a1, c.a2, c.b1, c.b2, &hit);
			EXPECT_TRUE(crossed) << c.crossing.x << "," << c.crossing.y << (swapped ? " swapped" : "");
			EXPECT_NEAR(hit.x, c.crossing.x, 1e-5f);
			EXPECT_NEAR(hit.y, c.crossing.y, 1e-5f);
		}
	}
}

TEST(Primitives, QuadSegmentNearestCrossing)
{
	quad2df diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
	point2df r = {0, 0};
	// At y=1 the segment enters through the edge from (-10,0) to (0,10), where x = y-10 = -9.
	EXPECT_TRUE(polySegmentIntersect(diamond, {-20, 1}, {0, 1}, &r));
	EXPECT_FLOAT_EQ(r.x, -9.0f);
	EXPECT_FLOAT_EQ(r.y, 1.0f);
	// The segment also crosses the right edge at x=9, but the crossing nearest its start is the
	// one reported.
	EXPECT_TRUE(polySegmentIntersect(diamond, {-20, 1}, {20, 1}, &r));
	EXPECT_FLOAT_EQ(r.x, -9.0f);
	// A segment lying wholly inside the diamond crosses no edge.
	EXPECT_FALSE(polySegmentIntersect(diamond, {-2, 0}, {2, 0}, &r));
	EXPECT_FALSE(polySegmentIntersect(diamond, {-20, 1}, {-9, 1}, &r));
}

TEST(Primitives, CircleAndClosestPoint)
{
	point2df cl = {9, 9};
	// The segment from (2,0) to (1,0) touches the unit circle at (1,0), and that point is written
	// out.
	EXPECT_TRUE(circleSegmentIntersect(point2df{0, 0}, 1.0f, point2df{2, 0}, point2df{1, 0}, &cl));
	EXPECT_EQ(cl.x, 1.0f);
	// A segment of zero length that lies on the circle still hits, and the closest-point argument
	// can be left out.
	EXPECT_TRUE(circleSegmentIntersect(point2df{0, 0}, 1.0f, point2df{1, 0}, point2df{1, 0}));
	// On a miss the closest point, (0,2), is still written, unlike segmentSegmentIntersect, which
	// leaves its output alone.
	EXPECT_FALSE(circleSegmentIntersect(point2df{0, 0}, 1.0f, point2df{0, 2}, point2df{3, 2}, &cl));
	EXPECT_EQ(cl.x, 0.0f);
	EXPECT_EQ(cl.y, 2.0f);

	// Only x and z take part: y comes back 0 although both ends lie at y=3, and the point's z of 1
	// is projected onto the segment's z of 0.
	point3df q = getPointOnSegmentClosestToPoint(point3df{5, 7, 1}, point3df{0, 3, 0}, point3df{10, 3, 0});
	EXPECT_EQ(q.x, 5.0f);
	EXPECT_EQ(q.y, 0.0f);
	EXPECT_EQ(q.z, 0.0f);

	point3df cl3;
	EXPECT_FALSE(circleSegmentIntersect(point3df{0, 0, 0}, 1.0f, point3df{0, 5, 2}, point3df{3, 5, 2}, &cl3));
	// The 3D overload also works on x and z, so the closest point has y 0 and z 2.
	EXPECT_EQ(cl3.y, 0.0f);
	EXPECT_EQ(cl3.z, 2.0f);

	// The ribbon finds a circle beside the centre line but on a side copy.
	EXPECT_TRUE(circleRibbonIntersect({5, 0, 3}, 0.5f, {0, 0, 0}, {10, 0, 0}, 3.0f));
	// A small circle at z=1.5, between the centre line and the side, touches neither, so the
	// ribbon's interior does not count as a hit.
	EXPECT_FALSE(circleRibbonIntersect({5, 0, 1.5f}, 0.2f, {0, 0, 0}, {10, 0, 0}, 3.0f));
}
