// KXEquipmentLauncher.h
// A missile launcher record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// A missile launcher: locks on a target and launches missiles. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentLauncher : public KXShipEquipment
{
public:
	KXEquipmentLauncher();
	~KXEquipmentLauncher() override;

	// Ammunition type it loads; negative: needs none.
	int getAmmoType() const { return ammoType; }
	void setAmmoType(int v) { ammoType = v; }
	// Energy per launch; stored, nothing reads it.
	float getEnergyUsage() const { return energyUsage; }
	void setEnergyUsage(float v) { energyUsage = v; }
	// Seconds between launches.
	float getDelay() const { return delay; }
	void setDelay(float v) { delay = v; }
	// Seconds a target must stay in the lock cone.
	float getLockTime() const { return lockTime; }
	void setLockTime(float v) { lockTime = v; }
	// Greatest lock distance.
	float getLockRange() const { return lockRange; }
	void setLockRange(float v) { lockRange = v; }
	// Lock cone in degrees.
	float getLockAngle() const { return lockAngle; }
	void setLockAngle(float v) { lockAngle = v; }
	// Shown in the information block only.
	int getLauncherCapacity() const { return launcherCapacity; }
	void setLauncherCapacity(int v) { launcherCapacity = v; }
	// Missiles held loaded.
	int getAmmoCapacity() const { return ammoCapacity; }
	void setAmmoCapacity(int v) { ammoCapacity = v; }

private:
	int ammoType = -1;
	float energyUsage = 0.0f;
	float delay = 0.0f;
	float lockTime = 0.0f;
	float lockRange = 0.0f;
	float lockAngle = 0.0f;
	int launcherCapacity = 0;
	int ammoCapacity = 0;
};
