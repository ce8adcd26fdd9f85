// KXAIBehavioursTest.cpp
// The six NPC behaviours at a generated Osiwa: the follower's distances, the
// miner's full hold and its minute at the station, the pirate's choice of
// target, the guard's return to its area and the traveller's tour and visit.
#include "KX/KXAI_Follower.h"
#include "KX/KXAI_Guard.h"
#include "KX/KXAI_Miner.h"
#include "KX/KXAI_Pirate.h"
#include "KX/KXAI_SpawnPirate.h"
#include "KX/KXAI_Vantrel.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "VYXObject.h"
#include "support/LivingWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
class KXAIBehavioursTest : public LivingTest
{
protected:
	point3df stationPos() const { return *stations->getStation(0)->getPos(); }
	float stationRadius() const { return stations->getMaxRadius(0); }
	// Fills the slot's emptied hold with whole units of iron ore (25 kg).
	void loadOre(int slot, int units)
	{
		KXShipInventoryManager* hold = ship(slot)->getInventory();
		hold->clear();
		ASSERT_TRUE(hold->addHoldItem(2, 0, 0, units));
	}
};
} // namespace

TEST_F(KXAIBehavioursTest, FollowerKeepsItsDistanceFromThePlayer)
{
	auto* ai = new KXAI_Follower();
	const int f = npc(ai, {0, 0, 200});
	struct Case
	{
		float d;
		float thrust;
		bool allStop;
	};
	// Facing the player: gentle thrust beyond 75, nothing between, brakes
	// inside 50.
	for (const Case& c : {Case{80.0f, 0.5f, false}, Case{60.0f, 0.0f, false}, Case{40.0f, 0.0f, true}})
	{
		place(f, {0, 0, c.d}, 180.0f);
		ship(f)->setThrust(0.25f); // clears all-stop
		ai->process(FRAME_MS);
		EXPECT_FLOAT_EQ(ship(f)->getAccelMag(), c.thrust) << c.d;
		EXPECT_EQ(ship(f)->getAllStop(), c.allStop) << c.d;
	}
	// Beyond 100 nothing changes at all, even facing away.
	place(f, {0, 0, 101}, 0.0f);
	ship(f)->setThrust(0.25f);
	ship(f)->turnShipExternal(0.5f);
	ai->process(FRAME_MS);
	EXPECT_FLOAT_EQ(ship(f)->getAccelMag(), 0.25f);
	EXPECT_FLOAT_EQ(ship(f)->getTurnMag(), 0.25f);
	// Facing away within range: the peaceful follower turns the short way,
	// (360 - 190) / 180 past 180.
	place(f, {0, 0, 90}, 350.0f);
	ai->process(FRAME_MS);
	const float intensity = (360.0f - 190.0f) / 180.0f;
	EXPECT_NEAR(ship(f)->getTurnMag(), intensity * intensity, 1e-5f);
}

TEST_F(KXAIBehavioursTest, HostileFollowerFiresOnlyAlongAClearLine)
{
	auto* ai = new KXAI_Follower();
	ai->setHostile(true);
	const int f = npc(ai, {0, 0, 200});
	place(f, {0, 0, 90}, 180.0f);
	ai->process(FRAME_MS);
	EXPECT_FLOAT_EQ(ship(f)->getAccelMag(), 1.0f);
	EXPECT_TRUE(ship(f)->getFiringGuns());
	const int between = npc(nullptr, {0, 0, 45});
	place(between, {0, 0, 45}, 0.0f);
	ai->process(FRAME_MS);
	EXPECT_FALSE(ship(f)->getFiringGuns());
}

TEST_F(KXAIBehavioursTest, MinerHeadsHomeWithAHoldThreeQuartersFull)
{
	auto* ai = new KXAI_Miner();
	const int m = npc(ai, {0, 0, 0}, "Egret");
	ASSERT_EQ(ship(m)->getInventory()->getMaxWeight(), 600);
	const point3df away = stationPos() + point3df{0.0f, 0.0f, 20.0f * stationRadius()};
	// 450 of 600 kg is full enough; 425 is not.
	for (auto [units, home] : {std::pair{18, true}, {17, false}})
	{
		place(m, away, 0.0f);
		loadOre(m, units);
		ai->process(FRAME_MS);
		EXPECT_EQ(distance(ai->getDestination(), stationPos()) < 1.0f, home) << units;
		EXPECT_EQ(ships->getDockingStep(m), 0) << "too far to dock";
	}
	// Near the station a full miner asks to dock and will stay a minute.
	place(m, stationPos() + point3df{0.0f, 0.0f, 5.0f * stationRadius()}, 0.0f);
	loadOre(m, 18);
	ai->process(FRAME_MS);
	EXPECT_EQ(ships->getDockingStep(m), 1);
	EXPECT_FALSE(ai->getActive()) << "the docking steps steer now";
	EXPECT_FLOAT_EQ(ai->getUndockTimer(), KXAI_Miner::DOCKED_TIME);
}

