// KXShipAITest.cpp
// The AI's bookkeeping: the hostile list with its enmity, factions, the base
// frame and the AI record.
#include "KX/KXShipAI.h"

#include "KX/KXShipObject.h"
#include "KX/ObjectBlob.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class KXShipAITest : public testing::Test
{
protected:
	void SetUp() override { ships = world.withShips(); }

	// An NPC with an AI of the given faction; returns its slot.
	int npc(int faction)
	{
		const int slot = ships->addShip(world.typeOf("Kukri"), {100.0f * ships->getNumShips(), 0, 0});
		auto* ai = new KXShipAI();
		ai->setFaction(faction);
		ships->getShip(slot)->setShipAI(ai);
		return slot;
	}
	KXShipAI* aiOf(int slot) { return ships->getShip(slot)->getShipAI(); }
	int id(int slot) { return ships->getShipID(slot); }

	ShipWorld world;
	KXSystemShips* ships = nullptr;
};
} // namespace

TEST_F(KXShipAITest, EnemiesAreListedOnceWithTheirEnmity)
{
	const int me = npc(1);
	const int pirate = npc(2);
	const int friendly = npc(1);
	const int loner = npc(-1);
	KXShipAI* ai = aiOf(me);
	ai->addHostileShip(id(pirate));
	ai->addHostileShip(id(pirate));
	ai->addHostileShip(id(friendly)); // same faction
	ai->addHostileShip(id(0));        // the player has no AI and always counts
	ai->addHostileShip(12345);        // no such ship
	ASSERT_EQ(ai->getNumHostileShips(), 2);
	EXPECT_EQ(ai->getHostileShip(0), id(pirate));
	EXPECT_FLOAT_EQ(ai->getHostileShipEnmity(0), 2.0f);
	EXPECT_EQ(ai->getHostileShip(1), id(0));
	EXPECT_TRUE(ai->playerIsTarget());
	// Two ships without a faction share faction -1.
	aiOf(loner)->addHostileShip(id(npc(-1)));
	EXPECT_EQ(aiOf(loner)->getNumHostileShips(), 0);

	// Removing keeps the order; a ship that leaves drops off in the next frame.
	ai->addHostileShip(id(loner));
	ai->removeHostileShip(id(0));
	ai->removeHostileShip(999);
	ASSERT_EQ(ai->getNumHostileShips(), 2);
	EXPECT_EQ(ai->getHostileShip(1), id(loner));
	ships->removeShip(pirate);
	ai->process(16.0f);
	ASSERT_EQ(ai->getNumHostileShips(), 1);
	EXPECT_EQ(ai->getHostileShip(0), id(loner));
	EXPECT_FALSE(ai->playerIsTarget());
}

TEST_F(KXShipAITest, TheListHoldsSixtyFourEnemies)
{
	KXShipAI* ai = aiOf(npc(0));
	std::vector<int> enemies;
	for (int i = 0; i < 65; i++)
	{
		enemies.push_back(id(npc(i + 1)));
	}
	for (int e : enemies)
	{
		ai->addHostileShip(e);
	}
	EXPECT_EQ(ai->getNumHostileShips(), 64);
	EXPECT_EQ(ai->getHostileShip(63), enemies[63]);
	// Full: a listed enemy's enmity does not grow either.
	ai->addHostileShip(enemies[0]);
	EXPECT_FLOAT_EQ(ai->getHostileShipEnmity(0), 1.0f);
}

TEST_F(KXShipAITest, BaseFrameRunsTheFlyAwayTimerDownToZeroWhileActive)
{
	KXShipAI ai;
	ai.setFlyAwayTimer(0.3f);
	ai.process(250.0f);
	EXPECT_NEAR(ai.getFlyAwayTimer(), 0.05f, 1e-6f);
	ai.setActive(false);
	ai.process(250.0f);
	EXPECT_NEAR(ai.getFlyAwayTimer(), 0.05f, 1e-6f);
	ai.setActive(true);
	ai.process(250.0f);
	EXPECT_EQ(ai.getFlyAwayTimer(), 0.0f);
	EXPECT_EQ(KXShipAI::getAIType(-1), nullptr);
	EXPECT_EQ(KXShipAI::getAIType(6), nullptr);
}

