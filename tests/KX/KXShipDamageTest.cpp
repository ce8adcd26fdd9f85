// KXShipDamageTest.cpp
// A ship hit and destroyed: the shield and hull split, bounties, hostility,
// the shield-hit slots, the wreck's scatter (replayed draw for draw) and the
// ship's record.
#include "KX/KXShipObject.h"

#include "KX/KXEquipmentModule.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipWeapon.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "VYXObject.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class KXShipDamageTest : public testing::Test
{
protected:
	void SetUp() override { ships = world.withShips(); }

	// An NPC of the named type at x along the x axis, with an AI of the given
	// bounty.
	KXShipObject* npc(float x, int bounty = 0, const char* type = "Kukri")
	{
		const int slot = ships->addShip(world.typeOf(type), {x, 0, 0});
		KXShipObject* ship = ships->getShip(slot);
		auto* ai = new KXShipAI();
		ai->setBounty(bounty);
		ship->setShipAI(ai);
		return ship;
	}

	int credits() const { return world.gm->getPlayerManager()->getCredits(); }
	std::string lastMessage() const
	{
		KXMessageLog* log = world.gm->getMessageLog();
		const char* m = log->getMessage(log->getNumMessages() - 1);
		return m ? m : "";
	}

	ShipWorld world;
	KXSystemShips* ships = nullptr;
};

int busyShieldSlots(const KXShipObject& ship)
{
	int n = 0;
	for (int i = 0; i < 64; i++)
	{
		n += ship.getShieldHitFrame(i) >= 0 ? 1 : 0;
	}
	return n;
}
} // namespace

TEST_F(KXShipDamageTest, ShieldsTakeTheHitFirst)
{
	struct Case
	{
		int shields, hull, damage;
		int shieldsAfter, hullAfter;
		bool shieldSlot;
	};
	const Case cases[] = {
		{20, 100, 30, 0, 90, true},
		{0, 100, 30, 0, 70, false},
		{10, 100, 5, 5, 100, true},
	};
	for (const Case& c : cases)
	{
		KXShipObject* ship = npc(100.0f);
		ship->setCurShields(c.shields);
		ship->setCurHull(c.hull);
		ship->hitShip(c.damage, 0, 135.0f);
		EXPECT_EQ(ship->getCurShields(), c.shieldsAfter) << c.damage << " on " << c.shields;
		EXPECT_EQ(ship->getCurHull(), c.hullAfter) << c.damage << " on " << c.shields;
		EXPECT_EQ(busyShieldSlots(*ship), c.shieldSlot ? 1 : 0);
		EXPECT_FLOAT_EQ(ship->getShieldAlpha(), c.shieldSlot ? 0.1f : 0.0f);
		if (c.shieldSlot)
		{
			EXPECT_EQ(ship->getShieldHitFrame(0), 0);
			EXPECT_FLOAT_EQ(ship->getShieldHitAngle(0), 135.0f);
		}
		// Attacker 0 (an asteroid) changes no AI.
		EXPECT_EQ(ship->getShipAI()->getNumHostileShips(), 0);
	}
}

TEST_F(KXShipDamageTest, OnlyThePlayersHitBelowZeroPaysTheBounty)
{
	const int player = ships->getShipID(0);
	const int before = credits();

	// Down to exactly 0: destroyed all the same, but nothing paid.
	KXShipObject* even = npc(100.0f, 500);
	even->setCurShields(0);
	even->setCurHull(25);
	even->hitShip(25, player, 0.0f);
	EXPECT_EQ(even->getCurHull(), 0);
	EXPECT_EQ(credits(), before);
	EXPECT_EQ(even->getShipAI()->getBounty(), 500);

	// Below 0: paid once, with the ticker line, and the bounty is spent.
	KXShipObject* target = npc(200.0f, 500);
	target->setCurShields(0);
	target->setCurHull(25);
	target->hitShip(30, player, 0.0f);
	EXPECT_EQ(target->getCurHull(), 0);
	EXPECT_EQ(credits(), before + 500);
	EXPECT_EQ(lastMessage(), "Recieved bounty of {c0,1,0}500{c1,1,1} credits!");
	EXPECT_EQ(target->getShipAI()->getBounty(), 0);
	target->hitShip(30, player, 0.0f);
	EXPECT_EQ(credits(), before + 500);

	// An NPC's kill pays nothing, but the victim lists its attacker.
	KXShipObject* victim = npc(300.0f, 500);
	victim->getShipAI()->setFaction(1);
	KXShipObject* attacker = npc(400.0f, 0);
	attacker->getShipAI()->setFaction(2);
	victim->setCurShields(0);
	victim->setCurHull(5);
	victim->hitShip(30, ships->getShipID(attacker), 0.0f);
	EXPECT_EQ(credits(), before + 500);
	EXPECT_EQ(victim->getShipAI()->getBounty(), 500);
	ASSERT_EQ(victim->getShipAI()->getNumHostileShips(), 1);
	EXPECT_EQ(victim->getShipAI()->getHostileShip(0), ships->getShipID(attacker));
}

