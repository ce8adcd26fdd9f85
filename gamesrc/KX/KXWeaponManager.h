// KXWeaponManager.h
// The station weapon table: for now the least the flight manager needs, a
// manager holding no table. "Periphery" replaces it with the real one, which
// reads the weapon table for the station weapon market.
#pragma once

// Created by the flight manager, registered with the game manager and deleted
// by the flight manager. Nothing in flight uses it.
class KXWeaponManager
{
public:
	KXWeaponManager() = default;
	virtual ~KXWeaponManager() = default;
	KXWeaponManager(const KXWeaponManager&) = delete;
	KXWeaponManager& operator=(const KXWeaponManager&) = delete;
};
