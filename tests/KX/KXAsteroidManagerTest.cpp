// KXAsteroidManagerTest.cpp
// What a hit on an asteroid gives: the hit sound's gain by distance and the
// ore chunks by the asteroid's size and the shooter's mining yield.
#include "KX/KXAsteroidManager.h"

#include <gtest/gtest.h>

TEST(KXAsteroidManager, SoundAndChunksByDistanceScaleAndYield)
{
	struct Sound
	{
		float distance, gain;
	};
	const Sound sounds[] = {{0, 1},    {4, 1},   {5, 1}, {10, 0.5f}, {500, 0.01f}, {999, 5.0f / 999.0f},
							{1000, 0}, {5000, 0}};
	for (const Sound& s : sounds)
	{
		EXPECT_FLOAT_EQ(KXAsteroidManager::hitSoundGain(s.distance), s.gain) << s.distance;
	}
	struct Chunks
	{
		float scale, yield;
		int count;
	};
	const Chunks chunks[] = {{0.5f, 0, 0},    {0.99f, 0, 0},    {1.0f, 0, 1},    {1.9f, 0, 1},   {2.0f, 0, 2},
							 {1.0f, 0.8f, 5}, {2.0f, 0.8f, 10}, {0.5f, 0.8f, 2}, {1.5f, 0.3f, 3}};
	for (const Chunks& c : chunks)
	{
		EXPECT_EQ(KXAsteroidManager::chunkCount(c.scale, c.yield), c.count) << c.scale << " " << c.yield;
	}
}
