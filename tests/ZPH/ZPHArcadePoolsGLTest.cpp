// ZPHArcadePoolsGLTest.cpp
// The arcade shot, beam and energy-pickup pools: adding, the full pools, the
// spinning homing shot, the beams' growth, fade and spiral of sparks, and the
// pickups flying to the fighter.
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHBeamManager.h"
#include "ZPH/ZPHEnergyManager.h"
#include "ZPH/ZPHParticleManager.h"
#include "ZPH/ZPHShipManager.h"
#include "ZPH/ZPHShotManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "support/ArcadeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const float STEP = 1000.0f / 60.0f;

class ZPHArcadePools : public ArcadeFixture
{
protected:
	VYX scene{SIZE, SIZE};
};

int liveShots(ZPHShotManager& shots)
{
	int n = 0;
	for (int i = 0; i < shots.getMaxShots(); i++)
	{
		n += shots.getActive()[i] ? 1 : 0;
	}
	return n;
}
} // namespace

TEST_F(ZPHArcadePools, ShotsAddMoveAndExpire)
{
	ZPHShotManager shots(&scene);
	EXPECT_EQ(shots.getNumTypes(), 8);
	VYXObject fighter;
	shots.setPlayerObject(&fighter);
	// An enemy shot of kind 1 is type 6; a type outside the table is ignored.
	shots.addEnemyShot(1, 1.0f, {0, 0, 0}, {0, 0, 30}, 0.0f, nullptr);
	EXPECT_EQ(shots.getTypes()[0], 6);
	shots.addShot(8, 1.0f, {0, 0, 0}, {0, 0, 0}, 0.0f, nullptr);
	shots.addShot(-1, 1.0f, {0, 0, 0}, {0, 0, 0}, 0.0f, nullptr);
	EXPECT_EQ(liveShots(shots), 1);
	shots.process(500.0f);
	EXPECT_FLOAT_EQ(shots.getShots()[0].z, 15.0f);
	EXPECT_FLOAT_EQ(shots.getShotAlpha(0), 1.0f);
	shots.process(400.0f);
	EXPECT_NEAR(shots.getShotAlpha(0), 0.4f, 1e-4f);
	shots.process(150.0f);
	EXPECT_EQ(liveShots(shots), 0);

	// A full pool refuses the next shot with a message.
	for (int i = 0; i < shots.getMaxShots(); i++)
	{
		shots.addShot(2, 5.0f, {0, 0, 0}, {0, 0, 0}, 0.0f, nullptr);
	}
	testing::internal::CaptureStdout();
	shots.addShot(2, 5.0f, {0, 0, 0}, {0, 0, 0}, 0.0f, nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "TOO MANY SHOTS!\n");
	shots.setShotInactive(7);
	shots.setShotInactive(-1);
	shots.setShotInactive(shots.getMaxShots());
	EXPECT_EQ(liveShots(shots), shots.getMaxShots() - 1);
	shots.draw();
}

TEST_F(ZPHArcadePools, TriShotSpinsAndHomes)
{
	ZPHShotManager shots(&scene);
	VYXObject target;
	target.setPos(30.0f, 0.0f, 0.0f);
	shots.addEnemyShot(2, 2.0f, {0, 0, 0}, {0, 0, 5}, 359.0f, &target);
	// One step turns it 6 degrees, past 360 to 5.
	shots.process(STEP);
	EXPECT_NEAR(shots.getShotAngle(0), 5.0f, 1e-3f);
	// It re-aims at 30 units a second every step and arrives in about a second.
	int steps = 1;
	while (distance(shots.getShots()[0], *target.getPos()) > 0.5f && steps < 120)
	{
		shots.process(STEP);
		steps++;
	}
	EXPECT_GE(steps, 58);
	EXPECT_LE(steps, 62);
	// Right on its target it keeps going as it was instead of dividing by 0.
	ZPHShotManager onTarget(&scene);
	onTarget.addEnemyShot(2, 2.0f, {30, 0, 0}, {0, 0, 7}, 0.0f, &target);
	onTarget.process(STEP);
	EXPECT_FLOAT_EQ(onTarget.getShotVelocity(0).z, 7.0f);
	EXPECT_NEAR(onTarget.getShots()[0].z, 7.0f / 60.0f, 1e-5f);
}

TEST_F(ZPHArcadePools, BeamsGrowDetachFadeAndSpraySparks)
{
	ZPHParticleManager particles(&scene);
	ZPHBeamManager beams(&scene, &particles);
	const int n = beams.addBeam({0, 0, 0}, 90.0f, 0.5f, 40.0f, 0.2f, {1, 1, 1, 1});
	ASSERT_EQ(n, 0);
	EXPECT_FALSE(beams.isBeamHit(n));
	// Three steps longer than a thirtieth of a second: 4.8 units long, 0.06
	// wide, and a spiral of 16 sparks at each step.
	for (int i = 0; i < 3; i++)
	{
		beams.process(40.0f);
	}
	EXPECT_NEAR(beams.getBeamLength(n), 4.8f, 1e-3f);
	EXPECT_NEAR(beams.getBeamWidth(n), 0.06f, 1e-4f);
	EXPECT_EQ(particles.getNumActive(), 3 * 16);
	// The sparks leave the tip, which lies along the heading.
	const point3df end = beams.getBeamEnd(n);
	EXPECT_NEAR(end.x, beams.getBeamLength(n), 1e-3f);
	EXPECT_NEAR(particles.getPosition(0).x, 1.6f, 1e-3f);
	// Fed for half a second, it then flies off its start and fades in a quarter.
	for (int i = 0; i < 24; i++)
	{
		beams.process(STEP);
	}
	EXPECT_GT(beams.getBeamStart(n).x, 0.0f);
	EXPECT_LT(beams.getBeamAlpha(n), 1.0f);
	for (int i = 0; i < 16 && beams.beamIsActive(n); i++)
	{
		beams.process(STEP);
	}
	EXPECT_FALSE(beams.beamIsActive(n));
	// Outside the pool: no beam, zero points, and "hit".
	EXPECT_FALSE(beams.beamIsActive(-1));
	EXPECT_TRUE(beams.isBeamHit(128));
	EXPECT_EQ(beams.getBeamEnd(200).x, 0.0f);
	beams.draw();
}

