// KXJumpSequenceTest.cpp
// The jump between systems over a recording world: the order's refusals, the
// timing of the count, the fades and the arrival title, the arrival's steps
// in order, and courses followed hop by hop or changed during the count.
#include "KX/KXJumpSequence.h"

#include "KX/KXJumpWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A galaxy on a line: star i lies i light years from star 0. The course is
// kept as the star map keeps it, destination first and the current star last.
class RecordingWorld : public KXJumpWorld
{
public:
	bool isPlayerUndocking() const override { return undocking; }
	bool isCoursePlotted() const override { return !course.empty(); }
	int getNextCourseStar() const override { return course.size() < 2 ? -1 : course[course.size() - 2]; }
	int getCurrentSystem() const override { return current; }
	float getJumpRange() const override { return range; }
	float getStarDistance(int star) const override
	{
		return static_cast<float>(star > current ? star - current : current - star);
	}
	int getJumpFuel() const override { return fuel; }
	bool startShipJumpOut() override
	{
		if (!driveReady)
		{
			return false;
		}
		fuel--;
		log.push_back("ship out");
		return true;
	}
	void clearWaypoints() override { log.push_back("waypoints"); }
	void clearSystem(int star) override { log.push_back("clear " + std::to_string(star)); }
	void generateSystem(int star) override { log.push_back("generate " + std::to_string(star)); }
	void setCurrentStar(int star) override
	{
		current = star;
		log.push_back("current " + std::to_string(star));
	}
	void removeLastCourseWaypoint() override
	{
		course.pop_back();
		log.push_back("course");
	}
	void updateSystemState() override { log.push_back("market"); }
	void reseedGenerator() override { log.push_back("seed"); }
	float drawRandom() override
	{
		log.push_back("random");
		return random;
	}
	float getOuterOrbit() const override { return outerOrbit; }
	void placePlayer(point3df pos) override
	{
		player = pos;
		log.push_back("place");
	}
	void startShipJumpIn() override { log.push_back("ship in"); }
	void setDrawHUD(bool show) override
	{
		hud = show;
		log.push_back(show ? "hud on" : "hud off");
	}
	void resetGauges() override { log.push_back("gauges"); }

	bool undocking = false;
	std::vector<int> course = {4, 2, 0};
	int current = 0;
	float range = 3.0f;
	int fuel = 2;
	bool driveReady = true;
	float random = 0.25f;
	float outerOrbit = 9000.0f;
	point3df player = {0.0f, 0.0f, 0.0f};
	bool hud = true;
	std::vector<std::string> log;
};

class JumpTest : public testing::Test
{
protected:
	// Steps the sequence at 60 updates a second (as the world does) until
	// done() or the time limit; returns the seconds it took.
	template <typename Done> float runUntil(Done done, float limit = 20.0f)
	{
		float t = 0.0f;
		while (!done() && t < limit)
		{
			step(1000.0f / 60.0f);
			t += 1.0f / 60.0f;
		}
		return t;
	}
	void step(float ms)
	{
		if (jump.isJumpingOut())
		{
			jump.doJumpOut(ms);
		}
		if (jump.isJumpingIn())
		{
			jump.doJumpIn(ms);
		}
	}
	// A whole jump: the order, then updates until the HUD is back.
	void fly()
	{
		ASSERT_TRUE(jump.initJumpOut());
		runUntil([this] { return !jump.isJumpingOut() && !jump.isJumpingIn(); });
	}

	RecordingWorld world;
	KXJumpSequence jump{&world};
};
} // namespace

TEST_F(JumpTest, RefusedOrdersChangeNothing)
{
	const struct
	{
		const char* why;
		void (*set)(RecordingWorld&);
	} refusals[] = {
		{"undocking", [](RecordingWorld& w) { w.undocking = true; }},
		{"no course", [](RecordingWorld& w) { w.course.clear(); }},
		{"only the current star left", [](RecordingWorld& w) { w.course = {0}; }},
		{"next star is the current one",
		 [](RecordingWorld& w) {
			 w.course = {0, 0};
		 }},
		{"out of range", [](RecordingWorld& w) { w.range = 1.9f; }},
		{"no Antimatter", [](RecordingWorld& w) { w.fuel = 0; }},
		{"drive cooling down", [](RecordingWorld& w) { w.driveReady = false; }},
		{"bad star",
		 [](RecordingWorld& w) {
			 w.course = {-1, 0};
		 }},
	};
	for (const auto& r : refusals)
	{
		RecordingWorld w;
		r.set(w);
		const int fuel = w.fuel;
		KXJumpSequence refused(&w);
		EXPECT_FALSE(refused.initJumpOut()) << r.why;
		EXPECT_FALSE(refused.isJumpingOut()) << r.why;
		EXPECT_EQ(refused.getDestination(), -1) << r.why;
		EXPECT_TRUE(w.log.empty()) << r.why << ": " << (w.log.empty() ? "" : w.log[0]);
		EXPECT_EQ(w.fuel, fuel) << r.why;
	}
	// Exactly at the range is in range.
	world.range = 2.0f;
	EXPECT_TRUE(jump.initJumpOut());
	EXPECT_EQ(world.fuel, 1);
	EXPECT_EQ(jump.getDestination(), 2);
}

