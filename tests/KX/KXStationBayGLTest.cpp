// KXStationBayGLTest.cpp
// The docking bay of the whole game at 1280x720, docked at Osiwa's station
// and clicked through the frame: the cargo page sending goods to the ship
// and to the station (at once, or through the amount popup, accepted or
// cancelled; a unit heavier than the hold's room stays), the fitting slots
// hit by the pointer with y turned up by the hub, and "Launch" with no ship
// parked.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "Events/TouchEvent.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXShipBay.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "Menus/GUIAlert.h"
#include "Menus/GUIAmountPopup.h"
#include "Menus/GUILabel.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUITable.h"
#include "OpenAL/COAL.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "glsetup.h"
#include "support/FlightGLTest.h"

#include <string>

namespace
{
class KXStationBayGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		FlightGLTest::SetUp();
		if (HasFatalFailure())
		{
			return;
		}
		game = getGameManager();
		flight->startNewGame();
		frames(3);
		dock();
	}

	void frames(int n, unsigned int ms = 20) { settle(n, ms); }
	bool alertShown() const
	{
		GUIPageManager* ui = flight->getPageManager();
		GUIPage* p = ui->getPage(ui->getCurrentPage());
		return p && p->getAlert() && p->getAlert()->isVisible();
	}
	// Next to station 0 and docked through the ship menu's dock option.
	void dock()
	{
		KXStationManager* stations = game->getSystemManager()->getStationManager();
		ASSERT_GT(stations->getNumStations(), 0);
		VYXObject* ship = flight->getPlayerShip()->getShipObject();
		const point3df at = *stations->getStation(0)->getPos();
		ship->setPos(point3df{at.x + 2.0f * stations->getMaxRadius(0), 0.0f, at.z});
		game->getPhysicsManager()->updateObjectPosition(ship);
		frames(2);
		testing::internal::CaptureStdout();
		sfRadialCallback(flight.get(), 3);
		testing::internal::GetCapturedStdout();
		ASSERT_TRUE(flight->isStationShown());
		parked = stations->getStationShipStorage(0);
		storage = stations->getStationStorage(0);
		hub = game->getStationViewManager();
		bay = hub->getShipBay();
		settle();
	}
	// The hub's buttons: 48 pixels square about (column x W / 4, row x H / 3).
	void clickHubButton(int column, int row) { click(column * (W / 4), row * (H / 3)); }

	KXGameManager* game = nullptr;
	KXStationViewManager* hub = nullptr;
	KXShipBay* bay = nullptr;
	KXStationShipStorage* parked = nullptr;
	KXStationStorage* storage = nullptr;
};
} // namespace

// With no ship parked here there is nothing to launch in: "Launch" does
// nothing and says nothing. With the ship back it launches.
TEST_F(KXStationBayGLTest, LaunchWithNoShipParkedDoesNothing)
{
	ASSERT_EQ(currentPageName(), "StationMain");
	ASSERT_EQ(parked->getNumShips(), 1);
	KXShipObject* ship = parked->removeShip(0);
	clickHubButton(3, 1);
	settle();
	EXPECT_TRUE(flight->isStationShown());
	EXPECT_TRUE(game->getSystemShips()->isShipDocked(0));
	EXPECT_EQ(currentPageName(), "StationMain");
	EXPECT_FALSE(alertShown());
	parked->addShip(ship);
	clickHubButton(3, 1);
	EXPECT_FALSE(flight->isStationShown());
	EXPECT_EQ(currentPageName(), "Home");
}

