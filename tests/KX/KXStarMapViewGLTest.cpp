// KXStarMapViewGLTest.cpp
// The star map drawn for real: picking against projected star positions,
// recentring on the galactic plane, and the neighbourhood of Osiwa in the
// generated galaxy with names, safety discs, jump lines, the selection and
// the course. With VANTREL_RENDER_DIR set, the views are kept for a person
// to look at.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXStarMapManager.h"
#include "VYX.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/HandGalaxy.h"
#include "support/RenderShots.h"
#include "support/TempConfigHome.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float COOL_DOWN = 3600.0f;

class KXStarMapViewGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		vyx = std::make_unique<VYX>(WIDTH, HEIGHT);
		// The flight camera sits behind and above the ship.
		vyx->getCamera()->setPos(-2.0f, -10.0f, -10.0f);
	}

	void load(const std::vector<HandStar>& stars)
	{
		ASSERT_TRUE(writeHandGalaxy(home.userFolder(), stars));
		makeMap();
	}

	void makeMap()
	{
		testing::internal::CaptureStdout();
		map = std::make_unique<KXStarMapManager>(vyx.get());
		testing::internal::GetCapturedStdout();
	}

	// Zoom 32 (a power of two) by spreading two touches 468 pixels apart.
	void pinchTo32()
	{
		map->mouseDown(0, 0, 1);
		map->mouseDown(0, 0, 2);
		map->mouseMove(468, 0, 468, 0, 2);
		map->mouseUp(0, 0, 2);
		map->mouseUp(0, 0, 1);
		ASSERT_FLOAT_EQ(map->getZoom(), 32.0f);
	}

	// The whole view as the flight manager draws it.
	void drawView(bool overlay)
	{
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		setDefaultProjectionMatrix(static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
		map->drawMapExtras();
		map->draw();
		if (overlay)
		{
			vyx->draw2DStart();
			map->draw2d();
			vyx->draw2DEnd();
		}
		glFinish();
	}

	TempConfigHome home;
	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXStarMapManager> map;
};

// Pixels in a square around (x, y) (from the bottom left) that pass a test.
template <class Test> int countAround(int x, int y, int half, Test test)
{
	int count = 0;
	std::vector<unsigned char> px = readPixels(x - half, y - half, 2 * half + 1, 2 * half + 1);
	for (size_t i = 0; i < px.size(); i += 3)
	{
		count += test(RGB{px[i], px[i + 1], px[i + 2]}) ? 1 : 0;
	}
	return count;
}

bool isWhite(RGB c)
{
	return c.r > 200 && c.g > 200 && c.b > 200;
}
} // namespace

TEST_F(KXStarMapViewGLTest, PicksTheNearestStarStrictlyWithin32Pixels)
{
	// Twin and Twain share a place; Far lies out of a 250 ly jump.
	enum
	{
		OSIWA,
		TWIN,
		TWAIN,
		FAR
	};
	load({{"Osiwa", {0.0f, 0.0f, 0.0f}, 0.9f},
		  {"Twin", {2.0f, 0.0f, 0.0f}, 0.5f},
		  {"Twain", {2.0f, 0.0f, 0.0f}, 0.5f},
		  {"Far", {-3.0f, 0.0f, 0.0f}, 0.2f}});
	pinchTo32();
	map->setCurrentSystem(OSIWA);

	// An orthographic view of exactly 640 pixels per unit at depth 0, so that
	// the stars land on whole pixels: Osiwa at 320, Twin and Twain at 360,
	// Far at 260, all on row 240.
	auto frame = [this]()
	{
		map->centerOnCurrentSystem();
		map->process(1000.0f, 250.0f, COOL_DOWN);
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		glOrtho(-0.5, 0.5, -0.375, 0.375, 2.0, 4.0);
		map->draw();
	};
	frame();
	ASSERT_EQ(map->getNumClosestStars(), 4);
	const float expectedX[] = {320.0f, 360.0f, 360.0f, 260.0f};
	for (int k = 0; k < 4; ++k)
	{
		ASSERT_EQ(map->getClosestStar(k), k) << "listed by distance, then index";
		point3df p = map->getClosestStarScreenPos(k);
		EXPECT_FLOAT_EQ(p.x, expectedX[k]) << "entry " << k;
		EXPECT_FLOAT_EQ(p.y, 240.0f);
		EXPECT_FLOAT_EQ(p.z, 0.0f);
	}

	struct Case
	{
		int x;
		int picked; // star index, -1 none
	};
	const Case cases[] = {
		{228, -1},   // exactly 32 from Far
		{229, FAR},  // 31 from Far
		{345, TWIN}, // Twin 15 away beats Osiwa 25 away
		{360, TWIN}, // Twin and Twain tie: the first listed wins
	};
	for (const Case& c : cases)
	{
		frame();
		testing::internal::CaptureStdout();
		bool picked = map->checkStarClick(c.x, HEIGHT - 240);
		std::string out = testing::internal::GetCapturedStdout();
		EXPECT_EQ(picked, c.picked >= 0) << "click at " << c.x;
		if (c.picked < 0)
		{
			EXPECT_EQ(out, "");
			EXPECT_GT(map->getNumClosestStars(), 0) << "a miss keeps the list";
			continue;
		}
		EXPECT_EQ(map->getSelectedSystem(), c.picked) << "click at " << c.x;
		char expected[64];
		std::snprintf(expected, sizeof(expected), "Distance = %f ly\n", map->getStarDistance(c.picked));
		EXPECT_EQ(out, expected);
		EXPECT_EQ(map->getNumClosestStars(), 0) << "a pick empties the list";
	}

	// The selection line tells when the star is beyond the ship's jump; the
	// reachable Twin has a course of one jump.
	map->setSelectedSystem(FAR);
	map->toggleZoomLevel();
	frame();
	EXPECT_EQ(map->getSelectionText(), "Far - Safety 20% - Distance 300.00 ly - Out Of Range");
	frame();
	ASSERT_TRUE(map->checkStarClick(360, HEIGHT - 240));
	frame();
	EXPECT_EQ(map->getSelectionText(), "Twin - Safety 50% - Distance 200.00 ly");
	EXPECT_EQ(map->getCourseText(), "Course plotted - 1 jumps - 200.00 ly - Approximate Travel Time 2.50 days");
}

