// KXShipFrameTest.cpp
// A ship's frame in flight: turning, boost, hazards, all-stop, shield
// recharge, alternating fire, the jump sequences, visibility and smoke, on a
// built ship type with a physics body.
#include "KX/KXShipObject.h"

#include "KX/KXMarketManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipWeapon.h"
#include "KX/KXGameItemManager.h"
#include "VYXObject.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
enum Sound
{
	SPEED_UP = 1,
	SPEED_DOWN,
	WARP_OUT,
	WARP_IN,
	SHIELD_HIT,
	HULL_HIT
};

// A ship whose sounds are numbered and recorded instead of played.
class ListeningShip : public KXShipObject
{
public:
	ListeningShip(VYX* scene, ZPHTrailManager* trails, KXShip* type)
		: KXShipObject(scene, trails, type)
	{
		speed_up_sound = SPEED_UP;
		speed_down_sound = SPEED_DOWN;
		warp_out_sound = WARP_OUT;
		warp_in_sound = WARP_IN;
		shieldHitSound = SHIELD_HIT;
		hullHitSound = HULL_HIT;
	}
	void playShipSound(int sound) const override { played.push_back(sound); }
	int timesPlayed(int sound) const { return static_cast<int>(std::count(played.begin(), played.end(), sound)); }

	mutable std::vector<int> played;
};

class KXShipFrameTest : public testing::Test
{
protected:
	// A Shrike at pos with a body, thrusting nowhere.
	std::unique_ptr<ListeningShip> makeShip(const char* type = "Shrike", point3df pos = {0, 0, 0})
	{
		auto ship = std::make_unique<ListeningShip>(&world.scene, world.trails.get(), world.shipList->getShipByName(type));
		ship->getShipObject()->setPos(pos);
		world.physics->addObject(ship->getShipObject(), {0, 0, 0}, {0, 0, 0}, ship->getMaxVelocity(),
								 ship->getHitRadius(), 1.0f);
		return ship;
	}

	void run(KXShipObject& ship, int frames, float ms = 250.0f)
	{
		for (int i = 0; i < frames; i++)
		{
			ship.process(ms);
		}
	}

	ShipWorld world;
};
} // namespace

TEST_F(KXShipFrameTest, TurnRampsDecaysAndRolls)
{
	auto ship = makeShip();
	ship->turnShip(0.5f);
	EXPECT_FLOAT_EQ(ship->getTurnMag(), 0.25f);
	ship->turnShip(-1.0f);
	EXPECT_FLOAT_EQ(ship->getTurnMag(), -1.0f);

	// From rest a full turn takes 0.5 s; released, it decays at 1.5 per second
	// and the roll shown is 60 x the turn of the frame.
	ship->turnShip(1.0f);
	struct Step
	{
		float request;
		float turnAfter;
		float roll;
	};
	const Step steps[] = {{1.0f, 0.5f, 30.0f}, {1.0f, 1.0f, 60.0f}, {0.0f, 0.625f, 60.0f},
						  {0.0f, 0.25f, 37.5f}, {0.0f, 0.0f, 15.0f}, {0.0f, 0.0f, 0.0f}};
	float angle = ship->getShipAngle();
	for (const Step& step : steps)
	{
		ship->turnShip(step.request);
		const float before = ship->getCurTurnMag();
		ship->process(250.0f);
		const float rampedTurn = step.request > 0.0f ? std::min(before + 0.5f, 1.0f) : before;
		angle = clampAngle(angle + ship->getMaxTurnRate() * rampedTurn * 0.25f);
		EXPECT_FLOAT_EQ(ship->getCurTurnMag(), step.turnAfter);
		EXPECT_FLOAT_EQ(ship->getShipObject()->getAngle()->z, step.roll);
		EXPECT_FLOAT_EQ(ship->getShipAngle(), angle);
		EXPECT_FLOAT_EQ(ship->getShipObject()->getAngle()->y, clampAngle(180.0f - angle));
	}
	// At rest the roll shown is the ship's own.
	ship->setShipRoll(12.0f);
	ship->process(250.0f);
	EXPECT_FLOAT_EQ(ship->getShipObject()->getAngle()->z, 12.0f);

	// Refused while boosting or disabled; the external form never is.
	ship->setBoosting(true);
	ship->turnShip(1.0f);
	EXPECT_FLOAT_EQ(ship->getTurnMag(), 0.0f);
	ship->setBoosting(false);
	ship->setControlsDisabled(true);
	ship->turnShip(1.0f);
	EXPECT_FLOAT_EQ(ship->getTurnMag(), 0.0f);
	ship->turnShipExternal(-0.5f);
	EXPECT_FLOAT_EQ(ship->getTurnMag(), -0.25f);
}

