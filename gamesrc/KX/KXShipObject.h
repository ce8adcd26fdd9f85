// KXShipObject.h
// One ship in the game, the player's or an NPC's: an instance of a ship type
// with its scene object, fitted equipment, gun and launcher slots, cargo hold,
// AI and the live statistics worked out from type and equipment.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class KXBeamManager;
class KXBodyHalo;
class KXEquipmentArmor;
class KXEquipmentCapacitor;
class KXEquipmentEngine;
class KXEquipmentJumpdrive;
class KXEquipmentLauncher;
class KXEquipmentModule;
class KXEquipmentShields;
class KXEquipmentWeapon;
class KXMissileManager;
class KXShip;
class KXShipAI;
class KXShipEquipment;
class KXShipInventoryManager;
class KXShipLauncher;
class KXShipWeapon;
class KXShotManager;
class KXSpaceJunkManager;
class KXWaypointManager;
class ObjectBlob;
class VYX;
class VYXLight;
class VYXObject;
class ZPHAnimImage;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHTrailManager;

// Owned by a slot of the system ships while in the current system, by a
// station's parked ships while parked, or briefly by the ship dealer; the
// flight manager makes the first player ship. Made after the game manager has
// its physics, shot and beam pools, space junk and equipment database
// registered (missing ones stay null). Main thread.
//
// Fitted equipment is never copied: slots point to the records of the
// equipment database. Equipment categories: 0 engine, 1 capacitor, 2 jump
// drive, 3 armour, 4 shields (one slot each; the slot argument is ignored),
// 5 modules (the type's module count), 6 weapons (one per gun mount),
// 7 launchers (one per launcher mount); any other category has no slot.
class KXShipObject
{
public:
	// Builds the instance (a hidden light in the scene, its own waypoint
	// store, a cargo hold) and gives it the type (setShip). scene and trails
	// are not owned.
	KXShipObject(VYX* scene, ZPHTrailManager* trails, KXShip* type);
	// Takes the object and the light out of the scene and deletes the engine
	// trails, slots, waypoint store, hold and AI.
	virtual ~KXShipObject();
	KXShipObject(const KXShipObject&) = delete;
	KXShipObject& operator=(const KXShipObject&) = delete;

	// Gives the instance a type with the starting fitting: engine, jump drive,
	// capacitor, armour and shields of UID 1, empty modules, the UID 1 gun and
	// launcher in every mount, and one unit of ammunition (8, 100) in the hold
	// per launcher mount; current shields, hull and energy start at the type's
	// base values. Re-typing prints "Setting Ship Object to Null!" and drops
	// the old object, trails and slots. A null type changes nothing.
	void setShip(KXShip* type);
	KXShip* getShip() const { return ship; }
	// The ship's object in the scene (owned by the scene); null after
	// removeShip. getPos points at its position.
	VYXObject* getShipObject() const { return shipObject; }
	point3df* getPos() const;

	// Shared drawing objects (not owned): the shield-hit sphere, the jump-in
	// bubble and jump-out glow billboards, the engine flare.
	void setShieldObject(VYXObject* o) { shieldHitObject = o; }
	void setJumpBillboards(KXBodyHalo* bubble, KXBodyHalo* charge);
	void setEngineFlares(KXBodyHalo* flare) { engineFlare = flare; }
	VYXObject* getShieldObject() const { return shieldHitObject; }
	KXBodyHalo* getJumpBubble() const { return jumpBubble; }
	KXBodyHalo* getWarpChargeImage() const { return warpChargeImg; }
	KXBodyHalo* getEngineFlare() const { return engineFlare; }

	// Deletes the previous AI, takes ai (may be null) and binds it.
	void setShipAI(KXShipAI* ai);
	KXShipAI* getShipAI() const { return shipAI.get(); }
	KXShipInventoryManager* getInventory() const { return inventory.get(); }
	KXWaypointManager* getWaypoints() const { return waypoints.get(); }

	// Out of the scene for good: deletes the object, hides the light, empties
	// the hold and lets the engine trails fade.
	void removeShip();
	// Docked or parked: hides object and light and deletes the engine trails.
	void removeShipFromSpaceflight();
	// Back in flight: shows object and light, one new trail per engine.
	void addShipToSpaceFlight();

