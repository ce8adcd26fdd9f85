// LivingBench.cpp
// One world update of a busy Osiwa, without drawing: 100 NPCs with their AI
// (travellers, miners at the belt, guards at the station fighting raiders,
// and pirates), the belt, the station's traffic, junk and shots; the physics,
// the system, the ships, the shot, beam and missile pools, the population,
// the hit test and the junk.
#include "BenchSupport.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXHitManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemShips.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHParticleManager.h"
#include "ZPH/ZPHTrailManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// The star index handed to generateSystem together with the name "Osiwa"; populate places
// everything in that system.
const int OSIWA = 7056;
// One 60 Hz frame, about 16.67 ms, given to every process call in update().
const float FRAME_MS = 1000.0f / 60.0f;

// Owns every manager of one running system and hands raw pointers to them to the game manager and
// to each other; update() advances all of them by one frame.
struct LivingWorld
{
	// The order is needed: the per-star stores are sized by the galaxy's star count, the belt
	// handed to the game manager exists only once the system is generated, the hit test takes the
	// system's station manager, and populate runs last because it uses the ship list, the system,
	// the NPC manager and the junk.
	LivingWorld()
	{
		QuietStdout quiet;
		game = std::make_unique<KXGameManager>(&vyx);
		explosions = std::make_unique<ZPHExplosionManager>(&vyx);
		explosions->loadExplosions();
		game->setExplosionManager(explosions.get());
		trails = std::make_unique<ZPHTrailManager>(&vyx);
		game->setTrailManager(trails.get());
		game->setPhysicsManager(&physics);
		particles = std::make_unique<ZPHParticleManager>(&vyx);
		shots = std::make_unique<KXShotManager>(&vyx);
		game->setShotManager(shots.get());
		beams = std::make_unique<KXBeamManager>(&vyx, particles.get());
		game->setBeamManager(beams.get());
		missiles = std::make_unique<KXMissileManager>(&vyx);
		game->setMissileManager(missiles.get());
		junk = std::make_unique<KXSpaceJunkManager>(&vyx, explosions.get());
		game->setSpaceJunkManager(junk.get());
		list = std::make_unique<KXShipList>(&vyx);
		game->setShipList(list.get());
		galaxy = std::make_unique<KXStarMapManager>(nullptr);
		game->setStarMapManager(galaxy.get());
		const int stars = galaxy->getNumStars();
		markets = std::make_unique<KXShipEquipmentMarketManager>(stars);
		storage = std::make_unique<KXStationStorageManager>(stars);
		parked = std::make_unique<KXStationShipStorageManager>(stars);
		boards = std::make_unique<KXSystemMissionManager>(stars);
		game->setStationEquipmentMarketManager(markets.get());
		game->setStationStorageManager(storage.get());
		game->setStationShipStorageManager(parked.get());
		game->setSystemMissionManager(boards.get());
		systems = std::make_unique<KXStarSystemManager>(&vyx, false);
		game->setSystemManager(systems.get());
		systems->setPlayerSystemActive();
		systems->generateSystem(OSIWA, "Osiwa");
		game->setAsteroidManager(systems->getCurrentSystem()->getAsteroids());
		systems->process(FRAME_MS);
		// The player ship is made from the list's "Shrike" entry and given to the system ships;
		// its object is then added to the physics with the ship's top speed and hit radius.
		ships =
			std::make_unique<KXSystemShips>(&vyx, new KXShipObject(&vyx, trails.get(), list->getShipByName("Shrike")));
		game->setSystemShips(ships.get());
		KXShipObject* player = ships->getPlayerShip();
		physics.addObject(player->getShipObject(), {0, 0, 0}, {0, 0, 0}, player->getMaxVelocity(),
						  player->getHitRadius(), 1.0f);
		junk->setShipSlots(ships.get());
		hits = std::make_unique<KXHitManager>(shots.get(), beams.get(), ships.get(), particles.get());
		hits->setStations(systems->getStationManager());
		npcs = std::make_unique<KXNPCManager>();
		game->setNPCs(npcs.get());
		populate();
	}
	~LivingWorld()
	{
		// Each pointer the game manager holds is cleared before its object is reset, and hits is
		// reset before ships because it was built with their pointer; the other members then go in
		// reverse declaration order.
		game->setNPCs(nullptr);
		npcs.reset();
		game->setStationShipStorageManager(nullptr);
		parked.reset();
		game->setSystemShips(nullptr);
		hits.reset();
		ships.reset();
		game->setSystemManager(nullptr);
		systems.reset();
	}

