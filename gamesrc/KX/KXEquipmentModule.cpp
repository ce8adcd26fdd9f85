// KXEquipmentModule.cpp
#include "KXEquipmentModule.h"

// Tags the base record as a module for code reading its type.
KXEquipmentModule::KXEquipmentModule()
{
	type = EQUIP_MODULE;
}

KXEquipmentModule::~KXEquipmentModule() = default;
