// ZPHObjectPhysicsTest.cpp
// The physics glue run for real: step counting with the owed time, the speed
// limit, one force per step period, lookups without a body, registration order
// and station hitboxes.
#include "ZPH/ZPHObjectPhysics.h"

#include "VYXBox2DHitbox.h"
#include "VYXObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
const float STEP = 1.0f / 60.0f;
// A ship moving at 6 units/s along x travels 0.1 units per step.
const float SPEED = 6.0f;
// One frame that runs one step: 1000 / 60 ms falls short of the single
// precision step by rounding.
const float FRAME_MS = 17.0f;

struct Ship
{
	VYXObject obj;
	explicit Ship(float x = 0.0f, float z = 0.0f) { obj.setPos(x, 5.0f, z); }
};

quad2df square(float cx, float cy, float half)
{
	return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
}
} // namespace

TEST(ZPHObjectPhysics, StepsFollowTheOwedTime)
{
	// Each case: frames in ms, and the steps run after each frame.
	struct Case
	{
		std::vector<float> frames;
		std::vector<int> stepsAfter;
	};
	const Case cases[] = {
		{{10.0f, 10.0f, 13.0f, 1.0f}, {0, 1, 1, 2}}, // 3.3 ms kept after the second frame
		{{60.0f, 6.0f, 0.7f}, {3, 3, 4}},            // 10 ms kept after three steps
		{{50.0f}, {2}},                              // the third step falls short by rounding
	};
	for (const Case& c : cases)
	{
		ZPHObjectPhysics physics;
		Ship ship;
		physics.addObject(&ship.obj, vec_zero, vec_zero, 100.0f, 1.0f, 1.0f);
		physics.setObjectVelocity(&ship.obj, {SPEED, 0.0f, 0.0f});
		for (size_t i = 0; i < c.frames.size(); i++)
		{
			physics.process(c.frames[i]);
			EXPECT_NEAR(ship.obj.getPos()->x, SPEED * STEP * static_cast<float>(c.stepsAfter[i]), 1e-4f)
				<< "frame " << i << " of " << c.frames[0] << " ms";
			// The object's own height is never touched.
			EXPECT_EQ(ship.obj.getPos()->y, 5.0f);
		}
	}
}

TEST(ZPHObjectPhysics, SpeedLimitClampsAfterEveryStep)
{
	ZPHObjectPhysics physics;
	Ship fast(0.0f, 0.0f), slow(50.0f, 0.0f);
	physics.addObject(&fast.obj, vec_zero, vec_zero, 5.0f, 1.0f, 1.0f);
	physics.addObject(&slow.obj, vec_zero, vec_zero, 10.0f, 1.0f, 1.0f);
	physics.setObjectVelocity(&fast.obj, {6.0f, 0.0f, 8.0f});
	physics.setObjectVelocity(&slow.obj, {0.0f, 0.0f, -10.0f});
	physics.process(FRAME_MS);

	point3df v = physics.getObjectVelocity(&fast.obj);
	EXPECT_NEAR(physics.getObjectVelocityLength(&fast.obj), 5.0f, 1e-5f);
	EXPECT_NEAR(v.x, 3.0f, 1e-5f);
	EXPECT_NEAR(v.z, 4.0f, 1e-5f);
	EXPECT_EQ(v.y, 0.0f);
	// Exactly at its limit: untouched.
	v = physics.getObjectVelocity(&slow.obj);
	EXPECT_EQ(v.x, 0.0f);
	EXPECT_EQ(v.z, -10.0f);
}