TEST_F(KXStarMapViewGLTest, RecentringStaysWithinTheRim)
{
	enum
	{
		OSIWA,
		RIM
	};
	load({{"Osiwa", {0.0f, 0.0f, 0.0f}, 0.9f}, {"Rim", {498.0f, 0.0f, 0.0f}, 0.5f}});
	map->setCurrentSystem(RIM);
	map->mouseScroll(100); // zoom 5: about 10 map units across the screen
	map->process(1000.0f, 900.0f, COOL_DOWN);
	ASSERT_FLOAT_EQ(map->getFocusCenter().x, 498.0f);
	drawView(false);
	point3df rim = map->getClosestStarScreenPos(0);
	ASSERT_EQ(map->getClosestStar(0), RIM);
	ASSERT_NEAR(rim.x, 320.0f, 0.5f);
	ASSERT_NEAR(rim.y, 240.0f, 0.5f);

	// A click (y from the top) on the plane left of the rim star, inside the
	// galaxy: the view moves there, on the plane, and gathers afresh.
	auto click = [this](int x, int y)
	{
		setDefaultProjectionMatrix(static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
		map->mouseDown(x, y, 1);
		map->mouseUp(x, y, 1);
	};
	click(200, 240);
	point3df moved = map->getNewFocusCenter();
	EXPECT_LT(moved.x, 497.0f);
	EXPECT_GT(moved.x, 490.0f);
	EXPECT_FLOAT_EQ(moved.y, 0.0f);
	EXPECT_EQ(map->getNumClosestStars(), 0);

	// Right of it the plane lies beyond the rim: nothing changes.
	map->process(1000.0f, 900.0f, COOL_DOWN);
	drawView(false);
	int listed = map->getNumClosestStars();
	ASSERT_GT(listed, 0);
	click(600, 240);
	EXPECT_FLOAT_EQ(map->getNewFocusCenter().x, moved.x);
	EXPECT_FLOAT_EQ(map->getNewFocusCenter().z, moved.z);
	EXPECT_EQ(map->getNumClosestStars(), listed);

	// The middle of the screen is the point looked at.
	click(320, 240);
	EXPECT_NEAR(map->getNewFocusCenter().x, moved.x, 0.05f);
	EXPECT_NEAR(map->getNewFocusCenter().z, moved.z, 0.05f);
}

TEST_F(KXStarMapViewGLTest, OsiwaNeighbourhoodWithNamesJumpsSelectionAndCourse)
{
	// The generated galaxy, with the fonts the overlay names stars in.
	makeMap();
	int osiwa = map->findSystem("Osiwa");
	ASSERT_GE(osiwa, 0);
	ConfigManager config;
	config.initFonts();
	ConfigManager* previous = getConfigManager();
	setConfigManager(&config);
	ASSERT_NE(config.getNormalUIFont(), nullptr);

	// A standard drive reaches 900 ly. Half-second frames flip the selection
	// pulse fully on and off; an odd count leaves it on.
	const float range = 900.0f;
	map->setCurrentSystem(osiwa);
	map->mouseScroll(45); // zoom 50
	for (int frame = 0; frame < 5; ++frame)
	{
		map->process(500.0f, range, COOL_DOWN);
	}
	ASSERT_FLOAT_EQ(map->getFocusCenter().x, map->getStarPosition(osiwa).x) << "the view has come to Osiwa";
	ASSERT_EQ(map->getNumClosestStars(), KXStarMapManager::MAX_CLOSEST_STARS);
	ASSERT_GT(map->getNumTravelPaths(0), 0) << "Osiwa has neighbours one jump away";
	drawView(true);
	keepRender("starmap-osiwa", WIDTH, HEIGHT);

	// The names are written beside the stars, and each star on screen wears
	// its safety disc.
	int named = 0;
	int white = 0;
	for (int k = 0; k < map->getNumClosestStars(); ++k)
	{
		point3df p = map->getClosestStarScreenPos(k);
		if (p.z < 1.0f && p.x > 20.0f && p.x < WIDTH - 80.0f && p.y > 20.0f && p.y < HEIGHT - 20.0f)
		{
			++named;
			white += countAround(static_cast<int>(p.x) + 30, static_cast<int>(p.y), 6, isWhite);
		}
	}
	EXPECT_GT(named, 10);
	EXPECT_GT(white, 4 * named) << "white names beside the stars";
	point3df home = map->getClosestStarScreenPos(0);
	ASSERT_EQ(map->getClosestStar(0), osiwa);
	// Osiwa's disc is green (safety 0.85); its marker ticks are bright green.
	RGB disc = pixelAt(static_cast<int>(home.x) - 5, static_cast<int>(home.y) + 4);
	EXPECT_GT(disc.g, disc.r);
	// (The right-hand tick lies under the star's own name.)
	auto markerGreen = [](RGB c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60; };
	EXPECT_GT(countAround(static_cast<int>(home.x) - 12, static_cast<int>(home.y), 1, markerGreen), 0);
	EXPECT_GT(countAround(static_cast<int>(home.x), static_cast<int>(home.y) - 12, 1, markerGreen), 0);

	// A neighbour one jump away, picked by a click on it.
	int entry = map->getTravelPathStar(0, 0);
	int neighbour = map->getClosestStar(entry);
	point3df at = map->getClosestStarScreenPos(entry);
	testing::internal::CaptureStdout();
	map->mouseDown(static_cast<int>(at.x), HEIGHT - static_cast<int>(at.y), 1);
	map->mouseUp(static_cast<int>(at.x), HEIGHT - static_cast<int>(at.y), 1);
	std::string out = testing::internal::GetCapturedStdout();
	ASSERT_EQ(map->getSelectedSystem(), neighbour);
	float d = 0.0f;
	ASSERT_EQ(std::sscanf(out.c_str(), "Distance = %f ly", &d), 1) << out;
	EXPECT_GT(d, 0.0f);
	EXPECT_LE(d, range);
	ASSERT_TRUE(map->getCoursePlotted());
	EXPECT_EQ(map->getCourseLength(), 2);

	// The view settles on the neighbour: it sits in the middle of the screen
	// inside the pulsing selection circle with its four ticks.
	map->process(500.0f, range, COOL_DOWN);
	map->process(500.0f, range, COOL_DOWN);
	drawView(true);
	keepRender("starmap-osiwa-picked", WIDTH, HEIGHT);
	EXPECT_EQ(map->getClosestStar(map->getSelectedStarEntry()), neighbour);
	// Other stars' translucent discs may tint parts of it.
	auto bright = [](RGB c) { return c.r + c.g + c.b > 480; };
	point3df mark = map->getClosestStarScreenPos(map->getSelectedStarEntry());
	const int cx = static_cast<int>(mark.x), cy = static_cast<int>(mark.y);
	EXPECT_NEAR(mark.x, 320.0f, 0.5f);
	EXPECT_NEAR(mark.y, 240.0f, 0.5f);
	int ring = 0;
	for (int a = 0; a < 360; a += 10)
	{
		double rad = a * 3.14159265 / 180.0;
		int x = cx + static_cast<int>(std::lround(10.0 * std::cos(rad)));
		int y = cy + static_cast<int>(std::lround(10.0 * std::sin(rad)));
		ring += countAround(x, y, 1, bright) > 0 ? 1 : 0;
	}
	EXPECT_GT(ring, 27) << "the circle";
	int ticks = 0;
	const int tickAt[4][2] = {{-12, 0}, {12, 0}, {0, -12}, {0, 12}};
	for (const auto& t : tickAt)
	{
		ticks += countAround(cx + t[0], cy + t[1], 1, bright) > 0 ? 1 : 0;
	}
	EXPECT_GE(ticks, 3) << "the four ticks (one may lie under the name)";
	EXPECT_NE(map->getSelectionText().find(map->getStarName(neighbour)), std::string::npos);

	// Zoomed a little out no jump lines are drawn, and the course line from
	// Osiwa to the neighbour shows in its own green.
	map->mouseScroll(-1);
	map->process(500.0f, range, COOL_DOWN);
	drawView(true);
	keepRender("starmap-course", WIDTH, HEIGHT);
	EXPECT_EQ(map->getNumClosestStars(), 0);
	point3df from = map->getCurrentStarScreenPos();
	int mx = static_cast<int>((from.x + 320.0f) / 2.0f);
	int my = static_cast<int>((from.y + 240.0f) / 2.0f);
	auto courseGreen = [](RGB c) { return c.g > 120 && c.g > c.r + 30 && c.g > c.b + 30; };
	EXPECT_GT(countAround(mx, my, 2, courseGreen), 0) << "course line half way from Osiwa";
	EXPECT_EQ(countAround(mx, my + 40, 2, courseGreen), 0) << "and not beside it";
	setConfigManager(previous);
}