TEST_F(KXShipDamageTest, WithEverySlotBusyAHitStillDoesItsDamage)
{
	KXShipObject* ship = npc(100.0f, 0, "Kodiak");
	ship->setCurShields(ship->getMaxShields());
	const int shields = ship->getCurShields();
	ASSERT_GE(shields, 65);
	for (int i = 0; i < 64; i++)
	{
		ship->hitShip(1, 0, static_cast<float>(i));
	}
	EXPECT_EQ(busyShieldSlots(*ship), 64);
	ship->hitShip(1, 0, 999.0f);
	EXPECT_EQ(ship->getCurShields(), shields - 65);
	for (int i = 0; i < 64; i++)
	{
		EXPECT_FLOAT_EQ(ship->getShieldHitAngle(i), static_cast<float>(i));
	}
	// Each hit shows for 32 frames of 1/60 s, then its slot is free again.
	ship->process(500.0f);
	EXPECT_EQ(busyShieldSlots(*ship), 64);
	ship->process(50.0f);
	EXPECT_EQ(busyShieldSlots(*ship), 0);
}

TEST_F(KXShipDamageTest, TheWreckScattersItsHoldAndSomeFittingsDrawForDraw)
{
	KXShipObject* ship = npc(50.0f);
	const int water = world.gm->getMarketManager()->getItemIdx("Water");
	const int grain = world.gm->getMarketManager()->getItemIdx("Grain");
	KXShipInventoryManager* hold = ship->getInventory();
	hold->clear();
	hold->addItem(ITEM_GOODS, water, 0, 7);
	hold->addItem(ITEM_GOODS, grain, 0, 3);
	hold->addItem(ITEM_ORE, 1, 0, 12);
	world.physics->setObjectVelocity(ship->getShipObject(), {4.0f, 0.0f, 0.0f});

	// Alive: no draw at all.
	ship->setCurHull(1);
	seedRNG(7);
	ship->doExplode();
	const unsigned int firstDraw = getRNG();
	seedRNG(7);
	EXPECT_EQ(getRNG(), firstDraw);
	EXPECT_EQ(world.junk->getItemActive(0), false);

	// The replay: a draw per slot of each equipment type, fitted or not; a
	// drop (r <= 0.05 on a fitted slot) then draws its heading and two spins;
	// then each hold line, in order. Find a seed with a drop.
	struct Junk
	{
		int contents[4];
		float heading;
	};
	auto replay = [&](unsigned int seed, std::vector<Junk>& out)
	{
		out.clear();
		seedRNG(seed);
		for (int t = 0; t < NUM_EQUIP_TYPES; t++)
		{
			for (int s = 0; s < ship->getNumEquipment(t); s++)
			{
				const float r = randp();
				KXShipEquipment* item = ship->getEquipment(t, s);
				if (r <= 0.05f && item)
				{
					out.push_back({{1, t, item->getUID(), 1}, 360.0f * randp()});
					randp();
					randp();
				}
			}
		}
		for (int i = 0; i < hold->getNumItems(); i++)
		{
			out.push_back({{hold->getItemType(i), hold->getItemSubType(i), hold->getItemId(i), hold->getItemAmount(i)},
						   360.0f * randp()});
			randp();
			randp();
		}
		return getRNG();
	};
	std::vector<Junk> expected;
	unsigned int seed = 1;
	unsigned int after = 0;
	for (; seed < 500; seed++)
	{
		after = replay(seed, expected);
		if (expected.size() > 3)
		{
			break;
		}
	}
	ASSERT_GT(expected.size(), 3u) << "no seed below 500 drops a fitting";

	ship->setCurHull(0);
	seedRNG(seed);
	ship->doExplode();
	EXPECT_EQ(getRNG(), after) << "the generator is left where the replay left it";
	for (size_t i = 0; i < expected.size(); i++)
	{
		ASSERT_TRUE(world.junk->getItemActive(static_cast<int>(i)));
		const int* c = world.junk->getItemContents(static_cast<int>(i));
		for (int k = 0; k < 4; k++)
		{
			EXPECT_EQ(c[k], expected[i].contents[k]) << "item " << i << " field " << k;
		}
		const point3df v = world.junk->getItemVelocity(static_cast<int>(i));
		const point3df want = rotate({0.0f, 0.0f, 5.0f}, vec_y, expected[i].heading) + point3df{1.0f, 0.0f, 0.0f};
		EXPECT_NEAR(v.x, want.x, 1e-4f);
		EXPECT_NEAR(v.z, want.z, 1e-4f);
	}
	EXPECT_FALSE(world.junk->getItemActive(static_cast<int>(expected.size())));
	// The items stay fitted and the hold keeps its lines until the ship is
	// removed.
	EXPECT_EQ(hold->getNumItems(), 3);
}

