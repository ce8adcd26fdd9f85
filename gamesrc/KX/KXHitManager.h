// KXHitManager.h
// Hit detection: what every shot, beam and missile of the current star system
// hits in a frame, and what every ship runs into among the asteroids.
#pragma once

#include "primitives.h"

class COAL;
class KXAsteroidSectors;
class KXBeamManager;
class KXMissileManager;
class KXShipSlots;
class KXShotManager;
class KXSpaceJunkManager;
class KXStationHitboxes;
class VYXObject;
class ZPH3DExplosionManager;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHParticleManager;

// One instance, created by the flight manager with the shot and beam pools,
// the system ships and the particle manager, kept private to it, and checked
// once in every frame in which the world runs, after the explosions and
// before the space junk. Purely geometric, in the flight plane: projectiles
// and asteroids are not physics bodies. The victims take the hits: ships
// through hitShip, junk through hitItem, asteroids through
// hitSectorAsteroid; stations only stop projectiles. Every hit leaves a spark
// (a missile explosion for missiles).
//
// check() runs four passes in this order, each in slot order: shots, beams,
// missiles, then ships against asteroids. A projectile is tested against the
// four groups (ships, junk, asteroids, stations) in that order; a projectile
// live at the start of its turn goes through all four groups, and can hit one
// target of each. Owner rules: a projectile never hits its owner's ship, one
// with owner id 0 hits no ship at all (but is stopped by the rest), and only
// active, undocked ships are hit. A crash into an asteroid has attacker 0.
// The missile pool, the junk, the explosions and the physics come from the
// game manager. check() allocates nothing. Main thread only.
class KXHitManager
{
public:
	// Spark speed and streak length; a spark at P with heading h flies back
	// along h - 180.
	static constexpr float SPARK_SPEED = 10.0f;
	static constexpr float SPARK_LENGTH = 0.5f;
	// A beam cut at a circle is stretched to the circle's edge below this
	// glancing angle (degrees).
	static constexpr float BEAM_CORRECTION_LIMIT = 85.0f;
	// A crash moves the ship this far clear of the asteroid, slowed to this
	// fraction of its reflected velocity.
	static constexpr float CRASH_CLEARANCE = 0.1f;
	static constexpr float CRASH_BOUNCE = 0.2f;
	// Crash damage at the ship's top speed.
	static constexpr float CRASH_DAMAGE = 100.0f;

	// All borrowed: the pools and particles live as long as the flight
	// manager; ships are the system ships. Takes the sound-effect manager of
	// the configuration and the named sound "crash".
	KXHitManager(KXShotManager* shots, KXBeamManager* beams, KXShipSlots* ships, ZPHParticleManager* particles);
	virtual ~KXHitManager() = default;
	KXHitManager(const KXHitManager&) = delete;
	KXHitManager& operator=(const KXHitManager&) = delete;

	// Stored only: nothing in the game reads them.
	void set3DExplosionManager(ZPH3DExplosionManager* m) { threeDeeExplosions = m; }
	void setPlayerShotMultiplier(float m) { playerShotMultiplier = m; }
	void setEnemyShotMultiplier(float m) { enemyShotMultiplier = m; }

	// The whole hit test of one frame.
	void check();

	// The belt is the current system's (the game manager's asteroid manager)
	// unless one is set here; the tests set fakes. The current system's
	// stations cannot be reached yet (the system manager has no current
	// system), so whoever holds them sets them here; null: none.
	void setAsteroids(KXAsteroidSectors* belt) { asteroids = belt; }
	void setStations(KXStationHitboxes* s) { stations = s; }

	// The beam cut: the length from the start S at which the beam touching the
	// circle (c, r) ends, for a beam from s to e. The glancing angle between
	// the beam and the direction to the centre is wrapped into [-180, 180];
	// below 85 degrees the distance to the circle's edge is stretched by
	// 1 / cos of it. Never below 0.
	static float beamCutLength(point3df s, point3df e, point3df c, float r);

private:
	// The four passes.
	void checkShots();
	void checkBeams();
	void checkMissiles();
	void checkShipsAgainstAsteroids();

	// What a projectile carries into its turn, read once so that freeing it
	// in one group changes nothing for the later groups.
	struct Projectile
	{
		int owner;
		int damage;
		float heading;
	};

	// One shot (segment a-b) against each group.
	void shotHitsShip(int n, const Projectile& p, point3df a, point3df b);
	void shotHitsJunk(int n, const Projectile& p, point3df a, point3df b);
	void shotHitsAsteroids(int n, const Projectile& p, point3df b);
	void shotHitsStation(int n, const Projectile& p, point3df b);
	// The first live junk piece the segment touches, or -1.
	int junkOnSegment(point3df a, point3df b) const;
	// The first station whose hitbox holds the point, or -1.
	int stationAt(point3df p) const;

	// A beam in its turn: its owner and heading, its segment as the cuts of
	// this frame left it, and whether anything cut it.
	struct BeamState
	{
		int owner;
		float heading;
		point3df start, end;
		bool hit;
	};
	// One beam against each group.
	void beamHitsShips(int n, BeamState& beam);
	void beamHitsJunk(int n, BeamState& beam);
	void beamHitsAsteroids(int n, BeamState& beam);
	void beamHitsStations(int n, BeamState& beam);
	// Cuts beam n at the circle (c, r) and collects its whole damage points.
	int cutBeam(int n, BeamState& beam, point3df c, float r);

	// One missile at m against each group.
	void missileHitsShip(int n, const Projectile& p, point3df m);
	void missileHitsJunk(int n, const Projectile& p, point3df m);
	void missileHitsAsteroids(int n, const Projectile& p, point3df m);
	void missileHitsStation(int n, point3df m);
	// The missile explosion at m, and the missile is freed.
	void explodeMissile(int n, point3df m);

	// One ship's crash into an asteroid at a of size z.
	void crash(int slot, VYXObject* ship, point3df a, float z);
	// "crash" by the distance from the player's ship.
	void playCrash(point3df at) const;

	// Whether the slot's ship can be hit by a projectile of that owner.
	bool canHit(int slot, int owner) const;
	// The belt when it has asteroids, else null.
	KXAsteroidSectors* belt() const;
	void spark(point3df p, float heading, color c) const;

	COAL* audio;
	float playerShotMultiplier = 1.0f;
	float enemyShotMultiplier = 1.0f;
	KXShipSlots* ships;
	KXShotManager* shots;
	KXBeamManager* beams;
	ZPHParticleManager* particles;
	ZPH3DExplosionManager* threeDeeExplosions = nullptr;
	unsigned int crash_sound;

	KXAsteroidSectors* asteroids = nullptr;
	KXStationHitboxes* stations = nullptr;
	// Fetched from the game manager at the start of each check.
	KXSpaceJunkManager* junk = nullptr;
	KXMissileManager* missiles = nullptr;
	ZPHExplosionManager* explosions = nullptr;
	ZPHObjectPhysics* physics = nullptr;
};
