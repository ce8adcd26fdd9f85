// KXStationScreensGLTest.cpp
// The station hub and the stock market on a game manager, Osiwa generated as
// a new game makes it (with a second station added) and the game's page
// manager: the hub page and its routing, the header texts and bar, and buying
// and selling.
#include "CFont/CFont.h"
#include "GUIAmountPopup.h"
#include "GUIPage.h"
#include "GUITable.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipBay.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipMarket.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStockMarket.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMarket.h"
#include "support/RenderShots.h"
#include "support/StationGLTest.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace
{
class StationScreensGLTest : public StationGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(StationGLTest::SetUp());
		// The player's hold, which the market fills.
		hold = gm->getPlayerShip()->getInventory();
		// A second station beside the first.
		KXStationManager* stations = system->getStations();
		ASSERT_EQ(stations->getNumStations(), 1);
		testing::internal::CaptureStdout();
		stations->addStation(0, nullptr, 600.0f, 0.0f, {0, 0, 0}, "Station 2");
		stations->setStationStorage(storage->getSystemStorage(OSIWA, 2), 2);
		stations->setStationShipStorage(parked->getSystemShipStorage(OSIWA, 2), 2);
		gm->updateSystemMarket();
		testing::internal::GetCapturedStdout();
		osiwaTech = system->getTechType();
		osiwaLaw = system->getLawType();
		market = hub->getStockMarket();
		popup = market->getAmountPopup();
		goods = gm->getSystemMarket();
		antimatter = gm->getMarketManager()->getItemIdx("Antimatter");
		ASSERT_GE(antimatter, 0);
	}

	// Centre of hub button (column 1-3, row 1-2 from the bottom).
	point2di hubButton(int column, int row) const
	{
		return {column * (ui->getContextW() / 4), row * (ui->getContextH() / 3)};
	}
	KXStationStorage* storageAt(int station) const { return system->getStations()->getStationStorage(station); }
	int stored(int station, int good) const { return storageAt(station)->getItemAmount(ITEM_GOODS, good, 0); }
	int held(int good) const { return hold->getItemAmount(ITEM_GOODS, good, 0); }

	// Opens the market at a station and picks a good.
	void openAt(int station, int good)
	{
		hub->dockAtStation(station);
		hub->openStockMarket();
		settle();
		market->getMarketTable()->setSelected(good);
	}
	// A click on the open buy popup's "Send To Ship" box.
	void toggleSendToShip()
	{
		const bool open = popup->isVisible();
		if (!open)
		{
			market->clickBuy();
			settle();
		}
		CFont* font = ui->getFont();
		const point2di box = popup->getBoxSize();
		const int boxX = ui->getContextW() / 2 - box.x / 2;
		const int boxY = ui->getContextH() / 2 - box.y / 2;
		const int tickX = boxX + box.x / 2 - (font->stringWidth("Send To Ship") + 35) / 2 + 15;
		const int tickY = boxY + (box.y / 2 + 30 - 20) / 2 + 5 + 15;
		EXPECT_TRUE(popup->mouseDown(tickX, tickY, 0));
		EXPECT_TRUE(popup->mouseUp(tickX, tickY, 0));
		if (!open)
		{
			market->cancelBuySellWindow();
			settle();
		}
	}
	// A buy or sale of n units through the popup, accepted.
	void trade(bool buying, int n)
	{
		buying ? market->clickBuy() : market->clickSell();
		popup->setCurrentAmount(n);
		market->acceptBuySellWindow();
	}

	KXShipInventoryManager* hold = nullptr; // the player's, owned by the ship
	int osiwaTech = 0, osiwaLaw = 0;
	KXStationStockMarket* market = nullptr;
	GUIAmountPopup* popup = nullptr;
	KXSystemMarket* goods = nullptr;
	int antimatter = -1;
};
} // namespace

