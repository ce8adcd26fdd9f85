// KXNPCManagerTest.cpp
// The NPC population at a generated Osiwa: encounter chances and bounties by
// safety, the raiders' ships, the raider limit, the top-up of wanderers and
// miners, the timer while docked, the NPC types, the slot limit and the
// "NPCs" record.
#include "KX/KXNPCManager.h"

#include "KX/KXAI_Guard.h"
#include "KX/KXAI_Vantrel.h"
#include "KX/KXEquipmentEngine.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipObject.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "support/LivingWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Shared by the tests below: quietly swallows the log while returning it so tests can check its
// lines, countOf counts them, reset empties the ship list and the NPC records between rounds, and
// kukri looks up a ship type by name in the world.
class KXNPCManagerTest : public LivingTest
{
protected:
	// Runs f with its output captured; the output.
	template <typename F> std::string quietly(F f)
	{
		// f runs once between the capture and the read, so everything it prints, including failure
		// text from EXPECTs inside it, ends up in the returned string instead of on the console.
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}
	static int countOf(const std::string& out, const std::string& line)
	{
		int n = 0;
		// The next search starts one character past the last match, so overlapping matches count
		// too: "aa" in "aaa" counts 2.
		for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
		{
			n++;
		}
		return n;
	}
	void reset()
	{
		ships->clearShips();
		npcs->clear();
	}
	int kukri() const { return world.typeOf("Kukri"); }
};
} // namespace

TEST_F(KXNPCManagerTest, EncountersFollowTheSafetyRating)
{
	struct Case
	{
		float safety;
		int bounty;
	};
	// The cases sit on both sides of the 0.7 cut-off: 0.75 must never roll a band, while 0.7 can.
	for (const Case& c : {Case{0.75f, 0}, Case{0.7f, 6000}, Case{0.5f, 10000}, Case{0.0f, 20000}})
	{
		system->setSystemSafetyRating(c.safety);
		// The expected encounter chance; at safety 0.5 it is 0.5 - 0.2 = 0.3, and at 0.75 it is
		// negative, which the 0.7 test below covers.
		const float p = (1.0f - c.safety) - 0.2f;
		int encounters = 0;
		for (unsigned int seed = 1; seed <= 40; seed++)
		{
			reset();
			// Seeding twice makes u the same first draw that randomEncounterCheck will make, so
			// the expected outcome for each seed is known exactly.
			seedRNG(seed);
			const float u = randp();
			seedRNG(seed);
			const std::string out = quietly([&] { npcs->randomEncounterCheck(); });
			char line[80];
			// The log must open with this exact line, with the rating printed by %f (0.5 gives
			// "0.500000").
			std::snprintf(line, sizeof(line), "Random encounter check. Safety rating is %f.\n", c.safety);
			EXPECT_EQ(out.find(line), 0u);
			// A band comes only at safety 0.7 or below and only when the draw is within the
			// chance: seed draw 0.25 at safety 0.5 (p 0.3) spawns, 0.35 does not.
			const bool expected = c.safety <= 0.7f && u <= p;
			const int band = npcs->getNumNPCofType(NPC_SPAWN_PIRATE);
			ASSERT_EQ(band > 0, expected) << c.safety << " seed " << seed;
			if (band == 0)
			{
				continue;
			}
			encounters++;
			EXPECT_LE(band, 3);
			EXPECT_EQ(countOf(out, "Spawning NPC Pirate!\n"), band);
			EXPECT_EQ(countOf(out, "Storing NPC ID "), band);
			for (int slot = 0; slot < band; slot++)
			{
				KXShipAI* ai = npcs->getNPCAI(slot);
				ASSERT_NE(ai, nullptr);
				EXPECT_EQ(ai->getBounty(), c.bounty);
				EXPECT_TRUE(ai->getHostile());
				EXPECT_TRUE(ai->playerIsTarget());
				EXPECT_EQ(ai->getFaction(), npcs->getNPCAI(0)->getFaction()) << "one faction per band";
				const int idx = ships->getShipIdx(npcs->getNPCShip(slot));
				// Each raider appears about 1200 units from the player, within one unit.
				EXPECT_NEAR(distance(*ship(idx)->getPos(), *player->getPos()), 1200.0f, 1.0f);
			}
		}
		// Chances 0, 0.1, 0.3 and 0.8 in 40 rolls.
		EXPECT_NEAR(encounters / 40.0f, c.safety > 0.7f ? 0.0f : p, 0.15f) << c.safety;
	}
}