	// A safe system (no top-up beyond these, no encounters) holding 30
	// travellers, 25 miners, 15 guards at the station with 15 raiders on them,
	// 15 pirates at the belt and 100 pieces of junk.
	void populate()
	{
		KXStarSystem* system = systems->getCurrentSystem();
		system->setSystemSafetyRating(1.0f);
		npcs->setRespawnTimer(1.0e9f);
		const KXAsteroidManager* belt = system->getAsteroids();
		const point3df station = *systems->getStationManager()->getStation(0)->getPos();
		const int kukri = list->getShipIdxByName("Kukri");
		const int orca = list->getShipIdxByName("Orca");
		for (int i = 0; i < 30; i++)
		{
			// The angle grows by 12 per traveller (0 to 348) and the distance by 400, so the first
			// starts 3000 out and the last 14600; the ship index 1 + i % (count - 1) cycles from 1
			// to count - 1 and never takes 0.
			const float a = 12.0f * static_cast<float>(i);
			npcs->addNPC(rotate({0, 0, 3000.0f + 400.0f * static_cast<float>(i)}, vec_y, a), NPC_VANTREL,
						 1 + i % (list->getNumShips() - 1), -1, 0, 0);
		}
		for (int i = 0; i < 25; i++)
		{
			// Miners cycle over the belt's sector centres, so with fewer than 25 sectors some
			// share one.
			npcs->addNPC(belt->getSectorPos(i % belt->getNumSectors()), NPC_MINER, orca, -1, 0, 0);
		}
		int firstGuard = 0;
		for (int i = 0; i < 15; i++)
		{
			// Fifteen steps of 24 close the ring of guards 600 units round the station; the
			// raiders below stand 1100 out at the same angles.
			const point3df at = station + rotate({0, 0, 600.0f}, vec_y, 24.0f * static_cast<float>(i));
			const int id = npcs->addNPC(at, NPC_GUARD, kukri, 1, 0, 0);
			// Only the id returned for the first guard is kept; every raider is given it.
			firstGuard = i == 0 ? id : firstGuard;
		}
		for (int i = 0; i < 15; i++)
		{
			const point3df at = station + rotate({0, 0, 1100.0f}, vec_y, 24.0f * static_cast<float>(i));
			npcs->addNPC(at, NPC_SPAWN_PIRATE, kukri, 7, firstGuard, 5000);
		}
		for (int i = 0; i < 15; i++)
		{
			// The index 3 * i, wrapped by the sector count, spreads the pirates over every third
			// sector.
			npcs->addNPC(belt->getSectorPos((3 * i) % belt->getNumSectors()), NPC_PIRATE, kukri, 9, 0, 0);
		}
		const int ore[4] = {2, 0, 0, 1};
		for (int i = 0; i < 100; i++)
		{
			// Each piece sits 30 units along x from a sector centre, cycling over the sectors as
			// the miners do.
			const point3df at = belt->getSectorPos(i % belt->getNumSectors()) + point3df{30.0f, 0.0f, 0.0f};
			junk->addItem(0, ore, at, {1, 0, 1}, {10, 20, 0}, 1.0e6f);
		}
	}

	void update()
	{
		// Everything moves before hits->check, so the hit test sees this frame's positions; the
		// junk is processed last.
		physics.process(FRAME_MS);
		ships->process(FRAME_MS);
		shots->process(FRAME_MS);
		beams->process(FRAME_MS);
		missiles->process(FRAME_MS);
		systems->process(FRAME_MS);
		npcs->process(FRAME_MS);
		hits->check();
		junk->process(FRAME_MS);
	}

	// Declared first, so it is built before and destroyed after every other member.
	BenchConfigHome home;
	// Declared before the managers, since their constructors take its address.
	VYX vyx{640, 480};
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<ZPHTrailManager> trails;
	ZPHObjectPhysics physics;
	std::unique_ptr<ZPHParticleManager> particles;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	std::unique_ptr<KXSpaceJunkManager> junk;
	std::unique_ptr<KXShipList> list;
	std::unique_ptr<KXStarMapManager> galaxy;
	std::unique_ptr<KXShipEquipmentMarketManager> markets;
	std::unique_ptr<KXStationStorageManager> storage;
	std::unique_ptr<KXStationShipStorageManager> parked;
	std::unique_ptr<KXSystemMissionManager> boards;
	std::unique_ptr<KXStarSystemManager> systems;
	std::unique_ptr<KXSystemShips> ships;
	std::unique_ptr<KXHitManager> hits;
	std::unique_ptr<KXNPCManager> npcs;
};

void BM_LivingSystemUpdate(benchmark::State& state)
{
	LivingWorld world;
	{
		// Past the jump-in: every AI has its ship's controls.
		QuietStdout quiet;
		// 360 untimed updates, six seconds of game time at FRAME_MS, with the output silenced.
		for (int i = 0; i < 6 * 60; i++)
		{
			world.update();
		}
	}
	// The output stays silenced through the timed loop as well.
	QuietStdout quiet;
	for (auto _ : state)
	{
		world.update();
	}
	// The ships still active after the last timed update.
	state.counters["ships"] = world.ships->getNumActiveShips();
}
BENCHMARK(BM_LivingSystemUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
