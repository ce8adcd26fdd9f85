// KXShipInventoryManager.h
// A ship's cargo hold.
#pragma once

#include "KX/KXInventory.h"

class KXShipObject;

// An inventory limited by its ship's weight capacity. Every ship object makes
// one, owns it and deletes it with itself. Only addHoldItem checks the
// capacity; callers that fill the hold with addItem check the free weight
// themselves where they must.
class KXShipInventoryManager : public KXInventory
{
public:
	// owner is the ship that owns the hold (not owned; may be null, which
	// gives a capacity of 0). The catalogues come from the game manager.
	explicit KXShipInventoryManager(KXShipObject* owner);
	// The same with the given catalogues (not owned).
	KXShipInventoryManager(KXShipObject* owner, KXOreManager* ore, KXMarketManager* market,
						   KXShipEquipmentManager* shipEquipment, KXSpecialItemManager* specialItems);
	~KXShipInventoryManager() override;

	// The owner's weight capacity in kilograms.
	int getMaxWeight() const;
	// Capacity minus load; negative when the capacity fell below the load.
	int getFreeWeight() const;
	// Adds the n units when they fit the capacity: false, adding nothing,
	// when they do not (there is no partial fill).
	bool addHoldItem(int type, int subType, int id, int n);
	bool addHoldItem(const KXShipEquipment* record, int n);

private:
	KXShipObject* owner;
};
