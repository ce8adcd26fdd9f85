// ProcTexTest.cpp
// The texture generators: repeatable from the shared generator, drawing from
// it in a fixed count, and shaped as the game draws them.
#include "Support/proctex.h"

#include "Support/rnghelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The draw that follows `count` draws after seeding.
unsigned int drawAfter(unsigned int seed, int count)
{
	seedRNG(seed);
	for (int i = 0; i < count; ++i)
	{
		getRNG();
	}
	return getRNG();
}
} // namespace

TEST(ProcTex, PalettesAreFilledOnce)
{
	initNebulaColors();
	initNebulaColors();
	const int expected[numNebulaTypes] = {2, 3, 2, 3, 2, 3, 3};
	for (int t = 0; t < numNebulaTypes; ++t)
	{
		EXPECT_EQ(getNumNebulaColors(t), expected[t]) << "palette " << t;
	}
	addNebulaColor(7, 1.0f, 1.0f, 1.0f);
	addNebulaColor_uc(-1, 1, 2, 3);
	EXPECT_EQ(getNumNebulaColors(7), 0);
	EXPECT_EQ(getNumNebulaColors(-1), 0);
	EXPECT_EQ(getNumNebulaColors(6), 3);
}

TEST(ProcTex, NebulaDrawsInAFixedCountAndRepeats)
{
	// 1 palette + 3 + 2 + 1 (dust?) [+ 2 dust] [+ 2 third colour] + 4 draws.
	struct NebulaCase
	{
		unsigned int seed;
		int draws;
	};
	const NebulaCase cases[] = {
		{16, 11}, // two-colour palette, no dust
		{19, 13}, // three colours, no dust
		{13, 15}, // three colours and dark dust
		{31, 13}, // two colours and dark dust
	};
	for (const NebulaCase& c : cases)
	{
		seedRNG(c.seed);
		std::vector<unsigned char> first = nebulatex(48, 48, 0);
		unsigned int next = getRNG();
		EXPECT_EQ(next, drawAfter(c.seed, c.draws)) << "seed " << c.seed;
		seedRNG(c.seed);
		EXPECT_EQ(nebulatex(48, 48, 99), first) << "seed " << c.seed;

		// RGB, black wherever the circular masks reach zero: the corners.
		ASSERT_EQ(first.size(), 48u * 48u * 3u);
		const size_t corners[] = {0, 47, 47 * 48, 48 * 48 - 1};
		for (size_t px : corners)
		{
			EXPECT_EQ(first[px * 3] | first[px * 3 + 1] | first[px * 3 + 2], 0) << "seed " << c.seed;
		}
		EXPECT_GT(*std::max_element(first.begin(), first.end()), 0) << "seed " << c.seed;
	}
}

TEST(ProcTex, TenRingsRepeatAndRunAcrossTheRing)
{
	std::vector<std::vector<unsigned char>> rings;
	seedRNG(1024);
	for (int i = 0; i < 10; ++i)
	{
		rings.push_back(ringtex(256, 32, 0));
	}
	unsigned int next = getRNG();

	seedRNG(1024);
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_EQ(ringtex(256, 32, i), rings[i]) << "ring " << i;
	}
	EXPECT_EQ(getRNG(), next);

	for (const std::vector<unsigned char>& ring : rings)
	{
		ASSERT_EQ(ring.size(), 256u * 32u * 4u);
		// Bands and gaps run the whole height: every row is the first one.
		for (int y = 1; y < 32; ++y)
		{
			ASSERT_TRUE(std::equal(ring.begin(), ring.begin() + 256 * 4, ring.begin() + y * 256 * 4));
		}
		// Alpha is at most 60% of full, and something shows.
		int maxAlpha = 0;
		for (size_t i = 3; i < ring.size(); i += 4)
		{
			maxAlpha = std::max(maxAlpha, static_cast<int>(ring[i]));
		}
		EXPECT_LE(maxAlpha, 153);
		EXPECT_GT(maxAlpha, 0);
	}
}

TEST(ProcTex, RingOnANarrowCanvasStaysInside)
{
	// Too narrow for most band counts: the draws stay defined and nothing is
	// written off the canvas (ASan watches).
	for (unsigned int seed = 0; seed < 20; ++seed)
	{
		seedRNG(seed);
		EXPECT_EQ(ringtex(12, 2, 0).size(), 12u * 2u * 4u);
	}
}

TEST(ProcTex, SurfacesAreRepeatableAndDrawNothing)
{
	using Surface = std::vector<unsigned char> (*)(int, int);
	const Surface surfaces[] = {earthtex, gastex, suntex, marstex};
	for (Surface make : surfaces)
	{
		seedRNG(5);
		std::vector<unsigned char> a = make(32, 16);
		unsigned int next = getRNG();
		EXPECT_EQ(next, drawAfter(5, 0));
		ASSERT_EQ(a.size(), 32u * 16u * 3u);
		EXPECT_EQ(make(32, 16), a);
		// Shaded, not flat.
		auto [lo, hi] = std::minmax_element(a.begin(), a.end());
		EXPECT_GT(*hi - *lo, 20);
	}
	EXPECT_TRUE(earthtex(0, 16).empty());
}