// Half the raiders fly Kukris, a quarter Orcas, then Shrikes and Egrets:
// each draw falls in its ship's share of the table, in the table's order.
TEST_F(KXNPCManagerTest, PirateShipsAreDrawnByTheirShares)
{
	struct Share
	{
		const char* ship;
		float upTo; // the table's chances added up to this ship
	};
	// Running totals of the shares, in the order the draw walks them.
	const Share table[] = {{"Kukri", 0.5f}, {"Orca", 0.75f}, {"Shrike", 0.9f}, {"Egret", 1.0f}};
	std::map<std::string, int> drawn;
	const int draws = 400;
	for (unsigned int seed = 1; seed <= draws; seed++)
	{
		seedRNG(seed);
		const float u = randp();
		seedRNG(seed);
		const int type = npcs->getRandomPirateShip();
		const Share* share = table;
		// Stops at the first ship whose running total reaches u: u = 0.8 passes Kukri (0.5) and
		// Orca (0.75) and lands on Shrike.
		while (share->upTo < u)
		{
			share++;
		}
		ASSERT_EQ(type, world.typeOf(share->ship)) << "draw " << u;
		drawn[share->ship]++;
	}
	float before = 0.0f;
	for (const Share& share : table)
	{
		// Each ship's share is its total minus the one before it; Orca's is 0.75 - 0.5 = 0.25,
		// allowed to be off by 0.05 over 400 draws.
		EXPECT_NEAR(drawn[share.ship] / static_cast<float>(draws), share.upTo - before, 0.05f) << share.ship;
		before = share.upTo;
	}
}

TEST_F(KXNPCManagerTest, TwoLiveRaidersStopTheRoll)
{
	system->setSystemSafetyRating(0.0f);
	for (auto [raiders, rolled] : {std::pair{2, false}, {1, true}})
	{
		reset();
		quietly(
			[&]
			{
				for (int i = 0; i < raiders; i++)
				{
					npcs->addNPC({5000, 0, 0}, NPC_SPAWN_PIRATE, kukri(), 9, 0, 0);
				}
			});
		// If the check rolls, it uses up the first number after seeding, so the next draw differs
		// from it; if it stops before rolling, the next draw is that same first number.
		seedRNG(5);
		const unsigned int first = getRNG();
		seedRNG(5);
		quietly([&] { npcs->randomEncounterCheck(); });
		const unsigned int next = getRNG();
		EXPECT_EQ(next != first, rolled) << raiders << " raiders";
	}
}

