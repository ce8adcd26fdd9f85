// KXInventory.cpp
// Item lines: stacking, taking, lookups through the catalogues.
#include "KXInventory.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXOreItem.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* const NO_RECORD = "ERROR";
} // namespace

KXInventory::KXInventory(KXOreManager* ore_in, KXMarketManager* market_in, KXShipEquipmentManager* shipEquipment_in,
						 KXSpecialItemManager* specialItems_in)
	: ore(ore_in)
	, market(market_in)
	, shipEquipment(shipEquipment_in)
	, specialItems(specialItems_in)
{
}

KXInventory::~KXInventory() = default;

int KXInventory::getItemType(int i) const
{
	return isValidLine(i) ? itemType[i] : -1;
}

int KXInventory::getItemSubType(int i) const
{
	return isValidLine(i) ? itemSubType[i] : -1;
}

int KXInventory::getItemId(int i) const
{
	return isValidLine(i) ? itemId[i] : -1;
}

int KXInventory::getItemAmount(int i) const
{
	return isValidLine(i) ? itemAmount[i] : 0;
}

int KXInventory::getItemWeight(int type, int subType, int id) const
{
	switch (type)
	{
	case ITEM_GOODS:
	{
		KXMarketItem* item = market ? market->getItem(subType) : nullptr;
		return item ? item->getWeight() : 0;
	}
	case ITEM_SHIP_EQUIPMENT:
	{
		KXShipEquipment* record = shipEquipment ? shipEquipment->getEquipmentFromUID(subType, id) : nullptr;
		return record ? record->getWeight() : 0;
	}
	case ITEM_ORE:
		return ore ? ore->getOreWeight(subType) : 0;
	case ITEM_SPECIAL:
		return specialItems ? specialItems->getItemWeight(subType) : 0;
	default:
		return 0;
	}
}

int KXInventory::getItemTotalWeight(int i) const
{
	if (!isValidLine(i))
	{
		return 0;
	}
	return getItemWeight(itemType[i], itemSubType[i], itemId[i]) * itemAmount[i];
}

const char* KXInventory::getItemName(int i) const
{
	return isValidLine(i) ? getItemName(itemType[i], itemSubType[i], itemId[i]) : nullptr;
}

const char* KXInventory::getItemName(int type, int subType, int id) const
{
	const char* name = nullptr;
	switch (type)
	{
	case ITEM_GOODS:
	{
		KXMarketItem* item = market ? market->getItem(subType) : nullptr;
		name = item ? item->getName() : nullptr;
		break;
	}
	case ITEM_SHIP_EQUIPMENT:
	{
		KXShipEquipment* record = shipEquipment ? shipEquipment->getEquipmentFromUID(subType, id) : nullptr;
		name = record ? record->getName() : nullptr;
		break;
	}
	case ITEM_ORE:
		name = ore ? ore->getOreName(subType) : nullptr;
		break;
	case ITEM_SPECIAL:
		name = specialItems ? specialItems->getItemName(subType) : nullptr;
		break;
	default:
		break;
	}
	return name ? name : NO_RECORD;
}

const char* KXInventory::getItemDescription(int i) const
{
	if (!isValidLine(i))
	{
		return nullptr;
	}
	const char* description = nullptr;
	switch (itemType[i])
	{
	case ITEM_GOODS:
	{
		KXMarketItem* item = market ? market->getItem(itemSubType[i]) : nullptr;
		description = item ? item->getDescription() : nullptr;
		break;
	}
	case ITEM_SHIP_EQUIPMENT:
	{
		KXShipEquipment* record = getShipEquipmentItem(i);
		description = record ? record->getDescription() : nullptr;
		break;
	}
	case ITEM_ORE:
	{
		KXOreItem* item = ore ? ore->getItem(itemSubType[i]) : nullptr;
		description = item ? item->getDescription() : nullptr;
		break;
	}
	case ITEM_SPECIAL:
		description = specialItems ? specialItems->getItemDescription(itemSubType[i]) : nullptr;
		break;
	default:
		break;
	}
	return description ? description : NO_RECORD;
}

