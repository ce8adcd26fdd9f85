// KXAICombatTest.cpp
// NPC combat at a generated Osiwa: an attacker's lead by the type of its gun,
// its firing range, the fly-away pass that breaks off a close run and its end;
// a raider sent by the NPC population attacking the player or leaving; and a
// miner chasing floating ore, choosing an asteroid of the belt, shooting it
// apart and taking in its ore.
#include "KX/KXAI_Miner.h"
#include "KX/KXAI_SpawnPirate.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXHitManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "VYXObject.h"
#include "support/LivingWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class KXAICombatTest : public LivingTest
{
protected:
	// Somewhere open: between the star and the belt, far from the station.
	static constexpr point3df OPEN = {3000.0f, 0.0f, 0.0f};

	void SetUp() override
	{
		LivingTest::SetUp();
		guns = world.gm->getShipEquipment();
		// The player keeps out of the way unless a test wants it.
		place(0, {-3000.0f, 0.0f, 0.0f}, 0.0f);
	}
	KXEquipmentWeapon* gun(int uid) const
	{
		return dynamic_cast<KXEquipmentWeapon*>(guns->getEquipmentFromUID(EQUIP_WEAPON, uid));
	}
	// An attacker with the base AI, facing +z at OPEN, and an enemy without
	// an AI `d` ahead of it, listed once.
	void duel(float d)
	{
		attacker = npc(ai = new KXShipAI(), OPEN);
		enemy = npc(nullptr, OPEN + point3df{0.0f, 0.0f, d});
		place(attacker, OPEN, 0.0f);
		place(enemy, OPEN + point3df{0.0f, 0.0f, d}, 0.0f);
		ai->addHostileShip(id(enemy));
	}
	// Moves the enemy to `d` straight ahead of the attacker.
	void enemyAt(float d) { place(enemy, OPEN + point3df{0.0f, 0.0f, d}, 0.0f); }
	point3df enemyPos() const { return *ship(enemy)->getPos(); }
	int kukri() const { return world.typeOf("Kukri"); }
	template <typename F> std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}

	KXShipEquipmentManager* guns = nullptr;
	KXShipAI* ai = nullptr;
	int attacker = -1;
	int enemy = -1;
};

void expectNear(point3df a, point3df b, const std::string& what)
{
	EXPECT_NEAR(a.x, b.x, 0.01f) << what;
	EXPECT_NEAR(a.z, b.z, 0.01f) << what;
}
} // namespace

TEST_F(KXAICombatTest, LeadsItsEnemyByTheTypeOfItsGun)
{
	// A third kind of gun: its shots fly at its own speed, whatever the
	// ship's.
	KXEquipmentWeapon launcherGun;
	launcherGun.setWeaponType(2);
	launcherGun.setVelocity(250.0f);
	struct Case
	{
		const char* what;
		KXEquipmentWeapon* gun;
		point3df ownVelocity;
		float lead; // seconds, at 400 units
	};
	const Case cases[] = {
		{"projectile at rest", gun(1), {0, 0, 0}, 400.0f / 180.0f},
		{"projectile under way: its shots are faster", gun(1), {0, 0, 20.0f}, 400.0f / 200.0f},
		{"beam: no lead", gun(7), {0, 0, 20.0f}, 0.0f},
		{"other guns: the gun's own speed", &launcherGun, {0, 0, 20.0f}, 400.0f / 250.0f},
	};
	ASSERT_EQ(gun(1)->getWeaponType(), 0);
	ASSERT_FLOAT_EQ(gun(1)->getVelocity(), 180.0f);
	ASSERT_EQ(gun(7)->getWeaponType(), 1);
	duel(400.0f);
	const point3df enemyVelocity = {10.0f, 0.0f, 0.0f};
	for (const Case& c : cases)
	{
		ship(attacker)->removeWeapon(0);
		ASSERT_TRUE(ship(attacker)->setWeapon(0, c.gun)) << c.what;
		place(attacker, OPEN, 0.0f, c.ownVelocity);
		place(enemy, OPEN + point3df{0.0f, 0.0f, 400.0f}, 0.0f, enemyVelocity);
		ASSERT_TRUE(ai->attackTargets()) << c.what;
		expectNear(ai->getDestination(), enemyPos() + enemyVelocity * c.lead, c.what);
	}
}

