// FuzzWorld.cpp
#include "FuzzWorld.h"

#include "FuzzScratch.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXMissionManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXTargetManager.h"
#include "KX/KXWaypointManager.h"
#include "KX/KXWeaponManager.h"
#include "Music/MusicQueue.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"
#include "support/HandGalaxy.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Looked up by name in the ship list when the world is made; a name the game's data lacks aborts
// the constructor.
const char* const START_SHIP_TYPE = "Shrike";
// Found by name in the star map, so it must match an entry of STARS (index 6 here).
const char* const START_SYSTEM = "Osiwa";
// The body of the start system the player starts over, as in a new game.
const int START_BODY = 4;

// Stars of every safety rating (the pirates' chances follow it), most
// within a jump of the start and one far off. A
// system is made from its star's index alone: the start system, at index 6,
// has three stations and a belt; the one at index 9 eleven bodies.
const std::vector<HandStar> STARS = {
	{"Bexar", {0.04f, 0.0f, 0.03f}, 0.6f},      {"Tolun", {-0.05f, 0.01f, 0.02f}, 0.3f},
	{"Marrow", {0.02f, -0.01f, -0.06f}, 0.1f},  {"Quell", {0.1f, 0.0f, 0.1f}, 0.0f},
	{"Ysolde", {3.0f, 0.2f, -2.5f}, 1.0f},      {"Carne", {-0.08f, 0.0f, -0.03f}, 0.5f},
	{"Osiwa", {0.0f, 0.0f, 0.0f}, 0.9f},        {"Pell", {0.06f, 0.02f, -0.02f}, 0.7f},
	{"Dunmore", {-0.02f, -0.02f, 0.07f}, 0.2f}, {"Ilse", {0.03f, 0.0f, 0.09f}, 0.4f},
};
// The assert does not count the table; adding or removing a star needs NUM_STARS changed too,
// since the constructor compares the stars read back against it and sizes the station stores by
// it.
static_assert(FuzzWorld::NUM_STARS == 10, "one entry per star");

// Never returns, so after a failed check the callers never go on with a null pointer or a missing
// system.
[[noreturn]] void giveUp(const char* why)
{
	std::fprintf(stderr, "fuzz world: %s\n", why);
	std::abort();
}
} // namespace

