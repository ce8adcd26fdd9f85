// KXHitManagerTest.cpp
// Hit detection in a small world: the real shot, beam and missile pools, junk
// and physics, three fake ships, a fake belt and a fake station.
#include "KX/KXHitManager.h"

#include "KX/KXAsteroidAssets.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "Support/rnghelper.h"
#include "VYX.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHParticleManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "support/FakeBeltAndStation.h"
#include "support/FakeShipSlots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
const point3df STILL = {0.0f, 0.0f, 0.0f};
const int CRATE[4] = {0, 5, 0, 5};
const int SHOOTER = 11, NEAR_SHIP = 22, FAR_SHIP = 33;

class HitTest : public testing::Test
{
protected:
	void SetUp() override
	{
		testing::internal::CaptureStdout();
		game = std::make_unique<KXGameManager>(&vyx);
		physics = std::make_unique<ZPHObjectPhysics>();
		trails = std::make_unique<ZPHTrailManager>(&vyx);
		explosions = std::make_unique<ZPHExplosionManager>(&vyx);
		explosions->loadExplosions();
		game->setPhysicsManager(physics.get());
		game->setTrailManager(trails.get());
		game->setExplosionManager(explosions.get());
		shots = std::make_unique<KXShotManager>(&vyx);
		beams = std::make_unique<KXBeamManager>(&vyx, explosions->getParticleManager());
		missiles = std::make_unique<KXMissileManager>(&vyx);
		junk = std::make_unique<KXSpaceJunkManager>(&vyx, explosions.get());
		game->setShotManager(shots.get());
		game->setBeamManager(beams.get());
		game->setMissileManager(missiles.get());
		game->setSpaceJunkManager(junk.get());
		testing::internal::GetCapturedStdout();

		// The player shoots along +z from the origin; two ships of radius 2
		// wait at z 20 and z 40.
		ships.add(SHOOTER, {0.0f, 0.0f, 0.0f});
		ships.add(NEAR_SHIP, {0.0f, 0.0f, 20.0f});
		ships.add(FAR_SHIP, {0.0f, 0.0f, 40.0f});
		junk->setShipSlots(&ships);
		hits = std::make_unique<KXHitManager>(shots.get(), beams.get(), &ships, explosions->getParticleManager());
	}

	// A live shot (of damage 7 unless told) that moved from a to b, fired by owner.
	int shot(point3df a, point3df b, int owner, int damage = 7)
	{
		shots->addShot(0, 10.0f, a, STILL, 0.0f, owner, damage);
		for (int n = 0; n < shots->getMaxShots(); n++)
		{
			if (shots->getActive()[n] && !(shots->getShots()[n] != a))
			{
				shots->getPreviousShots()[n] = a;
				shots->getShots()[n] = b;
				return n;
			}
		}
		return -1;
	}

	// A piece of junk old enough to be hit.
	int crate(point3df p)
	{
		junk->addItem(0, CRATE, p, STILL, STILL, 100.0f);
		int i = junk->getNumItems() - 1;
		while (i >= 0 && (!junk->getItemActive(i) || *junk->getItemObject(i)->getPos() != p))
		{
			i--;
		}
		junk->process(500.0f);
		return i;
	}

	std::vector<int> hitSlots() const
	{
		std::vector<int> out;
		for (const auto& h : ships.hits)
		{
			out.push_back(h.slot);
		}
		return out;
	}

	VYX vyx{640, 480};
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<ZPHObjectPhysics> physics;
	std::unique_ptr<ZPHTrailManager> trails;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	std::unique_ptr<KXSpaceJunkManager> junk;
	FakeShipSlots ships;
	FakeBelt belt;
	std::unique_ptr<KXHitManager> hits;
};
} // namespace

