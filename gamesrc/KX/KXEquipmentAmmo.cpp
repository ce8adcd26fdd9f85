// KXEquipmentAmmo.cpp
#include "KXEquipmentAmmo.h"

// Tags the base record as ammunition for code that reads its type.
KXEquipmentAmmo::KXEquipmentAmmo()
{
	type = EQUIP_AMMO;
}

KXEquipmentAmmo::~KXEquipmentAmmo() = default;