TEST_F(KXShipFrameTest, BoostRampsToFiveAndBackWithOneSoundEach)
{
	auto ship = makeShip();
	const float top = ship->getMaxVelocity();
	ship->fireGuns(true);
	ship->setBoosting(true);
	run(*ship, 8); // 2 s
	EXPECT_FLOAT_EQ(ship->getCurBoostMultiplier(), 5.0f);
	EXPECT_FLOAT_EQ(world.physics->getObjectMaxVelocity(ship->getShipObject()), 5.0f * top);
	EXPECT_FALSE(ship->getFiringGuns()) << "boosting releases the trigger";
	EXPECT_FLOAT_EQ(ship->getAccelMag(), 1.0f);
	EXPECT_EQ(ship->timesPlayed(SPEED_UP), 1);

	ship->setBoosting(false);
	run(*ship, 4, 200.0f); // 0.8 s
	EXPECT_FLOAT_EQ(ship->getCurBoostMultiplier(), 1.0f);
	EXPECT_FLOAT_EQ(world.physics->getObjectMaxVelocity(ship->getShipObject()), top);
	EXPECT_EQ(ship->timesPlayed(SPEED_DOWN), 1);
	EXPECT_EQ(ship->timesPlayed(SPEED_UP), 1);
}

TEST_F(KXShipFrameTest, NearAHazardABoostWindsDown)
{
	// An asteroid 400 away in a sector whose centre is within reach, and a
	// station of radius 100 whose five radii reach 500.
	world.space.sectorSize = 1000.0f;
	world.space.perSector = 1;
	world.space.sectorPos = {{0, 0, 0}};
	world.space.asteroids = {{400, 0, 0}};
	struct Case
	{
		const char* name;
		point3df pos;
		bool hazard;
	};
	world.space.stationPos = {{5000, 0, 0}};
	world.space.stationRadius = {100.0f};
	const Case cases[] = {{"asteroid 400 away", {0, 0, 0}, true},
						  {"asteroid exactly 500 away", {-100, 0, 0}, false},
						  {"station at 499", {4501, 0, 0}, true},
						  {"station at 500", {4500, 0, 0}, false}};
	for (const Case& c : cases)
	{
		auto ship = makeShip("Shrike", c.pos);
		ship->checkHazards();
		EXPECT_EQ(ship->isNearHazard(), c.hazard) << c.name;
	}

	auto ship = makeShip("Shrike", {1500, 0, 0});
	ship->setBoosting(true);
	run(*ship, 4); // 1 s: multiplier 3
	ASSERT_FLOAT_EQ(ship->getCurBoostMultiplier(), 3.0f);
	ship->getShipObject()->setPos(0, 0, 0);
	world.physics->updateObjectPosition(ship->getShipObject());
	ship->fireGuns(true); // boosting: refused, and the trigger stays released
	ship->setBoosting(false);
	ship->fireGuns(true);
	ship->setBoosting(true);
	run(*ship, 2, 200.0f);
	EXPECT_TRUE(ship->isNearHazard());
	EXPECT_TRUE(ship->getBoosting()) << "the request stays set";
	EXPECT_FLOAT_EQ(ship->getCurBoostMultiplier(), 1.0f);
	EXPECT_TRUE(ship->getFiringGuns()) << "the guns are left to their own request";
	EXPECT_EQ(ship->timesPlayed(SPEED_DOWN), 1);
}

TEST_F(KXShipFrameTest, AllStopBrakesAlongTheLineOfFlight)
{
	auto ship = makeShip();
	world.physics->setObjectVelocity(ship->getShipObject(), {12.6f, 0.0f, 16.8f}); // 21 units/s
	ship->setControlsDisabled(true);
	ship->setAllStop(); // never refused
	run(*ship, 4);
	point3df v = world.physics->getObjectVelocity(ship->getShipObject());
	EXPECT_NEAR(v.x, 6.6f, 1e-4f);
	EXPECT_NEAR(v.z, 8.8f, 1e-4f);
	EXPECT_TRUE(ship->getAllStop());
	run(*ship, 5);
	EXPECT_FLOAT_EQ(world.physics->getObjectVelocityLength(ship->getShipObject()), 0.0f);
	EXPECT_FALSE(ship->getAllStop());

	// Thrust and boost clear it.
	ship->setControlsDisabled(false);
	ship->setAllStop();
	ship->setThrust(0.5f);
	EXPECT_FALSE(ship->getAllStop());
	ship->setAllStop();
	ship->setBoosting(true);
	EXPECT_FALSE(ship->getAllStop());
}

