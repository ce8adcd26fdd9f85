// KXStationShipStorageTest.cpp
// Parked ships: selection, arrivals and departures, the lists kept per
// station, ships deleted exactly once, and the lists' records.
#include "KX/KXStationShipStorage.h"

#include "KX/KXEquipmentModule.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/ObjectBlob.h"
#include "VYX.h"
#include "VYXLightList.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Ships without a type: each puts one light into the scene while it lives,
// so the scene's light count tells how many are alive.
class ParkedShips : public testing::Test
{
protected:
	// The ship is built with no type and no trails, and the caller owns it until a list takes it;
	// a list's clear deletes what it holds.
	KXShipObject* newShip() { return new KXShipObject(&scene, nullptr, nullptr); }
	// Counts every light in the scene, so it stands for ships only while nothing else in these
	// tests adds lights.
	int shipsAlive() { return scene.getLights()->size(); }

	VYX scene{640, 480};
};
} // namespace

TEST_F(ParkedShips, SelectionWrapsBothWays)
{
	// One case: this many ships are added, the moves are applied left to right, and the selection
	// must then equal the last field.
	struct Step
	{
		int ships;
		const char* moves; // l last, n next, p previous
		int selected;
	};
	// Traces with three ships: "ln" goes 2 then wraps to 0, "p" from 0 wraps to 2, "nnn" goes 1,
	// 2, back to 0, "lp" goes 2 then 1. With one ship, "pp" stays at 0.
	const Step steps[] = {
		{3, "ln", 0},
		{3, "p", 2},
		{3, "nn", 2},
		{3, "nnn", 0},
		{3, "lp", 1},
		// An empty list: last gives -1, next 0 (past its end).
		{0, "l", -1},
		{0, "ln", 0},
		{0, "p", -1},
		{1, "pp", 0},
	};
	for (const Step& s : steps)
	{
		KXStationShipStorage list;
		for (int i = 0; i < s.ships; i++)
		{
			list.addShip(newShip());
		}
		// A fresh list selects 0 whatever its size, including an empty one.
		EXPECT_EQ(list.getSelectedShip(), 0);
		for (const char* m = s.moves; *m; m++)
		{
			if (*m == 'l')
			{
				list.selectLastShip();
			}
			else if (*m == 'n')
			{
				list.selectNextShip();
			}
			else
			{
				list.selectPreviousShip();
			}
		}
		EXPECT_EQ(list.getSelectedShip(), s.selected) << s.ships << " " << s.moves;
		// Clearing deletes the ships each case made, which the count of zero after the loop relies
		// on.
		list.clear();
	}
	EXPECT_EQ(shipsAlive(), 0);
	KXStationShipStorage empty;
	empty.selectLastShip();
	empty.selectNextShip();
	// On an empty list, last then next leaves index 0, which getShip answers with null rather than
	// a ship.
	EXPECT_EQ(empty.getShip(empty.getSelectedShip()), nullptr);
}

TEST_F(ParkedShips, RemovingHandsTheShipOverAndKeepsTheSelection)
{
	KXStationShipStorage list;
	KXShipObject* a = newShip();
	KXShipObject* b = newShip();
	KXShipObject* c = newShip();
	list.addShip(a);
	list.addShip(b);
	list.addShip(c);
	list.selectLastShip();
	// Removal hands the ship back to the caller, who deletes it later; the list no longer counts
	// it.
	KXShipObject* taken = list.removeShip(0);
	EXPECT_EQ(taken, a);
	EXPECT_EQ(list.getNumShips(), 2);
	EXPECT_EQ(list.getShip(0), b);
	EXPECT_EQ(list.getShip(1), c);
	// The selection was 2 before the removal and stays 2 although only indices 0 and 1 remain.
	EXPECT_EQ(list.getSelectedShip(), 2) << "past the end until the caller selects again";
	// Index 2 now equals the size, so both it and -1 are out of range for removal and lookup.
	for (int bad : {-1, 2})
	{
		EXPECT_EQ(list.removeShip(bad), nullptr);
		EXPECT_EQ(list.getShip(bad), nullptr);
	}
	delete taken;
	EXPECT_EQ(shipsAlive(), 2);
	list.clear();
	EXPECT_EQ(shipsAlive(), 0);
	EXPECT_EQ(list.getNumShips(), 0);
}

