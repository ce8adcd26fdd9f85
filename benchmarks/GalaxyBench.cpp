// GalaxyBench.cpp
// The galaxy's first-start cost (full generation, cache write and octree) and
// its later-start cost (reading the cache), in a private user folder.
#include "BenchSupport.h"
#include "KX/KXStarMapManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
// A first start: no cache, so the whole galaxy is generated and written.
void BM_GalaxyGenerate(benchmark::State& state)
{
	BenchConfigHome home;
	QuietStdout quiet;
	for (auto _ : state)
	{
		state.PauseTiming();
		std::remove(home.cachePath().c_str());
		state.ResumeTiming();
		KXStarMapManager galaxy(nullptr);
		benchmark::DoNotOptimize(galaxy.getStarPosition(19999));
	}
}
BENCHMARK(BM_GalaxyGenerate)->Unit(benchmark::kMillisecond);

// Reading the galaxy cache alone.
void BM_GalaxyCacheRead(benchmark::State& state)
{
	BenchConfigHome home;
	QuietStdout quiet;
	KXStarMapManager galaxy(nullptr);
	for (auto _ : state)
	{
		bool read = galaxy.loadMap();
		benchmark::DoNotOptimize(read);
		if (!read)
		{
			state.SkipWithError("the galaxy cache could not be read");
			break;
		}
	}
}
BENCHMARK(BM_GalaxyCacheRead)->Unit(benchmark::kMillisecond);

// A later start: the cache is read and the star octree built.
void BM_GalaxyStartFromCache(benchmark::State& state)
{
	BenchConfigHome home;
	QuietStdout quiet;
	{
		KXStarMapManager first(nullptr);
	}
	for (auto _ : state)
	{
		KXStarMapManager galaxy(nullptr);
		benchmark::DoNotOptimize(galaxy.getNumStars());
	}
}
BENCHMARK(BM_GalaxyStartFromCache)->Unit(benchmark::kMillisecond);
} // namespace