namespace
{
// The cargo page: storage on the left, the hold on the right, "Send To
// Ship" and "Send To Station" along the bottom, and the amount popup in the
// middle of the window.
class KXStationCargoGLTest : public KXStationBayGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(KXStationBayGLTest::SetUp());
		hold = flight->getPlayerShip()->getInventory();
		popup = bay->getTransferPopup();
		ASSERT_EQ(hold->getMaxWeight(), 300);
		// 120 kg of room: 18 units of iron at 10 kg.
		hold->clear();
		hold->addItem(ITEM_GOODS, good("Iron"), 0, 18);
		storage->clear();
		storage->addItem(ITEM_GOODS, good("Farming Equipment"), 0, 1); // 150 kg
		storage->addItem(ITEM_GOODS, good("Livestock"), 0, 10);        // 50 kg each
		storage->addItem(ITEM_GOODS, good("Medical Equipment"), 0, 1); // 20 kg
		clickHubButton(3, 2);
		settle();
		ASSERT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_SHIP_BAY);
		sesRadialCallback(bay, KXShipBay::OPTION_INVENTORY);
		settle();
		ASSERT_EQ(currentPageName(), "StationInventory");
	}
	int good(const char* name) const { return game->getMarketManager()->getItemIdx(name); }
	int stored(const char* name) const { return storage->getItemAmount(ITEM_GOODS, good(name), 0); }
	int held(const char* name) const { return hold->getItemAmount(ITEM_GOODS, good(name), 0); }
	// Selects the row of the named good in a table.
	static void select(GUITable* table, const char* name)
	{
		for (int r = 0; r < table->getNumItems(); r++)
		{
			if (table->getCell(r, 0) == name)
			{
				table->setSelected(r);
				return;
			}
		}
		FAIL() << name << " not listed";
	}
	void sendToShip(const char* name)
	{
		select(bay->getStationInventoryTable(), name);
		click(W / 4, 21);
		settle();
	}
	void sendToStation(const char* name)
	{
		select(bay->getShipInventoryTable(), name);
		click(3 * W / 4, 21);
		settle();
	}
	// The popup's box is 380 x 220, centred; its buttons sit in it.
	point2di box() const { return {W / 2 - 190, H / 2 - 110}; }
	void clickMax() { click(box().x + 330 + 15, box().y + 110 + 15); }
	void clickPlusOne() { click(box().x + 225 + 15, box().y + 110 + 15); }
	void clickSend()
	{
		click(box().x + 20 + 75, box().y + 20 + 15);
		settle();
	}
	void clickCancel()
	{
		click(box().x + 210 + 75, box().y + 20 + 15);
		settle();
	}

	KXShipInventoryManager* hold = nullptr;
	GUIAmountPopup* popup = nullptr;
};
} // namespace

TEST_F(KXStationCargoGLTest, SendsToTheShipWhatFitsItsRoom)
{
	EXPECT_STREQ(bay->getFreeStorageLabel()->getText(), "120/300 kg free");
	// One unit of 150 kg with 120 kg of room stays, and nothing is asked.
	sendToShip("Farming Equipment");
	EXPECT_FALSE(popup->isVisible());
	EXPECT_EQ(stored("Farming Equipment"), 1);
	EXPECT_EQ(held("Farming Equipment"), 0);

	// Ten of 50 kg: the popup offers at most two. Cancelled, nothing moves.
	sendToShip("Livestock");
	ASSERT_TRUE(popup->isVisible());
	EXPECT_STREQ(popup->getTitle(), "Send Item To Ship");
	EXPECT_STREQ(popup->getText(), "Livestock");
	EXPECT_EQ(popup->getCurrentAmount(), 0);
	clickMax();
	EXPECT_EQ(popup->getCurrentAmount(), 2);
	clickCancel();
	EXPECT_FALSE(popup->isVisible());
	EXPECT_EQ(stored("Livestock"), 10);
	EXPECT_EQ(held("Livestock"), 0);
	// Sent: two go aboard.
	sendToShip("Livestock");
	clickMax();
	clickSend();
	EXPECT_FALSE(popup->isVisible());
	EXPECT_EQ(stored("Livestock"), 8);
	EXPECT_EQ(held("Livestock"), 2);
	EXPECT_STREQ(bay->getFreeStorageLabel()->getText(), "20/300 kg free");

	// A single unit that just fits goes at once.
	sendToShip("Medical Equipment");
	EXPECT_FALSE(popup->isVisible());
	EXPECT_EQ(stored("Medical Equipment"), 0);
	EXPECT_EQ(held("Medical Equipment"), 1);
	EXPECT_STREQ(bay->getFreeStorageLabel()->getText(), "0/300 kg free");
}

