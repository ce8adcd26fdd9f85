// KXShipWeaponTest.cpp
// Gun and launcher slots on a real ship with the real shot, beam and missile
// pools, and the target manager over faked ship and junk sources: cool-downs,
// energy, ammunition and reloading, projectile velocities, beams, locks and
// launches, the slot records, and the equipment data the weapons rely on.
#include "KX/KXShipWeapon.h"

#include "KX/KXBeamManager.h"
#include "KX/KXEquipmentAmmo.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXJunkTargets.h"
#include "KX/KXMissileManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipObject.h"
#include "KX/KXShipTargets.h"
#include "KX/KXShotManager.h"
#include "KX/KXTargetManager.h"
#include "KX/ObjectBlob.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// System-ship slots holding borrowed ships, with ids 100 + slot.
class FakeShips : public KXShipTargets
{
public:
	// Slot n is active only if it is in range and marked live. `live` must have an entry for every
	// ship.
	bool isShipActive(int slot) const override { return valid(slot) && live[slot]; }
	KXShipObject* getShip(int slot) const override { return valid(slot) ? ships[slot] : nullptr; }
	int getShipID(const KXShipObject* ship) const override
	{
		for (size_t i = 0; i < ships.size(); i++)
		{
			if (ships[i] == ship)
			{
				// Slot 0 (`ship`) has id 100 and slot 1 (`other`) has id 101. These ids appear
				// below as shot, beam and missile owners. Any ship not in the list, null included,
				// gets 0.
				return 100 + static_cast<int>(i);
			}
		}
		return 0;
	}
	bool valid(int slot) const { return slot >= 0 && slot < static_cast<int>(ships.size()); }

	std::vector<KXShipObject*> ships;
	std::vector<bool> live;
};

// One junk item at a settable position.
class FakeJunk : public KXJunkTargets
{
public:
	// Only index 0 exists. Its object is owned here and is never added to the scene.
	bool getItemActive(int i) const override { return i == 0 && live; }
	VYXObject* getItemObject(int i) const override { return i == 0 ? object.get() : nullptr; }
	point3df getItemVelocity(int i) const override { return i == 0 ? velocity : vec_zero; }

	bool live = true;
	point3df velocity = vec_zero;
	std::unique_ptr<VYXObject> object = std::make_unique<VYXObject>();
};

// Puts shots of an ammunition type into a slot through its record (the
// record's notes on the keys it lacks are not looked at).
template <typename Slot> void loadShots(Slot& slot, int shots, int ammoType)
{
	// Builds a blob holding only the shot count and the loaded ammunition type. loadState reports
	// the keys that are missing, so that output is captured and thrown away.
	ObjectBlob record;
	record.addData("numShotsLeft", &shots, D_INT, 1);
	record.addData("ammoLoaded", &ammoType, D_INT, 1);
	testing::internal::CaptureStdout();
	slot.loadState(&record);
	testing::internal::GetCapturedStdout();
}

const int AMMO_MISSILE = 100; // ammunition type 0, one shot a unit
const int AMMO_SLUGS = 102;   // ammunition type 1, 40 shots a unit
const int AMMO_CRATE = 103;   // ammunition type 1, 60 shots a unit

class KXShipWeaponTest : public testing::Test
{
protected:
	// The game manager is the only link between slots and the shot, beam and missile pools, the
	// physics and the target manager. Each is registered with it before any ship is made. Stdout
	// is captured around the loading because catalogues and pictures report what they load.
	KXShipWeaponTest()
	{
		testing::internal::CaptureStdout(); // catalogues and fixture pictures report what they load
		game = std::make_unique<KXGameManager>(&scene);
		shots = std::make_unique<KXShotManager>(nullptr);
		beams = std::make_unique<KXBeamManager>(nullptr, nullptr);
		missiles = std::make_unique<KXMissileManager>(nullptr);
		game->setPhysicsManager(&physics);
		game->setShotManager(shots.get());
		game->setBeamManager(beams.get());
		game->setMissileManager(missiles.get());
		// The target manager resolves ship targets through fakeShips and junk targets through
		// junk.
		targets = std::make_unique<KXTargetManager>(&fakeShips, &junk);
		game->setTargetManager(targets.get());
		// Unlike KXShipObjectTest, the result of this load is not checked.
		type.loadShip(&scene, (std::string(VANTREL_TEST_DATA_DIR) + "/ships/stats.def").c_str());
		ship = std::make_unique<KXShipObject>(&scene, nullptr, &type);
		other = std::make_unique<KXShipObject>(&scene, nullptr, &type);
		testing::internal::GetCapturedStdout();
		// `ship` sits in slot 0 and `other` in slot 1, so their ids are 100 and 101.
		fakeShips.ships = {ship.get(), other.get()};
		fakeShips.live = {true, true};
		// Only `ship` gets a physics body at first. Its velocity is set per case below.
		physics.addObject(ship->getShipObject(), vec_zero, vec_zero, 20.0f, 1.0f, 1.0f);
		// The new position is pushed into the physics body, so the ship starts at (10, 0, 20).
		// placeTarget measures from there.
		ship->getShipObject()->setPos(10.0f, 0.0f, 20.0f);
		physics.updateObjectPosition(ship->getShipObject());
		// Every test starts with 50 energy. A 3-energy shot leaves 47 and a 12-energy beam leaves
		// 38.
		ship->setCurEnergy(50);
		// Yaw 0 faces +z, the direction placeTarget calls bearing 0.
		face(0.0f);
		// The hold is emptied, so the starting missiles do not disturb the ammunition counts.
		// Tests add what they need.
		emptyHold();
	}

