// KXStationStorageManagerTest.cpp
// Inventory records and the station storages: visits, round trips of the
// "StationStorage" record, and damaged records refused.
#include "KX/KXStationStorageManager.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXStationStorage.h"
#include "KX/ObjectBlob.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class KXStationStorageTest : public testing::Test
{
protected:
	// Builds a manager for the given number of systems over the fixture's four catalogues; every
	// test that saves and loads makes its managers with the same count.
	std::unique_ptr<KXStationStorageManager> makeManager(int systems)
	{
		return std::make_unique<KXStationStorageManager>(systems, c.ore.get(), c.market.get(), c.equipment.get(),
														 c.specialItems.get());
	}
	KXStationStorage makeStorage()
	{
		return KXStationStorage(c.ore.get(), c.market.get(), c.equipment.get(), c.specialItems.get());
	}
	// Runs f with its output captured and returns the output.
	template <typename F> static std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}
	// Flattens an inventory into one (type, subtype, id, amount) row per line, in inventory order,
	// so two inventories compare with a single EXPECT_EQ.
	static std::vector<std::vector<int>> linesOf(const KXInventory& inv)
	{
		std::vector<std::vector<int>> lines;
		for (int i = 0; i < inv.getNumItems(); i++)
		{
			lines.push_back({inv.getItemType(i), inv.getItemSubType(i), inv.getItemId(i), inv.getItemAmount(i)});
		}
		return lines;
	}

	// Storages and managers get raw pointers from these catalogues, so each one a test makes is a
	// local that goes out of scope before this fixture member does.
	ItemCatalogues c;
};
} // namespace

TEST_F(KXStationStorageTest, InventoryRecordRoundTrip)
{
	KXStationStorage empty = makeStorage();
	// An empty storage still writes numItems and totalWeight as 0 but writes no item arrays at
	// all, which getDataLength reports as -1.
	std::unique_ptr<ObjectBlob> blob = empty.saveInventoryState();
	int numItems = -1;
	int weight = -1;
	blob->getData("numItems", &numItems);
	blob->getData("totalWeight", &weight);
	EXPECT_EQ(numItems, 0);
	EXPECT_EQ(weight, 0);
	EXPECT_EQ(blob->getDataLength("itemType"), -1);

	KXStationStorage full = makeStorage();
	full.addItem(ITEM_GOODS, 0, 0, 5);
	full.addItem(ITEM_SHIP_EQUIPMENT, EQUIP_ENGINE, 2, 1);
	full.addItem(ITEM_SPECIAL, 0, 0, 2);
	KXStationStorage copy = makeStorage();
	// The copy already holds an ore line, so equal lines afterwards show that restoring replaces
	// the old contents rather than adding to them.
	copy.addItem(ITEM_ORE, 1, 0, 9);
	ASSERT_TRUE(copy.restoreInventoryState(*full.saveInventoryState()));
	EXPECT_EQ(linesOf(copy), linesOf(full));
	// One weight term for each of the three lines added to full, summed.
	EXPECT_EQ(copy.getTotalWeight(), 50 + 60 + 4);

	// The running weight comes back as saved, not recomputed.
	ObjectBlob odd;
	int one = 1;
	// Four one-element arrays, one per item field, describe a single line of 3 goods.
	int lines[4][1] = {{ITEM_GOODS}, {0}, {0}, {3}};
	int savedWeight = 7;
	odd.addData("numItems", &one, D_INT, 1);
	odd.addData("itemType", lines[0], D_INT, 1);
	odd.addData("itemSubType", lines[1], D_INT, 1);
	odd.addData("itemId", lines[2], D_INT, 1);
	odd.addData("itemAmount", lines[3], D_INT, 1);
	odd.addData("totalWeight", &savedWeight, D_INT, 1);
	// The restored total is the stored 7 and not a sum over the lines, so a record that is
	// internally inconsistent is still taken as it stands.
	ASSERT_TRUE(copy.restoreInventoryState(odd));
	EXPECT_EQ(copy.getTotalWeight(), 7);
	EXPECT_EQ(copy.getItemAmount(0), 3);

	// Restoring an empty record empties the inventory.
	ASSERT_TRUE(copy.restoreInventoryState(*empty.saveInventoryState()));
	EXPECT_EQ(copy.getNumItems(), 0);
	EXPECT_EQ(copy.getTotalWeight(), 0);
}

