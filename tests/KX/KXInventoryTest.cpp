// KXInventoryTest.cpp
// Item lines: stacking, taking, the running weight and the hold's capacity.
#include "KX/KXGameItemManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationStorage.h"
#include "VYX.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
// A ship of a given cargo capacity, standing in for a fitted ship.
class CargoShip : public KXShipObject
{
public:
	// No type: the ship has only its light in the scene and this capacity.
	explicit CargoShip(int kg)
		: KXShipObject(&scene, nullptr, nullptr)
	{
		// Writes the inherited capacity field directly, so the hold manager reads this number as
		// the ship's limit.
		weightCapacity = kg;
	}

private:
	// One scene shared by every CargoShip, since each ship's constructor needs a scene to hold its
	// light.
	static VYX scene;
};
VYX CargoShip::scene(0, 0);

// Goods of the test catalogues: Water 10 kg, Grain 5 kg, Antimatter 1 kg.
constexpr int WATER = 0;
constexpr int GRAIN = 1;

// Each test gets a fresh fixture, so the catalogues in c, and every storage made from them, start
// anew per test.
class KXInventoryTest : public testing::Test
{
protected:
	KXStationStorage makeStorage()
	{
		return KXStationStorage(c.ore.get(), c.market.get(), c.equipment.get(), c.specialItems.get());
	}
	// The units on each line in line order; a line's position in this vector is the index the
	// other getters take.
	std::vector<int> amounts(const KXInventory& inv) const
	{
		std::vector<int> a;
		for (int i = 0; i < inv.getNumItems(); i++)
		{
			a.push_back(inv.getItemAmount(i));
		}
		return a;
	}

	ItemCatalogues c;
};
} // namespace

TEST_F(KXInventoryTest, GoodsAndAmmunitionStackEquipmentDoesNot)
{
	KXStationStorage inv = makeStorage();
	inv.addItem(ITEM_GOODS, WATER, 0, 5);
	inv.addItem(ITEM_GOODS, WATER, 0, 5);
	EXPECT_EQ(amounts(inv), std::vector<int>({10}));
	EXPECT_EQ(inv.getTotalWeight(), 100);

	KXShipEquipment* engine = c.equipment->getEquipmentFromUID(EQUIP_ENGINE, 1);
	inv.addItem(engine, 1);
	inv.addItem(engine, 1);
	inv.addItem(engine, 3);
	inv.addItem(ITEM_SHIP_EQUIPMENT, EQUIP_AMMO, 100, 2);
	inv.addItem(ITEM_SHIP_EQUIPMENT, EQUIP_AMMO, 100, 4);
	inv.addItem(ITEM_ORE, 1, 0, 2);
	inv.addItem(ITEM_SPECIAL, 0, 0, 1);
	inv.addItem(ITEM_ORE, 1, 0, 1);
	inv.addItem(ITEM_GOODS, GRAIN, 0, 0);
	inv.addItem(ITEM_GOODS, GRAIN, 0, -3);
	// Water stacks to 10, each engine call opens its own line (1, 1, 3), ammunition stacks to 6,
	// ore stacks to 3 though a special item came between, and Grain with 0 or -3 units adds no
	// line.
	EXPECT_EQ(amounts(inv), std::vector<int>({10, 1, 1, 3, 6, 3, 1}));
	EXPECT_EQ(inv.getTotalWeight(), 100 + 5 * 50 + 6 * 8 + 3 * 30 + 2);
	// Amounts by triple or by name add across all matching lines: 1 + 1 + 3 engines give 5.
	EXPECT_EQ(inv.getItemAmount(ITEM_SHIP_EQUIPMENT, EQUIP_ENGINE, 1), 5);
	EXPECT_EQ(inv.getItemAmount(ITEM_SHIP_EQUIPMENT, "Ion Drive"), 5);
	EXPECT_EQ(inv.getItemAmount(ITEM_GOODS, "Antimatter"), 0);
	EXPECT_EQ(inv.getItemTotalWeight(3), 150);

	// What the screens read of a line.
	EXPECT_STREQ(inv.getItemName(0), "Water");
	EXPECT_STREQ(inv.getItemDescription(0), "A good.");
	EXPECT_STREQ(inv.getItemTypeDescription(0), "Trade Goods");
	EXPECT_STREQ(inv.getItemTypeDescription(1), "Engine");
	EXPECT_STREQ(inv.getItemTypeDescription(4), "Ammunition");
	EXPECT_STREQ(inv.getItemTypeDescription(5), "Ore");
	EXPECT_STREQ(inv.getItemTypeDescription(6), "Item");
	EXPECT_EQ(inv.getShipEquipmentItem(1), engine);
	EXPECT_EQ(inv.getShipEquipmentItem(0), nullptr);
	EXPECT_NE(inv.getItemIcon(6), nullptr);
	// Seven lines means valid indices 0 to 6; index 7 reads as type -1, amount 0 and no name.
	EXPECT_EQ(inv.getItemType(7), -1);
	EXPECT_EQ(inv.getItemAmount(7), 0);
	EXPECT_EQ(inv.getItemName(7), nullptr);
	EXPECT_EQ(inv.getItemTotalWeight(-1), 0);

	inv.clear();
	EXPECT_EQ(inv.getNumItems(), 0);
	EXPECT_EQ(inv.getTotalWeight(), 0);
}

