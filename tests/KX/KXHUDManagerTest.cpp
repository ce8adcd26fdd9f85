// KXHUDManagerTest.cpp
// The HUD without GL: its target lists and selection over a plain world with a
// flat projection, its text lines, the radar's scale and the gauges' growth.
#include "KX/KXHUDManager.h"

#include "VYX.h"
#include "support/FakeHUDWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// World x and z become window x and y; anything below the flight plane is
// behind the camera.
point3df flatProjection(point3df p)
{
	return {p.x, p.z, p.y < 0.0f ? 2.0f : 0.5f};
}

class HUDTest : public testing::Test
{
protected:
	void SetUp() override
	{
		hud.setWorld(&world);
		hud.setProjection(flatProjection);
	}

	// Rebuilds, applying a cycling step first when one is given.
	void rebuild(int step = 0)
	{
		if (step != 0)
		{
			hud.cycleTarget(step);
		}
		hud.processTargets();
	}

	VYX vyx{640, 480};
	KXHUDManager hud{&vyx, nullptr};
	FakeHUDWorld world;
};

std::string text(const char* line)
{
	return line ? line : "(null)";
}
} // namespace

TEST_F(HUDTest, FreshHUDHasNoSelectionAndNoTargets)
{
	EXPECT_EQ(hud.getNumTargets(), 0);
	EXPECT_EQ(hud.getNumInertTargets(), 0);
	EXPECT_EQ(hud.getNumBodyTargets(), 0);
	EXPECT_EQ(hud.getSelectedTarget(), -1);
	EXPECT_EQ(hud.getSelectedBodyTarget(), -1);
	EXPECT_EQ(hud.getSelectedTargetIdx(), -1);
	EXPECT_EQ(hud.getSelectedTargetType(), -1);
	EXPECT_TRUE(hud.isDrawHUD());
}

// Ships, junk and asteroids count strictly within 1000 units; the player's
// slot, docked and dead ships never; bodies, moons and stations at any
// distance, bodies before their moons and every body before the stations.
TEST_F(HUDTest, ListsHoldWhatIsInRange)
{
	world.addShip({1000.0f, 0.0f, 0.0f});              // 1: at the range, out
	world.addShip({0.0f, 0.0f, 999.9f}, true);         // 2: hostile, in
	world.addShip({10.0f, 0.0f, 0.0f}).docked = true;  // 3
	world.addShip({20.0f, 0.0f, 0.0f}).active = false; // 4
	world.addShip({-30.0f, 0.0f, 40.0f});              // 5: neutral, 50 away
	world.addJunk({0.0f, 0.0f, 300.0f});               // 0
	world.addJunk({0.0f, 0.0f, 1000.0f});              // 1: out
	world.addJunk({0.0f, 0.0f, 20.0f}).active = false; // 2
	world.sectors.resize(2);
	world.sectors[0].asteroids = {{{0.0f, 0.0f, 100.0f}, 1}, {{0.0f, 0.0f, 110.0f}, 0}, {{0.0f, 0.0f, 1200.0f}, 5}};
	world.sectors[1].active = false;
	world.sectors[1].asteroids = {{{0.0f, 0.0f, 100.0f}, 9}};
	world.addBody({0.0f, 0.0f, 0.0f});
	world.addBody({90000.0f, 0.0f, 0.0f}, {{90100.0f, 0.0f, 0.0f}, {90200.0f, 0.0f, 0.0f}});
	world.addStation({50000.0f, 0.0f, 0.0f});
	rebuild();

	ASSERT_EQ(hud.getNumTargets(), 3);
	EXPECT_EQ(hud.getTargetIndex(0), 2);
	EXPECT_EQ(hud.getTargetType(0), HUD_TARGET_SHIP_HOSTILE);
	EXPECT_NEAR(hud.getTargetDist(0), 999.9f, 1e-3f);
	EXPECT_EQ(hud.getTargetIndex(1), 5);
	EXPECT_EQ(hud.getTargetType(1), HUD_TARGET_SHIP_NEUTRAL);
	EXPECT_FLOAT_EQ(hud.getTargetDist(1), 50.0f);
	EXPECT_EQ(hud.getTargetIndex(2), 0);
	EXPECT_EQ(hud.getTargetType(2), HUD_TARGET_CONTAINER);
	EXPECT_FLOAT_EQ(hud.getTargetScreenPos(2).y, 300.0f) << "projected";
	EXPECT_EQ(hud.getNumInertTargets(), 1);

	const struct
	{
		int type, index, sub;
	} bodies[] = {{HUD_TARGET_BODY, 0, -1},
				  {HUD_TARGET_BODY, 1, -1},
				  {HUD_TARGET_BODY, 1, 0},
				  {HUD_TARGET_BODY, 1, 1},
				  {HUD_TARGET_STATION, 0, -1}};
	ASSERT_EQ(hud.getNumBodyTargets(), 5);
	for (int i = 0; i < 5; i++)
	{
		EXPECT_EQ(hud.getBodyTargetType(i), bodies[i].type) << i;
		EXPECT_EQ(hud.getBodyTargetIndex(i), bodies[i].index) << i;
		EXPECT_EQ(hud.getBodyTargetSubIndex(i), bodies[i].sub) << i;
	}
	EXPECT_FLOAT_EQ(hud.getBodyTargetDist(3), 90200.0f);

	// Without a current system only ships and junk are listed.
	world.systemPresent = false;
	rebuild();
	EXPECT_EQ(hud.getNumTargets(), 3);
	EXPECT_EQ(hud.getNumInertTargets(), 0);
	EXPECT_EQ(hud.getNumBodyTargets(), 0);
}

