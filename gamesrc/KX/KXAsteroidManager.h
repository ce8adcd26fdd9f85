// KXAsteroidManager.h
// One asteroid belt: 36 sectors of 75 asteroids on a ring round the star,
// mined for ore, regrowing after they burst.
#pragma once

#include "KX/KXAsteroidSectors.h"
#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class VYXObject;
class ObjectBlob;
class KXAsteroidAssets;
class KXOreManager;
class KXStarSystemManager;
class ZPHExplosionManager;

// Every star system creates one, empty, and deletes it with itself;
// generation lays out the belt with initField when the system has one. The
// layout draws from the shared generator in a fixed order, so a system's belt
// is the same on every visit. All state lives in fixed parallel arrays of
// 2,700 asteroids, zero from construction; an asteroid is live while its hit
// points are above 0, and a burst one (hit points exactly 0) regrows when its
// respawn timer runs out. Near sectors are drawn as models and lit billboards,
// far ones as one point batch each. Main thread only.
class KXAsteroidManager : public KXAsteroidSectors
{
public:
	static constexpr int NUM_SECTORS = 36;
	static constexpr int ASTEROIDS_PER_SECTOR = 75;
	static constexpr int MAX_ASTEROIDS = NUM_SECTORS * ASTEROIDS_PER_SECTOR;
	// Hit points of an asteroid of scale 1, and seconds until a burst one regrows.
	static constexpr int BASE_ASTEROID_HP = 250;
	static constexpr float RESPAWN_TIME = 300.0f;
	// Within this distance of the player a near sector's asteroids are models,
	// beyond it billboards; sectors within it (or their size) are near.
	static constexpr float MODEL_RANGE = 500.0f;
	static constexpr float NEAR_SECTOR_RANGE = 2000.0f;

	// Takes the sound effects, the ore catalogue and the explosions from the
	// configuration and game managers (any may be missing: no sound, ore kind
	// 0, no explosion). None of the three arguments is owned.
	KXAsteroidManager(VYX* vyx, KXStarSystemManager* systemManager, KXAsteroidAssets* assets);
	virtual ~KXAsteroidManager();
	KXAsteroidManager(const KXAsteroidManager&) = delete;
	KXAsteroidManager& operator=(const KXAsteroidManager&) = delete;

	// Lays out the belt on a ring of that radius round the origin (an earlier
	// belt is cleared first).
	void initField(float radius);
	void clearField() { numAsteroids = 0; }
	// Appends an asteroid of type t and ore kind ot at p (ten draws); dropped
	// when the belt is full.
	void addAsteroid(point3df p, int t, int ot);
	// Regrows asteroid idx in place with a new size, ore and height; an index
	// outside the belt is ignored.
	void respawnAsteroid(int idx);

	int getNumAsteroids() const override { return numAsteroids; }
	int getNumSectors() const override { return NUM_SECTORS; }
	int getAsteroidsPerSector() const override { return ASTEROIDS_PER_SECTOR; }
	float getSectorSize() const override { return sectorSize; }
	// Per sector s and slot j; out of range: false, (0, 0, 0), 0, -1, 0.
	bool isSectorActive(int s) const;
	point3df getSectorPos(int s) const override;
	// The asteroid's place on the flight plane (y 0).
	point3df getSectorAsteroidPos(int s, int j) const override;
	// Its radius: the type's radius times its scale.
	float getSectorAsteroidSize(int s, int j) const override;
	int getSectorAsteroidIndex(int s, int j) const;
	int getSectorAsteroidHP(int s, int j) const override;

	// Per asteroid (belt-wide index), for the tests and the HUD; neutral
	// values outside the belt.
	point3df getAsteroidPos(int i) const;
	point3df getAsteroidNormal(int i) const;
	point3df getAsteroidRotation(int i) const;
	point3df getAsteroidRotationVelocity(int i) const;
	float getAsteroidScale(int i) const;
	int getAsteroidHP(int i) const;
	int getAsteroidOreType(int i) const;
	float getAsteroidRespawn(int i) const;

