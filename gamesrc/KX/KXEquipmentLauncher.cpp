// KXEquipmentLauncher.cpp
#include "KXEquipmentLauncher.h"

// Tags the base record as a launcher for code reading its type.
KXEquipmentLauncher::KXEquipmentLauncher()
{
	type = EQUIP_LAUNCHER;
}

KXEquipmentLauncher::~KXEquipmentLauncher() = default;
