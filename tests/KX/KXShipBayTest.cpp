// KXShipBayTest.cpp
// The docking bay's rules without a screen: repair, the statistics ratios
// and lines, the transfer maximum, the slot hit test, and fitting a new
// Shrike from station storage.
#include "KX/KXShipBay.h"

#include "KX/KXEquipmentCapacitor.h"
#include "KX/KXEquipmentEngine.h"
#include "KX/KXEquipmentJumpdrive.h"
#include "KX/KXEquipmentModule.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationStorage.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

TEST(KXShipBay, RepairOffersWhatTheCreditsPayFor)
{
	struct Case
	{
		int cur, max, credits;
		int points, cost;
	};
	const Case cases[] = {
		{430, 500, 10000, 70, 7000}, // everything, 3000 left
		{430, 500, 2550, 25, 2500},  // part, 50 left
		{430, 500, 99, 0, 0},        // not one point
		{430, 500, 7000, 70, 7000},  // exactly enough
		{500, 500, 10000, 0, 0},     // whole hull
		{-10, 500, -5, 0, 0},        // in debt
	};
	for (const Case& c : cases)
	{
		const KXShipBay::Repair r = KXShipBay::offerRepair(c.cur, c.max, c.credits);
		EXPECT_EQ(r.points, c.points) << c.cur << "/" << c.max << " with " << c.credits;
		EXPECT_EQ(r.cost, c.cost) << c.cur << "/" << c.max << " with " << c.credits;
	}
}

TEST(KXShipBay, RatiosTransferMaximumAndHitSquare)
{
	EXPECT_FLOAT_EQ(KXShipBay::percentOf(2000.0f, 1000.0f), 200.0f);
	EXPECT_FLOAT_EQ(KXShipBay::percentOf(1500.0f, 1000.0f), 150.0f);
	EXPECT_FLOAT_EQ(KXShipBay::percentOf(5.0f, 0.0f), 0.0f);
	EXPECT_FLOAT_EQ(KXShipBay::percentOf(5.0f, -2.0f), 0.0f);

	struct Transfer
	{
		int amount, unitWeight, room, most;
	};
	const Transfer transfers[] = {
		{10, 50, 120, 2},  // the room takes two
		{10, 1, 1000, 10}, // all fit
		{10, 50, -40, 0},  // an overfull hold takes nothing
		{10, 0, -40, 0},   // weightless into an overfull hold: no divisor
		{10, 0, 0, 10},    // weightless into a full hold
	};
	for (const Transfer& t : transfers)
	{
		EXPECT_EQ(KXShipBay::transferMaximum(t.amount, t.unitWeight, t.room), t.most)
			<< t.amount << " x " << t.unitWeight << " kg into " << t.room;
	}

	// Both edges of the 41 x 41 square belong to it.
	const point2di corner = {100, 200};
	EXPECT_TRUE(KXShipBay::hitsTarget(corner, 100, 200, 40));
	EXPECT_TRUE(KXShipBay::hitsTarget(corner, 140, 240, 40));
	EXPECT_FALSE(KXShipBay::hitsTarget(corner, 141, 220, 40));
	EXPECT_FALSE(KXShipBay::hitsTarget(corner, 120, 199, 40));
	const std::vector<std::vector<point2di>> targets = {{{10, 10}}, {}, {{60, 10}, {110, 10}}};
	int c = -1, j = -1;
	EXPECT_TRUE(KXShipBay::findTarget(targets, 150, 50, c, j));
	EXPECT_EQ(c, 2);
	EXPECT_EQ(j, 1);
	EXPECT_FALSE(KXShipBay::findTarget(targets, 55, 30, c, j));
}

class KXShipBayFittingTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ships = world.withShips();
		ship = ships->getPlayerShip();
		database = world.gm->getShipEquipment();
		ASSERT_NE(ship->getEngine(), nullptr);
	}
	// One unit of the record into storage; its line.
	int stock(int type, int uid)
	{
		KXShipEquipment* record = database->getEquipmentFromUID(type, uid);
		EXPECT_NE(record, nullptr) << type << "/" << uid;
		storage.addItem(record, 1);
		return storage.getNumItems() - 1;
	}
	int stored(int type, int uid) const { return storage.getItemAmount(ITEM_SHIP_EQUIPMENT, type, uid); }

	ShipWorld world;
	KXSystemShips* ships = nullptr;
	KXShipObject* ship = nullptr;
	KXShipEquipmentManager* database = nullptr;
	KXStationStorage storage;
};

TEST_F(KXShipBayFittingTest, EquipFillsTheChosenOrFirstEmptySlotOfItsKind)
{
	// No slot chosen: an engine goes into the empty engine slot, and nothing
	// happens while one is fitted.
	const int engineLine = stock(EQUIP_ENGINE, 2);
	EXPECT_FALSE(KXShipBay::equipFromStorage(*ship, storage, engineLine, -1, -1));
	EXPECT_EQ(ship->getEngine()->getUID(), 1);
	ASSERT_EQ(KXShipBay::removeFitted(*ship, storage, EQUIP_ENGINE, 0), KXShipBay::REMOVE_DONE);
	EXPECT_EQ(ship->getEngine(), nullptr);
	EXPECT_EQ(stored(EQUIP_ENGINE, 1), 1);
	EXPECT_TRUE(KXShipBay::equipFromStorage(*ship, storage, engineLine, -1, -1));
	EXPECT_EQ(ship->getEngine()->getUID(), 2);
	EXPECT_EQ(stored(EQUIP_ENGINE, 2), 0);

	// Weapon slot 1 chosen: the fitted gun swaps into storage.
	ASSERT_GE(ship->getNumWeapons(), 2);
	storage.clear();
	const int gunLine = stock(EQUIP_WEAPON, 2);
	EXPECT_TRUE(KXShipBay::equipFromStorage(*ship, storage, gunLine, EQUIP_WEAPON, 1));
	EXPECT_EQ(ship->getWeapon(1)->getUID(), 2);
	EXPECT_EQ(ship->getWeapon(0)->getUID(), 1);
	EXPECT_EQ(stored(EQUIP_WEAPON, 1), 1);
	EXPECT_EQ(stored(EQUIP_WEAPON, 2), 0);

	// A gun slot chosen with a shields row: nothing.
	const int shieldsLine = stock(EQUIP_SHIELDS, 2);
	EXPECT_FALSE(KXShipBay::equipFromStorage(*ship, storage, shieldsLine, EQUIP_WEAPON, 0));
	EXPECT_EQ(ship->getWeapon(0)->getUID(), 1);
	EXPECT_EQ(stored(EQUIP_SHIELDS, 2), 1);
	// A line that is not equipment, or no line: nothing.
	EXPECT_FALSE(KXShipBay::equipFromStorage(*ship, storage, 99, -1, -1));
}

TEST_F(KXShipBayFittingTest, RemovalRefusesDamagedArmourAndRefillsTheShip)
{
	// Damaged armour stays.
	ship->setCurHull(ship->getMaxHull() - 30);
	EXPECT_EQ(KXShipBay::removeFitted(*ship, storage, EQUIP_ARMOR, 0), KXShipBay::REMOVE_HULL_DAMAGED);
	EXPECT_NE(ship->getArmor(), nullptr);
	EXPECT_EQ(storage.getNumItems(), 0);

	// Shields off a damaged ship: the hull comes back full.
	EXPECT_EQ(KXShipBay::removeFitted(*ship, storage, EQUIP_SHIELDS, 0), KXShipBay::REMOVE_DONE);
	EXPECT_EQ(ship->getShields(), nullptr);
	EXPECT_EQ(ship->getCurHull(), ship->getMaxHull());

	// Whole armour comes off, and the hull is the new maximum.
	EXPECT_EQ(KXShipBay::removeFitted(*ship, storage, EQUIP_ARMOR, 0), KXShipBay::REMOVE_DONE);
	EXPECT_EQ(ship->getArmor(), nullptr);
	EXPECT_EQ(ship->getCurHull(), ship->getMaxHull());
	EXPECT_EQ(stored(EQUIP_ARMOR, 1), 1);
	// An empty or missing slot: nothing.
	EXPECT_EQ(KXShipBay::removeFitted(*ship, storage, EQUIP_ARMOR, 0), KXShipBay::REMOVE_NOTHING);
	EXPECT_EQ(KXShipBay::removeFitted(*ship, storage, EQUIP_WEAPON, 9), KXShipBay::REMOVE_NOTHING);
}