TEST_F(HUDTest, FullListsDropEntriesSilently)
{
	world.addShip({0.0f, 0.0f, 2000.0f});
	for (int i = 0; i < 300; i++)
	{
		world.addShip({0.0f, 0.0f, 1.0f + i});
		world.addStation({0.0f, 0.0f, 5000.0f});
	}
	rebuild(-1);
	EXPECT_EQ(hud.getNumTargets(), KXHUDManager::MAX_TARGETS);
	EXPECT_EQ(hud.getNumBodyTargets(), KXHUDManager::MAX_TARGETS);
	ASSERT_EQ(hud.getSelectedTargetIdx(), KXHUDManager::MAX_TARGETS + 1) << "the last entry: slots 2 to 257";
	// Slot 1 comes into range and pushes the selected slot out of the full
	// list: the selection ends rather than pass to the entry now last.
	world.ships[1].object->setPos({0.0f, 0.0f, 5.0f});
	rebuild();
	EXPECT_EQ(hud.getTargetIndex(KXHUDManager::MAX_TARGETS - 1), KXHUDManager::MAX_TARGETS);
	EXPECT_EQ(hud.getSelectedTargetIdx(), -1);
}

TEST_F(HUDTest, CyclingWrapsAndWaitsForTargets)
{
	rebuild(1);
	EXPECT_EQ(hud.getSelectedTarget(), -1) << "no targets yet";
	world.addShip({0.0f, 0.0f, 10.0f});
	world.addShip({0.0f, 0.0f, 20.0f});
	world.addShip({0.0f, 0.0f, 30.0f});
	rebuild();
	EXPECT_EQ(hud.getSelectedTarget(), 0) << "the waiting step is made once there are targets";

	// A click on the far body drops the ship selection; steps from there.
	world.addBody({5000.0f, 0.0f, 5000.0f});
	rebuild();
	auto selectAt = [&](int position)
	{
		hud.clickCheck(5000, 5000, 0);
		for (int i = 0; i <= position; i++)
		{
			rebuild(1);
		}
	};
	const struct
	{
		int from, step, to;
	} steps[] = {{-1, 1, 0}, {-1, -1, 2}, {2, 1, 0}, {0, -1, 2}, {1, 1, 2}};
	for (const auto& s : steps)
	{
		selectAt(s.from);
		ASSERT_EQ(hud.getSelectedTarget(), s.from);
		rebuild(s.step);
		EXPECT_EQ(hud.getSelectedTarget(), s.to) << s.from << " " << s.step;
		EXPECT_EQ(hud.getSelectedTargetIdx(), s.to + 1);
		EXPECT_EQ(hud.getSelectedTargetType(), TARGET_SHIP);
	}
}