TEST_F(KXStationCargoGLTest, SendsToTheStationAnyAmountOfTheHold)
{
	// Storage takes everything: all eighteen are offered.
	sendToStation("Iron");
	ASSERT_TRUE(popup->isVisible());
	EXPECT_STREQ(popup->getTitle(), "Send Item To Station");
	clickMax();
	EXPECT_EQ(popup->getCurrentAmount(), 18);
	// Four sent, fourteen stay.
	popup->setCurrentAmount(3);
	clickPlusOne();
	EXPECT_EQ(popup->getCurrentAmount(), 4);
	clickSend();
	EXPECT_EQ(held("Iron"), 14);
	EXPECT_EQ(stored("Iron"), 4);
	EXPECT_STREQ(bay->getFreeStorageLabel()->getText(), "160/300 kg free");
	// Accepted at 0: nothing moves.
	sendToStation("Iron");
	clickSend();
	EXPECT_EQ(held("Iron"), 14);
	// A single unit goes at once.
	hold->addItem(ITEM_GOODS, good("Gemstones"), 0, 1);
	bay->refreshInventoryPage();
	sendToStation("Gemstones");
	EXPECT_FALSE(popup->isVisible());
	EXPECT_EQ(held("Gemstones"), 0);
	EXPECT_EQ(stored("Gemstones"), 1);
}

// Pointer releases in the bay reach its fitting slots with y counted from the
// bottom again, as the slots were drawn; in other views the hub passes none.
TEST_F(KXStationBayGLTest, TheHubHandsPointerReleasesToTheBayTurnedUp)
{
	clickHubButton(3, 2);
	settle();
	ASSERT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_SHIP_BAY);
	sesRadialCallback(bay, KXShipBay::OPTION_FITTING);
	settle();
	ASSERT_EQ(currentPageName(), "StationShipFitting");
	const std::vector<std::vector<point2di>>& slots = bay->getEquipmentTargets();
	ASSERT_GT(slots.size(), static_cast<size_t>(EQUIP_LAUNCHER));
	ASSERT_EQ(slots[EQUIP_ENGINE].size(), 1u);
	ASSERT_EQ(slots[EQUIP_LAUNCHER].size(), 1u);
	const point2di engine = slots[EQUIP_ENGINE][0];
	const point2di launcher = slots[EQUIP_LAUNCHER][0];
	// The grid runs down from the top: turned the other way, no release on
	// the engine's slot would land on any slot.
	ASSERT_GT(engine.y, H / 2);

	struct Case
	{
		const char* what;
		point2di at; // GUI position, y up
		int category;
		int slot;
	};
	const Case cases[] = {
		{"engine slot, corner", {engine.x, engine.y}, EQUIP_ENGINE, 0},
		{"launcher slot, far edge", {launcher.x + 40, launcher.y + 40}, EQUIP_LAUNCHER, 0},
		{"beside the grid", {launcher.x + 200, launcher.y + 20}, -1, -1},
		{"engine slot again, middle", {engine.x + 20, engine.y + 20}, EQUIP_ENGINE, 0},
	};
	for (const Case& c : cases)
	{
		click(c.at.x, c.at.y);
		EXPECT_EQ(bay->getTypeSelected(), c.category) << c.what;
		EXPECT_EQ(bay->getIndexSelected(), c.slot) << c.what;
	}

	// Out of the bay the slots are not reached: the hub's own page takes the
	// same release, and the selection stays.
	sesCloseEquipPageCallback();
	settle();
	ASSERT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
	click(launcher.x + 20, launcher.y + 20);
	EXPECT_EQ(bay->getTypeSelected(), EQUIP_ENGINE);
	EXPECT_EQ(bay->getIndexSelected(), 0);
}
