// KXStarMapViewTest.cpp
// The star-map view without drawing: the pointer gestures both maps share,
// zoom limits, the closest-star list and the jump levels on small hand-made
// galaxies, focus easing and the selection line.
#include "KX/KXMapGestures.h"
#include "KX/KXStarMapManager.h"
#include "support/HandGalaxy.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
const float RANGE_LY = 500.0f; // five map units
const float COOL_DOWN = 7200.0f;

std::unique_ptr<KXStarMapManager> quietMap()
{
	testing::internal::CaptureStdout();
	auto map = std::make_unique<KXStarMapManager>(nullptr);
	testing::internal::GetCapturedStdout();
	return map;
}

// Zooms in to 50 (from 500) with the wheel.
void zoomTo50(KXStarMapManager& map)
{
	map.mouseScroll(45);
	ASSERT_FLOAT_EQ(map.getZoom(), 50.0f);
}

std::vector<int> levelStars(const KXStarMapManager& map, int level)
{
	std::vector<int> out;
	for (int i = 0; i < map.getNumTravelPaths(level); ++i)
	{
		out.push_back(map.getClosestStar(map.getTravelPathStar(level, i)));
	}
	return out;
}

class KXStarMapViewTest : public ::testing::Test
{
protected:
	// A hand-made galaxy along the x axis, read from its cache.
	void load(const std::vector<HandStar>& stars)
	{
		ASSERT_TRUE(writeHandGalaxy(home.userFolder(), stars));
		map = quietMap();
		ASSERT_EQ(map->getNumStars(), static_cast<int>(stars.size()));
	}

	TempConfigHome home;
	std::unique_ptr<KXStarMapManager> map;
};

enum
{
	OSIWA,
	A,
	B,
	C,
	D,
	E
};
// With a jump range of 5 map units from Osiwa: A and B in one jump, C from A,
// D from C, E out of reach.
const std::vector<HandStar> LINE_GALAXY = {
	{"Osiwa", {0.0f, 0.0f, 0.0f}, 0.9f}, {"Alda", {4.0f, 0.0f, 0.0f}, 0.567f}, {"Bree", {-3.0f, 0.0f, 0.0f}, 0.1f},
	{"Cova", {8.0f, 0.0f, 0.0f}, 0.5f},  {"Dusk", {12.0f, 0.0f, 0.0f}, 0.5f},  {"Eyot", {100.0f, 0.0f, 0.0f}, 0.5f},
};
} // namespace

TEST(KXMapGestures, DragTurnsByTheSideOfTheScreen)
{
	struct Case
	{
		int x, y, dx, dy;
		float turn;
	};
	// 640 x 480: the vertical middle is x = 320, the horizontal y = 240.
	const Case cases[] = {
		{100, 0, 0, 10, -5.0f}, {320, 0, 0, 10, -5.0f}, {321, 0, 0, 10, 5.0f},  {0, 100, 10, 0, -5.0f},
		{0, 241, 10, 0, 5.0f},  {0, 0, 10, 10, 0.0f},   {500, 400, 4, 2, 3.0f},
	};
	for (const Case& c : cases)
	{
		KXMapGestures g;
		g.press(c.x, c.y, 1);
		float angle = g.drag(c.x, c.y, c.dx, c.dy, 640, 480, 100.0f);
		EXPECT_FLOAT_EQ(angle, 100.0f + c.turn) << c.x << "," << c.y << " by " << c.dx << "," << c.dy;
	}
	// The angle wraps into [0, 360].
	KXMapGestures g;
	EXPECT_FLOAT_EQ(g.drag(500, 10, 0, -20, 640, 480, 5.0f), 355.0f);
}

TEST(KXMapGestures, ClicksPinchesAndStrayReleases)
{
	// A press and release with under 2 degrees of turning is a click.
	KXMapGestures click;
	click.press(10, 10, 1);
	click.drag(500, 10, 0, 3, 640, 480, 0.0f); // 1.5 degrees
	EXPECT_TRUE(click.release(1));

	// Turning back and forth still counts as turning.
	KXMapGestures turned;
	turned.press(10, 10, 1);
	turned.drag(500, 10, 0, 3, 640, 480, 0.0f);
	turned.drag(500, 10, 0, -3, 640, 480, 0.0f);
	EXPECT_FLOAT_EQ(turned.getTurning(), 3.0f);
	EXPECT_FALSE(turned.release(1));
	EXPECT_FLOAT_EQ(turned.getTurning(), 0.0f) << "the gesture ends with its last touch";

	// Two touches pinch; neither release of a pinch is a click, and a third
	// button is no touch at all.
	KXMapGestures pinch;
	pinch.press(0, 0, 1);
	pinch.press(0, 0, 3);
	EXPECT_EQ(pinch.getNumTouches(), 1);
	pinch.press(30, 40, 2);
	EXPECT_TRUE(pinch.isPinching());
	EXPECT_FLOAT_EQ(pinch.pinch(60, 80, 2), 50.0f);
	EXPECT_FLOAT_EQ(pinch.pinch(30, 40, 1), -50.0f);
	EXPECT_FALSE(pinch.release(2));
	EXPECT_FALSE(pinch.release(1));
	EXPECT_FALSE(pinch.wasPinch());

	// Releases whose presses the map never saw leave no debt of touches: the
	// next press is a touch of its own and its release a click.
	KXMapGestures stray;
	EXPECT_FALSE(stray.release(1));
	EXPECT_FALSE(stray.release(2));
	EXPECT_EQ(stray.getNumTouches(), 0);
	stray.press(5, 5, 1);
	EXPECT_EQ(stray.getNumTouches(), 1);
	EXPECT_TRUE(stray.release(1));
	// A third press while two are held is not counted either.
	stray.press(0, 0, 1);
	stray.press(0, 0, 2);
	stray.press(0, 0, 1);
	EXPECT_EQ(stray.getNumTouches(), 2);
}