	// `targets` is declared after `game` and so is destroyed first. Clearing the game's pointer
	// beforehand leaves it nothing stale to hold.
	~KXShipWeaponTest() override { game->setTargetManager(nullptr); }

	void emptyHold() { ship->getInventory()->clear(); }
	void addToHold(int uid, int n)
	{
		ship->getInventory()->addItem(game->getShipEquipment()->getEquipmentFromUID(EQUIP_AMMO, uid), n);
	}
	int inHold(int uid) const { return ship->getInventory()->getItemAmount(ITEM_SHIP_EQUIPMENT, EQUIP_AMMO, uid); }

	// Gun slot 0 with the given record fitted, idle and cooled down.
	KXShipWeapon& gun(KXEquipmentWeapon& record)
	{
		// Slot 0 is cleared first because setting a weapon into an occupied slot fails. A 10 s
		// idle frame then runs out any cool-down left by an earlier record.
		ship->removeWeapon(0);
		EXPECT_TRUE(ship->setWeapon(0, &record));
		KXShipWeapon& g = *ship->getShipWeapon(0);
		g.setFiring(false);
		g.process(10000.0f);
		return g;
	}
	// Same for launcher slot 0, without the idle frame. Lock and cool-down state therefore come
	// from the new fitting.
	KXShipLauncher& rack(KXEquipmentLauncher& record)
	{
		ship->removeLauncher(0);
		EXPECT_TRUE(ship->setLauncher(0, &record));
		return *ship->getShipLauncher(0);
	}

	// Weapon type 0 is a projectile gun, and subtype 1 becomes the shot type. The default
	// ammunition type -1 with capacity 0 fires with no ammunition loaded. It does 9 damage, costs
	// 3 energy and moves at 100 units a second.
	static std::unique_ptr<KXEquipmentWeapon> projectile(float delay, int ammoType = -1, int capacity = 0)
	{
		auto w = std::make_unique<KXEquipmentWeapon>();
		w->setWeaponType(0);
		w->setWeaponSubType(1);
		w->setAmmoType(ammoType);
		w->setAmmoCapacity(capacity);
		w->setDamage(9);
		w->setEnergyUsage(3.0f);
		w->setDelay(delay);
		w->setVelocity(100.0f);
		return w;
	}
	// Weapon type 1 is a beam. It costs 12 energy, is fed for 1 s of sustain and does 45 damage.
	static std::unique_ptr<KXEquipmentWeapon> beam(float delay)
	{
		auto w = std::make_unique<KXEquipmentWeapon>();
		w->setWeaponType(1);
		w->setWeaponSubType(1);
		w->setDamage(45);
		w->setEnergyUsage(12.0f);
		w->setDelay(delay);
		w->setSustain(1.0f);
		w->setVelocity(400.0f);
		return w;
	}
	// Ammunition type 0 matches AMMO_MISSILE. It holds 4 shots and has a 2 s delay. It locks
	// within 500 units and a 40 degree cone.
	static std::unique_ptr<KXEquipmentLauncher> launcher(float lockTime)
	{
		auto l = std::make_unique<KXEquipmentLauncher>();
		l->setAmmoType(0);
		l->setAmmoCapacity(4);
		l->setDelay(2.0f);
		l->setLockTime(lockTime);
		l->setLockRange(500.0f);
		l->setLockAngle(40.0f);
		return l;
	}

	// The middle angle is yaw and the last is roll.
	void face(float yaw, float roll = 0.0f) { ship->getShipObject()->setAngle(0.0f, yaw, roll); }

