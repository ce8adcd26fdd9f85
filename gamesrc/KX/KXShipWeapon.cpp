// KXShipWeapon.cpp
// A gun slot: reloading from the hold, the cool-down, projectile shots and
// beams, and the slot's record.
#include "KXShipWeapon.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXBeamManager.h"
#include "KX/KXEquipmentAmmo.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXTargetManager.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <cmath>

namespace
{
const int WEAPON_PROJECTILE = 0;
const int WEAPON_BEAM = 1;
// A shot lives 5 s; a new beam is fed for 1 s, a held one for another
// quarter second each frame; beams are half a unit wide.
const float SHOT_LIFETIME = 5.0f;
const float BEAM_START_TIME = 1.0f;
const float BEAM_FEED_TIME = 0.25f;
const float BEAM_SIZE = 0.5f;
// Firing more than this far off the ship's motion adds the muzzle boost.
const float MUZZLE_BOOST_DEGREES = 135.0f;
const char* const RECORD = "weapon";
const point3df AXIS_Y = {0.0f, 1.0f, 0.0f};
const point3df AXIS_Z = {0.0f, 0.0f, 1.0f};
} // namespace

KXShipWeapon::KXShipWeapon()
{
	if (getConfigManager())
	{
		audio = getConfigManager()->getAudioManager();
	}
	if (KXGameManager* gm = getGameManager())
	{
		physics = gm->getPhysicsManager();
		beams = gm->getBeamManager();
		shots = gm->getShotManager();
	}
}

void KXShipWeapon::setWeapon(KXEquipmentWeapon* w)
{
	weaponInfo = w;
	curBeam = -1;
	numShotsLeft = 0;
	ammoLoaded = -1;
}

int KXShipWeapon::getMaxAmmo() const
{
	return weaponInfo ? weaponInfo->getAmmoCapacity() : 0;
}

int KXShipWeapon::loadAmmo(const KXEquipmentAmmo* a)
{
	if (!a)
	{
		return numShotsLeft;
	}
	ammoLoaded = a->getAmmoType();
	numShotsLeft += a->getNumShots();
	if (numShotsLeft > getMaxAmmo())
	{
		numShotsLeft = getMaxAmmo();
	}
	return numShotsLeft;
}

bool KXShipWeapon::reload()
{
	KXShipInventoryManager* hold = owner ? owner->getInventory() : nullptr;
	if (!weaponInfo || !hold)
	{
		return false;
	}
	for (int i = 0; i < hold->getNumItems(); i++)
	{
		if (hold->getItemType(i) != ITEM_SHIP_EQUIPMENT || hold->getItemSubType(i) != EQUIP_AMMO)
		{
			continue;
		}
		const auto* ammo = dynamic_cast<const KXEquipmentAmmo*>(hold->getShipEquipmentItem(i));
		if (ammo && ammo->getAmmoType() == weaponInfo->getAmmoType())
		{
			hold->removeItem(i, 1);
			loadAmmo(ammo);
			return true;
		}
	}
	return false;
}

VYXObject* KXShipWeapon::ownerObject() const
{
	return owner ? owner->getShipObject() : nullptr;
}

point3df KXShipWeapon::mountPoint() const
{
	const VYXObject* o = ownerObject();
	const point3df* angle = o->getAngle();
	return rotate(rotate(position, AXIS_Z, angle->z), AXIS_Y, angle->y) + *o->getPos();
}

int KXShipWeapon::ownerID() const
{
	KXGameManager* game = getGameManager();
	KXTargetManager* targets = game ? game->getTargetManager() : nullptr;
	return targets ? targets->getShipID(owner) : 0;
}

void KXShipWeapon::startBeamCooldown()
{
	if (weaponInfo->getDelay() > 0.0f)
	{
		cooldownTimer = weaponInfo->getDelay();
		return;
	}
	// Without a delay no cool-down would ever run out to make the gun ready
	// again: it is ready at once, and lets go of the spent beam so that the
	// next feed starts a new one.
	ready = true;
	letGoOfBeam();
}

void KXShipWeapon::letGoOfBeam()
{
	curBeam = -1;
	const VYXObject* o = ownerObject();
	if (o && beams && beams->beamIsActive(oldBeam) && beams->getBeamOwner(oldBeam) == ownerID())
	{
		beams->moveBeam(oldBeam, mountPoint(), o->getAngle()->y, 0.0f);
	}
}

void KXShipWeapon::process(float ms)
{
	if (!weaponInfo)
	{
		return;
	}
	const float s = ms / 1000.0f;
	if (cooldownTimer > 0.0f)
	{
		cooldownTimer -= s;
		if (cooldownTimer <= 0.0f)
		{
			cooldownTimer = 0.0f;
			ready = true;
		}
	}
	// Releasing the trigger ends a beam at once.
	if (sustainTimer > 0.0f && firing)
	{
		sustainTimer = std::fmax(0.0f, sustainTimer - s);
	}
	else
	{
		sustainTimer = 0.0f;
	}
	// A beam's cool-down starts when its sustain ends.
	if (sustainTimer == 0.0f && !ready && cooldownTimer == 0.0f)
	{
		startBeamCooldown();
	}
	if (weaponInfo->getWeaponType() == WEAPON_PROJECTILE)
	{
		fireProjectile();
	}
	else if (weaponInfo->getWeaponType() == WEAPON_BEAM)
	{
		fireBeam();
	}
}

