// KXShipObject.h
// One ship of the game, the player's or an NPC's.
#pragma once

// For now only the least that the cargo hold needs of a ship: its weight
// capacity. The ship instance (type, scene object, equipment slots, derived
// statistics) grows from here.
class KXShipObject
{
public:
	KXShipObject();
	virtual ~KXShipObject();

	// Cargo capacity in kilograms.
	int getWeightCapacity() const { return weightCapacity; }

protected:
	int weightCapacity = 0;
};