	int liveShots()
	{
		int n = 0;
		for (int i = 0; i < shots->getMaxShots(); i++)
		{
			// Counts the active flags over the whole shot pool. That is why tests clear the pool
			// before each case.
			n += shots->getActive()[i] ? 1 : 0;
		}
		return n;
	}
	int liveBeams()
	{
		int n = 0;
		for (int i = 0; i < beams->getNumBeams(); i++)
		{
			n += beams->beamIsActive(i) ? 1 : 0;
		}
		return n;
	}
	int liveMissiles()
	{
		int n = 0;
		for (int i = 0; i < missiles->getMaxMissiles(); i++)
		{
			n += missiles->getActive()[i] ? 1 : 0;
		}
		return n;
	}

	// Puts the junk target at a bearing and range from the ship.
	void placeTarget(float bearingDegrees, float range)
	{
		// Bearing 0 is +z and bearing 90 is +x. For example, bearing 90 at range 400 puts the junk
		// at (410, 0, 20).
		const float a = bearingDegrees * 3.1415927f / 180.0f;
		junk.object->setPos(10.0f + std::sin(a) * range, 0.0f, 20.0f + std::cos(a) * range);
	}

	VYX scene{640, 480};
	std::unique_ptr<KXGameManager> game;
	ZPHObjectPhysics physics;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	FakeShips fakeShips;
	FakeJunk junk;
	std::unique_ptr<KXTargetManager> targets;
	KXShip type;
	std::unique_ptr<KXShipObject> ship;
	std::unique_ptr<KXShipObject> other;
};
} // namespace

