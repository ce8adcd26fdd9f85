// KXInventory.cpp
// Item lines: stacking, taking, lookups through the catalogues.
#include "KXInventory.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXOreItem.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"
#include "KX/ObjectBlob.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Name and description lookups fall back to this text for a valid line whose record is missing. A
// valid line therefore never yields null, so the strcmp calls on getItemName(i) always get a
// string.
const char* const NO_RECORD = "ERROR";
} // namespace

// Each catalogue comes from the game manager, or is null when there is no game manager. Every
// lookup below then gives 0, null or NO_RECORD instead of a record.
KXInventory::KXInventory()
	: KXInventory(getGameManager() ? getGameManager()->getOreManager() : nullptr,
				  getGameManager() ? getGameManager()->getMarketManager() : nullptr,
				  getGameManager() ? getGameManager()->getShipEquipment() : nullptr,
				  getGameManager() ? getGameManager()->getSpecialItemManager() : nullptr)
{
}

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
	// Out of range gives 0 rather than -1, so adding it into a sum changes nothing.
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
		// Only equipment is found by subtype and id together; goods, ore and special items are
		// looked up by subtype alone, and their id is ignored.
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
	// The weight is worked out fresh from the catalogue here, unlike the running totalWeight. For
	// example, a unit weight of 3 and an amount of 4 gives 12.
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
		// For an equipment line the subtype is the equipment type, because addItem(record, n)
		// stores record->getType() as the subtype.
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
	// A line of another kind, or a missing catalogue, gives null rather than a lookup by a triple
	// that does not belong to equipment.
	if (!isValidLine(i) || itemType[i] != ITEM_SHIP_EQUIPMENT || !shipEquipment)
	{
		return nullptr;
	}
	return shipEquipment->getEquipmentFromUID(itemSubType[i], itemId[i]);
}

int KXInventory::getItemAmount(int type, const char* name) const
{
	int amount = 0;
	// A null name skips the loop and gives 0. Every line whose type and name both match is
	// counted, even when the lines hold different triples.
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
	// Every type but equipment stacks, and among equipment only the ammunition subtype does.
	return type != ITEM_SHIP_EQUIPMENT || subType == EQUIP_AMMO;
}

void KXInventory::addItem(int type, int subType, int id, int n)
{
	// A zero or negative count is ignored, so the line amounts stay at 1 or more.
	if (n < 1)
	{
		return;
	}
	// The weight is computed once, before the branch, and both the stacking path and the new-line
	// path add the same figure. Adding 3 units of weight 2 adds 6.
	int weight = getItemWeight(type, subType, id) * n;
	if (isStacking(type, subType))
	{
		// Only the first line with the same triple takes the units. Non-stacking equipment skips
		// this search and always gets a line of its own.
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
	// The walk stops once n units are taken or the lines run out. If fewer than n are held, the
	// shortfall simply shows in the return value.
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
	// Only the units actually taken come off the total, at the unit weight the catalogue gives
	// now.
	totalWeight -= getItemWeight(type, subType, id) * taken;
	return taken;
}

int KXInventory::removeItem(int i, int n)
{
	if (isValidLine(i))
	{
		// The units are taken from the triple's lines in list order, which need not start at line
		// i. The count taken is dropped.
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
			// The walk stops at the first match, but the removal covers every line of that triple,
			// not just this one.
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

std::unique_ptr<ObjectBlob> KXInventory::saveInventoryState() const
{
	auto blob = std::make_unique<ObjectBlob>();
	int numItems = getNumItems();
	// The count is always written, even when it is 0; the four arrays are added only when there
	// are lines.
	blob->addData("numItems", &numItems, D_INT, 1);
	if (numItems > 0)
	{
		blob->addData("itemType", itemType.data(), D_INT, numItems);
		blob->addData("itemSubType", itemSubType.data(), D_INT, numItems);
		blob->addData("itemId", itemId.data(), D_INT, numItems);
		blob->addData("itemAmount", itemAmount.data(), D_INT, numItems);
	}
	blob->addData("totalWeight", &totalWeight, D_INT, 1);
	return blob;
}

namespace
{
// Reads an int array item of exactly count elements; false when the item is
// missing or holds another number of bytes.
bool readIntArray(const ObjectBlob& blob, const char* name, int count, std::vector<int>& out)
{
	// Each element must be 4 bytes and the array must hold exactly count of them. That is what
	// makes the getData call below fill the resized vector exactly.
	if (blob.getDataSize(name) != 4 || blob.getDataLength(name) != count)
	{
		return false;
	}
	out.resize(static_cast<size_t>(count));
	return blob.getData(name, out.data(), count * 4);
}
} // namespace

// Saves are outside input: the arrays must hold exactly the saved number of
// lines, so that nothing is read past them.
bool KXInventory::restoreInventoryState(const ObjectBlob& blob)
{
	// Clearing first means every refusal below returns an empty inventory, and a record without
	// "numItems" restores as 0 lines.
	clear();
	int numItems = 0;
	// A missing item is accepted; only an item that is present but unreadable refuses the record.
	if (blob.getDataIdx("numItems") >= 0 && !blob.getData("numItems", &numItems, sizeof(numItems)))
	{
		std::printf("Inventory record refused: \"numItems\" is not one number.\n");
		return false;
	}
	if (numItems < 0)
	{
		std::printf("Inventory record refused: %i lines.\n", numItems);
		return false;
	}
	if (numItems > 0)
	{
		for (auto [name, array] : {std::pair{"itemType", &itemType}, std::pair{"itemSubType", &itemSubType},
								   std::pair{"itemId", &itemId}, std::pair{"itemAmount", &itemAmount}})
		{
			if (!readIntArray(blob, name, numItems, *array))
			{
				std::printf("Inventory record refused: \"%s\" does not hold %i lines.\n", name, numItems);
				clear();
				return false;
			}
		}
	}
	// The total weight is taken from the record as it stands; it is not rebuilt from the restored
	// lines.
	if (blob.getDataIdx("totalWeight") >= 0 && !blob.getData("totalWeight", &totalWeight, sizeof(totalWeight)))
	{
		std::printf("Inventory record refused: \"totalWeight\" is not one number.\n");
		clear();
		return false;
	}
	return true;
}
