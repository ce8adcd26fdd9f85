// KXStationStockMarket.cpp
// The stock market page and its buying and selling rules.
#include "KXStationStockMarket.h"

#include "GUIAmountPopup.h"
#include "GUIButton.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUITable.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMarket.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

// Set by the constructor and cleared by the destructor only while it still points at that
// instance; every callback checks it for null.
KXStationStockMarket* ssm = nullptr;

namespace
{
constexpr const char* PAGE_NAME = "StationMarket";
// Table columns.
enum
{
	COLUMN_NAME,
	COLUMN_WEIGHT,
	COLUMN_PRICE,
	COLUMN_AVAILABLE,
	COLUMN_IN_STATION,
	COLUMN_IN_SHIP,
	COLUMN_COUNT
};
// Gaps around the table and the button row, in pixels.
constexpr int TABLE_SIDE_MARGIN = 20;
constexpr int TABLE_Y = 42;
constexpr int TABLE_HEIGHT_MARGIN = 52;
constexpr int BUTTON_Y = 5;
constexpr int BUTTON_HEIGHT = 32;
constexpr int BUTTON_GAP = 5;

std::string number(int n)
{
	return std::to_string(n);
}

// Whether a sum worked out in 64 bits still fits an int.
bool fitsInt(int64_t value)
{
	return value >= INT_MIN && value <= INT_MAX;
}
} // namespace

KXStationStockMarket::KXStationStockMarket(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, gameManager(getGameManager())
{
	initUI();
	ssm = this;
}

KXStationStockMarket::~KXStationStockMarket()
{
	if (ssm == this)
	{
		ssm = nullptr;
	}
}

void KXStationStockMarket::initUI()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	KXStationViewManager* hub = gameManager ? gameManager->getStationViewManager() : nullptr;
	const int header = hub ? hub->getHeaderHeight() : 0;

	auto* page = new GUIPage(PAGE_NAME);
	ui->addPage(page);

	// The goods table fills the screen between the button row and the header.
	marketTable = new GUITable();
	// With w = 800 the table is 780 wide at x 10; its height leaves 52 pixels plus the hub header,
	// and it starts at 42, five pixels past the 5 + 32 button row.
	const int tableW = w - TABLE_SIDE_MARGIN;
	const int tableX = w / 2 - tableW / 2;
	marketTable->setSize(tableW, h - TABLE_HEIGHT_MARGIN - header);
	marketTable->setPos(tableX, TABLE_Y);
	marketTable->setNumColumns(COLUMN_COUNT);
	page->addWidget(marketTable);
	marketTable->setHeaders({"Name", "Weight (kg)", "Price (cr)", "Available", "In Station", "In Active Ship"});
	KXMarketManager* goods = gameManager ? gameManager->getMarketManager() : nullptr;
	// Rows are added in the market manager's order, so row i is good i; selectedGood and
	// updateStationMarket rely on that. The count columns read "0" until the first update.
	for (int i = 0; goods && i < goods->getNumItems(); i++)
	{
		const KXMarketItem* good = goods->getItem(i);
		marketTable->addItem({good->getName(), number(good->getWeight()), number(good->getPrice()), "0", "0", "0"},
							 good->getIcon());
	}

	struct ButtonEntry
	{
		const char* text;
		void (*click)();
	};
	const ButtonEntry buttons[] = {
		{"Buy", ssmBuyItemCallback}, {"Sell", ssmSellItemCallback}, {"Exit", ssmExitStockMarketCallback}};
	// Each button is w/3 - 10 wide, 5 apart: with w = 800 they are 256 wide at x 10, 271 and 532.
	const int buttonW = w / 3 - 10;
	int x = tableX;
	for (const ButtonEntry& entry : buttons)
	{
		auto* button = new GUIButton();
		button->setSize(buttonW, BUTTON_HEIGHT);
		button->setPos(x, BUTTON_Y);
		button->setText(entry.text);
		button->setClickFunc(entry.click);
		page->addWidget(button);
		x += buttonW + BUTTON_GAP;
	}

	// One popup serves buying and selling; the texts set here are replaced by clickBuy or
	// clickSell before it is shown.
	buySellAmountPopup = new GUIAmountPopup();
	page->addWidget(buySellAmountPopup);
	const point2di box = buySellAmountPopup->getBoxSize();
	buySellAmountPopup->setBoxPos(w / 2 - box.x / 2, h / 2 - box.y / 2);
	buySellAmountPopup->setTitle("Buy Item");
	buySellAmountPopup->setText("Buying ITEM");
	buySellAmountPopup->setAcceptButtonText("Buy");
	buySellAmountPopup->setCancelButtonText("Cancel");
	buySellAmountPopup->setClickFunc(ssmBuySellCallback);
}

