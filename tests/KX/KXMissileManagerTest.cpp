// KXMissileManagerTest.cpp
// The missile pool: coasting, guidance, thrust and the speed limit, smoke,
// the end of life, trails, lost targets and the "Missiles" record. Targets are
// space-junk items of a faked junk source, resolved by the real target
// manager.
#include "KX/KXMissileManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXJunkTargets.h"
#include "KX/KXTargetManager.h"
#include "KX/ObjectBlob.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHTrailManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Four junk items, all live and at rest at the origin until moved.
class FakeJunk : public KXJunkTargets
{
public:
	FakeJunk()
	{
		for (auto& o : objects)
		{
			o = std::make_unique<VYXObject>();
		}
	}
	bool getItemActive(int i) const override { return i >= 0 && i < 4 && live[i]; }
	VYXObject* getItemObject(int i) const override { return i >= 0 && i < 4 ? objects[i].get() : nullptr; }
	point3df getItemVelocity(int i) const override { return i >= 0 && i < 4 ? velocity[i] : vec_zero; }

	void place(int i, point3df p, point3df v = vec_zero)
	{
		objects[i]->setPos(p);
		velocity[i] = v;
	}

	bool live[4] = {true, true, true, true};
	point3df velocity[4] = {};
	std::unique_ptr<VYXObject> objects[4];
};

// Steps of 1/32 s keep every timer exact: coasting ends after step 32, smoke
// stops at step 64 (2 s) and a missile of the standard type ends at step 320.
const float STEP_MS = 31.25f;

point3df bearing(float degrees, float range)
{
	const float a = degrees * 3.1415927f / 180.0f;
	return {std::sin(a) * range, 0.0f, std::cos(a) * range};
}

class KXMissileManagerTest : public testing::Test
{
protected:
	KXMissileManagerTest()
	{
		explosions.loadExplosions();
		game.setExplosionManager(&explosions);
		game.setTrailManager(&trails);
		missiles = std::make_unique<KXMissileManager>(nullptr);
		missiles->setTargetManager(&targets);
	}

	// A missile at the origin at rest with heading a, aimed at junk item 0.
	void launchAt(float a, int target = 0, int kind = TARGET_JUNK)
	{
		missiles->launchMissile(0, vec_zero, vec_zero, a, target, kind, 5);
	}

	void run(int steps, float ms = STEP_MS)
	{
		for (int i = 0; i < steps; i++)
		{
			missiles->process(ms);
		}
	}

	// Live sprite explosions of that size (nothing processes them here, so
	// every one added stays).
	int explosionsOfSize(float size) const
	{
		int n = 0;
		for (int i = 0; i < ZPHExplosionManager::MAX_EXPLOSIONS; i++)
		{
			n += explosions.isActive(i) && explosions.getScale(i) == size ? 1 : 0;
		}
		return n;
	}

	int numActive()
	{
		int n = 0;
		for (int i = 0; i < missiles->getMaxMissiles(); i++)
		{
			n += missiles->getActive()[i] ? 1 : 0;
		}
		return n;
	}

	std::vector<char> image() const
	{
		ObjectBlob record;
		missiles->saveState(&record);
		return record.saveBlob();
	}

	KXGameManager game{nullptr};
	ZPHExplosionManager explosions{nullptr};
	ZPHTrailManager trails{nullptr};
	FakeJunk junk;
	KXTargetManager targets{nullptr, &junk};
	std::unique_ptr<KXMissileManager> missiles;
};
} // namespace

TEST_F(KXMissileManagerTest, EverySlotOwnsOneTrailForTheWholeRun)
{
	EXPECT_EQ(trails.getNumTrails(), 256);
	const int first = missiles->getTrailID(0);
	EXPECT_NE(first, missiles->getTrailID(1));
	launchAt(0.0f);
	missiles->deactivateMissile(0);
	launchAt(0.0f);
	EXPECT_EQ(missiles->getTrailID(0), first);
	EXPECT_EQ(trails.getNumTrails(), 256);
}

