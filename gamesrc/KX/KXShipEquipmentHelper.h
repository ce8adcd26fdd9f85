// KXShipEquipmentHelper.h
// Fits NPC ships with their standard equipment.
#pragma once

class KXShipObject;

// Made and owned by the NPC population; holds nothing. Fits from the
// equipment database of the game manager (none registered: every slot is
// left empty).
class KXShipEquipmentHelper
{
public:
	KXShipEquipmentHelper() = default;
	virtual ~KXShipEquipmentHelper() = default;

	// Unfits everything, then fills every slot of every equipment type with
	// the record of UID 1, but the gun mounts with the gun of UID 2; last
	// the hull, energy and shields are set to the new maxima. A record the
	// database lacks leaves its slots empty. Null ship: nothing.
	void equipShipDefault(KXShipObject* ship) const;
	// The same with the mining gun (UID 101) in the gun mounts.
	void equipMiningShip(KXShipObject* ship) const;

private:
	void equip(KXShipObject* ship, int gunUID) const;
};