// Shots: the owner's ship is skipped, owner 0 hits no ship but is stopped by
// junk, only active undocked ships count, and the first hittable slot on the
// segment takes the hit although the shot moved right through it since the
// last frame. A shot that hit a ship still goes on to the junk.
TEST_F(HitTest, ShotOwnerRules)
{
	struct Case
	{
		const char* what;
		int owner;
		bool nearDocked, nearInactive;
		std::vector<int> slots;
	} cases[] = {
		{"the player's shot passes its own ship", SHOOTER, false, false, {1}},
		{"a stranger's shot hits the lowest slot", 999, false, false, {0}},
		{"the near ship's own shot hits another", NEAR_SHIP, false, false, {0}},
		{"a docked ship is not hit", SHOOTER, true, false, {2}},
		{"an inactive slot is not hit", SHOOTER, false, true, {2}},
		{"owner 0 hits no ship", 0, false, false, {}},
	};
	for (const Case& c : cases)
	{
		ships.hits.clear();
		junk->clear();
		ships.at(1).docked = c.nearDocked;
		ships.at(1).active = !c.nearInactive;
		int piece = crate({0.0f, 0.0f, 60.0f});
		// From behind the shooter to beyond the junk, crossing every ship.
		int n = shot({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 70.0f}, c.owner);
		hits->check();
		EXPECT_EQ(hitSlots(), c.slots) << c.what;
		EXPECT_EQ(junk->getItemHP(piece), 13) << c.what;
		EXPECT_FALSE(shots->getActive()[n]) << c.what;
	}
	ships.hits.clear();
	ships.at(1).docked = false;
	ships.at(1).active = true;
	shot({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 30.0f}, SHOOTER);
	hits->check();
	ASSERT_EQ(ships.hits.size(), 1u);
	EXPECT_EQ(ships.hits[0].damage, 7);
	EXPECT_EQ(ships.hits[0].attacker, SHOOTER);
	EXPECT_FLOAT_EQ(ships.hits[0].angle, 0.0f) << "the shield shows the hit on its +z side";
}

// A shot that hits a ship and ends inside an asteroid hurts both, and one in
// a station is stopped there; a shot missing everything flies on.
TEST_F(HitTest, OneShotHitsOneTargetOfEachGroup)
{
	int s = belt.addSector({0.0f, 0.0f, 20.0f});
	belt.addRock(s, {0.0f, 0.0f, 26.0f}, 3.0f);
	hits->setAsteroids(&belt);
	int n = shot({0.0f, 0.0f, 15.0f}, {0.0f, 0.0f, 26.5f}, SHOOTER);
	hits->check();
	EXPECT_EQ(hitSlots(), std::vector<int>{1});
	ASSERT_EQ(belt.hits.size(), 1u);
	EXPECT_EQ(belt.hits[0].hp, 7);
	EXPECT_EQ(belt.hits[0].owner, SHOOTER);
	EXPECT_FALSE(shots->getActive()[n]);

	FakeStation station({100.0f, 0.0f, 0.0f}, 10.0f, 15.0f);
	hits->setStations(&station);
	int stopped = shot({80.0f, 0.0f, 0.0f}, {95.0f, 0.0f, 0.0f}, SHOOTER);
	int flying = shot({80.0f, 0.0f, 30.0f}, {95.0f, 0.0f, 30.0f}, SHOOTER);
	hits->check();
	EXPECT_FALSE(shots->getActive()[stopped]);
	EXPECT_TRUE(shots->getActive()[flying]);
}