TEST_F(KXAIBehavioursTest, MinerDocksUnloadsAndLaunchesAMinuteLater)
{
	auto* ai = new KXAI_Miner();
	const int m = npc(ai, stationPos() + point3df{0.0f, 0.0f, 5.0f * stationRadius()}, "Egret");
	loadOre(m, 20);
	ai->process(FRAME_MS);
	ASSERT_EQ(ships->getDockingStep(m), 1);
	runUntil([&] { return ships->isShipDocked(m); }, 120.0f);
	ASSERT_TRUE(ships->isShipDocked(m)) << "never reached the bay";
	EXPECT_TRUE(ai->getActive());
	EXPECT_EQ(ship(m)->getJumpCooldownTimer(), 0.0f);

	// It keeps its ore for the minute, then unloads and asks to leave.
	runUntil([] { return false; }, KXAI_Miner::DOCKED_TIME - 0.5f);
	EXPECT_FALSE(ships->isShipUndocking(m));
	EXPECT_GT(ship(m)->getInventory()->getNumItems(), 0);
	runUntil([&] { return ships->isShipUndocking(m); }, 1.0f);
	EXPECT_TRUE(ships->isShipUndocking(m));
	EXPECT_EQ(ship(m)->getInventory()->getNumItems(), 0);
	runUntil([&] { return !ships->isShipDocked(m); }, 10.0f);
	EXPECT_FALSE(ships->isShipDocked(m)) << "launched";
	EXPECT_FALSE(ai->getActive()) << "paused through the drift";
}

TEST_F(KXAIBehavioursTest, PirateAttacksTheShipInRangeLongest)
{
	auto* ai = new KXAI_Pirate();
	const int p = npc(ai, {3000, 0, 0});
	place(p, {3000, 0, 0}, 0.0f);
	const int first = npc(nullptr, {3000, 0, 300});
	const int second = npc(nullptr, {3000, 0, -2000});
	place(first, {3000, 0, 300}, 0.0f);
	place(second, {3000, 0, -2000}, 0.0f);
	for (int i = 0; i < 3; i++)
	{
		ai->process(FRAME_MS);
	}
	place(second, {3000, 0, -300}, 0.0f);
	ai->process(FRAME_MS);
	ASSERT_EQ(ai->getNumHostileShips(), 2);
	EXPECT_EQ(ai->getHostileShip(0), id(first));
	EXPECT_FLOAT_EQ(ai->getHostileShipEnmity(0), 4.0f);
	EXPECT_FLOAT_EQ(ai->getHostileShipEnmity(1), 1.0f);
	EXPECT_TRUE(ai->getHostile());
	EXPECT_NEAR(ai->getDestination().z, 300.0f, 1.0f) << "flies at the first";
	// Its own faction is never listed.
	auto* mate = new KXAI_Pirate();
	const int m = npc(mate, {3000, 0, 100});
	place(m, {3000, 0, 100}, 0.0f);
	ai->process(FRAME_MS);
	EXPECT_EQ(ai->getNumHostileShips(), 2);
}

TEST_F(KXAIBehavioursTest, GuardReturnsToItsAreaBeforeLookingForTargets)
{
	auto* ai = new KXAI_Guard();
	ai->setFaction(4);
	const point3df centre = {4000, 0, 0};
	ai->setPatrolArea(centre, 500.0f);
	const int g = npc(ai, {4000, 0, 800});
	const int friendly = npc(new KXAI_Guard(), {4000, 0, 700});
	ship(friendly)->getShipAI()->setFaction(4);
	// Outside the area, with the player close by: back first.
	place(g, {4000, 0, 800}, 0.0f);
	place(friendly, {4000, 0, 700}, 0.0f);
	place(0, {4000, 0, 500}, 0.0f);
	ai->process(FRAME_MS);
	EXPECT_EQ(distance(ai->getDestination(), centre), 0.0f);
	EXPECT_EQ(ai->getNumHostileShips(), 0);
	// Inside: the player is listed, its own faction is not.
	place(g, {4000, 0, 400}, 0.0f);
	place(friendly, {4000, 0, 300}, 0.0f);
	place(0, {4000, 0, 100}, 0.0f);
	ai->process(FRAME_MS);
	ASSERT_EQ(ai->getNumHostileShips(), 1);
	EXPECT_TRUE(ai->playerIsTarget());
}