TEST_F(KXAICombatTest, FiresInsideSevenHundredFiftyAndBreaksOffAtFifty)
{
	struct Case
	{
		float d;
		bool fires;
		bool breaksOff;
	};
	const Case cases[] = {{760.0f, false, false}, {750.0f, false, false}, {740.0f, true, false},
						  {51.0f, true, false},   {50.0f, true, true},    {30.0f, true, true}};
	duel(400.0f);
	for (const Case& c : cases)
	{
		ai->setFlyAwayTimer(0.0f);
		ship(attacker)->fireGuns(false);
		enemyAt(c.d);
		ASSERT_TRUE(ai->attackTargets()) << c.d;
		EXPECT_EQ(ship(attacker)->getFiringGuns(), c.fires) << c.d;
		EXPECT_EQ(ai->getFlyAwayTimer() > 0.0f, c.breaksOff) << c.d;
		if (!c.breaksOff)
		{
			expectNear(ai->getDestination(), enemyPos(), "flies at the enemy");
		}
	}
	// The pass lasts 250 / its top speed and heads 2000 beyond the enemy,
	// 30 degrees aside.
	EXPECT_FLOAT_EQ(ai->getFlyAwayTimer(), 250.0f / ship(attacker)->getMaxVelocity());
	const point3df away = normal3d(OPEN - enemyPos());
	expectNear(ai->getFlyAwayPoint(), enemyPos() + rotate(away, vec_y, 30.0f) * 2000.0f, "the pass's point");
}

TEST_F(KXAICombatTest, TheFlyAwayPassRunsOutOrEndsBeyondSevenHundredFifty)
{
	duel(50.0f);
	ASSERT_TRUE(ai->attackTargets());
	const float pass = ai->getFlyAwayTimer();
	ASSERT_GT(pass, 0.0f);
	const point3df point = ai->getFlyAwayPoint();

	// During the pass it flies to the pass's point, still firing when its
	// nose is on the enemy, and starts no new pass.
	enemyAt(300.0f);
	ASSERT_TRUE(ai->attackTargets());
	expectNear(ai->getDestination(), point, "on the pass");
	EXPECT_TRUE(ship(attacker)->getFiringGuns());
	enemyAt(40.0f);
	ai->process(1000.0f * pass / 2.0f);
	ASSERT_TRUE(ai->attackTargets());
	EXPECT_FLOAT_EQ(ai->getFlyAwayTimer(), pass / 2.0f);
	expectNear(ai->getFlyAwayPoint(), point, "the same pass");

	// Run out: back at the enemy.
	enemyAt(300.0f);
	ai->process(1000.0f * pass);
	EXPECT_EQ(ai->getFlyAwayTimer(), 0.0f);
	ASSERT_TRUE(ai->attackTargets());
	expectNear(ai->getDestination(), enemyPos(), "turned back in");

	// Beyond 750 a pass ends at once.
	enemyAt(50.0f);
	ASSERT_TRUE(ai->attackTargets());
	ASSERT_GT(ai->getFlyAwayTimer(), 0.0f);
	enemyAt(751.0f);
	ASSERT_TRUE(ai->attackTargets());
	EXPECT_EQ(ai->getFlyAwayTimer(), 0.0f);
	expectNear(ai->getDestination(), enemyPos(), "closing in again");
}

TEST_F(KXAICombatTest, NoAttackWithoutAnEnemyOrAGunInTheFirstSlot)
{
	duel(400.0f);
	ASSERT_TRUE(ai->attackTargets());
	// The first gun slot empty: the second gun does not count.
	ASSERT_GE(ship(attacker)->getNumWeapons(), 2);
	ASSERT_NE(ship(attacker)->getWeapon(1), nullptr);
	KXEquipmentWeapon* fitted = ship(attacker)->removeWeapon(0);
	EXPECT_FALSE(ai->attackTargets());
	ship(attacker)->setWeapon(0, fitted);
	// The enemy gone from the system: nothing to attack, even before the
	// list is tidied.
	ships->removeShip(enemy);
	EXPECT_FALSE(ai->attackTargets());
	ai->process(FRAME_MS);
	EXPECT_EQ(ai->getNumHostileShips(), 0);
	EXPECT_FALSE(ai->attackTargets());
}