TEST_F(KXMissileManagerTest, TurnsTowardsItsAimAtTheTrackingRate)
{
	struct Case
	{
		float heading;
		float aim;
		float after; // heading after one step of 10 ms once burning
	};
	const Case cases[] = {
		{0.0f, 90.0f, 1.8f},     // far off: 180 degrees a second
		{80.0f, 90.0f, 81.8f},   // exactly 10 off: still full rate
		{87.5f, 90.0f, 88.4f},   // 2.5 off: sqrt(0.25) of the rate, 90 a second
		{89.7f, 90.0f, 90.0f},   // under 0.5 off: snaps onto the aim
		{350.0f, 10.0f, 351.8f}, // the shorter way round, through 360
		{359.0f, 10.0f, 0.8f},   // and on into 0..360
		{0.0f, 180.0f, 1.8f},    // +180 is not wrapped: towards larger headings
		{180.0f, 0.0f, 178.2f},  // -180 is not wrapped: towards smaller ones
		{10.0f, 350.0f, 8.2f},
	};
	for (const Case& c : cases)
	{
		missiles->clearMissiles();
		junk.place(0, bearing(c.aim, 1.0e5f));
		launchAt(c.heading);
		run(32);
		ASSERT_EQ(missiles->getMissileAngle(0), c.heading) << "no steering while coasting";
		run(1, 10.0f);
		EXPECT_NEAR(missiles->getMissileAngle(0), c.after, 2e-3f) << c.heading << " towards " << c.aim;
	}
}

TEST_F(KXMissileManagerTest, TargetDeadAheadIsNeverTurnedFrom)
{
	junk.place(0, {0.0f, 0.0f, 3000.0f});
	launchAt(0.0f);
	for (int i = 0; i < 200; i++)
	{
		run(1);
		ASSERT_NEAR(missiles->getMissileAngle(0), 0.0f, 1e-3f) << "step " << i;
	}
}

TEST_F(KXMissileManagerTest, TargetToTheSideIsReachedAtFullRateThenEverMoreGently)
{
	const point3df target = bearing(90.0f, 1.0e5f);
	junk.place(0, target);
	launchAt(0.0f);
	run(32);
	int steps = 0;
	while (missiles->getMissileAngle(0) < 90.0f - 1e-3f && steps < 1000)
	{
		// The aim as seen from where the missile starts this step.
		const float last = missiles->getMissileAngle(0);
		const float left = getAngleY(target, missiles->getMissilePos()[0]) - last;
		run(1, 10.0f);
		const float turned = missiles->getMissileAngle(0) - last;
		if (left >= 10.0f)
		{
			ASSERT_NEAR(turned, 1.8f, 1e-4f) << left << " left";
		}
		else if (left >= 0.5f)
		{
			ASSERT_NEAR(turned, 1.8f * std::sqrt(left / 10.0f), 1e-4f) << left << " left";
		}
		else
		{
			ASSERT_NEAR(turned, left, 1e-4f) << "snaps onto the aim";
		}
		steps++;
	}
	// On the aim, which has drifted a little as the missile moved.
	EXPECT_NEAR(missiles->getMissileAngle(0), 90.0f, 0.01f);
	EXPECT_LT(steps, 100);
}

TEST_F(KXMissileManagerTest, LeadsAMovingTarget)
{
	// 1000 ahead, crossing to the right at 50: the lead point lies right of
	// the target, so the missile turns right at once.
	junk.place(0, {0.0f, 0.0f, 1000.0f}, {50.0f, 0.0f, 0.0f});
	launchAt(0.0f);
	run(33);
	EXPECT_GT(missiles->getMissileAngle(0), 1.0f);
}