FuzzWorld::FuzzWorld()
{
	// Must come before the star map is made, which reads this cache from the user folder;
	// FuzzScratch::init must already have made that folder.
	if (!writeHandGalaxy(FuzzScratch::userFolder(), STARS))
	{
		giveUp("the galaxy cache could not be written");
	}
	vyx = std::make_unique<VYX>(1280, 720);
	gameManager = std::make_unique<KXGameManager>(vyx.get());
	music = std::make_unique<MusicQueue>(nullptr, &KXStarSystemManager::getTechIndex);
	gameManager->setMusicQueue(music.get());

	explosions = std::make_unique<ZPHExplosionManager>(vyx.get());
	explosions->loadExplosions();
	gameManager->setExplosionManager(explosions.get());
	trails = std::make_unique<ZPHTrailManager>(vyx.get());
	gameManager->setTrailManager(trails.get());
	physics = std::make_unique<ZPHObjectPhysics>();
	gameManager->setPhysicsManager(physics.get());
	shots = std::make_unique<KXShotManager>(vyx.get());
	gameManager->setShotManager(shots.get());
	// Needs the explosion manager made first, since it takes that manager's particle manager.
	beams = std::make_unique<KXBeamManager>(vyx.get(), explosions->getParticleManager());
	gameManager->setBeamManager(beams.get());
	missiles = std::make_unique<KXMissileManager>(vyx.get());
	gameManager->setMissileManager(missiles.get());
	weapons = std::make_unique<KXWeaponManager>();
	gameManager->setWeaponManager(weapons.get());
	spaceJunk = std::make_unique<KXSpaceJunkManager>(vyx.get(), explosions.get());
	gameManager->setSpaceJunkManager(spaceJunk.get());

	shipList = std::make_unique<KXShipList>(vyx.get());
	gameManager->setShipList(shipList.get());
	KXShip* startType = shipList->getShipByName(START_SHIP_TYPE);
	if (!startType)
	{
		giveUp("no start ship type");
	}
	// Held by the unique_ptr until release hands it to KXSystemShips, which then holds the only
	// pointer to it.
	auto player = std::make_unique<KXShipObject>(vyx.get(), trails.get(), startType);
	waypointManager = std::make_unique<KXWaypointManager>();
	gameManager->setWaypointManager(waypointManager.get());
	ships = std::make_unique<KXSystemShips>(vyx.get(), player.release());
	gameManager->setSystemShips(ships.get());
	// Uses the engine flare that the system ships own, so the ships must exist first.
	missiles->setEngineFlare(ships->getEngineFlare());
	spaceJunk->setShipSlots(ships.get());
	npcs = std::make_unique<KXNPCManager>();
	gameManager->setNPCs(npcs.get());

	systemManager = std::make_unique<KXStarSystemManager>(vyx.get(), false);
	gameManager->setSystemManager(systemManager.get());
	gameManager->setSystemSpace(systemManager.get());
	// Checked before the star map is made, so the world aborts early when no system can be
	// generated.
	if (!systemManager->checkGenerationData())
	{
		giveUp("the game's data cannot make a star system");
	}
	starMap = std::make_unique<KXStarMapManager>(vyx.get());
	gameManager->setStarMapManager(starMap.get());
	// A count other than NUM_STARS means the map did not take the cache written above.
	if (starMap->getNumStars() != NUM_STARS)
	{
		giveUp("the galaxy cache was not read");
	}
	// Each per-star store gets one slot for each of the NUM_STARS stars.
	stationEquipmentMarkets = std::make_unique<KXShipEquipmentMarketManager>(NUM_STARS);
	gameManager->setStationEquipmentMarketManager(stationEquipmentMarkets.get());
	stationStorage = std::make_unique<KXStationStorageManager>(NUM_STARS);
	gameManager->setStationStorageManager(stationStorage.get());
	stationShipStorage = std::make_unique<KXStationShipStorageManager>(NUM_STARS);
	gameManager->setStationShipStorageManager(stationShipStorage.get());
	systemMissionManager = std::make_unique<KXSystemMissionManager>(NUM_STARS);
	gameManager->setSystemMissionManager(systemMissionManager.get());

	// Takes both the ships and the space junk, so it comes after both.
	targetManager = std::make_unique<KXTargetManager>(ships.get(), spaceJunk.get());
	gameManager->setTargetManager(targetManager.get());
	missiles->setTargetManager(targetManager.get());

	KXShipObject* playerShip = ships->getPlayerShip();
	// Runs before the physics registration below, which reads the maximum velocity and hit radius
	// it sets.
	playerShip->computeAttributes();
	physics->addObject(playerShip->getShipObject(), vec_zero, vec_zero, playerShip->getMaxVelocity(),
					   playerShip->getHitRadius(), 1.0f);

	missionManager = std::make_unique<KXMissionManager>();
	gameManager->setMissionManager(missionManager.get());
}

FuzzWorld::~FuzzWorld() = default;

void FuzzWorld::enterStartSystem()
{
	const int star = starMap->findSystem(START_SYSTEM);
	// The destination system is made active before it is generated; only after one zero-length
	// process step does it become the player's system, in that order.
	systemManager->setDestinationSystemActive();
	if (star < 0 || !systemManager->generateSystem(star, starMap->getStarName(star)))
	{
		giveUp("the start system could not be made");
	}
	systemManager->process(0.0f);
	systemManager->setPlayerSystemToDestinationSystem();
	systemManager->setPlayerSystemActive();
	starMap->setCurrentSystem(star);
	gameManager->updateSystemMarket();

	// Over the start body or, in a system with fewer, over the last body, as
	// in the game. Bodies made without a display have no object: their place
	// is kept apart from it.
	KXStarSystemBody* body = systemManager->getBody(START_BODY);
	// With fewer than five bodies, START_BODY (index 4) gives none, so the last body is used; if
	// that too gives none, the ship stays at the origin.
	if (!body)
	{
		body = systemManager->getBody(systemManager->getNumBodies() - 1);
	}
	point3df at = vec_zero;
	if (body)
	{
		// Height is zeroed to keep the ship on the plane that the other placements use.
		at = {body->getPosition().x, 0.0f, body->getPosition().z};
	}
	VYXObject* player = ships->getPlayerShip()->getShipObject();
	player->setPos(at);
	// Physics was given the ship at the origin in the constructor; this passes it the new
	// position.
	physics->updateObjectPosition(player);
}
