// KXSpaceflightManagerGLTest.cpp
// The whole game built by the flight manager at 1280x720 and driven through
// its frame with a test clock and queued input, as the main loop drives it:
// the world update's order, the timers, the title, pause and map states, the
// pause key, mouse steering and the turn keys, the pages and their buttons.
// Building and destroying it here is also the leak check of the ASan build.
#include "CFont/CFont.h"
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "Events/KeyEvent.h"
#include "Events/MouseWheelEvent.h"
#include "Events/TouchEvent.h"
#include "KX/KXGameConsole.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStockMarket.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMarket.h"
#include "KX/KXSystemShips.h"
#include "Menus/GUIAmountPopup.h"
#include "Menus/GUIDropDown.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUIRadialMenu.h"
#include "Menus/GUISlider.h"
#include "Menus/GUITable.h"
#include "Music/MusicQueue.h"
#include "Support/rnghelper.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHControlsManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "support/FlightGLTest.h"
#include "support/GLTestWindow.h"
#include "support/RenderShots.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int W = FlightGLTest::W;
constexpr int H = FlightGLTest::H;

// Where button grey begins and ends along a row or a column of what was
// drawn: the edges of a button (its caption, in the middle, is not asked).
struct Span
{
	int first;
	int last;
};
bool isButtonGrey(const unsigned char* px)
{
	return px[0] > 70 && px[0] == px[1] && px[1] == px[2];
}
Span greySpan(const std::vector<unsigned char>& px, int offset)
{
	Span span = {-1, -1};
	for (int i = 0; i < static_cast<int>(px.size() / 3); i++)
	{
		if (isButtonGrey(&px[3 * i]))
		{
			span.last = offset + i;
			if (span.first < 0)
			{
				span.first = offset + i;
			}
		}
	}
	return span;
}
// The brightest channel of any pixel read.
int brightest(const std::vector<unsigned char>& px)
{
	return px.empty() ? 0 : *std::max_element(px.begin(), px.end());
}
Span greyInRow(int y)
{
	return greySpan(readPixels(0, y, W, 1), 0);
}
Span greyInColumn(int x, int from, int to)
{
	return greySpan(readPixels(x, from, 1, to - from), from);
}

class KXSpaceflightManagerGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(FlightGLTest::SetUp());
		flight->setStepObserver([this](const char* call) { calls.push_back(call); });
	}

	std::vector<std::string> worldCallsOfOneFrame(unsigned int ms)
	{
		calls.clear();
		frame(ms);
		return calls;
	}

	// '~', a console line, Return.
	void consoleLine(const std::string& line)
	{
		typed(96, '~');
		for (char c : line)
		{
			typed(c, c);
		}
		typed(13, 13);
		settle(3);
	}

	// The page that is up, alone on black.
	void drawPagesOnBlack()
	{
		VYX* scene = flight->getScene();
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		scene->draw2DStart();
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_LIGHTING);
		flight->getPageManager()->draw();
		scene->draw2DEnd();
		glFinish();
	}
	// A menu button 1240 x 32 with its lower-left corner at (20, y).
	static void expectButtonAt(int y)
	{
		Span row = greyInRow(y + 16);
		EXPECT_EQ(row.first, 20) << y;
		EXPECT_EQ(row.last, 20 + 1240 - 1) << y;
		Span column = greyInColumn(100, y - 10, y + 42);
		EXPECT_EQ(column.first, y) << y;
		EXPECT_EQ(column.last, y + 32 - 1) << y;
	}

	std::vector<std::string> calls;
};

} // namespace

TEST_F(KXSpaceflightManagerGLTest, OpensOnTheTitleWithTheThirteenPagesInOrder)
{
	EXPECT_TRUE(flight->isTitleShown());
	EXPECT_FALSE(flight->isPaused());
	GUIPageManager* ui = flight->getPageManager();
	const char* names[] = {"Home",      "Pause",          "LoadGame",      "SaveGame", "StarMap",
						   "SystemMap", "RemoteSystem",   "SystemMarket",  "Title",    "Main",
						   "Options",   "KeyboardConfig", "JoystickConfig"};
	for (int i = 0; i < 13; i++)
	{
		EXPECT_EQ(ui->getPageID(names[i]), i + 1) << names[i];
	}
	// The station screens and the ship menu add theirs after these.
	EXPECT_EQ(currentPageName(), "Title");
	EXPECT_STREQ(flight->getFrameRateLine(), "--INIT--");

	// The radial ship menu: seven options, dock and comms off.
	GUIRadialMenu* menu = flight->getShipMenu();
	ASSERT_NE(menu, nullptr);
	ASSERT_EQ(menu->getNumOptions(), 7);
	for (int i = 0; i < 7; i++)
	{
		EXPECT_EQ(menu->isOptionActive(i), i != 3 && i != 4) << i;
	}
	ASSERT_NE(flight->getPlayerShip(), nullptr);
	EXPECT_EQ(getGameManager()->getSpaceflightManager(), flight.get());
}

TEST_F(KXSpaceflightManagerGLTest, StartsAtOsiwaOverItsFourthPlanetWithItsSpaceSong)
{
	KXGameManager* game = getGameManager();
	KXStarSystemManager* systems = game->getSystemManager();
	KXStarSystem* osiwa = systems->getCurrentSystem();
	ASSERT_NE(osiwa, nullptr);
	EXPECT_TRUE(systems->isPlayerSystemActive());
	EXPECT_STREQ(osiwa->getSystemName(), "Osiwa");
	EXPECT_EQ(game->getStarMapManager()->getCurrentSystem(), game->getStarMapManager()->findSystem("Osiwa"));
	// On the flight plane above body 4, not down among the bodies.
	ASSERT_NE(systems->getBody(4), nullptr);
	const point3df planet = *systems->getBody(4)->getBodyObject()->getPos();
	const point3df ship = *flight->getPlayerShip()->getPos();
	EXPECT_FLOAT_EQ(ship.x, planet.x);
	EXPECT_FLOAT_EQ(ship.z, planet.z);
	EXPECT_EQ(ship.y, 0.0f);
	// An agrarian system, whose space song is in the song list and queued.
	MusicQueue* music = game->getMusicQueue();
	EXPECT_EQ(osiwa->getTechType(), 1);
	EXPECT_GE(music->getSongIDFromSystem(osiwa, SONG_TYPE_SPACE), 0);
	EXPECT_EQ(music->getNumQueuedSongs(), 1);
}

