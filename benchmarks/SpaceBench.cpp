// SpaceBench.cpp
// Space imagery and courses: the rings made at start-up, a generated nebula,
// a system's nebula set read from its files on a jump (no GL upload), and a
// course search that fails after visiting every star it can reach.
#include "BenchSupport.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXStarMapManager.h"
#include "Support/proctex.h"
#include "Support/rnghelper.h"

#include <benchmark/benchmark.h>

namespace
{
// The longest jump of the equipment: the largest drive (2200 ly) with the
// jump field extender (+15%).
const float LONGEST_JUMP_LY = 2200.0f * 1.15f;

void BM_TenRingTextures(benchmark::State& state)
{
	for (auto _ : state)
	{
		seedRNG(1024);
		for (int i = 0; i < 10; ++i)
		{
			benchmark::DoNotOptimize(ringtex(256, 32, 0).data());
		}
	}
}
BENCHMARK(BM_TenRingTextures)->Unit(benchmark::kMillisecond);

void BM_Nebulatex512(benchmark::State& state)
{
	for (auto _ : state)
	{
		seedRNG(13);
		benchmark::DoNotOptimize(nebulatex(512, 512, 0).data());
	}
}
BENCHMARK(BM_Nebulatex512)->Unit(benchmark::kMillisecond);

// A star with nine nebulae, read from the built assets.
void BM_NineNebulaSetRead(benchmark::State& state)
{
	int star = 0;
	while (true)
	{
		seedRNG(static_cast<unsigned int>(star));
		if (getRNG() % 10 == 9)
		{
			break;
		}
		++star;
	}
	KXNebulaManager nebulae(nullptr);
	QuietStdout quiet;
	for (auto _ : state)
	{
		nebulae.clear();
		nebulae.readCached(star);
		if (nebulae.getNumNebula() != 9 || !nebulae.getNebulaTexture(8))
		{
			state.SkipWithError("the nebula images could not be read (build the assets first)");
			break;
		}
	}
}
BENCHMARK(BM_NineNebulaSetRead)->Unit(benchmark::kMillisecond);

// The whole galaxy, searched from the start system towards a star that no
// chain of the longest jumps reaches.
void BM_FailedCourseSearch(benchmark::State& state)
{
	BenchConfigHome home;
	QuietStdout quiet;
	KXStarMapManager galaxy(nullptr);
	galaxy.setCurrentSystem(galaxy.findSystem("Osiwa"));
	// A star farther than one jump from every other star is unreachable.
	float range = LONGEST_JUMP_LY / 100.0f;
	int target = -1;
	for (int i = 0; i < galaxy.getNumStars() && target < 0; ++i)
	{
		bool alone = true;
		point3df p = galaxy.getStarPosition(i);
		for (int j = 0; j < galaxy.getNumStars() && alone; ++j)
		{
			alone = j == i || distance(p, galaxy.getStarPosition(j)) > range;
		}
		target = alone ? i : -1;
	}
	if (target < 0)
	{
		state.SkipWithError("every star lies within one jump of another");
		return;
	}
	galaxy.setSelectedSystem(target);
	for (auto _ : state)
	{
		galaxy.plotCourse(LONGEST_JUMP_LY);
		if (galaxy.getCoursePlotted())
		{
			state.SkipWithError("the course was found");
			break;
		}
	}
}
BENCHMARK(BM_FailedCourseSearch)->Unit(benchmark::kMillisecond);
} // namespace
