// KXEquipmentShields.cpp
#include "KXEquipmentShields.h"

// Tags the base record as shields for code reading its type.
KXEquipmentShields::KXEquipmentShields()
{
	type = EQUIP_SHIELDS;
}

KXEquipmentShields::~KXEquipmentShields() = default;
