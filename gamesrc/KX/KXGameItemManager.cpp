// KXGameItemManager.cpp
// Dispatching item triples to the goods, equipment, ore and special-item
// catalogues.
#include "KXGameItemManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXOreItem.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"

#include <cstdio>
#include <cstring>

namespace
{
// Indexed by item type, so its order must follow ITEM_GOODS through ITEM_SPECIAL.
const char* const ITEM_TYPE_TEXT[NUM_ITEM_TYPES] = {"ITEM_GOODS", "ITEM_SHIP_EQUIPMENT", "ITEM_ORE", "ITEM_SPECIAL"};
} // namespace

// Calls getGameManager for each catalogue; with no game manager all four stay null and every
// lookup fails.
KXGameItemManager::KXGameItemManager()
	: KXGameItemManager(getGameManager() ? getGameManager()->getOreManager() : nullptr,
						getGameManager() ? getGameManager()->getMarketManager() : nullptr,
						getGameManager() ? getGameManager()->getShipEquipment() : nullptr,
						getGameManager() ? getGameManager()->getSpecialItemManager() : nullptr)
{
}

KXGameItemManager::KXGameItemManager(KXOreManager* ore_in, KXMarketManager* market_in,
									 KXShipEquipmentManager* shipEquipment_in, KXSpecialItemManager* specialItems_in)
	: ore(ore_in)
	, market(market_in)
	, shipEquipment(shipEquipment_in)
	, specialItems(specialItems_in)
{
}

KXGameItemManager::~KXGameItemManager() = default;

// A null name, a type outside 0 to 3 or a missing catalogue ends with false and both outputs at
// -1. Example: a good found at market index 3 gives subtype 3, id 0.
bool KXGameItemManager::findItemFromNameAndType(int itemType, const char* name, int* subType, int* id) const
{
	int foundSubType = -1;
	int foundId = -1;
	if (name)
	{
		switch (itemType)
		{
		case ITEM_GOODS:
			// Goods, ore and special items yield the catalogue index, negative when the name is
			// not there.
			foundSubType = market ? market->getItemIdx(name) : -1;
			break;
		case ITEM_ORE:
			foundSubType = ore ? ore->getOreIdx(name) : -1;
			break;
		case ITEM_SPECIAL:
			foundSubType = specialItems ? specialItems->findItem(name) : -1;
			break;
		case ITEM_SHIP_EQUIPMENT:
			// Stops at the first match: the inner break leaves the record loop and the
			// foundSubType test ends the type loop. The triple gets the equipment type and the
			// record's UID, not its index.
			for (int type = 0; shipEquipment && foundSubType < 0 && type < shipEquipment->getNumTypes(); type++)
			{
				for (int i = 0; i < shipEquipment->getNumSubTypes(type); i++)
				{
					KXShipEquipment* record = shipEquipment->getEquipment(type, i);
					// Compared with strcmp, so names must match exactly, case included.
					if (std::strcmp(record->getName(), name) == 0)
					{
						foundSubType = type;
						foundId = record->getUID();
						break;
					}
				}
			}
			break;
		default:
			break;
		}
	}
	// The catalogue-indexed types always carry id 0.
	if (foundSubType >= 0 && itemType != ITEM_SHIP_EQUIPMENT)
	{
		foundId = 0;
	}
	if (subType)
	{
		*subType = foundSubType;
	}
	if (id)
	{
		*id = foundSubType >= 0 ? foundId : -1;
	}
	return foundSubType >= 0;
}

// Equipment is looked up by type and UID, matching the triple that findItemFromNameAndType builds;
// the other types by catalogue index.
const char* KXGameItemManager::getItemName(int itemType, int subType, int id) const
{
	std::printf("Getting item name for %i %i %i\n", itemType, subType, id);
	switch (itemType)
	{
	case ITEM_GOODS:
	{
		KXMarketItem* item = market ? market->getItem(subType) : nullptr;
		return item ? item->getName() : nullptr;
	}
	case ITEM_SHIP_EQUIPMENT:
	{
		KXShipEquipment* record = shipEquipment ? shipEquipment->getEquipmentFromUID(subType, id) : nullptr;
		return record ? record->getName() : nullptr;
	}
	case ITEM_ORE:
		return ore ? ore->getOreName(subType) : nullptr;
	case ITEM_SPECIAL:
		return specialItems ? specialItems->getItemName(subType) : nullptr;
	default:
		return nullptr;
	}
}

// Same dispatch as getItemName, with 0 in place of null.
int KXGameItemManager::getItemWeight(int itemType, int subType, int id) const
{
	switch (itemType)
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

// Ore icons come from the ore record, while ore names and weights use the ore manager's own
// accessors.
VYXGLImage* KXGameItemManager::getItemIcon(int itemType, int subType, int id) const
{
	switch (itemType)
	{
	case ITEM_GOODS:
	{
		KXMarketItem* item = market ? market->getItem(subType) : nullptr;
		return item ? item->getIcon() : nullptr;
	}
	case ITEM_SHIP_EQUIPMENT:
	{
		KXShipEquipment* record = shipEquipment ? shipEquipment->getEquipmentFromUID(subType, id) : nullptr;
		return record ? record->getIcon() : nullptr;
	}
	case ITEM_ORE:
	{
		KXOreItem* item = ore ? ore->getItem(subType) : nullptr;
		return item ? item->getIcon() : nullptr;
	}
	case ITEM_SPECIAL:
		return specialItems ? specialItems->getItemIcon(subType) : nullptr;
	default:
		return nullptr;
	}
}

const char* KXGameItemManager::getItemTypeString(int itemType) const
{
	// A negative or too-large value gets "ITEM_UNKNOWN" instead of reading past the table.
	return itemType >= 0 && itemType < NUM_ITEM_TYPES ? ITEM_TYPE_TEXT[itemType] : "ITEM_UNKNOWN";
}

// Case-sensitive exact match; null text returns -1. The bound is the numItemTypes member, 4.
int KXGameItemManager::getItemTypeFromString(const char* text) const
{
	for (int type = 0; text && type < numItemTypes; type++)
	{
		if (std::strcmp(ITEM_TYPE_TEXT[type], text) == 0)
		{
			return type;
		}
	}
	return -1;
}
