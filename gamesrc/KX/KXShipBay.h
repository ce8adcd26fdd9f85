// KXShipBay.h
// The docking bay: the player's ships parked at the station, browsed one at
// a time, repaired, fitted from the station storage, loaded and launched.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class GUIAmountPopup;
class GUILabel;
class GUIPageManager;
class GUITable;
class KXGameManager;
class KXInventory;
class KXShipInventoryManager;
class KXShipObject;
class KXStationShipStorage;
class KXStationStorage;
class KXWeaponManager;
class VYX;
class VYXObject;

// View 3 of the station hub. Three pages on the game's page manager:
// "StationEquip" (the turning ship, "Ship %i of %i", the browse arrows, a
// radial menu to fitting, cargo and repair, and "Launch"),
// "StationShipFitting" (the ship's slots from above and the spare equipment
// in storage) and "StationInventory" (storage and hold side by side). The
// hub creates the one bay for the whole run; while its view is 3 it hands
// the bay the frame time, the 2D pass and pointer input (y from the bottom).
//
// The bay keeps no pointer into the station between calls: the parked
// ships, the storage and the selected ship are looked up through the
// current system and station every time they are drawn or used (a game
// loaded while docked replaces all of them; the dealer deletes sold ships),
// and a lookup that fails draws and does nothing. The rules (repair, ratios,
// the transfer maximum, the slot hit test, fitting) are static functions
// that work on plain values, ships and inventories. Main thread only; the
// callbacks run inside the frame's input drain.
class KXShipBay
{
public:
	// Which page is shown.
	enum Mode
	{
		MODE_BAY = 0,
		MODE_FITTING = 1,
		MODE_INVENTORY = 2
	};
	// Options of the bay's radial menu.
	enum RadialOption
	{
		OPTION_FITTING = 0,
		OPTION_INVENTORY = 1,
		OPTION_REPAIR = 2
	};
	// Side of a slot's square hit area, in pixels.
	static constexpr int TARGET_SIZE = 40;
	// Credits per hull point repaired.
	static constexpr int REPAIR_PRICE = 100;

	// A repair: the hull points mended and their price; 0 points for none.
	struct Repair
	{
		int points;
		int cost;
	};
	// What a removal did.
	enum RemoveResult
	{
		REMOVE_NOTHING,
		REMOVE_DONE,
		REMOVE_HULL_DAMAGED // armour of a damaged ship stays fitted
	};

	KXShipBay(VYX* vyx, GUIPageManager* ui);
	virtual ~KXShipBay();
	KXShipBay(const KXShipBay&) = delete;
	KXShipBay& operator=(const KXShipBay&) = delete;

	// Builds "StationEquip", "StationShipFitting" and "StationInventory".
	void init();
	// Opens the bay at a station of the current system: the last parked ship
	// selected, the lists refreshed, a slide to "StationEquip".
	void openShipBay(int station);
	// Back as the bay first opens (a game was loaded): the bay page's mode,
	// no alert or popup, no slot or line selected.
	void resetScreen();
	// Turns the ship shown, 20 degrees a second.
	void process(float ms);
	// The turning ship and the open page's overlay.
	void draw2d();
	// Pointer input, y from the bottom: a release selects the fitting slot
	// under it (true) or clears the selection (false).
	bool mouseDown(int x, int y, int button) { return false; }
	bool mouseMove(int x, int y) { return false; }
	bool mouseUp(int x, int y, int button);

	// Browsing the parked ships; the selection wraps at both ends.
	void nextShip();
	void previousShip();
	// Leaves the station in the selected ship; an engine-less ship is refused
	// with a warning.
	void launchShip();
	// Asks whether to repair (or says the credits are short); repairShip
	// mends on "Okay".
	void repairShipPrompt();
	void repairShip();
	void openFittingPage();
	void closeFittingPage();
	void openInventoryPage();
	void closeInventoryPage();
	void refreshAll();
	void updateBayPage();
	// Every slot's stored corner back to (0, 0), sized for the ship shown.
	void allocEquipmentTargets();
	// Slides out the alert of the page shown.
	void dismissAlert();
	// The fitting page's buttons.
	void removeSelectedEquipment();
	void equipSelectedEquipment();
	// The inventory page's buttons and its popup.
	void sendToShip();
	void sendToStation();
	void acceptTransferWindow();
	void cancelTransferWindow();
	void refreshEquipmentPage();
	void refreshInventoryPage();
	void refreshEquipmentLabels() {}
	void removeEquipment(int category, int slot) {}