	// Equipment by category and slot. setEquipment fails (false, no change)
	// when the slot does not exist or is occupied, or the record is of another
	// kind; a null record leaves the slot empty. removeEquipment returns the
	// record, null for an empty or missing slot. Each fit or removal from an
	// existing slot recomputes the statistics.
	int getNumEquipment(int category) const;
	bool setEquipment(int category, int slot, KXShipEquipment* item);
	KXShipEquipment* getEquipment(int category, int slot) const;
	KXShipEquipment* removeEquipment(int category, int slot);
	// Every slot of every equipment type of the database.
	void removeAllEquipment();

	bool setEngine(KXEquipmentEngine* item);
	bool setCapacitor(KXEquipmentCapacitor* item);
	bool setJumpdrive(KXEquipmentJumpdrive* item);
	bool setArmor(KXEquipmentArmor* item);
	bool setShields(KXEquipmentShields* item);
	KXEquipmentEngine* getEngine() const { return engine; }
	KXEquipmentCapacitor* getCapacitor() const { return capacitor; }
	KXEquipmentJumpdrive* getJumpdrive() const { return jumpDrive; }
	KXEquipmentArmor* getArmor() const { return armor; }
	KXEquipmentShields* getShields() const { return shields; }
	KXEquipmentEngine* removeEngine();
	KXEquipmentCapacitor* removeCapacitor();
	KXEquipmentJumpdrive* removeJumpdrive();
	KXEquipmentArmor* removeArmor();
	KXEquipmentShields* removeShields();

	int getNumModules() const { return static_cast<int>(modules.size()); }
	bool setModule(int i, KXEquipmentModule* item);
	KXEquipmentModule* getModule(int i) const;
	KXEquipmentModule* removeModule(int i);

	int getNumWeapons() const { return static_cast<int>(weapons.size()); }
	KXEquipmentWeapon* getWeapon(int i) const;
	KXShipWeapon* getShipWeapon(int i) const;
	bool setWeapon(int i, KXEquipmentWeapon* item);
	KXEquipmentWeapon* removeWeapon(int i);

	int getNumLaunchers() const { return static_cast<int>(launchers.size()); }
	KXEquipmentLauncher* getLauncher(int i) const;
	KXShipLauncher* getShipLauncher(int i) const;
	bool setLauncher(int i, KXEquipmentLauncher* item);
	KXEquipmentLauncher* removeLauncher(int i);
	// Launcher slot curLauncher; null when out of range.
	KXShipLauncher* getActiveLauncher() const { return getShipLauncher(curLauncher); }

	// Works out every live statistic from the type and the fitted equipment,
	// in single precision (see the .cpp).
	void computeAttributes();
	bool isAttributesComputed() const { return attributesComputed; }

	// The type's base values.
	int getBaseMaxShields() const;
	int getBaseMaxHull() const;
	int getBaseMaxEnergy() const;
	int getBaseWeightCapacity() const;
	float getBaseMaxVelocity() const;
	float getBaseMaxTurnRate() const;
	float getBaseMaxAcceleration() const;
	float getBaseMaxEngineRate() const;

	// Live values.
	int getMaxShields() const { return shieldMax; }
	int getMaxHull() const { return armorMax; }
	// The energy maximum truncated towards zero.
	int getMaxEnergy() const { return static_cast<int>(capacitorMax); }
	float getMaxVelocity() const { return maxVelocity; }
	float getMaxTurnRate() const { return turnRate; }
	float getMaxAcceleration() const { return maxAcceleration; }
	// Energy regained per second.
	float getMaxEngineRate() const { return engineRate; }
	// Cargo capacity in kilograms (the hold's limit).
	int getWeightCapacity() const { return weightCapacity; }
	// Light years: the live range, and the fitted drive's own (0 without).
	float getJumpRange() const { return jumpRange; }
	float getBaseJumpRange() const;
	float getJumpCoolDown() const { return jumpCoolDown; }
	float getMiningYeild() const { return miningYeildModifier; }
	// Shield charge per second.
	float getShieldRate() const { return shieldRate; }