TEST_F(KXStarMapViewTest, ZoomStaysWithinItsLimitsByWheelAndPinch)
{
	load(LINE_GALAXY);
	struct Case
	{
		int steps;
		float zoom;
	};
	const Case wheel[] = {{3, 470.0f}, {-10, 500.0f}, {40, 100.0f}, {1000, 5.0f}, {-1, 15.0f}, {-1000, 500.0f}};
	for (const Case& c : wheel)
	{
		map->mouseScroll(c.steps);
		EXPECT_FLOAT_EQ(map->getZoom(), c.zoom) << c.steps << " steps";
	}

	// Spreading two touches by 800 pixels zooms fully in, and no further.
	map->mouseDown(100, 100, 1);
	map->mouseDown(100, 200, 2);
	map->mouseMove(100, 1000, 0, 800, 2);
	EXPECT_FLOAT_EQ(map->getZoom(), 5.0f);
	map->mouseMove(100, 100, 0, -900, 2);
	EXPECT_FLOAT_EQ(map->getZoom(), 500.0f);
	map->mouseUp(100, 100, 2);
	map->mouseUp(100, 100, 1);
	EXPECT_FLOAT_EQ(map->getYaw(), 0.0f) << "a pinch does not turn the map";
}

TEST_F(KXStarMapViewTest, ClosestStarsAreGatheredFromZoom50AndEmptiedAbove)
{
	load(LINE_GALAXY);
	map->setCurrentSystem(OSIWA);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	EXPECT_EQ(map->getNumClosestStars(), 0) << "zoom 500 lists nothing";

	zoomTo50(*map);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	ASSERT_EQ(map->getNumClosestStars(), 6) << "a galaxy of fewer than 50 stars is listed whole";
	// Widening passes around the focus: nearest first, Eyot last.
	const int order[] = {OSIWA, B, A, C, D, E};
	for (int k = 0; k < 6; ++k)
	{
		EXPECT_EQ(map->getClosestStar(k), order[k]) << "entry " << k;
	}

	// Just above 50 (a pinch of sqrt(2) - 1) the list is emptied every frame.
	map->mouseDown(0, 0, 1);
	map->mouseDown(1, 1, 2);
	map->mouseMove(1, 0, 0, -1, 2);
	EXPECT_GT(map->getZoom(), 50.0f);
	EXPECT_LT(map->getZoom(), 50.5f);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	EXPECT_EQ(map->getNumClosestStars(), 0);
	EXPECT_EQ(map->getNumTravelPaths(0), 0);
}

TEST_F(KXStarMapViewTest, JumpLevelsSpreadFromTheCurrentStar)
{
	load(LINE_GALAXY);
	map->setCurrentSystem(OSIWA);
	zoomTo50(*map);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	ASSERT_EQ(map->getNumClosestStars(), 6);

	EXPECT_EQ(levelStars(*map, 0), (std::vector<int>{B, A}));
	// The current star is not one jump from itself, but it is one jump from
	// Bree, the first star of level 0 in list order.
	EXPECT_EQ(levelStars(*map, 1), (std::vector<int>{OSIWA, C}));
	EXPECT_EQ(levelStars(*map, 2), (std::vector<int>{D}));
	for (int level = 3; level < KXStarMapManager::MAX_TRAVEL_PATHS; ++level)
	{
		EXPECT_EQ(map->getNumTravelPaths(level), 0) << "level " << level;
	}

	// Without a ship (no jump range) nothing is reachable.
	map->toggleZoomLevel();
	map->process(16.0f);
	EXPECT_EQ(map->getNumClosestStars(), 6);
	EXPECT_EQ(map->getNumTravelPaths(0), 0);
}

