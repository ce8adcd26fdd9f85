// KXMissileManager.h
// The missile pool: the homing missiles of the current star system.
#pragma once

#include "primitives.h"

#include <array>
#include <memory>
#include <vector>

class COAL;
class KXBodyHalo;
class KXTargetManager;
class ObjectBlob;
class VYX;
class VYXObject;
class ZPHExplosionManager;
class ZPHTrailManager;

// A launcher launches a missile at a target given as (index, kind). The
// missile coasts on its launch velocity for one second; then it lights its
// engine (the launch sound plays), steers towards a point ahead of the target
// and thrusts up to its top speed, leaving a coloured trail and, through its
// second second of flight, a puff of smoke every frame. When its life runs
// out it explodes; hit detection ends it earlier when it hits something.
//
// One instance for the whole run, made by the flight manager after the sprite
// explosions and the trails are registered with the game manager, and handed
// to the game manager (getMissileManager). The flight manager sets the engine
// flare and the target manager, processes the pool every frame of world time
// (after the beams) and draws it after the beams. A fixed pool of 256 slots:
// a launch takes the lowest free one, and a full pool drops it silently. Each
// slot makes one trail at construction and keeps it for the whole run.
//
// Without its model the missiles still fly and draw their trail and flare;
// without an engine flare they draw no flare; without a target manager every
// target counts as gone. Main thread only.
class KXMissileManager
{
public:
	static const int MAX_MISSILES = 256;
	// Seconds of coasting before the engine lights.
	static constexpr float COAST_SECONDS = 1.0f;
	// Smoke puffs stop this long after launch.
	static constexpr float SMOKE_END_SECONDS = 2.0f;
	// The launch sound falls off as 1 / max(1, d / 5) and stops at d / 5 = 200.
	static constexpr float SOUND_DIVISOR = 5.0f;
	static constexpr float SOUND_CUTOFF = 200.0f;
	// Sprite explosion types of the explosion manager.
	static const int EXPLOSION_MISSILE = 2;
	static const int EXPLOSION_SMOKE = 3;

	// vyx_in: the scene (its model list and camera), not owned. Loads the
	// model, its texture and the launch sound, takes the trails and the sprite
	// explosions from the game manager and makes one trail per slot.
	explicit KXMissileManager(VYX* vyx_in);
	virtual ~KXMissileManager();
	KXMissileManager(const KXMissileManager&) = delete;
	KXMissileManager& operator=(const KXMissileManager&) = delete;

	// Borrowed: the halo drawn as every missile's engine flare, and the target
	// manager that resolves targets.
	void setEngineFlare(KXBodyHalo* engineFlare_in) { engineFlare = engineFlare_in; }
	void setTargetManager(KXTargetManager* targetManager_in) { targetManager = targetManager_in; }

	// Adds the one missile type.
	void init();
	// Appends a type: damage of a hit, seconds of life, turn rate in degrees
	// per second, top speed in units/s, thrust in units/s², trail colour.
	void addMissileType(int damage, float life, float trackingSpeed, float missileSpeed, float missileAccel, float tr_r,
						float tr_g, float tr_b);
	int getNumTypes() const { return static_cast<int>(types.size()); }

	// Launches a missile of type type_in at pos_in with velocity vel_in and
	// heading angle_in (degrees), at the target (target_in, targetType_in)
	// (kind 0 system-ship slot, 1 space-junk item, -1 none), fired by ship id
	// ownerID. Dropped for a full pool or a type outside the table.
	void launchMissile(int type_in, point3df pos_in, point3df vel_in, float angle_in, int target_in, int targetType_in,
					   int ownerID);
	// elapsed in milliseconds: flies, steers and ends the missiles.
	void process(float elapsed);
	// The missiles with their engine flares; depth test, normal blending and
	// lighting are on afterwards.
	void draw() const;
	// Frees every slot / slot idx (ignored outside the pool), with no
	// explosion and no trail fade.
	void clearMissiles();
	void deactivateMissile(int idx);

	// The pool's own arrays, read in place by hit detection.
	bool* getActive() { return active.data(); }
	point3df* getMissilePos() { return pos.data(); }
	int* getOwners() { return owner.data(); }
	int getMaxMissiles() const { return MAX_MISSILES; }
	// The damage of the slot's type; 0 outside the pool or for a free slot.
	int getMissileDamage(int idx) const;
	// Added to a target's radius by hit detection.
	float getMissileHitRadius() const { return missileHitRadius; }

	// For the HUD and the tests: a slot's heading, velocity, target (index,
	// kind) and trail id; 0, the zero vector or -1 outside the pool.
	float getMissileAngle(int idx) const;
	point3df getMissileVelocity(int idx) const;
	int getMissileTarget(int idx) const;
	int getMissileTargetType(int idx) const;
	int getTrailID(int idx) const;

	// The "Missiles" record: twelve arrays of all 256 slots (the trails are
	// not saved). Restoring clears the pool first; a missing item leaves its
	// array, an item that is not 256 elements of the array's kind is refused
	// with a message and leaves it too, and a live missile of a type outside
	// the table is made inactive afterwards.
	void saveState(ObjectBlob* state) const;
	void restoreState(ObjectBlob* state);

private:
	struct MissileType
	{
		std::unique_ptr<VYXObject> object;
		int damage;
		float life;
		float trackingSpeed;
		float speed;
		float accel;
		color trailColor;
	};

	static bool inPool(int n) { return n >= 0 && n < MAX_MISSILES; }
	static point3df direction(float angle);
	void loadModel();
	// The steps of process() for one live slot.
	void playLaunchSound(int n, const VYXObject* player);
	void forgetLostTarget(int n);
	void steer(int n, float dt);
	void endOrSmoke(int n);
	void pushTrailPoint(int n);
	void drawFlare(int n, float facing) const;
	// How squarely the camera looks along the heading (1 straight down the
	// exhaust, -1 at the nose).
	float flareFacing(float heading) const;

	VYX* vyx;
	COAL* audio;
	KXTargetManager* targetManager = nullptr;
	KXBodyHalo* engineFlare = nullptr;
	ZPHTrailManager* trails;
	ZPHExplosionManager* explosions;
	// Index of the missile model in the scene's model list; -1 without it.
	int missileModel = -1;
	int missileSound = -1;
	float missileHitRadius = 1.0f;
	std::vector<MissileType> types;

	std::array<bool, MAX_MISSILES> active{};
	std::array<bool, MAX_MISSILES> launchSoundPlayed{};
	std::array<int, MAX_MISSILES> type{};
	std::array<float, MAX_MISSILES> lifetime{};
	std::array<float, MAX_MISSILES> launchTimer{};
	std::array<float, MAX_MISSILES> smokeTimer{};
	std::array<float, MAX_MISSILES> angle{};
	std::array<int, MAX_MISSILES> trailID{};
	std::array<point3df, MAX_MISSILES> pos{};
	std::array<point3df, MAX_MISSILES> velocity{};
	std::array<int, MAX_MISSILES> owner{};
	std::array<int, MAX_MISSILES> target{};
	std::array<int, MAX_MISSILES> targetType{};
};