TEST_F(KXNPCManagerTest, TrafficIsToppedUpByTheSafetyRating)
{
	struct Case
	{
		float safety;
		int count;
	};
	for (const Case& c : {Case{0.35f, 4}, Case{0.5f, 5}, Case{0.0f, 1}})
	{
		reset();
		system->setSystemSafetyRating(c.safety);
		// Ten frames must bring each kind to exactly the case's count, so repeated top-ups do not
		// overshoot, and no raiders appear along the way.
		npcs->setRespawnTimer(1000.0f);
		quietly(
			[&]
			{
				for (int i = 0; i < 10; i++)
				{
					npcs->process(FRAME_MS);
				}
			});
		EXPECT_EQ(npcs->getNumNPCofType(NPC_VANTREL), c.count) << c.safety;
		EXPECT_EQ(npcs->getNumNPCofType(NPC_MINER), c.count) << c.safety;
		EXPECT_EQ(npcs->getNumNPCofType(NPC_SPAWN_PIRATE), 0);
	}
	// A wanderer that leaves is replaced.
	const int gone = npcs->getNPCShip(0);
	// The last case leaves one wanderer and one miner; removing slot 0's ship drops the total to
	// 1, and one frame brings it back to 2.
	ships->removeShip(ships->getShipIdx(gone));
	EXPECT_EQ(npcs->getNumNPCofType(NPC_VANTREL) + npcs->getNumNPCofType(NPC_MINER), 1);
	quietly([&] { npcs->process(FRAME_MS); });
	EXPECT_EQ(npcs->getNumNPCofType(NPC_VANTREL) + npcs->getNumNPCofType(NPC_MINER), 2);

	// No belt, no miners; no bodies, no wanderers.
	for (auto [bodies, wanderers] : {std::pair{3, 1}, {0, 0}})
	{
		reset();
		// Three bodies and no belt give one wanderer and no miners; no bodies give neither.
		plainSystem(bodies);
		system->setSystemSafetyRating(0.1f);
		quietly([&] { npcs->process(FRAME_MS); });
		EXPECT_EQ(npcs->getNumNPCofType(NPC_MINER), 0);
		EXPECT_EQ(npcs->getNumNPCofType(NPC_VANTREL), wanderers);
	}
}

TEST_F(KXNPCManagerTest, TheEncounterTimerRunsOnlyWhileUndocked)
{
	system->setSystemSafetyRating(0.9f);
	// Steps of half a second, passing milliseconds to process: run(119.0f) makes 238 calls.
	const auto run = [&](float seconds)
	{
		return quietly(
			[&]
			{
				for (float t = 0.0f; t < seconds; t += 0.5f)
				{
					npcs->process(500.0f);
				}
			});
	};
	const std::string line = "Random encounter check.";
	// The first frame checks, the next 119 seconds do not, and the frame that reaches 120 seconds
	// checks again.
	EXPECT_EQ(countOf(run(0.5f), line), 1) << "the first undocked frame checks";
	EXPECT_EQ(countOf(run(119.0f), line), 0);
	EXPECT_EQ(countOf(run(1.0f), line), 1) << "120 s later";

	quietly([&] { ships->dockShip(0, 0); });
	ASSERT_TRUE(ships->isShipDocked(0));
	// clear would lose the NPCs and may touch the timer, so its value is put back; only being
	// docked should then decide whether it moves.
	const float timer = npcs->getRespawnTimer();
	const int before = npcs->getNumNPCofType(NPC_VANTREL);
	npcs->clear();
	npcs->setRespawnTimer(timer);
	// 300 docked seconds make no check and leave the timer unchanged, yet the top-up still adds
	// wanderers.
	EXPECT_EQ(countOf(run(300.0f), line), 0);
	EXPECT_EQ(npcs->getRespawnTimer(), timer);
	EXPECT_GT(npcs->getNumNPCofType(NPC_VANTREL), 0) << "the top-up goes on (had " << before << ")";
}