void KXStationStockMarket::openStationMarket(int station)
{
	KXStationManager* stations = currentStationManager(gameManager);
	// A bad station index or a station without storage leaves the previous station, inventories
	// and page as they were.
	if (!stations || station < 0 || station >= stations->getNumStations() || !stations->getStationStorage(station))
	{
		return;
	}
	currentStation = station;
	stationInventory = stations->getStationStorage(station);
	KXShipObject* ship = gameManager->getPlayerShip();
	// Without a player ship the hold counts read 0 and bought goods all go to station storage.
	currentShipInventory = ship ? ship->getInventory() : nullptr;
	ui->changePage(PAGE_NAME);
	updateStationMarket();
}

void KXStationStockMarket::resetScreen()
{
	ui->closeModals(PAGE_NAME);
	isBuying = false;
	isSelling = false;
	marketTable->setSelected(-1);
	// With both inventories null, storageAmount and holdAmount report 0 until openStationMarket
	// runs again.
	stationInventory = nullptr;
	currentShipInventory = nullptr;
}

int KXStationStockMarket::storageAmount(int good) const
{
	return stationInventory ? stationInventory->getItemAmount(ITEM_GOODS, good, 0) : 0;
}

int KXStationStockMarket::holdAmount(int good) const
{
	return currentShipInventory ? currentShipInventory->getItemAmount(ITEM_GOODS, good, 0) : 0;
}

void KXStationStockMarket::updateStationMarket()
{
	KXSystemMarket* market = gameManager ? gameManager->getSystemMarket() : nullptr;
	if (!market)
	{
		return;
	}
	for (int i = 0; i < marketTable->getNumItems(); i++)
	{
		marketTable->changeCell(i, COLUMN_PRICE, number(market->getItemPrice(i)));
		marketTable->changeCell(i, COLUMN_AVAILABLE, number(market->getItemInventory(i, currentStation)));
		marketTable->changeCell(i, COLUMN_IN_STATION, number(storageAmount(i)));
		marketTable->changeCell(i, COLUMN_IN_SHIP, number(holdAmount(i)));
	}
}

int KXStationStockMarket::selectedGood() const
{
	// -1 when no row is selected (resetScreen sets -1) or the row lies past the goods.
	const int row = marketTable->getSelected();
	KXMarketManager* goods = gameManager ? gameManager->getMarketManager() : nullptr;
	return (goods && row >= 0 && row < goods->getNumItems()) ? row : -1;
}

void KXStationStockMarket::clickBuy()
{
	const int good = selectedGood();
	if (good < 0)
	{
		return;
	}
	KXSystemMarket* market = gameManager->getSystemMarket();
	const int stock = market->getItemInventory(good, currentStation);
	const int price = market->getItemPrice(good);
	// A good given away here cannot be bought: the most affordable would be
	// unbounded.
	if (stock > 0 && price > 0)
	{
		// For example, 1000 credits, price 30 and stock 20: 33 affordable, capped to 20. Credits
		// below one unit's price give 0, and no popup opens.
		const int most = std::min(gameManager->getPlayerManager()->getCredits() / price, stock);
		if (most > 0)
		{
			buySellAmountPopup->setTitle("Buy Item");
			buySellAmountPopup->setAcceptButtonText("Buy");
			buySellAmountPopup->setText(gameManager->getMarketManager()->getItem(good)->getName());
			buySellAmountPopup->setMaxAmount(most);
			buySellAmountPopup->setCurrentAmount(0);
			buySellAmountPopup->showSendToHold(true);
			buySellAmountPopup->showAlert(true);
			isBuying = true;
			isSelling = false;
		}
	}
	// The table is refreshed whether or not the popup opened.
	updateStationMarket();
}

void KXStationStockMarket::clickSell()
{
	const int good = selectedGood();
	if (good < 0)
	{
		return;
	}
	// The amount on offer adds station storage and the hold, so one sale can draw on both.
	const int held = storageAmount(good) + holdAmount(good);
	if (held > 0)
	{
		buySellAmountPopup->setTitle("Sell Item");
		buySellAmountPopup->setAcceptButtonText("Sell");
		buySellAmountPopup->setText(gameManager->getMarketManager()->getItem(good)->getName());
		buySellAmountPopup->setMaxAmount(held);
		buySellAmountPopup->setCurrentAmount(0);
		buySellAmountPopup->showSendToHold(false);
		buySellAmountPopup->showAlert(true);
		isSelling = true;
		isBuying = false;
	}
	updateStationMarket();
}