TEST_F(KXSpaceflightManagerGLTest, TitleRunsOnlyGuiAndDrawing)
{
	KXStarMapManager* galaxy = getGameManager()->getStarMapManager();
	const float yaw = galaxy->getYaw();
	for (int i = 0; i < 5; i++)
	{
		EXPECT_TRUE(worldCallsOfOneFrame(20).empty());
		EXPECT_TRUE(flight->isDrawUpdate());
	}
	EXPECT_EQ(getGameManager()->getElapsedTime(), 0u);
	// The galaxy behind the title turns 2.5 degrees a second.
	EXPECT_NEAR(std::fmod(yaw - galaxy->getYaw() + 360.0f, 360.0f), 0.25f, 1e-3f);
	// Keys do nothing on the title, the pause key included.
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	EXPECT_FALSE(flight->isPaused());
	EXPECT_EQ(currentPageName(), "Title");
}

TEST_F(KXSpaceflightManagerGLTest, FrameRateLineAfterThirtyDrawnFrames)
{
	for (int i = 0; i < 30; i++)
	{
		frame(20);
	}
	EXPECT_STREQ(flight->getFrameRateLine(), "--INIT--");
	// The next call finds 30 frames drawn in 620 ms.
	frame(20);
	EXPECT_STREQ(flight->getFrameRateLine(), "Vantrel 0.2.2 BETA FPS 48.39\n");
}

TEST_F(KXSpaceflightManagerGLTest, WorldUpdateRunsInTheGamesOrder)
{
	startFlight();
	// A frame of 20 ms is past the 1/60 s of the trails and dust.
	const std::vector<std::string> expected = {
		"ticker",     "missions",     "physics",  "ships", "camera",   "trails", "dust",
		"shots",      "beams",        "missiles", "hud",   "system",   "flare",  "npcs",
		"explosions", "explosions3d", "hits",     "junk",  "controls", "clock",  "bus",
	};
	EXPECT_EQ(worldCallsOfOneFrame(20), expected);

	// Held keys bring in the control state, and the low-rate pair waits for
	// its 1/60 s.
	key(TQE_KEYDOWN, C_KEY_THROTTLEUP);
	frame(20);
	std::vector<std::string> withKey = worldCallsOfOneFrame(10);
	EXPECT_EQ(std::count(withKey.begin(), withKey.end(), "controlState"), 1);
	EXPECT_EQ(std::count(withKey.begin(), withKey.end(), "trails"), 0);
	EXPECT_EQ(withKey.back(), "bus");
}

TEST_F(KXSpaceflightManagerGLTest, TwoCallsInOneMillisecondDoNeitherInputNorDrawing)
{
	startFlight();
	frame(20);
	ASSERT_TRUE(flight->isDrawUpdate());
	// Queued now, within the same millisecond: not read, not drawn, and the
	// world still runs, with no time passing.
	key(TQE_KEYDOWN, C_KEY_TOGGLE_CAMERA);
	key(TQE_KEYUP, C_KEY_TOGGLE_CAMERA);
	std::vector<std::string> second = worldCallsOfOneFrame(0);
	EXPECT_FALSE(flight->isDrawUpdate());
	EXPECT_EQ(queue.getNumEvents(), 2);
	EXPECT_FALSE(second.empty());
	EXPECT_EQ(std::count(second.begin(), second.end(), "trails"), 0);
	// The next frame past 1/60 s takes both.
	frame(17);
	EXPECT_EQ(queue.getNumEvents(), 0);
	EXPECT_TRUE(flight->isFirstPerson());
	EXPECT_TRUE(flight->isDrawUpdate());
}

TEST_F(KXSpaceflightManagerGLTest, StallIsReportedOnceAndDropped)
{
	startFlight();
	KXGameManager* game = getGameManager();
	// Just past a game minute: the clock holds less than 0.1 s towards the next.
	unsigned int minutes = game->getElapsedTime();
	while (game->getElapsedTime() == minutes)
	{
		frame(100);
	}
	minutes = game->getElapsedTime();
	frame(800);
	EXPECT_EQ(game->getElapsedTime(), minutes);
	testing::internal::CaptureStdout();
	frame(1500);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "PROCESS GREATER THAN ONE SECOND!\n");
	// Made up, the stall would have added two game minutes; dropped, the
	// next 250 ms only complete the one under way.
	EXPECT_EQ(game->getElapsedTime(), minutes);
	frame(250);
	EXPECT_EQ(game->getElapsedTime(), minutes + 1);
}

TEST_F(KXSpaceflightManagerGLTest, PauseAndTheStarMapStopTheWorld)
{
	startFlight();
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	frame(20);
	EXPECT_TRUE(flight->isPaused());
	const unsigned int minutes = getGameManager()->getElapsedTime();
	for (int i = 0; i < 60; i++)
	{
		EXPECT_TRUE(worldCallsOfOneFrame(20).empty());
	}
	EXPECT_EQ(getGameManager()->getElapsedTime(), minutes);
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	EXPECT_FALSE(flight->isPaused());
	EXPECT_EQ(currentPageName(), "Home");

	// The star map pauses the world and blocks flight keys; closing it clears
	// the pause, whatever set it.
	sfRadialCallback(flight.get(), 2);
	settle();
	EXPECT_TRUE(flight->isStarMapShown());
	EXPECT_TRUE(flight->isPaused());
	EXPECT_EQ(currentPageName(), "StarMap");
	EXPECT_TRUE(worldCallsOfOneFrame(20).empty());
	key(TQE_KEYDOWN, C_KEY_THROTTLEUP);
	settle();
	EXPECT_EQ(flight->getThrustKeyTimer(), 0.0f);
	flight->setPauseResume(true);
	click(W - 40 + 16, H - 40 + 16);
	EXPECT_FALSE(flight->isStarMapShown());
	EXPECT_FALSE(flight->isPaused());
	EXPECT_EQ(currentPageName(), "Home");
	EXPECT_FALSE(worldCallsOfOneFrame(20).empty());

	// The system map leaves the world running.
	sfRadialCallback(flight.get(), 1);
	settle();
	EXPECT_TRUE(flight->isSystemMapShown());
	EXPECT_FALSE(flight->isPaused());
	EXPECT_FALSE(worldCallsOfOneFrame(20).empty());
	click(W - 40 + 16, H - 40 + 16);
	EXPECT_FALSE(flight->isSystemMapShown());
	EXPECT_EQ(currentPageName(), "Home");
}