// A raider of a pirate encounter, made by the NPC population as an encounter
// makes it: it jumps in, goes for the player and, once the player is out of
// its reach (docked), or when it has no gun, jumps out of the system.
TEST_F(KXAICombatTest, RaiderAttacksThePlayerAndLeavesWhenItCannot)
{
	struct Case
	{
		const char* what;
		bool unarmed;
	};
	for (const Case& c : {Case{"no gun", true}, Case{"the player docks", false}})
	{
		SCOPED_TRACE(c.what);
		ships->clearShips();
		npcs->clear();
		place(0, OPEN, 0.0f);
		int raiderID = 0;
		quietly(
			[&] {
				raiderID = npcs->addNPC(OPEN + point3df{0, 0, 900}, NPC_SPAWN_PIRATE, kukri(), 9, id(0), 5000);
			});
		const int raider = ships->getShipIdx(raiderID);
		ASSERT_GE(raider, 0);
		auto* rai = dynamic_cast<KXAI_SpawnPirate*>(ship(raider)->getShipAI());
		ASSERT_NE(rai, nullptr);
		EXPECT_TRUE(rai->getHostile());
		EXPECT_TRUE(rai->playerIsTarget());
		runUntil([&] { return !ship(raider)->isJumpingIn(); }, 20.0f);
		ASSERT_FALSE(ship(raider)->isJumpingIn()) << "never arrived";
		if (c.unarmed)
		{
			for (int g = 0; g < ship(raider)->getNumWeapons(); g++)
			{
				ship(raider)->removeWeapon(g);
			}
		}
		else
		{
			// Armed: it closes in on the player and opens fire, and stays.
			const float t = runUntil([&] { return ship(raider)->getFiringGuns(); }, 30.0f);
			EXPECT_LT(t, 30.0f) << "never fired";
			EXPECT_LT(distance(*ship(raider)->getPos(), *player->getPos()), 750.0f);
			expectNear(rai->getDestination(), *player->getPos(), "after the player");
			EXPECT_FALSE(rai->isJumpStarted());
			quietly([&] { ships->dockShip(0, 0); });
			ASSERT_TRUE(ships->isShipDocked(0));
		}
		// The jump waits for the drive to cool down after the arrival.
		runUntil([&] { return rai->isJumpStarted(); }, 90.0f);
		EXPECT_TRUE(rai->isJumpStarted());
		EXPECT_FALSE(ship(raider)->getFiringGuns());
		quietly([&] { runUntil([&] { return ships->getShipIdx(raiderID) < 0; }, 90.0f); });
		EXPECT_LT(ships->getShipIdx(raiderID), 0) << "still in the system";
		EXPECT_EQ(npcs->getNumNPCofType(NPC_SPAWN_PIRATE), 0);
	}
}

namespace
{
// A miner at the belt of Osiwa, whose asteroids are sized as in the game.
class KXAIMinerTest : public KXAICombatTest
{
protected:
	void SetUp() override
	{
		KXAICombatTest::SetUp();
		belt = system->getAsteroids();
		ASSERT_GT(belt->getNumAsteroids(), 0);
		// The sector of the belt nearest OPEN, and its nearest standing rock
		// to the sector's centre.
		sector = nearestSector(OPEN);
		centre = belt->getSectorPos(sector);
		rock = nearestRock(sector, centre);
		ASSERT_GE(rock, 0);
		ASSERT_GT(belt->getSectorAsteroidSize(sector, rock), 0.0f);
	}
	int nearestSector(point3df p) const
	{
		int best = 0;
		for (int s = 1; s < belt->getNumSectors(); s++)
		{
			if (distance(p, belt->getSectorPos(s)) < distance(p, belt->getSectorPos(best)))
			{
				best = s;
			}
		}
		return best;
	}
	int nearestRock(int s, point3df p) const
	{
		int best = -1;
		for (int j = 0; j < belt->getAsteroidsPerSector(); j++)
		{
			if (belt->getSectorAsteroidHP(s, j) > 0 &&
				(best < 0 ||
				 distance(p, belt->getSectorAsteroidPos(s, j)) < distance(p, belt->getSectorAsteroidPos(s, best))))
			{
				best = j;
			}
		}
		return best;
	}
	point3df rockPos() const { return belt->getSectorAsteroidPos(sector, rock); }
	// A floating piece of iron ore.
	int dropOre(point3df pos, point3df velocity)
	{
		const int contents[4] = {ITEM_ORE, 0, 0, 1};
		world.junk->addItem(0, contents, pos, velocity, {0, 0, 0}, 300.0f);
		for (int i = 0; i < world.junk->getNumItems(); i++)
		{
			if (world.junk->getItemActive(i) && distance(*world.junk->getItemObject(i)->getPos(), pos) < 0.01f)
			{
				return i;
			}
		}
		return -1;
	}

	KXAsteroidManager* belt = nullptr;
	int sector = -1;
	point3df centre = {0, 0, 0};
	int rock = -1;
};
} // namespace