void KXStationStockMarket::acceptBuySellWindow()
{
	buySellAmountPopup->showAlert(false);
	const int good = selectedGood();
	const int amount = buySellAmountPopup->getCurrentAmount();
	if (good >= 0)
	{
		// The price is read again at accept time, and buy and sell check stock and credits again,
		// since the market may have changed since the popup opened.
		const int price = gameManager->getSystemMarket()->getItemPrice(good);
		if (isBuying)
		{
			buy(good, amount, price);
		}
		if (isSelling)
		{
			sell(good, amount, price);
		}
	}
	isBuying = false;
	isSelling = false;
	updateStationMarket();
}

void KXStationStockMarket::buy(int good, int amount, int price)
{
	KXSystemMarket* market = gameManager->getSystemMarket();
	KXPlayerManager* player = gameManager->getPlayerManager();
	const int stock = market->getItemInventory(good, currentStation);
	// Worked in 64 bits so a large price times amount is compared with the credits without
	// wrapping.
	const int64_t cost = static_cast<int64_t>(price) * amount;
	if (amount <= 0 || price <= 0 || stock < amount || player->getCredits() < cost)
	{
		return;
	}
	market->setItemInventory(good, currentStation, stock - amount);

	// With "Send To Ship" ticked the hold takes what fits; a weightless good
	// always fits.
	int toHold = 0;
	if (buySellAmountPopup->getSendToHoldSelected() && currentShipInventory)
	{
		const int weight = gameManager->getMarketManager()->getItem(good)->getWeight();
		// A negative free weight is clamped to 0. For example, free weight 50, weight 20 and
		// amount 5: 2 go to the hold and 3 to the station.
		const int fits = weight > 0 ? std::max(currentShipInventory->getFreeWeight() / weight, 0) : amount;
		toHold = std::min(amount, fits);
		currentShipInventory->addItem(ITEM_GOODS, good, 0, toHold);
	}
	if (amount - toHold > 0)
	{
		stationInventory->addItem(ITEM_GOODS, good, 0, amount - toHold);
	}
	// cost was checked to be at most the credits, so the difference fits an int.
	player->setCredits(static_cast<int>(player->getCredits() - cost));
}

void KXStationStockMarket::sell(int good, int amount, int price)
{
	KXSystemMarket* market = gameManager->getSystemMarket();
	KXPlayerManager* player = gameManager->getPlayerManager();
	const int inStorage = storageAmount(good);
	const int stock = market->getItemInventory(good, currentStation);
	if (amount <= 0 || inStorage + holdAmount(good) < amount || stock < 0)
	{
		return;
	}
	// Proceeds or stock beyond the int range are refused rather than wrapped.
	const int64_t proceeds = static_cast<int64_t>(price) * amount;
	if (!fitsInt(player->getCredits() + proceeds) || !fitsInt(static_cast<int64_t>(stock) + amount))
	{
		return;
	}
	market->setItemInventory(good, currentStation, stock + amount);
	// Storage is drained first: storage 3, hold 4, selling 5 takes 3 from storage and 2 from the
	// hold.
	const int fromStorage = std::min(amount, inStorage);
	stationInventory->removeItem(ITEM_GOODS, good, 0, fromStorage);
	if (amount - fromStorage > 0)
	{
		currentShipInventory->removeItem(ITEM_GOODS, good, 0, amount - fromStorage);
	}
	player->setCredits(static_cast<int>(player->getCredits() + proceeds));
}

void KXStationStockMarket::cancelBuySellWindow()
{
	buySellAmountPopup->showAlert(false);
	isBuying = false;
	isSelling = false;
}

void ssmBuyItemCallback()
{
	if (ssm)
	{
		ssm->clickBuy();
	}
}

void ssmSellItemCallback()
{
	if (ssm)
	{
		ssm->clickSell();
	}
}

void ssmBuySellCallback(int accept)
{
	if (!ssm)
	{
		return;
	}
	// Only 1 accepts; any other value cancels.
	if (accept == 1)
	{
		ssm->acceptBuySellWindow();
	}
	else
	{
		ssm->cancelBuySellWindow();
	}
}

void ssmExitStockMarketCallback()
{
	// Leaving goes through the station hub; without a game manager or hub the button does nothing.
	KXGameManager* gm = getGameManager();
	KXStationViewManager* hub = gm ? gm->getStationViewManager() : nullptr;
	if (hub)
	{
		hub->closeStationSubpage();
	}
}