TEST(ZPHObjectPhysics, FirstAccelerationOfAStepPeriodIsTheOneApplied)
{
	ZPHObjectPhysics physics;
	Ship ship;
	physics.addObject(&ship.obj, vec_zero, vec_zero, 1000.0f, 1.0f, 1.0f);
	physics.setObjectAcceleration(&ship.obj, {60.0f, 0.0f, 0.0f});
	physics.setObjectAcceleration(&ship.obj, {0.0f, 0.0f, 120.0f});
	point3df stored = physics.getObjectAcceleration(&ship.obj);
	EXPECT_EQ(stored.z, 120.0f);
	EXPECT_EQ(stored.x, 0.0f);

	// A frame too short to step keeps the force waiting.
	physics.process(5.0f);
	physics.process(FRAME_MS - 5.0f);
	point3df v = physics.getObjectVelocity(&ship.obj);
	EXPECT_NEAR(v.x, 1.0f, 1e-4f);
	EXPECT_NEAR(v.z, 0.0f, 1e-6f);

	// The forces are cleared after the frame: no further change without a call.
	physics.process(FRAME_MS);
	EXPECT_NEAR(physics.getObjectVelocity(&ship.obj).x, 1.0f, 1e-4f);
	// The next period applies the next call.
	physics.setObjectAcceleration(&ship.obj, {0.0f, 0.0f, 120.0f});
	physics.process(FRAME_MS);
	EXPECT_NEAR(physics.getObjectVelocity(&ship.obj).z, 2.0f, 1e-4f);
}

TEST(ZPHObjectPhysics, RestingShipWakesForThrust)
{
	ZPHObjectPhysics physics;
	Ship ship;
	physics.addObject(&ship.obj, vec_zero, vec_zero, 100.0f, 1.0f, 1.0f);
	// Two seconds at rest puts the body to sleep.
	for (int i = 0; i < 120; i++)
	{
		physics.process(FRAME_MS);
	}
	physics.setObjectAcceleration(&ship.obj, {30.0f, 0.0f, 0.0f});
	physics.process(FRAME_MS);
	EXPECT_GT(physics.getObjectVelocity(&ship.obj).x, 0.4f);
}

TEST(ZPHObjectPhysics, ObjectsWithoutBodyOrEntryReadAsZero)
{
	ZPHObjectPhysics physics;
	Ship ghost;
	physics.setObjectVelocity(&ghost.obj, {1.0f, 0.0f, 1.0f});
	physics.setObjectAcceleration(&ghost.obj, {1.0f, 0.0f, 1.0f});
	physics.setObjectMaxVelocity(&ghost.obj, 7.0f);
	point3df v = physics.getObjectVelocity(&ghost.obj);
	point3df a = physics.getObjectAcceleration(&ghost.obj);
	EXPECT_TRUE(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f);
	EXPECT_TRUE(a.x == 0.0f && a.y == 0.0f && a.z == 0.0f);
	EXPECT_EQ(physics.getObjectVelocityLength(&ghost.obj), 0.0f);
	EXPECT_EQ(physics.getObjectMaxVelocity(&ghost.obj), 0.0f);
	EXPECT_EQ(physics.getNumObjects(), 0);
	EXPECT_EQ(physics.getNumBodies(), 0);
}