TEST_F(KXSpaceflightManagerGLTest, StationRangeSwitchesTheDockOptionAndDockingBlocksFlightKeys)
{
	startFlight();
	KXStationManager* stations = getGameManager()->getSystemManager()->getStationManager();
	ASSERT_NE(stations, nullptr);
	ASSERT_GT(stations->getNumStations(), 0);
	const point3df station = *stations->getStation(0)->getPos();
	const float range = 5.0f * stations->getMaxRadius(0);
	VYXObject* ship = flight->getPlayerShip()->getShipObject();
	ZPHObjectPhysics* physics = getGameManager()->getPhysicsManager();
	auto placeShip = [&](float offset)
	{
		ship->setPos(point3df{station.x + offset, 0.0f, station.z});
		physics->updateObjectPosition(ship);
	};
	GUIRadialMenu* menu = flight->getShipMenu();

	placeShip(0.5f * range);
	frame(20);
	EXPECT_EQ(flight->getClosestStation(), 0);
	EXPECT_FLOAT_EQ(flight->getCameraZoomTarget(), 5.0f);
	EXPECT_TRUE(menu->isOptionActive(3));
	// Off in the very update that leaves the range.
	placeShip(2.0f * range);
	frame(20);
	EXPECT_EQ(flight->getClosestStation(), -1);
	EXPECT_FALSE(menu->isOptionActive(3));

	// Docked: the world and the clock run and the station view with them;
	// flight keys do nothing, the pause key still pauses.
	placeShip(0.5f * range);
	frame(20);
	flight->setStation(true);
	ASSERT_TRUE(flight->isStationShown());
	ASSERT_TRUE(flight->isControlsPaused());
	std::vector<std::string> docked = worldCallsOfOneFrame(20);
	EXPECT_EQ(std::count(docked.begin(), docked.end(), "station"), 1);
	EXPECT_EQ(docked.back(), "bus");
	const unsigned int minutes = getGameManager()->getElapsedTime();
	key(TQE_KEYDOWN, C_KEY_THROTTLEUP);
	settle(20, 100);
	EXPECT_EQ(flight->getThrustKeyTimer(), 0.0f);
	EXPECT_FALSE(flight->getControls()->isLeftStickActive());
	EXPECT_GT(getGameManager()->getElapsedTime(), minutes);
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle(2, 20);
	EXPECT_TRUE(flight->isPaused());
}

TEST_F(KXSpaceflightManagerGLTest, SteeringEndsTheLaunchDriftButNeverALaunchStillWaiting)
{
	startFlight();
	KXStationManager* stations = getGameManager()->getSystemManager()->getStationManager();
	ASSERT_NE(stations, nullptr);
	VYXObject* ship = flight->getPlayerShip()->getShipObject();
	const point3df station = *stations->getStation(0)->getPos();
	ship->setPos(point3df{station.x + 2.0f * stations->getMaxRadius(0), 0.0f, station.z});
	getGameManager()->getPhysicsManager()->updateObjectPosition(ship);
	frame(20);
	flight->setStation(true);
	ASSERT_TRUE(flight->isStationShown());
	KXSystemShips* ships = getGameManager()->getSystemShips();
	ASSERT_TRUE(ships->isShipDocked(0));

	// Ships waiting to dock in every bay hold the launch back; steering
	// meanwhile must not give up the station.
	const int bays = stations->getNumLaunchBays(0);
	std::vector<std::pair<int, int>> arrivals;
	for (int i = 0; i < bays; i++)
	{
		arrivals.push_back({9000 + i, stations->requestDockingBay(0, 9000 + i)});
	}
	flight->setStation(false);
	key(TQE_KEYDOWN, C_KEY_THROTTLEUP);
	frame(20);
	frame(20);
	frame(20);
	ASSERT_TRUE(flight->getControls()->isLeftStickActive());
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_EQ(ships->getDockStation(0), 0) << "still docked at its station";
	EXPECT_TRUE(ships->isShipUndocking(0)) << "the launch still waits";

	// Out in the drift, steering hands the controls back at once.
	for (auto [id, bay] : arrivals)
	{
		stations->releaseDockingBay(0, id, bay);
	}
	for (int i = 0; i < 200 && ships->isShipDocked(0); i++)
	{
		frame(20);
	}
	ASSERT_FALSE(ships->isShipDocked(0)) << "the launch never came";
	frame(20);
	EXPECT_FALSE(ships->isShipUndocking(0));
	EXPECT_FALSE(flight->getPlayerShip()->isControlsDisabled());
	key(TQE_KEYUP, C_KEY_THROTTLEUP);
	frame(20);
}

// The dock option into the station hub, a purchase at the stock market, and
// "Launch" back out through the launch bay.
TEST_F(KXSpaceflightManagerGLTest, DockTradeAndLaunchThroughTheStationHub)
{
	startFlight();
	KXGameManager* game = getGameManager();
	KXStationManager* stations = game->getSystemManager()->getStationManager();
	ASSERT_GT(stations->getNumStations(), 0);
	VYXObject* ship = flight->getPlayerShip()->getShipObject();
	const point3df station = *stations->getStation(0)->getPos();
	ship->setPos(point3df{station.x + 2.0f * stations->getMaxRadius(0), 0.0f, station.z});
	game->getPhysicsManager()->updateObjectPosition(ship);
	frame(20);
	ASSERT_TRUE(flight->getShipMenu()->isOptionActive(3));

	sfRadialCallback(flight.get(), 3);
	EXPECT_TRUE(flight->isStationShown());
	EXPECT_EQ(currentPageName(), "StationMain");
	KXSystemShips* ships = game->getSystemShips();
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_EQ(stations->getStationShipStorage(0)->getNumShips(), 1);

	// Ten units of Antimatter into the hold.
	KXStationViewManager* hub = game->getStationViewManager();
	hub->openStockMarket();
	settle();
	KXStationStockMarket* market = hub->getStockMarket();
	const int antimatter = game->getMarketManager()->getItemIdx("Antimatter");
	const int price = game->getSystemMarket()->getItemPrice(antimatter);
	market->getMarketTable()->setSelected(antimatter);
	market->clickBuy();
	market->getAmountPopup()->setCurrentAmount(10);
	market->acceptBuySellWindow();
	EXPECT_EQ(game->getPlayerManager()->getCredits(), 10000 - 10 * price);
	EXPECT_EQ(flight->getPlayerShip()->getInventory()->getItemAmount(ITEM_GOODS, antimatter, 0), 10);
	ssmExitStockMarketCallback();
	settle();

	// "Launch": back to flight at once; the ship leaves through a bay, with
	// its cargo, and gets its controls back after the drift.
	svmExitStationCallback();
	EXPECT_FALSE(flight->isStationShown());
	EXPECT_FALSE(flight->isControlsPaused());
	EXPECT_EQ(currentPageName(), "Home");
	settle(20, 100);
	EXPECT_FALSE(ships->isShipDocked(0));
	EXPECT_EQ(stations->getStationShipStorage(0)->getNumShips(), 0);
	EXPECT_EQ(flight->getPlayerShip()->getInventory()->getItemAmount(ITEM_GOODS, antimatter, 0), 10);
	settle(60, 200);
	EXPECT_FALSE(flight->getPlayerShip()->isControlsDisabled());
}

