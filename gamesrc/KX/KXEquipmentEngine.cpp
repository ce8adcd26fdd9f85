// KXEquipmentEngine.cpp
#include "KXEquipmentEngine.h"

// Tags the base record as an engine for code reading its type.
KXEquipmentEngine::KXEquipmentEngine()
{
	type = EQUIP_ENGINE;
}

KXEquipmentEngine::~KXEquipmentEngine() = default;
