// RandomTest.cpp
#include "Support/mtrand.h"
#include "Support/rnghelper.h"

#include <gtest/gtest.h>

#include <vector>

// Runs first in this binary's start-up state only when the filter picks it
// alone; otherwise the default seed is restored explicitly.
TEST(Random, ReferenceOutputsForDefaultSeed)
{
	seedRNG(5489);
	EXPECT_EQ(getRNG(), 3499211612u);
	EXPECT_EQ(getRNG(), 581869302u);
	EXPECT_EQ(getRNG(), 3890346734u);
}

TEST(Random, SeedZeroAndRepeatability)
{
	seedRNG(0);
	EXPECT_EQ(getRNG(), 2357136044u);
	EXPECT_EQ(getRNG(), 2546248239u);

	std::vector<unsigned int> first;
	seedRNG(77);
	for (int i = 0; i < 1000; ++i)
	{
		first.push_back(getRNG());
	}
	seedRNG(77);
	for (int i = 0; i < 1000; ++i)
	{
		ASSERT_EQ(getRNG(), first[i]) << "draw " << i;
	}
	// The 625th draw comes from the regenerated state.
	EXPECT_NE(first[624], first[0]);
}

TEST(Random, InstancesShareOneStream)
{
	seedRNG(5489);
	MTRand_int32 other; // does not reseed
	EXPECT_EQ(other(), 3499211612u);
	EXPECT_EQ(getRNG(), 581869302u);
}

TEST(Random, ArraySeedingMatchesReference)
{
	// The reference generator seeded with {0x123, 0x234, 0x345, 0x456}.
	const unsigned long key[4] = {0x123, 0x234, 0x345, 0x456};
	MTRand_int32 gen;
	gen.seed(key, 4);
	EXPECT_EQ(gen(), 1067595299u);
	EXPECT_EQ(gen(), 955945823u);
	EXPECT_EQ(gen(), 477289528u);
	seedRNG(5489);
}
