// KXEquipmentJumpdrive.h
// A jump drive record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// A jump drive: how far one jump reaches. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentJumpdrive : public KXShipEquipment
{
public:
	KXEquipmentJumpdrive();
	~KXEquipmentJumpdrive() override;

	// Jump range in light years.
	float getRange() const { return range; }
	void setRange(float v) { range = v; }

private:
	float range = 1000.0f;
};
