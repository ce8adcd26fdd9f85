// KXStationWeaponMarket.h
// A station screen that lists the weapon table's guns and launchers with
// their weights and base prices.
#pragma once

class GUILabel;
class GUIPageManager;
class GUITable;
class KXGameManager;
class VYX;

// Nothing in the game opens this screen: the station hub builds the stock
// market, ship dealer, docking bay and mission office, and guns are bought
// as equipment in the equipment shop. "Buy" and "Sell" trade nothing and the
// "In Bay" and "Equipped" counts are always "0".
//
// The page "WeaponMarket" goes on the page manager it is given (which owns
// the page and its widgets). The last instance made is sswm, for the
// button callbacks. Main thread only.
class KXStationWeaponMarket
{
public:
	// Keeps the scene and the page manager (both borrowed) and the game
	// manager, becomes sswm and builds the page.
	KXStationWeaponMarket(VYX* vyx, GUIPageManager* ui);
	virtual ~KXStationWeaponMarket();
	KXStationWeaponMarket(const KXStationWeaponMarket&) = delete;
	KXStationWeaponMarket& operator=(const KXStationWeaponMarket&) = delete;

	void init();
	// The weapon list under the station hub's header and the "Buy", "Sell"
	// and "Exit" buttons below it, one row per weapon table row.
	void initWeaponPage();
	// Remembers the station and the page to go back to (a GUID), slides to
	// "WeaponMarket" and refreshes the list.
	void openShipMarket(int station, int returnPage);
	// Slides back to the page given to openShipMarket.
	void closeShipMarket();
	// Every row's base price, and "0" in the "In Bay" and "Equipped" columns.
	void updateWeaponView();
	// "Buy" and "Sell": they change nothing (no credits, hold or storage),
	// with or without a row selected; guns are traded in the equipment shop.
	void buyWeapon();
	void sellWeapon();
	void updateLabels() {}
	void process(float ms) {}
	void draw() const {}

	int getCurrentStation() const { return currentStation; }
	int getReturnPage() const { return returnPageID; }
	// Owned by the page.
	GUITable* getWeaponTable() const { return weaponMarketTable; }

private:
	VYX* vyx;
	GUIPageManager* ui;
	KXGameManager* gameManager;
	GUITable* weaponMarketTable = nullptr;
	GUILabel* creditsLabel = nullptr; // never made
	int currentStation = -1;
	int returnPageID = -1;
};

extern KXStationWeaponMarket* sswm;

// The buttons of the page, acting on sswm (nothing while there is none).
void sswmBuyWeaponCallback();
void sswmSellWeaponCallback();
void sswmExitShipMarketCallback();
