// KXSystemShipsDockingTest.cpp
// The player's side of docking at Osiwa's station: docking at once into the
// parked ships, the launch through the undocking queue, the drift out of the
// bay, steering out of it early and docking again while still launching.
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "VYXObject.h"
#include "support/ShipWorld.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int OSIWA = 7056;
constexpr float FRAME_MS = 1000.0f / 60.0f;

class KXSystemShipsDockingTest : public testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		home = std::make_unique<TempConfigHome>();
		testing::internal::CaptureStdout();
		galaxy = std::make_unique<KXStarMapManager>(nullptr);
		testing::internal::GetCapturedStdout();
	}
	static void TearDownTestSuite()
	{
		galaxy.reset();
		home.reset();
	}

	void SetUp() override
	{
		ships = world.withShips();
		player = ships->getPlayerShip();
		KXGameManager& gm = *world.gm;
		gm.setStarMapManager(galaxy.get());
		testing::internal::CaptureStdout();
		systems = std::make_unique<KXStarSystemManager>(&world.scene, false);
		gm.setSystemManager(systems.get());
		markets = std::make_unique<KXShipEquipmentMarketManager>(galaxy->getNumStars());
		storage = std::make_unique<KXStationStorageManager>(galaxy->getNumStars());
		parked = std::make_unique<KXStationShipStorageManager>(galaxy->getNumStars());
		boards = std::make_unique<KXSystemMissionManager>(galaxy->getNumStars());
		gm.setStationEquipmentMarketManager(markets.get());
		gm.setStationStorageManager(storage.get());
		gm.setStationShipStorageManager(parked.get());
		gm.setSystemMissionManager(boards.get());
		systems->setPlayerSystemActive();
		const bool made = systems->generateSystem(OSIWA, "Osiwa");
		testing::internal::GetCapturedStdout();
		ASSERT_TRUE(made);
		stations = systems->getStationManager();
		ASSERT_EQ(stations->getNumStations(), 1);
		list = stations->getStationShipStorage(0);
		ASSERT_NE(list, nullptr);
	}
	void TearDown() override
	{
		// The lists go while the system ships still own the player's ship, so
		// that a docked player's ship is not deleted twice.
		world.gm->setStationShipStorageManager(nullptr);
		parked.reset();
		world.gm->setSystemManager(nullptr);
		systems.reset();
	}

	// Runs frames of the ships and the system until done() or the time is up;
	// the seconds run.
	template <typename Done> float runUntil(Done done, float seconds)
	{
		float t = 0.0f;
		while (!done() && t < seconds)
		{
			world.physics->process(FRAME_MS);
			systems->process(FRAME_MS);
			ships->process(FRAME_MS);
			t += FRAME_MS / 1000.0f;
		}
		return t;
	}
	void launch()
	{
		ASSERT_TRUE(ships->undockShip(0));
		runUntil([this] { return !ships->isShipDocked(0); }, 30.0f);
		ASSERT_FALSE(ships->isShipDocked(0)) << "the bay's undocking turn never came";
	}

	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<KXStarMapManager> galaxy;
	ShipWorld world;
	KXSystemShips* ships = nullptr;
	KXShipObject* player = nullptr;
	std::unique_ptr<KXStarSystemManager> systems;
	std::unique_ptr<KXShipEquipmentMarketManager> markets;
	std::unique_ptr<KXStationStorageManager> storage;
	std::unique_ptr<KXStationShipStorageManager> parked;
	std::unique_ptr<KXSystemMissionManager> boards;
	KXStationManager* stations = nullptr;
	KXStationShipStorage* list = nullptr;
};

std::unique_ptr<TempConfigHome> KXSystemShipsDockingTest::home;
std::unique_ptr<KXStarMapManager> KXSystemShipsDockingTest::galaxy;
} // namespace