TEST_F(KXShipAITest, RecordRoundTripsAndRefusesOverlongLists)
{
	const int me = npc(3);
	KXShipAI* ai = aiOf(me);
	ai->setType(AI_PIRATE);
	ai->setBounty(750);
	ai->setHostile(true);
	ai->addObstacle({1, 2, 3}, 4.5f);
	ai->addObstacle({-6, 0, 7}, 0.25f);
	ai->addHostileShip(id(0));
	ai->addHostileShip(id(npc(4)));
	ai->addHostileShip(id(0));
	ai->setFlyAwayTimer(1.5f);
	std::unique_ptr<ObjectBlob> saved(ai->saveState());

	KXShipAI copy;
	copy.loadState(saved.get());
	EXPECT_EQ(copy.getType(), AI_PIRATE);
	EXPECT_EQ(copy.getBounty(), 750);
	EXPECT_TRUE(copy.getHostile());
	EXPECT_EQ(copy.getFaction(), 3);
	EXPECT_EQ(copy.getNumObstacles(), 2);
	ASSERT_EQ(copy.getNumHostileShips(), 2);
	EXPECT_FLOAT_EQ(copy.getHostileShipEnmity(0), 2.0f);
	std::unique_ptr<ObjectBlob> again(copy.saveState());
	EXPECT_EQ(saved->saveBlob(), again->saveBlob());

	// 65 enemies cannot be listed: the list stays as it was.
	ObjectBlob damaged;
	const int tooMany = 65;
	std::vector<int> ids(65, 7);
	std::vector<float> enmity(65, 1.0f);
	damaged.addData("numHostileShips", &tooMany, D_INT, 1);
	damaged.addData("hostileShipEnmity", enmity.data(), D_FLOAT, 65);
	damaged.addData("hostileShips", ids.data(), D_INT, 65);
	testing::internal::CaptureStdout();
	copy.loadState(&damaged);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(copy.getNumHostileShips(), 2);
	EXPECT_EQ(copy.getBounty(), 750);
}

namespace
{
// A ship at the origin facing +z (yaw 0) at rest, with the AI bound to it.
class KXShipAISteeringTest : public KXShipAITest
{
protected:
	void SetUp() override
	{
		KXShipAITest::SetUp();
		me = npc(-1);
		ai = aiOf(me);
		aim(0.0f);
		// The player keeps out of the way.
		VYXObject* player = ships->getShip(0)->getShipObject();
		player->setPos({-5000.0f, 0.0f, 0.0f});
		world.physics->updateObjectPosition(player);
	}
	void aim(float yaw)
	{
		VYXObject* o = ships->getShip(me)->getShipObject();
		o->setPos({0, 0, 0});
		o->getAngle()->y = yaw;
		world.physics->updateObjectPosition(o);
		world.physics->setObjectVelocity(o, {0, 0, 0});
	}
	KXShipObject* shipOf() { return ships->getShip(me); }

	int me = -1;
	KXShipAI* ai = nullptr;
};

point3df atHeading(float degrees, float d)
{
	return rotate({0.0f, 0.0f, d}, vec_y, degrees);
}
} // namespace

