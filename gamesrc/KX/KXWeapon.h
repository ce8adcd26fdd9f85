// KXWeapon.h
// One row of the station weapon table: a gun or a missile launcher as a
// weapon market lists it.
#pragma once

#include "primitives.h"

#include <memory>
#include <optional>
#include <string>

class VYXGLImage;

// Made and owned by KXWeaponManager while it reads weapons.txt; never changed
// afterwards. The guns ships fit and fire are the equipment database's
// records, not these rows.
class KXWeapon
{
public:
	KXWeapon();
	virtual ~KXWeapon();
	KXWeapon(const KXWeapon&) = delete;
	KXWeapon& operator=(const KXWeapon&) = delete;

	// Kind and sub-kind (-1 until set): the equipment type (6 gun, 7
	// launcher) and the UID of the record the row mirrors.
	void setType(int t) { type = t; }
	int getType() const { return type; }
	void setSubType(int s) { subType = s; }
	int getSubType() const { return subType; }
	// Kilograms.
	void setWeight(int w) { weight = w; }
	int getWeight() const { return weight; }
	// Ammunition type used, -1 for none.
	void setAmmoType(int a) { ammoType = a; }
	int getAmmoType() const { return ammoType; }
	void setDamage(int d) { damage = d; }
	int getDamage() const { return damage; }
	// Energy per shot, seconds between shots, projectile speed in units/s.
	void setEnergyUsage(float e) { energyUsage = e; }
	float getEnergyUsage() const { return energyUsage; }
	void setDelay(float d) { delay = d; }
	float getDelay() const { return delay; }
	void setVelocity(float v) { velocity = v; }
	float getVelocity() const { return velocity; }
	// Lock-on time in seconds, range in units and cone in degrees.
	void setLockTime(float t) { lockTime = t; }
	float getLockTime() const { return lockTime; }
	void setLockRange(float r) { lockRange = r; }
	float getLockRange() const { return lockRange; }
	void setLockAngle(float a) { lockAngle = a; }
	float getLockAngle() const { return lockAngle; }
	// Missiles held; stored truncated towards zero (7.9 is 7).
	void setLauncherCapacity(float c) { launcherCapacity = truncateToInt(c); }
	int getLauncherCapacity() const { return launcherCapacity; }
	// Base price in credits.
	void setBasePrice(int p) { basePrice = p; }
	int getBasePrice() const { return basePrice; }
	// The icon, owned by the row (the previous one is deleted); null until set.
	void setIcon(VYXGLImage* image);
	VYXGLImage* getIcon() const { return icon.get(); }
	// The texts are copied; null until set.
	void setName(const char* n);
	const char* getName() const { return name ? name->c_str() : nullptr; }
	void setDescription(const char* d);
	const char* getDescription() const { return description ? description->c_str() : nullptr; }

private:
	int type = -1;
	int subType = -1;
	int weight = 0;
	int ammoType = -1;
	int damage = 0;
	float energyUsage = 0.0f;
	float delay = 0.0f;
	float velocity = 0.0f;
	float lockTime = 0.0f;
	float lockRange = 0.0f;
	float lockAngle = 0.0f;
	int launcherCapacity = 0;
	std::unique_ptr<VYXGLImage> icon;
	std::optional<std::string> name;
	std::optional<std::string> description;
	int basePrice = 0;
};
