// KXShipLauncher.h
// One missile-launcher slot of a ship: the fitted launcher record, its
// target, lock and cool-down, and the missiles loaded.
#pragma once

#include "primitives.h"

#include <vector>

class COAL;
class KXEquipmentLauncher;
class KXMissileManager;
class KXShipObject;

// Made by the ship for every launcher mount of its type when the type is set,
// and deleted with it (KXShipObject::setShip). The launcher record belongs to
// the equipment database; null is an empty slot.
//
// The slot's data for now: fitting, mount, target and state. Locking,
// launching, reloading and the slot record come with the weapons.
class KXShipLauncher
{
public:
	// Takes the sound manager and the missile pool as registered now (either
	// may be null); no launcher, no target (-1, -1), nothing loaded.
	KXShipLauncher();
	virtual ~KXShipLauncher() = default;
	KXShipLauncher(const KXShipLauncher&) = delete;
	KXShipLauncher& operator=(const KXShipLauncher&) = delete;

	// Fits l (null empties the slot): no missiles left, nothing loaded; the
	// lock and the target stay.
	void setLauncher(KXEquipmentLauncher* l);
	KXEquipmentLauncher* getLauncherInfo() const { return launcherInfo; }

	void setOwner(KXShipObject* o) { owner = o; }
	KXShipObject* getOwner() const { return owner; }
	// The mount offset in model space (a launch uses it unturned).
	void setPosition(point3df p) { position = p; }
	point3df getPosition() const { return position; }

	// Target: (system-ship slot, 0) or (space-junk index, 1); (-1, -1) none.
	void setTarget(int idx, int kind)
	{
		targetIdx = idx;
		targetType = kind;
	}
	int getTargetIdx() const { return targetIdx; }
	int getTargetType() const { return targetType; }
	void setLocking(bool l) { locking = l; }
	bool isLocking() const { return locking; }
	bool isLocked() const { return locked; }
	void setFiring(bool f) { firing = f; }
	bool isFiring() const { return firing; }

	float getCooldownTimer() const { return cooldownTimer; }
	int getNumShotsLeft() const { return numShotsLeft; }
	// The record's ammunition capacity; 0 for an empty slot.
	int getMaxAmmo() const;
	int getAmmoLoaded() const { return ammoLoaded; }

protected:
	COAL* audio = nullptr;
	KXMissileManager* missiles = nullptr;
	KXEquipmentLauncher* launcherInfo = nullptr;
	KXShipObject* owner = nullptr;
	point3df position = {0, 0, 0};
	bool firing = false;
	bool locking = false;
	float cooldownTimer = 0.0f;
	float lockTimer = 0.0f;
	bool locked = false;
	int targetIdx = -1;
	int targetType = -1;
	// Kept for the slot record's layout; nothing uses them.
	int numSlots = 0;
	std::vector<int> loadedAmmo;
	int ammoLoaded = -1;
	int numShotsLeft = 0;
};