TEST_F(KXShipAISteeringTest, FlyToPositionThrustsBoostsBrakesAndTurns)
{
	struct Case
	{
		const char* what;
		point3df target;
		float safeRadius;
		float thrust;
		bool boost;
		bool allStop;
		float turn; // the stored signed square
	};
	const Case cases[] = {
		{"far ahead", atHeading(0.0f, 2000.0f), 1.0f, 1.0f, true, false, 0.0f},
		{"inside the safe radius", atHeading(0.0f, 400.0f), 500.0f, 0.0f, false, true, 0.0f},
		{"60 degrees off the nose", atHeading(60.0f, 300.0f), 1.0f, 0.0f, false, false, -1.0f},
		{"60 degrees the other way", atHeading(-60.0f, 300.0f), 1.0f, 0.0f, false, false, 1.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		shipOf()->setBoosting(false);
		shipOf()->turnShipExternal(0.0f);
		shipOf()->setThrust(0.5f); // clears all-stop
		ai->flyToPosition(c.target, c.safeRadius, 5.0f, false);
		EXPECT_FLOAT_EQ(shipOf()->getAccelMag(), c.thrust);
		EXPECT_EQ(shipOf()->getBoosting(), c.boost);
		EXPECT_EQ(shipOf()->getAllStop(), c.allStop);
		EXPECT_FLOAT_EQ(shipOf()->getTurnMag(), c.turn);
		EXPECT_TRUE(ai->isDestinationSet());
	}
	// Within the ease angle the turn eases off (1 degree of 5: sqrt(0.2)).
	ai->flyToPosition(atHeading(1.0f, 300.0f), 1.0f, 5.0f, false);
	EXPECT_NEAR(shipOf()->getTurnMag(), -0.2f, 1e-5f);
	ai->flyToPosition(atHeading(1.0f, 300.0f), 1.0f, 5.0f, true);
	EXPECT_FLOAT_EQ(shipOf()->getTurnMag(), -1.0f) << "hard turning never eases";
	// A ship whose controls are off is out of the AI's hands.
	shipOf()->setControlsDisabled(true);
	ai->flyToPosition(atHeading(0.0f, 2000.0f), 1.0f, 5.0f, false);
	EXPECT_FALSE(shipOf()->getBoosting());
}

TEST_F(KXShipAISteeringTest, FiresOnlyWhileTheNoseIsOnTheTargetDiscAcrossTheSeam)
{
	// The target lies at 0.2 degrees; the edge of its disc of radius 5 at 100
	// lies across the seam, near 357.3.
	for (float target : {0.2f, 359.8f})
	{
		const float yaws[] = {0.0f, 359.0f, 1.5f, 355.0f, 5.0f, 180.0f};
		const bool fires[] = {true, true, true, false, false, false};
		for (int i = 0; i < 6; i++)
		{
			const float yaw = target > 180.0f ? 360.0f - yaws[i] : yaws[i];
			aim(yaw == 360.0f ? 0.0f : yaw);
			shipOf()->fireGuns(!fires[i]);
			ai->shootAtTarget(atHeading(target, 100.0f), 5.0f);
			EXPECT_EQ(shipOf()->getFiringGuns(), fires[i]) << "target " << target << ", yaw " << yaw;
		}
	}
}

TEST_F(KXShipAISteeringTest, LeavingTheSystemIsRetriedUntilTheJumpStarts)
{
	shipOf()->setJumpCooldownTimer(30.0f);
	ai->leaveSystem();
	EXPECT_FALSE(ai->isJumpStarted());
	EXPECT_FALSE(shipOf()->isJumpingOut());
	shipOf()->setJumpCooldownTimer(0.0f);
	ai->leaveSystem();
	EXPECT_TRUE(ai->isJumpStarted());
	EXPECT_TRUE(shipOf()->isJumpingOut());
}

TEST_F(KXShipAISteeringTest, AvoidsTheNearestShipInItsPathAndIgnoresOthers)
{
	EXPECT_FALSE(ai->avoidObstacles()) << "no destination yet";
	EXPECT_EQ(ai->getNumObstacles(), 0);
	// Moving along +z at 100/s toward a point far ahead; a ship sits in the
	// path just right of the nose, another well aside.
	const int blocker = npc(-1);
	const int aside = npc(-1);
	for (auto [slot, heading] : {std::pair{blocker, 1.0f}, {aside, 90.0f}})
	{
		VYXObject* o = ships->getShip(slot)->getShipObject();
		o->setPos(atHeading(heading, 150.0f));
		world.physics->updateObjectPosition(o);
	}
	world.physics->setObjectVelocity(shipOf()->getShipObject(), {0, 0, 100.0f});
	ai->flyToPosition(atHeading(0.0f, 5000.0f), 1.0f, 5.0f, false);
	ASSERT_TRUE(ai->avoidObstacles());
	EXPECT_GE(ai->getNumObstacles(), 2);
	// Away from the obstacle: it lies at a higher heading, so the turn lowers
	// the yaw (positive), with little thrust while it is nearly dead ahead.
	EXPECT_FLOAT_EQ(shipOf()->getTurnMag(), 1.0f);
	EXPECT_NEAR(shipOf()->getAccelMag(), 1.0f / 45.0f, 0.005f);
}
