// KXEquipmentCapacitor.h
// A capacitor record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// A capacitor: its capacity multiplies the hull's base energy. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentCapacitor : public KXShipEquipment
{
public:
	KXEquipmentCapacitor();
	~KXEquipmentCapacitor() override;

	// Multiplier of the hull's base energy.
	float getCapacity() const { return capacity; }
	void setCapacity(float v) { capacity = v; }

private:
	float capacity = 1.0f;
};