TEST_F(KXSystemShipsDockingTest, ThePlayerDocksAtOnceIntoTheParkedShips)
{
	// Bad slots and stations change nothing.
	for (auto [slot, station] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {7, 0}})
	{
		ships->dockShip(slot, station);
		EXPECT_FALSE(ships->isShipDocked(0)) << slot << "," << station;
	}
	EXPECT_EQ(list->getNumShips(), 0);

	ships->dockShip(0, 0);
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_EQ(ships->getDockStation(0), 0);
	EXPECT_EQ(ships->getDockingStep(0), 0) << "no approach for the player";
	EXPECT_TRUE(player->isControlsDisabled());
	ASSERT_EQ(list->getNumShips(), 1);
	EXPECT_EQ(list->getShip(0), player);
	EXPECT_EQ(ships->getShip(0), player) << "slot 0 keeps the same ship while docked";
	EXPECT_EQ(world.music->getNumQueuedSongs(), 1) << "only the station song is asked for";

	// The world runs on while the player stays docked.
	runUntil([] { return false; }, 2.0f);
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_EQ(list->getNumShips(), 1);
}

TEST_F(KXSystemShipsDockingTest, LaunchTakesABayThenDriftsOutAndHandsBackTheControls)
{
	EXPECT_FALSE(ships->undockShip(-1));
	EXPECT_FALSE(ships->undockShip(3));
	ships->dockShip(0, 0);
	list->selectLastShip();
	launch();

	// Out of the bay, facing away from the station, with the list empty.
	EXPECT_EQ(list->getNumShips(), 0);
	EXPECT_EQ(ships->getShip(0), player);
	EXPECT_TRUE(ships->isShipUndocking(0));
	const int bay = ships->getDockingBay(0);
	ASSERT_GE(bay, 0);
	EXPECT_FALSE(stations->isBayFree(0, bay)) << "the bay is held through the drift";
	EXPECT_TRUE(player->isControlsDisabled());
	EXPECT_NEAR(ships->getUndockingTimer(0), KXSystemShips::UNDOCK_TIME, 0.1f);
	const point3df stationPos = *stations->getStation(0)->getPos();
	const float startDistance = distance(*player->getPos(), stationPos);
	EXPECT_NEAR(startDistance, distance(stations->getLaunchBay(0, bay), {0.0f, 0.0f, 0.0f}), 2.0f);

	// The drift lasts the undock time; then the ship flies on its own.
	const float drift = runUntil([this] { return !ships->isShipUndocking(0); }, 20.0f);
	EXPECT_NEAR(drift, KXSystemShips::UNDOCK_TIME, 0.1f);
	EXPECT_GT(distance(*player->getPos(), *stations->getStation(0)->getPos()), startDistance + 5.0f);
	EXPECT_FALSE(player->isControlsDisabled());
	EXPECT_EQ(ships->getDockStation(0), -1);
	EXPECT_EQ(ships->getDockingBay(0), -1);
	EXPECT_TRUE(stations->isBayFree(0, bay));
	EXPECT_FLOAT_EQ(player->getShipRoll(), 0.0f);
}

TEST_F(KXSystemShipsDockingTest, SteeringEndsTheDriftAndDockingAgainReleasesTheBay)
{
	ships->dockShip(0, 0);
	list->selectLastShip();
	launch();
	const int bay = ships->getDockingBay(0);
	ships->completeUndocking(0);
	EXPECT_FALSE(ships->isShipUndocking(0));
	EXPECT_FALSE(player->isControlsDisabled());
	EXPECT_TRUE(stations->isBayFree(0, bay));

	// Launch again and dock while still drifting: the held bay goes back.
	ships->dockShip(0, 0);
	list->selectLastShip();
	launch();
	const int again = ships->getDockingBay(0);
	ASSERT_GE(again, 0);
	ships->dockShip(0, 0);
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_TRUE(stations->isBayFree(0, again));
	EXPECT_EQ(stations->getNumUndockingShips(0, again), 0);
	EXPECT_EQ(ships->getUndockingTimer(0), 0.0f);
	EXPECT_EQ(list->getNumShips(), 1);
}
