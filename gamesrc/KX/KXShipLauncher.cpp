// KXShipLauncher.cpp
// A missile-launcher slot: reloading from the hold, locking on, launching,
// and the slot's record.
#include "KXShipLauncher.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXEquipmentAmmo.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXTargetManager.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "VYXObject.h"

#include <cmath>

namespace
{
// The record name passed to every loadPoolArray call in loadState.
const char* const RECORD = "launcher";
// A missile leaves the rack 10 units/s faster than the ship, along its heading.
const float LAUNCH_PUSH = 10.0f;
// Each launch asks the missile pool for type 0, whatever the fitted record is.
const int MISSILE_TYPE = 0;

KXTargetManager* targetManager()
{
	KXGameManager* game = getGameManager();
	return game ? game->getTargetManager() : nullptr;
}
} // namespace

// Both managers are looked up once, here. If the missile pool was not registered yet, later
// launches use up the lock and the cool-down but spawn no missile.
KXShipLauncher::KXShipLauncher()
{
	if (getConfigManager())
	{
		audio = getConfigManager()->getAudioManager();
	}
	if (KXGameManager* gm = getGameManager())
	{
		missiles = gm->getMissileManager();
	}
}

void KXShipLauncher::setLauncher(KXEquipmentLauncher* l)
{
	// The loaded count is zeroed, so any missiles in the old launcher are lost, not returned to
	// the hold.
	launcherInfo = l;
	numShotsLeft = 0;
	ammoLoaded = -1;
}

int KXShipLauncher::getMaxAmmo() const
{
	return launcherInfo ? launcherInfo->getAmmoCapacity() : 0;
}

float KXShipLauncher::getLockingProgress() const
{
	if (!launcherInfo)
	{
		return 0.0f;
	}
	// A lock time of 0 locks in the first check: shown as complete.
	const float lockTime = launcherInfo->getLockTime();
	// A timer of 1.5 with a lock time of 2 shows 0.75. The timer can overshoot by one step before
	// updateLock clamps it, so the value can pass 1 for a frame.
	return lockTime > 0.0f ? lockTimer / lockTime : 1.0f;
}

int KXShipLauncher::loadAmmo(const KXEquipmentAmmo* a)
{
	if (!a)
	{
		return numShotsLeft;
	}
	// The new type replaces the old one even when they differ. Shots are added and then clamped:
	// with capacity 4 and 3 loaded, a unit worth 2 leaves 4 and the extra shot is lost.
	ammoLoaded = a->getAmmoType();
	numShotsLeft += a->getNumShots();
	if (numShotsLeft > getMaxAmmo())
	{
		numShotsLeft = getMaxAmmo();
	}
	return numShotsLeft;
}

bool KXShipLauncher::reload()
{
	KXShipInventoryManager* hold = owner ? owner->getInventory() : nullptr;
	if (!launcherInfo || !hold)
	{
		return false;
	}
	// The hold is scanned in line order, and the first line whose record matches the launcher's
	// ammunition type is used.
	for (int i = 0; i < hold->getNumItems(); i++)
	{
		if (hold->getItemType(i) != ITEM_SHIP_EQUIPMENT || hold->getItemSubType(i) != EQUIP_AMMO)
		{
			continue;
		}
		// A record of another class is skipped, even on an ammo line.
		const auto* ammo = dynamic_cast<const KXEquipmentAmmo*>(hold->getShipEquipmentItem(i));
		if (ammo && ammo->getAmmoType() == launcherInfo->getAmmoType())
		{
			// One unit leaves the hold, and loadAmmo adds that record's shot count.
			hold->removeItem(i, 1);
			loadAmmo(ammo);
			return true;
		}
	}
	return false;
}

VYXObject* KXShipLauncher::ownerObject() const
{
	return owner ? owner->getShipObject() : nullptr;
}

void KXShipLauncher::process(float ms)
{
	if (!launcherInfo)
	{
		return;
	}
	// Timers and lock times count in seconds.
	const float s = ms / 1000.0f;
	if (cooldownTimer > 0.0f)
	{
		cooldownTimer = std::fmax(0.0f, cooldownTimer - s);
	}
	// Any request made with nothing loaded reloads instead.
	if ((firing || locking) && launcherInfo->getAmmoType() >= 0 && numShotsLeft <= 0)
	{
		firing = false;
		locking = false;
		reload();
		// The cool-down starts whether or not the reload found ammunition.
		cooldownTimer = launcherInfo->getDelay();
		return;
	}
	const VYXObject* o = ownerObject();
	// Locking needs both target fields set; (-1, -1) skips it.
	if (o && locking && targetIdx >= 0 && targetType >= 0)
	{
		updateLock(o, s);
	}
	// A launch is attempted on every request; launch itself still needs a lock and a finished
	// cool-down.
	if (o && firing)
	{
		launch(o);
	}
	// Cleared every frame, so a launch request lasts a single frame.
	firing = false;
}