TEST_F(HitTest, WithoutAsteroidsTheBeltIsNeverQueried)
{
	belt.addSector({0.0f, 0.0f, 0.0f});
	belt.addRock(0, {0.0f, 0.0f, 0.0f}, 50.0f);
	belt.empty = true;
	hits->setAsteroids(&belt);
	shot({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, SHOOTER);
	int b = beams->addBeam(0, {0.0f, 0.0f, -10.0f}, 0.0f, 1.0f, 0.0f, 1.0f, SHOOTER, 10);
	beams->setBeamLength(b, 30.0f);
	missiles->launchMissile(0, {0.0f, 0.0f, 1.0f}, STILL, 0.0f, -1, -1, SHOOTER);
	hits->check();
	EXPECT_EQ(belt.queries, 0);
	EXPECT_TRUE(belt.hits.empty());
}

// The glancing-angle correction of a beam cut: square on, 60 degrees doubles
// it, 85 degrees and beyond is left alone, across the 0/360 seam as on
// either side of it, and a start inside the circle cuts to 0.
TEST_F(HitTest, BeamCutAngles)
{
	const float d = 30.0f, r = 2.0f;
	auto circleAt = [&](float heading)
	{
		float a = heading * 3.1415927f / 180.0f;
		return point3df{d * std::sin(a), 0.0f, d * std::cos(a)};
	};
	auto beamEnd = [](float heading)
	{
		float a = heading * 3.1415927f / 180.0f;
		return point3df{100.0f * std::sin(a), 0.0f, 100.0f * std::cos(a)};
	};
	const point3df s = {0.0f, 0.0f, 0.0f};
	struct Case
	{
		float beam, target, length;
	} cases[] = {
		{0.0f, 0.0f, d - r},
		{0.0f, 60.0f, 2.0f * (d - r)},
		{0.0f, 85.0f, d - r},
		{350.0f, 10.0f, (d - r) / std::cos(20.0f * 3.1415927f / 180.0f)},
		{10.0f, 350.0f, (d - r) / std::cos(20.0f * 3.1415927f / 180.0f)},
		{30.0f, 50.0f, (d - r) / std::cos(20.0f * 3.1415927f / 180.0f)},
	};
	for (const Case& c : cases)
	{
		EXPECT_NEAR(KXHitManager::beamCutLength(s, beamEnd(c.beam), circleAt(c.target), r), c.length, 1e-3f)
			<< c.beam << " against " << c.target;
	}
	EXPECT_EQ(KXHitManager::beamCutLength(s, beamEnd(0.0f), {0.0f, 0.0f, 1.0f}, r), 0.0f);
}

// A beam through two ships, the far one in the lower slot: cut at the far
// one first, which collects the damage, then at the near one, which ends it.
TEST_F(HitTest, BeamEndsAtTheNearerOfTwoShips)
{
	ships.at(0).object->setPos({0.0f, 0.0f, 60.0f}); // slot 0 now the far ship
	int b = beams->addBeam(0, {0.0f, 0.0f, 0.0f}, 0.0f, 10.0f, 0.0f, 1.0f, 999, 10);
	beams->setBeamHit(b, true);
	beams->process(1000.0f);
	beams->setBeamLength(b, 100.0f);
	hits->check();
	EXPECT_NEAR(beams->getBeamEnd(b).z, 18.0f, 1e-4f) << "ended at the near ship's edge";
	EXPECT_TRUE(beams->isBeamHit(b));
	ASSERT_EQ(ships.hits.size(), 1u) << "only the first cut collects";
	EXPECT_EQ(ships.hits[0].slot, 0);
	EXPECT_EQ(ships.hits[0].damage, 10);

	beams->setBeamLength(b, 5.0f); // touches nothing now
	hits->check();
	EXPECT_FALSE(beams->isBeamHit(b));
}

// A missile of hit radius 1 reaches a ship of radius 10 at 11 units, but an
// asteroid of size 10 only nearer than 11.
TEST_F(HitTest, MissileReach)
{
	ships.at(2).hitRadius = 10.0f;
	int s = belt.addSector({200.0f, 0.0f, 0.0f});
	belt.addRock(s, {200.0f, 0.0f, 0.0f}, 10.0f);
	hits->setAsteroids(&belt);
	struct Case
	{
		point3df at;
		bool shipHit, rockHit;
	} cases[] = {
		{{0.0f, 0.0f, 40.0f - 11.0f}, true, false},
		{{0.0f, 0.0f, 40.0f - 11.01f}, false, false},
		{{200.0f, 0.0f, 11.0f}, false, false},
		{{200.0f, 0.0f, 10.99f}, false, true},
	};
	for (const Case& c : cases)
	{
		ships.hits.clear();
		belt.hits.clear();
		missiles->clearMissiles();
		missiles->launchMissile(0, c.at, STILL, 0.0f, -1, -1, SHOOTER);
		int live = explosions->getNumActive();
		hits->check();
		EXPECT_EQ(!ships.hits.empty(), c.shipHit) << c.at.x << ", " << c.at.z;
		EXPECT_EQ(!belt.hits.empty(), c.rockHit) << c.at.x << ", " << c.at.z;
		EXPECT_EQ(missiles->getActive()[0], !(c.shipHit || c.rockHit));
		EXPECT_EQ(explosions->getNumActive() - live, c.shipHit || c.rockHit ? 1 : 0);
	}
}

// A crash at full speed costs 100 and bounces the ship back at a fifth of its
// speed, 0.1 clear of the rock; at rest it costs nothing. Attacker 0.
TEST_F(HitTest, CrashIntoAnAsteroid)
{
	int s = belt.addSector({0.0f, 0.0f, 20.0f});
	belt.addRock(s, {0.0f, 0.0f, 24.0f}, 3.0f);
	hits->setAsteroids(&belt);
	VYXObject* ship = ships.at(1).object.get();
	struct Case
	{
		float speed;
		int damage;
	} cases[] = {{30.0f, 100}, {0.0f, 0}};
	for (const Case& c : cases)
	{
		ships.hits.clear();
		ship->setPos({0.0f, 0.0f, 20.0f});
		physics->addObject(ship, STILL, STILL, 30.0f, 2.0f, 1.0f);
		physics->setObjectVelocity(ship, {0.0f, 0.0f, c.speed});
		hits->check();
		ASSERT_EQ(ships.hits.size(), 1u) << c.speed;
		EXPECT_EQ(ships.hits[0].damage, c.damage);
		EXPECT_EQ(ships.hits[0].attacker, 0);
		EXPECT_NEAR(ship->getPos()->z, 24.0f - 3.0f - 2.0f - 0.1f, 1e-4f);
		EXPECT_NEAR(physics->getObjectVelocity(ship).z, -c.speed / 5.0f, 1e-4f);
		physics->delObject(ship);
	}
	// Without a speed limit (no body) the crash is harmless, never NaN.
	ships.hits.clear();
	ship->setPos({0.0f, 0.0f, 22.0f});
	hits->check();
	ASSERT_EQ(ships.hits.size(), 1u);
	EXPECT_EQ(ships.hits[0].damage, 0);
}

// The current system's own belt: a shot bursts a rock and its ore floats off
// as junk.
TEST_F(HitTest, ABurstRockOfTheBeltLeavesOreJunk)
{
	testing::internal::CaptureStdout();
	KXAsteroidAssets assets(&vyx);
	KXAsteroidManager field(&vyx, nullptr, &assets);
	testing::internal::GetCapturedStdout();
	seedRNG(7);
	field.initField(3000.0f);
	game->setAsteroidManager(&field);
	// The first rock big enough to give one chunk without mining gear.
	int s = 0, j = 0;
	while (field.getSectorAsteroidSize(s, j) < 5.0f)
	{
		j++;
	}
	point3df rock = field.getSectorAsteroidPos(s, j);
	junk->clear();
	shot({rock.x - 10.0f, 0.0f, rock.z}, rock, SHOOTER, 1000);
	hits->check();
	EXPECT_EQ(field.getSectorAsteroidHP(s, j), 0);
	int ore = 0;
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		if (junk->getItemActive(i))
		{
			EXPECT_STREQ(junk->getObjectName(i), "Ore");
			EXPECT_EQ(junk->getItemContents(i)[0], 2);
			ore++;
		}
	}
	EXPECT_EQ(ore, 1);
	game->setAsteroidManager(nullptr);
}