	int getCurShields() const { return curShields; }
	int getCurHull() const { return curHull; }
	int getCurEnergy() const { return curEnergy; }
	// Clamped to 0 .. the shield maximum.
	void setCurShields(int v);
	// Unclamped (repairs and the console).
	void setCurHull(int v) { curHull = v; }
	// Above the energy maximum: the maximum truncated; then below 0: 0.
	void setCurEnergy(int v);

	float getHitRadius() const { return hitRadius; }
	void setHitRadius(float r) { hitRadius = r; }
	// The physics body's speed and velocity; 0 without a body.
	float getCurVelocity() const;
	point3df getCurVelocityVector() const;
	float getCurBoostMultiplier() const { return curBoostMultiplier; }
	float getMaxBoostMultiplier() const { return maxBoostMultiplier; }
	float getAccelMag() const { return accelMag; }
	const std::vector<int>& getShipTrails() const { return shipTrails; }
	VYXLight* getLight() const { return light; }
	ZPHAnimImage* getNormalEngines() const { return normalEngines; }

	// ------------------------------------------------------------ controls
	// The player's input, the AI and the system ships steer through these.
	// Disabling releases the trigger, the thrust and the turn first.
	void setControlsDisabled(bool b);
	bool isControlsDisabled() const { return controlsDisabled; }
	// v in -1..1, stored as its signed square; refused while the controls are
	// disabled or while boosting. The external form is never refused.
	void turnShip(float v);
	void turnShipExternal(float v);
	float getTurnMag() const { return turnMag; }
	float getCurTurnMag() const { return curTurnMag; }
	// t in 0..1 of the maximum acceleration along the nose, for this frame's
	// physics steps (repeat it every frame). Refused while the controls are
	// disabled; the external form (a launch) is never refused.
	void setThrust(float t);
	void setThrustExternal(float t);
	// The steering angle in degrees (the object's yaw is 180 minus it) and the
	// roll shown while not turning.
	void setShipAngle(float a) { shipAngle = a; }
	float getShipAngle() const { return shipAngle; }
	void setShipRoll(float r) { shipRoll = r; }
	float getShipRoll() const { return shipRoll; }
	// Boost (up to 5 x the top speed away from hazards) and all-stop (brakes
	// at 10 units/s per second); neither request is ever refused.
	void setBoosting(bool b);
	bool getBoosting() const { return isBoosting; }
	void setAllStop() { allStop = true; }
	bool getAllStop() const { return allStop; }
	// Trigger and missiles; refused while the controls are disabled (the
	// trigger also while boosting). fireMissiles asks every launcher for a
	// launch whatever b is.
	void fireGuns(bool b);
	bool getFiringGuns() const { return isFiringGuns; }
	void lockMissiles(bool b);
	bool getLockingMissiles() const { return isLockingMissiles; }
	void fireMissiles(bool b);
	// Hands every launcher the target: a system-ship slot (kind 0) or a
	// space-junk item (kind 1).
	void setMissileTarget(int idx, int kind);
	// 0: every gun together; 1: one after the other, each after the cool-down
	// of the one before; any other mode fires nothing.
	int getFireMode() const { return fireMode; }
	void setFireMode(int m) { fireMode = m; }
	int getCurGun() const { return curGun; }
	// Whether the last process found an asteroid or station close by.
	bool isNearHazard() const { return nearHazard; }
	float getJumpCooldownTimer() const { return jumpCoolDownTimer; }
	void setJumpCooldownTimer(float t) { jumpCoolDownTimer = t; }

	// ------------------------------------------------------------ the frame
	// One frame of ms milliseconds (see the .cpp for its steps).
	void process(float ms);
	// Energy and shield recharge for s seconds.
	void processSystems(float s);
	// Recomputes the near-hazard flag against the current system's belt and
	// stations (none without a registered system).
	void checkHazards();