TEST_F(KXStationStorageTest, DamagedInventoryRecordsAreRefused)
{
	struct Case
	{
		const char* what;
		int numItems;
		std::vector<int> arrayLengths; // itemType, itemSubType, itemId, itemAmount; -1 leaves it out
	};
	// Each case breaks exactly one rule: a negative count, a count larger than the arrays, arrays
	// of unequal length, or a missing array.
	const Case cases[] = {
		{"negative count", -3, {0, 0, 0, 0}},   {"count past the arrays", 1000000, {2, 2, 2, 2}},
		{"one array short", 3, {3, 3, 2, 3}},   {"one array long", 2, {2, 2, 2, 3}},
		{"an array missing", 2, {2, -1, 2, 2}},
	};
	for (const Case& t : cases)
	{
		ObjectBlob blob;
		blob.addData("numItems", &t.numItems, D_INT, 1);
		const char* names[4] = {"itemType", "itemSubType", "itemId", "itemAmount"};
		// Eight ones are enough for the longest array any case asks for.
		std::vector<int> values(8, 1);
		for (int a = 0; a < 4; a++)
		{
			if (t.arrayLengths[a] >= 0)
			{
				blob.addData(names[a], values.data(), D_INT, t.arrayLengths[a]);
			}
		}
		// A nonzero saved weight shows that a refused record leaves the weight at 0 rather than
		// taking the record's value.
		int weight = 40;
		blob.addData("totalWeight", &weight, D_INT, 1);
		KXStationStorage inv = makeStorage();
		// The inventory starts with one line, so the checks below show that refusal empties it and
		// does not leave it as it was.
		inv.addItem(ITEM_GOODS, 1, 0, 2);
		// Starts true, so only an actual false return satisfies the check.
		bool read = true;
		std::string out = quietly([&] { read = inv.restoreInventoryState(blob); });
		EXPECT_FALSE(read) << t.what;
		EXPECT_NE(out.find("Inventory record refused"), std::string::npos) << t.what;
		EXPECT_EQ(inv.getNumItems(), 0) << t.what;
		EXPECT_EQ(inv.getTotalWeight(), 0) << t.what;
	}
	// An array of another element type is no int array.
	ObjectBlob bytes;
	int two = 2;
	// Eight zero bytes serve both as two ints and as eight chars; itemAmount matches the others in
	// byte length but carries the char type, and that alone is refused.
	char raw[8] = {};
	bytes.addData("numItems", &two, D_INT, 1);
	for (const char* name : {"itemType", "itemSubType", "itemId"})
	{
		bytes.addData(name, raw, D_INT, 2);
	}
	bytes.addData("itemAmount", raw, D_CHAR, 8);
	KXStationStorage inv = makeStorage();
	bool read = true;
	quietly([&] { read = inv.restoreInventoryState(bytes); });
	EXPECT_FALSE(read);
}

