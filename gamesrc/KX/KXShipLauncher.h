// KXShipLauncher.h
// One missile-launcher slot of a ship: the fitted launcher record, its
// target, lock and cool-down, and the missiles loaded.
#pragma once

#include "primitives.h"

#include <vector>

class COAL;
class KXEquipmentAmmo;
class KXEquipmentLauncher;
class KXMissileManager;
class KXShipObject;
class ObjectBlob;
class VYXObject;

// Made by the ship for every launcher mount of its type when the type is set,
// and deleted with it (KXShipObject::setShip). The launcher record belongs to
// the equipment database; null is an empty slot. The ship renews the lock
// request every frame while its lock control is held, asks for launches and
// runs process() every frame.
//
// Locking: while the target stays within the record's lock range and inside
// its lock cone about the ship's heading, the lock timer runs; after the lock
// time the target is locked, and the lock holds until a launch uses it or a
// later lock request finds the target outside range or cone. Launching: a
// request lasts one frame and launches one missile at a locked target once
// the cool-down is over. A request with no missiles loaded reloads one unit
// from the hold instead. Targets are resolved by the target manager; a target
// that is gone sits at the origin (locks do not check that it is alive).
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
	// The lock timer over the record's lock time; 1 for a lock time of 0 or
	// less, 0 for an empty slot.
	float getLockingProgress() const;

	// As for guns, with the launcher record's ammunition type.
	int loadAmmo(const KXEquipmentAmmo* a);
	bool reload();

	// ms in milliseconds: the cool-down, locking and launching. Nothing for an
	// empty slot.
	void process(float ms);

	// The slot's record ("launcher%i" in the ship's record). Loading reads the
	// same keys; a missing key, or one of another size, leaves its field.
	void saveState(ObjectBlob* state) const;
	void loadState(ObjectBlob* state);

protected:
	// The owner's scene object, or null (no owner, or a ship out of space).
	VYXObject* ownerObject() const;
	// The lock step and the launch step of process().
	void updateLock(const VYXObject* o, float s);
	void launch(const VYXObject* o);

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
