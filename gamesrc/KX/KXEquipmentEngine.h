// KXEquipmentEngine.h
// An engine record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// An engine: its output multiplies the hull's base engine rate. Made and owned by
// KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentEngine : public KXShipEquipment
{
public:
	KXEquipmentEngine();
	~KXEquipmentEngine() override;

	// Multiplier of the hull's base engine rate.
	float getOutputRate() const { return outputRate; }
	void setOutputRate(float v) { outputRate = v; }

private:
	float outputRate = 1.0f;
};