TEST_F(KXStationStorageTest, SystemsAreMadeOnTheirFirstVisit)
{
	auto manager = makeManager(10);
	EXPECT_EQ(manager->getNumSystems(), 10);
	// A system that has never been asked for has no storages.
	EXPECT_EQ(manager->getStationStorage(4, 0), nullptr);
	// The first request for system 4 creates three storages and returns their array; its entries
	// are the same pointers getStationStorage hands out.
	KXStationStorage** storages = manager->getSystemStorage(4, 3);
	ASSERT_NE(storages, nullptr);
	EXPECT_EQ(storages[2], manager->getStationStorage(4, 2));
	// Station indices at or past the count, negative station indices, and system 10 in a
	// ten-system manager all give null.
	EXPECT_EQ(manager->getStationStorage(4, 3), nullptr);
	EXPECT_EQ(manager->getStationStorage(4, -1), nullptr);
	EXPECT_EQ(manager->getStationStorage(10, 0), nullptr);
	// System indices outside 0..9 are refused with a printed message instead of creating anything.
	for (int outside : {10, -1})
	{
		testing::internal::CaptureStdout();
		EXPECT_EQ(manager->getSystemStorage(outside, 1), nullptr);
		EXPECT_NE(testing::internal::GetCapturedStdout().find("refused for system"), std::string::npos) << outside;
	}
	EXPECT_EQ(manager->getNumStations(4), 3);
	EXPECT_EQ(manager->getNumStations(5), 0);

	// A second visit keeps the storages and what they hold.
	storages[1]->addItem(ITEM_GOODS, 2, 0, 4);
	// A later visit returns the same storage objects, with their contents intact.
	KXStationStorage** again = manager->getSystemStorage(4, 3);
	EXPECT_EQ(again[1], storages[1]);
	EXPECT_EQ(again[1]->getItemAmount(ITEM_GOODS, "Antimatter"), 4);
	// Asking for more stations on a system that is already set up adds none, so station 4 stays
	// null.
	manager->initSystemStorage(4, 5);
	EXPECT_EQ(manager->getStationStorage(4, 4), nullptr);

	// A visited system with fewer storages than stations gets empty ones added.
	manager->initSystemStorage(6, 1);
	std::string out = quietly([&] { storages = manager->getSystemStorage(6, 3); });
	EXPECT_NE(out.find("Station storage of system 6 holds 1 stations of 3"), std::string::npos) << out;
	ASSERT_NE(manager->getStationStorage(6, 2), nullptr);
	EXPECT_EQ(storages[2]->getNumItems(), 0);

	// After clear no storage exists; the next visit builds fresh, empty ones.
	manager->clear();
	EXPECT_EQ(manager->getStationStorage(4, 1), nullptr);
	EXPECT_NE(manager->getSystemStorage(4, 3)[1], nullptr);
	EXPECT_EQ(manager->getStationStorage(4, 1)->getNumItems(), 0);
}

TEST_F(KXStationStorageTest, RecordRoundTrip)
{
	auto manager = makeManager(8);
	manager->getSystemStorage(2, 3);
	manager->getSystemStorage(5, 1);
	manager->getStationStorage(2, 1)->addItem(ITEM_GOODS, 0, 0, 6);
	manager->getStationStorage(2, 2)->addItem(ITEM_SHIP_EQUIPMENT, EQUIP_WEAPON, 7, 1);
	manager->getStationStorage(5, 0)->addItem(ITEM_ORE, 2, 0, 3);
	ObjectBlob blob;
	manager->saveState(&blob);

	// Every station of a visited system is written, empty ones too; an
	// unvisited system writes only its flag and count.
	for (const char* key : {"stationstorage2-0", "stationstorage2-1", "stationstorage2-2", "stationstorage5-0"})
	{
		EXPECT_GT(blob.getDataLength(key), 0) << key;
	}
	EXPECT_EQ(blob.getDataLength("stationstorage3-0"), -1);
	// The visited flags are read as one char per system, and the station counts as one int per
	// system.
	std::vector<char> visited(8);
	std::vector<int> stations(8);
	blob.getData("visited", visited.data());
	blob.getData("numStations", stations.data());
	EXPECT_EQ(visited, std::vector<char>({0, 0, 1, 0, 0, 1, 0, 0}));
	EXPECT_EQ(stations, std::vector<int>({0, 0, 3, 0, 0, 1, 0, 0}));

	auto loaded = makeManager(8);
	// A system created before loading does not survive loadState, which replaces the manager's
	// whole state.
	loaded->getSystemStorage(7, 2); // cleared by the load
	loaded->loadState(&blob);
	EXPECT_EQ(loaded->getStationStorage(7, 0), nullptr);
	ASSERT_NE(loaded->getStationStorage(2, 2), nullptr);
	EXPECT_EQ(loaded->getStationStorage(2, 3), nullptr);
	for (auto [s, t] : {std::pair{2, 0}, {2, 1}, {2, 2}, {5, 0}})
	{
		EXPECT_EQ(linesOf(*loaded->getStationStorage(s, t)), linesOf(*manager->getStationStorage(s, t)));
		EXPECT_EQ(loaded->getStationStorage(s, t)->getTotalWeight(),
				  manager->getStationStorage(s, t)->getTotalWeight());
	}
	ObjectBlob again;
	loaded->saveState(&again);
	// Saving the loaded manager gives the same bytes as the first save, so nothing is lost or
	// reordered on the way through.
	EXPECT_EQ(again.saveBlob(), blob.saveBlob());
}