TEST_F(ParkedShips, AShipIsListedOnceAndDeletedOnce)
{
	KXStationShipStorage list;
	KXShipObject* ship = newShip();
	list.addShip(ship);
	// The same pointer again and a null pointer both add nothing, leaving one entry, so clear
	// deletes the ship once.
	list.addShip(ship);
	list.addShip(nullptr);
	EXPECT_EQ(list.getNumShips(), 1);
	EXPECT_TRUE(list.hasShip(ship));
	list.clear();
	EXPECT_EQ(shipsAlive(), 0);
	{
		// Destroying a list deletes no ship.
		KXStationShipStorage dropped;
		// The list goes out of scope without clear, so the ship survives and is deleted by hand
		// below.
		dropped.addShip(ship = newShip());
	}
	EXPECT_EQ(shipsAlive(), 1);
	delete ship;
}

TEST_F(ParkedShips, ListsPerStationKeptAndClearedWithTheirShips)
{
	// The manager holds six systems, numbered 0 to 5; system 6 is refused below.
	KXStationShipStorageManager manager(6);
	EXPECT_EQ(manager.getStationShipStorage(2, 0), nullptr);
	// The first request for a system makes one empty list per station and returns the array of
	// them.
	KXStationShipStorage** lists = manager.getSystemShipStorage(2, 3);
	ASSERT_NE(lists, nullptr);
	EXPECT_EQ(manager.getNumStations(2), 3);
	for (int t = 0; t < 3; t++)
	{
		EXPECT_EQ(manager.getStationShipStorage(2, t), lists[t]);
		EXPECT_EQ(lists[t]->getNumShips(), 0);
	}
	lists[1]->addShip(newShip());
	lists[1]->addShip(newShip());
	// A later visit keeps the lists and their ships.
	EXPECT_EQ(manager.getSystemShipStorage(2, 3)[1], lists[1]);
	EXPECT_EQ(manager.getStationShipStorage(2, 1)->getNumShips(), 2);
	// A damaged count shorter than the stations grows by empty lists.
	testing::internal::CaptureStdout();
	// A larger station count for a visited system adds lists while list 1 keeps its two ships; the
	// printed notice is discarded.
	lists = manager.getSystemShipStorage(2, 4);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(manager.getNumStations(2), 4);
	EXPECT_EQ(lists[1]->getNumShips(), 2);

	// Station 4 of four, a negative station, unvisited system 1, system 6 past the six and a
	// negative system all give null.
	for (auto [system, station] : {std::pair{2, 4}, {2, -1}, {1, 0}, {6, 0}, {-1, 0}})
	{
		EXPECT_EQ(manager.getStationShipStorage(system, station), nullptr) << system << " " << station;
	}
	testing::internal::CaptureStdout();
	EXPECT_EQ(manager.getSystemShipStorage(6, 1), nullptr);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos);

	// Clearing drops the lists and deletes the ships parked in them.
	manager.clear();
	EXPECT_FALSE(manager.isVisited(2));
	EXPECT_EQ(shipsAlive(), 0);
	// So does the manager's end.
	{
		// Unlike a list, the manager deletes its parked ships when destroyed.
		KXStationShipStorageManager ending(3);
		ending.getSystemShipStorage(0, 1)[0]->addShip(newShip());
	}
	EXPECT_EQ(shipsAlive(), 0);
}

namespace
{
// Parked ships of real types in a world with a game manager, for the records.
class ParkedShipRecords : public testing::Test
{
protected:
	void SetUp() override { world.withShips(); }

