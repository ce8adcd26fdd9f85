// PerlinTest.cpp
#include "Support/perlin.h"

#include <gtest/gtest.h>

#include <cmath>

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
