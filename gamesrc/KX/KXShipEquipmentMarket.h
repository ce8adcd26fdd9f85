// KXShipEquipmentMarket.h
// One station's equipment shop: its stock by equipment type, its prices and
// its restocking by game time.
#pragma once

#include <vector>

class KXShipEquipment;
class KXShipEquipmentManager;
class ObjectBlob;

// The stock of one station: per equipment type a list of entries, each an
// equipment UID with the price fixed when the entry was added (several
// entries may hold the same UID; each is one unit for sale). The system's
// law and tech types set the prices and how well the shop is stocked. A
// restock only adds entries; entries leave only by being bought.
// KXShipEquipmentMarketManager makes one per station of every generated star
// system and owns it; the station manager and the equipment shop screen
// borrow it. Main thread only.
class KXShipEquipmentMarket
{
public:
	// Game minutes a shop waits between restocks, by tech type.
	static constexpr int RESTOCK_WAIT_LOW_TECH = 10080;
	static constexpr int RESTOCK_WAIT_AGRARIAN_MINING = 7200;
	static constexpr int RESTOCK_WAIT_INDUSTRIAL_HIGH = 2880;

	// An empty shop over the game manager's equipment database, never
	// restocked, law and tech -1.
	KXShipEquipmentMarket();
	// The same over the given database (not owned; it must outlive the shop).
	explicit KXShipEquipmentMarket(KXShipEquipmentManager* allEquipment);
	virtual ~KXShipEquipmentMarket();

	// Stores the system's law (0 to 2) and tech (0 to 4) types, then restocks
	// when due (update).
	void init(int lawType, int techType);
	// Restocks when the shop was never restocked or when more game minutes
	// than getRestockThreshold() have passed since the last restock. Draws
	// from the shared generator.
	void update();

	KXShipEquipmentManager* getEquipmentManager() const { return allEquipment; }
	// The database's number of equipment types (9).
	int getNumTypes() const;

	// Entries of the type; 0 for a type out of range.
	int getNumEquipmentByType(int type) const;
	// The database record of entry i; null when an index is out of range or
	// no record carries the entry's UID.
	KXShipEquipment* getEquipment(int type, int i) const;
	// Entry i's price in whole credits; -1 when an index is out of range.
	int getEquipmentPrice(int type, int i) const;
	// Takes entry i out of the stock and returns its UID; -1 when an index is
	// out of range. The caller charges the price it read before.
	int buyEquipment(int type, int i);
	// The player sells one unit of (type, uid): it joins the stock at the
	// shop's full price and the return is what the player is paid
	// (getSellPrice). 0, and nothing stocked, for a type out of range or a
	// UID that no record of the type carries.
	int sellEquipment(int type, int uid);
	// (list price × 0.7) × price modifier, truncated; 0 without a record.
	int getSellPrice(int type, int uid) const;
	// Appends an entry priced list price × price modifier, truncated. Ignored
	// for a type out of range or a UID without a record.
	void addEquipment(int type, int uid);
	// Removes entry i, later entries moving up; ignored out of range.
	void removeEquipment(int type, int i);

	// 1.0 adjusted by tech type (+0.2, +0.1, +0.1, -0.05, -0.1) and law type
	// (anarchy -0.05, dictatorship +0.05), in single precision.
	float getPriceModifier() const;
	// The same tech part; anarchy +0.05. Higher values thin the stock.
	float getReductionModifier() const;
	// Game minutes between restocks for the tech type.
	int getRestockThreshold() const;

	// Game minute of the last restock; 0 means never.
	int getLastRestockTime() const { return lastRestockTime; }
	int getLawType() const { return lawType; }
	int getTechType() const { return techType; }

	// "numTypes", "numEquipment", per type "equipmentUID<t>" and
	// "equipmentPrice<t>", "lastRestockTime", "lawType", "techType".
	void saveState(ObjectBlob* blob) const;
	// Restores a record made by saveState. A record of another type count, or
	// with a missing key or a damaged count or array, is refused with a
	// message and leaves the shop new (empty, never restocked); false then.
	bool loadState(const ObjectBlob* blob);

private:
	bool isValidType(int type) const { return type >= 0 && type < static_cast<int>(equipmentUID.size()); }
	bool isValidEntry(int type, int i) const
	{
		return isValidType(type) && i >= 0 && i < static_cast<int>(equipmentUID[type].size());
	}
	// Empties the stock and forgets the restocks, law and tech.
	void reset();
	// Adds stock to one equipment type by the records' chances.
	void restockType(int type);
	// Reads every key of a record; false (with a message) at the first fault.
	bool readRecord(const ObjectBlob& blob);

	KXShipEquipmentManager* allEquipment;
	// Per equipment type, the entries' UIDs and prices in the order added.
	std::vector<std::vector<int>> equipmentUID;
	std::vector<std::vector<int>> equipmentPrice;
	int lastRestockTime = 0;
	int lawType = -1;
	int techType = -1;
};
