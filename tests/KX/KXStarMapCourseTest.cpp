// KXStarMapCourseTest.cpp
// Star queries and course plotting on a small hand-made galaxy, read from a
// galaxy cache written by the test.
#include "KX/KXStarMapManager.h"
#include "Support/rnghelper.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct HandStar
{
	const char* name;
	point3df pos;
};

// With a jump range of 500 ly (5 map units):
//  - Osiwa (current) reaches Aro, Bel and Edge (exactly 5 away), not Tamar;
//  - Tamar is in range of both Aro and Bel. Bel has the lower index, but Aro
//    lies in an earlier octree leaf (x < 0), so Aro is dequeued first and
//    becomes Tamar's parent;
//  - Ultima is far from everything.
// 120 filler stars below the plane make the root split into leaves.
enum
{
	BEL = 0,
	OSIWA = 1,
	TAMAR = 2,
	ARO = 3,
	EDGE = 4,
	ULTIMA = 5,
	FILLER = 6
};
const HandStar HAND_STARS[] = {
	{"Bel", {0.5f, 1.0f, 1.0f}},  {"Osiwa", {4.0f, 1.0f, 1.0f}}, {"Tamar", {0.1f, 1.0f, 5.5f}},
	{"Aro", {-0.5f, 1.0f, 1.0f}}, {"Edge", {4.0f, 1.0f, 6.0f}},  {"Ultima", {-150.0f, 50.0f, 150.0f}},
};
const int NUM_FILLERS = 120;
const float RANGE_LY = 500.0f;

void appendU32(std::string& out, unsigned int v)
{
	for (int k = 0; k < 4; ++k)
	{
		out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
	}
}

void appendF32(std::string& out, float f)
{
	unsigned int v;
	std::memcpy(&v, &f, sizeof(v));
	appendU32(out, v);
}

// The galaxy cache of the hand-made stars, as the star map writes it.
std::string handMadeCache()
{
	std::vector<HandStar> stars(std::begin(HAND_STARS), std::end(HAND_STARS));
	static std::vector<std::string> fillerNames;
	fillerNames.clear();
	for (int i = 0; i < NUM_FILLERS; ++i)
	{
		fillerNames.push_back("Filler" + std::to_string(i));
	}
	for (int i = 0; i < NUM_FILLERS; ++i)
	{
		stars.push_back({fillerNames[i].c_str(), {-100.0f - 0.5f * i, -100.0f, -100.0f - (i % 10)}});
	}
	std::string out;
	appendU32(out, 0);
	appendU32(out, static_cast<unsigned int>(stars.size()));
	for (const HandStar& s : stars)
	{
		appendF32(out, s.pos.x);
		appendF32(out, s.pos.y);
		appendF32(out, s.pos.z);
	}
	for (size_t i = 0; i < stars.size() * 4; ++i)
	{
		appendF32(out, 1.0f);
	}
	out.append(stars.size(), '\0');
	for (size_t i = 0; i < stars.size(); ++i)
	{
		appendF32(out, 0.5f);
	}
	for (const HandStar& s : stars)
	{
		out.push_back(static_cast<char>(std::strlen(s.name)));
		out += s.name;
	}
	return out;
}

class KXStarMapCourseTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::filesystem::create_directories(home.userFolder());
		ASSERT_TRUE(writeTextFile(home.userFolder() + "/starmap.dat", handMadeCache()));
		testing::internal::CaptureStdout();
		map = std::make_unique<KXStarMapManager>(nullptr);
		testing::internal::GetCapturedStdout();
		ASSERT_EQ(map->getNumStars(), 6 + NUM_FILLERS);
		map->setCurrentSystem(OSIWA);
	}

	std::vector<int> course() const
	{
		return std::vector<int>(map->getCourseStars(), map->getCourseStars() + map->getCourseLength());
	}

	void plotTo(int star)
	{
		map->setSelectedSystem(star);
		map->plotCourse(RANGE_LY);
	}

	TempConfigHome home;
	std::unique_ptr<KXStarMapManager> map;
};
} // namespace

TEST_F(KXStarMapCourseTest, FewestJumpsWithTheEarliestDequeuedParent)
{
	EXPECT_FALSE(map->getCoursePlotted());
	plotTo(TAMAR);
	ASSERT_TRUE(map->getCoursePlotted());
	EXPECT_EQ(course(), (std::vector<int>{TAMAR, ARO, OSIWA}));

	// Light years summed from the destination; two jumps of the cool-down.
	float expectedLy = 100.0f * distance(HAND_STARS[TAMAR].pos, HAND_STARS[ARO].pos);
	expectedLy += 100.0f * distance(HAND_STARS[ARO].pos, HAND_STARS[OSIWA].pos);
	EXPECT_FLOAT_EQ(map->getCourseLightYears(), expectedLy);
	EXPECT_FLOAT_EQ(map->getCourseTravelDays(60.0f), 2.0f * 60.0f / 60.0f / 24.0f);

	// A star exactly one range away is one jump: destination, current star.
	plotTo(EDGE);
	EXPECT_EQ(course(), (std::vector<int>{EDGE, OSIWA}));
	EXPECT_FLOAT_EQ(map->getCourseLightYears(), 500.0f);
	// Just short of the range it takes the long way round, through Tamar.
	map->plotCourse(499.99f);
	EXPECT_EQ(course(), (std::vector<int>{EDGE, TAMAR, ARO, OSIWA}));
}

