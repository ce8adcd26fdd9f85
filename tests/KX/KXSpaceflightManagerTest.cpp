// KXSpaceflightManagerTest.cpp
// The flight manager's arithmetic that needs no window: the lens flare's
// scale, mouse steering, the chase camera's offset and its zoom target. The
// running frame, pages and input are tested in KXSpaceflightManagerGLTest.
#include "KX/KXSpaceflightManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(KXSpaceflightManager, FlareScaleFollowsTheCameraDistance)
{
	struct Case
	{
		float distance;
		float scale;
	};
	// Far away the flare stays visible at 0.1; close in, anything above 1.5
	// drops to 1.25 rather than growing; at the star itself it is 1.
	const Case cases[] = {{54000.0f, 0.1f}, {4000.0f, 1.35f}, {3600.0f, 1.5f},
						  {3000.0f, 1.25f}, {100.0f, 1.25f},  {0.0f, 1.0f}};
	for (const Case& c : cases)
	{
		EXPECT_NEAR(KXSpaceflightManager::flareScale(c.distance), c.scale, 1e-5f) << c.distance;
	}
}

TEST(KXSpaceflightManager, SunProbeStaysInsideTheWindow)
{
	struct Case
	{
		point3df p;
		bool onScreen;
	};
	const Case cases[] = {
		{{0.0f, 0.0f, 0.5f}, true},      {{1279.5f, 719.5f, 0.5f}, true}, {{1280.0f, 300.0f, 0.5f}, false},
		{{640.0f, 720.0f, 0.5f}, false}, {{-0.5f, 300.0f, 0.5f}, false},  {{640.0f, -1.0f, 0.5f}, false},
		{{640.0f, 360.0f, 1.0f}, false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(KXSpaceflightManager::isOnScreen(c.p, 1280, 720), c.onScreen)
			<< c.p.x << ", " << c.p.y << ", " << c.p.z;
	}
}

TEST(KXSpaceflightManager, MouseSteeringHasADeadZoneAndSaturates)
{
	struct Case
	{
		int x;
		float magnitude;
	};
	// A 1280-pixel context: centre line 640, full turn at 160 pixels.
	const Case cases[] = {{640, 0.0f}, {671, 0.0f}, {609, 0.0f},  {672, 0.2f},  {608, -0.2f},
						  {720, 0.5f}, {800, 1.0f}, {1279, 1.0f}, {480, -1.0f}, {0, -1.0f}};
	for (const Case& c : cases)
	{
		EXPECT_FLOAT_EQ(KXSpaceflightManager::mouseSteerMagnitude(c.x, 1280), c.magnitude) << c.x;
	}
}

TEST(KXSpaceflightManager, ChaseOffsetGrowsWithZoomAndUndock)
{
	struct Case
	{
		float zoom;
		float undock;
		float length;
	};
	const Case cases[] = {{0.0f, 1.0f, std::sqrt(97.0f)},
						  {1.0f, 1.0f, std::sqrt(97.0f) + 10.0f},
						  {5.0f, 1.0f, std::sqrt(97.0f) + 50.0f},
						  // At the start of an undock the camera is at the base offset.
						  {5.0f, 0.0f, std::sqrt(97.0f)}};
	for (const Case& c : cases)
	{
		point3df o = KXSpaceflightManager::chaseOffset(c.zoom, c.undock);
		EXPECT_NEAR(magnitude(o), c.length, 1e-3f) << c.zoom << " " << c.undock;
		// Always behind and above the ship, along the same line.
		EXPECT_FLOAT_EQ(o.x, 0.0f);
		EXPECT_NEAR(o.y / o.z, 4.0f / 9.0f, 1e-5f);
	}
}

TEST(KXSpaceflightManager, UndockFractionWithoutDividingByZero)
{
	EXPECT_FLOAT_EQ(KXSpaceflightManager::undockFraction(4.0f, 4.0f), 0.0f);
	EXPECT_FLOAT_EQ(KXSpaceflightManager::undockFraction(4.0f, 1.0f), 0.75f);
	EXPECT_FLOAT_EQ(KXSpaceflightManager::undockFraction(4.0f, 0.0f), 1.0f);
	// An undock time of 0 is over at once.
	EXPECT_FLOAT_EQ(KXSpaceflightManager::undockFraction(0.0f, 2.0f), 1.0f);
}

TEST(KXSpaceflightManager, CameraZoomTargetFromShipsAndStations)
{
	using Station = KXSpaceflightManager::StationRange;
	struct Case
	{
		const char* what;
		float zoomCur;
		std::vector<float> ships;
		std::vector<Station> stations;
		float target;
		float direction;
		int closestStation;
	};
	const Case cases[] = {
		{"nobody near", 0.0f, {}, {}, 1.0f, 1.0f, -1},
		{"ship at 10", 1.0f, {10.0f}, {}, 0.5f, -1.0f, -1},
		{"ship at 5", 1.0f, {5.0f}, {}, 0.0f, -1.0f, -1},
		{"ship at 15", 0.0f, {15.0f}, {}, 1.0f, 1.0f, -1},
		{"nearest of three", 0.0f, {30.0f, 12.0f, 7.0f}, {}, 0.2f, 1.0f, -1},
		{"one ship within 5 decides", 1.0f, {14.0f, 3.0f, 8.0f}, {}, 0.0f, -1.0f, -1},
		{"back out past 15", 0.2f, {40.0f}, {}, 1.0f, 1.0f, -1},
		// Inside 5 times the station's radius the station wins, even over a
		// ship within 5 units.
		{"station range", 1.0f, {3.0f}, {{49.0f, 10.0f}}, 5.0f, 1.0f, 0},
		{"at the range edge", 1.0f, {}, {{50.0f, 10.0f}}, 1.0f, 1.0f, -1},
		{"higher station wins", 1.0f, {}, {{20.0f, 10.0f}, {500.0f, 10.0f}, {30.0f, 10.0f}}, 5.0f, 1.0f, 2},
		{"zoomed past the station", 6.0f, {}, {{20.0f, 10.0f}}, 5.0f, -1.0f, 0},
	};
	for (const Case& c : cases)
	{
		KXSpaceflightManager::CameraTarget t = KXSpaceflightManager::cameraTarget(c.zoomCur, c.ships, c.stations);
		EXPECT_FLOAT_EQ(t.target, c.target) << c.what;
		EXPECT_EQ(t.direction, c.direction) << c.what;
		EXPECT_EQ(t.closestStation, c.closestStation) << c.what;
	}
}

TEST(KXSpaceflightManager, MarketDifferenceTextAndColour)
{
	struct Case
	{
		int here, there;
		const char* text;
		color colour;
	};
	const color red = {1.0f, 0.0f, 0.0f, 1.0f};
	const color green = {0.0f, 1.0f, 0.0f, 1.0f};
	const color white = {1.0f, 1.0f, 1.0f, 1.0f};
	// Dearer here: the remote market is cheaper and reads red; cheaper here
	// reads green; equal prices read "+0" in white.
	const Case cases[] = {
		{120, 100, "-20", red},
		{100, 120, "+20", green},
		{100, 100, "+0", white},
		{1, 0, "-1", red},
		{0, 2147483647, "+2147483647", green},
	};
	for (const Case& c : cases)
	{
		const KXSpaceflightManager::PriceDifference d = KXSpaceflightManager::priceDifference(c.here, c.there);
		EXPECT_EQ(d.text, c.text) << c.here << " " << c.there;
		EXPECT_EQ(d.colour.r, c.colour.r) << c.here << " " << c.there;
		EXPECT_EQ(d.colour.g, c.colour.g) << c.here << " " << c.there;
		EXPECT_EQ(d.colour.b, c.colour.b) << c.here << " " << c.there;
		EXPECT_EQ(d.colour.a, c.colour.a) << c.here << " " << c.there;
	}
}