TEST_F(StationScreensGLTest, DockingShowsTheHubAtOnceAndIgnoresBadStations)
{
	KXStationShipStorage* parkedHere = system->getStations()->getStationShipStorage(1);
	ASSERT_EQ(parkedHere->getSelectedShip(), 0);
	hub->dockAtStation(1);
	EXPECT_EQ(parkedHere->getSelectedShip(), -1) << "the last ship of the (empty) list is selected";
	EXPECT_EQ(currentPageName(), "StationMain");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
	EXPECT_EQ(hub->getCurrentStation(), 1);
	EXPECT_STREQ(hub->getTitleText(), "Station Hub");

	// "Undefined" does nothing. The hub took the press at once: no slide was
	// under way.
	for (point2di b : {hubButton(2, 1)})
	{
		EXPECT_TRUE(click(b.x, b.y)) << b.x << "," << b.y;
		EXPECT_EQ(currentPageName(), "StationMain");
		EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
	}

	// "Ship Dealer" opens the dealer's menu; its "Exit" comes back.
	const point2di dealer = hubButton(2, 2);
	EXPECT_TRUE(click(dealer.x, dealer.y));
	EXPECT_EQ(currentPageName(), "StationBuySell");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_SHIP_MARKET);
	EXPECT_STREQ(hub->getTitleText(), "Ship Market");
	sshmCloseStationShipMarketCallback();
	EXPECT_EQ(currentPageName(), "StationMain");
	settle();

	// The hub's own ways back: from the dealer a slide to the hub, from the
	// mission office the view alone.
	EXPECT_TRUE(click(dealer.x, dealer.y));
	hub->closeShipMarket();
	EXPECT_EQ(currentPageName(), "StationMain");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
	settle();
	const point2di office = hubButton(1, 1);
	EXPECT_TRUE(click(office.x, office.y));
	const std::string officePage = currentPageName();
	EXPECT_NE(officePage, "StationMain");
	hub->closeMissionOffice();
	EXPECT_EQ(currentPageName(), officePage);
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
	EXPECT_STREQ(hub->getTitleText(), "Station Hub");
	hub->closeStationSubpage();
	settle();

	// "Docking Bay" opens the bay of the docked station; its close button
	// comes back.
	const point2di bay = hubButton(3, 2);
	EXPECT_TRUE(click(bay.x, bay.y));
	EXPECT_EQ(currentPageName(), "StationEquip");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_SHIP_BAY);
	EXPECT_STREQ(hub->getTitleText(), "Docking Bay");
	sesCloseEquipPageCallback();
	EXPECT_EQ(currentPageName(), "StationMain");
	settle();

	// "Stock Market" opens the market of the docked station.
	const point2di stock = hubButton(1, 2);
	EXPECT_TRUE(click(stock.x, stock.y));
	EXPECT_EQ(currentPageName(), "StationMarket");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_STOCK_MARKET);
	EXPECT_EQ(market->getCurrentStation(), 1);
	EXPECT_STREQ(hub->getTitleText(), "Stock Market");

	// A station the system does not have changes nothing.
	settle();
	for (int bad : {-1, 2, 100})
	{
		hub->dockAtStation(bad);
		EXPECT_EQ(currentPageName(), "StationMarket");
		EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_STOCK_MARKET);
		EXPECT_EQ(hub->getCurrentStation(), 1);
	}

	// "Exit" slides back to the hub.
	ssmExitStockMarketCallback();
	EXPECT_EQ(currentPageName(), "StationMain");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
	EXPECT_FALSE(click(stock.x, stock.y)) << "input waits while the page slides";
	settle();
	EXPECT_TRUE(click(stock.x, stock.y));
}

TEST_F(StationScreensGLTest, HeaderTextsFollowTheClockCreditsAndView)
{
	struct DateCase
	{
		unsigned int minute;
		const char* text;
	};
	const DateCase dates[] = {
		{0, "Date: 6400-01-01 00:00"},
		{44639, "Date: 6400-01-31 23:59"},
		{44640, "Date: 6400-02-01 00:00"},
	};
	for (const DateCase& d : dates)
	{
		EXPECT_EQ(hub->getDateText(d.minute), d.text);
	}
	EXPECT_EQ(hub->getCreditsText(), "Credits: 10000");
	gm->getPlayerManager()->setCredits(-25);
	EXPECT_EQ(hub->getCreditsText(), "Credits: -25");

	struct TitleCase
	{
		int view;
		const char* title;
	};
	const TitleCase titles[] = {
		{KXStationViewManager::VIEW_HUB, "Station Hub"},
		{KXStationViewManager::VIEW_STOCK_MARKET, "Stock Market"},
		{KXStationViewManager::VIEW_SHIP_MARKET, "Ship Market"},
		{KXStationViewManager::VIEW_SHIP_BAY, "Docking Bay"},
		{KXStationViewManager::VIEW_MISSION_OFFICE, ""},
		{7, ""},
	};
	for (const TitleCase& t : titles)
	{
		EXPECT_STREQ(KXStationViewManager::viewTitle(t.view), t.title) << t.view;
	}
	EXPECT_EQ(hub->getHeaderHeight(), config->getSmallUIFont()->fontHeight() + 4);
}

