// KXStarSystemBodyTest.cpp
// Bodies in orbit: motion by frame and by whole seconds, moons round their
// planet, rings facing the orbit centre, the level of detail and halo sizes.
#include "KX/KXStarSystemBody.h"

#include "KX/KXBodyHalo.h"
#include "VYX.h"
#include "VYXObject.h"

#include <gtest/gtest.h>

namespace
{
// A planet of the given scale at (0, -155, 0) below its orbit, with its three
// detail objects; owned by the caller.
KXStarSystemBody* makePlanet(VYX* vyx, float scale, float orbit)
{
	// Returns a raw pointer: tests wrap the planet in a unique_ptr, while the moon is handed to
	// addSubBody instead.
	auto* body = new KXStarSystemBody(vyx, nullptr);
	auto* object = new VYXObject();
	object->setScale(scale, scale, scale);
	body->setBodyObject(object);
	body->setBodyObjectMedres(new VYXObject());
	body->setBodyObjectLowres(new VYXObject());
	body->setBodyPos({0, -155, 0});
	body->setOrbit(orbit);
	return body;
}
} // namespace

TEST(KXStarSystemBody, OrbitAndSpinByFrameAndBySeconds)
{
	VYX vyx(640, 480);
	std::unique_ptr<KXStarSystemBody> planet(makePlanet(&vyx, 50, 3000));
	planet->setOrbitalSpeed(10);
	planet->setOrbitalAngle(355);
	planet->setRotationSpeed(3);
	// process takes milliseconds and speeds are degrees per second: 1.5 s moves the orbit 10 × 1.5
	// = 15 degrees (355 to 370, wrapped to 10) and the spin 3 × 1.5 = 4.5 degrees.
	planet->process(1500);
	EXPECT_FLOAT_EQ(planet->getOrbitalAngle(), 10.0f) << "370 degrees wrap to 10";
	EXPECT_FLOAT_EQ(planet->getRotationAngle(), 4.5f);
	// The body sits at orbit radius along z, turned about y by the orbital angle, while its height
	// stays at the body position's y.
	point3df expected = rotate({0, 0, 3000}, vec_y, 10.0f);
	point3df* pos = planet->getBodyObject()->getPos();
	EXPECT_FLOAT_EQ(pos->x, expected.x);
	EXPECT_FLOAT_EQ(pos->y, -155.0f);
	EXPECT_FLOAT_EQ(pos->z, expected.z);
	EXPECT_FLOAT_EQ(planet->getBodyObject()->getAngle()->y, 4.5f);

	// advanceState counts whole seconds: 2 s adds 20 degrees of orbit (to 30) and 6 of spin (to
	// 10.5).
	planet->advanceState(2);
	EXPECT_FLOAT_EQ(planet->getOrbitalAngle(), 30.0f);
	EXPECT_FLOAT_EQ(planet->getRotationAngle(), 10.5f);
}

TEST(KXStarSystemBody, AMoonCirclesItsPlanetBelowThePlane)
{
	VYX vyx(640, 480);
	std::unique_ptr<KXStarSystemBody> planet(makePlanet(&vyx, 120, 5000));
	planet->setOrbitalAngle(90);
	KXStarSystemBody* moon = makePlanet(&vyx, 12.5f, 450);
	moon->setOrbitalSpeed(0.15f);
	planet->addSubBody(moon);
	EXPECT_EQ(planet->getNumSubBodies(), 1);
	// An index past the last sub-body yields null.
	EXPECT_EQ(planet->getSubBody(1), nullptr);

	for (int frame = 0; frame < 5; frame++)
	{
		// Each 100 s frame turns the moon 0.15 × 100 = 15 degrees, yet its origin stays on the
		// planet, which has no orbital speed and so keeps its 90 degree place.
		planet->process(100000);
		point3df p = rotate({0, 0, 5000}, vec_y, 90.0f);
		point3df m = *moon->getBodyObject()->getPos();
		EXPECT_FLOAT_EQ(moon->getOrigin().x, p.x);
		EXPECT_FLOAT_EQ(moon->getOrigin().z, p.z);
		EXPECT_FLOAT_EQ(m.y, -155.0f);
		EXPECT_NEAR(distance(point3df{m.x, 0, m.z}, point3df{p.x, 0, p.z}), 450.0f, 0.05f);
	}
}

TEST(KXStarSystemBody, ARingKeepsOneFaceTowardsTheStar)
{
	VYX vyx(640, 480);
	std::unique_ptr<KXStarSystemBody> planet(makePlanet(&vyx, 120, 4000));
	planet->setRingObject(new VYXObject());
	for (float angle : {0.0f, 90.0f, 200.0f})
	{
		planet->setOrbitalAngle(angle);
		// A zero-length frame places the body at the new angle without moving it on.
		planet->process(0);
		point3df place = *planet->getBodyObject()->getPos();
		EXPECT_FLOAT_EQ(planet->getRingObject()->getAngle()->y, getAngleY({0, 0, 0}, place));
		EXPECT_EQ(*planet->getRingObject()->getPos() != place, false);
	}
}

TEST(KXStarSystemBody, DetailFallsWithDistance)
{
	VYX vyx(640, 480);
	std::unique_ptr<KXStarSystemBody> planet(makePlanet(&vyx, 50, 0));
	planet->process(0);
	struct Case
	{
		float distance;
		int level;
	};
	// Boundaries belong to the nearer level: 1000 stays at 0 and 2000 stays at 1, while 1000.5 and
	// 2500 drop a level.
	const Case cases[] = {{0, 0}, {1000, 0}, {1000.5f, 1}, {1500, 1}, {2000, 1}, {2500, 2}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(planet->getDetailLevel({c.distance, -155, 0}), c.level) << c.distance;
	}
}

TEST(KXStarSystemBody, HaloSizes)
{
	VYX vyx(640, 480);
	KXBodyHalo corona(nullptr);
	corona.setHaloScale(2.0f);
	KXBodyHalo rim(nullptr);
	rim.setHaloScale(1.1f);

	std::unique_ptr<KXStarSystemBody> star(makePlanet(&vyx, 150, 0));
	star->setBodyType(BODY_STAR);
	EXPECT_EQ(star->getHaloSize({0, 0, 0}, 30), 0.0f) << "no halo, no size";
	star->setBodyHalo(&corona);
	star->process(0);
	// A star's halo is its scale times the halo scale: 150 × 2 = 300.
	EXPECT_FLOAT_EQ(star->getHaloSize({100, 0, 0}, 30), 300.0f);

	std::unique_ptr<KXStarSystemBody> rocky(makePlanet(&vyx, 50, 3000));
	rocky->setBodyHalo(&rim);
	rocky->process(0);
	// Other bodies get an extra factor of 1.04 on halo scale times body scale.
	EXPECT_FLOAT_EQ(rocky->getHaloSize({0, 300, 2000}, 30), 1.04f * 1.1f * 50.0f) << "small bodies never widen";

	// A gas giant seen from nearly level with it gets a wider rim; from high
	// above it does not.
	std::unique_ptr<KXStarSystemBody> giant(makePlanet(&vyx, 120, 3000));
	giant->setBodyHalo(&rim);
	giant->process(0);
	const float plain = 1.04f * 1.1f * 120.0f;
	EXPECT_FLOAT_EQ(giant->getHaloSize({0, 0, 0}, 90), plain);
	// From level the rim widens, but it stays below adding half the 1.1 halo scale (0.55).
	float low = giant->getHaloSize({0, 0, 0}, 0);
	EXPECT_GT(low, plain);
	EXPECT_LT(low, 1.04f * (1.1f + 0.55f) * 120.0f);
}