TEST_F(KXSpaceflightManagerGLTest, ShipMenuOpensBothMapsThatCloseBackToFlight)
{
	startFlight();
	GUIRadialMenu* menu = flight->getShipMenu();
	// A click on the ship opens the ring; a click on an icon chooses it.
	auto chooseOption = [&](int option)
	{
		const point2di centre = menu->getPos();
		click(centre.x, centre.y);
		ASSERT_TRUE(menu->isExpanded());
		const point2df icon = menu->getOptionPos(option);
		click(static_cast<int>(icon.x), static_cast<int>(icon.y));
	};

	// The galaxy icon: the star map, zoomed in on Osiwa's neighbourhood with
	// the closest stars named; a click on a neighbour plots a course to it.
	chooseOption(2);
	ASSERT_TRUE(flight->isStarMapShown());
	KXStarMapManager* galaxy = getGameManager()->getStarMapManager();
	// The wheel brings it close enough for the names.
	for (int notch = 0; notch < 50; notch++)
	{
		auto* wheel = new MouseWheelEvent();
		wheel->type = TQE_MOUSEWHEELDOWN;
		wheel->wheelDir = 1;
		wheel->x = W / 2;
		wheel->y = H / 2;
		push(wheel);
	}
	settle(30);
	EXPECT_LE(galaxy->getZoom(), 50.0f);
	ASSERT_GT(galaxy->getNumClosestStars(), 1);
	int neighbour = -1;
	for (int i = 0; i < galaxy->getNumClosestStars() && neighbour < 0; i++)
	{
		const point3df at = galaxy->getClosestStarScreenPos(i);
		if (galaxy->getClosestStar(i) != galaxy->getCurrentSystem() && at.z < 1.0f && at.x > 60 && at.x < W - 60 &&
			at.y > 120 && at.y < H - 60)
		{
			neighbour = i;
		}
	}
	ASSERT_GE(neighbour, 0);
	const int star = galaxy->getClosestStar(neighbour);
	const point3df at = galaxy->getClosestStarScreenPos(neighbour);
	testing::internal::CaptureStdout();
	click(static_cast<int>(at.x), static_cast<int>(at.y));
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Distance = "), std::string::npos) << out;
	EXPECT_EQ(galaxy->getSelectedSystem(), star);
	EXPECT_TRUE(galaxy->getCoursePlotted());
	click(W - 40 + 16, H - 40 + 16);
	EXPECT_FALSE(flight->isStarMapShown());
	EXPECT_EQ(currentPageName(), "Home");

	// The system icon: the system map with Osiwa's overview.
	chooseOption(1);
	ASSERT_TRUE(flight->isSystemMapShown());
	const std::vector<std::string> overview = getGameManager()->getSystemManager()->getOverviewLines();
	ASSERT_GE(overview.size(), 2u);
	EXPECT_EQ(overview[0], "Current System Overview");
	EXPECT_EQ(overview[1], "System name: Osiwa");
	click(W - 40 + 16, H - 40 + 16);
	EXPECT_FALSE(flight->isSystemMapShown());
	EXPECT_EQ(currentPageName(), "Home");
	EXPECT_FALSE(worldCallsOfOneFrame(20).empty());
}

TEST_F(KXSpaceflightManagerGLTest, PauseKeyResumesOnlyFromThePausePage)
{
	startFlight();
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	ASSERT_TRUE(flight->isPaused());
	ASSERT_EQ(currentPageName(), "Pause");
	// Options over the pause page: the pause key leaves the game paused.
	click(W / 2, 288);
	ASSERT_EQ(currentPageName(), "Options");
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	EXPECT_TRUE(flight->isPaused());
	EXPECT_EQ(currentPageName(), "Options");
	// Cancel returns to "Pause", where the key resumes to flight.
	click(W / 2 + 20, 45);
	ASSERT_EQ(currentPageName(), "Pause");
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	EXPECT_FALSE(flight->isPaused());
	EXPECT_EQ(currentPageName(), "Home");
}

TEST_F(KXSpaceflightManagerGLTest, MouseSteeringFollowsThePointer)
{
	startFlight();
	key(TQE_KEYUP, C_KEY_TOGGLE_MOUSE_CONTROL);
	settle(2, 20);
	ASSERT_TRUE(flight->isMouseControlActive());
	struct Case
	{
		int x;
		float magnitude;
	};
	const Case cases[] = {{W / 2 + 31, 0.0f}, {W / 2 - 31, 0.0f},  {W / 2 + 160, 1.0f},
						  {W - 1, 1.0f},      {W / 2 - 80, -0.5f}, {0, -1.0f}};
	for (const Case& c : cases)
	{
		pointer(TQE_TOUCHMOVE, c.x, 300, -1);
		settle(2, 20);
		EXPECT_FLOAT_EQ(flight->getMouseControlMagnitude(), c.magnitude) << c.x;
		// The steering reaches the stick through the control state.
		EXPECT_FLOAT_EQ(flight->getControls()->getYawMag(), 50.0f * c.magnitude) << c.x;
	}
	// A drag (a button held) does not steer.
	pointer(TQE_TOUCHMOVE, W / 2 + 160, 300, 1);
	settle(2, 20);
	EXPECT_FLOAT_EQ(flight->getMouseControlMagnitude(), -1.0f);
	// Off again, the pointer no longer steers.
	key(TQE_KEYUP, C_KEY_TOGGLE_MOUSE_CONTROL);
	pointer(TQE_TOUCHMOVE, W / 2 + 160, 300, -1);
	settle(2, 20);
	EXPECT_FALSE(flight->isMouseControlActive());
	EXPECT_FLOAT_EQ(flight->getMouseControlMagnitude(), -1.0f);
	EXPECT_FALSE(flight->getControls()->isLeftStickActive());
}

TEST_F(KXSpaceflightManagerGLTest, KeysTypedIntoTheConsoleDoNotFly)
{
	startFlight();
	// Each character pressed and let go, as on a keyboard: 'm' is the mouse
	// control toggle, '.' the camera toggle and 's' all stop in flight.
	auto press = [&](int k)
	{
		for (int type : {TQE_KEYDOWN, TQE_KEYUP})
		{
			auto* event = new KeyEvent();
			event->type = type;
			event->key = k;
			event->unicode = type == TQE_KEYDOWN ? k : 0;
			push(event);
		}
	};
	ASSERT_FALSE(flight->isMouseControlActive());
	ASSERT_FALSE(flight->isFirstPerson());
	press('~');
	for (char c : std::string("giveitem Medicine 2 m."))
	{
		press(c);
	}
	settle(3);
	ASSERT_TRUE(flight->getConsole()->isOpen());
	EXPECT_FALSE(flight->isMouseControlActive());
	EXPECT_FALSE(flight->isFirstPerson());
	// Closed again, the same keys act.
	press(27);
	press('m');
	settle(3);
	EXPECT_FALSE(flight->getConsole()->isOpen());
	EXPECT_TRUE(flight->isMouseControlActive());
}