	// A shot of hp damage from the ship with id ownerID on the live asteroid
	// in slot idx of sector sec: the hit sound, and when it bursts an
	// explosion, ore chunks by the shooter's mining yield and a 300 s timer.
	void hitSectorAsteroid(int sec, int idx, int hp, int ownerID) override;
	// The gain of the hit sound at that distance from the player; 0: silent.
	static float hitSoundGain(float distance);
	// Ore chunks from an asteroid of that scale for a shooter of that yield.
	static int chunkCount(float scale, float miningYield);

	// Respawn timers by whole seconds (a system brought to the game time).
	void advanceState(unsigned int seconds);
	// Whether a destroyed asteroid still waits to regrow.
	bool hasRespawnTimers() const;
	// Near asteroids spin and the respawn timers run, by ms of world time.
	void process(float ms);
	// Farthest first: near sectors as models and billboards, far ones as points.
	void drawSpaceFlight();
	// Every asteroid as a point under the system map's transform.
	void drawSystemMap() const;

	// The belt's record (nested as "asteroidState" in the system manager's).
	// Loading takes the per-asteroid items only when sized for the full belt
	// and when "numAsteroids" matches the regenerated belt; the sector items
	// are read but the regeneration's values are kept.
	void saveState(ObjectBlob* state) const;
	void loadState(const ObjectBlob* state);

protected:
	// Where the player's ship is: distances for spin, sound and detail.
	virtual point3df getPlayerPosition() const;
	// The mining yield of the active system ship with that id (the game
	// manager's system ships); 0 when there is none.
	virtual float getShooterMiningYield(int ownerID) const;
	// Releases one ore chunk as space junk of type 1 ("Ore") through the game
	// manager's junk; nowhere without one.
	virtual void dropOreChunk(int* contents, point3df pos, point3df vel, point3df spin, float decayTime);

private:
	bool isAsteroid(int i) const { return i >= 0 && i < numAsteroids; }
	bool isSlot(int s, int j) const { return s >= 0 && s < NUM_SECTORS && j >= 0 && j < ASTEROIDS_PER_SECTOR; }
	int oreDraw() const;
	void setAsteroidY(int i, float y) { asteroids[3 * i + 1] = y; }
	// Draws one active sector's live asteroids, farthest first.
	void drawNearSector(int s, point3df player);
	void drawFarSector(int s) const;

	COAL* audio = nullptr;
	VYX* vyx;
	KXOreManager* oreManager = nullptr;
	KXStarSystemManager* systemManager;
	KXAsteroidAssets* asteroidAssets;
	ZPHExplosionManager* explosions = nullptr;
	unsigned int hitSound = static_cast<unsigned int>(-1);
	int numAsteroids = 0;
	std::vector<int> asteroidHP;
	std::vector<float> asteroidRespawn;
	std::vector<int> asteroidType;
	std::vector<int> asteroidOreType;
	// x, y, z per asteroid: also the vertex and normal arrays of the points.
	std::vector<float> asteroids;
	std::vector<float> asteroidNormals;
	std::vector<point3df> asteroidRotation;
	std::vector<point3df> asteroidRotationVelocity;
	std::vector<float> asteroidScale;
	// Sorting scratch, so that drawing allocates nothing.
	std::vector<float> tempBillboardDistanceArray;
	std::vector<int> tempBillboardIndexArray;
	std::vector<float> tempSectorDistanceArray;
	std::vector<int> tempSectorIndexArray;
	float sectorSize = 0.0f;
	bool sectorActive[NUM_SECTORS] = {};
	std::vector<point3df> sectors;
	// Belt-wide index of each slot of each sector: sector s slot j at s * 75 + j.
	std::vector<int> sectorAsteroids;
	// One object reused to draw every near asteroid model (owned).
	std::unique_ptr<VYXObject> drawObject;
};