TEST_F(KXNPCManagerTest, TypesNamesAndTheirAIs)
{
	EXPECT_EQ(KXNPCManager::getNPCTypeFromString("NPC_GUARD"), NPC_GUARD);
	// Names match case by case; the lower-case spelling is unknown.
	EXPECT_EQ(KXNPCManager::getNPCTypeFromString("npc_guard"), -1);
	EXPECT_EQ(KXNPCManager::getNPCTypeFromString("NPC_SPAWN_PIRATE"), NPC_SPAWN_PIRATE);
	EXPECT_STREQ(KXNPCManager::getNPCTypeName(9), "Unknown NPC");
	EXPECT_STREQ(KXNPCManager::getNPCTypeString(-1), "UNKNOWN NPC TYPE");
	EXPECT_STREQ(KXNPCManager::getNPCTypeName(NPC_SPAWN_PIRATE), "Spawn Pirate");
	// The AI type expected for each NPC type 0 to 8, -1 where getAI returns none.
	const int aiTypes[] = {AI_VANTREL, AI_MINER, AI_PIRATE, AI_GUARD, AI_FOLLOWER, -1, -1, AI_SPAWNPIRATE, -1};
	for (int type = 0; type <= 8; type++)
	{
		std::unique_ptr<KXShipAI> ai;
		// getAI hands back a new AI, which the unique_ptr deletes.
		quietly([&] { ai.reset(KXNPCManager::getAI(type)); });
		EXPECT_EQ(ai ? ai->getType() : -1, aiTypes[type]) << type;
	}
	// Types without an AI add nothing.
	for (int type : {NPC_MISSION, NPC_RESCUER, 12})
	{
		quietly([&] { EXPECT_EQ(npcs->addNPC({0, 0, 500}, type, kukri(), -1, 0, 0), 0) << type; });
	}
	// Only the player's ship is left after those three refusals.
	EXPECT_EQ(ships->getNumActiveShips(), 1);
	// A guard keeps to where it was added.
	const int guard = npcs->addNPC({700, 0, 0}, NPC_GUARD, kukri(), 2, 0, 0);
	auto* ai = dynamic_cast<KXAI_Guard*>(ship(ships->getShipIdx(guard))->getShipAI());
	ASSERT_NE(ai, nullptr);
	// The guard patrols 500 units around the point it was added at.
	EXPECT_EQ(ai->getPatrolRadius(), 500.0f);
	EXPECT_EQ(ai->getPatrolPoint().x, 700.0f);
	EXPECT_TRUE(ship(ships->getShipIdx(guard))->isJumpingIn());
	// Without two ship types a random NPC cannot be made.
	npcs->setShipList(nullptr);
	EXPECT_NE(quietly([&] { EXPECT_EQ(npcs->addNPC({0, 0, 0}, NPC_VANTREL), 0); }), "");
}

TEST_F(KXNPCManagerTest, MinersGetTheMiningGunAndOthersTheStandardFit)
{
	struct Case
	{
		int type;
		int gunUID;
	};
	// Miners carry gun 101 in every hardpoint; guards and raiders carry gun 2.
	for (const Case& c : {Case{NPC_MINER, 101}, Case{NPC_GUARD, 2}, Case{NPC_SPAWN_PIRATE, 2}})
	{
		int id = 0;
		quietly([&] { id = npcs->addNPC({0, 0, 2000}, c.type, world.typeOf("Orca"), -1, 0, 0); });
		const KXShipObject* s = ship(ships->getShipIdx(id));
		ASSERT_NE(s, nullptr);
		ASSERT_GT(s->getNumWeapons(), 0);
		for (int g = 0; g < s->getNumWeapons(); g++)
		{
			ASSERT_NE(s->getWeapon(g), nullptr);
			EXPECT_EQ(s->getWeapon(g)->getUID(), c.gunUID) << c.type;
		}
		ASSERT_NE(s->getEngine(), nullptr);
		// Every type gets engine 1 and starts with full hull, shields and energy.
		EXPECT_EQ(s->getEngine()->getUID(), 1);
		EXPECT_EQ(s->getCurHull(), s->getMaxHull());
		EXPECT_EQ(s->getCurShields(), s->getMaxShields());
		EXPECT_EQ(s->getCurEnergy(), s->getMaxEnergy());
	}
}

