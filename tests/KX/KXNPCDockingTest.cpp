// KXNPCDockingTest.cpp
// Docking traffic at Osiwa's station: an NPC's four docking steps with full
// queues, obstacles and a turning station, bays freed by destruction, and
// the player's launch beside NPC traffic and behind an NPC running in,
// docking again while docked, a launch without a valid selection and a
// launch after loading a docked save.
#include "KX/KXAI_Vantrel.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationShipStorage.h"
#include "KX/ObjectBlob.h"
#include "VYXObject.h"
#include "support/LivingWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
class KXNPCDockingTest : public LivingTest
{
protected:
	point3df stationPos() const { return *stations->getStation(0)->getPos(); }
	// The bay's offset turned with the station, as the steps use it.
	point3df bayOffset(int bay) const
	{
		return rotate(stations->getLaunchBay(0, bay), vec_y, stations->getStation(0)->getAngle()->y);
	}
	// A traveller without a tour near the station, which asks to dock for its
	// visit; its slot.
	int arriving(float radii = 5.5f)
	{
		auto* ai = new KXAI_Vantrel();
		ai->clearDestinations();
		const int slot = npc(ai, stationPos() + point3df{0.0f, 0.0f, radii * stations->getMaxRadius(0)}, "Shrike");
		testing::internal::CaptureStdout();
		ai->process(FRAME_MS);
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(ships->getDockingStep(slot), 1);
		return slot;
	}
	void launchPlayer()
	{
		ASSERT_TRUE(ships->undockShip(0));
		runUntil([this] { return !ships->isShipDocked(0); }, 30.0f);
		ASSERT_FALSE(ships->isShipDocked(0)) << "the player's launch never came";
	}
	KXStationShipStorage* list() const { return stations->getStationShipStorage(0); }
};
} // namespace

TEST_F(KXNPCDockingTest, WithEveryQueueFullAnNPCWaitsInStepOne)
{
	const int bays = stations->getNumLaunchBays(0);
	ASSERT_GT(bays, 0);
	int firstBay = -1;
	for (int i = 0; i < bays * KXStationManager::DOCKING_SHIPS_PER_BAY; i++)
	{
		const int bay = stations->requestDockingBay(0, 1000 + i);
		ASSERT_GE(bay, 0);
		firstBay = i == 0 ? bay : firstBay;
	}
	const int t = arriving();
	EXPECT_EQ(ships->getDockingStep(t), 1);
	EXPECT_FALSE(ship(t)->getShipAI()->getActive()) << "paused while the steps steer";
	runUntil([] { return false; }, 1.0f);
	EXPECT_EQ(ships->getDockingStep(t), 1);
	EXPECT_EQ(ships->getDockingBay(t), -1);
	// A place frees: the next frame takes it.
	stations->releaseDockingBay(0, 1000, firstBay);
	runUntil([&] { return ships->getDockingStep(t) != 1; }, 1.0f);
	EXPECT_EQ(ships->getDockingStep(t), 2);
	EXPECT_GE(ships->getDockingBay(t), 0);
}

TEST_F(KXNPCDockingTest, RunsInAlongTheTurningBaysRadialAndDocks)
{
	ASSERT_NE(stations->getStationRotationSpeed(0).y, 0.0f) << "the station must turn for this test";
	const int t = arriving();
	ship(t)->setJumpCooldownTimer(30.0f);
	runUntil([&] { return ships->getDockingStep(t) == 4; }, 120.0f);
	ASSERT_EQ(ships->getDockingStep(t), 4);
	const int bay = ships->getDockingBay(t);
	// Every frame of the run-in ends with the ship on the bay's line.
	int frames = 0;
	while (ships->getDockingStep(t) == 4 && frames < 60 * 60)
	{
		runUntil([] { return false; }, 1.0f / 60.0f);
		frames++;
		if (ships->getDockingStep(t) != 4)
		{
			break;
		}
		const point3df out = *ship(t)->getPos() - stationPos();
		const float across = magnitude(cross(normal3d(out), normal3d(bayOffset(bay))));
		EXPECT_LT(across, 0.05f) << "frame " << frames;
	}
	EXPECT_GT(frames, 1);
	ASSERT_TRUE(ships->isShipDocked(t));
	EXPECT_EQ(ships->getDockingBay(t), -1);
	EXPECT_TRUE(stations->isBayFree(0, bay));
	EXPECT_EQ(ships->getDockStation(t), 0);
	EXPECT_EQ(ship(t)->getJumpCooldownTimer(), 0.0f) << "docking zeroes the cool-down";
	EXPECT_TRUE(ship(t)->getShipAI()->getActive());
	EXPECT_TRUE(ship(t)->isControlsDisabled());
}

