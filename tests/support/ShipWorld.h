// ShipWorld.h
// A small flight world for the ship tests: the scene, the game manager with
// physics, explosions, shots, space junk and the built ship types, a stand-in
// for the current system's belt and stations, and a music queue with a
// silent player.
#pragma once

#include "KX/KXGameManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXSystemSpace.h"
#include "Music/MusicPlayer.h"
#include "Music/MusicQueue.h"
#include "VYX.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"

#include <memory>
#include <vector>

// A belt of sectors of asteroids and a few stations, as plain lists.
class StandInSpace : public KXSystemSpace
{
public:
	int getNumSectors() const override { return static_cast<int>(sectorPos.size()); }
	float getSectorSize() const override { return sectorSize; }
	point3df getSectorPos(int s) const override { return sectorPos[s]; }
	int getAsteroidsPerSector() const override { return perSector; }
	point3df getSectorAsteroidPos(int s, int j) const override { return asteroids[s * perSector + j]; }
	int getNumStations() const override { return static_cast<int>(stationPos.size()); }
	point3df getStationPos(int i) const override { return stationPos[i]; }
	float getMaxRadius(int i) const override { return stationRadius[i]; }
	int getTechType() const override { return techType; }

	// A belt of sectors x perSector asteroids on a ring of the given radius
	// about the origin, each sector's asteroids spread across it.
	void makeBelt(int sectors, int asteroidsPerSector, float radius, float size);

	float sectorSize = 0.0f;
	int perSector = 0;
	std::vector<point3df> sectorPos;
	std::vector<point3df> asteroids;
	std::vector<point3df> stationPos;
	std::vector<float> stationRadius;
	int techType = 0;
};

// Plays nothing.
class SilentPlayer : public MusicPlayer
{
public:
	void startSong(const char*, bool, float, float) override {}
	void stopMusic() override {}
	void cleanupMusic() override {}
	bool isSongOpen() override { return false; }
	void setTrackVolume(float) override {}
	float getSongPosition() override { return 0.0f; }
};

// Everything a ship needs, registered with the game manager in the order the
// flight manager makes it. The system ships are made on request (withShips).
// Loading output is swallowed.
struct ShipWorld
{
	ShipWorld();
	~ShipWorld();
	ShipWorld(const ShipWorld&) = delete;
	ShipWorld& operator=(const ShipWorld&) = delete;

	// The id of the named built type; -1 when there is none.
	int typeOf(const char* name) const { return shipList->getShipIdxByName(name); }
	// The system ships with a new ship of the named type as the player's.
	KXSystemShips* withShips(const char* playerType = "Shrike");
	// The player's body, as the flight manager gives it.
	void givePlayerBody();

	VYX scene{640, 480};
	std::unique_ptr<KXGameManager> gm;
	std::unique_ptr<ZPHObjectPhysics> physics;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<ZPHTrailManager> trails;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXSpaceJunkManager> junk;
	std::unique_ptr<KXShipList> shipList;
	StandInSpace space;
	SilentPlayer player;
	std::unique_ptr<MusicQueue> music;
	std::unique_ptr<KXSystemShips> ships;
};
