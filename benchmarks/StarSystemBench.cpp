// StarSystemBench.cpp
// Star systems in space: laying out a belt with the real ore catalogue,
// bringing a full system forward by 100 hours of play, and the system part of
// an arrival (bodies, stations and belt made, then brought to the game time).
// Assets load without a GL context: their uploads do nothing here.
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "Support/rnghelper.h"
#include "VYX.h"
#include "VYXObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{
// Sends the game's progress lines (one per station and step) to /dev/null.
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

// The scene, registry and shared assets that every system here uses.
struct World
{
	World()
	{
		QuietStdout quiet;
		game = std::make_unique<KXGameManager>(&vyx);
		manager = std::make_unique<KXStarSystemManager>(&vyx);
	}
	VYX vyx{1280, 720};
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXStarSystemManager> manager;
};

World& world()
{
	static World w;
	return w;
}

KXStarSystemBody* makeBody(float scale, float orbit, float speed)
{
	auto* body = new KXStarSystemBody(&world().vyx, world().manager.get());
	for (int level = 0; level < 3; level++)
	{
		auto* o = new VYXObject();
		o->setScale(scale, scale, scale);
		level == 0 ? body->setBodyObject(o) : level == 1 ? body->setBodyObjectMedres(o) : body->setBodyObjectLowres(o);
	}
	body->setBodyPos({0, -155, 0});
	body->setOrbit(orbit);
	body->setOrbitalSpeed(speed);
	body->setRotationSpeed(3);
	return body;
}

// A star, nine planets (every third with two moons and a ring), three
// stations and a belt, as generation lays them out.
std::unique_ptr<KXStarSystem> makeSystem(unsigned int seed)
{
	auto system = std::make_unique<KXStarSystem>(&world().vyx, world().manager.get());
	seedRNG(seed);
	system->addBody(makeBody(150, 0, 0));
	float orbit = 0;
	for (int i = 0; i < 9; i++)
	{
		orbit += 2700.0f;
		if (i == 3)
		{
			system->getAsteroids()->initField(orbit);
			orbit += 2700.0f;
		}
		KXStarSystemBody* planet = makeBody(i % 2 ? 120.0f : 50.0f, orbit, 0.025f / (i + 1));
		if (i % 3 == 0)
		{
			planet->setRingObject(new VYXObject());
			planet->addSubBody(makeBody(12.5f, 360, 0.15f));
			planet->addSubBody(makeBody(12.5f, 600, 0.12f));
		}
		system->addBody(planet);
		if (i < 3)
		{
			system->getStations()->addStation(i, planet, 100.0f * (i + 1), 0.15f, {0, 3, 0}, "Station");
		}
	}
	return system;
}

// The belt's layout: 2,700 asteroids, each with its draws and an ore pick.
void BM_BeltInitField(benchmark::State& state)
{
	World& w = world();
	KXAsteroidManager belt(&w.vyx, w.manager.get(), w.manager->getAsteroidAssets());
	for (auto _ : state)
	{
		seedRNG(7056);
		belt.initField(8000.0f);
		benchmark::DoNotOptimize(belt.getNumAsteroids());
	}
}
BENCHMARK(BM_BeltInitField)->Unit(benchmark::kMillisecond);

// 100 hours of play (360,000 s, 600 steps) on a system of nine planets, three
// stations and a belt with every asteroid burst and regrowing.
void BM_SystemAdvance100Hours(benchmark::State& state)
{
	std::unique_ptr<KXStarSystem> system = makeSystem(7056);
	KXAsteroidManager* belt = system->getAsteroids();
	QuietStdout quiet;
	for (auto _ : state)
	{
		state.PauseTiming();
		for (int s = 0; s < 36; s++)
		{
			for (int j = 0; j < 75; j++)
			{
				belt->hitSectorAsteroid(s, j, 1000, 0);
			}
		}
		state.ResumeTiming();
		system->advanceState(360000);
	}
	benchmark::DoNotOptimize(system->getBody(9)->getOrbitalAngle());
}
BENCHMARK(BM_SystemAdvance100Hours)->Unit(benchmark::kMillisecond);

// An arrival's system work: the system made (bodies, stations, belt), set in
// place and brought to a game time 100 hours on.
void BM_SystemArrival(benchmark::State& state)
{
	world();
	QuietStdout quiet;
	for (auto _ : state)
	{
		std::unique_ptr<KXStarSystem> system = makeSystem(7056);
		system->process(0);
		system->advanceState(360000);
		benchmark::DoNotOptimize(system->getNumBodies());
	}
}
BENCHMARK(BM_SystemArrival)->Unit(benchmark::kMillisecond);
} // namespace
