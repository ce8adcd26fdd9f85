// KXShipEquipmentMarket.cpp
// An equipment shop's stock, prices, restocking and save record.
#include "KXShipEquipmentMarket.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/ObjectBlob.h"
#include "primitives.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
// What one entry of a restock adds: a unit for most equipment, four guns or
// launchers, ten rounds of ammunition.
int restockUnits(int type)
{
	switch (type)
	{
	// When a weapon or launcher record is chosen, the restock loop appends four separate entries
	// for it. Each entry is one unit for sale, and all four get the same price.
	case EQUIP_WEAPON:
	case EQUIP_LAUNCHER:
		return 4;
	case EQUIP_AMMO:
		return 10;
	default:
		return 1;
	}
}

// The tech part of both modifiers.
float techModifier(int techType, float modifier)
{
	// Tech 0 adds 0.2, tech 1 and 2 add 0.1, tech 3 subtracts 0.05 and tech 4 subtracts 0.1. Any
	// other value, including the -1 of a shop that has not been given its types, leaves the
	// modifier unchanged. For example, tech 4 turns 1.0 into 0.9.
	switch (techType)
	{
	case 0:
		return modifier + 0.2f;
	case 1:
	case 2:
		return modifier + 0.1f;
	case 3:
		return modifier - 0.05f;
	case 4:
		return modifier - 0.1f;
	default:
		return modifier;
	}
}

std::string typeKey(const char* stem, int type)
{
	// For example, "equipmentUID" and 3 give "equipmentUID3". saveState and readRecord both build
	// their keys here, so the two stay in step.
	return stem + std::to_string(type);
}

// Reads an int array item of exactly count elements; false when it is
// missing or holds another number of bytes.
bool readInts(const ObjectBlob& blob, const char* name, int count, std::vector<int>& out)
{
	// An item is accepted only if its elements are 4 bytes wide and their count matches exactly.
	// An array of another shape is refused rather than read into out.
	if (blob.getDataSize(name) != 4 || blob.getDataLength(name) != count)
	{
		return false;
	}
	out.assign(static_cast<size_t>(count), 0);
	// A count of 0 succeeds with an empty vector and no read, so a type whose stock was saved
	// empty loads back as empty.
	return count == 0 || blob.getData(name, out.data(), count * 4);
}

bool readInt(const ObjectBlob& blob, const char* name, int& out)
{
	std::vector<int> one;
	if (!readInts(blob, name, 1, one))
	{
		return false;
	}
	out = one[0];
	return true;
}
} // namespace

// With no game manager the database is null. getNumTypes then gives 0, so the shop has no types
// and every index is out of range.
KXShipEquipmentMarket::KXShipEquipmentMarket()
	: KXShipEquipmentMarket(getGameManager() ? getGameManager()->getShipEquipment() : nullptr)
{
}

KXShipEquipmentMarket::KXShipEquipmentMarket(KXShipEquipmentManager* allEquipment_in)
	: allEquipment(allEquipment_in)
{
	// reset sizes the per-type lists to the database's type count. isValidType depends on those
	// sizes, so they must be set before anything is added.
	reset();
}

KXShipEquipmentMarket::~KXShipEquipmentMarket() = default;

void KXShipEquipmentMarket::reset()
{
	const size_t types = static_cast<size_t>(getNumTypes());
	equipmentUID.assign(types, {});
	equipmentPrice.assign(types, {});
	lastRestockTime = 0;
	lawType = -1;
	techType = -1;
}

int KXShipEquipmentMarket::getNumTypes() const
{
	return allEquipment ? allEquipment->getNumTypes() : 0;
}

void KXShipEquipmentMarket::init(int lawType_in, int techType_in)
{
	lawType = lawType_in;
	techType = techType_in;
	update();
}

void KXShipEquipmentMarket::update()
{
	const KXGameManager* game = getGameManager();
	const unsigned int now = game ? game->getElapsedTime() : 0;
	// The wait is measured as a signed difference, so a restock time ahead of
	// the clock (a save from later in the game) waits instead of restocking.
	const std::int64_t waited = static_cast<std::int64_t>(now) - lastRestockTime;
	// A lastRestockTime of 0 means the shop was never restocked, so the first update always
	// restocks. For tech 3 (wait 2880), last restock 1000: at minute 3880 the wait equals the
	// threshold and nothing happens; at minute 3881 the shop restocks.
	if (lastRestockTime != 0 && waited <= getRestockThreshold())
	{
		return;
	}
	// The time is stored before stocking, so the wait for the next restock counts from this call.
	lastRestockTime = static_cast<int>(now);
	for (int type = 0; type < getNumTypes(); type++)
	{
		restockType(type);
	}
}

