// KXStationShipMarket.h
// The ship dealer: new ships of every priced type bought into the station's
// parked ships, parked ships sold at their list price, and the way into the
// equipment shop.
#pragma once

#include <memory>

class GUIPageManager;
class GUITable;
class KXGameManager;
class KXShip;
class KXShipObject;
class KXStationShipEquipmentMarket;
class KXStationShipStorage;
class KXStationStorage;
class VYX;
class VYXObject;

// View 2 of the station hub, three pages: "StationBuySell" (the menu),
// "StationBuyShips" and "StationSellShips". The hub creates the one dealer
// for the whole run, opens it with the docked station's index and, while its
// view is 2, hands it the frame time and the 2D pass. The dealer owns the
// equipment shop screen. The parked ships and the storage are looked up
// through the current system and station whenever they are used; a failed
// lookup does nothing. Main thread only; the callbacks run inside the
// frame's input drain.
class KXStationShipMarket
{
public:
	enum Mode
	{
		MODE_MENU = 0,
		MODE_BUY = 1,
		MODE_SELL = 2
	};

	KXStationShipMarket(VYX* vyx, GUIPageManager* ui);
	virtual ~KXStationShipMarket();
	KXStationShipMarket(const KXStationShipMarket&) = delete;
	KXStationShipMarket& operator=(const KXStationShipMarket&) = delete;

	// Builds the three pages; the buy list once, from the priced types.
	void init();
	void openShipMarket(int station);
	// Back as the dealer first opens (a game was loaded): the menu's mode,
	// no ship on show, no row selected, and the equipment shop closed.
	void resetScreen();
	void openBuyPage();
	void closeBuyPage();
	void openSellPage();
	void closeSellPage();
	void openStationShipEquipmentMarket();
	// Rebuilds the sell list from the parked ships of priced types.
	void updateSellList();
	void updateBuyList() {}
	void updateShipMarket() {}
	// Buys the selected type (silently nothing when the credits are short);
	// sells the selected parked ship.
	void clickBuy();
	void clickSell();
	void selectBuyableShip();
	void selectSellableShip();
	// Turns the ship on show, 20 degrees a second, and runs the open shop.
	void process(float ms);
	void draw2d();
	void drawSelectedShipStats(int x, int y) const;

	int getCurrentMode() const { return currentMode; }
	int getCurrentStation() const { return currentStation; }
	const KXShip* getViewShip() const { return viewShip; }
	KXStationShipEquipmentMarket* getEquipmentMarket() const { return stationShipEquipmentMarket.get(); }
	// Owned by their pages.
	GUITable* getBuyTable() const { return buyableShipTable; }
	GUITable* getSellTable() const { return sellableShipTable; }

	// What a sale does to a parked ship: its fittings and hold go to the
	// storage, it is deleted, and the player flies the last parked ship, or
	// a new "Escape Pod" when none is left. False (nothing done, one printed
	// line) without an "Escape Pod" type to replace the only ship. The paid
	// price is returned in price.
	static bool sellParkedShip(KXStationShipStorage& parked, KXStationStorage& storage, int i, VYX* vyx, int& price);
	// The eleven statistics lines of a ship type.
	static const int NUM_STATS_LINES = 11;
	static void shipTypeStatsLines(const KXShip& type, char lines[NUM_STATS_LINES][128]);
	// Height of the statistics block's name line for a block centred on y
	// (normal and large font heights given): the last line is kept at or
	// above floor, lifting the block when it would sink onto the buttons.
	static int statsNameY(int y, int fontHeight, int largeHeight, int floor);
	// Bottom edge of the lists, above the buttons.
	static constexpr int LIST_BOTTOM = 52;

private:
	KXStationShipStorage* parkedShips() const;
	KXStationStorage* storage() const;

	VYX* vyx;
	GUIPageManager* ui;
	std::unique_ptr<VYXObject> shipObject;
	KXGameManager* gameManager;
	std::unique_ptr<KXStationShipEquipmentMarket> stationShipEquipmentMarket;
	GUITable* buyableShipTable = nullptr;
	GUITable* sellableShipTable = nullptr;
	KXShip* viewShip = nullptr;
	int currentStation = -1;
	int currentMode = MODE_MENU;
	float spinAngle = 0.0f;
};

// The one dealer, for the plain callbacks.
extern KXStationShipMarket* sshm;
void sshmOpenBuyPageCallback();
void sshmOpenSellPageCallback();
void sshmOpenEquipmentMarketCallback();
void sshmCloseStationShipMarketCallback();
void sshmCloseBuyPageCallback();
void sshmCloseSellPageCallback();
void sshmBuyShipCallback();
void sshmSellShipCallback();
void sshmClickBuyTableCallback();
void sshmClickSellTableCallback();
