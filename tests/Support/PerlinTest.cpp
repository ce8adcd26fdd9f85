// PerlinTest.cpp
#include "Support/perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(Perlin, MatchesTheReferenceNoise)
{
	// Values of the published improved-noise algorithm over its permutation.
	EXPECT_NEAR(noise(3.14, 42.0, 7.0), 0.13691995878400012, 1e-15);
	EXPECT_DOUBLE_EQ(noise(0.5, 0.5, 0.5), -0.25);
}

TEST(Perlin, ZeroOnLatticePointsAndBounded)
{
	const double lattice[][3] = {{0, 0, 0}, {1, 2, 3}, {-1, -7, 12}, {255, 256, 257}, {-300, 40, -2}};
	for (const auto& p : lattice)
	{
		EXPECT_EQ(noise(p[0], p[1], p[2]), 0.0) << p[0] << "," << p[1] << "," << p[2];
	}
	for (int i = 0; i < 1000; ++i)
	{
		double x = i * 0.37 - 180.0, y = i * 0.11, z = -i * 0.053;
		double v = noise(x, y, z);
		ASSERT_LE(std::fabs(v), 1.0) << x << "," << y << "," << z;
	}
}

TEST(Perlin, RepeatsEvery256ForNegativeAndHugeCoordinates)
{
	// floor & 255 on the cell: the pattern tiles with period 256 on each axis,
	// also for negative coordinates and for coordinates far past int range
	// (fractions chosen so that the shift keeps them exact).
	const double pts[][3] = {{0.3125, 0.6875, 0.125}, {10.25, -3.5, 100.75}, {-0.375, -0.8125, -200.5625}};
	const double shifts[] = {-256.0, 256.0, -512.0, 4096.0, 1099511627776.0 /* 2^40 */};
	for (const auto& p : pts)
	{
		for (double s : shifts)
		{
			EXPECT_EQ(noise(p[0] + s, p[1], p[2]), noise(p[0], p[1], p[2])) << p[0] << " + " << s;
			EXPECT_EQ(noise(p[0], p[1] + s, p[2] + s), noise(p[0], p[1], p[2])) << p[1] << " + " << s;
		}
	}
	// Far beyond 2^63 the coordinate is a whole number: the fraction is 0.
	EXPECT_EQ(noise(5.6e17, 1e19, -3e20), 0.0);
}

TEST(Perlin, PiecesOfTheAlgorithm)
{
	EXPECT_EQ(fade(0.0), 0.0);
	EXPECT_EQ(fade(1.0), 1.0);
	EXPECT_EQ(fade(0.5), 0.5);
	EXPECT_EQ(lerp(0.25, 2.0, 6.0), 3.0);

	// grad: u is x below 8 else y; v is y below 4, x for 12 and 14, else z;
	// bit 0 negates u, bit 1 negates v. Only the low four bits count.
	struct GradCase
	{
		int hash;
		double expected;
	};
	const double x = 1.0, y = 10.0, z = 100.0;
	const GradCase cases[] = {{0, x + y},  {1, -x + y},  {2, x - y},  {3, -x - y},  {4, x + z},  {5, -x + z},
							  {6, x - z},  {7, -x - z},  {8, y + z},  {9, -y + z},  {10, y - z}, {11, -y - z},
							  {12, y + x}, {13, -y + z}, {14, y - x}, {15, -y - z}, {16, x + y}, {255, -y - z}};
	for (const GradCase& c : cases)
	{
		EXPECT_EQ(grad(c.hash, x, y, z), c.expected) << "hash " << c.hash;
	}
}