TEST_F(KXMissileManagerTest, CoastsOnItsLaunchVelocityThenThrustsUpToTopSpeed)
{
	missiles->launchMissile(0, vec_zero, {0.0f, 0.0f, 20.0f}, 90.0f, -1, -1, 5);
	run(32);
	EXPECT_EQ(missiles->getMissileVelocity(0).z, 20.0f);
	EXPECT_EQ(missiles->getMissileVelocity(0).x, 0.0f);
	EXPECT_EQ(missiles->getMissilePos()[0].z, 20.0f);
	EXPECT_EQ(trails.getTrailLength(missiles->getTrailID(0)), 0) << "no trail while coasting";
	run(1);
	// Thrust of 50 along heading 90 for 1/32 s.
	EXPECT_NEAR(missiles->getMissileVelocity(0).x, 50.0f / 32.0f, 1e-4f);
	for (int i = 0; i < 300; i++)
	{
		run(1);
		ASSERT_LE(magnitude(missiles->getMissileVelocity(0)), 75.0f + 1e-3f);
	}
	EXPECT_NEAR(magnitude(missiles->getMissileVelocity(0)), 75.0f, 1e-3f);
}

TEST_F(KXMissileManagerTest, LaunchFasterThanTopSpeedIsCappedInTheFirstStep)
{
	missiles->launchMissile(0, vec_zero, {0.0f, 0.0f, 200.0f}, 0.0f, -1, -1, 5);
	run(1);
	EXPECT_NEAR(magnitude(missiles->getMissileVelocity(0)), 75.0f, 1e-3f);
	EXPECT_NEAR(missiles->getMissilePos()[0].z, 75.0f / 32.0f, 1e-4f);
}

TEST_F(KXMissileManagerTest, SmokesOnlyThroughTheSecondSecondAtMostOncePerFrame)
{
	launchAt(0.0f, -1, -1);
	run(32);
	EXPECT_EQ(explosionsOfSize(1.0f), 0);
	run(1);
	EXPECT_EQ(explosionsOfSize(1.0f), 1);
	run(30);
	EXPECT_EQ(explosionsOfSize(1.0f), 31);
	run(100);
	EXPECT_EQ(explosionsOfSize(1.0f), 31);
}

TEST_F(KXMissileManagerTest, ExplodesOnceAtTheEndOfItsLife)
{
	launchAt(0.0f, -1, -1);
	run(319);
	EXPECT_TRUE(missiles->getActive()[0]);
	EXPECT_EQ(explosionsOfSize(4.0f), 0);
	run(1);
	EXPECT_FALSE(missiles->getActive()[0]);
	EXPECT_EQ(explosionsOfSize(4.0f), 1);
	run(100);
	EXPECT_EQ(explosionsOfSize(4.0f), 1);
}

TEST_F(KXMissileManagerTest, StepInWhichTheMissileEndsStillAddsItsTrailPoint)
{
	// A type of 1.5 s: burning from step 33 to its end at step 48.
	missiles->addMissileType(10, 1.5f, 180.0f, 75.0f, 50.0f, 0.2f, 0.4f, 1.0f);
	missiles->launchMissile(1, vec_zero, vec_zero, 0.0f, -1, -1, 5);
	run(47);
	EXPECT_EQ(trails.getTrailLength(missiles->getTrailID(0)), 15);
	run(1);
	EXPECT_FALSE(missiles->getActive()[0]);
	EXPECT_EQ(trails.getTrailLength(missiles->getTrailID(0)), 16);
	run(5);
	EXPECT_EQ(trails.getTrailLength(missiles->getTrailID(0)), 16);
}

TEST_F(KXMissileManagerTest, DeactivatingAddsNoExplosion)
{
	launchAt(0.0f, -1, -1);
	run(40);
	const int before = explosionsOfSize(1.0f);
	missiles->deactivateMissile(0);
	missiles->deactivateMissile(-1);
	missiles->deactivateMissile(256);
	EXPECT_FALSE(missiles->getActive()[0]);
	EXPECT_EQ(explosionsOfSize(4.0f), 0);
	EXPECT_EQ(explosionsOfSize(1.0f), before);
	EXPECT_EQ(missiles->getMissileDamage(0), 0) << "a free slot deals nothing";
}

