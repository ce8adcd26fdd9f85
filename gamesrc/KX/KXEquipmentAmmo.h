// KXEquipmentAmmo.h
// The ammunition record of the equipment database.
#pragma once

#include "KX/KXShipEquipment.h"

// Ammunition: never fitted, it stacks in holds and storage and loads guns and launchers of its ammunition type. Made
// and owned by KXShipEquipmentManager; the loader fills it through the setters.
class KXEquipmentAmmo : public KXShipEquipment
{
public:
	KXEquipmentAmmo();
	~KXEquipmentAmmo() override;

	// Matched against the guns' and launchers' ammunition type.
	int getAmmoType() const { return ammoType; }
	void setAmmoType(int v) { ammoType = v; }
	// Shots that one unit loads.
	int getNumShots() const { return numShots; }
	void setNumShots(int v) { numShots = v; }

private:
	int ammoType = -1;
	int numShots = 0;
};