TEST_F(KXShipBayFittingTest, StatisticsLinesAndTheRedHull)
{
	std::vector<std::string> info = KXShipBay::shipInfoLines(*ship);
	ASSERT_EQ(info.size(), 4u);
	EXPECT_EQ(info[0], "Shrike");
	EXPECT_EQ(info[1].find("{c1.0,0,0}"), std::string::npos) << "white at full hull";
	ship->setCurHull(ship->getMaxHull() / 2);
	info = KXShipBay::shipInfoLines(*ship);
	EXPECT_NE(info[1].find("({c1.0,0,0}50.00%{c1,1,1})"), std::string::npos) << info[1];
	EXPECT_NE(info[1].find("{c1.0,0,0}"), std::string::npos) << info[1];
	EXPECT_EQ(KXShipBay::hullLinePlain(*ship).find("{c"), std::string::npos);

	// Without a jump drive the range reads 0 ly and 0.00%.
	storage.clear();
	KXShipBay::removeFitted(*ship, storage, EQUIP_JUMPDRIVE, 0);
	const std::vector<std::string> stats = KXShipBay::shipStatsLines(*ship);
	ASSERT_EQ(stats.size(), 9u);
	EXPECT_EQ(stats[2], "Max Jump Range: 0 ly (0.00%)");
	EXPECT_EQ(stats[1].rfind("Capacitor Capacity: ", 0), 0u);
	EXPECT_NE(stats[6].find("hp ("), std::string::npos);
}

TEST_F(KXShipBayFittingTest, TransfersMoveUnitsBetweenHoldAndStorage)
{
	KXShipInventoryManager* hold = ship->getInventory();
	hold->clear();
	hold->addItem(ITEM_GOODS, 0, 0, 10);
	ASSERT_EQ(hold->getNumItems(), 1);
	EXPECT_EQ(KXShipBay::transferMaximum(hold->getItemAmount(0), 1, 1000), 10);
	EXPECT_TRUE(KXShipBay::moveUnits(*hold, 0, storage, 4));
	EXPECT_EQ(hold->getItemAmount(ITEM_GOODS, 0, 0), 6);
	EXPECT_EQ(storage.getItemAmount(ITEM_GOODS, 0, 0), 4);
	// Nothing for 0 units, more than the line holds, or a bad line.
	EXPECT_FALSE(KXShipBay::moveUnits(*hold, 0, storage, 0));
	EXPECT_FALSE(KXShipBay::moveUnits(*hold, 0, storage, 7));
	EXPECT_FALSE(KXShipBay::moveUnits(*hold, 3, storage, 1));
	EXPECT_EQ(hold->getItemAmount(ITEM_GOODS, 0, 0), 6);
}