TEST_F(KXShipWeaponTest, CoolDownPacesTheShotsAndAnEndingCoolDownFiresInItsFrame)
{
	struct Case
	{
		float frameMs;
		std::vector<int> shotsAfter; // live shots after each frame
	};
	// Delay 0.5 s: at 125 ms a frame the cool-down ends exactly in frame 4;
	// at 300 ms it ends part-way through frame 2, which fires.
	const Case cases[] = {
		{125.0f, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
		{300.0f, {1, 1, 2, 2, 3, 3, 4}},
	};
	for (const Case& c : cases)
	{
		shots->clear();
		auto record = projectile(0.5f);
		KXShipWeapon& g = gun(*record);
		g.setFiring(true);
		std::vector<int> seen;
		for (size_t f = 0; f < c.shotsAfter.size(); f++)
		{
			// Energy is topped up every frame, so only the cool-down paces the shots.
			ship->setCurEnergy(50);
			g.process(c.frameMs);
			seen.push_back(liveShots());
		}
		EXPECT_EQ(seen, c.shotsAfter) << c.frameMs << " ms frames";
	}
}

TEST_F(KXShipWeaponTest, ShotCarriesTheRecordTheOwnerAndItsEnergy)
{
	auto record = projectile(0.5f);
	KXShipWeapon& g = gun(*record);
	face(90.0f);
	g.setFiring(true);
	g.process(10.0f);
	ASSERT_EQ(liveShots(), 1);
	// The shot type comes from the weapon subtype (1). The owner is the id of fakeShips slot 0
	// (100).
	EXPECT_EQ(shots->getTypes()[0], 1);
	EXPECT_EQ(shots->getShotOwners()[0], 100);
	EXPECT_EQ(shots->getShotDamage(0), 9);
	EXPECT_FLOAT_EQ(shots->getShotAngle(0), 90.0f);
	EXPECT_FLOAT_EQ(shots->getShotLifetime(0), 5.0f);
	// 50 - 3 = 47. The cool-down below restarts at the full 0.5 s delay.
	EXPECT_EQ(ship->getCurEnergy(), 47);
	// Mount (0.3, 0, 0.5) turned by the yaw of 90 onto (0.5, 0, -0.3).
	EXPECT_NEAR(shots->getShots()[0].x, 10.5f, 1e-4f);
	EXPECT_NEAR(shots->getShots()[0].z, 19.7f, 1e-4f);
	EXPECT_FLOAT_EQ(g.getCooldownTimer(), 0.5f);
	EXPECT_FALSE(g.isReady());
}

TEST_F(KXShipWeaponTest, MountIsTurnedByTheRollBeforeTheYaw)
{
	auto record = projectile(0.5f);
	struct Case
	{
		float yaw, roll;
		point3df muzzle;
	};
	// Mount (0.3, 0, 0.5) from (10, 0, 20). Roll 90 moves the 0.3 from x to y. Yaw 90 then moves
	// the 0.5 from z to x, giving (10.5, 0.3, 20).
	const Case cases[] = {
		{0.0f, 0.0f, {10.3f, 0.0f, 20.5f}},
		{0.0f, 90.0f, {10.0f, 0.3f, 20.5f}},
		{90.0f, 90.0f, {10.5f, 0.3f, 20.0f}},
	};
	for (const Case& c : cases)
	{
		shots->clear();
		KXShipWeapon& g = gun(*record);
		face(c.yaw, c.roll);
		g.setFiring(true);
		g.process(10.0f);
		ASSERT_EQ(liveShots(), 1);
		const point3df p = shots->getShots()[0];
		EXPECT_NEAR(p.x, c.muzzle.x, 1e-4f) << c.yaw << "/" << c.roll;
		EXPECT_NEAR(p.y, c.muzzle.y, 1e-4f) << c.yaw << "/" << c.roll;
		EXPECT_NEAR(p.z, c.muzzle.z, 1e-4f) << c.yaw << "/" << c.roll;
	}
}

TEST_F(KXShipWeaponTest, ShotNeverLeavesSlowerThanTheWeapon)
{
	struct Case
	{
		const char* name;
		float yaw;
		point3df shipVelocity;
		float speed; // of the shot
	};
	// Moving forwards adds the ship's 20 to the weapon's 100, making 120. Backwards still gives
	// 100, not 80. Sideways gives the hypotenuse of 100 and 20. Each speed is the distance covered
	// in one 1000 ms step of the pool.
	const Case cases[] = {
		{"forwards at full speed", 0.0f, {0.0f, 0.0f, 20.0f}, 120.0f},
		{"backwards at full speed", 180.0f, {0.0f, 0.0f, 20.0f}, 100.0f},
		{"sideways", 90.0f, {0.0f, 0.0f, 20.0f}, std::sqrt(100.0f * 100.0f + 400.0f)},
		{"at rest", 270.0f, {0.0f, 0.0f, 0.0f}, 100.0f},
	};
	auto record = projectile(0.5f);
	for (const Case& c : cases)
	{
		shots->clear();
		KXShipWeapon& g = gun(*record);
		face(c.yaw);
		physics.setObjectVelocity(ship->getShipObject(), c.shipVelocity);
		g.setFiring(true);
		g.process(10.0f);
		ASSERT_EQ(liveShots(), 1) << c.name;
		const point3df from = shots->getShots()[0];
		shots->process(1000.0f);
		EXPECT_NEAR(distance(shots->getShots()[0], from), c.speed, 1e-2f) << c.name;
	}
}

TEST_F(KXShipWeaponTest, ShipWithoutABodyStillFiresAtTheWeaponsSpeed)
{
	// Without a body the speed limit is 0; firing away from the (zero)
	// motion must not divide by it.
	physics.delObject(ship->getShipObject());
	auto record = projectile(0.5f);
	KXShipWeapon& g = gun(*record);
	// Yaw 270 faces -x, so the shot should cover 100 units along -x with no z drift.
	face(270.0f);
	g.setFiring(true);
	g.process(10.0f);
	ASSERT_EQ(liveShots(), 1);
	const point3df from = shots->getShots()[0];
	shots->process(1000.0f);
	const point3df to = shots->getShots()[0];
	EXPECT_NEAR(to.x - from.x, -100.0f, 1e-2f);
	EXPECT_NEAR(to.z - from.z, 0.0f, 1e-2f);
}

TEST_F(KXShipWeaponTest, TooLittleEnergyFiresNothingAndStartsNoCoolDown)
{
	auto record = projectile(0.5f);
	KXShipWeapon& g = gun(*record);
	g.setFiring(true);
	// 2 energy is below the 3-energy cost, so nothing happens. Exactly 3 is enough and leaves 0.
	ship->setCurEnergy(2);
	g.process(10.0f);
	EXPECT_EQ(liveShots(), 0);
	EXPECT_TRUE(g.isReady());
	EXPECT_EQ(ship->getCurEnergy(), 2);
	ship->setCurEnergy(3);
	g.process(10.0f);
	EXPECT_EQ(liveShots(), 1);
	EXPECT_EQ(ship->getCurEnergy(), 0);
}

TEST_F(KXShipWeaponTest, EmptyAmmunitionGunKeepsTryingToReloadAndNeverFires)
{
	// This gun takes ammunition type 1 and has no shots loaded. The hold has only type-0 missiles,
	// so every reload finds nothing.
	auto record = projectile(0.25f, 1, 40);
	KXShipWeapon& g = gun(*record);
	addToHold(AMMO_MISSILE, 2); // ammunition of another type
	g.setFiring(true);
	for (int f = 0; f < 20; f++)
	{
		g.process(125.0f);
		// A try every 0.25 s: the cool-down restarts each time it runs out.
		EXPECT_GT(g.getCooldownTimer(), 0.0f) << f;
	}
	EXPECT_EQ(liveShots(), 0);
	EXPECT_EQ(inHold(AMMO_MISSILE), 2);
	EXPECT_EQ(g.getNumShotsLeft(), 0);
}

// The hold lists missiles (type 0), then crates and slugs (both type 1). The reload takes one unit
// from the crate line, the first line of type 1, and leaves the slugs alone.
TEST_F(KXShipWeaponTest, LastShotFiresThenTheNextRequestReloadsFromTheFirstMatchingLine)
{
	auto record = projectile(0.25f, 1, 50);
	KXShipWeapon& g = gun(*record);
	addToHold(AMMO_MISSILE, 1);
	addToHold(AMMO_CRATE, 2);
	addToHold(AMMO_SLUGS, 3);
	// One type-1 shot is loaded. The first request fires it, and the request after the 0.25 s
	// delay reloads instead of firing.
	loadShots(g, 1, 1);
	g.setFiring(true);

	g.process(10.0f);
	EXPECT_EQ(liveShots(), 1);
	EXPECT_EQ(g.getNumShotsLeft(), 0);
	g.process(250.0f);
	EXPECT_EQ(liveShots(), 1) << "the reload takes the shot's place";
	EXPECT_EQ(inHold(AMMO_CRATE), 1);
	EXPECT_EQ(inHold(AMMO_SLUGS), 3);
	EXPECT_EQ(inHold(AMMO_MISSILE), 1);
	EXPECT_EQ(g.getNumShotsLeft(), 50) << "60 shots capped at the capacity";
	EXPECT_EQ(g.getAmmoLoaded(), 1);
	g.process(250.0f);
	EXPECT_EQ(liveShots(), 2);
	EXPECT_EQ(g.getNumShotsLeft(), 49);
}

TEST_F(KXShipWeaponTest, BeamHeldPastItsSustainCoolsDownThenFiresAndPaysAgain)
{
	auto record = beam(1.0f);
	KXShipWeapon& g = gun(*record);
	g.setFiring(true);
	// 125 ms frames: the beam starts (paying 12) and is fed for its second of
	// sustain; in frame 8 it is let go and the gun cools down for a second; the
	// beam fades out by frame 9, and in frame 16 a new one starts, paid again.
	std::vector<int> energy;
	std::vector<int> live;
	for (int f = 0; f < 18; f++)
	{
		g.process(125.0f);
		beams->process(125.0f);
		energy.push_back(ship->getCurEnergy());
		live.push_back(liveBeams());
	}
	// 50 - 12 = 38 for the first beam across frames 0 to 15. The second beam starting in frame 16
	// pays again: 38 - 12 = 26.
	std::vector<int> paid(16, 38);
	paid.push_back(26);
	paid.push_back(26);
	EXPECT_EQ(energy, paid);
	EXPECT_EQ(live, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
	EXPECT_EQ(beams->getBeamOwner(0), 100);
	EXPECT_EQ(beams->getBeamDamage(0), 45);
}

TEST_F(KXShipWeaponTest, FadingBeamIsKeptAtTheGunThroughTheCoolDown)
{
	auto record = beam(1.0f);
	KXShipWeapon& g = gun(*record);
	g.setFiring(true);
	g.process(10.0f);
	ASSERT_EQ(liveBeams(), 1);
	// Released: the beam lets go and cools down; each frame it is put back on
	// the gun, wherever the ship has moved.
	g.setFiring(false);
	g.process(10.0f);
	EXPECT_GT(g.getCooldownTimer(), 0.0f);
	ship->getShipObject()->setPos(-40.0f, 0.0f, 5.0f);
	g.process(10.0f);
	// Mount (0.3, 0, 0.5) at yaw 0 on the moved ship at (-40, 0, 5) puts the beam start at (-39.7,
	// 5.5).
	EXPECT_NEAR(beams->getBeamStart(0).x, -39.7f, 1e-4f);
	EXPECT_NEAR(beams->getBeamStart(0).z, 5.5f, 1e-4f);
	beams->process(300.0f);
	EXPECT_EQ(liveBeams(), 0) << "let go: it fades within a quarter second";
}

TEST_F(KXShipWeaponTest, BeamWithoutDelayFiresAgain)
{
	auto record = beam(0.0f);
	KXShipWeapon& g = gun(*record);
	g.setFiring(true);
	for (int f = 0; f < 9; f++)
	{
		g.process(125.0f);
		beams->process(125.0f);
	}
	// The first second of sustain ended in frame 8: paid again at once, with
	// a new beam while the spent one fades.
	EXPECT_EQ(ship->getCurEnergy(), 26);
	EXPECT_EQ(liveBeams(), 2);
	// Released, the beam lets go and fades; pressed again, a new one, paid.
	g.setFiring(false);
	for (int f = 0; f < 2; f++)
	{
		g.process(125.0f);
		beams->process(125.0f);
	}
	EXPECT_EQ(liveBeams(), 0);
	g.setFiring(true);
	g.process(10.0f);
	EXPECT_EQ(liveBeams(), 1);
	EXPECT_EQ(ship->getCurEnergy(), 14);
}

TEST_F(KXShipWeaponTest, OutOfRangeTheLauncherKeepsLockingWithItsTimerAtZero)
{
	auto record = launcher(1.0f);
	KXShipLauncher& l = rack(*record);
	addToHold(AMMO_MISSILE, 1);
	loadShots(l, 4, 0);
	l.setTarget(0, TARGET_JUNK);
	// 600 units is beyond the 500 lock range. Locking stays requested, but progress never leaves
	// 0.
	placeTarget(0.0f, 600.0f);
	l.setLocking(true);
	for (int f = 0; f < 10; f++)
	{
		l.process(250.0f);
	}
	EXPECT_TRUE(l.isLocking());
	EXPECT_FALSE(l.isLocked());
	EXPECT_EQ(l.getLockingProgress(), 0.0f);
}

TEST_F(KXShipWeaponTest, LockCompletesAfterTheLockTimeAndHoldsUntilALaunchUsesIt)
{
	auto record = launcher(1.0f);
	KXShipLauncher& l = rack(*record);
	loadShots(l, 4, 0);
	l.setTarget(0, TARGET_JUNK);
	// The target sits 10 degrees off the heading at 400 units, inside both the cone and the range.
	placeTarget(10.0f, 400.0f);

	// A request without a lock launches nothing and is dropped.
	l.setFiring(true);
	l.process(250.0f);
	EXPECT_FALSE(l.isFiring());
	EXPECT_EQ(liveMissiles(), 0);

	// Locking is requested every frame. Four 250 ms frames fill the 1 s lock time to progress 1.0,
	// and the lock itself is set in the fifth.
	for (int f = 0; f < 4; f++)
	{
		l.setLocking(true);
		l.process(250.0f);
		EXPECT_FALSE(l.isLocked()) << f;
	}
	EXPECT_FLOAT_EQ(l.getLockingProgress(), 1.0f);
	l.setLocking(true);
	l.process(250.0f);
	EXPECT_TRUE(l.isLocked());
	EXPECT_FALSE(l.isLocking());
	// The lock control released: the lock holds.
	l.process(1000.0f);
	EXPECT_TRUE(l.isLocked());

	face(90.0f);
	physics.setObjectVelocity(ship->getShipObject(), {0.0f, 0.0f, 5.0f});
	l.setFiring(true);
	l.process(10.0f);
	ASSERT_EQ(liveMissiles(), 1);
	EXPECT_FALSE(l.isLocked());
	EXPECT_FALSE(l.isFiring());
	// The launch uses up the lock and one of the 4 loaded shots, and it starts the 2 s delay as
	// the cool-down.
	EXPECT_EQ(l.getNumShotsLeft(), 3);
	EXPECT_FLOAT_EQ(l.getCooldownTimer(), 2.0f);
	EXPECT_EQ(missiles->getOwners()[0], 100);
	EXPECT_EQ(missiles->getMissileTarget(0), 0);
	EXPECT_EQ(missiles->getMissileTargetType(0), TARGET_JUNK);
	EXPECT_FLOAT_EQ(missiles->getMissileAngle(0), 90.0f);
	// The rack's offset (0, -0.5, 0) is not turned; the push is along the yaw.
	const point3df at = missiles->getMissilePos()[0];
	EXPECT_NEAR(at.x, 10.0f, 1e-4f);
	EXPECT_NEAR(at.y, -0.5f, 1e-4f);
	EXPECT_NEAR(at.z, 20.0f, 1e-4f);
	// The ship's (0, 0, 5) velocity plus a push of 10 along yaw 90 (+x) gives (10, 0, 5).
	EXPECT_NEAR(missiles->getMissileVelocity(0).x, 10.0f, 1e-3f);
	EXPECT_NEAR(missiles->getMissileVelocity(0).z, 5.0f, 1e-3f);
}

TEST_F(KXShipWeaponTest, LockConeWorksAcrossNorth)
{
	struct Case
	{
		float yaw, bearing;
		bool locks;
	};
	// A 40 degree cone: 20 either side of the heading.
	const Case cases[] = {
		{350.0f, 8.0f, true},  {350.0f, 13.0f, false}, {10.0f, 352.0f, true},
		{5.0f, 340.0f, false}, {0.0f, 19.0f, true},    {180.0f, 0.0f, false},
	};
	// A lock time of 0 settles each case in a single frame.
	auto record = launcher(0.0f);
	for (const Case& c : cases)
	{
		// Refitting the slot for each case clears any lock from the case before.
		KXShipLauncher& l = rack(*record);
		loadShots(l, 4, 0);
		l.setTarget(0, TARGET_JUNK);
		face(c.yaw);
		placeTarget(c.bearing, 300.0f);
		l.setLocking(true);
		l.process(10.0f);
		EXPECT_EQ(l.isLocked(), c.locks) << c.yaw << " towards " << c.bearing;
		EXPECT_EQ(l.getLockingProgress(), 1.0f) << "a lock time of 0 shows as complete";
	}
}

TEST_F(KXShipWeaponTest, AnyRequestWithNothingLoadedReloadsInstead)
{
	auto record = launcher(1.0f);
	KXShipLauncher& l = rack(*record);
	addToHold(AMMO_SLUGS, 1);
	addToHold(AMMO_MISSILE, 2);
	l.setTarget(0, TARGET_JUNK);
	placeTarget(0.0f, 100.0f);
	l.setLocking(true);
	// With nothing loaded, the lock request becomes a reload. It takes one missile unit (one shot)
	// from the first type-0 line, leaves the type-1 slugs, and starts the 2 s delay.
	l.process(10.0f);
	EXPECT_FALSE(l.isLocking());
	EXPECT_EQ(l.getNumShotsLeft(), 1);
	EXPECT_EQ(inHold(AMMO_MISSILE), 1);
	EXPECT_EQ(inHold(AMMO_SLUGS), 1);
	EXPECT_FLOAT_EQ(l.getCooldownTimer(), 2.0f);
}

TEST_F(KXShipWeaponTest, TargetManagerResolvesLiveTargetsOnly)
{
	// Unlike `ship`, `other` only gets a body here, at (-5, 0, 7) and moving at (3, 0, 4). Index 1
	// of the ship kind resolves through fakeShips slot 1.
	other->getShipObject()->setPos(-5.0f, 0.0f, 7.0f);
	physics.addObject(other->getShipObject(), vec_zero, vec_zero, 50.0f, 1.0f, 1.0f);
	physics.updateObjectPosition(other->getShipObject());
	physics.setObjectVelocity(other->getShipObject(), {3.0f, 0.0f, 4.0f});
	junk.object->setPos(1.0f, 2.0f, 3.0f);
	junk.velocity = {0.5f, 0.0f, 0.25f};

	EXPECT_EQ(targets->getTargetPos(1, TARGET_SHIP).x, -5.0f);
	EXPECT_EQ(targets->getTargetPos(1, TARGET_SHIP).z, 7.0f);
	EXPECT_NEAR(targets->getTargetVelocity(1, TARGET_SHIP).z, 4.0f, 1e-4f);
	EXPECT_EQ(targets->getTargetPos(0, TARGET_JUNK).y, 2.0f);
	EXPECT_EQ(targets->getTargetVelocity(0, TARGET_JUNK).x, 0.5f);
	EXPECT_TRUE(targets->isTargetActive(1, TARGET_SHIP));
	EXPECT_EQ(targets->getShipID(other.get()), 101);
	EXPECT_EQ(targets->getShipID(nullptr), 0);

	fakeShips.live[1] = false;
	junk.live = false;
	struct Case
	{
		int idx, kind;
	};
	// Once both fakes are dead, every lookup returns zero vectors and reports inactive. This also
	// covers the unknown kind 2 and the indices -1 and 5.
	for (const Case& c : {Case{1, TARGET_SHIP}, Case{0, TARGET_JUNK}, Case{0, 2}, Case{-1, TARGET_SHIP}, Case{5, 0}})
	{
		EXPECT_FALSE(targets->isTargetActive(c.idx, c.kind)) << c.idx << "/" << c.kind;
		EXPECT_EQ(targets->getTargetPos(c.idx, c.kind).x, 0.0f);
		EXPECT_EQ(targets->getTargetPos(c.idx, c.kind).z, 0.0f);
		EXPECT_EQ(targets->getTargetVelocity(c.idx, c.kind).x, 0.0f);
	}
}

TEST_F(KXShipWeaponTest, SlotRecordsRoundTripAndRefuseItemsOfTheWrongSize)
{
	auto gunRecord = beam(1.0f);
	KXShipWeapon& g = gun(*gunRecord);
	g.setFiring(true);
	g.process(250.0f);
	ObjectBlob saved;
	// Save, load into a fresh slot, save again: the two blobs must match byte for byte.
	g.saveState(&saved);
	KXShipWeapon copy;
	copy.setWeapon(gunRecord.get());
	copy.loadState(&saved);
	ObjectBlob again;
	copy.saveState(&again);
	EXPECT_EQ(again.saveBlob(), saved.saveBlob());

	auto rackRecord = launcher(1.0f);
	KXShipLauncher& l = rack(*rackRecord);
	l.setTarget(1, TARGET_SHIP);
	l.setLocking(true);
	ObjectBlob launcherSaved;
	l.saveState(&launcherSaved);
	KXShipLauncher launcherCopy;
	// The launcher copy has no record set, yet the target index still comes back from the blob.
	launcherCopy.loadState(&launcherSaved);
	ObjectBlob launcherAgain;
	launcherCopy.saveState(&launcherAgain);
	EXPECT_EQ(launcherAgain.saveBlob(), launcherSaved.saveBlob());
	EXPECT_EQ(launcherCopy.getTargetIdx(), 1);

	ObjectBlob bad;
	const double wide = 3.0;
	// A double where the cool-down is read, and a two-element array for the shot count. Both are
	// refused, and only the first is checked in the output.
	bad.addData("cooldownTimer", &wide, D_DOUBLE, 1);
	const int two[2] = {7, 7};
	bad.addData("numShotsLeft", two, D_INT, 2);
	testing::internal::CaptureStdout();
	copy.loadState(&bad);
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("weapon: item 'cooldownTimer'"), std::string::npos) << out;
	// The refused items leave the values that were loaded from `saved`.
	EXPECT_EQ(copy.getCooldownTimer(), g.getCooldownTimer());
	EXPECT_EQ(copy.getNumShotsLeft(), 0);
}

TEST_F(KXShipWeaponTest, BuiltEquipmentDataSuitsTheWeapons)
{
	const KXShipEquipmentManager* db = game->getShipEquipment();
	int beamsFound = 0;
	for (int i = 0; i < db->getNumEquipment(); i++)
	{
		const KXShipEquipment* record = db->getEquipment(i);
		SCOPED_TRACE(record->getName());
		if (const auto* w = dynamic_cast<const KXEquipmentWeapon*>(record))
		{
			if (w->getWeaponType() == 0)
			{
				// Shot types 0-2; 3 is the jump pulse.
				EXPECT_GE(w->getWeaponSubType(), 0);
				EXPECT_LE(w->getWeaponSubType(), 2);
			}
			else
			{
				ASSERT_EQ(w->getWeaponType(), 1);
				EXPECT_GE(w->getWeaponSubType(), 0);
				EXPECT_LE(w->getWeaponSubType(), 1);
				EXPECT_GT(w->getSustain(), 0.0f);
				beamsFound++;
			}
			// A delay of 0 makes a beam refire at once, as BeamWithoutDelayFiresAgain shows. Every
			// weapon in the database must therefore wait a little.
			EXPECT_GT(w->getDelay(), 0.0f);
		}
		if (const auto* l = dynamic_cast<const KXEquipmentLauncher*>(record))
		{
			EXPECT_GT(l->getDelay(), 0.0f);
			// A lock time of 0 would lock within one frame, as in LockConeWorksAcrossNorth.
			EXPECT_GT(l->getLockTime(), 0.0f);
		}
	}
	EXPECT_GE(beamsFound, 1);
	// The starting rack loads the starting missiles.
	const auto* rack = dynamic_cast<const KXEquipmentLauncher*>(db->getEquipmentFromUID(EQUIP_LAUNCHER, 1));
	const auto* ammo = dynamic_cast<const KXEquipmentAmmo*>(db->getEquipmentFromUID(EQUIP_AMMO, 100));
	ASSERT_TRUE(rack);
	ASSERT_TRUE(ammo);
	// The starting rack (UID 1) must load the starting missile (UID 100), or new ships would carry
	// missiles their rack cannot fire.
	EXPECT_EQ(rack->getAmmoType(), ammo->getAmmoType());
}