TEST_F(KXSpaceflightManagerGLTest, TurnKeysAndTheThrottleRamp)
{
	startFlight();
	ZPHControlsManager* controls = flight->getControls();
	key(TQE_KEYDOWN, C_KEY_TURNLEFT);
	settle(2, 20);
	EXPECT_FLOAT_EQ(controls->getYawMag(), -50.0f);
	// Both held: no turn.
	key(TQE_KEYDOWN, C_KEY_TURNRIGHT);
	settle(2, 20);
	EXPECT_FLOAT_EQ(controls->getYawMag(), 0.0f);
	// Releasing one leaves the other's turn.
	key(TQE_KEYUP, C_KEY_TURNLEFT);
	settle(2, 20);
	EXPECT_FLOAT_EQ(controls->getYawMag(), 50.0f);
	key(TQE_KEYUP, C_KEY_TURNRIGHT);
	settle(2, 20);
	EXPECT_FALSE(controls->isLeftStickActive());

	// Full throttle half a second after the key goes down.
	key(TQE_KEYDOWN, C_KEY_THROTTLEUP);
	frame(20);
	settle(10, 20);
	EXPECT_NEAR(flight->getThrustKeyTimer(), 0.4f, 1e-4f);
	settle(5);
	EXPECT_FLOAT_EQ(flight->getThrustKeyTimer(), 1.0f);
	EXPECT_FLOAT_EQ(controls->getThrottleMag(), 50.0f);
	// The Shrike is under way, and stops thrusting when the key is let go.
	ZPHObjectPhysics* physics = getGameManager()->getPhysicsManager();
	VYXObject* ship = flight->getPlayerShip()->getShipObject();
	EXPECT_GT(physics->getObjectVelocityLength(ship), 1.0f);
	key(TQE_KEYUP, C_KEY_THROTTLEUP);
	settle(2, 20);
	EXPECT_FALSE(controls->isLeftStickActive());
}

TEST_F(KXSpaceflightManagerGLTest, ReleasesWhilePausedLetGoOfHeldControls)
{
	startFlight();
	ZPHControlsManager* controls = flight->getControls();
	key(TQE_KEYDOWN, C_KEY_THROTTLEUP);
	key(TQE_KEYDOWN, C_KEY_TURNRIGHT);
	key(TQE_KEYDOWN, C_KEY_TRIGGER);
	key(TQE_KEYDOWN, C_KEY_MISSILE_TRIGGER);
	key(TQE_KEYDOWN, C_KEY_TARGET_NEXT);
	settle(5, 20);
	ASSERT_TRUE(controls->isLeftStickActive());
	ASSERT_TRUE(controls->isRightTriggerActive());
	ASSERT_TRUE(controls->isMissileTriggerActive());
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle(2, 20);
	ASSERT_TRUE(flight->isPaused());
	for (int action : {C_KEY_THROTTLEUP, C_KEY_TURNRIGHT, C_KEY_TRIGGER, C_KEY_MISSILE_TRIGGER, C_KEY_TARGET_NEXT})
	{
		key(TQE_KEYUP, action);
	}
	settle(2, 20);
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle(2, 20);
	ASSERT_FALSE(flight->isPaused());
	EXPECT_FALSE(controls->isLeftStickActive());
	EXPECT_FALSE(controls->isRightTriggerActive());
	EXPECT_FALSE(controls->isTargetScrollerActive());
	// The missile trigger let go while paused launches nothing.
	EXPECT_FALSE(controls->isMissileTriggerActive());
	EXPECT_FALSE(controls->isMissileTriggerRelease());
	EXPECT_EQ(flight->getThrustKeyTimer(), 0.0f);
}

TEST_F(KXSpaceflightManagerGLTest, PauseAndMainButtonsAtTheirPlaces)
{
	// "Main" over the title: three buttons 1240 x 32 at x 20.
	settle();
	click(W / 2, H / 2);
	ASSERT_EQ(currentPageName(), "Main");
	drawPagesOnBlack();
	for (int y : {524, 344, 164})
	{
		expectButtonAt(y);
	}

	click(W / 2, 540);
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	ASSERT_EQ(currentPageName(), "Pause");
	drawPagesOnBlack();
	for (int y : {560, 416, 272, 128})
	{
		expectButtonAt(y);
	}
}

TEST_F(KXSpaceflightManagerGLTest, OptionsCancelRestoresBothVolumesFromThePreferences)
{
	startFlight();
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	click(W / 2, 288);
	ASSERT_EQ(currentPageName(), "Options");
	EXPECT_FLOAT_EQ(flight->getMusicVolumeSlider()->getValue(), 1.0f);
	// Slider moves apply at once.
	sfMusicVolumeCallback(0.25f);
	sfSFXVolumeCallback(0.5f);
	EXPECT_FLOAT_EQ(config->getMusicVolume(), 0.25f);
	EXPECT_FLOAT_EQ(config->getSFXVolume(), 0.5f);
	click(W / 2 + 20, 45);
	EXPECT_EQ(currentPageName(), "Pause");
	EXPECT_FLOAT_EQ(config->getMusicVolume(), 1.0f);
	EXPECT_FLOAT_EQ(config->getSFXVolume(), 1.0f);

	// Save writes them.
	click(W / 2, 288);
	sfMusicVolumeCallback(0.25f);
	click(50 + 20, 45);
	EXPECT_EQ(currentPageName(), "Pause");
	EXPECT_NE(readTextFile(home.userFolder() + "/Vantrel.prefs").find("musicVolume=0.250000"), std::string::npos);
	// Reopened, the slider shows what was saved.
	click(W / 2, 288);
	EXPECT_FLOAT_EQ(flight->getMusicVolumeSlider()->getValue(), 0.25f);
}

TEST_F(KXSpaceflightManagerGLTest, QuitGameEndsTheFrameWithOne)
{
	startFlight();
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	settle();
	ASSERT_EQ(frame(20), 0);
	pointer(TQE_TOUCHDOWN, W / 2, H - 144, 1);
	pointer(TQE_TOUCHUP, W / 2, H - 144, 1);
	EXPECT_EQ(frame(20), 1);
	EXPECT_EQ(frame(20), 1);
}