	// Jump out: false (nothing changes) while the cool-down runs; otherwise
	// the ship brakes, shrinks, glows and fires its pulse, and burns one
	// "Antimatter" from the hold when it has one. jumpOutComplete is true
	// once the pulse has gone; the owner then removes or moves the ship.
	bool initJumpOut();
	void doJumpOut(float ms);
	bool jumpOutComplete() const { return jumpPulse; }
	bool isJumpingOut() const { return startJumpOut; }
	// Jump in: hidden for 2 s, grows in over 0.25 s, controls back at 5 s.
	void initJumpIn();
	void doJumpIn(float ms);
	bool isJumpingIn() const { return startJumpIn; }
	float getJumpTime() const { return jumpTime; }
	float getWarpChargeScale() const { return warpChargeScale; }
	float getWarpChargeAlpha() const { return warpChargeAlpha; }

	// Drawing, GL context current: the light and engine trails; then the jump
	// billboards, engine flames and flares, shield hits and the AI's drawing.
	void draw() const;
	void drawShields() const;
	void drawJumpOut() const;
	void drawJumpIn() const;

	// ------------------------------------------------------------ damage
	// One hit: damage points, the attacker's ship id (0: none) and the heading
	// in degrees at which the shield shows it. Shields go first; the player's
	// hit that takes an NPC's hull below zero pays its bounty.
	void hitShip(int damage, int attacker, float angle);
	// Starts a shield-hit animation slot (none free: not shown).
	void shieldHit(float angle);
	// Raises the shield glow by a while it is below 0.5, capped at 0.5.
	void setShieldAlpha(float a);
	float getShieldAlpha() const { return shieldAlpha; }
	// Slot i of the shield hits: frame (-1 free) and heading.
	int getShieldHitFrame(int i) const;
	float getShieldHitAngle(int i) const;
	// Below 1 hull: scatters some fitted items and the whole hold as space
	// junk (draws from the shared generator); otherwise nothing.
	void doExplode();

	// The ship's record (a new record, the caller deletes it) and the rebuild
	// from one. Position, angles and velocity are the owner's to save.
	ObjectBlob* saveShipState() const;
	void restoreShipState(ObjectBlob* record);

protected:
	// Plays a named sound (-1: none) if the player's ship is near enough: at
	// gain 1 / max(1, d / 5) while d / 5 < 200, d the distance to it.
	virtual void playShipSound(int sound) const;
	// Frame steps.
	void processShieldHits(float s);
	void processSmoke(float s);
	void processTurning(float s);
	void processGuns();
	void processBoost(float s);
	void processAllStop(float s);
	void processVisibility();
	// The object's yaw in degrees; 0 without an object.
	float getYaw() const;
	// The acceleration along the nose for thrust t.
	point3df thrustVector(float t) const;
	// A nozzle's place in the world: its offset (z moved by dz) turned by the
	// roll and the yaw, plus the ship's position.
	point3df nozzleInWorld(int i, float dz) const;
	// One junk item of the given contents at the ship (doExplode).
	void dropJunk(const int* contents) const;
	// The fitted-equipment items of the record.
	void saveEquipment(ObjectBlob* s) const;
	void restoreEquipment(const ObjectBlob& s);

	// Deletes the engine trails and forgets their ids.
	void deleteTrails();
	// One new trail per engine nozzle of the type.
	void makeTrails();
	// The fitted records in the order their modifiers are summed.
	std::vector<const KXShipEquipment*> fittedInOrder() const;
	// Adds a record's (attribute, modifier) pairs to the sums.
	void addModifiers(const KXShipEquipment* item);

	// Services (not owned).
	ZPHObjectPhysics* physics = nullptr;
	KXShotManager* shots = nullptr;
	KXBeamManager* beams = nullptr;
	KXMissileManager* missiles = nullptr;
	KXSpaceJunkManager* spaceJunk = nullptr;
	VYX* vyx = nullptr;
	COAL* audio = nullptr;
	ZPHTrailManager* trails = nullptr;

	// Shield hits: 64 slots of a 32-frame animation at 1/60 s a frame.
	int maxShieldHits = 64;
	int numShieldHitFrames = 32;
	float shieldHitFrameRate = 1.0f / 60.0f;
	std::vector<int> shieldHitFrame;
	std::vector<float> shieldHitFrameTime;
	std::vector<float> shieldHitAngle;

