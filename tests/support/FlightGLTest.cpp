// FlightGLTest.cpp
#include "support/FlightGLTest.h"

#include "Config/KeyboardConfig.h"
#include "Config/confighelper.h"
#include "Events/KeyEvent.h"
#include "Events/TouchEvent.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "glsetup.h"

#include <SDL/SDL.h>

#include <filesystem>

// SetUp resets this to 1000 for each test. readTicks hands it to the flight manager as its clock,
// so only frame() moves time.
unsigned int FlightGLTest::ticks = 1000;
std::string FlightGLTest::galaxyCache;

namespace
{
std::string galaxyCachePath(const TempConfigHome& home)
{
	return home.userFolder() + "/starmap.dat";
}
} // namespace

// A star map built in a throwaway user folder leaves a cache there. Its bytes are kept in
// galaxyCache so each test's folder can start with it instead of generating a galaxy again.
void FlightGLTest::SetUpTestSuite()
{
	TempConfigHome galaxyHome;
	quietly([] { KXStarMapManager galaxy(nullptr); });
	galaxyCache = readTextFile(galaxyCachePath(galaxyHome));
}

void FlightGLTest::TearDownTestSuite()
{
	galaxyCache.clear();
}

unsigned int FlightGLTest::readTicks()
{
	return ticks;
}

void FlightGLTest::SetUp()
{
	// The window must exist before GL_Setup and before any GL state is touched.
	ASSERT_TRUE(openGLTestWindow(W, H)) << SDL_GetError();
	GL_Setup(W, H);
	ASSERT_FALSE(galaxyCache.empty()) << "no galaxy cache was made for the suite";
	std::filesystem::create_directories(home.userFolder());
	// The cache is written before the config and flight managers are made, so they find it as on a
	// later run.
	ASSERT_TRUE(writeTextFile(galaxyCachePath(home), galaxyCache));
	coal.init();
	// The previous config manager is restored in TearDown.
	previous = getConfigManager();
	config = std::make_unique<ConfigManager>();
	setConfigManager(config.get());
	config->setAudioManager(&coal);
	// A first run: the defaults are written to the preferences.
	config->loadSetup();
	config->initFonts();
	config->setEventQueue(&queue);
	config->setSpinLock(&lock);
	quietly([this] { flight = std::make_unique<KXSpaceflightManager>(0, 0); });
	ticks = 1000;
	// The clock is set after ticks is reset, so the first frame of every test starts from 1000.
	flight->setClock(readTicks, nullptr);
	keys = config->getKeyboardConfig();
}

void FlightGLTest::TearDown()
{
	// The flight manager is destroyed while this test's config manager is still installed.
	flight.reset();
	setConfigManager(previous);
}

int FlightGLTest::frame(unsigned int ms)
{
	// The clock moves before draw, so draw sees exactly ms elapsed.
	ticks += ms;
	return flight->draw();
}

void FlightGLTest::settle(int frames, unsigned int ms)
{
	for (int i = 0; i < frames; i++)
	{
		frame(ms);
	}
}

void FlightGLTest::quietFrames(int n, unsigned int ms)
{
	quietly([&] { settle(n, ms); });
}

void FlightGLTest::push(GenericEvent* event)
{
	std::lock_guard<std::mutex> guard(lock);
	queue.pushEvent(event);
}

void FlightGLTest::key(int type, int action)
{
	auto* event = new KeyEvent();
	event->type = type;
	// The key sent is whatever the keyboard config binds to action.
	event->key = keys->getKey(action);
	push(event);
}

void FlightGLTest::typed(int symbol, int unicode)
{
	auto* event = new KeyEvent();
	event->type = TQE_KEYDOWN;
	event->key = symbol;
	event->unicode = unicode;
	push(event);
}

void FlightGLTest::pointer(int type, int x, int y, int button)
{
	auto* event = new TouchEvent();
	event->type = type;
	event->button = button;
	// The window is turned a quarter: window (x, y) becomes event (H - y, x). click(640, 540)
	// passes y = 180, which gives event x = 540 and y = 640.
	event->x = H - y;
	event->y = x;
	push(event);
}

void FlightGLTest::click(int x, int yUp)
{
	pointer(TQE_TOUCHDOWN, x, H - yUp);
	pointer(TQE_TOUCHUP, x, H - yUp);
	settle();
}

std::string FlightGLTest::currentPageName() const
{
	GUIPageManager* ui = flight->getPageManager();
	GUIPage* page = ui->getPage(ui->getCurrentPage());
	// An index with no page gives an empty name.
	return page ? page->getName() : "";
}

void FlightGLTest::startFlight()
{
	settle();
	// A click at the centre of the title must reach "Main", and a click 540 up on "Main" must
	// reach "Home".
	click(W / 2, H / 2);
	ASSERT_EQ(currentPageName(), "Main");
	click(W / 2, 540);
	ASSERT_EQ(currentPageName(), "Home");
	ASSERT_FALSE(flight->isTitleShown());
	settle();
}

void FlightGLTest::dockAtStationZero()
{
	KXGameManager* game = getGameManager();
	KXStationManager* stations = game->getSystemManager()->getStationManager();
	ASSERT_GT(stations->getNumStations(), 0);
	VYXObject* ship = flight->getPlayerShip()->getShipObject();
	const point3df at = *stations->getStation(0)->getPos();
	// The ship is set at the station's maximum radius along x, at height 0.
	ship->setPos(point3df{at.x + stations->getMaxRadius(0), 0.0f, at.z});
	// Physics is told of the moved ship before any frame runs.
	game->getPhysicsManager()->updateObjectPosition(ship);
	flight->setPaused(false);
	flight->getPageManager()->setPage("Home");
	// Two 20 ms frames let the closest station be found before it is checked.
	settle(2, 20);
	ASSERT_EQ(flight->getClosestStation(), 0);
	quietly([this] { flight->setStation(true); });
	ASSERT_TRUE(game->getSystemShips()->isShipDocked(0));
}