TEST_F(KXStarMapViewTest, SmallAndEmptyGalaxiesEndTheGathering)
{
	// 30 stars, one of them Osiwa: the list takes all 30 and stops.
	std::vector<HandStar> stars;
	for (int i = 0; i < 30; ++i)
	{
		stars.push_back({i == 0 ? std::string("Osiwa") : "Star" + std::to_string(i),
						 {static_cast<float>(i) * 7.0f, 0.0f, 0.0f},
						 0.5f});
	}
	load(stars);
	zoomTo50(*map);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	EXPECT_EQ(map->getNumClosestStars(), 30);
	std::set<int> listed;
	for (int k = 0; k < 30; ++k)
	{
		listed.insert(map->getClosestStar(k));
	}
	EXPECT_EQ(listed.size(), 30u);

	// Stars at no finite place (a damaged cache) are never listed, and the
	// widening search gives up instead of running for ever.
	const float nan = std::nanf("");
	load({{"Osiwa", {0.0f, 0.0f, 0.0f}, 0.5f}, {"Lost", {nan, 0.0f, 0.0f}, 0.5f}, {"Gone", {0.0f, nan, nan}, 0.5f}});
	zoomTo50(*map);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	EXPECT_EQ(map->getNumClosestStars(), 1);

	// A galaxy of no stars lists nothing and draws no text.
	std::remove((home.userFolder() + "/starmap.dat").c_str());
	testing::internal::CaptureStdout();
	map->init(0, 0);
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(map->getNumStars(), 0);
	map->toggleZoomLevel();
	map->toggleZoomLevel();
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	EXPECT_EQ(map->getNumClosestStars(), 0);
	EXPECT_EQ(map->getSelectionText(), "");
	EXPECT_EQ(map->getCourseText(), "");
}

TEST_F(KXStarMapViewTest, SelectionLineKeepsALongNameAndTellsTheRange)
{
	std::vector<HandStar> stars = LINE_GALAXY;
	stars[E].name = std::string(255, 'Q');
	stars[E].pos = {20.0f, 0.0f, 0.0f};
	load(stars);
	map->setCurrentSystem(OSIWA);
	zoomTo50(*map);

	map->setSelectedSystem(E);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	ASSERT_EQ(map->getClosestStar(map->getSelectedStarEntry()), E);
	EXPECT_EQ(map->getSelectionText(), std::string(255, 'Q') + " - Safety 50% - Distance 2000.00 ly - Out Of Range");

	// Alda, 400 ly away, is within the 500 ly range; its safety is truncated.
	map->toggleZoomLevel(); // empties the list
	map->setSelectedSystem(A);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	EXPECT_EQ(map->getSelectionText(), "Alda - Safety 56% - Distance 400.00 ly");
}

TEST_F(KXStarMapViewTest, TogglingThePresetKeepsTheZoom)
{
	load(LINE_GALAXY);
	zoomTo50(*map);
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	ASSERT_GT(map->getNumClosestStars(), 0);

	EXPECT_FLOAT_EQ(map->getZoomPreset(), 5.0f);
	map->toggleZoomLevel();
	EXPECT_FLOAT_EQ(map->getZoomPreset(), 500.0f);
	EXPECT_FLOAT_EQ(map->getZoom(), 50.0f);
	EXPECT_EQ(map->getNumClosestStars(), 0) << "the opening map gathers afresh";
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	ASSERT_GT(map->getNumClosestStars(), 0);
	map->toggleZoomLevel();
	EXPECT_FLOAT_EQ(map->getZoomPreset(), 5.0f);
	EXPECT_GT(map->getNumClosestStars(), 0) << "flipping back to 5 keeps the list";
}

TEST_F(KXStarMapViewTest, FocusEasesToItsTargetWithoutOvershooting)
{
	load(LINE_GALAXY);
	map->setCurrentSystem(D); // target 12 map units along x
	map->process(16.0f, RANGE_LY, COOL_DOWN);
	point3df f = map->getFocusCenter();
	// 500 * (12 / 500)^0.75 units a second for 16 ms.
	EXPECT_NEAR(f.x, 0.016f * 500.0f * std::pow(12.0f / 500.0f, 0.75f), 1e-4f);
	EXPECT_GT(f.x, 0.0f);
	EXPECT_LT(f.x, 12.0f);

	// A second-long frame would carry it 30 units: it arrives instead.
	map->process(1000.0f, RANGE_LY, COOL_DOWN);
	EXPECT_FLOAT_EQ(map->getFocusCenter().x, 12.0f);
	EXPECT_FLOAT_EQ(map->getNewFocusCenter().x, 12.0f);
}

TEST_F(KXStarMapViewTest, TitleTurnWrapsTheYaw)
{
	load(LINE_GALAXY);
	map->changeYaw(-2.5f);
	EXPECT_FLOAT_EQ(map->getYaw(), 357.5f);
	map->changeYaw(5.0f);
	EXPECT_FLOAT_EQ(map->getYaw(), 2.5f);
	EXPECT_FLOAT_EQ(map->getPitch(), 45.0f);
}

TEST_F(KXStarMapViewTest, StrayReleaseDoesNotBreakTheNextClick)
{
	load(LINE_GALAXY);
	// Releases with no press seen: no pick is tried and no touch is owed.
	map->mouseUp(10, 10, 1);
	map->mouseUp(10, 10, 2);
	EXPECT_EQ(map->getGestures().getNumTouches(), 0);
	map->mouseDown(10, 10, 1);
	map->mouseDown(20, 10, 2);
	EXPECT_TRUE(map->getGestures().isPinching());
	map->mouseUp(10, 10, 1);
	map->mouseUp(10, 10, 2);
	EXPECT_EQ(map->getGestures().getNumTouches(), 0);
}