TEST_F(KXInventoryTest, TakingWalksTheLinesOfTheTriple)
{
	struct Case
	{
		const char* what;
		std::vector<int> engineLines; // units of (0, 1) added one line at a time
		int take;
		int taken;
		std::vector<int> left;
	};
	const Case cases[] = {
		{"empties and deletes the first line", {1, 3}, 2, 2, {2}},
		{"leaves the first line partly full", {5, 5}, 2, 2, {3, 5}},
		{"takes all there is", {1, 3}, 7, 4, {}},
		{"takes nothing for n below 1", {2}, 0, 0, {2}},
	};
	for (const Case& t : cases)
	{
		KXStationStorage inv = makeStorage();
		for (int units : t.engineLines)
		{
			inv.addItem(ITEM_SHIP_EQUIPMENT, EQUIP_ENGINE, 1, units);
		}
		int before = inv.getTotalWeight();
		// For {1, 3} taking 2, the first line gives its 1 unit and is deleted, then the second
		// gives 1, leaving {2}.
		EXPECT_EQ(inv.removeItem(ITEM_SHIP_EQUIPMENT, EQUIP_ENGINE, 1, t.take), t.taken) << t.what;
		EXPECT_EQ(amounts(inv), t.left) << t.what;
		// Each engine taken lowers the running weight by 50 kg.
		EXPECT_EQ(inv.getTotalWeight(), before - 50 * t.taken) << t.what;
	}

	KXStationStorage inv = makeStorage();
	inv.addItem(ITEM_GOODS, WATER, 0, 4);
	inv.addItem(ITEM_GOODS, GRAIN, 0, 2);
	// Only 4 Water exist, so asking for 7 returns 4; the 2 Grain left weigh 2 × 5 = 10 kg.
	EXPECT_EQ(inv.removeItem(ITEM_GOODS, WATER, 0, 7), 4);
	EXPECT_EQ(inv.getTotalWeight(), 10);
	EXPECT_EQ(inv.removeItem(ITEM_ORE, 0, 0, 1), 0);
	// Taking by line or by name reports 0 but takes the units.
	inv.addItem(ITEM_GOODS, WATER, 0, 3);
	EXPECT_EQ(inv.removeItem(1, 2), 0);
	EXPECT_EQ(inv.getItemAmount(ITEM_GOODS, WATER, 0), 1);
	EXPECT_EQ(inv.removeItem(ITEM_GOODS, "Grain", 2), 0);
	EXPECT_EQ(inv.removeItem(ITEM_GOODS, "Nothing", 2), 0);
	// After Grain is taken by name only one line remains, so index 5 is out of range and nothing
	// changes.
	EXPECT_EQ(inv.removeItem(5, 2), 0);
	EXPECT_EQ(amounts(inv), std::vector<int>({1}));
	EXPECT_EQ(inv.getTotalWeight(), 10);
}

