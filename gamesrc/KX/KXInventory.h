// KXInventory.h
// A list of item lines with a running total weight: the base of cargo holds
// and station storage.
#pragma once

#include <memory>
#include <vector>

class KXMarketManager;
class ObjectBlob;
class KXOreManager;
class KXShipEquipment;
class KXShipEquipmentManager;
class KXSpecialItemManager;
class VYXGLImage;

// Each line is an item triple (type, subtype, id) with an amount of at least
// 1. Goods, ore, special items and ammunition stack on the first line of the
// same triple; other equipment never stacks, every addition making a line
// of its own. totalWeight is a running figure (unit weight × units added
// minus unit weight × units taken), never recomputed from the lines. Only
// KXShipInventoryManager and KXStationStorage are made from it.
class KXInventory
{
public:
	// Takes the four catalogues from the game manager.
	KXInventory();
	// Works on the given catalogues (not owned; each may be null).
	KXInventory(KXOreManager* ore, KXMarketManager* market, KXShipEquipmentManager* shipEquipment,
				KXSpecialItemManager* specialItems);
	virtual ~KXInventory();

	int getNumItems() const { return static_cast<int>(itemType.size()); }
	// The line's triple; -1 when i is out of range.
	int getItemType(int i) const;
	int getItemSubType(int i) const;
	int getItemId(int i) const;
	// The line's amount; 0 out of range.
	int getItemAmount(int i) const;

	// Kilograms of one unit of the triple; 0 for a triple without a record.
	int getItemWeight(int type, int subType, int id) const;
	// Unit weight × amount of line i; 0 out of range.
	int getItemTotalWeight(int i) const;
	// Name and description texts (owned by the catalogues): "ERROR" for a
	// triple without a record; the line forms give null out of range.
	const char* getItemName(int i) const;
	const char* getItemName(int type, int subType, int id) const;
	const char* getItemDescription(int i) const;
	// The record's icon; null out of range or without a record.
	VYXGLImage* getItemIcon(int i) const;
	// "Trade Goods", the equipment type's display name, "Ore" or "Item";
	// null out of range.
	const char* getItemTypeDescription(int i) const;
	// The equipment record of line i; null when it is not equipment.
	KXShipEquipment* getShipEquipmentItem(int i) const;

	// Units held of every line of that item type named exactly so (for
	// example the "Antimatter" goods a jump needs).
	int getItemAmount(int type, const char* name) const;
	// Units held of the triple over all its lines.
	int getItemAmount(int type, int subType, int id) const;

	// Adds n units (nothing when n is below 1), stacking as described above.
	void addItem(int type, int subType, int id, int n);
	void addItem(const KXShipEquipment* record, int n);
	// Takes up to n units of the triple, from its lines in order, deleting
	// emptied lines; returns the units taken.
	int removeItem(int type, int subType, int id, int n);
	// Takes n units of the triple held by line i (from any of its lines);
	// nothing for a bad i. Returns 0.
	int removeItem(int i, int n);
	// Takes n units of the triple of the first line of that type named
	// exactly so; nothing when none. Returns 0.
	int removeItem(int type, const char* name, int n);

	// Kilograms held.
	int getTotalWeight() const { return totalWeight; }
	// No lines, total weight 0.
	void clear();

	// A new record of the lines: "numItems", the four arrays "itemType",
	// "itemSubType", "itemId" and "itemAmount" when there are lines, and
	// "totalWeight".
	std::unique_ptr<ObjectBlob> saveInventoryState() const;
	// Replaces the lines with those of a record made by saveInventoryState;
	// a missing "numItems" or "totalWeight" leaves 0. A damaged record (a
	// negative count, an array whose size does not match it) leaves the
	// inventory empty and returns false with a message.
	bool restoreInventoryState(const ObjectBlob& blob);

protected:
	// The line index is valid.
	bool isValidLine(int i) const { return i >= 0 && i < getNumItems(); }
	// Whether units of the item type and subtype join an existing line.
	static bool isStacking(int type, int subType);

	KXOreManager* ore;
	KXMarketManager* market;
	KXShipEquipmentManager* shipEquipment;
	KXSpecialItemManager* specialItems;
	std::vector<int> itemType;
	std::vector<int> itemSubType;
	std::vector<int> itemId;
	std::vector<int> itemAmount;
	int totalWeight = 0;
};