TEST_F(StationScreensGLTest, HeaderBarIsAGreyGradientWithTextAtBothEnds)
{
	hub->dockAtStation(0);
	drawGUI([this] { hub->draw2d(); });
	const int h = hub->getHeaderHeight();
	// The bar runs from 0.6 grey at the top to 0.25 at the bottom.
	const RGB topPx = pixelAt(WIDTH / 2 + 150, HEIGHT - 1);
	const RGB bottomPx = pixelAt(WIDTH / 2 + 150, HEIGHT - h);
	EXPECT_NEAR(topPx.r, 150, 8);
	EXPECT_NEAR(bottomPx.r, 67, 10);
	EXPECT_EQ(topPx.r, topPx.b);
	EXPECT_EQ(pixelAt(WIDTH / 2, HEIGHT - h - 2).r, 0) << "nothing below the bar";

	// White text: the date from the left edge, the title in the middle and the
	// credits ending 2 pixels from the right edge.
	EXPECT_GT(whitePixels(0, HEIGHT - h, 120, h), 20);
	EXPECT_GT(whitePixels(WIDTH / 2 - 30, HEIGHT - h, 60, h), 10);
	int rightmost = -1;
	std::vector<unsigned char> row = readPixels(0, HEIGHT - h, WIDTH, h);
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < WIDTH; x++)
		{
			const unsigned char* p = &row[3 * (y * WIDTH + x)];
			if (p[0] > 200 && p[1] > 200 && p[2] > 200 && x > rightmost)
			{
				rightmost = x;
			}
		}
	}
	EXPECT_GE(rightmost, WIDTH - 6);
	EXPECT_LE(rightmost, WIDTH - 3);
	EXPECT_GT(whitePixels(WIDTH - 100, HEIGHT - h, 100, h), 20);
}

TEST_F(StationScreensGLTest, BuyingAndSellingMoveStockStorageAndCredits)
{
	openAt(0, antimatter);
	const int price = goods->getItemPrice(antimatter);
	const int stock = goods->getItemInventory(antimatter, 0);
	ASSERT_GT(price, 0);
	ASSERT_GT(stock, 30);
	EXPECT_TRUE(popup->getSendToHoldSelected()) << "Send To Ship starts ticked";

	// Ticked "Send To Ship": the hold takes them.
	trade(true, 30);
	EXPECT_FALSE(market->isBuyingOpen());
	EXPECT_EQ(goods->getItemInventory(antimatter, 0), stock - 30);
	EXPECT_EQ(held(antimatter), 30);
	EXPECT_EQ(stored(0, antimatter), 0);
	EXPECT_EQ(credits(), 10000 - 30 * price);

	// Selling raises the stock by the amount sold and pays the same price.
	trade(false, 12);
	EXPECT_FALSE(market->isSellingOpen());
	EXPECT_EQ(goods->getItemInventory(antimatter, 0), stock - 18);
	EXPECT_EQ(held(antimatter), 18);
	EXPECT_EQ(credits(), 10000 - 18 * price);

	// The table shows the new numbers in its columns.
	GUITable* table = market->getMarketTable();
	EXPECT_EQ(table->getCell(antimatter, 3), std::to_string(stock - 18));
	EXPECT_EQ(table->getCell(antimatter, 5), "18");

	// Another station has its own stock and storage.
	openAt(1, antimatter);
	EXPECT_EQ(market->getCurrentStation(), 1);
	const int otherStock = goods->getItemInventory(antimatter, 1);
	trade(true, 2);
	EXPECT_EQ(goods->getItemInventory(antimatter, 1), otherStock - 2);
	EXPECT_EQ(goods->getItemInventory(antimatter, 0), stock - 18);
	EXPECT_EQ(held(antimatter), 20);
}

