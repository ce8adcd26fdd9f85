// KXStationStockMarket.h
// The station's stock market: the page on which the player buys and sells
// trade goods at the station where the ship is docked.
#pragma once

class GUIAmountPopup;
class GUIPageManager;
class GUITable;
class KXGameManager;
class KXShipInventoryManager;
class KXStationStorage;
class VYX;

// One row per good of the goods catalogue (row i is good i) with its weight,
// this system's price, the station's stock, the player's storage here and
// the player's cargo hold. Bought goods go to the hold as far as they fit
// when "Send To Ship" is ticked, the rest (or all, unticked) to station
// storage; sold goods come out of storage first, then out of the hold. Every
// refusal is silent. The station hub creates the one instance on the game's
// page manager (which owns the page and its widgets), opens it with the
// docked station's index and gets control back through "Exit". Main thread
// only; the callbacks run from GUI input.
class KXStationStockMarket
{
public:
	// Keeps the scene and the page manager (both borrowed) and the game
	// manager, builds the page "StationMarket" and becomes ssm.
	KXStationStockMarket(VYX* vyx, GUIPageManager* ui);
	virtual ~KXStationStockMarket();
	KXStationStockMarket(const KXStationStockMarket&) = delete;
	KXStationStockMarket& operator=(const KXStationStockMarket&) = delete;

	// Builds the page: the goods table, "Buy", "Sell", "Exit" and the amount
	// popup. The hub's header height must be known (the hub is registered).
	void initUI();
	// Opens the screen for a station of the current system: its storage and
	// the player's hold, a slide to "StationMarket" and fresh numbers. Any
	// other index, or a station without storage, is ignored.
	void openStationMarket(int station);
	// Back as the screen first opens (a game was loaded): no popup, no
	// selection, and no storage or hold until it opens again (the load
	// replaced them).
	void resetScreen();
	// Writes every good's price, stock, storage and hold amount into the table.
	void updateStationMarket();
	// Open the buy or sell popup for the selected good; nothing at all
	// without a selection.
	void clickBuy();
	void clickSell();
	// The popup's accept and cancel.
	void acceptBuySellWindow();
	void cancelBuySellWindow();
	void updateLabels() {}
	void process(float ms) {}
	void draw() const {}

	int getCurrentStation() const { return currentStation; }
	bool isBuyingOpen() const { return isBuying; }
	bool isSellingOpen() const { return isSelling; }
	// Owned by the page.
	GUITable* getMarketTable() const { return marketTable; }
	GUIAmountPopup* getAmountPopup() const { return buySellAmountPopup; }

private:
	// The selected good, -1 when no row of the catalogue is selected.
	int selectedGood() const;
	int storageAmount(int good) const;
	int holdAmount(int good) const;
	void buy(int good, int amount, int price);
	void sell(int good, int amount, int price);

	VYX* vyx;
	GUIPageManager* ui;
	KXGameManager* gameManager;
	GUITable* marketTable = nullptr;
	GUIAmountPopup* buySellAmountPopup = nullptr;
	// The player's storage at the open station and the ship's hold (not
	// owned; the hold may be null when there is no player ship).
	KXStationStorage* stationInventory = nullptr;
	KXShipInventoryManager* currentShipInventory = nullptr;
	int currentStation = 0;
	bool isBuying = false;
	bool isSelling = false;
};

// The one stock market, for the plain callbacks of its widgets; null before
// it is made and after it is destroyed.
extern KXStationStockMarket* ssm;
void ssmBuyItemCallback();
void ssmSellItemCallback();
void ssmBuySellCallback(int accept);
void ssmExitStockMarketCallback();