TEST_F(KXAIMinerTest, ChasesOreWithinItsSensorsAndOtherwiseGoesToTheBelt)
{
	auto* miner = new KXAI_Miner();
	const int m = npc(miner, OPEN);
	place(m, OPEN, 0.0f);
	const float maxVelocity = ship(m)->getMaxVelocity();

	// Beyond its 1000-unit sensors the ore is not seen: it heads for the belt.
	const int far = dropOre(OPEN + point3df{1100.0f, 0.0f, 0.0f}, {0, 0, 0});
	ASSERT_GE(far, 0);
	miner->process(FRAME_MS);
	EXPECT_EQ(miner->getJunkTarget(), -1);
	expectNear(miner->getDestination(), centre, "the nearest sector");

	// Within them: straight at it, then where it will be when reached.
	const point3df drift = {0.0f, 0.0f, 5.0f};
	const int near = dropOre(OPEN + point3df{500.0f, 0.0f, 0.0f}, drift);
	ASSERT_GE(near, 0);
	miner->process(FRAME_MS);
	EXPECT_EQ(miner->getJunkTarget(), near);
	const point3df orePos = *world.junk->getItemObject(near)->getPos();
	expectNear(miner->getDestination(), orePos, "at the ore");
	miner->process(FRAME_MS);
	expectNear(miner->getDestination(), orePos + drift * (500.0f / maxVelocity), "leading the ore");

	// Gone (collected or broken): back to the belt.
	world.junk->setItemActive(near, false);
	miner->process(FRAME_MS);
	EXPECT_EQ(miner->getJunkTarget(), -1);
	expectNear(miner->getDestination(), centre, "back to the belt");
}

TEST_F(KXAIMinerTest, PicksTheNearestRockShootsItCloseUpAndForgetsItWhenBroken)
{
	auto* miner = new KXAI_Miner();
	const int m = npc(miner, centre);
	place(m, centre, 0.0f);
	// Inside the sector: the nearest standing rock is chosen, the flight
	// starts next frame.
	miner->process(FRAME_MS);
	EXPECT_EQ(miner->getMiningSector(), sector);
	EXPECT_EQ(miner->getMiningAsteroid(), rock);
	miner->process(FRAME_MS);
	expectNear(miner->getDestination(), rockPos(), "at the rock");

	// Its guns open up only within 200 and with the nose on the rock.
	struct Case
	{
		float d;
		float heading; // of the ship, away from the rock's bearing
		bool fires;
	};
	const Case cases[] = {{150.0f, 0.0f, true}, {250.0f, 0.0f, false}, {150.0f, 40.0f, false}};
	for (const Case& c : cases)
	{
		// Approach along -z so that the rock lies at heading 0.
		const point3df at = rockPos() + point3df{0.0f, 0.0f, -c.d};
		place(m, at, c.heading);
		miner->process(FRAME_MS);
		EXPECT_EQ(ship(m)->getFiringGuns(), c.fires) << c.d << " at " << c.heading;
	}

	// Broken: forgotten, and the next rock is chosen.
	belt->hitSectorAsteroid(sector, rock, 100000, 0);
	ASSERT_EQ(belt->getSectorAsteroidHP(sector, rock), 0);
	miner->process(FRAME_MS);
	EXPECT_EQ(miner->getMiningAsteroid(), -1);
	miner->process(FRAME_MS);
	EXPECT_EQ(miner->getMiningAsteroid(), nearestRock(sector, *ship(m)->getPos()));
}

// The whole trade, as the NPC population sends a miner to the belt: it
// arrives, shoots a rock apart with its mining laser and gathers the ore.
TEST_F(KXAIMinerTest, BreaksARockAndTakesInItsOre)
{
	int minerID = 0;
	quietly([&] { minerID = npcs->addNPC(centre, NPC_MINER, world.typeOf("Egret"), -1, 0, 0); });
	const int m = ships->getShipIdx(minerID);
	ASSERT_GE(m, 0);
	KXShipInventoryManager* hold = ship(m)->getInventory();
	KXHitManager hits(world.shots.get(), nullptr, ships, nullptr);
	const auto ore = [hold]
	{
		int units = 0;
		for (int i = 0; i < hold->getNumItems(); i++)
		{
			units += hold->getItemType(i) == ITEM_ORE ? hold->getItemAmount(i) : 0;
		}
		return units;
	};
	ASSERT_EQ(ore(), 0);
	const int standing = belt->getSectorAsteroidHP(sector, rock);
	float t = 0.0f;
	quietly(
		[&]
		{
			for (; t < 240.0f && ore() == 0; t += FRAME_MS / 1000.0f)
			{
				world.physics->process(FRAME_MS);
				systems->process(FRAME_MS);
				ships->process(FRAME_MS);
				world.shots->process(FRAME_MS);
				hits.check();
				world.junk->process(FRAME_MS);
			}
		});
	EXPECT_GT(ore(), 0) << "nothing gathered in " << t << " s";
	EXPECT_LT(belt->getSectorAsteroidHP(sector, rock), standing) << "the nearest rock was not the one shot";
}
