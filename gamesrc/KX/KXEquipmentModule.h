// KXEquipmentModule.h
// A module record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// A module: it works only through its attribute modifiers. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentModule : public KXShipEquipment
{
public:
	KXEquipmentModule();
	~KXEquipmentModule() override;

	// Always -1: no module text names a module type.
	int getModuleType() const { return moduleType; }
	void setModuleType(int v) { moduleType = v; }

private:
	int moduleType = -1;
};