TEST_F(HUDTest, ClosestHostileWinsAndNeutralsAreIgnored)
{
	world.addShip({0.0f, 0.0f, 10.0f});
	world.addShip({0.0f, 0.0f, 20.0f});
	rebuild();
	hud.selectClosestEnemyTarget();
	EXPECT_EQ(hud.getSelectedTarget(), -1) << "neutrals only";

	world.addShip({0.0f, 0.0f, 300.0f}, true); // 3
	world.addShip({300.0f, 0.0f, 0.0f}, true); // 4, as near as 3
	world.addShip({0.0f, 0.0f, 400.0f}, true); // 5
	rebuild();
	hud.selectClosestEnemyTarget();
	EXPECT_EQ(hud.getSelectedTargetIdx(), 3) << "the earlier of two at equal distance";
	EXPECT_EQ(hud.getSelectedTargetType(), TARGET_SHIP);
	world.ships[4].object->setPos({0.0f, 0.0f, 200.0f});
	rebuild();
	hud.selectClosestEnemyTarget();
	EXPECT_EQ(hud.getSelectedTargetIdx(), 4);
}

// A click within 32 pixels of a body in front of the camera selects it; of
// several, the earliest in the list.
TEST_F(HUDTest, ClickSelectsTheEarliestBodyWithin32Pixels)
{
	world.addShip({0.0f, 0.0f, 10.0f});
	world.addBody({100.0f, 0.0f, 100.0f}, {{110.0f, 0.0f, 100.0f}});
	world.addStation({105.0f, 0.0f, 100.0f});
	world.addBody({400.0f, -1.0f, 400.0f}); // behind the camera
	rebuild(1);
	ASSERT_EQ(hud.getSelectedTarget(), 0);

	hud.clickCheck(143, 100, 1);
	hud.clickCheck(400, 400, 1);
	EXPECT_EQ(hud.getSelectedBodyTarget(), -1) << "33 pixels from the moon; the far body is behind the camera";
	EXPECT_EQ(hud.getSelectedTarget(), 0) << "a click on nothing changes nothing";

	hud.clickCheck(132, 100, 1);
	EXPECT_EQ(hud.getSelectedBodyTarget(), 1) << "the moon, with the body 32 pixels away";
	EXPECT_EQ(hud.getSelectedTarget(), -1);
	hud.clickCheck(131, 100, 1);
	EXPECT_EQ(hud.getSelectedBodyTarget(), 0) << "the body 31 pixels away, before its moon";
	EXPECT_EQ(hud.getSelectedTargetIdx(), -1);
	EXPECT_EQ(hud.getSelectedTargetType(), -1) << "a body is no launcher target";
	rebuild();
	EXPECT_EQ(hud.getSelectedBodyTarget(), 0) << "kept by the rebuild";

	// Cycling moves to the ships and drops the body at the rebuild.
	rebuild(1);
	EXPECT_EQ(hud.getSelectedTarget(), 0);
	EXPECT_EQ(hud.getSelectedBodyTarget(), -1);
	hud.clickCheck(107, 100, 1);
	EXPECT_EQ(hud.getSelectedBodyTarget(), 0) << "the body before its moon and the station";
	EXPECT_EQ(hud.getSelectedTarget(), -1);

	// A body selection beyond a shrunken list is dropped.
	world.bodies.clear();
	world.stations.clear();
	rebuild();
	EXPECT_EQ(hud.getSelectedBodyTarget(), -1);
}

TEST_F(HUDTest, JunkIsALauncherTargetOfKindContainer)
{
	world.addJunk({0.0f, 0.0f, 50.0f}).active = false;
	world.addJunk({0.0f, 0.0f, 60.0f});
	rebuild(1);
	EXPECT_EQ(hud.getSelectedTargetIdx(), 1);
	EXPECT_EQ(hud.getSelectedTargetType(), TARGET_CONTAINER);
	EXPECT_EQ(TARGET_CONTAINER, 1);
	world.junk[1].active = false;
	rebuild();
	EXPECT_EQ(hud.getSelectedTargetIdx(), -1) << "the item is gone";
}