TEST_F(KXStationStorageTest, DamagedRecordsAreRefused)
{
	auto source = makeManager(4);
	source->getSystemStorage(1, 2);
	source->getStationStorage(1, 0)->addItem(ITEM_GOODS, 1, 0, 2);

	// Builds a record like the saved one with one item replaced or left out.
	auto recordWith = [&](const std::string& replaced, const void* data, int type, int count)
	{
		ObjectBlob saved;
		source->saveState(&saved);
		// The save goes through saveBlob and loadBlob, so every item is copied from a serialized
		// image of a real save.
		std::vector<char> image = saved.saveBlob();
		ObjectBlob copy;
		copy.loadBlob(image.data(), static_cast<int>(image.size()));
		auto blob = std::make_unique<ObjectBlob>();
		for (const char* name : {"numSystems", "visited", "numStations", "stationstorage1-0", "stationstorage1-1"})
		{
			// The named item gets the given data, or is left out entirely when data is null.
			if (name == replaced)
			{
				if (data)
				{
					blob->addData(name, data, type, count);
				}
				continue;
			}
			blob->addData(name, copy.getData(name), copy.getDataType(name), copy.getDataLength(name));
		}
		return blob;
	};
	int five = 5;
	char visitedShort[3] = {0, 1, 0};
	// One system claims 100000000 stations.
	int hugeStations[4] = {0, 100000000, 0, 0};
	int negativeStations[4] = {0, -2, 0, 0};
	struct Case
	{
		const char* what;
		std::unique_ptr<ObjectBlob> blob;
	};
	Case cases[] = {
		{"another system count", recordWith("numSystems", &five, D_INT, 1)},
		{"no system count", recordWith("numSystems", nullptr, 0, 0)},
		{"visited too short", recordWith("visited", visitedShort, D_BOOL, 3)},
		{"no station counts", recordWith("numStations", nullptr, 0, 0)},
		{"absurd station count", recordWith("numStations", hugeStations, D_INT, 4)},
		{"negative station count", recordWith("numStations", negativeStations, D_INT, 4)},
	};
	for (Case& t : cases)
	{
		auto manager = makeManager(4);
		// System 3 exists before each load, so the loop below shows that a refused record still
		// clears every system.
		manager->getSystemStorage(3, 1);
		std::string out = quietly([&] { manager->loadState(t.blob.get()); });
		EXPECT_NE(out.find("StationStorage record refused"), std::string::npos) << t.what << "\n" << out;
		for (int s = 0; s < 4; s++)
		{
			EXPECT_EQ(manager->getStationStorage(s, 0), nullptr) << t.what;
		}
	}

	// A damaged or missing storage record leaves that storage empty.
	char junk[5] = {9, 9, 9, 9, 9};
	std::vector<std::unique_ptr<ObjectBlob>> broken;
	// The first record is unreadable junk and the second leaves station 0's record out; in both
	// cases only that storage comes back empty, while system 1 and its other station load
	// normally.
	broken.push_back(recordWith("stationstorage1-0", junk, D_CHAR, 5));
	broken.push_back(recordWith("stationstorage1-0", nullptr, 0, 0));
	for (const std::unique_ptr<ObjectBlob>& blob : broken)
	{
		auto manager = makeManager(4);
		std::string out = quietly([&] { manager->loadState(blob.get()); });
		EXPECT_NE(out.find("Station storage 0 of system 1 could not be read"), std::string::npos) << out;
		ASSERT_NE(manager->getStationStorage(1, 0), nullptr);
		EXPECT_EQ(manager->getStationStorage(1, 0)->getNumItems(), 0);
		EXPECT_NE(manager->getStationStorage(1, 1), nullptr);
	}
}
