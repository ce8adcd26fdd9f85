// KXStationViewManager.cpp
// The station hub: its page, the header bar and the routing to the open
// station screen.
#include "KXStationViewManager.h"

#include "CFont/CFont.h"
#include "GUIButton.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipBay.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipMarket.h"
#include "KX/KXStationMissionOffice.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStockMarket.h"
#include "VYXOpenGL.h"

#include <GL/glew.h>

#include <cstdio>

// Set by the constructor; the destructor resets it only while it still points at that hub.
KXStationViewManager* svm = nullptr;

namespace
{
constexpr const char* HUB_PAGE = "StationMain";
// The hub buttons' pictograms, drawn by tools/uiimages.
constexpr const char* HUB_IMAGE_DIR = "/assets/images/ui/station-hub/";
// Titles by view; the mission office shows none.
const char* const VIEW_TITLES[] = {"Station Hub", "Stock Market", "Ship Market", "Docking Bay", ""};
// Space kept between the header texts and the window's sides, in pixels.
constexpr int HEADER_SIDE_MARGIN = 2;
} // namespace

// headerHeight reads headerFont, which works because headerFont is declared before it and so is
// initialised first. With a small font 12 pixels high the bar is 16 pixels; without a font it is
// 4.
KXStationViewManager::KXStationViewManager(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, gameManager(getGameManager())
	, headerFont(ui ? ui->getSmallFont() : nullptr)
	, headerHeight((headerFont ? headerFont->fontHeight() : 0) + 4)
{
	svm = this;
}

KXStationViewManager::~KXStationViewManager()
{
	// The screens' callbacks reach them through their globals, not the hub.
	missionOffice.reset();
	shipBay.reset();
	shipMarket.reset();
	stockMarket.reset();
	// A hub that is no longer the registered one leaves svm alone.
	if (svm == this)
	{
		svm = nullptr;
	}
}

void KXStationViewManager::init()
{
	// The four screens are created first and the hub's own page is built last.
	stockMarket = std::make_unique<KXStationStockMarket>(vyx, ui);
	shipMarket = std::make_unique<KXStationShipMarket>(vyx, ui);
	shipBay = std::make_unique<KXShipBay>(vyx, ui);
	missionOffice = std::make_unique<KXStationMissionOffice>(vyx, ui);
	buildHubPage();
}

void KXStationViewManager::buildHubPage()
{
	// The page goes to the page manager and every button and label to the page; nothing here
	// deletes them.
	auto* page = new GUIPage(HUB_PAGE);
	ui->addPage(page);
	// Buttons are centred on quarters of the width and thirds of the height from the bottom. With
	// an 800x600 context, qx = 200 and ty = 200, so the "Stock Market" button (column 1, row 2)
	// centres on (200, 400) and its corner sits at (176, 376).
	const int qx = ui->getContextW() / 4;
	const int ty = ui->getContextH() / 3;
	// Each label is centred under its button, one line of the normal UI font below the button's
	// lower edge. The drop is 0 without a font.
	const int labelDrop = ui->getFont() ? ui->getFont()->fontHeight() : 0;
	const int half = HUB_BUTTON_SIZE / 2;

	// Two rows of three.
	struct HubButton
	{
		int column;
		int row; // in thirds of the height from the bottom
		const char* label;
		const char* image;
		void (*click)();
	};
	const HubButton buttons[] = {
		{1, 2, "Stock Market", "stock-market", svmOpenStockMarketCallback},
		{2, 2, "Ship Dealer", "ship-dealer", svmOpenStationShipMarket},
		{3, 2, "Docking Bay", "docking-bay", svmOpenDockingBay},
		{1, 1, "Mission Office", "mission-office", svmOpenMissionOffice},
		{2, 1, "Undefined", "undefined", nullptr},
		{3, 1, "Launch", "launch", svmExitStationCallback},
	};
	for (const HubButton& entry : buttons)
	{
		const int x = entry.column * qx - half;
		const int y = entry.row * ty - half;
		auto* button = new GUIButton();
		button->setSize(HUB_BUTTON_SIZE, HUB_BUTTON_SIZE);
		button->setPos(x, y);
		// The "Undefined" entry passes a null click function.
		button->setClickFunc(entry.click);
		button->setImage((std::string(HUB_IMAGE_DIR) + entry.image + ".tga").c_str());
		page->addWidget(button);

		auto* label = new GUILabel();
		label->setCentered(true);
		label->setPos(x + half, y - labelDrop);
		page->addWidget(label);
		label->setText(entry.label);
	}
}

KXStationManager* KXStationViewManager::currentStations() const
{
	return currentStationManager(gameManager);
}

void KXStationViewManager::dockAtStation(int station)
{
	KXStationManager* stations = currentStations();
	// The index is checked against the current system's station count. On a bad index nothing
	// changes, not even the view or the station.
	if (!stations || station < 0 || station >= stations->getNumStations())
	{
		return;
	}
	currentView = VIEW_HUB;
	currentStation = station;
	// setPage shows the hub at once; closeStationSubpage slides back with changePage instead.
	ui->setPage(HUB_PAGE);
	// This is skipped when the station has no ship storage.
	if (KXStationShipStorage* parked = stations->getStationShipStorage(station))
	{
		parked->selectLastShip();
	}
}

void KXStationViewManager::resetScreens()
{
	currentView = VIEW_HUB;
	ui->closeModals(HUB_PAGE);
	stockMarket->resetScreen();
	shipMarket->resetScreen();
	shipBay->resetScreen();
	missionOffice->resetScreen();
}

void KXStationViewManager::process(float ms)
{
	// The hub and the stock market have nothing to update.
	if (currentView == VIEW_SHIP_MARKET && shipMarket)
	{
		shipMarket->process(ms);
	}
	if (currentView == VIEW_SHIP_BAY && shipBay)
	{
		shipBay->process(ms);
	}
}

void KXStationViewManager::draw() const
{
	if (currentView == VIEW_STOCK_MARKET && stockMarket)
	{
		stockMarket->draw();
	}
}

// The docking bay alone takes pointer input here, with y counted from the
// bottom as its slots are laid out.
bool KXStationViewManager::mouseDown(int x, int y, int button)
{
	// The y coordinate is turned to count from the bottom. With a 600-pixel context, a press at y
	// 100 from the top reaches the bay as 500. mouseMove passes no button.
	return currentView == VIEW_SHIP_BAY && shipBay && shipBay->mouseDown(x, ui->getContextH() - y, button);
}

bool KXStationViewManager::mouseUp(int x, int y, int button)
{
	return currentView == VIEW_SHIP_BAY && shipBay && shipBay->mouseUp(x, ui->getContextH() - y, button);
}

bool KXStationViewManager::mouseMove(int x, int y, int button)
{
	return currentView == VIEW_SHIP_BAY && shipBay && shipBay->mouseMove(x, ui->getContextH() - y);
}

void KXStationViewManager::openStockMarket()
{
	currentView = VIEW_STOCK_MARKET;
	stockMarket->openStationMarket(currentStation);
}

void KXStationViewManager::openShipMarket()
{
	currentView = VIEW_SHIP_MARKET;
	shipMarket->openShipMarket(currentStation);
}

void KXStationViewManager::openShipBay()
{
	currentView = VIEW_SHIP_BAY;
	shipBay->openShipBay(currentStation);
}

void KXStationViewManager::openMissionOffice()
{
	currentView = VIEW_MISSION_OFFICE;
	missionOffice->openStationMissionOffice(currentStation);
}

void KXStationViewManager::dismissAlert()
{
	// When no page is registered under the current page's name, nothing happens.
	if (GUIPage* page = ui->getPage(ui->getCurrentPage()))
	{
		page->dismissAlert();
	}
}

void KXStationViewManager::closeShipBay()
{
	currentView = VIEW_HUB;
}

void KXStationViewManager::closeShipMarket()
{
	closeStationSubpage();
}

void KXStationViewManager::closeMissionOffice()
{
	currentView = VIEW_HUB;
}

void KXStationViewManager::closeStationSubpage()
{
	// changePage slides to the hub page rather than switching at once.
	currentView = VIEW_HUB;
	ui->changePage(HUB_PAGE);
}

void KXStationViewManager::exitStation()
{
	KXStationManager* stations = currentStations();
	// parked is null without a current system or when this station has no ship storage.
	KXStationShipStorage* parked = stations ? stations->getStationShipStorage(currentStation) : nullptr;
	KXSpaceflightManager* flight = gameManager ? gameManager->getSpaceflightManager() : nullptr;
	// Without a ship parked here there is nothing to launch in.
	if (!parked || parked->getNumShips() < 1)
	{
		return;
	}
	// A ship without an engine would drift out of the bay for good.
	const KXShipObject* selected = parked->getShip(parked->getSelectedShip());
	if (selected && !selected->getEngine())
	{
		if (GUIPage* page = ui->getPage(ui->getCurrentPage()))
		{
			// The alert's button calls svmDismissAlertCallback, which dismisses the alert of
			// whatever page is shown at that moment.
			page->showAlert("WARNING", "Can not launch a ship without an engine!", 0, svmDismissAlertCallback);
		}
		return;
	}
	if (!flight)
	{
		return;
	}
	// The launch goes through the station's undocking queue; the flight
	// manager returns to "Home" once the ship is on its way.
	flight->setStation(false);
}

std::string KXStationViewManager::getDateText(unsigned int t) const
{
	char text[128];
	// Month and day come zero-based from the game manager and are shown from 1; the year is
	// shifted by 6400. snprintf cuts the text at 127 characters.
	std::snprintf(text, sizeof(text), "Date: %i-%02i-%02i %02i:%02i", gameManager->getYear(t) + 6400,
				  gameManager->getMonth(t) + 1, gameManager->getDay(t) + 1, gameManager->getHour(t),
				  gameManager->getMinute(t));
	return text;
}

std::string KXStationViewManager::getCreditsText() const
{
	char text[128];
	std::snprintf(text, sizeof(text), "Credits: %i", gameManager->getPlayerManager()->getCredits());
	return text;
}

const char* KXStationViewManager::viewTitle(int view)
{
	// Views outside 0 to 4 would index past the five titles, so they get an empty title instead.
	return (view >= VIEW_HUB && view <= VIEW_MISSION_OFFICE) ? VIEW_TITLES[view] : "";
}

void KXStationViewManager::drawHeaderText(const std::string& text, int x, int y) const
{
	// Black is drawn first and white one pixel higher on top of it, so the black shows as a shadow
	// under the white.
	headerFont->drawStringColor(text.c_str(), x, y, 0.0f, 0.0f, 0.0f);
	headerFont->drawStringColor(text.c_str(), x, y + 1, 1.0f, 1.0f, 1.0f);
}

void KXStationViewManager::draw2d() const
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const color top = {HEADER_TOP_GREY, HEADER_TOP_GREY, HEADER_TOP_GREY, 1.0f};
	const color bottom = {HEADER_BOTTOM_GREY, HEADER_BOTTOM_GREY, HEADER_BOTTOM_GREY, 1.0f};
	const color corners[4] = {top, top, bottom, bottom};
	// The bar spans the full width at the top of the context, since y counts from the bottom: with
	// h = 600 and a 16-pixel bar, it starts at 584. Its upper corners are the lighter grey and its
	// lower ones the darker.
	drawRectangle(0, h - headerHeight, w, headerHeight, corners);
	glDisableClientState(GL_COLOR_ARRAY);

	if (headerFont)
	{
		// The texts sit one pixel above the bar's lower edge, with the white copy one pixel higher
		// again.
		const int y = h - headerHeight + 1;
		drawHeaderText(getDateText(gameManager->getElapsedTime()), HEADER_SIDE_MARGIN, y);
		const std::string credits = getCreditsText();
		// Credits are right-aligned: with w = 800 and a text 100 pixels wide, x = 800 - 2 - 100 =
		// 698.
		drawHeaderText(credits, w - HEADER_SIDE_MARGIN - headerFont->stringWidth(credits.c_str()), y);
		const char* title = getTitleText();
		// The title is centred on the middle of the window.
		drawHeaderText(title, w / 2 - headerFont->stringWidth(title) / 2, y);
	}
	// The screens' 2D parts are drawn after the header, so they cover it wherever they overlap.
	if (currentView == VIEW_SHIP_MARKET && shipMarket)
	{
		shipMarket->draw2d();
	}
	if (currentView == VIEW_SHIP_BAY && shipBay)
	{
		shipBay->draw2d();
	}
}

KXStationManager* currentStationManager(const KXGameManager* gameManager)
{
	KXStarSystemManager* systems = gameManager ? gameManager->getSystemManager() : nullptr;
	return systems ? systems->getStationManager() : nullptr;
}

// Every hub callback does nothing while no hub exists.
void svmOpenStockMarketCallback()
{
	if (svm)
	{
		svm->openStockMarket();
	}
}

void svmOpenStationShipMarket()
{
	if (svm)
	{
		svm->openShipMarket();
	}
}

void svmOpenDockingBay()
{
	if (svm)
	{
		svm->openShipBay();
	}
}

void svmOpenMissionOffice()
{
	if (svm)
	{
		svm->openMissionOffice();
	}
}

void svmDismissAlertCallback(int)
{
	if (svm)
	{
		svm->dismissAlert();
	}
}

void svmExitStationCallback()
{
	if (svm)
	{
		svm->exitStation();
	}
}
