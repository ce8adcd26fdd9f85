// KXShipWeapon.h
// One gun slot of a ship: the fitted weapon record, its cool-down, loaded
// ammunition and firing state.
#pragma once

#include "primitives.h"

class COAL;
class KXBeamManager;
class KXEquipmentWeapon;
class KXShipObject;
class KXShotManager;
class ZPHObjectPhysics;

// Made by the ship for every gun mount of its type when the type is set, and
// deleted with it (KXShipObject::setShip). The weapon record belongs to the
// equipment database; null is an empty slot.
//
// The slot's data for now: fitting, mount and state. Reloading, firing and
// the slot record come with the weapons.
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

protected:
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