void KXShipLauncher::updateLock(const VYXObject* o, float s)
{
	KXTargetManager* targets = targetManager();
	// With no target manager, the target is taken to be at the origin.
	const point3df target = targets ? targets->getTargetPos(targetIdx, targetType) : vec_zero;
	const point3df here = *o->getPos();
	// This is the yaw gap to the target's bearing, folded into 0..180. A heading of 350 and a
	// bearing of 10 give 340, which folds to 20.
	float off = std::fabs(o->getAngle()->y - getAngleY(target, here));
	if (off > 180.0f)
	{
		off = std::fabs(off - 360.0f);
	}
	// The cone is the full lock angle wide: a 30-degree lock angle accepts targets up to 15
	// degrees off the heading.
	if (distance(here, target) <= launcherInfo->getLockRange() && off <= launcherInfo->getLockAngle() / 2.0f)
	{
		if (lockTimer < launcherInfo->getLockTime())
		{
			lockTimer += s;
		}
		else
		{
			// Once locked, locking is cleared, so later frames re-check range and cone only if the
			// ship asks for locking again.
			lockTimer = launcherInfo->getLockTime();
			locked = true;
			locking = false;
		}
	}
	else
	{
		// Leaving range or cone drops the lock and restarts the timer, and the request stays
		// active.
		lockTimer = 0.0f;
		locked = false;
		locking = true;
	}
}

void KXShipLauncher::launch(const VYXObject* o)
{
	if (cooldownTimer > 0.0f || !locked)
	{
		return;
	}
	// Each launch uses up the lock and restarts the cool-down.
	lockTimer = 0.0f;
	cooldownTimer = launcherInfo->getDelay();
	const float yaw = o->getAngle()->y;
	// The rack's offset is not turned with the ship.
	const point3df at = position + *o->getPos();
	const point3df velocity =
		owner->getCurVelocityVector() + rotate({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, yaw) * LAUNCH_PUSH;
	// The guard keeps the count from going below 0 for launchers that fire without loaded shots.
	if (numShotsLeft > 0)
	{
		numShotsLeft--;
	}
	KXTargetManager* targets = targetManager();
	if (missiles)
	{
		// The shooter id is 0 when there is no target manager.
		missiles->launchMissile(MISSILE_TYPE, at, velocity, yaw, targetIdx, targetType,
								targets ? targets->getShipID(owner) : 0);
	}
	locked = false;
}

void KXShipLauncher::saveState(ObjectBlob* state) const
{
	// Only these nine values are written. The records, pointers, mount offset, numSlots and
	// loadedAmmo are not part of the record.
	state->addData("firing", &firing, D_BOOL, 1);
	state->addData("locking", &locking, D_BOOL, 1);
	state->addData("cooldownTimer", &cooldownTimer, D_FLOAT, 1);
	state->addData("lockTimer", &lockTimer, D_FLOAT, 1);
	state->addData("locked", &locked, D_BOOL, 1);
	state->addData("targetIdx", &targetIdx, D_INT, 1);
	state->addData("targetType", &targetType, D_INT, 1);
	state->addData("ammoLoaded", &ammoLoaded, D_INT, 1);
	state->addData("numShotsLeft", &numShotsLeft, D_INT, 1);
}

void KXShipLauncher::loadState(ObjectBlob* state)
{
	const ObjectBlob& s = *state;
	// Each key must match the name saveState writes. A key renamed on one side only leaves that
	// field unchanged on load.
	loadPoolArray(s, RECORD, "firing", &firing, 1);
	loadPoolArray(s, RECORD, "locking", &locking, 1);
	loadPoolArray(s, RECORD, "cooldownTimer", &cooldownTimer, 1);
	loadPoolArray(s, RECORD, "lockTimer", &lockTimer, 1);
	loadPoolArray(s, RECORD, "locked", &locked, 1);
	loadPoolArray(s, RECORD, "targetIdx", &targetIdx, 1);
	loadPoolArray(s, RECORD, "targetType", &targetType, 1);
	loadPoolArray(s, RECORD, "ammoLoaded", &ammoLoaded, 1);
	loadPoolArray(s, RECORD, "numShotsLeft", &numShotsLeft, 1);
}