// Black about 6.33 s after the order; the title rises for about 1.33 s, holds
// 1 s and falls for about 1.33 s, and only then is the HUD back.
TEST_F(JumpTest, FadeAndTitleTiming)
{
	ASSERT_TRUE(jump.initJumpOut());
	EXPECT_EQ(world.log, (std::vector<std::string>{"ship out", "waypoints"}));
	float toFadeStart = runUntil([this] { return jump.getFadeOutAlpha() > 0.0f; });
	EXPECT_NEAR(toFadeStart, 5.0f, 0.02f);
	float toBlack = toFadeStart + runUntil([this] { return jump.isJumpingIn(); });
	EXPECT_NEAR(toBlack, 5.0f + 1.0f / 0.75f, 0.04f);
	EXPECT_FALSE(jump.isJumpingOut());
	EXPECT_FALSE(world.hud);

	float rise = runUntil([this] { return jump.getTitleAlpha() >= 1.0f; });
	EXPECT_NEAR(rise, 1.0f / 0.75f, 0.04f);
	EXPECT_EQ(jump.getFadeOutAlpha(), 0.0f) << "the screen faded in with the title";
	float hold = runUntil([this] { return jump.getTitleAlpha() < 1.0f; });
	EXPECT_NEAR(hold, 1.0f, 0.04f);
	EXPECT_FALSE(world.hud);
	float fall = runUntil([this] { return !jump.isJumpingIn(); });
	EXPECT_NEAR(fall, 1.0f / 0.75f, 0.04f);
	EXPECT_TRUE(world.hud);
	EXPECT_EQ(world.log.back(), "gauges");
	EXPECT_EQ(jump.getTitleAlpha(), 0.0f);
}

// Steps that land the title exactly on 1 and back on 0 still end the arrival.
TEST_F(JumpTest, TitleLandingExactlyOnItsEndsStillFinishes)
{
	ASSERT_TRUE(jump.initJumpOut());
	jump.doJumpOut(5000.0f);
	jump.doJumpOut(1400.0f);
	ASSERT_TRUE(jump.isJumpingIn());
	const float third = 1000.0f / 3.0f; // 0.25 of alpha a step
	int steps = 0;
	while (jump.isJumpingIn() && steps < 100)
	{
		jump.doJumpIn(third);
		steps++;
	}
	EXPECT_FALSE(jump.isJumpingIn());
	EXPECT_TRUE(world.hud);
	EXPECT_EQ(steps, 4 + 3 + 4);
}

TEST_F(JumpTest, ArrivalStepsInOrderAndPlace)
{
	fly();
	const std::vector<std::string> expected = {"ship out", "waypoints", "clear 2", "generate 2", "current 2",
											   "course",   "market",    "seed",    "random",     "place",
											   "ship in",  "hud off",   "hud on",  "gauges"};
	EXPECT_EQ(world.log, expected);
	// 0.25 of a turn from +z is +x, at the outermost orbit + 1000.
	EXPECT_NEAR(world.player.x, 10000.0f, 0.01f);
	EXPECT_NEAR(world.player.z, 0.0f, 0.01f);
	EXPECT_EQ(world.course, (std::vector<int>{4, 2}));

	const float angles[] = {0.0f, 90.0f, 200.0f, 359.0f};
	for (float a : angles)
	{
		point3df p = KXJumpSequence::arrivalPoint(1234.0f, a);
		EXPECT_NEAR(magnitude(p), 1234.0f, 0.01f) << a;
		EXPECT_EQ(p.y, 0.0f);
		EXPECT_NEAR(getAngleY(p, vec_zero), a, 0.01f) << a;
	}
}

TEST_F(JumpTest, ThreeStarCourseHopByHop)
{
	fly();
	EXPECT_EQ(world.current, 2);
	fly();
	EXPECT_EQ(world.current, 4);
	EXPECT_EQ(world.course, (std::vector<int>{4}));
	EXPECT_EQ(world.fuel, 0);
	EXPECT_FALSE(jump.initJumpOut()) << "at the destination";
}

// A course re-plotted during the count still arrives at the star checked at
// the order, and keeps the new course whole.
TEST_F(JumpTest, CourseChangedDuringTheCount)
{
	ASSERT_TRUE(jump.initJumpOut());
	runUntil([] { return false; }, 2.0f);
	world.course = {9, 8, 0};
	EXPECT_FALSE(jump.initJumpOut()) << "a second order during the count";
	world.course.clear();
	runUntil([this] { return jump.isJumpingIn(); });
	EXPECT_EQ(world.current, 2) << "arrived, though the course was dropped";
	world.course = {9, 8, 0};
	runUntil([this] { return !jump.isJumpingIn(); });
	EXPECT_EQ(world.current, 2);

	world.log.clear();
	world.range = 10.0f;
	ASSERT_TRUE(jump.initJumpOut());
	world.course = {7, 6, 0};
	EXPECT_FALSE(jump.initJumpOut());
	runUntil([this] { return jump.isJumpingIn(); });
	EXPECT_FALSE(jump.initJumpOut()) << "a second order during the arrival";
	EXPECT_EQ(world.current, 8) << "the star of the order";
	EXPECT_EQ(world.course, (std::vector<int>{7, 6, 0})) << "the new course does not lead there";
	EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "ship out"), 1);
}
