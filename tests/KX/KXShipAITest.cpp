// KXShipAITest.cpp
// The AI's bookkeeping: the hostile list with its enmity, factions, the base
// frame and the AI record.
#include "KX/KXShipAI.h"

#include "KX/KXShipObject.h"
#include "KX/ObjectBlob.h"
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