TEST(ZPHObjectPhysics, DelObjectKeepsTheOrderOfTheOthers)
{
	ZPHObjectPhysics physics;
	Ship a(0.0f, 0.0f), b(10.0f, 0.0f), c(20.0f, 0.0f), stranger(30.0f, 0.0f);
	physics.addObject(&a.obj, vec_zero, {1.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 1.0f);
	physics.addObject(&b.obj, vec_zero, {2.0f, 0.0f, 0.0f}, 2.0f, 1.0f, 1.0f);
	physics.addObject(&c.obj, vec_zero, {3.0f, 0.0f, 0.0f}, 3.0f, 1.0f, 1.0f);

	physics.delObject(&stranger.obj);
	EXPECT_EQ(physics.getNumObjects(), 3);
	EXPECT_EQ(physics.getNumBodies(), 3);

	physics.delObject(&b.obj);
	EXPECT_EQ(physics.getNumObjects(), 2);
	EXPECT_EQ(physics.getNumBodies(), 2);
	EXPECT_EQ(physics.getObjectMaxVelocity(&a.obj), 1.0f);
	EXPECT_EQ(physics.getObjectMaxVelocity(&c.obj), 3.0f);
	EXPECT_EQ(physics.getObjectAcceleration(&c.obj).x, 3.0f);
	EXPECT_EQ(physics.getObjectMaxVelocity(&b.obj), 0.0f);
	EXPECT_EQ(physics.getObjectVelocityLength(&b.obj), 0.0f);
}

TEST(ZPHObjectPhysics, AddingAnObjectAgainReplacesItsBodyAndEntry)
{
	ZPHObjectPhysics physics;
	Ship a, b(10.0f, 0.0f);
	physics.addObject(&a.obj, vec_zero, vec_zero, 1.0f, 1.0f, 1.0f);
	physics.addObject(&b.obj, vec_zero, vec_zero, 2.0f, 1.0f, 1.0f);
	physics.addObject(&a.obj, vec_zero, vec_zero, 9.0f, 1.0f, 1.0f);
	EXPECT_EQ(physics.getNumObjects(), 2);
	EXPECT_EQ(physics.getNumBodies(), 2);
	EXPECT_EQ(physics.getObjectMaxVelocity(&a.obj), 9.0f);

	// After delObject nothing of a is left to point at it.
	physics.delObject(&a.obj);
	EXPECT_EQ(physics.getNumBodies(), 1);
	physics.process(100.0f);
	EXPECT_EQ(physics.getNumObjects(), 1);
}

TEST(ZPHObjectPhysics, StationHitboxGivesOneBodyPerUsableQuad)
{
	VYXBox2DHitbox hitbox;
	hitbox.addQuad(square(0.0f, 0.0f, 1.0f));
	hitbox.addQuad(square(4.0f, 0.0f, 1.0f));
	hitbox.addQuad(square(0.0f, 4.0f, 1.0f));
	VYXObject station;
	station.setPos(100.0f, -3.0f, 50.0f);
	station.setAngle(0.0f, 90.0f, 0.0f);

	ZPHObjectPhysics physics;
	testing::internal::CaptureStdout();
	physics.addStaticHitbox(&hitbox, &station, 90.0f, *station.getPos(), true);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Adding Static Hitbox : 3 quads\n");
	EXPECT_EQ(physics.getNumBodies(), 3);
	EXPECT_EQ(physics.getNumObjects(), 0);

	// Bodies sit at the station's position; stepping leaves it there.
	physics.process(100.0f);
	EXPECT_EQ(station.getPos()->x, 100.0f);
	EXPECT_EQ(station.getPos()->z, 50.0f);
	EXPECT_EQ(station.getPos()->y, -3.0f);

	physics.delStaticHitbox(&station);
	EXPECT_EQ(physics.getNumBodies(), 0);
}

TEST(ZPHObjectPhysics, DegenerateHitboxQuadsAreSkipped)
{
	const quad2df degenerate[] = {
		{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, // a line: no area
		{{0, 0}, {1, 0}, {1, 0}, {0, 0}}, // two distinct corners
		{{5, 5}, {5, 5}, {5, 5}, {5, 5}}, // one point
	};
	for (const quad2df& q : degenerate)
	{
		VYXBox2DHitbox hitbox;
		hitbox.addQuad(square(0.0f, 0.0f, 1.0f));
		hitbox.addQuad(q);
		VYXObject station;
		ZPHObjectPhysics physics;
		testing::internal::CaptureStdout();
		physics.addStaticHitbox(&hitbox, &station, 0.0f, vec_zero, false);
		std::string out = testing::internal::GetCapturedStdout();
		EXPECT_NE(out.find("quad 1 has no area"), std::string::npos) << out;
		EXPECT_EQ(physics.getNumBodies(), 1);
	}
	// A triangle written as a quad with a doubled corner is usable.
	VYXBox2DHitbox triangle;
	triangle.addQuad({{0, 0}, {2, 0}, {0, 2}, {0, 2}});
	VYXObject station;
	ZPHObjectPhysics physics;
	testing::internal::CaptureStdout();
	physics.addStaticHitbox(&triangle, &station, 0.0f, vec_zero, false);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(physics.getNumBodies(), 1);
}

TEST(ZPHObjectPhysics, ShipBumpsIntoAStationAndPushesIt)
{
	VYXBox2DHitbox hitbox;
	hitbox.addQuad(square(0.0f, 0.0f, 2.0f));
	VYXObject station;
	station.setPos(10.0f, 0.0f, 0.0f);
	Ship ship(0.0f, 0.0f);

	ZPHObjectPhysics physics;
	testing::internal::CaptureStdout();
	physics.addStaticHitbox(&hitbox, &station, 0.0f, *station.getPos(), true);
	testing::internal::GetCapturedStdout();
	physics.addObject(&ship.obj, vec_zero, vec_zero, 20.0f, 1.0f, 1.0f);
	physics.setObjectVelocity(&ship.obj, {20.0f, 0.0f, 0.0f});
	for (int i = 0; i < 60; i++)
	{
		physics.process(FRAME_MS);
		// The station manager puts the hitbox back on its station every frame.
		station.setPos(10.0f, 0.0f, 0.0f);
		physics.updateStaticHitbox(&station);
	}
	// The ship never passes through the station's square.
	EXPECT_LT(ship.obj.getPos()->x, 10.0f - 2.0f - 1.0f + 0.1f);
}

// Values that would trip Box2D's own checks never reach it: a ship or a
// station out of the plane is left out with a message, a hitbox corner out of
// reach skips its quad, and a velocity that is not finite is refused.
TEST(ZPHObjectPhysics, CoordinatesOutOfThePlaneNeverReachBox2D)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	ZPHObjectPhysics physics;
	Ship good(10.0f, 0.0f);
	physics.addObject(&good.obj, vec_zero, vec_zero, 100.0f, 2.0f, 1.0f);
	for (point3df at : {point3df{nan, 0, 0}, point3df{0, 0, inf}, point3df{-1.0e30f, 0, 0}})
	{
		Ship far(at.x, at.z);
		testing::internal::CaptureStdout();
		physics.addObject(&far.obj, vec_zero, vec_zero, 100.0f, 2.0f, 1.0f);
		EXPECT_NE(testing::internal::GetCapturedStdout().find("outside the flight plane, left out"), std::string::npos);
	}
	for (float radius : {nan, inf, 1.0e30f, 0.0f})
	{
		Ship huge;
		testing::internal::CaptureStdout();
		physics.addObject(&huge.obj, vec_zero, vec_zero, 100.0f, radius, 1.0f);
		testing::internal::GetCapturedStdout();
	}
	EXPECT_EQ(physics.getNumBodies(), 1);
	EXPECT_EQ(physics.getNumObjects(), 1);

	VYXBox2DHitbox hitbox;
	hitbox.addQuad(square(0.0f, 0.0f, 1.0f));
	hitbox.addQuad({{0, 0}, {inf, 0}, {inf, inf}, {0, inf}});
	hitbox.addQuad({{0, 0}, {3.0e20f, 0}, {3.0e20f, 3.0e20f}, {0, 3.0e20f}});
	hitbox.addQuad({{0, 0}, {nan, 0}, {1, 1}, {0, 1}});
	VYXObject station;
	testing::internal::CaptureStdout();
	physics.addStaticHitbox(&hitbox, &station, 0.0f, point3df{500.0f, 0.0f, 0.0f}, false);
	physics.addStaticHitbox(&hitbox, &station, 0.0f, point3df{nan, 0.0f, 0.0f}, false);
	physics.addStaticHitbox(&hitbox, &station, inf, point3df{500.0f, 0.0f, 0.0f}, false);
	const std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_NE(printed.find("quad 3 has no area or a corner out of reach"), std::string::npos) << printed;
	EXPECT_EQ(physics.getNumBodies(), 2) << printed;

	testing::internal::CaptureStdout();
	physics.setObjectVelocity(&good.obj, point3df{nan, 0.0f, 1.0f});
	physics.setObjectAcceleration(&good.obj, point3df{inf, 0.0f, 0.0f});
	good.obj.setPos(nan, 0.0f, 0.0f);
	physics.updateObjectPosition(&good.obj);
	testing::internal::GetCapturedStdout();
	physics.process(100.0f);
	EXPECT_EQ(good.obj.getPos()->x, 10.0f);
	EXPECT_EQ(physics.getObjectVelocityLength(&good.obj), 0.0f);
}