// Where bought units go and where sold ones come from, by the hold's free
// weight, the unit weight and the tick box.
TEST_F(StationScreensGLTest, HoldTakesWhatFitsAndSalesEmptyStorageFirst)
{
	KXMarketItem* good = gm->getMarketManager()->getItem(antimatter);
	const int water = gm->getMarketManager()->getItemIdx("Water");
	ASSERT_GE(water, 0);
	ASSERT_EQ(gm->getMarketManager()->getItem(water)->getWeight(), 1);
	struct Case
	{
		const char* what;
		int unitWeight;
		int freeWeight; // left in the hold before the trade
		bool ticked;
		bool buying;
		int inStorage, inHold; // of the good before the trade
		int amount;
		int storageAfter, holdAfter;
	};
	const Case cases[] = {
		{"full hold", 1, 0, true, true, 0, 0, 5, 5, 0},
		{"room for 3 of weight 4", 4, 15, true, true, 0, 0, 5, 2, 3},
		{"unticked", 1, 100, false, true, 0, 0, 5, 5, 0},
		{"weightless into a full hold", 0, 0, true, true, 0, 0, 5, 0, 5},
		{"sell 10 from 4 + 20", 1, 100, true, false, 4, 20, 10, 0, 14},
		{"sell from the hold alone", 1, 100, true, false, 0, 7, 7, 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		good->setWeight(c.unitWeight);
		openAt(0, antimatter);
		storageAt(0)->clear();
		hold->clear();
		gm->getPlayerManager()->setCredits(10000);
		storageAt(0)->addItem(ITEM_GOODS, antimatter, 0, c.inStorage);
		hold->addItem(ITEM_GOODS, antimatter, 0, c.inHold);
		hold->addItem(ITEM_GOODS, water, 0, hold->getFreeWeight() - c.freeWeight);
		ASSERT_EQ(hold->getFreeWeight(), c.freeWeight);
		if (popup->getSendToHoldSelected() != c.ticked)
		{
			toggleSendToShip();
		}
		const int price = goods->getItemPrice(antimatter);
		const int stock = goods->getItemInventory(antimatter, 0);
		trade(c.buying, c.amount);
		EXPECT_EQ(stored(0, antimatter), c.storageAfter);
		EXPECT_EQ(held(antimatter), c.holdAfter);
		EXPECT_EQ(goods->getItemInventory(antimatter, 0), stock + (c.buying ? -c.amount : c.amount));
		EXPECT_EQ(credits(), 10000 + (c.buying ? -1 : 1) * c.amount * price);
	}
	good->setWeight(1);
}

TEST_F(StationScreensGLTest, RefusalsAreSilentAndChangeNothing)
{
	const int price = goods->getItemPrice(antimatter);
	KXPlayerManager* player = gm->getPlayerManager();
	struct Case
	{
		const char* what;
		std::function<void()> setup; // before the snapshot
		std::function<void()> act;
	};
	const Case cases[] = {
		{"no selection: Buy", [&] { market->getMarketTable()->setSelected(-1); }, [&] { market->clickBuy(); }},
		{"no selection: Sell", [&] { market->getMarketTable()->setSelected(-1); }, [&] { market->clickSell(); }},
		{"nothing to sell", [] {}, [&] { market->clickSell(); }},
		{"too few credits for one unit", [&] { player->setCredits(price - 1); }, [&] { market->clickBuy(); }},
		{"no stock", [&] { goods->setItemInventory(antimatter, 0, 0); }, [&] { market->clickBuy(); }},
		{"price 0",
		 [&]
		 {
			 // No modifiers for such types: every price is 0.
			 system->setTechType(9);
			 system->setLawType(9);
			 gm->updateSystemMarket();
		 },
		 [&] { market->clickBuy(); }},
		{"buying 0", [] {}, [&] { trade(true, 0); }},
		{"selling 0", [&] { storageAt(0)->addItem(ITEM_GOODS, antimatter, 0, 5); }, [&] { trade(false, 0); }},
		{"cancelled", [] {},
		 [&]
		 {
			 market->clickBuy();
			 popup->setCurrentAmount(3);
			 market->cancelBuySellWindow();
		 }},
		{"stock gone by accept time", [&] { goods->setItemInventory(antimatter, 0, 4); },
		 [&]
		 {
			 goods->setItemInventory(antimatter, 0, 10);
			 market->clickBuy();
			 popup->setCurrentAmount(5);
			 goods->setItemInventory(antimatter, 0, 4);
			 market->acceptBuySellWindow();
		 }},
		{"proceeds past the int range",
		 [&]
		 {
			 storageAt(0)->addItem(ITEM_GOODS, antimatter, 0, 5);
			 player->setCredits(INT_MAX - 5 * price + 1);
		 },
		 [&] { trade(false, 5); }},
		{"stock past the int range",
		 [&]
		 {
			 storageAt(0)->addItem(ITEM_GOODS, antimatter, 0, 5);
			 goods->setItemInventory(antimatter, 0, INT_MAX - 4);
		 },
		 [&] { trade(false, 5); }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		system->setTechType(osiwaTech);
		system->setLawType(osiwaLaw);
		gm->updateSystemMarket();
		openAt(0, antimatter);
		storageAt(0)->clear();
		player->setCredits(10000);
		c.setup();
		const int credits0 = credits();
		const int stock0 = goods->getItemInventory(antimatter, 0);
		const int stored0 = stored(0, antimatter);
		c.act();
		settle();
		EXPECT_FALSE(popup->isVisible());
		EXPECT_FALSE(market->isBuyingOpen());
		EXPECT_FALSE(market->isSellingOpen());
		EXPECT_EQ(credits(), credits0);
		EXPECT_EQ(goods->getItemInventory(antimatter, 0), stock0);
		EXPECT_EQ(stored(0, antimatter), stored0);
	}
	// The credits dropping below the cost between opening and accepting.
	system->setTechType(osiwaTech);
	system->setLawType(osiwaLaw);
	gm->updateSystemMarket();
	openAt(0, antimatter);
	storageAt(0)->clear();
	market->clickBuy();
	popup->setCurrentAmount(2);
	player->setCredits(2 * price - 1);
	market->acceptBuySellWindow();
	EXPECT_EQ(credits(), 2 * price - 1);
	EXPECT_EQ(stored(0, antimatter), 0);
}

TEST_F(StationScreensGLTest, CancelledBuyThenSaleSellsOnlyAndTheTickBoxKeepsItsState)
{
	openAt(0, antimatter);
	const int price = goods->getItemPrice(antimatter);
	storageAt(0)->addItem(ITEM_GOODS, antimatter, 0, 6);
	const int stock = goods->getItemInventory(antimatter, 0);

	// Untick "Send To Ship" in the buy popup, then cancel.
	market->clickBuy();
	settle();
	ASSERT_TRUE(popup->isVisible());
	toggleSendToShip();
	EXPECT_FALSE(popup->getSendToHoldSelected());
	market->cancelBuySellWindow();
	settle();

	trade(false, 4);
	EXPECT_EQ(stored(0, antimatter), 2);
	EXPECT_EQ(goods->getItemInventory(antimatter, 0), stock + 4);
	EXPECT_EQ(credits(), 10000 + 4 * price);

	market->clickBuy();
	EXPECT_FALSE(popup->getSendToHoldSelected()) << "the box keeps its state between uses";
	market->cancelBuySellWindow();
}

// Both screens drawn as the station view draws them: a cleared screen, the
// header bar, then the pages. The buttons and the table stand out from the
// background; with VANTREL_RENDER_DIR set they are kept for a person to see.
TEST_F(StationScreensGLTest, HubAndMarketDrawTheirPagesUnderTheHeader)
{
	hub->dockAtStation(0);
	settle();
	auto drawStation = [this]
	{
		drawGUI(
			[this]
			{
				hub->draw2d();
				ui->draw();
			});
	};
	drawStation();
	keepRender("station_hub", WIDTH, HEIGHT);
	// Each of the six buttons with its label below it.
	for (int column = 1; column <= 3; column++)
	{
		for (int row = 1; row <= 2; row++)
		{
			const point2di c = hubButton(column, row);
			// The grey button near its corner, and its pale pictogram.
			EXPECT_GT(pixelAt(c.x - 21, c.y - 21).r, 40) << column << "," << row;
			EXPECT_GT(whitePixels(c.x - 20, c.y - 20, 40, 40), 20) << column << "," << row;
			EXPECT_GT(whitePixels(c.x - 40, c.y - 24 - ui->getFont()->fontHeight(), 80, ui->getFont()->fontHeight()), 5)
				<< column << "," << row;
		}
	}

	openAt(0, antimatter);
	drawStation();
	keepRender("station_market", WIDTH, HEIGHT);
	// The table's rows and the three buttons along the bottom.
	EXPECT_GT(whitePixels(10, 42, WIDTH - 20, HEIGHT - 52 - hub->getHeaderHeight()), 500);
	EXPECT_GT(whitePixels(10, 5, WIDTH - 20, 32), 20);
}