TEST(PerlinImages, DetailAndTypes)
{
	// Type 0 is plain noise whatever the detail; no octaves sum to 0 (byte 127).
	EXPECT_EQ(perlin2d(16, 8, 0, 0, 0.3, 4.0), perlin2d(16, 8, 0, 9, 0.3, 4.0));
	EXPECT_EQ(perlin2d(16, 8, 1, 0, 0.3, 4.0), std::vector<unsigned char>(16 * 8, 127));
	EXPECT_EQ(perlin2d(16, 8, 2, 0, 0.3, 4.0), std::vector<unsigned char>(16 * 8, 127));
	// Marble without octaves is sin(nx): pixel x = 4 of 16 at scale 4 has nx = 1.
	std::vector<unsigned char> marble = perlin2d(16, 8, 3, 0, 0.3, 4.0);
	EXPECT_EQ(marble[3 * 16 + 4], static_cast<unsigned char>(255.0 * ((std::sin(1.0) + 1.0) * 0.5)));
	// One octave of the sum is the plain noise.
	EXPECT_EQ(perlin2d(16, 8, 1, 1, 0.3, 4.0), perlin2d(16, 8, 0, 1, 0.3, 4.0));
	EXPECT_TRUE(perlin2d(0, 8, 1, 3, 0.0, 1.0).empty());

	// On the sphere, row 0 is the pole: one point for the whole row.
	std::vector<unsigned char> sphere = perlin3d(32, 16, 1, 6, 1.7);
	ASSERT_EQ(sphere.size(), 32u * 16u);
	for (int x = 1; x < 32; ++x)
	{
		EXPECT_EQ(sphere[x], sphere[0]) << "x " << x;
	}
}

TEST(PerlinImages, FiftyOctavesStayDefined)
{
	// The finest octaves sample at 2^49 times the coordinate, far past int.
	// A dz shifted by 256 shifts every octave by a multiple of 256, and the
	// noise repeats every 256: the images must match exactly.
	std::vector<unsigned char> a = perlin2d(24, 24, 2, 50, 937.5, 11.0);
	std::vector<unsigned char> b = perlin2d(24, 24, 2, 50, 937.5 + 256.0, 11.0);
	EXPECT_EQ(a, b);
	std::vector<unsigned char> sphere = perlin3d(16, 8, 2, 50, 1.5);
	EXPECT_EQ(sphere.size(), 16u * 8u);
}

TEST(PerlinImages, MasksRampsAndAddData)
{
	// A 20 x 20 circle of radius 10 around (10, 10).
	std::vector<unsigned char> disc(20 * 20, 200);
	applyCircularMask(disc.data(), 20, 20);
	struct MaskCase
	{
		int x, y;
		int expected;
	};
	const MaskCase cases[] = {
		{10, 10, 200}, // centre
		{15, 10, 200}, // exactly half the radius: full strength
		{10, 3, 120},  // distance 7: f = 2 x 0.3
		{18, 10, 79},  // distance 8: f = 0.4, a little below in binary
		{0, 10, 0},    // on the radius
		{0, 0, 0},     // a corner, beyond it
		{19, 19, 0},
	};
	for (const MaskCase& c : cases)
	{
		EXPECT_EQ(disc[c.y * 20 + c.x], c.expected) << c.x << "," << c.y;
	}

	std::vector<unsigned char> bytes = {0, 51, 100, 200, 255};
	addData(bytes.data(), 1.0, 5, 1, 1);
	EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 102, 200, 255, 255}));
	addData(bytes.data(), -0.5, 5, 1, 1);
	EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 51, 100, 127, 127}));

	std::vector<unsigned char> ramp = {0, 51, 52, 100, 255};
	applyLinearRamp(ramp.data(), 1.25, -0.25, 5, 1);
	EXPECT_EQ(ramp, (std::vector<unsigned char>{0, 0, 1, 61, 255}));

	// Two RGB pixels masked by 255 and by 51 (a fifth).
	std::vector<unsigned char> rgb = {10, 100, 255, 10, 100, 255};
	const unsigned char mask[2] = {255, 51};
	applyBitmapMask(rgb.data(), mask, 2, 1, 3);
	EXPECT_EQ(rgb, (std::vector<unsigned char>{10, 100, 255, 2, 20, 51}));
}
