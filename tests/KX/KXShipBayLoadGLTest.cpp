// KXShipBayLoadGLTest.cpp
// The docking bay in the whole game at 1280x720: a docked save loaded while
// the bay is open replaces every parked ship and storage the bay showed, and
// the bay then works on the loaded ships, so a fitting made after the load
// is on the ship that launches.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "KX/KXEquipmentShields.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipBay.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "OpenAL/COAL.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/GLTestWindow.h"
#include "support/TempConfigHome.h"

#include <memory>
#include <mutex>
#include <string>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;

unsigned int bayTicks = 1000;
unsigned int readBayTicks()
{
	return bayTicks;
}

template <typename F> void quietly(F f)
{
	testing::internal::CaptureStdout();
	f();
	testing::internal::GetCapturedStdout();
}

class ShipBayLoadGLTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(openGLTestWindow(W, H));
		GL_Setup(W, H);
		coal.init();
		previous = getConfigManager();
		config = std::make_unique<ConfigManager>();
		setConfigManager(config.get());
		config->setAudioManager(&coal);
		config->loadSetup();
		config->initFonts();
		config->setEventQueue(&queue);
		config->setSpinLock(&lock);
		quietly([this] { flight = std::make_unique<KXSpaceflightManager>(0, 0); });
		bayTicks = 1000;
		flight->setClock(readBayTicks, nullptr);
	}
	void TearDown() override
	{
		flight.reset();
		setConfigManager(previous);
	}
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
		{
			bayTicks += 20;
			quietly([this] { flight->draw(); });
		}
	}
	// A new game docked at station 0 of the first system.
	void dock()
	{
		quietly([this] { flight->startNewGame(); });
		frames(3);
		KXGameManager* game = getGameManager();
		KXStationManager* stations = game->getSystemManager()->getStationManager();
		ASSERT_GT(stations->getNumStations(), 0);
		VYXObject* ship = flight->getPlayerShip()->getShipObject();
		const point3df at = *stations->getStation(0)->getPos();
		ship->setPos(point3df{at.x + stations->getMaxRadius(0), 0.0f, at.z});
		game->getPhysicsManager()->updateObjectPosition(ship);
		frames(2);
		ASSERT_EQ(flight->getClosestStation(), 0);
		quietly([this] { flight->setStation(true); });
		ASSERT_TRUE(game->getSystemShips()->isShipDocked(0));
	}

	TempConfigHome home;
	COAL coal;
	ConfigManager* previous = nullptr;
	std::unique_ptr<ConfigManager> config;
	TQEventQueue queue;
	std::mutex lock;
	std::unique_ptr<KXSpaceflightManager> flight;
};
} // namespace

TEST_F(ShipBayLoadGLTest, ADockedLoadWithTheBayOpenLeavesItOnTheLoadedShips)
{
	dock();
	KXGameManager* game = getGameManager();
	KXStationViewManager* hub = game->getStationViewManager();
	KXShipBay* bay = hub->getShipBay();
	const std::string path = getSaveGameDir() + "/docked.sav";
	quietly([&] { ASSERT_TRUE(game->saveGame(path.c_str())); });

	// The bay open on its cargo page, showing ships and storage that the
	// load deletes.
	hub->openShipBay();
	bay->openInventoryPage();
	frames(3);
	const KXShipObject* before = bay->getCurrentShip();
	ASSERT_NE(before, nullptr);
	bool loaded = false;
	quietly([&] { loaded = game->loadGame(path.c_str()); });
	ASSERT_TRUE(loaded);
	// Drawn before the flight manager follows the loaded world.
	frames(2);
	quietly([this] { flight->followLoadedWorld(false); });
	frames(2);

	KXStationShipStorage* parked = game->getSystemManager()->getStationManager()->getStationShipStorage(0);
	ASSERT_NE(parked, nullptr);
	ASSERT_EQ(parked->getNumShips(), 1);
	KXShipObject* player = game->getPlayerShip();
	EXPECT_EQ(parked->getShip(0), player) << "slot 0 is the parked ship";

	// Reopened, the bay fits the loaded ship: its shields go to storage.
	hub->openShipBay();
	frames(2);
	ASSERT_EQ(bay->getCurrentShip(), player);
	ASSERT_NE(player->getShields(), nullptr);
	const int shieldsUID = player->getShields()->getUID();
	bay->openFittingPage();
	frames(2);
	bay->setSelectedSlot(EQUIP_SHIELDS, 0);
	bay->removeSelectedEquipment();
	EXPECT_EQ(player->getShields(), nullptr);
	KXStationStorage* storage = game->getSystemManager()->getStationManager()->getStationStorage(0);
	EXPECT_EQ(storage->getItemAmount(ITEM_SHIP_EQUIPMENT, EQUIP_SHIELDS, shieldsUID), 1);
	frames(2);

	// The ship that launches is the one fitted.
	bay->closeFittingPage();
	quietly([&] { bay->launchShip(); });
	frames(200);
	EXPECT_FALSE(flight->isStationShown());
	KXSystemShips* ships = game->getSystemShips();
	EXPECT_FALSE(ships->isShipDocked(0));
	EXPECT_EQ(ships->getShip(0), player);
	EXPECT_EQ(ships->getShip(0)->getShields(), nullptr);
}