TEST_F(KXMissileManagerTest, LostTargetLeavesAnUnguidedMissile)
{
	junk.place(0, bearing(90.0f, 1000.0f));
	launchAt(0.0f);
	run(40);
	const float heading = missiles->getMissileAngle(0);
	EXPECT_GT(heading, 0.0f);
	junk.live[0] = false;
	run(1);
	EXPECT_EQ(missiles->getMissileTarget(0), -1);
	EXPECT_EQ(missiles->getMissileTargetType(0), -1);
	run(20);
	EXPECT_EQ(missiles->getMissileAngle(0), heading);
	// Without a target manager every target counts as gone.
	missiles->setTargetManager(nullptr);
	launchAt(0.0f);
	run(1);
	EXPECT_EQ(missiles->getMissileTarget(1), -1);
}

TEST_F(KXMissileManagerTest, TwoHundredFiftySeventhLaunchIsDropped)
{
	for (int i = 0; i < 257; i++)
	{
		missiles->launchMissile(0, {static_cast<float>(i), 0.0f, 0.0f}, vec_zero, 0.0f, -1, -1, i + 1);
	}
	EXPECT_EQ(numActive(), 256);
	EXPECT_EQ(missiles->getMissilePos()[255].x, 255.0f);
	EXPECT_EQ(missiles->getOwners()[0], 1);
	EXPECT_EQ(missiles->getMissileDamage(0), 200);
	// A launch of a type outside the table is dropped too.
	missiles->clearMissiles();
	missiles->launchMissile(3, vec_zero, vec_zero, 0.0f, -1, -1, 1);
	missiles->launchMissile(-1, vec_zero, vec_zero, 0.0f, -1, -1, 1);
	EXPECT_EQ(numActive(), 0);
}

TEST_F(KXMissileManagerTest, MissileSavedWhileCoastingStillCoastsAfterRestoring)
{
	junk.place(0, bearing(90.0f, 1000.0f));
	missiles->launchMissile(0, vec_zero, {0.0f, 0.0f, 10.0f}, 0.0f, 0, TARGET_JUNK, 5);
	run(16);
	const std::vector<char> saved = image();

	KXMissileManager restored(nullptr);
	restored.setTargetManager(&targets);
	restored.launchMissile(0, {9.0f, 9.0f, 9.0f}, vec_zero, 0.0f, -1, -1, 1);
	restored.launchMissile(0, {9.0f, 9.0f, 9.0f}, vec_zero, 0.0f, -1, -1, 1);
	ObjectBlob record;
	record.loadBlob(saved.data(), static_cast<int>(saved.size()));
	restored.restoreState(&record);
	EXPECT_FALSE(restored.getActive()[1]) << "restoring clears the pool first";
	ObjectBlob again;
	restored.saveState(&again);
	EXPECT_EQ(again.saveBlob(), saved);

	for (int i = 0; i < 16; i++)
	{
		restored.process(STEP_MS);
	}
	EXPECT_EQ(restored.getMissileAngle(0), 0.0f);
	EXPECT_EQ(restored.getMissileVelocity(0).z, 10.0f);
	restored.process(STEP_MS);
	EXPECT_GT(restored.getMissileAngle(0), 0.0f);
}

TEST_F(KXMissileManagerTest, RestoringRefusesBadItemsAndUnknownTypes)
{
	ObjectBlob record;
	std::vector<unsigned char> live(256, 0);
	live[0] = 1;
	live[1] = 1;
	record.addData("active", live.data(), D_BOOL, 256);
	std::vector<int> types(256, 0);
	types[1] = 7;
	record.addData("type", types.data(), D_INT, 256);
	std::vector<float> lifetimes(100, 3.0f);
	record.addData("lifetime", lifetimes.data(), D_FLOAT, 100);
	testing::internal::CaptureStdout();
	missiles->restoreState(&record);
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Missiles: item 'lifetime' holds 100 elements"), std::string::npos) << out;
	EXPECT_NE(out.find("missile 1 has unknown type 7"), std::string::npos) << out;
	EXPECT_TRUE(missiles->getActive()[0]);
	EXPECT_FALSE(missiles->getActive()[1]);
	// The refused lifetimes left the slot's own (0): it ends in its first step.
	run(1);
	EXPECT_FALSE(missiles->getActive()[0]);
}
