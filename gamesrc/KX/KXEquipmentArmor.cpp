// KXEquipmentArmor.cpp
#include "KXEquipmentArmor.h"

// Tags the base record as armour for code that reads its type.
KXEquipmentArmor::KXEquipmentArmor()
{
	type = EQUIP_ARMOR;
}

KXEquipmentArmor::~KXEquipmentArmor() = default;