void KXShipWeapon::fireProjectile()
{
	const VYXObject* o = ownerObject();
	if (!weaponInfo || !firing || cooldownTimer != 0.0f || !o ||
		static_cast<float>(owner->getCurEnergy()) < weaponInfo->getEnergyUsage())
	{
		return;
	}
	const float delay = weaponInfo->getDelay();
	if (weaponInfo->getAmmoType() >= 0 && numShotsLeft <= 0)
	{
		reload();
		cooldownTimer = delay;
		return;
	}
	cooldownTimer = delay;

	const float yaw = o->getAngle()->y;
	const float speed = weaponInfo->getVelocity();
	const point3df forward = rotate({0.0f, 0.0f, speed}, AXIS_Y, yaw);
	const point3df shipVelocity = physics ? physics->getObjectVelocity(o) : vec_zero;
	// Firing against the ship's motion adds a push of up to one unit/s; a
	// ship without a speed limit (no body) gets none.
	float k = 0.0f;
	const float maxVelocity = physics ? physics->getObjectMaxVelocity(o) : 0.0f;
	if (std::fabs(getAngleY(forward, vec_zero) - getAngleY(shipVelocity, vec_zero)) > MUZZLE_BOOST_DEGREES &&
		maxVelocity > 0.0f)
	{
		k = magnitude(shipVelocity) / maxVelocity;
	}
	point3df velocity = forward + shipVelocity + normal3d(forward) * k;
	// A shot never leaves slower than the weapon's speed.
	if (magnitude(velocity) < speed)
	{
		velocity = normal3d(velocity) * speed;
	}
	if (numShotsLeft > 0)
	{
		numShotsLeft--;
	}
	if (shots)
	{
		shots->addShot(weaponInfo->getWeaponSubType(), SHOT_LIFETIME, mountPoint(), velocity, yaw, ownerID(),
					   weaponInfo->getDamage());
	}
	owner->setCurEnergy(static_cast<int>(static_cast<float>(owner->getCurEnergy()) - weaponInfo->getEnergyUsage()));
}

void KXShipWeapon::fireBeam()
{
	const VYXObject* o = ownerObject();
	if (!weaponInfo || !o || !beams)
	{
		return;
	}
	const float yaw = o->getAngle()->y;
	// Cooling down after the sustain: the let-go beam fades at the gun.
	if (sustainTimer == 0.0f && !ready && cooldownTimer > 0.0f)
	{
		letGoOfBeam();
	}
	if (!firing)
	{
		return;
	}
	if (ready && static_cast<float>(owner->getCurEnergy()) >= weaponInfo->getEnergyUsage())
	{
		owner->setCurEnergy(static_cast<int>(static_cast<float>(owner->getCurEnergy()) - weaponInfo->getEnergyUsage()));
		sustainTimer = weaponInfo->getSustain();
		ready = false;
	}
	if (sustainTimer > 0.0f)
	{
		if (curBeam != -1)
		{
			beams->moveBeam(curBeam, mountPoint(), yaw, BEAM_FEED_TIME);
		}
		else
		{
			curBeam = beams->addBeam(weaponInfo->getWeaponSubType(), mountPoint(), yaw, BEAM_START_TIME,
									 weaponInfo->getVelocity(), BEAM_SIZE, ownerID(), weaponInfo->getDamage());
			oldBeam = curBeam;
		}
	}
}

void KXShipWeapon::saveState(ObjectBlob* state) const
{
	state->addData("firing", &firing, D_BOOL, 1);
	state->addData("ready", &ready, D_BOOL, 1);
	state->addData("cooldownTimer", &cooldownTimer, D_FLOAT, 1);
	state->addData("sustainTimer", &sustainTimer, D_FLOAT, 1);
	state->addData("curBeam", &curBeam, D_INT, 1);
	state->addData("oldBeam", &oldBeam, D_INT, 1);
	state->addData("ammoLoaded", &ammoLoaded, D_INT, 1);
	state->addData("numShotsLeft", &numShotsLeft, D_INT, 1);
}

void KXShipWeapon::loadState(ObjectBlob* state)
{
	const ObjectBlob& s = *state;
	loadPoolArray(s, RECORD, "firing", &firing, 1);
	loadPoolArray(s, RECORD, "ready", &ready, 1);
	loadPoolArray(s, RECORD, "cooldownTimer", &cooldownTimer, 1);
	loadPoolArray(s, RECORD, "sustainTimer", &sustainTimer, 1);
	loadPoolArray(s, RECORD, "curBeam", &curBeam, 1);
	loadPoolArray(s, RECORD, "oldBeam", &oldBeam, 1);
	loadPoolArray(s, RECORD, "ammoLoaded", &ammoLoaded, 1);
	loadPoolArray(s, RECORD, "numShotsLeft", &numShotsLeft, 1);
}