TEST_F(ZPHArcadePools, SpiralPhaseWraps)
{
	ZPHParticleManager particles(&scene);
	ZPHBeamManager beams(&scene, &particles);
	struct Case
	{
		float phase, after;
	};
	for (const Case& c : {Case{350.0f, 356.0f}, Case{358.0f, 4.0f}})
	{
		const int n = beams.addBeam({0, 0, 0}, 0.0f, 10.0f, 1.0f, 1.0f, {1, 1, 1, 1});
		beams.process(c.phase / 360.0f * 1000.0f);
		ASSERT_NEAR(beams.getSpiralPhase(n), c.phase, 1e-3f);
		beams.process(STEP);
		EXPECT_NEAR(beams.getSpiralPhase(n), c.after, 1e-3f);
	}
}

TEST_F(ZPHArcadePools, FullBeamPool)
{
	ZPHBeamManager beams(&scene, nullptr);
	for (int i = 0; i < beams.getNumBeams(); i++)
	{
		ASSERT_EQ(beams.addBeam({0, 0, 0}, 0.0f, 1.0f, 1.0f, 1.0f, {1, 1, 1, 1}), i);
	}
	testing::internal::CaptureStdout();
	EXPECT_EQ(beams.addBeam({0, 0, 0}, 0.0f, 1.0f, 1.0f, 1.0f, {1, 1, 1, 1}), -1);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't add beam!\n");
	// Without a particle manager the sparks go nowhere.
	beams.process(100.0f);
}

TEST_F(ZPHArcadePools, PickupsFlyToAFighterWithRoom)
{
	ZPHTrailManager trails(&scene);
	testing::internal::CaptureStdout();
	ZPHShipManager ship(&scene, &trails, 0);
	testing::internal::GetCapturedStdout();
	ZPHEnergyManager energy(&scene, &ship);
	ship.getShipObject()->setPos(0.0f, 0.0f, 0.0f);
	const float pull = ship.getMaxVelocity() * 1.5f;

	struct Case
	{
		float at;        // distance from the fighter
		int energy;      // the fighter's energy before
		float speed;     // of the pickup after one step
		int energyAfter; // the fighter's energy after one step
	};
	const int most = ship.getMaxEnergy();
	const Case cases[] = {
		{14.0f, 0, pull, 0},       {16.0f, 0, 0.0f, 0},  {14.0f, most, 0.0f, most},
		{0.1f, most, 0.0f, most},  {0.1f, 5, pull, 6},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.at << " units, energy " << c.energy);
		ship.setCurEnergy(c.energy);
		energy.addEnergy(0, 10.0f, {c.at, 0, 0}, {3, 0, 0});
		energy.process(STEP);
		EXPECT_EQ(ship.getCurEnergy(), c.energyAfter);
		if (c.energyAfter == c.energy)
		{
			ASSERT_TRUE(energy.getActive()[0]);
			EXPECT_NEAR(magnitude(energy.getVelocity(0)), c.speed, 1e-3f);
			if (c.speed > 0.0f)
			{
				EXPECT_LT(energy.getVelocity(0).x, 0.0f);
			}
		}
		else
		{
			EXPECT_FALSE(energy.getActive()[0]);
		}
		energy.setEnergyInactive(0);
	}

	// Right on the fighter: caught, without dividing by zero.
	ship.setCurEnergy(0);
	energy.addEnergy(0, 10.0f, {0, 0, 0}, {0, 0, 0});
	energy.process(STEP);
	EXPECT_EQ(ship.getCurEnergy(), 1);
	// Pickups age out; a full pool drops the rest silently.
	energy.addEnergy(0, 0.01f, {100, 0, 0}, {0, 0, 0});
	energy.process(STEP);
	EXPECT_FALSE(energy.getActive()[0]);
	for (int i = 0; i < energy.getMaxEnergy() + 5; i++)
	{
		energy.addEnergy(0, 10.0f, {100, 0, 0}, {0, 0, 0});
	}
	energy.draw();
}

TEST_F(ZPHArcadePools, PickupsStayWithoutAFighter)
{
	ZPHEnergyManager energy(&scene, nullptr);
	energy.addEnergy(0, 10.0f, {1, 0, 0}, {5, 0, 0});
	energy.process(STEP);
	EXPECT_EQ(magnitude(energy.getVelocity(0)), 0.0f);
	EXPECT_FLOAT_EQ(energy.getEnergy()[0].x, 1.0f);
}