TEST_F(KXShipDamageTest, RecordRoundTripsIntoAFreshEscapePod)
{
	KXShipObject* ship = npc(10.0f, 0, "Shrike");
	ship->setShipAI(nullptr);
	KXShipEquipmentManager* db = world.gm->getShipEquipment();
	ASSERT_NE(ship->removeWeapon(1), nullptr);
	ASSERT_TRUE(ship->setModule(0, dynamic_cast<KXEquipmentModule*>(db->getEquipmentFromUID(EQUIP_MODULE, 2))));
	const int water = world.gm->getMarketManager()->getItemIdx("Water");
	ship->getInventory()->addItem(ITEM_GOODS, water, 0, 4);
	ship->getInventory()->addItem(ITEM_ORE, 2, 0, 6);
	// The gun slot cooling down after a shot, the launcher holding a target.
	ship->fireGuns(true);
	ship->process(16.0f);
	ship->process(16.0f);
	ship->fireGuns(false);
	ASSERT_GT(ship->getShipWeapon(0)->getCooldownTimer(), 0.0f);
	ship->setMissileTarget(3, 0);
	ship->setFireMode(1);
	ship->setShipAngle(33.0f);
	ship->setShipRoll(-4.0f);
	ship->setBoosting(true);
	ship->setJumpCooldownTimer(12.5f);
	ship->setCurShields(7);
	ship->setCurHull(ship->getMaxHull() + 25); // the saved value wins over the fittings
	ship->setCurEnergy(3);

	std::unique_ptr<ObjectBlob> saved(ship->saveShipState());
	EXPECT_EQ(*reinterpret_cast<const int*>(saved->getData("equipmentUID6-1")), -1);
	EXPECT_EQ(saved->getDataIdx("equipmentUID8-0"), -1) << "ammunition has no slots";
	EXPECT_EQ(*reinterpret_cast<const int*>(saved->getData("aiType")), -1);
	EXPECT_GE(saved->getDataIdx("weapon0"), 0);
	EXPECT_GE(saved->getDataIdx("launcher0"), 0);
	testing::internal::CaptureStdout();
	EXPECT_EQ(saved->getDataIdx("weapon1"), -1) << "no record for the empty gun slot";
	testing::internal::GetCapturedStdout();

	KXShipObject fresh(&world.scene, world.trails.get(), world.shipList->getShip(0));
	testing::internal::CaptureStdout();
	fresh.restoreShipState(saved.get());
	testing::internal::GetCapturedStdout();
	EXPECT_STREQ(fresh.getShip()->getName(), "Shrike");
	EXPECT_EQ(fresh.getWeapon(1), nullptr);
	EXPECT_NE(fresh.getWeapon(0), nullptr);
	EXPECT_FLOAT_EQ(fresh.getShipWeapon(0)->getCooldownTimer(), ship->getShipWeapon(0)->getCooldownTimer());
	EXPECT_EQ(fresh.getShipLauncher(0)->getTargetIdx(), 3);
	EXPECT_EQ(fresh.getCurHull(), ship->getMaxHull() + 25);
	EXPECT_EQ(fresh.getInventory()->getNumItems(), ship->getInventory()->getNumItems());
	std::unique_ptr<ObjectBlob> again(fresh.saveShipState());
	EXPECT_EQ(saved->saveBlob(), again->saveBlob());
}

TEST_F(KXShipDamageTest, ARecordWithoutItsImagesLeavesThosePartsAsTheTypeMadeThem)
{
	// A Shrike's record with its gun fitted but no "weapon0" image, and no
	// "inventory" image.
	ObjectBlob record;
	record.addData("shipType", "Shrike", D_CHAR, 7);
	const int pulseLaser = 1;
	record.addData("equipmentUID6-0", &pulseLaser, D_INT, 1);
	KXShipObject fresh(&world.scene, world.trails.get(), world.shipList->getShip(0));
	testing::internal::CaptureStdout();
	fresh.restoreShipState(&record);
	testing::internal::GetCapturedStdout();
	EXPECT_STREQ(fresh.getShip()->getName(), "Shrike");
	ASSERT_NE(fresh.getWeapon(0), nullptr);
	EXPECT_EQ(fresh.getWeapon(1), nullptr) << "no UID for the second mount: empty";
	EXPECT_FLOAT_EQ(fresh.getShipWeapon(0)->getCooldownTimer(), 0.0f);
	// The starting hold: one missile per launcher mount.
	ASSERT_EQ(fresh.getInventory()->getNumItems(), 1);
	EXPECT_EQ(fresh.getInventory()->getItemAmount(0), fresh.getNumLaunchers());
}
