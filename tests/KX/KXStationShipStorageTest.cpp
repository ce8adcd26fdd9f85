// KXStationShipStorageTest.cpp
// Parked ships: selection, arrivals and departures, the lists kept per
// station, and ships deleted exactly once.
#include "KX/KXStationShipStorage.h"

#include "KX/KXShipObject.h"
#include "KX/KXStationShipStorageManager.h"
#include "VYX.h"
#include "VYXLightList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Ships without a type: each puts one light into the scene while it lives,
// so the scene's light count tells how many are alive.
class ParkedShips : public testing::Test
{
protected:
	KXShipObject* newShip() { return new KXShipObject(&scene, nullptr, nullptr); }
	int shipsAlive() { return scene.getLights()->size(); }

	VYX scene{640, 480};
};
} // namespace

TEST_F(ParkedShips, SelectionWrapsBothWays)
{
	struct Step
	{
		int ships;
		const char* moves; // l last, n next, p previous
		int selected;
	};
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
		list.clear();
	}
	EXPECT_EQ(shipsAlive(), 0);
	KXStationShipStorage empty;
	empty.selectLastShip();
	empty.selectNextShip();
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
	KXShipObject* taken = list.removeShip(0);
	EXPECT_EQ(taken, a);
	EXPECT_EQ(list.getNumShips(), 2);
	EXPECT_EQ(list.getShip(0), b);
	EXPECT_EQ(list.getShip(1), c);
	EXPECT_EQ(list.getSelectedShip(), 2) << "past the end until the caller selects again";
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
	list.addShip(ship);
	list.addShip(nullptr);
	EXPECT_EQ(list.getNumShips(), 1);
	EXPECT_TRUE(list.hasShip(ship));
	list.clear();
	EXPECT_EQ(shipsAlive(), 0);
	{
		// Destroying a list deletes no ship.
		KXStationShipStorage dropped;
		dropped.addShip(ship = newShip());
	}
	EXPECT_EQ(shipsAlive(), 1);
	delete ship;
}

TEST_F(ParkedShips, ListsPerStationKeptAndClearedWithTheirShips)
{
	KXStationShipStorageManager manager(6);
	EXPECT_EQ(manager.getStationShipStorage(2, 0), nullptr);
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
	lists = manager.getSystemShipStorage(2, 4);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(manager.getNumStations(2), 4);
	EXPECT_EQ(lists[1]->getNumShips(), 2);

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
		KXStationShipStorageManager ending(3);
		ending.getSystemShipStorage(0, 1)[0]->addShip(newShip());
	}
	EXPECT_EQ(shipsAlive(), 0);
}