VYXGLImage* KXInventory::getItemIcon(int i) const
{
	if (!isValidLine(i))
	{
		return nullptr;
	}
	switch (itemType[i])
	{
	case ITEM_GOODS:
	{
		KXMarketItem* item = market ? market->getItem(itemSubType[i]) : nullptr;
		return item ? item->getIcon() : nullptr;
	}
	case ITEM_SHIP_EQUIPMENT:
	{
		KXShipEquipment* record = getShipEquipmentItem(i);
		return record ? record->getIcon() : nullptr;
	}
	case ITEM_ORE:
	{
		KXOreItem* item = ore ? ore->getItem(itemSubType[i]) : nullptr;
		return item ? item->getIcon() : nullptr;
	}
	case ITEM_SPECIAL:
		return specialItems ? specialItems->getItemIcon(itemSubType[i]) : nullptr;
	default:
		return nullptr;
	}
}

const char* KXInventory::getItemTypeDescription(int i) const
{
	if (!isValidLine(i))
	{
		return nullptr;
	}
	switch (itemType[i])
	{
	case ITEM_GOODS:
		return "Trade Goods";
	case ITEM_SHIP_EQUIPMENT:
		return KXShipEquipmentManager::getTypeName(itemSubType[i]);
	case ITEM_ORE:
		return "Ore";
	case ITEM_SPECIAL:
		return "Item";
	default:
		return NO_RECORD;
	}
}

KXShipEquipment* KXInventory::getShipEquipmentItem(int i) const
{
	if (!isValidLine(i) || itemType[i] != ITEM_SHIP_EQUIPMENT || !shipEquipment)
	{
		return nullptr;
	}
	return shipEquipment->getEquipmentFromUID(itemSubType[i], itemId[i]);
}

int KXInventory::getItemAmount(int type, const char* name) const
{
	int amount = 0;
	for (int i = 0; name && i < getNumItems(); i++)
	{
		if (itemType[i] == type && std::strcmp(getItemName(i), name) == 0)
		{
			amount += itemAmount[i];
		}
	}
	return amount;
}

int KXInventory::getItemAmount(int type, int subType, int id) const
{
	int amount = 0;
	for (int i = 0; i < getNumItems(); i++)
	{
		if (itemType[i] == type && itemSubType[i] == subType && itemId[i] == id)
		{
			amount += itemAmount[i];
		}
	}
	return amount;
}

bool KXInventory::isStacking(int type, int subType)
{
	return type != ITEM_SHIP_EQUIPMENT || subType == EQUIP_AMMO;
}

void KXInventory::addItem(int type, int subType, int id, int n)
{
	if (n < 1)
	{
		return;
	}
	int weight = getItemWeight(type, subType, id) * n;
	if (isStacking(type, subType))
	{
		for (int i = 0; i < getNumItems(); i++)
		{
			if (itemType[i] == type && itemSubType[i] == subType && itemId[i] == id)
			{
				itemAmount[i] += n;
				totalWeight += weight;
				return;
			}
		}
	}
	itemType.push_back(type);
	itemSubType.push_back(subType);
	itemId.push_back(id);
	itemAmount.push_back(n);
	totalWeight += weight;
}

void KXInventory::addItem(const KXShipEquipment* record, int n)
{
	if (record)
	{
		addItem(ITEM_SHIP_EQUIPMENT, record->getType(), record->getUID(), n);
	}
}

int KXInventory::removeItem(int type, int subType, int id, int n)
{
	int taken = 0;
	int i = 0;
	while (taken < n && i < getNumItems())
	{
		if (itemType[i] != type || itemSubType[i] != subType || itemId[i] != id)
		{
			i++;
			continue;
		}
		int t = std::min(itemAmount[i], n - taken);
		itemAmount[i] -= t;
		taken += t;
		if (itemAmount[i] < 1)
		{
			// The later lines move up; the walk goes on with the one now at i.
			itemType.erase(itemType.begin() + i);
			itemSubType.erase(itemSubType.begin() + i);
			itemId.erase(itemId.begin() + i);
			itemAmount.erase(itemAmount.begin() + i);
		}
		else
		{
			i++;
		}
	}
	totalWeight -= getItemWeight(type, subType, id) * taken;
	return taken;
}

int KXInventory::removeItem(int i, int n)
{
	if (isValidLine(i))
	{
		removeItem(itemType[i], itemSubType[i], itemId[i], n);
	}
	return 0;
}

int KXInventory::removeItem(int type, const char* name, int n)
{
	for (int i = 0; name && i < getNumItems(); i++)
	{
		if (itemType[i] == type && std::strcmp(getItemName(i), name) == 0)
		{
			removeItem(itemType[i], itemSubType[i], itemId[i], n);
			break;
		}
	}
	return 0;
}

void KXInventory::clear()
{
	itemType.clear();
	itemSubType.clear();
	itemId.clear();
	itemAmount.clear();
	totalWeight = 0;
}