void KXShipEquipmentMarket::restockType(int type)
{
	const std::vector<KXShipEquipment*> list = allEquipment->getEquipmentOfTypeOrderedByPrice(type);
	if (list.empty())
	{
		return;
	}
	// The cheapest record is nearly always stocked; each dearer one has a
	// smaller chance, falling faster where the reduction modifier is high.
	float chance = 1.0f;
	const float reduction = getReductionModifier();
	const float count = static_cast<float>(list.size());
	// The chance falls by the same step for each record in the price-ordered list, cheapest first.
	// With reduction 1.0 and 10 non-ammo records, the step is 0.085, giving chances 1.0, 0.915,
	// 0.83 and so on. For 10 ammo records the step is 0.05. Tech 0 (reduction 1.2) gives a step of
	// 0.105.
	const float step = type == EQUIP_AMMO ? (reduction - 0.5f) / count : (reduction - 0.15f) / count;
	const int units = restockUnits(type);
	for (const KXShipEquipment* record : list)
	{
		// A rare record keeps its own chance wherever it stands.
		float c = record->getRarity() < 1.0f ? record->getRarity() : chance;
		// Each success stocks the record and halves its chance. A record starting at 0.8 gets
		// further tries at 0.4, then 0.2, which keeps the number of entries bounded.
		while (c > randp())
		{
			for (int u = 0; u < units; u++)
			{
				addEquipment(type, record->getUID());
			}
			c = c * 0.5f;
		}
		// The position chance still drops after a rare record, so the records after it are treated
		// as if it held its usual place.
		chance = chance - step;
	}
}

int KXShipEquipmentMarket::getNumEquipmentByType(int type) const
{
	return isValidType(type) ? static_cast<int>(equipmentUID[type].size()) : 0;
}

KXShipEquipment* KXShipEquipmentMarket::getEquipment(int type, int i) const
{
	if (!isValidEntry(type, i))
	{
		return nullptr;
	}
	return allEquipment->getEquipmentFromUID(type, equipmentUID[type][i]);
}

int KXShipEquipmentMarket::getEquipmentPrice(int type, int i) const
{
	return isValidEntry(type, i) ? equipmentPrice[type][i] : -1;
}

int KXShipEquipmentMarket::buyEquipment(int type, int i)
{
	if (!isValidEntry(type, i))
	{
		return -1;
	}
	const int uid = equipmentUID[type][i];
	// The entry's price is dropped here. The caller must read it with getEquipmentPrice before
	// buying.
	removeEquipment(type, i);
	return uid;
}

int KXShipEquipmentMarket::sellEquipment(int type, int uid)
{
	if (!isValidType(type) || !allEquipment->getEquipmentFromUID(type, uid))
	{
		return 0;
	}
	addEquipment(type, uid);
	return getSellPrice(type, uid);
}

int KXShipEquipmentMarket::getSellPrice(int type, int uid) const
{
	const KXShipEquipment* record = isValidType(type) ? allEquipment->getEquipmentFromUID(type, uid) : nullptr;
	if (!record)
	{
		return 0;
	}
	// For a list price of 1000 and modifier 1.1, the player is paid 770. The entry that
	// sellEquipment adds is priced 1100.
	const float bought = static_cast<float>(record->getPrice()) * 0.7f;
	return static_cast<int>(bought * getPriceModifier());
}

void KXShipEquipmentMarket::addEquipment(int type, int uid)
{
	const KXShipEquipment* record = isValidType(type) ? allEquipment->getEquipmentFromUID(type, uid) : nullptr;
	if (!record)
	{
		return;
	}
	equipmentUID[type].push_back(uid);
	// The price is fixed when the entry is added. A later change of law or tech type does not
	// reprice existing entries. For example, 999 × 0.95 = 949.05 is stored as 949.
	equipmentPrice[type].push_back(static_cast<int>(static_cast<float>(record->getPrice()) * getPriceModifier()));
}

void KXShipEquipmentMarket::removeEquipment(int type, int i)
{
	if (!isValidEntry(type, i))
	{
		return;
	}
	// Both lists are erased at the same index so that UIDs and prices stay paired.
	equipmentUID[type].erase(equipmentUID[type].begin() + i);
	equipmentPrice[type].erase(equipmentPrice[type].begin() + i);
}

