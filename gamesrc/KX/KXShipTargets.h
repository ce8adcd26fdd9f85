// KXShipTargets.h
// What the weapons and the target manager ask of the ships of the current
// star system.
#pragma once

class KXShipObject;

// The system ships implement this: the launchers' and missiles' targets of
// kind 0 are slots of the system ships, and shots, beams and missiles carry
// the id of the ship that fired them. Kept this small so that the target
// manager and the guns can be built and tested before the system ships
// exist; tests fake it.
class KXShipTargets
{
public:
	virtual ~KXShipTargets() = default;

	// Whether the slot holds a live ship; false out of range.
	virtual bool isShipActive(int slot) const = 0;
	// The slot's ship, live or not; null out of range.
	virtual KXShipObject* getShip(int slot) const = 0;
	// The id of the slot holding that ship; 0 (no owner) when none does.
	virtual int getShipID(const KXShipObject* ship) const = 0;
};
