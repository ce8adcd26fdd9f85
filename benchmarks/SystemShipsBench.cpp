// SystemShipsBench.cpp
// One frame of the system's ships: the player and 100 NPCs of the built
// types thrusting and turning, a third of them firing, near a belt of 36
// sectors of 75 asteroids and two stations.
#include "KX/KXGameManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXSystemSpace.h"
#include "VYX.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// A belt on a ring of radius 2000 about the origin, its sectors 350 across,
// and two stations of radius 60 beside it.
class BenchSpace : public KXSystemSpace
{
public:
	BenchSpace()
	{
		for (int s = 0; s < SECTORS; s++)
		{
			const float a = 6.2831853f * static_cast<float>(s) / SECTORS;
			const point3df c = {2000.0f * std::cos(a), 0.0f, 2000.0f * std::sin(a)};
			sectors.push_back(c);
			for (int j = 0; j < PER_SECTOR; j++)
			{
				const float b = 6.2831853f * static_cast<float>(j) / PER_SECTOR;
				const float r = 300.0f * static_cast<float>(j % 9) / 9.0f;
				asteroids.push_back({c.x + r * std::cos(b), 0.0f, c.z + r * std::sin(b)});
			}
		}
	}
	int getNumSectors() const override { return SECTORS; }
	float getSectorSize() const override { return 350.0f; }
	point3df getSectorPos(int s) const override { return sectors[s]; }
	int getAsteroidsPerSector() const override { return PER_SECTOR; }
	point3df getSectorAsteroidPos(int s, int j) const override { return asteroids[s * PER_SECTOR + j]; }
	int getNumStations() const override { return 2; }
	point3df getStationPos(int i) const override { return i == 0 ? point3df{1500, 0, 0} : point3df{0, 0, 2500}; }
	float getMaxRadius(int) const override { return 60.0f; }
	int getTechType() const override { return 0; }

private:
	static const int SECTORS = 36;
	static const int PER_SECTOR = 75;
	std::vector<point3df> sectors;
	std::vector<point3df> asteroids;
};

void BM_SystemShipsFrame(benchmark::State& state)
{
	VYX scene(640, 480);
	KXGameManager gm(&scene);
	ZPHExplosionManager explosions(&scene);
	explosions.loadExplosions();
	gm.setExplosionManager(&explosions);
	ZPHTrailManager trails(&scene);
	gm.setTrailManager(&trails);
	ZPHObjectPhysics physics;
	gm.setPhysicsManager(&physics);
	KXShotManager shots(&scene);
	gm.setShotManager(&shots);
	KXShipList list(&scene);
	gm.setShipList(&list);
	BenchSpace space;
	gm.setSystemSpace(&space);

	KXSystemShips ships(&scene, new KXShipObject(&scene, &trails, list.getShipByName("Shrike")));
	gm.setSystemShips(&ships);
	// The NPCs on a spiral from the middle of the system out across the belt.
	for (int i = 0; i < 100; i++)
	{
		const float a = 0.7f * static_cast<float>(i);
		const float r = 200.0f + 22.0f * static_cast<float>(i);
		ships.addShip(1 + i % (list.getNumShips() - 1), {r * std::cos(a), 0.0f, r * std::sin(a)});
	}
	for (int slot = 0; slot < ships.getNumShips(); slot++)
	{
		ships.getShip(slot)->fireGuns(slot % 3 == 0);
	}

	int frame = 0;
	long fired = 0;
	for (auto _ : state)
	{
		for (int slot = 0; slot < ships.getNumShips(); slot++)
		{
			KXShipObject* ship = ships.getShip(slot);
			ship->setThrust(0.5f + 0.5f * std::sin(0.1f * static_cast<float>(frame + slot)));
			ship->turnShip(std::sin(0.05f * static_cast<float>(frame * 3 + slot)));
		}
		ships.process(16.7f);
		frame++;
		// The shot pool's own frame is not measured; emptying it keeps every
		// shot of the next frame going into a free slot.
		state.PauseTiming();
		for (int i = 0; i < KXShotManager::MAX_SHOTS; i++)
		{
			fired += shots.getActive()[i] ? 1 : 0;
		}
		shots.clear();
		state.ResumeTiming();
	}
	int nearHazard = 0;
	for (int slot = 0; slot < ships.getNumShips(); slot++)
	{
		nearHazard += ships.getShip(slot)->isNearHazard() ? 1 : 0;
	}
	state.counters["ships"] = ships.getNumActiveShips();
	state.counters["shotsPerFrame"] = frame > 0 ? static_cast<double>(fired) / frame : 0.0;
	state.counters["nearHazard"] = nearHazard;
	gm.setSystemShips(nullptr);
}
BENCHMARK(BM_SystemShipsFrame)->Unit(benchmark::kMicrosecond);
} // namespace