	KXShipObject* newShip(const char* type)
	{
		// Taken out of spaceflight, as a parked ship is; loaded ships are checked for the same
		// state below.
		auto* ship = new KXShipObject(&world.scene, world.trails.get(), world.shipList->getShipByName(type));
		ship->removeShipFromSpaceflight();
		return ship;
	}
	int lights() { return world.scene.getLights()->size(); }
	// The ship's whole state record as bytes; the blob from saveShipState is freed here, and equal
	// bytes mean equal saved state.
	static std::vector<char> imageOf(const KXShipObject* ship)
	{
		std::unique_ptr<ObjectBlob> record(ship->saveShipState());
		return record->saveBlob();
	}
	// Runs f with standard output captured and returns what it printed, so tests can search the
	// messages.
	template <typename F> static std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}

	ShipWorld world;
};

int intItem(const ObjectBlob& blob, const char* key)
{
	// Starts at -99 so a result of -99 shows that nothing was read into it.
	int v = -99;
	blob.getData(key, &v, 4);
	return v;
}
} // namespace

TEST_F(ParkedShipRecords, TwoFittedShipsWithTheirHoldsRoundTrip)
{
	// A Shrike with a module and goods, a Kukri with ore; the second selected.
	KXShipObject* shrike = newShip("Shrike");
	KXShipEquipmentManager* db = world.gm->getShipEquipment();
	// Equipment UID 2 must be a module, since the cast gives null otherwise, and fitting it must
	// succeed.
	ASSERT_TRUE(shrike->setModule(0, dynamic_cast<KXEquipmentModule*>(db->getEquipmentFromUID(EQUIP_MODULE, 2))));
	shrike->getInventory()->addItem(ITEM_GOODS, world.gm->getMarketManager()->getItemIdx("Water"), 0, 4);
	KXShipObject* kukri = newShip("Kukri");
	kukri->getInventory()->addItem(ITEM_ORE, 2, 0, 6);
	// Hull 7 below the maximum checks that damage, not just the type, comes back from the record.
	kukri->setCurHull(kukri->getMaxHull() - 7);
	KXStationShipStorage list;
	list.addShip(shrike);
	list.addShip(kukri);
	list.selectLastShip();

	ObjectBlob saved;
	list.saveState(&saved);
	EXPECT_EQ(intItem(saved, "numShips"), 2);
	// selectLastShip chose the Kukri, index 1.
	EXPECT_EQ(intItem(saved, "selectedShip"), 1);

	KXStationShipStorage loaded;
	loaded.addShip(newShip("Orca")); // dropped by the load
	const int before = lights();
	quietly([&] { EXPECT_TRUE(loaded.loadState(&saved)); });
	// The Orca added before loading is deleted and two ships are made: before, minus one, plus
	// two.
	EXPECT_EQ(lights(), before - 1 + 2) << "the dropped ship is deleted, two are made";
	ASSERT_EQ(loaded.getNumShips(), 2);
	EXPECT_EQ(loaded.getSelectedShip(), 1);
	EXPECT_STREQ(loaded.getShip(0)->getShip()->getName(), "Shrike");
	EXPECT_STREQ(loaded.getShip(1)->getShip()->getName(), "Kukri");
	EXPECT_NE(loaded.getShip(0)->getModule(0), nullptr);
	EXPECT_EQ(loaded.getShip(0)->getInventory()->getNumItems(), shrike->getInventory()->getNumItems());
	EXPECT_EQ(loaded.getShip(1)->getCurHull(), kukri->getMaxHull() - 7);
	EXPECT_FALSE(loaded.getShip(0)->getShipObject()->isVisible()) << "parked ships stay out of the flight scene";
	// Each comes back as the ship it was: its record reads back the same.
	EXPECT_EQ(imageOf(loaded.getShip(0)), imageOf(shrike));
	EXPECT_EQ(imageOf(loaded.getShip(1)), imageOf(kukri));
	list.clear();
	loaded.clear();
}