TEST_F(KXShipFrameTest, ShieldsComeBackTenPointsAtATimeForTenEnergy)
{
	auto ship = makeShip();
	// An empty capacitor gains a point per whole unit of charge.
	ship->setCurEnergy(0);
	ship->processSystems(2.5f / ship->getMaxEngineRate());
	EXPECT_EQ(ship->getCurEnergy(), 2);

	// Without an engine the energy stays put while the shields charge.
	ship->removeEngine();
	ASSERT_GT(ship->getShieldRate(), 0.0f);
	ASSERT_GE(ship->getMaxShields(), 30);
	const float step = 1.0f / ship->getShieldRate();
	ship->setCurEnergy(ship->getMaxEnergy());
	const int fullEnergy = ship->getCurEnergy();
	ship->setCurShields(0);
	ship->processSystems(step * 1.01f);
	EXPECT_EQ(ship->getCurShields(), 10);
	EXPECT_EQ(ship->getCurEnergy(), fullEnergy - 10);

	// Under 10 energy the charge waits, and pays as soon as there is enough.
	ship->setCurEnergy(9);
	ship->processSystems(step * 1.01f);
	EXPECT_EQ(ship->getCurShields(), 10);
	ship->setCurEnergy(10);
	ship->processSystems(0.0f);
	EXPECT_EQ(ship->getCurShields(), 20);
	EXPECT_EQ(ship->getCurEnergy(), 0);
}

TEST_F(KXShipFrameTest, AlternatingFireWalksTheGunsAndWrapsStrayIndices)
{
	// The Stats fixture has three gun mounts.
	KXShip stats;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(stats.loadShip(&world.scene, (std::string(VANTREL_TEST_DATA_DIR) + "/ships/stats.def").c_str()));
	testing::internal::GetCapturedStdout();
	ListeningShip ship(&world.scene, nullptr, &stats);
	ASSERT_EQ(ship.getNumWeapons(), 3);
	ship.setFireMode(1);
	ship.fireGuns(true);
	// Each gun is set firing for one frame, and only once the gun before it
	// has cooled down.
	std::vector<int> order;
	bool wasFiring[3] = {false, false, false};
	for (int frame = 0; frame < 600 && order.size() < 5; frame++)
	{
		ship.process(16.0f);
		for (int i = 0; i < 3; i++)
		{
			const bool firing = ship.getShipWeapon(i)->isFiring();
			if (firing && !wasFiring[i])
			{
				if (!order.empty())
				{
					EXPECT_TRUE(ship.getShipWeapon(order.back())->isReady()) << "gun " << i << " went early";
				}
				order.push_back(i);
			}
			wasFiring[i] = firing;
		}
	}
	EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
	ship.fireGuns(false);
	ship.process(16.0f);
	for (int i = 0; i < 3; i++)
	{
		EXPECT_FALSE(ship.getShipWeapon(i)->isFiring());
	}

	// Any other mode fires nothing; a type without guns fires nothing in
	// mode 1 and keeps its index in range.
	ship.setFireMode(2);
	ship.fireGuns(true);
	ship.process(16.0f);
	EXPECT_FALSE(ship.getShipWeapon(0)->isFiring());
	auto pod = makeShip("Escape Pod");
	ASSERT_EQ(pod->getNumWeapons(), 0);
	pod->setFireMode(1);
	pod->fireGuns(true);
	run(*pod, 3);
	EXPECT_EQ(pod->getCurGun(), 0);
}

