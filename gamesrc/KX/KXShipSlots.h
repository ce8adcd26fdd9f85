// KXShipSlots.h
// The ships of the current star system as the space junk and hit detection
// reach them: by slot, slot 0 being the player's ship.
#pragma once

class VYXObject;

// What junk pick-up and hit detection need of the system ships: the system
// ships implement it, and the tests fake it. Slots run from 0 to getNumShips() - 1; a slot outside that range
// is inactive and docked, has id 0, no object, radius 0 and 0 shields, takes
// no hits and holds nothing.
class KXShipSlots
{
public:
	virtual ~KXShipSlots() = default;

	// Slots, active or not.
	virtual int getNumShips() const = 0;
	virtual bool isShipActive(int slot) const = 0;
	// A ship inside a station is neither hit nor collects anything.
	virtual bool isShipDocked(int slot) const = 0;
	// The ship's id (shot, beam and missile owners name ships by it).
	virtual int getShipID(int slot) const = 0;

	// The ship's engine object, whose position is the ship's (owned by the
	// ship); null out of range.
	virtual VYXObject* getShipObject(int slot) const = 0;
	// The ship's hit radius in world units.
	virtual float getShipHitRadius(int slot) const = 0;
	// The ship's current shields.
	virtual int getShipShields(int slot) const = 0;
	// One hit on the ship: damage points, the attacker's ship id (0: none) and
	// the heading in degrees at which its shield shows the hit.
	virtual void hitShip(int slot, int damage, int attacker, float angle) = 0;

	// Offers units of an item triple to the ship's cargo hold: true when the
	// whole amount fitted and was taken, false (nothing taken) otherwise.
	virtual bool addHoldItem(int slot, int type, int subType, int id, int amount) = 0;
	// The display name of an item triple as the ship's hold names it.
	virtual const char* getHoldItemName(int slot, int type, int subType, int id) const = 0;
};
