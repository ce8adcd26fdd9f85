// KXWeaponManager.h
// The station weapon table: every gun and missile launcher a weapon market
// lists, read from weapons.txt at start-up.
#pragma once

#include "KX/cataloguehelper.h"

#include <memory>
#include <string>
#include <vector>

class KXWeapon;

// Created once by the flight manager, registered with the game manager
// (getWeaponManager) and deleted at exit. Its only reader is the station
// weapon market screen, which the game never opens; ships fit and fire the
// equipment database's guns and launchers instead.
//
// weapons.txt: one row per line, 16 fields separated by ';' (runs of ';'
// count as one, so no field may be empty): type; sub-type; weight; ammunition
// type; damage; energy per shot; delay; speed; lock time; lock range; lock
// angle; launcher capacity; base price; name; description; icon file below
// /assets/images/itemicons/. Lines starting with '#' and empty lines are
// skipped. A row's index is its position among the rows.
class KXWeaponManager
{
public:
	static constexpr const char* WEAPONS_FILE = "/assets/systemdata/weapons.txt";
	static constexpr int WEAPON_FIELDS = 16;

	// Reads the weapon table with its icons (needs the GL context).
	KXWeaponManager();
	// Reads the table at file (below the executable's folder), icons made by
	// loadIcon: tests read the table without GL.
	KXWeaponManager(const char* file, KXIconLoader loadIcon);
	virtual ~KXWeaponManager();
	KXWeaponManager(const KXWeaponManager&) = delete;
	KXWeaponManager& operator=(const KXWeaponManager&) = delete;

	// Reads the file and appends its rows. A file that cannot be read prints
	// a message and adds nothing; a row with fewer than 16 fields is skipped
	// with a message naming its line; an icon that cannot be loaded leaves the
	// row without a picture.
	void init();

	// Appends a row; the table owns it (null is ignored).
	void addWeapon(KXWeapon* w);
	int getNumWeapons() const { return static_cast<int>(weapons.size()); }
	// Row i; null when i is not a row.
	KXWeapon* getWeapon(int i) const;
	// The first row of that type and sub-type; null when none.
	KXWeapon* getWeapon(int type, int subType) const;
	// The row's index; -1 when it is not in the table.
	int getWeaponIdx(const KXWeapon* w) const;

private:
	// Fills a row from the 16 fields of one line.
	std::unique_ptr<KXWeapon> makeWeapon(const std::vector<std::string>& fields) const;

	std::string file;
	KXIconLoader loadIcon;
	std::vector<std::unique_ptr<KXWeapon>> weapons;
};