TEST_F(KXNPCDockingTest, AShipSteeringAroundAnObstacleMakesNoProgressInStepThree)
{
	const int t = arriving();
	runUntil([&] { return ships->getDockingStep(t) == 3; }, 120.0f);
	ASSERT_EQ(ships->getDockingStep(t), 3);
	// At the approach point, but heading straight at another ship.
	const float r = 3.0f * stations->getMaxRadius(0);
	const point3df a = stationPos() + normal3d(bayOffset(ships->getDockingBay(t))) * r;
	place(t, a, 0.0f, {0.0f, 0.0f, 30.0f});
	const int blocker = npc(nullptr, a + point3df{0.0f, 0.0f, 40.0f});
	place(blocker, a + point3df{0.0f, 0.0f, 40.0f}, 0.0f);
	ships->processDockingShip(t, 0.0f);
	EXPECT_EQ(ships->getDockingStep(t), 3);
	EXPECT_EQ(std::fabs(ship(t)->getTurnMag()), 1.0f) << "turning away";
	// With the way clear it goes on to the run-in.
	ships->removeShip(blocker);
	ships->processDockingShip(t, 0.0f);
	EXPECT_EQ(ships->getDockingStep(t), 4);
}

TEST_F(KXNPCDockingTest, ADestroyedShipFreesTheBayItHeld)
{
	const int t = arriving();
	runUntil([&] { return ships->getDockingStep(t) >= 3; }, 120.0f);
	const int bay = ships->getDockingBay(t);
	ASSERT_GE(bay, 0);
	EXPECT_FALSE(stations->isBayFree(0, bay));
	ship(t)->setCurHull(0);
	testing::internal::CaptureStdout();
	runUntil([&] { return !ships->isShipActive(t); }, 5.0f);
	testing::internal::GetCapturedStdout();
	ASSERT_FALSE(ships->isShipActive(t));
	EXPECT_TRUE(stations->isBayFree(0, bay));
	EXPECT_EQ(stations->getNumDockingShips(0, bay), 0);
}

TEST_F(KXNPCDockingTest, ThePlayerLaunchesWhileAnNPCDriftsOutOfTheSameBay)
{
	const int t = arriving();
	runUntil([&] { return ships->isShipDocked(t); }, 120.0f);
	ASSERT_TRUE(ships->isShipDocked(t));
	testing::internal::CaptureStdout();
	ships->dockShip(0, 0);
	testing::internal::GetCapturedStdout();
	list()->selectLastShip();
	// The NPC's visit ends and it drifts out; the player asks to leave then.
	runUntil([&] { return !ships->isShipDocked(t); }, 30.0f);
	ASSERT_TRUE(ships->isShipUndocking(t));
	const int npcBay = ships->getDockingBay(t);
	ASSERT_GE(npcBay, 0);
	// The other bays are busier, so the player queues at the NPC's bay.
	const int bays = stations->getNumLaunchBays(0);
	std::vector<std::pair<int, int>> fakes;
	for (int i = 0; i < bays * KXStationManager::DOCKING_SHIPS_PER_BAY; i++)
	{
		int fewest = KXStationManager::DOCKING_SHIPS_PER_BAY;
		for (int b = 0; b < bays; b++)
		{
			fewest = b == npcBay ? fewest : std::min(fewest, stations->getNumUndockingShips(0, b));
		}
		if (fewest >= 3)
		{
			break;
		}
		fakes.push_back({5000 + i, stations->requestUndockingBay(0, 5000 + i)});
	}
	ASSERT_TRUE(ships->undockShip(0));
	ships->process(0.0f);
	ASSERT_EQ(ships->getDockingBay(0), npcBay);
	for (auto [fake, bay] : fakes)
	{
		stations->releaseUndockingBay(0, fake, bay);
	}
	// The player, first in the queue, must not get ahead of the NPC that is
	// using the bay, or neither could ever leave.
	launchPlayer();
	EXPECT_EQ(ships->getShip(0), player);
	runUntil([&] { return !ships->isShipUndocking(0) && !ships->isShipUndocking(t); }, 30.0f);
	EXPECT_TRUE(stations->isBayFree(0, npcBay));
}

TEST_F(KXNPCDockingTest, DockingWhileDockedOnlyWithdrawsThePendingLaunch)
{
	testing::internal::CaptureStdout();
	ships->dockShip(0, 0);
	ASSERT_TRUE(ships->undockShip(0));
	runUntil([] { return true; }, 0.0f);
	ships->process(0.0f);
	ships->dockShip(0, 0);
	testing::internal::GetCapturedStdout();
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_FALSE(ships->isShipUndocking(0));
	EXPECT_EQ(ships->getDockingBay(0), -1);
	EXPECT_EQ(ships->getDockStation(0), 0);
	EXPECT_EQ(list()->getNumShips(), 1) << "listed once";
	for (int b = 0; b < stations->getNumLaunchBays(0); b++)
	{
		EXPECT_EQ(stations->getNumUndockingShips(0, b), 0) << b;
	}
	runUntil([] { return false; }, 1.0f);
	EXPECT_TRUE(ships->isShipDocked(0)) << "no launch pending";
}

