// FuzzWorld.h
// The game's world without a window, for the save target and its seeds: the
// scene, the game manager and every world manager that a load hands a record
// to, made and registered as the flight manager makes them, over a galaxy of
// a few stars so that a save stays a few kilobytes for the fuzzer to mutate.
#pragma once

#include <memory>
#include <string>

class KXGameManager;
class KXMissileManager;
class KXMissionManager;
class KXNPCManager;
class KXBeamManager;
class KXShipEquipmentMarketManager;
class KXShipList;
class KXShotManager;
class KXSpaceJunkManager;
class KXStarMapManager;
class KXStarSystemManager;
class KXStationShipStorageManager;
class KXStationStorageManager;
class KXSystemMissionManager;
class KXSystemShips;
class KXTargetManager;
class KXWaypointManager;
class KXWeaponManager;
class MusicQueue;
class VYX;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHTrailManager;

// Differs from the flight manager's world in what needs a display or is
// only drawn: the star systems are generated without uploading textures, and
// there is no nebula manager (the nebulae are drawn only, made from the
// star's index alone), HUD, station screens, pages or music player. The
// records of a load reach the same managers' loadState as in the game,
// through KXGameManager::loadGame.
class FuzzWorld
{
public:
	// The stars of the galaxy, the start system among them.
	static constexpr int NUM_STARS = 10;

	// Writes the galaxy cache into the user folder (FuzzScratch::init must
	// have run), then makes and registers the managers; the game manager is
	// getGameManager() until the world is destroyed. Aborts when the game's
	// data cannot make a system.
	FuzzWorld();
	~FuzzWorld();
	FuzzWorld(const FuzzWorld&) = delete;
	FuzzWorld& operator=(const FuzzWorld&) = delete;

	// Makes the start system the player's and puts the player's ship over
	// its fourth body, as a new game begins.
	void enterStartSystem();

	KXGameManager& game() const { return *gameManager; }

	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXGameManager> gameManager;
	std::unique_ptr<MusicQueue> music;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<ZPHTrailManager> trails;
	std::unique_ptr<ZPHObjectPhysics> physics;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	std::unique_ptr<KXWeaponManager> weapons;
	std::unique_ptr<KXSpaceJunkManager> spaceJunk;
	std::unique_ptr<KXShipList> shipList;
	std::unique_ptr<KXWaypointManager> waypointManager;
	std::unique_ptr<KXSystemShips> ships;
	std::unique_ptr<KXNPCManager> npcs;
	std::unique_ptr<KXStarMapManager> starMap;
	std::unique_ptr<KXShipEquipmentMarketManager> stationEquipmentMarkets;
	std::unique_ptr<KXStationStorageManager> stationStorage;
	std::unique_ptr<KXStationShipStorageManager> stationShipStorage;
	std::unique_ptr<KXSystemMissionManager> systemMissionManager;
	// Made before the star map, but its systems point into the stores
	// above, so it goes before them (as in the flight manager).
	std::unique_ptr<KXStarSystemManager> systemManager;
	std::unique_ptr<KXTargetManager> targetManager;
	std::unique_ptr<KXMissionManager> missionManager;
};
