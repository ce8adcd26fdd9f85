// KXOutfittingGLTest.cpp
// The ship dealer and the equipment shop at Osiwa's station with the
// player's Shrike parked there: buying and selling ships, the hub's refusal
// to launch an engine-less ship, and buying and selling equipment.
#include "GUIAlert.h"
#include "GUIIconHeaderTable.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUITable.h"
#include "KX/KXEquipmentEngine.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipBay.h"
#include "KX/KXShipEquipmentMarket.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipEquipmentMarket.h"
#include "KX/KXStationShipMarket.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStorage.h"
#include "support/RenderShots.h"
#include "support/StationGLTest.h"

#include <memory>
#include <string>

namespace
{
class OutfittingGLTest : public StationGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(StationGLTest::SetUp());
		stations = systems->getStationManager();
		// Docked: the player's ship is parked at the station.
		list = stations->getStationShipStorage(0);
		list->addShip(gm->getPlayerShip());
		hub->dockAtStation(0);
		dealer = hub->getShipMarket();
		shop = dealer->getEquipmentMarket();
	}
	KXStationStorage* stored() const { return stations->getStationStorage(0); }
	// The buy list's row of a ship type, -1 when it is not for sale.
	int buyRow(const char* name) const
	{
		const int type = gm->getShipList()->getShipIdxByName(name);
		for (int r = 0; r < dealer->getBuyTable()->getNumItems(); r++)
		{
			if (dealer->getBuyTable()->getRowIdentifier(r) == type)
			{
				return r;
			}
		}
		return -1;
	}
	// One frame of the station screens as the game draws them.
	void drawFrame()
	{
		drawGUI(
			[this]
			{
				hub->draw2d();
				ui->draw();
			});
	}
	std::string alertText() const
	{
		const GUIPage* page = ui->getPage(ui->getCurrentPage());
		return page && page->getAlert() && page->getAlert()->isVisible() ? page->getAlert()->getText() : "";
	}

	KXStationManager* stations = nullptr;
	KXStationShipStorage* list = nullptr;
	KXStationShipMarket* dealer = nullptr;
	KXStationShipEquipmentMarket* shop = nullptr;
};
} // namespace

TEST_F(OutfittingGLTest, ABoughtShipIsParkedUnfittedAndCannotLaunch)
{
	EXPECT_EQ(buyRow("Escape Pod"), -1) << "a type without a price is not for sale";
	const int row = buyRow("Kukri");
	ASSERT_GE(row, 0);
	const int price = gm->getShipList()->getShipByName("Kukri")->getPrice();
	hub->openShipMarket();
	dealer->openBuyPage();
	settle();
	// Too few credits: nothing, and nothing said.
	gm->getPlayerManager()->setCredits(price - 1);
	dealer->getBuyTable()->setSelected(row);
	dealer->clickBuy();
	EXPECT_EQ(list->getNumShips(), 1);
	gm->getPlayerManager()->setCredits(price);
	dealer->clickBuy();
	ASSERT_EQ(list->getNumShips(), 2);
	EXPECT_EQ(credits(), 0);
	EXPECT_EQ(list->getSelectedShip(), 0) << "the selection stays";
	const KXShipObject* bought = list->getShip(1);
	EXPECT_STREQ(bought->getShip()->getName(), "Kukri");
	EXPECT_EQ(bought->getEngine(), nullptr);

	// The hub's Launch refuses it with the engine warning.
	list->selectLastShip();
	hub->closeStationSubpage();
	settle();
	hub->exitStation();
	settle();
	EXPECT_EQ(alertText(), "Can not launch a ship without an engine!");
}

TEST_F(OutfittingGLTest, SellingTheOnlyShipLeavesAnEscapePodAndItsFittingsInStorage)
{
	KXShipObject* shrike = gm->getPlayerShip();
	const int price = shrike->getShip()->getPrice();
	const int engineUID = shrike->getEngine()->getUID();
	hub->openShipMarket();
	dealer->openSellPage();
	settle();
	ASSERT_EQ(dealer->getSellTable()->getNumItems(), 1);
	dealer->getSellTable()->setSelected(0);
	dealer->selectSellableShip();
	EXPECT_NE(dealer->getViewShip(), nullptr);
	dealer->clickSell();
	EXPECT_EQ(credits(), 10000 + price);
	ASSERT_EQ(list->getNumShips(), 1);
	EXPECT_STREQ(list->getShip(0)->getShip()->getName(), "Escape Pod");
	EXPECT_EQ(gm->getPlayerShip(), list->getShip(0)) << "the pod is the player's ship";
	EXPECT_EQ(stored()->getItemAmount(ITEM_SHIP_EQUIPMENT, EQUIP_ENGINE, engineUID), 1);
	EXPECT_EQ(dealer->getSellTable()->getNumItems(), 0) << "the pod is not for sale";
	EXPECT_EQ(dealer->getViewShip(), nullptr);
}

