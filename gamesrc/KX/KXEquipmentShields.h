// KXEquipmentShields.h
// A shield generator record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// A shield generator: its capacity multiplies the hull's base shields. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentShields : public KXShipEquipment
{
public:
	KXEquipmentShields();
	~KXEquipmentShields() override;

	// Multiplier of the hull's base shields.
	float getCapacity() const { return capacity; }
	void setCapacity(float v) { capacity = v; }

private:
	float capacity = 1.0f;
};
