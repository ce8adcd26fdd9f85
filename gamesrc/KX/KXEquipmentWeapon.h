// KXEquipmentWeapon.h
// A gun record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// A gun: projectiles (weapon type 0) or a beam (type 1). Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentWeapon : public KXShipEquipment
{
public:
	KXEquipmentWeapon();
	~KXEquipmentWeapon() override;

	// 0 fires projectiles, 1 a beam.
	int getWeaponType() const { return weaponType; }
	void setWeaponType(int v) { weaponType = v; }
	// Shot kind (0 laser, 1 plasma, 2 bullet) or beam kind (0 purple, 1 red).
	int getWeaponSubType() const { return weaponSubType; }
	void setWeaponSubType(int v) { weaponSubType = v; }
	// Ammunition type it loads; negative: needs none.
	int getAmmoType() const { return ammoType; }
	void setAmmoType(int v) { ammoType = v; }
	// Shots held loaded.
	int getAmmoCapacity() const { return ammoCapacity; }
	void setAmmoCapacity(int v) { ammoCapacity = v; }
	// Damage per hit.
	int getDamage() const { return damage; }
	void setDamage(int v) { damage = v; }
	// Energy per shot or per beam start.
	float getEnergyUsage() const { return energyUsage; }
	void setEnergyUsage(float v) { energyUsage = v; }
	// Seconds between shots (after a beam ends, before the next).
	float getDelay() const { return delay; }
	void setDelay(float v) { delay = v; }
	// Seconds a beam stays on.
	float getSustain() const { return sustain; }
	void setSustain(float v) { sustain = v; }
	// Shot speed (a beam's growth speed).
	float getVelocity() const { return velocity; }
	void setVelocity(float v) { velocity = v; }

private:
	int weaponType = -1;
	int weaponSubType = 0;
	int ammoType = 0;
	int ammoCapacity = 0;
	int damage = 0;
	float energyUsage = 0.0f;
	float delay = 0.0f;
	float sustain = 0.0f;
	float velocity = 0.0f;
};
