// HitBench.cpp
// One frame of hit detection and space junk in a busy system: 100 ships, 200
// live shots, 32 beams, 16 missiles and 200 pieces of junk near a full belt
// and a station. Nothing touches anything, so every pass scans in full (a hit
// only ends a scan early); the counter "allocs" is the heap allocations of
// one call, which must be 0.
#include "KX/KXAsteroidSectors.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXHitManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXShipSlots.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStationHitboxes.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
std::atomic<long> allocations{0};
} // namespace

// Counts every allocation of the benchmark program. The replaced delete
// frees what the replaced new took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* p = std::malloc(n ? n : 1))
	{
		return p;
	}
	throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
	std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}
#pragma GCC diagnostic pop

namespace
{
const float BELT_RADIUS = 1500.0f;
const int SECTORS = 36, PER_SECTOR = 75;

// A repeatable scatter in [-1, 1).
struct Scatter
{
	unsigned int state = 12345u;
	float next()
	{
		state = state * 1664525u + 1013904223u;
		return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
	}
};

// A full belt on a ring of radius 1500 round the origin.
class Belt : public KXAsteroidSectors
{
public:
	Belt()
	{
		Scatter s;
		for (int sec = 0; sec < SECTORS; sec++)
		{
			float a = (5.0f + 10.0f * sec) * 3.1415927f / 180.0f;
			centres[sec] = {BELT_RADIUS * std::sin(a), 0.0f, BELT_RADIUS * std::cos(a)};
			for (int j = 0; j < PER_SECTOR; j++)
			{
				float b = (10.0f * sec + 5.0f * (s.next() + 1.0f)) * 3.1415927f / 180.0f;
				float r = BELT_RADIUS + 500.0f * s.next();
				pos[sec][j] = {r * std::sin(b), 0.0f, r * std::cos(b)};
				size[sec][j] = 5.0f * (1.25f + 0.75f * s.next());
			}
		}
		sectorSize = 1.5f * distance(centres[0], centres[1]);
	}
	int getNumAsteroids() const override { return SECTORS * PER_SECTOR; }
	int getNumSectors() const override { return SECTORS; }
	int getAsteroidsPerSector() const override { return PER_SECTOR; }
	float getSectorSize() const override { return sectorSize; }
	point3df getSectorPos(int s) const override { return centres[s]; }
	point3df getSectorAsteroidPos(int s, int j) const override { return pos[s][j]; }
	float getSectorAsteroidSize(int s, int j) const override { return size[s][j]; }
	int getSectorAsteroidHP(int, int) const override { return 250; }
	void hitSectorAsteroid(int, int, int, int) override { ++hits; }

	// Clear of every asteroid by margin.
	bool clear(point3df p, float margin) const
	{
		for (int s = 0; s < SECTORS; s++)
		{
			for (int j = 0; j < PER_SECTOR; j++)
			{
				if (distance(p, pos[s][j]) < size[s][j] + margin)
				{
					return false;
				}
			}
		}
		return true;
	}