TEST_F(KXInventoryTest, TriplesWithoutARecord)
{
	KXStationStorage inv = makeStorage();
	// Goods id 40 and weapon uid 55 have no catalogue record: they still get lines, but weigh
	// nothing and read as "ERROR".
	inv.addItem(ITEM_GOODS, 40, 0, 3);
	inv.addItem(ITEM_SHIP_EQUIPMENT, EQUIP_WEAPON, 55, 1);
	EXPECT_EQ(inv.getTotalWeight(), 0);
	EXPECT_STREQ(inv.getItemName(0), "ERROR");
	EXPECT_STREQ(inv.getItemName(ITEM_SPECIAL, 9, 0), "ERROR");
	EXPECT_STREQ(inv.getItemName(7, 0, 0), "ERROR");
	EXPECT_STREQ(inv.getItemDescription(1), "ERROR");
	EXPECT_EQ(inv.getItemIcon(1), nullptr);
	EXPECT_EQ(inv.getShipEquipmentItem(1), nullptr);
	EXPECT_EQ(inv.getItemWeight(9, 0, 0), 0);
}

TEST_F(KXInventoryTest, HoldRefusesWhatDoesNotFit)
{
	CargoShip ship(100);
	KXShipInventoryManager hold(&ship, c.ore.get(), c.market.get(), c.equipment.get(), c.specialItems.get());
	EXPECT_EQ(hold.getMaxWeight(), 100);
	// 95 kg aboard: a 10 kg good is refused as a whole, a 5 kg good fits.
	ASSERT_TRUE(hold.addHoldItem(ITEM_GOODS, WATER, 0, 9));
	ASSERT_TRUE(hold.addHoldItem(ITEM_GOODS, GRAIN, 0, 1));
	EXPECT_EQ(hold.getFreeWeight(), 5);
	// The whole add is refused when its full weight would not fit; no partial amount is taken.
	EXPECT_FALSE(hold.addHoldItem(ITEM_GOODS, WATER, 0, 1));
	EXPECT_EQ(hold.getTotalWeight(), 95);
	EXPECT_TRUE(hold.addHoldItem(ITEM_GOODS, GRAIN, 0, 1));
	EXPECT_EQ(hold.getFreeWeight(), 0);
	// With 0 kg free the 50 kg engine is refused, and a null equipment pointer is refused as well.
	EXPECT_FALSE(hold.addHoldItem(c.equipment->getEquipmentFromUID(EQUIP_ENGINE, 1), 1));
	EXPECT_FALSE(hold.addHoldItem(nullptr, 1));

	// An absurd count cannot wrap into a weight that seems to fit.
	CargoShip big(1000);
	KXShipInventoryManager bigHold(&big, c.ore.get(), c.market.get(), c.equipment.get(), c.specialItems.get());
	EXPECT_FALSE(bigHold.addHoldItem(ITEM_GOODS, WATER, 0, INT_MAX));
	EXPECT_FALSE(bigHold.addHoldItem(ITEM_GOODS, WATER, 0, 429496730)); // 10 × n wraps 32 bits to 4
	EXPECT_EQ(bigHold.getNumItems(), 0);
	EXPECT_EQ(bigHold.getTotalWeight(), 0);

	// The base addItem does not look at the capacity.
	hold.addItem(ITEM_GOODS, WATER, 0, 3);
	// 3 more Water bring 95 + 30 to 125 kg, while the ship's capacity has been raised to 130 kg
	// only if... no: free weight is 100 − 130 = −30 because the hold now holds 130 kg.
	EXPECT_EQ(hold.getFreeWeight(), -30);

	// With no owning ship the capacity reads 0, so every hold add is refused.
	KXShipInventoryManager ownerless(nullptr, c.ore.get(), c.market.get(), c.equipment.get(), c.specialItems.get());
	EXPECT_EQ(ownerless.getMaxWeight(), 0);
	EXPECT_FALSE(ownerless.addHoldItem(ITEM_GOODS, GRAIN, 0, 1));
}