TEST_F(KXSpaceflightManagerGLTest, RemoteSystemAndItsMarketLeaveTheFlightAsItWas)
{
	startFlight();
	// From the star map, which stops the world.
	flight->setStarMap(true);
	settle();
	KXStarMapManager* galaxy = getGameManager()->getStarMapManager();
	KXStarSystemManager* systems = getGameManager()->getSystemManager();
	KXStarSystem* own = systems->getPlayerSystem();
	ZPHObjectPhysics* physics = getGameManager()->getPhysicsManager();
	const int bodies = physics->getNumBodies();
	const int objects = physics->getNumObjects();

	// Own system: local prices, "-" in the remote columns.
	GUITable* table = flight->getMarketViewTable();
	ASSERT_NE(table, nullptr);
	const KXSystemMarket* local = getGameManager()->getSystemMarket();
	ASSERT_GT(table->getNumItems(), 0);
	flight->updateMarketTable();
	EXPECT_EQ(table->getCell(0, 2), std::to_string(local->getItemPrice(0)));
	EXPECT_EQ(table->getCell(0, 3), "-");
	EXPECT_EQ(table->getCell(0, 4), "-");

	// No star selected: nothing.
	galaxy->setSelectedSystem(-1);
	flight->viewRemoteSystem();
	EXPECT_TRUE(systems->isPlayerSystemActive());

	const int star = 0;
	galaxy->setSelectedSystem(star);
	testing::internal::CaptureStdout();
	flight->viewRemoteSystem();
	testing::internal::GetCapturedStdout();
	EXPECT_TRUE(flight->isSystemMapShown());
	EXPECT_EQ(currentPageName(), "RemoteSystem");
	ASSERT_TRUE(systems->isDestinationSystemActive());
	EXPECT_EQ(systems->getDestinationSystem()->getSystemIndex(), star);

	flight->viewMarket();
	settle();
	EXPECT_EQ(currentPageName(), "SystemMarket");
	// The same market again draws the same afterwards.
	flight->updateMarketTable();
	const unsigned int after = getRNG();
	flight->updateMarketTable();
	EXPECT_EQ(getRNG(), after);
	KXSystemMarket remote(getGameManager()->getMarketManager());
	remote.initSystemMarket(systems->getDestinationSystem());
	for (int i = 0; i < table->getNumItems(); i++)
	{
		const int here = local->getItemPrice(i), there = remote.getItemPrice(i);
		EXPECT_EQ(table->getCell(i, 2), std::to_string(here));
		EXPECT_EQ(table->getCell(i, 3), std::to_string(there));
		const int d = there - here;
		EXPECT_EQ(table->getCell(i, 4), (d < 0 ? "-" : "+") + std::to_string(d < 0 ? -d : d));
	}

	flight->closeMarketView();
	settle();
	EXPECT_EQ(currentPageName(), "RemoteSystem");
	flight->closeRemoteSystem();
	settle();
	EXPECT_EQ(currentPageName(), "StarMap");
	EXPECT_TRUE(flight->isStarMapShown());
	EXPECT_TRUE(systems->isPlayerSystemActive());
	EXPECT_EQ(systems->getPlayerSystem(), own);
	EXPECT_EQ(getGameManager()->getSystemMarket(), local);
	EXPECT_EQ(physics->getNumBodies(), bodies) << "the remote stations left the physics world";
	EXPECT_EQ(physics->getNumObjects(), objects);
}

// The market opened from the system map's inspector: every column is as wide
// as its widest text, so the columns stand apart and no text runs into the next.
TEST_F(KXSpaceflightManagerGLTest, MarketColumnsFitTheirTexts)
{
	startFlight();
	flight->setSystemMap(true);
	settle();
	click(8 + 24, H - 8 - 24);
	ASSERT_EQ(currentPageName(), "SystemMarket");
	const GUITable* table = flight->getMarketViewTable();
	const CFont* font = flight->getPageManager()->getFont();
	ASSERT_GT(table->getNumItems(), 0);
	const char* const headers[] = {"Name", "Weight (kg)", "Local Price", "Remote Price", "Price Difference"};
	for (int c = 0; c < 5; c++)
	{
		int widest = font->stringWidth(headers[c]);
		for (int i = 0; i < table->getNumItems(); i++)
		{
			widest = std::max(widest, font->stringWidth(table->getCell(i, c).c_str()));
		}
		EXPECT_GE(table->getColumnWidth(c), widest) << headers[c];
	}
}

TEST_F(KXSpaceflightManagerGLTest, KeyRebindingSavedAsCustom)
{
	GUITable* table = flight->getKeyboardConfigTable();
	ASSERT_NE(table, nullptr);
	ASSERT_EQ(table->getNumItems(), 13);
	ASSERT_EQ(flight->getJoystickConfigTable()->getNumItems(), 7);
	flight->setKeyboardConfig(true);
	struct Step
	{
		int row; // -1: no selection
		int key;
		int throttle, turnLeft, pause;
	};
	const int w = 119, a = 97, esc = 27;
	const Step steps[] = {
		{-1, 105, w, a, esc},               // no selection
		{C_KEY_THROTTLEUP, esc, w, a, esc}, // Escape refused
		{C_KEY_PAUSE, 105, w, a, esc},      // the pause row refused
		{C_KEY_THROTTLEUP, a, a, -1, esc},  // taken from turn-left
		{-1, 105, a, -1, esc},              // no second rebinding
		{C_KEY_THROTTLEUP, 105, 105, -1, esc},
	};
	for (const Step& st : steps)
	{
		table->setSelected(st.row);
		flight->checkConfigKey(st.key);
		EXPECT_EQ(keys->getKey(C_KEY_THROTTLEUP), st.throttle) << st.row << " " << st.key;
		EXPECT_EQ(keys->getKey(C_KEY_TURNLEFT), st.turnLeft) << st.row << " " << st.key;
		EXPECT_EQ(keys->getKey(C_KEY_PAUSE), st.pause);
		EXPECT_EQ(table->getSelected(), -1) << "the refresh clears the selection";
	}
	EXPECT_EQ(table->getCell(C_KEY_TURNLEFT, 1), "< undefined >");
	EXPECT_EQ(table->getCell(C_KEY_THROTTLEUP, 1), "i");

	// Save writes "Custom"; a drop-down choice then Cancel restores it.
	flight->saveKeyboardConfig(true);
	std::ifstream file(home.userFolder() + "/Custom.keyconfig");
	std::stringstream text;
	text << file.rdbuf();
	EXPECT_NE(text.str().find("C_KEY_THROTTLEUP=105\n"), std::string::npos) << text.str();
	flight->loadKeyboardConfig(0); // "Default"
	EXPECT_EQ(keys->getKey(C_KEY_THROTTLEUP), w);
	flight->saveKeyboardConfig(false);
	EXPECT_EQ(keys->getKey(C_KEY_THROTTLEUP), 105);
	// Custom leaves turn-left unbound, and no action of Custom holds 'a'.
	EXPECT_EQ(keys->getKey(C_KEY_TURNLEFT), a);

	// The pad: no selection changes nothing.
	JoystickConfig* pad = config->getJoystickConfig();
	const int trigger = pad->getButton(0);
	flight->getJoystickConfigTable()->setSelected(-1);
	flight->checkConfigButton(9);
	EXPECT_EQ(pad->getButton(0), trigger);
	flight->getJoystickConfigTable()->setSelected(0);
	flight->checkConfigButton(9);
	EXPECT_EQ(pad->getButton(0), 9);
}

