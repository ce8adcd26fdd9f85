// KXEquipmentJumpdrive.cpp
#include "KXEquipmentJumpdrive.h"

// Tags the base record as a jump drive for code reading its type.
KXEquipmentJumpdrive::KXEquipmentJumpdrive()
{
	type = EQUIP_JUMPDRIVE;
}

KXEquipmentJumpdrive::~KXEquipmentJumpdrive() = default;