	point3df centres[SECTORS];
	point3df pos[SECTORS][PER_SECTOR];
	float size[SECTORS][PER_SECTOR];
	float sectorSize;
	int hits = 0;
};

// One station: a 60-unit square beside the busy part of the belt.
class Station : public KXStationHitboxes
{
public:
	Station() { object.setPos(350.0f, 0.0f, 1300.0f); }
	int getNumStations() const override { return 1; }
	VYXObject* getStation(int) const override { return const_cast<VYXObject*>(&object); }
	float getMaxRadius(int) const override { return 45.0f; }
	bool checkPointHit(int, point3df p) const override
	{
		return std::fabs(p.x - object.getPos()->x) < 30.0f && std::fabs(p.z - object.getPos()->z) < 30.0f;
	}
	bool checkSegmentHit(int s, point3df, point3df e, point3df* hit) const override
	{
		if (checkPointHit(s, e))
		{
			*hit = e;
			return true;
		}
		return false;
	}
	VYXObject object;
};

class Ships : public KXShipSlots
{
public:
	explicit Ships(int n)
		: objects(n)
	{
	}
	int getNumShips() const override { return static_cast<int>(objects.size()); }
	bool isShipActive(int) const override { return true; }
	bool isShipDocked(int) const override { return false; }
	int getShipID(int slot) const override { return 1000 + slot; }
	VYXObject* getShipObject(int slot) const override { return const_cast<VYXObject*>(&objects[slot]); }
	float getShipHitRadius(int) const override { return 2.5f; }
	int getShipShields(int) const override { return 100; }
	void hitShip(int, int, int, float) override { ++hits; }
	bool addHoldItem(int, int, int, int, int) override { return true; }
	const char* getHoldItemName(int, int, int, int) const override { return "Cargo"; }
	std::vector<VYXObject> objects;
	int hits = 0;
};

// The world of one frame, laid out round the belt's sector at +z.
struct World
{
	World()
	{
		game = std::make_unique<KXGameManager>(&vyx);
		game->setPhysicsManager(&physics);
		game->setTrailManager(&trails);
		game->setExplosionManager(&explosions);
		shots = std::make_unique<KXShotManager>(&vyx);
		beams = std::make_unique<KXBeamManager>(&vyx, explosions.getParticleManager());
		missiles = std::make_unique<KXMissileManager>(&vyx);
		junk = std::make_unique<KXSpaceJunkManager>(&vyx, &explosions);
		game->setShotManager(shots.get());
		game->setBeamManager(beams.get());
		game->setMissileManager(missiles.get());
		game->setSpaceJunkManager(junk.get());
		junk->setShipSlots(&ships);
		hits = std::make_unique<KXHitManager>(shots.get(), beams.get(), &ships, explosions.getParticleManager());
		hits->setAsteroids(&belt);
		hits->setStations(&station);

		// Everything a little apart from everything else, in and by the belt.
		placed.reserve(600);
		for (VYXObject& ship : ships.objects)
		{
			ship.setPos(spot(12.0f));
		}
		const int crate[4] = {0, 5, 0, 5};
		for (int i = 0; i < 200; i++)
		{
			junk->addItem(i % 2, crate, spot(12.0f), {0, 0, 0}, {10, 20, 0}, 1e6f);
		}
		for (int i = 0; i < 200; i++)
		{
			point3df p = spot(8.0f);
			shots->addShot(0, 1e6f, p, {0, 0, 0}, 0.0f, 1000 + i % 100, 10);
			shots->getPreviousShots()[i] = {p.x - 0.5f, p.y, p.z};
		}
		for (int i = 0; i < 32; i++)
		{
			point3df p = spot(8.0f);
			// Short enough to stay clear of everything.
			int b = beams->addBeam(i % 2, p, 0.0f, 1e6f, 0.0f, 1.0f, 1000 + i, 10);
			beams->setBeamLength(b, 3.0f);
		}
		for (int i = 0; i < 16; i++)
		{
			missiles->launchMissile(0, spot(8.0f), {0, 0, 0}, 0.0f, -1, -1, 1000 + i);
		}
		junk->process(1000.0f); // old enough to be hit or taken
	}

	// A free place among the asteroids of the belt's sectors at +z, clear of
	// them, of the station and of everything placed so far.
	point3df spot(float margin)
	{
		for (;;)
		{
			point3df p = {300.0f * scatter.next(), 0.0f, BELT_RADIUS - 200.0f + 200.0f * scatter.next()};
			bool free = belt.clear(p, margin) && distance(p, *station.object.getPos()) > 60.0f;
			for (const point3df& q : placed)
			{
				free = free && distance(p, q) > margin;
			}
			if (free)
			{
				placed.push_back(p);
				return p;
			}
		}
	}

	VYX vyx{640, 480};
	std::unique_ptr<KXGameManager> game;
	ZPHObjectPhysics physics;
	ZPHTrailManager trails{&vyx};
	ZPHExplosionManager explosions{&vyx};
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	std::unique_ptr<KXSpaceJunkManager> junk;
	Ships ships{100};
	Belt belt;
	Station station;
	std::unique_ptr<KXHitManager> hits;
	Scatter scatter;
	std::vector<point3df> placed;
};

void BM_HitCheckAndJunkFrame(benchmark::State& state)
{
	World world;
	long before = allocations.load();
	long calls = 0;
	for (auto _ : state)
	{
		world.hits->check();
		world.junk->process(16.7f);
		calls++;
	}
	state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(calls);
	state.counters["hits"] = world.ships.hits + world.belt.hits;
}
BENCHMARK(BM_HitCheckAndJunkFrame)->Unit(benchmark::kMicrosecond);
} // namespace