TEST_F(KXSpaceflightManagerGLTest, ConsoleInFlightGivesCredits)
{
	startFlight();
	const int before = getGameManager()->getPlayerManager()->getCredits();
	typed(96, '~');
	for (char c : std::string("givecredits 500"))
	{
		typed(c, c);
	}
	typed(13, 13);
	settle(3);
	KXGameConsole* console = flight->getConsole();
	EXPECT_TRUE(console->isOpen());
	EXPECT_EQ(console->getLogLine(0), "Giving player 500 credits.");
	EXPECT_EQ(getGameManager()->getPlayerManager()->getCredits(), before + 500);
	typed(27, 27);
	settle(3);
	EXPECT_FALSE(console->isOpen());
	EXPECT_FALSE(flight->isPaused()) << "Escape closed the console only";
}

// Goods whose names hold spaces, given from the console in flight: the
// amount is the last word and the name the words before it.
TEST_F(KXSpaceflightManagerGLTest, ConsoleGivesGoodsNamedWithSpaces)
{
	startFlight();
	const KXMarketManager* goods = getGameManager()->getMarketManager();
	KXShipInventoryManager* hold = getGameManager()->getPlayerShip()->getInventory();
	struct Case
	{
		const char* line;
		const char* good;
		int amount;
		const char* reply;
	};
	const Case cases[] = {
		{"giveitem Protein Packs 3", "Protein Packs", 3, "Giving player 3 units of Protein Packs."},
		{"giveitem Luxury Foods", "Luxury Foods", 1, "Giving player 1 units of Luxury Foods."},
		{"giveitem  Fine   Spirits 2 ", "Fine Spirits", 2, "Giving player 2 units of Fine Spirits."},
		{"giveitem Water 2", "Water", 2, "Giving player 2 units of Water."},
	};
	for (const Case& c : cases)
	{
		const int good = goods->getItemIdx(c.good);
		ASSERT_GE(good, 0) << c.good;
		const int before = hold->getItemAmount(0, good, 0);
		consoleLine(c.line);
		typed(27, 27);
		EXPECT_EQ(hold->getItemAmount(0, good, 0), before + c.amount) << c.line;
		EXPECT_EQ(flight->getConsole()->getLogLine(0), c.reply) << c.line;
	}
	// "Iron" is a good, but a longer name that names no good gives nothing.
	const int iron = goods->getItemIdx("Iron");
	ASSERT_GE(iron, 0);
	consoleLine("giveitem Iron Bars 3");
	EXPECT_EQ(hold->getItemAmount(0, iron, 0), 0);
	EXPECT_EQ(flight->getConsole()->getLogLine(0), "Giving player 2 units of Water.");
}

// A hull far above the ship's maximum, set from the console, then flight
// frames with the HUD: the hull ring stays a full half ring on the right and
// never runs on into the left half (the ASan build checks the drawing too).
TEST_F(KXSpaceflightManagerGLTest, HullAboveItsMaximumDrawsAFullRing)
{
	startFlight();
	KXShipObject* ship = flight->getPlayerShip();
	ASSERT_NE(ship, nullptr);
	ASSERT_LT(ship->getMaxHull(), 100000);
	consoleLine("sethull 100000");
	EXPECT_EQ(flight->getConsole()->getLogLine(0), "Setting player's hull to 100000 HP.");
	EXPECT_EQ(ship->getCurHull(), 100000);
	typed(27, 27);
	settle(20);
	// The radar's centre is 128 pixels in from the top left; the hull ring
	// lies 96 pixels out and runs clockwise from the top to the bottom.
	const int cx = 128, cy = H - 128;
	auto yellow = [](int x, int y)
	{
		const std::vector<unsigned char> px = readPixels(x, y, 1, 1);
		return px[0] > 150 && px[1] > 150 && px[2] + 100 < px[0];
	};
	EXPECT_TRUE(yellow(cx + 4, cy + 96)) << "the ring's start, at the top";
	EXPECT_TRUE(yellow(cx + 96, cy)) << "the ring's middle, on the right";
	EXPECT_TRUE(yellow(cx + 4, cy - 96)) << "the ring's end, at the bottom";
	EXPECT_FALSE(yellow(cx - 4, cy + 96)) << "nothing past the top";
	EXPECT_FALSE(yellow(cx - 96, cy)) << "nothing on the left";
	EXPECT_FALSE(yellow(cx - 4, cy - 96)) << "nothing past the bottom";
	EXPECT_EQ(ship->getCurHull(), 100000) << "drawing leaves the hull alone";
}

// Cancel on the pad page with no "Custom" pad map and no pad: the page's
// changes and a drop-down choice are dropped, and the table shows the map
// the page opened with. Once "Custom" is saved, Cancel restores it.
TEST_F(KXSpaceflightManagerGLTest, PadCancelWithoutCustomRestoresTheOpeningMap)
{
	JoystickConfig* pad = config->getJoystickConfig();
	GUITable* table = flight->getJoystickConfigTable();
	ASSERT_FALSE(pad->buttonMapExists("Custom"));
	std::vector<int> loaded;
	for (int i = 0; i < pad->getNumButtonTypes(); i++)
	{
		loaded.push_back(pad->getButton(i));
	}
	auto expectMap = [&](const std::vector<int>& map, const char* when)
	{
		for (int i = 0; i < pad->getNumButtonTypes(); i++)
		{
			EXPECT_EQ(pad->getButton(i), map[i]) << when << ", action " << i;
			EXPECT_EQ(table->getCell(i, 1), map[i] < 0 ? "< undefined >" : std::to_string(map[i])) << when;
		}
	};

	// Cancel before the page was ever opened changes nothing.
	flight->saveJoystickConfig(false);
	expectMap(loaded, "never opened");

	sfJoystickConfigCallback();
	EXPECT_TRUE(flight->isJoystickConfigShown());
	table->setSelected(C_BTN_SLIPSTREAM);
	flight->checkConfigButton(loaded[C_BTN_TRIGGER]);
	ASSERT_EQ(pad->getButton(C_BTN_SLIPSTREAM), loaded[C_BTN_TRIGGER]);
	ASSERT_EQ(pad->getButton(C_BTN_TRIGGER), -1);
	sfCancelJoystickConfigCallback();
	EXPECT_FALSE(flight->isJoystickConfigShown());
	expectMap(loaded, "after a rebinding");

	sfJoystickConfigCallback();
	sfJoystickConfigSelectCallback(0); // "Xbox360"
	ASSERT_NE(pad->getButton(C_BTN_TRIGGER), loaded[C_BTN_TRIGGER]);
	sfCancelJoystickConfigCallback();
	expectMap(loaded, "after a drop-down choice");
	EXPECT_EQ(flight->getJoystickConfigDropDown()->getSelected(), -1);

	// Saved as "Custom": Cancel now brings back "Custom".
	sfJoystickConfigCallback();
	table->setSelected(C_BTN_ALL_STOP);
	flight->checkConfigButton(7);
	std::vector<int> custom;
	for (int i = 0; i < pad->getNumButtonTypes(); i++)
	{
		custom.push_back(pad->getButton(i));
	}
	sfSaveJoystickConfigCallback();
	ASSERT_TRUE(pad->buttonMapExists("Custom"));
	sfJoystickConfigCallback();
	sfJoystickConfigSelectCallback(0);
	sfCancelJoystickConfigCallback();
	expectMap(custom, "with Custom");
}