	int getCurrentMode() const { return currentMode; }
	int getCurrentStation() const { return currentStation; }
	int getTypeSelected() const { return typeSelected; }
	int getIndexSelected() const { return indexSelected; }
	void setSelectedSlot(int category, int slot);
	float getSpinAngle() const { return spinAngle; }
	// The ship shown: the selected parked ship of the open station; null when
	// the lookup fails.
	KXShipObject* getCurrentShip() const;
	// The open station's parked ships and storage; null when not found.
	KXStationShipStorage* getShipStorage() const;
	KXStationStorage* getStationInventory() const;
	// Owned by their pages.
	GUILabel* getShipLabel() const { return currentShipLabel; }
	GUIAmountPopup* getTransferPopup() const { return transferPopup; }
	GUITable* getAvailableEquipmentTable() const { return availableEquipmentTable; }
	GUITable* getStationInventoryTable() const { return stationInventoryTable; }
	GUITable* getShipInventoryTable() const { return shipInventoryTable; }
	GUILabel* getFreeStorageLabel() const { return freeStorageLabel; }
	bool isSendingToShip() const { return sendingToShip; }
	bool isSendingToStation() const { return sendingToStation; }
	// The slot corners of the last drawn grid, by category.
	const std::vector<std::vector<point2di>>& getEquipmentTargets() const { return equipmentTargets; }
	void setEquipmentTarget(int category, int slot, point2di corner);

	// The rules, on plain values.
	// The repair offered for a hull at cur of max with the credits: every
	// missing point when affordable, else as many whole points as the credits
	// pay for; {0, 0} for a whole hull or too few credits.
	static Repair offerRepair(int curHull, int maxHull, int credits);
	// value / base × 100; 0 when base is not above 0.
	static float percentOf(float value, float base);
	// The most units of a line that may go to the hold: its amount, or what
	// the room takes when the line is heavier than the room; never below 0.
	static int transferMaximum(int amount, int unitWeight, int room);
	// A release at (x, y) is on the square of side size whose lower-left
	// corner is given, both edges included.
	static bool hitsTarget(point2di corner, int x, int y, int size);
	// The first (category, slot) whose square takes (x, y); false when none.
	static bool findTarget(const std::vector<std::vector<point2di>>& targets, int x, int y, int& category, int& slot);
	// Unfits a slot's item into the storage and refills the ship; armour
	// stays on a damaged ship.
	static RemoveResult removeFitted(KXShipObject& ship, KXInventory& storage, int category, int slot);
	// Fits the equipment of a storage line into (category, slot), or into the
	// first empty slot of its kind when slot is -1; an item already there goes
	// to storage. False (and nothing) when the line holds no equipment, the
	// kinds differ, there is no empty slot or the fit fails.
	static bool equipFromStorage(KXShipObject& ship, KXInventory& storage, int line, int category, int slot);
	// The first empty slot of a category; -1 when none.
	static int firstEmptySlot(const KXShipObject& ship, int category);
	// Hull, energy and shields to their maxima.
	static void refill(KXShipObject& ship);
	// Moves n units of line i of one inventory to another; false for a bad
	// line or n below 1.
	static bool moveUnits(KXInventory& from, int line, KXInventory& to, int n);

	// The bay page's block under the ship: the name, then the hull (with a
	// red percentage while damaged: colour tags), shields and cargo lines.
	static std::vector<std::string> shipInfoLines(const KXShipObject& ship);
	// The fitting page's nine statistics lines (without the name).
	static std::vector<std::string> shipStatsLines(const KXShipObject& ship);
	// The hull line without its colour tags, by which it is centred.
	static std::string hullLinePlain(const KXShipObject& ship);

private:
	void buildBayPage();
	void buildFittingPage();
	void buildInventoryPage();
	void drawShip(KXShipObject& ship) const;
	void drawSlotGrid(KXShipObject& ship);
	void drawShipStats(int x, int y) const;
	void drawShipInfo(int x, int y) const;
	// The page of the current mode.
	const char* currentPageName() const;
	KXShipInventoryManager* currentHold() const;
	void playRepairSound() const;

	VYX* vyx;
	GUIPageManager* ui;
	KXGameManager* gameManager;
	KXWeaponManager* weaponManager;
	std::unique_ptr<VYXObject> shipObject;
	int currentStation = -1;
	int currentMode = MODE_BAY;
	float spinAngle = 0.0f;
	// Widgets, owned by their pages.
	GUILabel* currentShipLabel = nullptr;
	GUIAmountPopup* transferPopup = nullptr;
	GUITable* stationInventoryTable = nullptr;
	GUITable* shipInventoryTable = nullptr;
	GUILabel* freeStorageLabel = nullptr;
	GUITable* availableEquipmentTable = nullptr;
	// Per slot category (engine to launcher), the corner of each slot's frame
	// as last drawn.
	std::vector<std::vector<point2di>> equipmentTargets;
	int typeSelected = -1;
	int indexSelected = -1;
	int targetSize = TARGET_SIZE;
	bool sendingToShip = false;
	bool sendingToStation = false;
	int transferItem = -1;
};

// The one bay, for the plain callbacks; null before it is made and after it
// is destroyed.
extern KXShipBay* ses;
void sesNextShipCallback();
void sesPrevShipCallback();
void sesLaunchShipCallback();
void sesCloseEquipPageCallback();
void sesCloseFittingPageCallback();
void sesCloseInventoryPageCallback();
void sesOpenFittingPageCallback();
void sesRefreshWeaponLabelsCallback();
void sesRemoveSelectedEquipmentCallback();
void sesEquipSelectedEquipmentCallback();
void sesSendToShipCallback();
void sesSendToStationCallback();
void sesRepairAlertCallback(int accept);
void sesNullAlertCallback(int accept);
void sesTransferCallback(int accept);
void sesRadialCallback(void* bay, int option);
