// KXEquipmentCapacitor.cpp
#include "KXEquipmentCapacitor.h"

// Tags the base record as a capacitor for code reading its type.
KXEquipmentCapacitor::KXEquipmentCapacitor()
{
	type = EQUIP_CAPACITOR;
}

KXEquipmentCapacitor::~KXEquipmentCapacitor() = default;
