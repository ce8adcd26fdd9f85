// KXShipLauncher.cpp
#include "KXShipLauncher.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXGameManager.h"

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
	launcherInfo = l;
	numShotsLeft = 0;
	ammoLoaded = -1;
}

int KXShipLauncher::getMaxAmmo() const
{
	return launcherInfo ? launcherInfo->getAmmoCapacity() : 0;
}