TEST_F(ParkedShipRecords, DamagedListRecordsAreRefused)
{
	KXStationShipStorage list;
	list.addShip(newShip("Kukri"));
	ObjectBlob good;
	list.saveState(&good);
	// The bytes of the one valid ship record, reused to build the damaged records below.
	const std::vector<char> image(good.getData("ships0"), good.getData("ships0") + good.getDataLength("ships0"));

	struct Case
	{
		const char* name;
		std::vector<int> ints; // numShips, selectedShip; missing below 0 entries
		bool shortCount;       // numShips of two bytes
		int images;            // ship images written
		bool garbage;          // the image is not a record
		bool imageAsInts;      // the image stored as ints
	};
	// Each case is a list record loadState must refuse; an int of -100 in ints means the item is
	// left out, and "more ships than images" claims two ships but writes only "ships0".
	const Case cases[] = {
		{"no count", {-100, 0}, false, 1, false, false},
		{"a count of two bytes", {1, 0}, true, 1, false, false},
		{"a negative count", {-1, 0}, false, 0, false, false},
		{"no selection", {1, -100}, false, 1, false, false},
		{"more ships than images", {2, 0}, false, 1, false, false},
		{"a huge count without images", {1 << 30, 0}, false, 0, false, false},
		{"an unreadable image", {1, 0}, false, 1, true, false},
		{"an image of the wrong item size", {1, 0}, false, 1, false, true},
	};
	for (const Case& c : cases)
	{
		ObjectBlob record;
		if (c.shortCount)
		{
			// The count is stored as two chars, so it exists but has the wrong size for an int.
			const short two = 1;
			record.addData("numShips", &two, D_CHAR, 2);
		}
		else if (c.ints[0] != -100)
		{
			record.addData("numShips", &c.ints[0], D_INT, 1);
		}
		if (c.ints[1] != -100)
		{
			record.addData("selectedShip", &c.ints[1], D_INT, 1);
		}
		for (int i = 0; i < c.images; i++)
		{
			const std::string key = "ships" + std::to_string(i);
			if (c.garbage)
			{
				record.addData(key.c_str(), "\x7f\x7f\x7f", D_CHAR, 3);
			}
			else if (c.imageAsInts)
			{
				// The same bytes as the valid image, but typed as ints, a quarter as many items.
				record.addData(key.c_str(), image.data(), D_INT, static_cast<int>(image.size()) / 4);
			}
			else
			{
				record.addData(key.c_str(), image.data(), D_CHAR, static_cast<int>(image.size()));
			}
		}
		KXStationShipStorage loaded;
		loaded.addShip(newShip("Orca"));
		const int before = lights();
		// Every refusal prints the message, leaves no ship in the list and still deletes the Orca
		// that was there.
		const std::string out = quietly([&] { EXPECT_FALSE(loaded.loadState(&record)) << c.name; });
		EXPECT_NE(out.find("Parked-ship record refused"), std::string::npos) << c.name << ": " << out;
		EXPECT_EQ(loaded.getNumShips(), 0) << c.name;
		EXPECT_EQ(lights(), before - 1) << c.name << ": no ship made, the dropped one deleted";
	}
	list.clear();
}