// A selected ship that docks, dies or leaves radar range is no longer
// selected; one that stays is followed as the list changes round it.
TEST_F(HUDTest, SelectionFollowsItsShipAndEndsWithIt)
{
	const char* ends[] = {"docks", "destroyed", "out of range"};
	for (const char* end : ends)
	{
		SCOPED_TRACE(end);
		world.ships.resize(1);
		world.addShip({0.0f, 0.0f, 10.0f});
		world.addShip({0.0f, 0.0f, 20.0f}, true);
		rebuild();
		hud.selectClosestEnemyTarget();
		ASSERT_EQ(hud.getSelectedTargetIdx(), 2);
		world.ships[1].active = false;
		rebuild();
		EXPECT_EQ(hud.getSelectedTarget(), 0) << "the list moved up, the selection with it";
		EXPECT_EQ(hud.getSelectedTargetIdx(), 2);
		world.ships[1].active = true;
		rebuild();
		EXPECT_EQ(hud.getSelectedTarget(), 1);

		if (std::string(end) == "docks")
		{
			world.ships[2].docked = true;
		}
		else if (std::string(end) == "destroyed")
		{
			world.ships[2].active = false;
		}
		else
		{
			world.ships[2].object->setPos({0.0f, 0.0f, 1500.0f});
		}
		rebuild();
		EXPECT_EQ(hud.getSelectedTarget(), -1);
		EXPECT_EQ(hud.getSelectedTargetIdx(), -1);
		EXPECT_EQ(hud.getSelectedTargetType(), -1);
		world.ships[2] = FakeHUDWorld::Ship();
		world.ships[2].object->setPos({0.0f, 0.0f, 20.0f});
		rebuild();
		EXPECT_EQ(hud.getSelectedTarget(), -1) << "back in range, but no longer selected";
	}
}

TEST_F(HUDTest, NoPlayerMeansNoTargets)
{
	world.addShip({0.0f, 0.0f, 10.0f});
	world.addBody({0.0f, 0.0f, 0.0f});
	rebuild(1);
	ASSERT_EQ(hud.getSelectedTarget(), 0);
	world.playerPresent = false;
	rebuild();
	EXPECT_EQ(hud.getNumTargets(), 0);
	EXPECT_EQ(hud.getNumBodyTargets(), 0);
	EXPECT_EQ(hud.getSelectedTarget(), -1);
}

TEST(KXHUDManagerText, LinesAsShown)
{
	char buf[KXHUDManager::TEXT_SIZE];
	const struct
	{
		std::string got, want;
	} lines[] = {
		{KXHUDManager::speedText(buf, 12.3456f, 1.0f), "Velocity: 123.46 m/s"},
		{KXHUDManager::speedText(buf, 0.0f, 1.0f), "Velocity: 0.00 m/s"},
		{KXHUDManager::speedText(buf, 30.0f, 1.01f), "Velocity: Slipstream"},
		{KXHUDManager::dateText(buf, 0, 0, 0, 0, 0), "Date: 6400-01-01 00:00"},
		{KXHUDManager::dateText(buf, 12, 11, 30, 23, 59), "Date: 6412-12-31 23:59"},
		{KXHUDManager::cooldownText(buf, 3.25f), "Cooldown 03:25"},
		{KXHUDManager::cooldownText(buf, 0.5f), "Cooldown 00:50"},
		{KXHUDManager::destinationText(buf, "Osiwa"), "Destination: Osiwa"},
		{KXHUDManager::jumpComputerText(true, false), "Jump Computer: {c0,1.0,0}READY"},
		{KXHUDManager::jumpComputerText(true, true), "Jump Computer: {c1.0,0,0}NOT READY"},
		{KXHUDManager::jumpComputerText(false, false), "Jump drive: {c1.0f,0,0}NOT READY"},
		{KXHUDManager::OUT_OF_RANGE, "Out Of Range"},
		{KXHUDManager::NO_FUEL, "- No Fuel -"},
		{KXHUDManager::targetDistanceText(buf, 123.456f), "123.46 m"},
		{KXHUDManager::bodyDistanceText(buf, 10.0f, false), "200.00 km"},
		{KXHUDManager::bodyDistanceText(buf, 10.0f, true), "200.00 m"},
		{KXHUDManager::bodyDistanceText(buf, 100.0f, true), "2.00 km"},
		{KXHUDManager::bodyDistanceText(buf, 10000.0f, false), "1.34 AU"},
		{KXHUDManager::bodyDistanceText(buf, 0.01f, false), "200.00 m"},
		{KXHUDManager::bountyText(buf, 1500), "Bounty: 1500c"},
		{KXHUDManager::ammoText(buf, 2, 12), "12"},
		{KXHUDManager::ammoText(buf, -1, 0), "inf"},
	};
	for (const auto& line : lines)
	{
		EXPECT_EQ(line.got, line.want);
	}
	// A star name of any length stays inside the buffer.
	std::string longName(3000, 'x');
	EXPECT_EQ(text(KXHUDManager::destinationText(buf, longName.c_str())).size(), KXHUDManager::TEXT_SIZE - 1);
}