float KXShipEquipmentMarket::getPriceModifier() const
{
	float modifier = techModifier(techType, 1.0f);
	// For tech 0 under law 2: 1.0 + 0.2 + 0.05 = 1.25.
	if (lawType == 2)
	{
		modifier = modifier + 0.05f;
	}
	else if (lawType == 0)
	{
		modifier = modifier - 0.05f;
	}
	return modifier;
}

float KXShipEquipmentMarket::getReductionModifier() const
{
	float modifier = techModifier(techType, 1.0f);
	if (lawType == 0)
	{
		modifier = modifier + 0.05f;
	}
	return modifier;
}

int KXShipEquipmentMarket::getRestockThreshold() const
{
	// Tech -1 and any value outside 1 to 4 get the longest wait, 10080 minutes.
	switch (techType)
	{
	case 1:
	case 2:
		return RESTOCK_WAIT_AGRARIAN_MINING;
	case 3:
	case 4:
		return RESTOCK_WAIT_INDUSTRIAL_HIGH;
	default:
		return RESTOCK_WAIT_LOW_TECH;
	}
}

void KXShipEquipmentMarket::saveState(ObjectBlob* blob) const
{
	if (!blob)
	{
		return;
	}
	const int numTypes = getNumTypes();
	std::vector<int> numEquipment(static_cast<size_t>(numTypes));
	for (int t = 0; t < numTypes; t++)
	{
		numEquipment[t] = getNumEquipmentByType(t);
	}
	// numTypes is written first so that readRecord can refuse a record made for another type
	// count. numEquipment gives the length of every per-type array.
	blob->addData("numTypes", &numTypes, D_INT, 1);
	blob->addData("numEquipment", numEquipment.data(), D_INT, numTypes);
	for (int t = 0; t < numTypes; t++)
	{
		// A type with no entries is still written, as a zero-length array. readInts accepts that
		// when the count is 0.
		blob->addData(typeKey("equipmentUID", t).c_str(), equipmentUID[t].data(), D_INT, numEquipment[t]);
		blob->addData(typeKey("equipmentPrice", t).c_str(), equipmentPrice[t].data(), D_INT, numEquipment[t]);
	}
	blob->addData("lastRestockTime", &lastRestockTime, D_INT, 1);
	blob->addData("lawType", &lawType, D_INT, 1);
	blob->addData("techType", &techType, D_INT, 1);
}

bool KXShipEquipmentMarket::loadState(const ObjectBlob* blob)
{
	reset();
	if (!blob || !readRecord(*blob))
	{
		// readRecord writes straight into the members, so a failure part-way leaves a mix of old
		// and new data. This second reset discards it.
		reset();
		return false;
	}
	return true;
}

bool KXShipEquipmentMarket::readRecord(const ObjectBlob& blob)
{
	int numTypes = 0;
	if (!readInt(blob, "numTypes", numTypes) || numTypes != getNumTypes())
	{
		std::printf("Equipment shop record refused: it holds %i equipment types, the database %i.\n", numTypes,
					getNumTypes());
		return false;
	}
	std::vector<int> numEquipment;
	if (!readInts(blob, "numEquipment", numTypes, numEquipment))
	{
		std::printf("Equipment shop record refused: \"numEquipment\" does not hold %i types.\n", numTypes);
		return false;
	}
	for (int t = 0; t < numTypes; t++)
	{
		const std::string uidKey = typeKey("equipmentUID", t);
		const std::string priceKey = typeKey("equipmentPrice", t);
		// A negative count is refused before readInts could size a vector from it.
		if (numEquipment[t] < 0 || !readInts(blob, uidKey.c_str(), numEquipment[t], equipmentUID[t]) ||
			!readInts(blob, priceKey.c_str(), numEquipment[t], equipmentPrice[t]))
		{
			std::printf("Equipment shop record refused: type %i does not hold %i entries.\n", t, numEquipment[t]);
			return false;
		}
	}
	if (!readInt(blob, "lastRestockTime", lastRestockTime) || !readInt(blob, "lawType", lawType) ||
		!readInt(blob, "techType", techType))
	{
		std::printf("Equipment shop record refused: no restock time, law or tech type.\n");
		return false;
	}
	return true;
}
