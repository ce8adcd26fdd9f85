// GalaxyBench.cpp
// The galaxy's first-start cost (full generation, cache write and octree) and
// its later-start cost (reading the cache), in a private user folder.
#include "KX/KXStarMapManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
// Points the user folder at a fresh temporary folder for one benchmark.
class BenchConfigHome
{
public:
	BenchConfigHome()
	{
		char pattern[] = "/tmp/vantrel-bench-XXXXXX";
		if (mkdtemp(pattern))
		{
			root = pattern;
			setenv("XDG_CONFIG_HOME", root.c_str(), 1);
		}
	}
	~BenchConfigHome()
	{
		std::error_code ignored;
		std::filesystem::remove_all(root, ignored);
	}
	std::string cachePath() const { return root + "/Vantrel/starmap.dat"; }

private:
	std::string root;
};

// Sends the game's progress lines to /dev/null while a benchmark loop runs,
// so they neither flood the report nor count terminal time.
class QuietStdout
{
public:
	QuietStdout()
	{
		std::fflush(stdout);
		saved = dup(1);
		int devNull = open("/dev/null", O_WRONLY);
		dup2(devNull, 1);
		close(devNull);
	}
	~QuietStdout()
	{
		std::fflush(stdout);
		dup2(saved, 1);
		close(saved);
	}

private:
	int saved;
};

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