TEST_F(KXAIBehavioursTest, TravellerToursDistinctBodiesOtherThanTheStar)
{
	plainSystem(4);
	std::set<int> counts;
	for (unsigned int seed = 1; seed <= 40; seed++)
	{
		seedRNG(seed);
		testing::internal::CaptureStdout();
		KXAI_Vantrel ai;
		const std::string out = testing::internal::GetCapturedStdout();
		const int n = ai.getNumDestinations();
		ASSERT_GE(n, 1);
		ASSERT_LE(n, 3);
		counts.insert(n);
		std::set<int> seen;
		for (int i = 0; i < n; i++)
		{
			EXPECT_GE(ai.getDestination(i), 1) << seed;
			EXPECT_LE(ai.getDestination(i), 3) << seed;
			seen.insert(ai.getDestination(i));
		}
		EXPECT_EQ(static_cast<int>(seen.size()), n) << "each body once, seed " << seed;
		EXPECT_EQ(out, "Flying to Body " + std::to_string(ai.getDestination(0)) + "\n");
	}
	EXPECT_EQ(counts.size(), 3u) << "tours of 1, 2 and 3 bodies all occur";

	// No stations here: no visit, no line and no draw; it leaves.
	auto* ai = new KXAI_Vantrel();
	const int t = npc(ai, {0, 0, 3000});
	ai->clearDestinations();
	seedRNG(77);
	testing::internal::CaptureStdout();
	ai->process(FRAME_MS);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	const unsigned int next = getRNG();
	seedRNG(77);
	EXPECT_EQ(next, getRNG());
	EXPECT_TRUE(ai->isJumpStarted());
	(void)t;

	// A system of one body gives no tour and says nothing.
	plainSystem(1);
	testing::internal::CaptureStdout();
	KXAI_Vantrel lonely;
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(lonely.getNumDestinations(), 0);
}

TEST_F(KXAIBehavioursTest, TravellerDocksLaunchesAfterItsVisitAndJumpsOut)
{
	auto* ai = new KXAI_Vantrel();
	ai->clearDestinations();
	const int t = npc(ai, stationPos() + point3df{0.0f, 0.0f, 5.5f * stationRadius()}, "Shrike");
	const int tid = id(t);
	testing::internal::CaptureStdout();
	ai->process(FRAME_MS);
	ai->process(FRAME_MS);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Heading to station!\n") << "once";
	EXPECT_EQ(ai->getStationIndex(), 0);
	EXPECT_EQ(ships->getDockingStep(t), 1);

	runUntil([&] { return ships->isShipDocked(t); }, 120.0f);
	ASSERT_TRUE(ships->isShipDocked(t)) << "never reached the bay";
	const float visit = runUntil([&] { return !ships->isShipDocked(t); }, 30.0f);
	EXPECT_NEAR(visit, KXAI_Vantrel::VISIT_TIME, 0.5f);
	runUntil([&] { return ships->getShipIdx(tid) < 0; }, 60.0f);
	EXPECT_LT(ships->getShipIdx(tid), 0) << "jumped out of the system";
}

TEST_F(KXAIBehavioursTest, RecordsRoundTripAndABadOneLeavesAFreshAI)
{
	for (int type = AI_FOLLOWER; type <= AI_SPAWNPIRATE; type++)
	{
		SCOPED_TRACE(type);
		testing::internal::CaptureStdout();
		std::unique_ptr<KXShipAI> ai(KXShipAI::getAIType(type));
		ASSERT_NE(ai, nullptr);
		EXPECT_EQ(ai->getType(), type);
		ai->setBounty(100 + type);
		ai->addObstacle({1, 2, 3}, 2.75f);
		std::unique_ptr<ObjectBlob> saved(ai->saveState());
		std::unique_ptr<KXShipAI> copy(KXShipAI::getAIType(type));
		copy->loadState(saved.get());
		std::unique_ptr<ObjectBlob> again(copy->saveState());
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(saved->saveBlob(), again->saveBlob());
		// The radius goes as its float bits under the integer type.
		EXPECT_EQ(saved->getDataType("obstacleRadius"), D_INT);
		float radius = 0.0f;
		saved->getData("obstacleRadius", &radius, 4);
		EXPECT_EQ(radius, 2.75f);
	}
	// A record that lacks a behaviour's own keys (here a follower's) is
	// refused whole: the AI stays fresh.
	testing::internal::CaptureStdout();
	std::unique_ptr<KXShipAI> follower(KXShipAI::getAIType(AI_FOLLOWER));
	follower->setBounty(500);
	std::unique_ptr<ObjectBlob> base(follower->saveState());
	for (int type : {AI_MINER, AI_PIRATE, AI_GUARD, AI_VANTREL})
	{
		std::unique_ptr<KXShipAI> fresh(KXShipAI::getAIType(type));
		fresh->loadState(base.get());
		EXPECT_EQ(fresh->getBounty(), 0) << type;
		EXPECT_EQ(fresh->getType(), type);
	}
	testing::internal::GetCapturedStdout();
	// The pirate's sensor radius goes the same way.
	KXAI_Pirate pirate;
	std::unique_ptr<ObjectBlob> saved(pirate.saveState());
	EXPECT_EQ(saved->getDataType("sensorRadius"), D_INT);
	float sensor = 0.0f;
	saved->getData("sensorRadius", &sensor, 4);
	EXPECT_EQ(sensor, 1000.0f);
}
