// KXShipInventoryManager.cpp
#include "KXShipInventoryManager.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipObject.h"

#include <cstdint>

KXShipInventoryManager::KXShipInventoryManager(KXShipObject* owner_in)
	: owner(owner_in)
{
}

KXShipInventoryManager::KXShipInventoryManager(KXShipObject* owner_in, KXOreManager* ore_in, KXMarketManager* market_in,
											   KXShipEquipmentManager* shipEquipment_in,
											   KXSpecialItemManager* specialItems_in)
	: KXInventory(ore_in, market_in, shipEquipment_in, specialItems_in)
	, owner(owner_in)
{
}

KXShipInventoryManager::~KXShipInventoryManager() = default;

int KXShipInventoryManager::getMaxWeight() const
{
	return owner ? owner->getWeightCapacity() : 0;
}

int KXShipInventoryManager::getFreeWeight() const
{
	return getMaxWeight() - totalWeight;
}

// The load is worked out in 64 bits: any count may arrive here (the console
// passes what it is given), and the product must not wrap into a weight
// that seems to fit.
bool KXShipInventoryManager::addHoldItem(int type, int subType, int id, int n)
{
	int64_t load = static_cast<int64_t>(totalWeight) + static_cast<int64_t>(getItemWeight(type, subType, id)) * n;
	if (load > getMaxWeight())
	{
		return false;
	}
	addItem(type, subType, id, n);
	return true;
}

bool KXShipInventoryManager::addHoldItem(const KXShipEquipment* record, int n)
{
	if (!record)
	{
		return false;
	}
	return addHoldItem(ITEM_SHIP_EQUIPMENT, record->getType(), record->getUID(), n);
}