	// Shared drawing objects.
	VYXObject* shieldHitObject = nullptr;
	KXBodyHalo* warpChargeImg = nullptr;
	KXBodyHalo* jumpBubble = nullptr;
	KXBodyHalo* engineFlare = nullptr;
	ZPHAnimImage* normalEngines = nullptr;
	// Owned by the scene; follows the ship.
	VYXLight* light = nullptr;
	int shieldHitSound = -1;
	int hullHitSound = -1;

	std::unique_ptr<KXWaypointManager> waypoints;
	VYXObject* shipObject = nullptr;
	KXShip* ship = nullptr;
	std::unique_ptr<KXShipInventoryManager> inventory;
	std::unique_ptr<KXShipAI> shipAI;

	// Controls.
	float accelMag = 0;
	float turnMag = 0;
	float curTurnMag = 0;
	float shipAngle = 0;
	float shipRoll = 0;
	bool isFiringGuns = false;
	int curGun = 0;
	int prevGun = 0;
	int fireMode = 0;
	int curLauncher = 0;
	bool isFiringMissiles = false;
	bool isLockingMissiles = false;
	std::vector<std::unique_ptr<KXShipWeapon>> weapons;
	std::vector<std::unique_ptr<KXShipLauncher>> launchers;
	bool isBoosting = false;
	bool allStop = false;
	bool nearHazard = false;

	float hitRadius = 0;
	int curShields = 0;
	int curHull = 0;
	int curEnergy = 0;
	int curWeightCapacity = 0;
	float maxBoostMultiplier = 5.0f;
	float curBoostMultiplier = 1.0f;
	std::vector<int> shipTrails;
	float shieldAlpha = 0;
	float shieldAlphaRate = 0.25f;
	float shieldCharge = 0;
	float smokeTimer = 0;
	ZPHExplosionManager* explosions = nullptr;
	bool controlsDisabled = false;

	// Jumps.
	bool startJumpIn = false;
	float jumpTime = 0;
	bool jumpSoundPlayed = false;
	int warp_out_sound = -1;
	int warp_in_sound = -1;
	float warpChargeScale = 0;
	float warpChargeAlpha = 0;
	bool jumpPulse = false;
	bool startJumpOut = false;
	int speed_up_sound = -1;
	int speed_down_sound = -1;
	bool speedUpSoundPlayed = false;
	bool slowDownSoundPlayed = false;

	// Live statistics and the multipliers and sums behind them.
	bool attributesComputed = false;
	float engineRate = 0, engineRateModifier = 0;
	float maxAcceleration = 0, accelerationModifier = 0;
	float maxVelocity = 0, velocityModifier = 0;
	float turnRate = 0, turnRateModifier = 0;
	float capacitorMax = 0;
	float capacitorRate = 0;
	float capacitorModifier = 0;
	float capacitorCharge = 0;
	int shieldMax = 0;
	float shieldEnergyUsage = 10.0f;
	float shieldRate = 0;
	float shieldModifier = 0;
	int armorMax = 0;
	float armorModifier = 0;
	float jumpRate = 0;
	float jumpRange = 0;
	float jumpCoolDown = 0;
	float jumpRangeModifier = 0;
	float jumpCoolDownTimer = 0;
	float cargoModifier = 0;
	int weightCapacity = 0;
	float targetRange = 0, weaponDamageModifier = 0, weaponRateModifier = 0, launcherDamageModifier = 0,
		  launcherRateModifier = 0, launcherLockRateModifier = 0, damageTakenModifier = 0;
	float miningYeildModifier = 0;

	// Fitted records (owned by the equipment database).
	KXEquipmentEngine* engine = nullptr;
	KXEquipmentJumpdrive* jumpDrive = nullptr;
	KXEquipmentCapacitor* capacitor = nullptr;
	KXEquipmentArmor* armor = nullptr;
	KXEquipmentShields* shields = nullptr;
	std::vector<KXEquipmentModule*> modules;
};
