// KXEquipmentArmor.h
// The armour record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// Armour plating: its capacity multiplies the hull's base hull points. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentArmor : public KXShipEquipment
{
public:
	KXEquipmentArmor();
	~KXEquipmentArmor() override;

	// Multiplier of the hull's base hull points.
	float getCapacity() const { return capacity; }
	void setCapacity(float v) { capacity = v; }

private:
	float capacity = 1.0f;
};