TEST_F(KXStarMapCourseTest, UnreachableClearsAndReselectingKeeps)
{
	plotTo(TAMAR);
	ASSERT_EQ(map->getCourseLength(), 3);

	// Selecting the current star, or none, keeps the course.
	plotTo(OSIWA);
	EXPECT_EQ(course(), (std::vector<int>{TAMAR, ARO, OSIWA}));
	map->setSelectedSystem(-1); // ignored: outside the galaxy
	EXPECT_EQ(map->getSelectedSystem(), OSIWA);

	// No chain of jumps reaches Ultima: the old course goes too.
	plotTo(ULTIMA);
	EXPECT_FALSE(map->getCoursePlotted());
	EXPECT_EQ(map->getCourseLength(), 0);

	// Without a player's ship there is no jump range and so no course.
	plotTo(TAMAR);
	ASSERT_TRUE(map->getCoursePlotted());
	map->setSelectedSystem(EDGE);
	map->plotCourseToSelectedStar();
	EXPECT_FALSE(map->getCoursePlotted());
}

TEST_F(KXStarMapCourseTest, WaypointsAreRemovedFromTheCurrentEnd)
{
	plotTo(TAMAR);
	map->removeLastCourseWaypoint();
	EXPECT_EQ(course(), (std::vector<int>{TAMAR, ARO}));
	map->removeLastCourseWaypoint();
	EXPECT_EQ(course(), (std::vector<int>{TAMAR}));
	EXPECT_TRUE(map->getCoursePlotted()); // the destination, reached
	map->removeLastCourseWaypoint();
	EXPECT_FALSE(map->getCoursePlotted());
	EXPECT_EQ(map->getCourseLength(), 0);
	map->removeLastCourseWaypoint();
	EXPECT_EQ(map->getCourseLength(), 0);
}

TEST_F(KXStarMapCourseTest, QueriesOutsideTheGalaxy)
{
	const int outside[] = {-1, map->getNumStars()};
	for (int i : outside)
	{
		EXPECT_STREQ(map->getStarName(i), "NONE") << i;
		EXPECT_EQ(map->getStarSafety(i), 0.0f) << i;
		EXPECT_EQ(map->getStarDistance(i), 0.0f) << i;
		map->setCurrentSystem(i);
		map->setSelectedSystem(i);
	}
	EXPECT_EQ(map->getCurrentSystem(), OSIWA);
	EXPECT_EQ(map->getSelectedSystem(), -1);
	EXPECT_EQ(map->findSystem("Tamar"), TAMAR);
	EXPECT_EQ(map->findSystem("tamar"), -1);
	EXPECT_FLOAT_EQ(map->getStarDistance(EDGE), 500.0f);
	EXPECT_EQ(map->getStarDistance(OSIWA), 0.0f);

	// The focus target follows the current star.
	map->setCurrentSystem(ARO);
	point3df focus = map->getNewFocusCenter();
	EXPECT_EQ(focus.x, -0.5f);
	EXPECT_EQ(focus.z, 1.0f);
}

TEST_F(KXStarMapCourseTest, RandomNearbySystemMakesOneDraw)
{
	// No jump ranges: the current star, after exactly one draw.
	seedRNG(42);
	unsigned int first = getRNG();
	unsigned int second = getRNG();
	seedRNG(42);
	EXPECT_EQ(map->getRandomNearbySystem(0, RANGE_LY), OSIWA);
	EXPECT_EQ(getRNG(), second);
	seedRNG(42);
	EXPECT_EQ(map->getRandomNearbySystem(3), OSIWA); // no player's ship: no range
	EXPECT_EQ(getRNG(), second);

	// One range: Osiwa, then Bel, Aro and Edge in index order.
	const int oneRange[] = {OSIWA, BEL, ARO, EDGE};
	seedRNG(42);
	EXPECT_EQ(map->getRandomNearbySystem(1, RANGE_LY), oneRange[first % 4]);
	// Two ranges add Tamar.
	const int twoRanges[] = {OSIWA, BEL, ARO, EDGE, TAMAR};
	seedRNG(42);
	EXPECT_EQ(map->getRandomNearbySystem(2, RANGE_LY), twoRanges[first % 5]);
}

TEST_F(KXStarMapCourseTest, MapStatsPrintThreeLines)
{
	testing::internal::CaptureStdout();
	map->getMapStats();
	std::string out = testing::internal::GetCapturedStdout();
	// Only Ultima has no other star within 25 map units.
	EXPECT_NE(out.find("Longest shortest distance is "), std::string::npos);
	EXPECT_NE(out.find("Average longest shortest distance is "), std::string::npos);
	EXPECT_NE(out.find("Number of stars that require a jump of greater than 2500ly = 1\n"), std::string::npos);
}
