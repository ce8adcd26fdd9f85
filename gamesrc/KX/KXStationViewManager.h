// KXStationViewManager.h
// The station hub: what the player sees while docked. It owns the station
// screens, builds the hub page "StationMain", draws the header bar with the
// date, the credits and the open screen's title, and hands the frame's
// processing, drawing and pointer input to the open screen.
#pragma once

#include <memory>
#include <string>

class CFont;
class GUIPageManager;
class KXGameManager;
class KXShipBay;
class KXStationManager;
class KXStationShipMarket;
class KXStationMissionOffice;
class KXStationStockMarket;
class VYX;

// The flight manager creates the one hub for the whole run on its page
// manager, registers it with the game manager and only then calls init (the
// screens it builds read the header height through the game manager). It
// calls dockAtStation when the player docks and, while the station view is
// shown, process, draw, draw2d and the pointer operations every frame. Pages
// and widgets belong to the page manager. The stock market, the ship dealer,
// the docking bay and the mission office are screens of their own that the
// hub opens; "Undefined" does nothing. Main thread only.
class KXStationViewManager
{
public:
	// Which screen is open.
	enum View
	{
		VIEW_HUB = 0,
		VIEW_STOCK_MARKET = 1,
		VIEW_SHIP_MARKET = 2,
		VIEW_SHIP_BAY = 3,
		VIEW_MISSION_OFFICE = 4
	};
	// The header's grey at its upper and lower edge.
	static constexpr float HEADER_TOP_GREY = 0.6f;
	static constexpr float HEADER_BOTTOM_GREY = 0.25f;
	// Hub buttons are this many pixels square.
	static constexpr int HUB_BUTTON_SIZE = 48;

	// Keeps the scene and the page manager (both borrowed), takes the game
	// manager, the header font (the small UI font) and its height, and becomes
	// svm. Builds nothing yet.
	KXStationViewManager(VYX* vyx, GUIPageManager* ui);
	virtual ~KXStationViewManager();
	KXStationViewManager(const KXStationViewManager&) = delete;
	KXStationViewManager& operator=(const KXStationViewManager&) = delete;

	// Creates the stock market, the ship dealer, the docking bay and the
	// mission office, then the page "StationMain".
	void init();
	// Shows the hub of a station of the current system at once, and selects
	// the last of the ships parked there. Any other index is ignored.
	void dockAtStation(int station);
	// Every station screen back as it first opens, and the hub's own view:
	// a loaded game starts with no screen in the middle of anything.
	void resetScreens();

	// The open screen's frame; nothing to do in the hub and the stock market.
	void process(float ms);
	// The 3D pass of the open screen.
	void draw() const;
	// The header bar over the open screen.
	void draw2d() const;
	// Pointer input (x, y from the top) belongs to the docking bay alone; no
	// other screen takes it here (their pages get it from the page manager).
	bool mouseDown(int x, int y, int button);
	bool mouseUp(int x, int y, int button);
	bool mouseMove(int x, int y, int button);

	// Pixels of the header bar: the small font's height + 4.
	int getHeaderHeight() const { return headerHeight; }
	int getCurrentView() const { return currentView; }
	int getCurrentStation() const { return currentStation; }
	KXStationStockMarket* getStockMarket() const { return stockMarket.get(); }
	KXShipBay* getShipBay() const { return shipBay.get(); }
	KXStationShipMarket* getShipMarket() const { return shipMarket.get(); }
	KXStationMissionOffice* getMissionOffice() const { return missionOffice.get(); }

	// Hub buttons and the screens' way back.
	void openStockMarket();
	void openShipBay();
	void openShipMarket();
	void openMissionOffice();
	// Back to view 0: closeStationSubpage and closeShipMarket slide to the
	// hub's page, closeShipBay and closeMissionOffice leave the page as it
	// is. The screens' exits use closeStationSubpage; nothing calls the others.
	void closeShipBay();
	void closeShipMarket();
	void closeMissionOffice();
	void closeStationSubpage();
	// "Launch": leaves the station through the flight manager when a ship is
	// parked here to fly; otherwise nothing. A selected ship without an
	// engine is refused with a warning on the page shown.
	void exitStation();
	// Slides out the alert of the page shown.
	void dismissAlert();

	// The header texts: the game date at game minute t ("Date: 6400-01-01
	// 00:00" at 0), the player's credits and the open screen's title (none in
	// the mission office).
	std::string getDateText(unsigned int t) const;
	std::string getCreditsText() const;
	const char* getTitleText() const { return viewTitle(currentView); }
	// The header's title of a view; empty for the mission office and unknown
	// views.
	static const char* viewTitle(int view);

private:
	// The current system's stations; null without a current system.
	KXStationManager* currentStations() const;
	void buildHubPage();
	// One string in the header font, black and then white one pixel higher.
	void drawHeaderText(const std::string& text, int x, int y) const;

	VYX* vyx;
	GUIPageManager* ui;
	KXGameManager* gameManager;
	std::unique_ptr<KXStationStockMarket> stockMarket;
	std::unique_ptr<KXStationShipMarket> shipMarket;
	std::unique_ptr<KXShipBay> shipBay;
	std::unique_ptr<KXStationMissionOffice> missionOffice;
	CFont* headerFont;
	int headerHeight;
	int currentStation = 0;
	int currentView = VIEW_HUB;
};

// The station manager of the current star system, whose stations the
// screens work on; null without a game manager, star-system manager or
// current system.
KXStationManager* currentStationManager(const KXGameManager* gameManager);

// The one hub, for the plain callbacks of its buttons; null before it is
// made and after it is destroyed.
extern KXStationViewManager* svm;
void svmOpenStockMarketCallback();
void svmOpenDockingBay();
void svmOpenStationShipMarket();
void svmOpenMissionOffice();
void svmExitStationCallback();
// Dismisses the launch warning, for either button.
void svmDismissAlertCallback(int accept);
