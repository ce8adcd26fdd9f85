// KXEquipmentWeapon.cpp
#include "KXEquipmentWeapon.h"

// Tags the base record as a gun for code reading its type.
KXEquipmentWeapon::KXEquipmentWeapon()
{
	type = EQUIP_WEAPON;
}

KXEquipmentWeapon::~KXEquipmentWeapon() = default;