TEST_F(KXNPCDockingTest, ALaunchWithoutAValidSelectionFliesTheDockedShip)
{
	testing::internal::CaptureStdout();
	ships->dockShip(0, 0);
	testing::internal::GetCapturedStdout();
	// The selection points past the list.
	list()->selectNextShip();
	list()->selectNextShip();
	KXShipObject* spare = new KXShipObject(&world.scene, world.trails.get(), world.shipList->getShipByName("Kukri"));
	list()->addShip(spare);
	list()->selectLastShip();
	list()->removeShip(1);
	delete spare;
	ASSERT_GE(list()->getSelectedShip(), list()->getNumShips());
	launchPlayer();
	EXPECT_EQ(ships->getShip(0), player);
	EXPECT_EQ(list()->getNumShips(), 0);
}

TEST_F(KXNPCDockingTest, GoodsBoughtAfterLoadingADockedSaveLeaveOnTheLaunchingShip)
{
	testing::internal::CaptureStdout();
	ships->dockShip(0, 0);
	ObjectBlob saved;
	ships->saveState(&saved);
	// Loading rebuilds the station's lists and the ships from their records.
	list()->removeShip(0);
	ships->loadState(&saved);
	testing::internal::GetCapturedStdout();
	ASSERT_TRUE(ships->isShipDocked(0));
	KXShipObject* loaded = ships->getShip(0);
	loaded->getInventory()->clear();
	ASSERT_TRUE(loaded->getInventory()->addHoldItem(2, 0, 0, 2));
	world.givePlayerBody();
	launchPlayer();
	EXPECT_EQ(ships->getShip(0), loaded);
	EXPECT_EQ(ships->getShip(0)->getInventory()->getNumItems(), 1);
}

TEST_F(KXNPCDockingTest, ThePlayersLaunchWaitsForAnNPCRunningInToTheSameBay)
{
	testing::internal::CaptureStdout();
	ships->dockShip(0, 0);
	testing::internal::GetCapturedStdout();
	list()->selectLastShip();
	const int t = arriving();
	runUntil([&] { return ships->getDockingStep(t) == 3; }, 120.0f);
	ASSERT_EQ(ships->getDockingStep(t), 3) << "granted the bay, flying its approach";
	const int bay = ships->getDockingBay(t);
	// Ships queued to come and to leave at every other bay send the player
	// to the NPC's.
	const int bays = stations->getNumLaunchBays(0);
	const size_t places = static_cast<size_t>(bays) * KXStationManager::DOCKING_SHIPS_PER_BAY;
	std::vector<std::pair<int, int>> coming, leaving;
	for (int b = 0; b < bays; b++)
	{
		while (b != bay && stations->getNumDockingShips(0, b) == 0)
		{
			ASSERT_LT(coming.size(), places) << "bay " << b << " never queued a ship to come";
			const int fake = 6000 + static_cast<int>(coming.size());
			coming.push_back({fake, stations->requestDockingBay(0, fake)});
		}
		while (b != bay && stations->getNumUndockingShips(0, b) == 0)
		{
			ASSERT_LT(leaving.size(), places) << "bay " << b << " never queued a ship to leave";
			const int fake = 7000 + static_cast<int>(leaving.size());
			leaving.push_back({fake, stations->requestUndockingBay(0, fake)});
		}
	}
	ASSERT_TRUE(ships->undockShip(0));
	ships->process(0.0f);
	ASSERT_EQ(ships->getDockingBay(0), bay);
	for (auto [fake, b] : coming)
	{
		stations->releaseDockingBay(0, fake, b);
	}
	for (auto [fake, b] : leaving)
	{
		stations->releaseUndockingBay(0, fake, b);
	}
	// The hub has gone, but the ship stays in the station while the NPC
	// flies its approach and runs in.
	runUntil([&] { return !ships->isShipDocked(0); }, 2.0f);
	EXPECT_TRUE(ships->isShipDocked(0)) << "the player left ahead of a ship granted the bay";
	runUntil([&] { return !ships->isShipDocked(0); }, 120.0f);
	EXPECT_FALSE(ships->isShipDocked(0)) << "the player's launch never came";
	EXPECT_TRUE(ships->isShipDocked(t)) << "the NPC ran in first";
}