TEST_F(OutfittingGLTest, ShopSellsIntoStorageAndBuysBack)
{
	KXShipEquipmentMarket* stock = stations->getStationEquipmentMarket(0);
	ASSERT_NE(stock, nullptr);
	int type = -1;
	for (int t = 0; t < stock->getNumTypes() && type < 0; t++)
	{
		if (stock->getNumEquipmentByType(t) > 0)
		{
			type = t;
		}
	}
	ASSERT_GE(type, 0) << "Osiwa's shop has stock";
	hub->openShipMarket();
	dealer->openStationShipEquipmentMarket();
	settle();
	ASSERT_TRUE(shop->isOpen());
	const int inStock = stock->getNumEquipmentByType(type);
	const int uid = stock->getEquipment(type, 0)->getUID();
	const int price = stock->getEquipmentPrice(type, 0);

	// Short of credits: the alert, nothing bought.
	gm->getPlayerManager()->setCredits(price - 1);
	shop->getBuyTable()->setSelected(type, 0);
	shop->buySelected();
	settle();
	EXPECT_EQ(alertText(), "Not Enough Credits!");
	shop->dismissAlert();
	EXPECT_EQ(stock->getNumEquipmentByType(type), inStock);

	// Exact credits buy it into storage and leave 0.
	gm->getPlayerManager()->setCredits(price);
	shop->getBuyTable()->setSelected(type, 0);
	shop->buySelected();
	EXPECT_EQ(credits(), 0);
	EXPECT_EQ(stock->getNumEquipmentByType(type), inStock - 1);
	EXPECT_EQ(stored()->getItemAmount(ITEM_SHIP_EQUIPMENT, type, uid), 1);
	EXPECT_EQ(shop->getSellTable()->getNumItems(type), 1);

	// Selling it back pays the sell price and restocks the shop.
	if (shop->getMode() == KXStationShipEquipmentMarket::MODE_BUY)
	{
		shop->switchMode();
	}
	shop->getSellTable()->setSelected(type, 0);
	const int sellPrice = shop->getSelectedPrice();
	EXPECT_EQ(sellPrice, stock->getSellPrice(type, uid));
	EXPECT_LT(sellPrice, price);
	shop->sellSelected();
	EXPECT_EQ(credits(), sellPrice);
	EXPECT_EQ(stock->getNumEquipmentByType(type), inStock);
	EXPECT_EQ(stored()->getItemAmount(ITEM_SHIP_EQUIPMENT, type, uid), 0);

	// "Exit" returns to the dealer's menu.
	shop->closeShipMarket();
	EXPECT_FALSE(shop->isOpen());
	EXPECT_EQ(std::string(ui->getPage(ui->getCurrentPage())->getName()), "StationBuySell");
}

// Buying the last entry of a section leaves its title over no items and no
// selection; a stale selection buys, prices and draws nothing. Selling the
// last unit empties the sell list's section the same way.
TEST_F(OutfittingGLTest, TheLastItemOfASectionEmptiesItWithoutAStaleSelection)
{
	KXShipEquipmentMarket* stock = stations->getStationEquipmentMarket(0);
	ASSERT_NE(stock, nullptr);
	const int type = EQUIP_ENGINE;
	while (stock->getNumEquipmentByType(type) > 0)
	{
		stock->removeEquipment(type, 0);
	}
	stock->addEquipment(type, 1);
	stock->addEquipment(type, 2);
	ASSERT_EQ(stock->getNumEquipmentByType(type), 2);
	hub->openShipMarket();
	dealer->openStationShipEquipmentMarket();
	settle();
	ASSERT_EQ(shop->getMode(), KXStationShipEquipmentMarket::MODE_BUY);
	GUIIconHeaderTable* buyList = shop->getBuyTable();
	GUIIconHeaderTable* sellList = shop->getSellTable();
	const int sections = buyList->getNumHeaders();
	ASSERT_EQ(buyList->getNumItems(type), 2);
	// The section's last item, then its only one.
	for (int index : {1, 0})
	{
		buyList->setSelected(type, index);
		shop->buySelected();
		EXPECT_EQ(buyList->getSelectedHeader(), -1) << "bought item " << index;
		EXPECT_EQ(buyList->getSelectedIdx(), -1) << "bought item " << index;
		drawFrame();
	}
	const int left = credits();
	EXPECT_EQ(stock->getNumEquipmentByType(type), 0);
	EXPECT_EQ(buyList->getNumItems(type), 0);
	EXPECT_EQ(buyList->getNumHeaders(), sections) << "the section's title stays";
	EXPECT_EQ(sellList->getNumItems(type), 2);
	EXPECT_EQ(shop->getSelectedPrice(), -1);

	// A selection left pointing into the empty section does nothing.
	buyList->setSelected(type, 0);
	EXPECT_EQ(shop->getSelectedPrice(), -1);
	drawFrame();
	keepRender("shop_empty_section", WIDTH, HEIGHT);
	shop->buySelected();
	EXPECT_EQ(credits(), left);
	EXPECT_EQ(stored()->getItemAmount(ITEM_SHIP_EQUIPMENT, type, 1), 1);
	EXPECT_EQ(stored()->getItemAmount(ITEM_SHIP_EQUIPMENT, type, 2), 1);

	// Selling both back empties the sell list's section in turn.
	shop->switchMode();
	for (int index : {1, 0})
	{
		sellList->setSelected(type, index);
		shop->sellSelected();
		EXPECT_EQ(sellList->getSelectedHeader(), -1) << "sold item " << index;
		EXPECT_EQ(sellList->getSelectedIdx(), -1) << "sold item " << index;
		drawFrame();
	}
	EXPECT_EQ(sellList->getNumItems(type), 0);
	EXPECT_EQ(sellList->getNumHeaders(), sections);
	EXPECT_EQ(buyList->getNumItems(type), 2);
	EXPECT_GT(credits(), left);
	sellList->setSelected(type, 0);
	const int afterSales = credits();
	shop->sellSelected();
	EXPECT_EQ(credits(), afterSales);
	EXPECT_EQ(stock->getNumEquipmentByType(type), 2);
	shop->switchMode();
}

