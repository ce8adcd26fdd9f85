// KXShipWeapon.cpp
#include "KXShipWeapon.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameManager.h"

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