TEST_F(ParkedShipRecords, ManagerRecordRoundTripAndRefusals)
{
	// Two stations and no ships write two lists of "numShips" 0.
	KXStationShipStorageManager manager(20);
	// System 4 is visited with two empty stations; system 9 gets one station with a Kukri.
	manager.getSystemShipStorage(4, 2);
	KXStationShipStorage** lists = manager.getSystemShipStorage(9, 1);
	lists[0]->addShip(newShip("Kukri"));
	ObjectBlob saved;
	manager.saveState(&saved);
	// Each list is saved under "stationshipstorage<system>-<station>" as a nested record, which
	// must load as a blob of its own.
	for (const char* key : {"stationshipstorage4-0", "stationshipstorage4-1"})
	{
		ObjectBlob list;
		ASSERT_TRUE(list.loadBlob(saved.getData(key), saved.getDataLength(key))) << key;
		EXPECT_EQ(intItem(list, "numShips"), 0) << key;
	}
	quietly([&] { EXPECT_EQ(saved.getDataIdx("stationshipstorage5-0"), -1) << "unvisited systems write nothing"; });

	KXStationShipStorageManager loaded(20);
	loaded.getSystemShipStorage(1, 1)[0]->addShip(newShip("Orca")); // dropped by the load
	const int before = lights();
	// Loading replaces what was there: system 1's Orca is deleted and the Kukri is made, so the
	// light count ends where it began.
	quietly([&] { loaded.loadState(&saved); });
	EXPECT_EQ(lights(), before);
	EXPECT_FALSE(loaded.isVisited(1));
	EXPECT_EQ(loaded.getNumStations(4), 2);
	ASSERT_EQ(loaded.getNumStations(9), 1);
	ASSERT_EQ(loaded.getStationShipStorage(9, 0)->getNumShips(), 1);
	EXPECT_STREQ(loaded.getStationShipStorage(9, 0)->getShip(0)->getShip()->getName(), "Kukri");

	// Refused records leave the manager cleared.
	auto table = [](int systems, std::vector<char> visited, std::vector<int> stations)
	{
		// Builds a manager header only: the system count, one visited flag per system and one
		// station count per system, with no list records.
		auto record = std::make_unique<ObjectBlob>();
		record->addData("numSystems", &systems, D_INT, 1);
		record->addData("visited", visited.data(), D_BOOL, static_cast<int>(visited.size()));
		record->addData("numStations", stations.data(), D_INT, static_cast<int>(stations.size()));
		return record;
	};
	struct Case
	{
		const char* name;
		std::unique_ptr<ObjectBlob> record;
		const char* says;
	};
	// Each header is refused for a different reason, and the printed reason must contain the given
	// text: 21 systems against 20, 19 visited flags, 16 stations for system 0, -1 stations, or no
	// header at all.
	Case cases[] = {
		{"another galaxy", table(21, std::vector<char>(21), std::vector<int>(21)), "holds 21 systems"},
		{"a short visited list", table(20, std::vector<char>(19), std::vector<int>(20)), "does not hold 20"},
		{"16 stations",
		 table(20, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
			   {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
		 "has 16 stations"},
		{"-1 stations",
		 table(20, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
			   {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
		 "has -1 stations"},
		{"no table", std::make_unique<ObjectBlob>(), "no system count"},
	};
	for (Case& c : cases)
	{
		const std::string out = quietly([&] { loaded.loadState(c.record.get()); });
		EXPECT_NE(out.find("StationShipStorage record refused"), std::string::npos) << c.name << ": " << out;
		EXPECT_NE(out.find(c.says), std::string::npos) << c.name << ": " << out;
		// After each refusal the manager is cleared, so system 9 loaded earlier is no longer
		// visited.
		EXPECT_FALSE(loaded.isVisited(9)) << c.name;
	}

	// A visited system whose list record is missing gets an empty list.
	std::unique_ptr<ObjectBlob> gap = table(20, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
											{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
	// System 3 is visited with two stations but no list records exist; the load names list 0, and
	// both lists come back empty.
	const std::string out = quietly([&] { loaded.loadState(gap.get()); });
	EXPECT_NE(out.find("Parked ships 0 of system 3 could not be read"), std::string::npos) << out;
	ASSERT_EQ(loaded.getNumStations(3), 2);
	EXPECT_EQ(loaded.getStationShipStorage(3, 1)->getNumShips(), 0);
	// Clearing the first manager deletes the Kukri parked at system 9.
	manager.clear();
}