TEST_F(KXNPCManagerTest, SlotsRunOutAt128AndFreeOnlyOnce)
{
	std::string out = quietly(
		[&]
		{
			for (int i = 0; i < KXNPCManager::MAX_NPCS; i++)
			{
				ASSERT_NE(npcs->addNPC({200.0f * i, 0, 3000}, NPC_GUARD, kukri(), 1, 0, 0), 0) << i;
			}
			// The slot beyond MAX_NPCS is refused with 0, and no ship is added for it.
			EXPECT_EQ(npcs->addNPC({0, 0, 3000}, NPC_GUARD, kukri(), 1, 0, 0), 0);
		});
	EXPECT_EQ(countOf(out, "Storing NPC ID"), KXNPCManager::MAX_NPCS);
	// One ship per NPC plus the player's.
	EXPECT_EQ(ships->getNumActiveShips(), KXNPCManager::MAX_NPCS + 1);
	// A ship that leaves frees its slot, which the next NPC takes; a second
	// notice of the same departure changes nothing.
	const int leaving = npcs->getNPCShip(5);
	// Removing the ship alone frees slot 5; the removeNPC after it finds nothing left to remove.
	ships->removeShip(ships->getShipIdx(leaving));
	EXPECT_FALSE(npcs->isActive(5));
	EXPECT_EQ(npcs->getNumNPCofType(NPC_GUARD), KXNPCManager::MAX_NPCS - 1);
	npcs->removeNPC(leaving);
	EXPECT_EQ(npcs->getNumNPCofType(NPC_GUARD), KXNPCManager::MAX_NPCS - 1);
	// The new miner takes slot 5, the only free one.
	quietly([&] { EXPECT_NE(npcs->addNPC({0, 0, 3000}, NPC_MINER, kukri(), -1, 0, 0), 0); });
	EXPECT_EQ(npcs->getNPCType(5), NPC_MINER);
	// The old id now matches no live NPC, so the miner in slot 5 stays.
	npcs->removeNPC(leaving);
	EXPECT_EQ(npcs->getNumNPCofType(NPC_MINER), 1) << "a free slot's old id is not a live NPC";
}

TEST_F(KXNPCManagerTest, RecordRoundTripsAndFreesSlotsWithoutAShip)
{
	quietly(
		[&]
		{
			npcs->addNPC({1000, 0, 0}, NPC_GUARD, kukri(), 3, 0, 0);
			npcs->addNPC({2000, 0, 0}, NPC_SPAWN_PIRATE, kukri(), 3, 0, 500);
			npcs->addNPC({3000, 0, 0}, NPC_GUARD, kukri(), 3, 0, 0);
		});
	ObjectBlob saved;
	npcs->saveState(&saved);
	// Slot 2's ship goes after the save, so its record names a ship the list no longer has.
	const int missing = npcs->getNPCShip(2);
	ships->removeShip(ships->getShipIdx(missing));

	KXNPCManager loaded;
	const std::string out = quietly([&] { loaded.loadState(&saved); });
	char line[80];
	// The load logs each found ship's id and list index; slot 0's line must appear.
	std::snprintf(line, sizeof(line), "Ship ID = %i, Ship IDX = %i\n", npcs->getNPCShip(0),
				  ships->getShipIdx(npcs->getNPCShip(0)));
	EXPECT_NE(out.find(line), std::string::npos) << out;
	EXPECT_TRUE(loaded.isActive(0));
	EXPECT_TRUE(loaded.isActive(1));
	EXPECT_FALSE(loaded.isActive(2)) << "its ship is unknown";
	EXPECT_EQ(loaded.getNumNPCofType(NPC_GUARD), 1);
	EXPECT_EQ(loaded.getNumNPCofType(NPC_SPAWN_PIRATE), 1);
	// The loaded record points at the ship's own AI object.
	EXPECT_EQ(loaded.getNPCAI(1), ship(ships->getShipIdx(npcs->getNPCShip(1)))->getShipAI());

	// Items of the wrong length are refused whole.
	ObjectBlob damaged;
	// Three entries per item instead of MAX_NPCS; the load refuses them and the earlier state
	// stays, one active guard in slot 0.
	int few[3] = {1, 2, 3};
	damaged.addData("active", few, D_BOOL, 3);
	damaged.addData("npcType", few, D_INT, 3);
	damaged.addData("numNPCofType", few, D_INT, 3);
	damaged.addData("npcShip", few, D_INT, 3);
	quietly([&] { loaded.loadState(&damaged); });
	EXPECT_TRUE(loaded.isActive(0));
	EXPECT_EQ(loaded.getNumNPCofType(NPC_GUARD), 1);
}
