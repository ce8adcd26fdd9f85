// KXShipBayLoadGLTest.cpp
// The docking bay in the whole game at 1280x720: a docked save loaded while
// the bay is open replaces every parked ship and storage the bay showed, and
// the bay then works on the loaded ships, so a fitting made after the load
// is on the ship that launches.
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
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "linuxhelper.h"
#include "support/FlightGLTest.h"

#include <memory>
#include <string>

namespace
{
class ShipBayLoadGLTest : public FlightGLTest
{
protected:
	void frames(int n)
	{
		quietly([this, n] { settle(n, 20); });
	}
	// A new game docked at station 0 of the first system.
	void dock()
	{
		quietly([this] { flight->startNewGame(); });
		frames(3);
		dockAtStationZero();
	}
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