// The bay shows the parked ships by looking them up each time: a sale of the
// ship on show at the dealer leaves it nothing stale to draw or act on.
// Repair through the radial menu asks for the whole price and mends the hull.
TEST_F(OutfittingGLTest, TheBayRepairsAndFollowsASaleOfTheShipOnShow)
{
	KXShipObject* shrike = gm->getPlayerShip();
	const int kukriPrice = gm->getShipList()->getShipByName("Kukri")->getPrice();
	gm->getPlayerManager()->setCredits(kukriPrice + 10000);
	hub->openShipMarket();
	dealer->openBuyPage();
	dealer->getBuyTable()->setSelected(buyRow("Kukri"));
	dealer->clickBuy();
	ASSERT_EQ(list->getNumShips(), 2);
	hub->closeStationSubpage();
	settle();

	hub->openShipBay();
	settle();
	KXShipBay* bay = hub->getShipBay();
	EXPECT_STREQ(bay->getShipLabel()->getText(), "Ship 2 of 2");
	EXPECT_EQ(bay->getCurrentShip(), list->getShip(1));
	drawFrame();
	keepRender("bay_page", WIDTH, HEIGHT);
	bay->openFittingPage();
	settle();
	drawFrame();
	keepRender("bay_fitting", WIDTH, HEIGHT);
	bay->closeFittingPage();
	settle();

	// The Shrike, 30 points short, with 10,000 credits.
	bay->previousShip();
	EXPECT_STREQ(bay->getShipLabel()->getText(), "Ship 1 of 2");
	shrike->setCurHull(shrike->getMaxHull() - 30);
	sesRadialCallback(bay, KXShipBay::OPTION_REPAIR);
	settle();
	EXPECT_EQ(alertText(), "Repair your ship's hull for 3000 credits?");
	sesRepairAlertCallback(1);
	EXPECT_EQ(credits(), 7000);
	EXPECT_EQ(shrike->getCurHull(), shrike->getMaxHull());
	settle();
	EXPECT_EQ(alertText(), "");

	// The Kukri on show is sold at the dealer.
	bay->nextShip();
	ASSERT_EQ(bay->getCurrentShip(), list->getShip(1));
	hub->closeStationSubpage();
	settle();
	hub->openShipMarket();
	dealer->openSellPage();
	settle();
	int row = -1;
	for (int r = 0; r < dealer->getSellTable()->getNumItems(); r++)
	{
		row = dealer->getSellTable()->getRowIdentifier(r) == 1 ? r : row;
	}
	ASSERT_GE(row, 0);
	dealer->getSellTable()->setSelected(row);
	dealer->clickSell();
	ASSERT_EQ(list->getNumShips(), 1);
	EXPECT_EQ(bay->getCurrentShip(), shrike);
	bay->draw2d();

	// Reopened, the bay shows the one ship left.
	hub->closeStationSubpage();
	settle();
	hub->openShipBay();
	settle();
	EXPECT_STREQ(bay->getShipLabel()->getText(), "Ship 1 of 1");
	drawFrame();
	bay->repairShipPrompt();
	EXPECT_EQ(alertText(), "") << "a whole hull is not repaired";
	bay->openInventoryPage();
	settle();
	drawFrame();
	EXPECT_EQ(bay->getStationInventoryTable()->getNumItems(), stored()->getNumItems());
	EXPECT_EQ(bay->getShipInventoryTable()->getNumItems(), shrike->getInventory()->getNumItems());
}