// The map lists of both rebinding pages, opened over their tables: a click
// on an entry chooses that map (its sound, the map made current, the table
// refreshed, the list closed), though a table row lies beneath the entry.
TEST_F(KXSpaceflightManagerGLTest, AClickInTheOpenMapListChoosesThatMap)
{
	std::vector<unsigned int> played;
	coal.setPlayObserver([&played](unsigned int sound) { played.push_back(sound); });
	const unsigned int buttonDown = coal.getNamedSound("ui_buttondown");
	auto clicks = [&] { return std::count(played.begin(), played.end(), buttonDown); };
	auto keyMap = [this](const std::string& name)
	{
		for (int i = 0; i < keys->getNumKeyMaps(); i++)
		{
			if (name == keys->getKeyMapName(i))
			{
				return i;
			}
		}
		return -1;
	};
	JoystickConfig* pad = config->getJoystickConfig();
	auto padMap = [pad](const std::string& name)
	{
		for (int i = 0; i < pad->getNumButtonMaps(); i++)
		{
			if (name == pad->getButtonMapName(i))
			{
				return i;
			}
		}
		return -1;
	};
	// "Custom" throttles on 'i', "Default" on 'w'; the pad's "Xbox360" fires
	// with another button than the layout it starts with.
	GUITable* keyTable = flight->getKeyboardConfigTable();
	keyTable->setSelected(C_KEY_THROTTLEUP);
	flight->checkConfigKey('i');
	flight->saveKeyboardConfig(true);
	JoystickConfig xbox;
	xbox.setXboxMap();
	ASSERT_NE(pad->getButton(C_BTN_TRIGGER), xbox.getButton(C_BTN_TRIGGER));

	// The title, "Main", "Options": the buttons where the pages lay them out.
	GUIPageManager* ui = flight->getPageManager();
	const int large = ui->getLargeFont()->fontHeight();
	const int normal = ui->getFont()->fontHeight();
	const int y = H - 2 * large - 20 - normal;
	settle();
	click(W / 2, H / 2);
	click(W / 2, H / 4);
	ASSERT_EQ(currentPageName(), "Options");

	auto throttle = [this] { return keys->getKey(C_KEY_THROTTLEUP); };
	auto trigger = [pad] { return pad->getButton(C_BTN_TRIGGER); };
	struct Case
	{
		const char* map;
		const char* page;
		int configureY; // its button on "Options"
		GUIDropDown* list;
		GUITable* table;
		int entry;
		std::function<int()> firstAction; // the binding of the table's first row
		int binding;
		std::string shown;
	};
	const int xboxTrigger = xbox.getButton(C_BTN_TRIGGER);
	const Case cases[] = {
		{"Default", "KeyboardConfig", y - 140 - 2 * normal + 15, flight->getKeyboardConfigDropDown(), keyTable,
		 keyMap("Default"), throttle, 'w', "w"},
		{"Custom", "KeyboardConfig", y - 140 - 2 * normal + 15, flight->getKeyboardConfigDropDown(), keyTable,
		 keyMap("Custom"), throttle, 'i', "i"},
		{"Xbox360", "JoystickConfig", y - 190 - 3 * normal + 15, flight->getJoystickConfigDropDown(),
		 flight->getJoystickConfigTable(), padMap("Xbox360"), trigger, xboxTrigger, std::to_string(xboxTrigger)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.map);
		ASSERT_GE(c.entry, 0);
		if (currentPageName() != c.page)
		{
			if (currentPageName() != "Options")
			{
				click(W / 2 + 20, 45); // "Cancel"
			}
			click(W / 2, c.configureY);
		}
		ASSERT_EQ(currentPageName(), c.page);
		GUIDropDown* list = c.list;
		const point2di at = list->getPos();
		const point2di size = list->getSize();
		click(at.x + size.x - 19, at.y + size.y / 2); // the arrow
		ASSERT_TRUE(list->isOpen());
		keepRender(std::string(c.page) + "-list-open", W, H);
		// Rows of the table lie under the list's empty part, beside and
		// below its entries; the open list is drawn over them.
		const int boxX = c.table->getPos().x + 40;
		const int boxY = at.y - list->getOpenHeight() + 8;
		const int boxH = list->getOpenHeight() - 80;
		drawPagesOnBlack();
		EXPECT_LT(brightest(readPixels(boxX, boxY, 160, boxH)), 170) << "a table row shows over the open list";

		// The entry's middle, over a row of the table.
		const int x = at.x + 40;
		const int entryY = static_cast<int>(list->entryBottom(c.entry)) + 16;
		const point2di tableAt = c.table->getPos();
		ASSERT_GT(entryY, tableAt.y);
		ASSERT_LT(entryY, tableAt.y + c.table->getSize().y);
		const long before = clicks();
		click(x, entryY);
		EXPECT_FALSE(list->isOpen());
		EXPECT_EQ(list->getSelected(), c.entry);
		EXPECT_EQ(clicks() - before, 1);
		EXPECT_EQ(c.table->getSelected(), -1) << "the row beneath the entry took the click";
		EXPECT_EQ(c.firstAction(), c.binding);
		EXPECT_EQ(c.table->getCell(0, 1), c.shown);
		drawPagesOnBlack();
		EXPECT_GT(brightest(readPixels(boxX, boxY, 160, boxH)), 200) << "no table row where the list was";
	}
}
