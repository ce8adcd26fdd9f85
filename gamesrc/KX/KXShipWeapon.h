// KXShipWeapon.h
// One gun slot of a ship: the fitted weapon record, its cool-down, loaded
// ammunition and firing state.
#pragma once

#include "primitives.h"

class COAL;
class KXBeamManager;
class KXEquipmentAmmo;
class KXEquipmentWeapon;
class KXShipObject;
class KXShotManager;
class ObjectBlob;
class VYXObject;
class ZPHObjectPhysics;

// Made by the ship for every gun mount of its type when the type is set, and
// deleted with it (KXShipObject::setShip). The weapon record belongs to the
// equipment database; null is an empty slot. The ship sets the slot firing
// from its controls and runs process() every frame.
//
// A projectile gun (weapon type 0) fires a shot into the shot pool whenever
// its cool-down is over, paying the record's energy each time; one that uses
// ammunition reloads one unit from the ship's hold instead of firing when it
// is empty. A beam gun (type 1) pays its energy once to start a beam, feeds
// it for up to the record's sustain time while the trigger stays down, then
// cools down for the record's delay while the detached beam fades at the gun.
// Shots and beams carry the owner's ship id, asked of the target manager.
class KXShipWeapon
{
public:
	// Takes the sound manager, physics and the shot and beam pools as they
	// are registered now (any may be null); no weapon, not firing, ready.
	KXShipWeapon();
	virtual ~KXShipWeapon() = default;
	KXShipWeapon(const KXShipWeapon&) = delete;
	KXShipWeapon& operator=(const KXShipWeapon&) = delete;

	// Fits w (null empties the slot); the loaded ammunition is dropped.
	void setWeapon(KXEquipmentWeapon* w);
	KXEquipmentWeapon* getWeaponInfo() const { return weaponInfo; }

	void setOwner(KXShipObject* o) { owner = o; }
	KXShipObject* getOwner() const { return owner; }
	// The mount offset in model space.
	void setPosition(point3df p) { position = p; }
	point3df getPosition() const { return position; }
	void setFiring(bool f) { firing = f; }
	bool isFiring() const { return firing; }

	// True exactly while the cool-down is 0.
	bool isReady() const { return cooldownTimer == 0.0f; }
	float getCooldownTimer() const { return cooldownTimer; }
	int getNumShotsLeft() const { return numShotsLeft; }
	// The record's ammunition capacity; 0 for an empty slot.
	int getMaxAmmo() const;
	int getAmmoLoaded() const { return ammoLoaded; }

	// Loads a: its ammunition type, and its shots per unit added to the shots
	// left up to getMaxAmmo(). Returns the shots left (unchanged for null).
	int loadAmmo(const KXEquipmentAmmo* a);
	// Takes one unit from the owner's hold: the first line of ammunition
	// (equipment type 8) of the weapon's ammunition type; false when there is
	// none (or no weapon, no owner).
	bool reload();

	// ms in milliseconds: the cool-down, the beam's sustain and the firing.
	// Nothing for an empty slot.
	void process(float ms);
	// One shot, when firing, cooled down and the owner has the energy.
	void fireProjectile();
	// Starts, feeds or lets go of the beam.
	void fireBeam();

	// The slot's record ("weapon%i" in the ship's record). Loading reads the
	// same keys; a missing key, or one of another size, leaves its field.
	void saveState(ObjectBlob* state) const;
	void loadState(ObjectBlob* state);

protected:
	// The owner's scene object, or null (no owner, or a ship out of space).
	VYXObject* ownerObject() const;
	// The mount turned by the owner's roll and then its yaw, at its position.
	point3df mountPoint() const;
	// The id that the shots and beams of the owner carry.
	int ownerID() const;
	// The cool-down that follows a beam: the record's delay; a delay of 0 or
	// less makes the gun ready at once for a new beam.
	void startBeamCooldown();
	// Stops feeding the beam: the last one started, while it is still the
	// owner's, is put on the gun with no feed time left, so it detaches.
	void letGoOfBeam();

	COAL* audio = nullptr;
	ZPHObjectPhysics* physics = nullptr;
	KXBeamManager* beams = nullptr;
	KXShotManager* shots = nullptr;
	KXEquipmentWeapon* weaponInfo = nullptr;
	KXShipObject* owner = nullptr;
	point3df position = {0, 0, 0};
	bool firing = false;
	bool ready = true;
	float cooldownTimer = 0.0f;
	float sustainTimer = 0.0f;
	int curBeam = -1;
	int oldBeam = -1;
	int ammoLoaded = -1;
	int numShotsLeft = 0;
};
