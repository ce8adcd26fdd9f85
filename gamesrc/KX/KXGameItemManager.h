// KXGameItemManager.h
// The item triple and the dispatcher that resolves it to a catalogue record.
#pragma once

class KXMarketManager;
class KXOreManager;
class KXShipEquipmentManager;
class KXSpecialItemManager;
class VYXGLImage;

// Item types, the first number of an item triple (type, subtype, id):
// goods, ore and special items are named by (type, catalogue index, 0),
// equipment by (1, equipment type, UID).
enum
{
	ITEM_GOODS = 0,
	ITEM_SHIP_EQUIPMENT = 1,
	ITEM_ORE = 2,
	ITEM_SPECIAL = 3,
	NUM_ITEM_TYPES = 4
};

// Resolves an item triple to the record of one of the four catalogues, and a
// name from a mission template to a triple. Holds no items. Created once by
// the game manager's start-up after the four catalogues, owned by it and
// reached through getGameItemManager().
class KXGameItemManager
{
public:
	// Takes the four catalogues from the game manager, so it is made after them.
	KXGameItemManager();
	// Works on the given catalogues (not owned; each may be null).
	KXGameItemManager(KXOreManager* ore, KXMarketManager* market, KXShipEquipmentManager* shipEquipment,
					  KXSpecialItemManager* specialItems);
	virtual ~KXGameItemManager();

	// Looks the name up (exact, first match) in the catalogue of the item
	// type. Found: true with the triple's subtype and id; otherwise false with
	// both at -1. Equipment is searched type by type, records in load order.
	bool findItemFromNameAndType(int itemType, const char* name, int* subType, int* id) const;
	// The record's name, owned by its catalogue; null when the type is not 0
	// to 3 or there is no such record. Prints "Getting item name for ..." on
	// every call.
	const char* getItemName(int itemType, int subType, int id) const;
	// Kilograms per unit; 0 without a record.
	int getItemWeight(int itemType, int subType, int id) const;
	// The record's icon, owned by its catalogue; null without a record.
	VYXGLImage* getItemIcon(int itemType, int subType, int id) const;
	// "ITEM_GOODS" ... "ITEM_SPECIAL"; "ITEM_UNKNOWN" for another value.
	const char* getItemTypeString(int itemType) const;
	// The item type whose text equals exactly; -1 when none.
	int getItemTypeFromString(const char* text) const;

private:
	KXOreManager* ore;
	KXMarketManager* market;
	KXShipEquipmentManager* shipEquipment;
	KXSpecialItemManager* specialItems;
	int numItemTypes = NUM_ITEM_TYPES;
};
