// KXStationShipEquipmentMarket.h
// The equipment shop: ship equipment bought from the station's shop into the
// station storage, and sold from the storage back to the shop.
#pragma once

class GUIButton;
class GUIIconHeaderTable;
class GUIPageManager;
class KXGameManager;
class KXShipEquipmentMarket;
class KXStationStorage;
class VYX;

// One page, "StationEquipmentMarket", in two modes: the shop's stock (buy)
// and the equipment in the station storage (sell), each listed by equipment
// type. The ship dealer owns the one instance, opens it from "Ship
// Equipment" and draws it while it is open; "Exit" returns to the page it
// was opened from. The shop and the storage are looked up through the
// current system and station whenever they are used (a game loaded while
// docked replaces them); a failed lookup does nothing. Main thread only; the
// callbacks run inside the frame's input drain.
class KXStationShipEquipmentMarket
{
public:
	enum Mode
	{
		MODE_BUY = 0,
		MODE_SELL = 1
	};

	KXStationShipEquipmentMarket(VYX* vyx, GUIPageManager* ui);
	virtual ~KXStationShipEquipmentMarket();
	KXStationShipEquipmentMarket(const KXStationShipEquipmentMarket&) = delete;
	KXStationShipEquipmentMarket& operator=(const KXStationShipEquipmentMarket&) = delete;

	// Builds the page.
	void init();
	// Opens the shop of a station of the current system; "Exit" goes back to
	// the page with returnPage's GUID. The mode stays as last left.
	void openShipEquipmentMarket(int station, int returnPage);
	void closeShipMarket();
	// Back as the shop first opens (a game was loaded): closed, buying, no
	// alert and nothing selected.
	void resetScreen();
	bool isOpen() const { return open; }
	void switchMode();
	// Buys the selected stock item into storage ("Not Enough Credits!" when
	// short), or sells one selected unit from storage; nothing without a
	// selection.
	void buySelected();
	void sellSelected();
	// Rebuilds both lists from the shop and the storage.
	void updateView();
	void dismissAlert();
	void process(float ms) {}
	// The selected item's information block and "Item Price: %i" under it.
	void draw2d() const;

	int getMode() const { return mode; }
	int getCurrentStation() const { return currentStation; }
	// The price shown for the selection; -1 when nothing is selected.
	int getSelectedPrice() const;
	// The open station's shop and storage; null when not found.
	KXShipEquipmentMarket* getShop() const;
	KXStationStorage* getStorage() const;
	// Owned by the page.
	GUIIconHeaderTable* getBuyTable() const { return shipEquipmentTable; }
	GUIIconHeaderTable* getSellTable() const { return sellEquipmentTable; }
	GUIButton* getModeButton() const { return switchModeButton; }

private:
	VYX* vyx;
	GUIPageManager* ui;
	KXGameManager* gameManager;
	GUIIconHeaderTable* shipEquipmentTable = nullptr;
	GUIIconHeaderTable* sellEquipmentTable = nullptr;
	GUIButton* switchModeButton = nullptr;
	GUIButton* buySelectedButton = nullptr;
	GUIButton* sellSelectedButton = nullptr;
	int mode = MODE_BUY;
	int currentStation = -1;
	int returnPageID = -1;
	bool open = false;
	int statBoxX = 0;
	int statBoxY = 0;
};

// The one shop screen, for the plain callbacks.
extern KXStationShipEquipmentMarket* ssem;
void ssemSwitchModeCallback();
void ssemBuyItemCallback();
void ssemSellItemCallback();
void ssemExitShipEquipmentMarketCallback();
void ssemAlertCallback(int accept);