// The fitting page's engine, capacitor and jump lines as drawn, for a type
// with 1000 energy, engine rate 10 and no hold, fitted with known records.
TEST(KXShipBayStats, EnergyLinesFollowTheFittedEquipment)
{
	VYX scene{640, 480};
	KXShip type;
	testing::internal::CaptureStdout(); // the fixture's missing pictures are reported
	ASSERT_TRUE(type.loadShip(&scene, (std::string(VANTREL_TEST_DATA_DIR) + "/ships/bay.def").c_str()));
	testing::internal::GetCapturedStdout();

	KXEquipmentCapacitor capacitor20, capacitor15;
	capacitor20.setCapacity(2.0f);
	capacitor15.setCapacity(1.5f);
	KXEquipmentEngine engine15, engine05;
	engine15.setOutputRate(1.5f);
	engine05.setOutputRate(0.5f);
	KXEquipmentJumpdrive drive900;
	drive900.setRange(900.0f);
	KXEquipmentModule capacitorPlus, enginePlus, rangePlus;
	capacitorPlus.addAttribute(ATTRIB_CAPACITOR_MAX, 0.5f);
	enginePlus.addAttribute(ATTRIB_ENGINE_RATE, 0.25f);
	rangePlus.addAttribute(ATTRIB_JUMP_RANGE, 0.5f);

	struct Case
	{
		const char* name;
		std::function<void(KXShipObject&)> fit;
		const char* engine;
		const char* capacitor;
		const char* jump;
	};
	const Case cases[] = {
		{"nothing fitted", [](KXShipObject&) {}, "Engine Output: 0 (0.00%)", "Capacitor Capacity: 0/1000 (0.00%)",
		 "Max Jump Range: 0 ly (0.00%)"},
		{"capacitor 2.0", [&](KXShipObject& s) { s.setCapacitor(&capacitor20); }, "Engine Output: 0 (0.00%)",
		 "Capacitor Capacity: 2000/1000 (200.00%)", "Max Jump Range: 0 ly (0.00%)"},
		{"capacitor 1.5", [&](KXShipObject& s) { s.setCapacitor(&capacitor15); }, "Engine Output: 0 (0.00%)",
		 "Capacitor Capacity: 1500/1000 (150.00%)", "Max Jump Range: 0 ly (0.00%)"},
		{"capacitor 1.5 and a +0.5 module",
		 [&](KXShipObject& s)
		 {
			 s.setCapacitor(&capacitor15);
			 s.setModule(0, &capacitorPlus);
		 },
		 "Engine Output: 0 (0.00%)", "Capacitor Capacity: 2000/1000 (200.00%)", "Max Jump Range: 0 ly (0.00%)"},
		{"a capacitor module alone", [&](KXShipObject& s) { s.setModule(0, &capacitorPlus); },
		 "Engine Output: 0 (0.00%)", "Capacitor Capacity: 0/1000 (0.00%)", "Max Jump Range: 0 ly (0.00%)"},
		{"engine 1.5", [&](KXShipObject& s) { s.setEngine(&engine15); }, "Engine Output: 15 (150.00%)",
		 "Capacitor Capacity: 0/1000 (0.00%)", "Max Jump Range: 0 ly (0.00%)"},
		{"engine 0.5 and +0.25 (7.5 truncated)",
		 [&](KXShipObject& s)
		 {
			 s.setEngine(&engine05);
			 s.setModule(1, &enginePlus);
		 },
		 "Engine Output: 7 (75.00%)", "Capacitor Capacity: 0/1000 (0.00%)", "Max Jump Range: 0 ly (0.00%)"},
		{"all three with their modules",
		 [&](KXShipObject& s)
		 {
			 s.setEngine(&engine15);
			 s.setCapacitor(&capacitor20);
			 s.setJumpdrive(&drive900);
			 s.setModule(0, &rangePlus);
			 s.setModule(1, &enginePlus);
		 },
		 "Engine Output: 17 (175.00%)", "Capacitor Capacity: 2000/1000 (200.00%)", "Max Jump Range: 1350 ly (150.00%)"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		KXShipObject ship(&scene, nullptr, &type);
		ship.removeAllEquipment();
		c.fit(ship);
		const std::vector<std::string> stats = KXShipBay::shipStatsLines(ship);
		ASSERT_EQ(stats.size(), 9u);
		EXPECT_EQ(stats[0], c.engine);
		EXPECT_EQ(stats[1], c.capacitor);
		EXPECT_EQ(stats[2], c.jump);
		// No hold: a base of 0 reads 0.00% on both blocks.
		EXPECT_EQ(stats[8], "Cargo Capacity: 0/0 kg (0.00%)");
		EXPECT_EQ(KXShipBay::shipInfoLines(ship)[3], "Cargo Capacity: 0/0 kg (0.00%)");
	}
}