// 50 units out at a third of the radius, 100 on the inner ring, 1000 on the
// rim; straight ahead straight up, and the ship's left to the left.
TEST(KXHUDManagerRadar, ScaleAndBearing)
{
	const point3df origin = {0.0f, 0.0f, 0.0f};
	const struct
	{
		point3df pos;
		float heading;
		float x, y;
	} points[] = {
		{{0.0f, 0.0f, 50.0f}, 0.0f, 0.0f, 1.0f / 3.0f}, {{0.0f, 0.0f, 100.0f}, 0.0f, 0.0f, 2.0f / 3.0f},
		{{0.0f, 0.0f, 1000.0f}, 0.0f, 0.0f, 1.0f},      {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
		{{1000.0f, 0.0f, 0.0f}, 90.0f, 0.0f, 1.0f},     {{50.0f, 0.0f, 0.0f}, 0.0f, -1.0f / 3.0f, 0.0f},
		{{0.0f, 0.0f, -1000.0f}, 0.0f, 0.0f, -1.0f},    {{-50.0f, 0.0f, 0.0f}, 90.0f, 0.0f, -1.0f / 3.0f},
	};
	for (const auto& p : points)
	{
		point2df r = KXHUDManager::radarPoint(p.pos, origin, p.heading, distance(p.pos, origin), 1000.0f);
		EXPECT_NEAR(r.x, p.x, 1e-5f) << p.pos.x << " " << p.pos.z << " heading " << p.heading;
		EXPECT_NEAR(r.y, p.y, 1e-5f) << p.pos.x << " " << p.pos.z << " heading " << p.heading;
	}
}

TEST(KXHUDManagerGauges, RatiosStayWithinTheRing)
{
	const struct
	{
		float cur, max, ratio;
	} ratios[] = {{50, 100, 0.5f}, {5000, 100, 1.0f}, {-10, 100, 0.0f}, {10, 0, 0.0f}, {0, 0, 0.0f}};
	for (const auto& r : ratios)
	{
		EXPECT_FLOAT_EQ(KXHUDManager::gaugeRatio(r.cur, r.max), r.ratio) << r.cur << " / " << r.max;
	}
}

// Nothing grows for the first second; then the radar, the hull, shield and
// energy rings in that order, each never ahead of the one before; a reset
// regrows them at once.
TEST_F(HUDTest, GaugesGrowInOrderAfterASecond)
{
	hud.process(999.0f);
	EXPECT_EQ(hud.getCircleSize(), 0.0f);
	int steps = 0;
	bool ringBeforeHalfRadar = false;
	while (hud.getGaugeSize(3) < 1.0f && steps < 1000)
	{
		hud.process(16.0f);
		steps++;
		for (int g = 1; g <= 3; g++)
		{
			EXPECT_LE(hud.getGaugeSize(g), hud.getGaugeSize(g - 1)) << "ring " << g << " step " << steps;
		}
		if (hud.getCircleSize() < 0.5f && hud.getGaugeSize(1) > 0.0f)
		{
			ringBeforeHalfRadar = true;
		}
	}
	EXPECT_FALSE(ringBeforeHalfRadar);
	EXPECT_EQ(hud.getCircleSize(), 1.0f);
	// At no less than 0.3 a second each, all four are full within about 2 s.
	EXPECT_GT(steps, 30);
	EXPECT_LT(steps, 150);

	hud.resetGauges();
	EXPECT_EQ(hud.getCircleSize(), 0.0f);
	EXPECT_EQ(hud.getGaugeSize(3), 0.0f);
	hud.process(16.0f);
	EXPECT_GT(hud.getCircleSize(), 0.0f) << "no second wait after a reset";
	EXPECT_EQ(hud.getGaugeSize(1), 0.0f);
}
