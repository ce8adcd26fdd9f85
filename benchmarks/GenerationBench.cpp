// GenerationBench.cpp
// A star system generated as on a first arrival (its shops, storages, parked-
// ship lists and board made, the shops restocked) for Osiwa, star 0, twenty
// systems with a belt and twenty with many planets. Each should stay well
// under 20 ms so a jump never stalls.
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "VYX.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Sends the game's lines (the shops' stock) to /dev/null while it lives.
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

// The galaxy (in a private user folder), the game manager and the system
// manager reading the real assets without uploading, built once; and the
// stars to generate.
struct World
{
	World()
	{
		char pattern[] = "/tmp/vantrel-bench-XXXXXX";
		if (mkdtemp(pattern))
		{
			root = pattern;
			setenv("XDG_CONFIG_HOME", root.c_str(), 1);
		}
		QuietStdout quiet;
		game = std::make_unique<KXGameManager>(nullptr);
		galaxy = std::make_unique<KXStarMapManager>(nullptr);
		game->setStarMapManager(galaxy.get());
		vyx = std::make_unique<VYX>(1280, 720);
		systems = std::make_unique<KXStarSystemManager>(vyx.get(), false);
		game->setSystemManager(systems.get());
		systems->setDestinationSystemActive();
		chooseStars();
	}
	~World()
	{
		systems.reset();
		std::error_code ignored;
		std::filesystem::remove_all(root, ignored);
	}

	void chooseStars()
	{
		stars = {galaxy->findSystem("Osiwa"), 0};
		int belts = 0, crowded = 0;
		for (int star = 1; star < galaxy->getNumStars() && (belts < 20 || crowded < 20); star++)
		{
			systems->generateSystem(star, galaxy->getStarName(star));
			const KXStarSystem* s = systems->getCurrentSystem();
			if (belts < 20 && s->getAsteroids()->getNumAsteroids() > 0)
			{
				stars.push_back(star);
				belts++;
			}
			else if (crowded < 20 && s->getNumBodies() > 9)
			{
				stars.push_back(star);
				crowded++;
			}
		}
	}

	// Fresh stores, as in a new game: the star's first arrival.
	void newStores()
	{
		const int n = galaxy->getNumStars();
		markets = std::make_unique<KXShipEquipmentMarketManager>(n);
		storage = std::make_unique<KXStationStorageManager>(n);
		parked = std::make_unique<KXStationShipStorageManager>(n);
		boards = std::make_unique<KXSystemMissionManager>(n);
		game->setStationEquipmentMarketManager(markets.get());
		game->setStationStorageManager(storage.get());
		game->setStationShipStorageManager(parked.get());
		game->setSystemMissionManager(boards.get());
	}

	std::string root;
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXStarMapManager> galaxy;
	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXShipEquipmentMarketManager> markets;
	std::unique_ptr<KXStationStorageManager> storage;
	std::unique_ptr<KXStationShipStorageManager> parked;
	std::unique_ptr<KXSystemMissionManager> boards;
	std::unique_ptr<KXStarSystemManager> systems;
	std::vector<int> stars;
};

World& world()
{
	static World w;
	return w;
}

void BM_GenerateFirstArrival(benchmark::State& state)
{
	World& w = world();
	const int star = w.stars.at(static_cast<size_t>(state.range(0)));
	QuietStdout quiet;
	for (auto _ : state)
	{
		state.PauseTiming();
		w.newStores();
		state.ResumeTiming();
		w.systems->generateSystem(star, w.galaxy->getStarName(star));
	}
	const KXStarSystem* s = w.systems->getCurrentSystem();
	state.SetLabel("star " + std::to_string(star) + ", " + std::to_string(s->getNumBodies() - 1) + " planets" +
				   (s->getAsteroids()->getNumAsteroids() > 0 ? ", belt" : ""));
}
// Fresh stores are made outside the timing for every pass; a fixed number
// of passes keeps the whole run short.
BENCHMARK(BM_GenerateFirstArrival)->DenseRange(0, 41)->Iterations(100)->Unit(benchmark::kMillisecond);
} // namespace