TEST_F(KXShipFrameTest, JumpOutBrakesFirstThenFiresOnePulse)
{
	auto ship = makeShip();
	const int antimatter = world.gm->getMarketManager()->getItemIdx("Antimatter");
	ship->getInventory()->addItem(ITEM_GOODS, antimatter, 0, 2);
	world.physics->setObjectVelocity(ship->getShipObject(), {0.0f, 0.0f, 5.0f});
	ASSERT_TRUE(ship->initJumpOut());
	EXPECT_TRUE(ship->isControlsDisabled());
	EXPECT_EQ(ship->getInventory()->getItemAmount(ITEM_GOODS, antimatter, 0), 1);

	// 5 units/s brake to a stop in 0.5 s; only then the sound and the clock.
	run(*ship, 2);
	EXPECT_EQ(ship->timesPlayed(WARP_OUT), 0);
	run(*ship, 1);
	EXPECT_EQ(ship->timesPlayed(WARP_OUT), 1);
	EXPECT_FLOAT_EQ(ship->getJumpTime(), 0.0f);
	EXPECT_FLOAT_EQ(ship->getShipObject()->getScale()->x, 1.0f);

	// Frames of half a second step over the 0.73 - 0.9 s window; the pulse
	// goes once all the same, as a "jumpfx" shot of no owner.
	const int jumpfx = world.shots->getTypeIdxFromName("jumpfx");
	run(*ship, 1, 500.0f);
	EXPECT_FALSE(ship->jumpOutComplete());
	EXPECT_FLOAT_EQ(ship->getShipObject()->getScale()->x, 0.0f);
	run(*ship, 2, 500.0f);
	EXPECT_TRUE(ship->jumpOutComplete());
	int pulses = 0;
	for (int i = 0; i < KXShotManager::MAX_SHOTS; i++)
	{
		pulses += world.shots->getActive()[i] && world.shots->getTypes()[i] == jumpfx ? 1 : 0;
	}
	EXPECT_EQ(pulses, 1);
	EXPECT_EQ(ship->timesPlayed(WARP_OUT), 1);

	// An empty hold: the jump starts all the same.
	auto empty = makeShip();
	EXPECT_TRUE(empty->initJumpOut());
}

TEST_F(KXShipFrameTest, JumpInGrowsAtTwoSecondsAndHandsBackControlAfterFive)
{
	auto ship = makeShip();
	ship->initJumpIn();
	EXPECT_TRUE(ship->isControlsDisabled());
	EXPECT_FLOAT_EQ(ship->getShipObject()->getScale()->x, 0.0f);
	run(*ship, 8); // 2 s
	EXPECT_FLOAT_EQ(ship->getShipObject()->getScale()->x, 0.0f);
	EXPECT_EQ(ship->timesPlayed(WARP_IN), 0);
	run(*ship, 1); // 2.25 s
	EXPECT_FLOAT_EQ(ship->getShipObject()->getScale()->x, 1.0f);
	EXPECT_EQ(ship->timesPlayed(WARP_IN), 1);
	EXPECT_FLOAT_EQ(ship->getWarpChargeScale(), 5.0f);
	EXPECT_FLOAT_EQ(ship->getWarpChargeAlpha(), 0.75f);
	run(*ship, 11); // 5 s
	EXPECT_TRUE(ship->isJumpingIn());
	EXPECT_TRUE(ship->isControlsDisabled());
	run(*ship, 1); // 5.25 s
	EXPECT_FALSE(ship->isJumpingIn());
	EXPECT_FALSE(ship->isControlsDisabled());
	EXPECT_FLOAT_EQ(ship->getJumpCooldownTimer(), 60.0f);
	EXPECT_EQ(ship->timesPlayed(WARP_IN), 1);

	// In the cool-down a jump-out is refused and changes nothing.
	ship->process(1000.0f);
	EXPECT_FLOAT_EQ(ship->getJumpCooldownTimer(), 59.0f);
	EXPECT_FALSE(ship->initJumpOut());
	EXPECT_FALSE(ship->isControlsDisabled());
	EXPECT_FALSE(ship->isJumpingOut());
}

TEST_F(KXShipFrameTest, HiddenBeyondAThousandUnitsFromTheCamera)
{
	auto ship = makeShip();
	// The camera keeps its eye point negated: an eye at (0, 0, -1000.5).
	world.scene.getCamera()->setPos(0.0f, 0.0f, 1000.5f);
	ship->process(16.0f);
	EXPECT_FALSE(ship->getShipObject()->isVisible());
	world.scene.getCamera()->setPos(0.0f, 0.0f, 999.5f);
	ship->process(16.0f);
	EXPECT_TRUE(ship->getShipObject()->isVisible());
}

TEST_F(KXShipFrameTest, SmokeNeedsAHullOfAtLeastOne)
{
	auto ship = makeShip();
	ship->setCurHull(0);
	run(*ship, 4);
	EXPECT_EQ(world.explosions->getNumActive(), 0);
	ship->setCurHull(1);
	ship->process(16.0f);
	EXPECT_EQ(world.explosions->getNumActive(), 1);
	ship->process(16.0f); // the next puff waits 1/15 s
	EXPECT_EQ(world.explosions->getNumActive(), 1);
	ship->process(60.0f);
	EXPECT_EQ(world.explosions->getNumActive(), 2);
}
