// KXPlayerShipManager.cpp
// The ship menu's pages and its read-only list of active missions.
#include "KXPlayerShipManager.h"

#include "CFont/CFont.h"
#include "GUIButton.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUITable.h"
#include "GUITextView.h"
#include "KX/KXGameManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionManager.h"
#include "KX/KXShipInventoryScreen.h"
#include "KX/KXStationMissionOffice.h"

// Set by the constructor and cleared only by the destructor of the menu it names, so destroying an
// older menu never clears a newer one's pointer.
KXPlayerShipManager* pshm = nullptr;

namespace
{
// Page names handed to the page manager; closing the menu switches to FLIGHT_PAGE by name, so it
// has to match the flight page's name.
constexpr const char* MENU_PAGE = "ShipManager";
constexpr const char* MISSIONS_PAGE = "PlayerShipMissions";
constexpr const char* FLIGHT_PAGE = "Home";
constexpr int MENU_BUTTON_SIZE = 48;
constexpr int CLOSE_BUTTON_SIZE = 32;
constexpr int BUTTON_HEIGHT = 32;
} // namespace

KXPlayerShipManager::KXPlayerShipManager(GUIPageManager* ui)
	: vyx(getGameManager() ? getGameManager()->getVYX() : nullptr)
	, ui(ui)
{
	// pshm is set before any widget exists, so every callback added below finds this menu.
	pshm = this;
	init();
	// Made last, after both pages exist; showCargoMenu calls into it without a null check, so it
	// must exist before any cargo click can arrive.
	inventoryManager = std::make_unique<KXShipInventoryScreen>(vyx, ui);
}

KXPlayerShipManager::~KXPlayerShipManager()
{
	// The cargo screen is released first, while pshm still names this menu.
	inventoryManager.reset();
	if (pshm == this)
	{
		pshm = nullptr;
	}
}

void KXPlayerShipManager::init()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	// A page manager without a font gives a height of 0, and the labels are then placed as if the
	// text had no height.
	const int normal = ui->getFont() ? ui->getFont()->fontHeight() : 0;
	const int large = ui->getLargeFont() ? ui->getLargeFont()->fontHeight() : 0;

	auto* menu = new GUIPage(MENU_PAGE);
	ui->addPage(menu);
	menu->setDrawBG(true);
	auto* close = new GUIButton();
	close->setSize(CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE);
	// (w - 52, h - 52) leaves 20 pixels between the 32-pixel button and the far corner on both
	// axes.
	close->setPos(w - 52, h - 52);
	close->setImage("/assets/images/ui/button-close.tga");
	close->setClickFunc(pshmClosePlayerShipManagerCallback);
	menu->addWidget(close);

	// The six button centres sit on a grid that divides the width into quarters and the height
	// into thirds.
	const int sx = w / 4;
	const int sy = h / 3;
	struct Cell
	{
		const char* label;
		void (*click)();
	};
	// Labels and click functions, row by row and then column by column; the four "Undefined" cells
	// pass a null click function.
	const Cell cells[2][3] = {{{"Cargo Hold", pshmOpenCargoHoldCallback},
							   {"Active Missions", pshmOpenMissionsCallback},
							   {"Undefined", nullptr}},
							  {{"Undefined", nullptr}, {"Undefined", nullptr}, {"Undefined", nullptr}}};
	// Worked example: for a 1200 by 900 context, row 1 has centres at y = 600 and x = 300, 600 and
	// 900, and row 2 has them at y = 300.
	for (int r = 1; r <= 2; r++)
	{
		for (int c = 1; c <= 3; c++)
		{
			const Cell& cell = cells[r - 1][c - 1];
			const int cx = c * sx;
			const int cy = h - r * sy;
			auto* button = new GUIButton();
			button->setSize(MENU_BUTTON_SIZE, MENU_BUTTON_SIZE);
			// Half the 48-pixel size is subtracted so that the button is centred on (cx, cy).
			button->setPos(cx - MENU_BUTTON_SIZE / 2, cy - MENU_BUTTON_SIZE / 2);
			button->setClickFunc(cell.click);
			menu->addWidget(button);
			auto* label = new GUILabel();
			label->setCentered(true);
			// The centred label sits 24 pixels (half the button) plus one font height from the
			// button's centre in y.
			label->setPos(cx, cy - 24 - normal);
			menu->addWidget(label);
			label->setText(cell.label);
		}
	}

	auto* missions = new GUIPage(MISSIONS_PAGE);
	ui->addPage(missions);
	missions->setDrawBG(true);
	// The title sits one large-font height plus 20 pixels in from the h edge.
	const int titleY = h - large - 20;
	auto* title = new GUILabel();
	title->setCentered(true);
	title->setFont(ui->getLargeFont());
	title->setPos(w / 2, titleY);
	missions->addWidget(title);
	title->setText("Active Missions");
	// The table and the description split the height below the title equally. For example, h = 900
	// and large = 30 give titleY = 850 and listH = (850 - 30 - 62) / 2 = 379. The back button then
	// spans y 20 to 52, the description 62 to 441 and the table 451 to 830.
	const int listH = (titleY - large - 62) / 2;
	activeMissionTable = new GUITable();
	activeMissionTable->setSize(w - 40, listH);
	activeMissionTable->setPos(20, listH + 72);
	// Five columns, matching the five headers and the five cells of every row that
	// refreshMissionsMenu adds.
	activeMissionTable->setNumColumns(5);
	missions->addWidget(activeMissionTable);
	activeMissionTable->setHeaders({"Contractor", "Subject", "Start Date", "Deadline", "Status"});
	activeMissionTable->setClickFunc(pshmSelectActiveMissionCallback);
	auto* back = new GUIButton();
	back->setSize(w - 40, BUTTON_HEIGHT);
	back->setPos(20, 20);
	back->setText("Back");
	back->setClickFunc(pshmCloseMissionsCallback);
	missions->addWidget(back);
	activeMissionDescription = new GUITextView();
	activeMissionDescription->setSize(w - 40, listH);
	activeMissionDescription->setPos(20, 62);
	missions->addWidget(activeMissionDescription);
	// Starts as a single space; selectActiveMission replaces it when a row is picked.
	activeMissionDescription->setText(" ");
}

void KXPlayerShipManager::showPlayerShipMenu()
{
	ui->changePage(MENU_PAGE);
}

void KXPlayerShipManager::closePlayerShipMenu()
{
	ui->changePage(FLIGHT_PAGE);
}

void KXPlayerShipManager::showCargoMenu()
{
	inventoryManager->openShipInventory();
}

void KXPlayerShipManager::showMissionsMenu()
{
	// Refilled on every opening, so the table matches the mission manager at the moment the page
	// is shown.
	refreshMissionsMenu();
	ui->changePage(MISSIONS_PAGE);
}

void KXPlayerShipManager::refreshMissionsMenu()
{
	// The table is rebuilt whole; without a game or mission manager it is left empty.
	activeMissionTable->clear();
	KXGameManager* gameManager = getGameManager();
	KXMissionManager* missions = gameManager ? gameManager->getMissionManager() : nullptr;
	for (int i = 0; missions && i < missions->getNumActiveMissions(); i++)
	{
		const KXMission* mission = missions->getActiveMission(i);
		// Each row's identifier is the mission's active index i, which selectActiveMission passes
		// back to getActiveMission.
		activeMissionTable->addItem({mission->getOwner(), mission->getTitle(),
									 missionDateText(gameManager, static_cast<unsigned int>(mission->getStartTime())),
									 missionEndDateText(gameManager, *mission), missionStatusText(*mission)},
									nullptr, i);
	}
}

void KXPlayerShipManager::selectActiveMission()
{
	KXGameManager* gameManager = getGameManager();
	KXMissionManager* missions = gameManager ? gameManager->getMissionManager() : nullptr;
	const int row = activeMissionTable->getSelected();
	// Does nothing when no row is selected (negative) or the selected row lies beyond the table's
	// rows.
	if (!missions || row < 0 || row >= activeMissionTable->getNumItems())
	{
		return;
	}
	// The mission is looked up by the row's stored identifier rather than by the row number; when
	// the lookup gives null, the description keeps its old text.
	const KXMission* mission = missions->getActiveMission(activeMissionTable->getRowIdentifier(row));
	if (mission)
	{
		activeMissionDescription->setText(activeMissionDetails(gameManager, *mission, "Deadline").c_str());
	}
}

// Plain function callbacks for the widgets: each forwards to pshm and does nothing while no menu
// exists.
void pshmClosePlayerShipManagerCallback()
{
	if (pshm)
	{
		pshm->closePlayerShipMenu();
	}
}

void pshmOpenCargoHoldCallback()
{
	if (pshm)
	{
		pshm->showCargoMenu();
	}
}

void pshmOpenMissionsCallback()
{
	if (pshm)
	{
		pshm->showMissionsMenu();
	}
}

void pshmCloseMissionsCallback()
{
	if (pshm)
	{
		pshm->showPlayerShipMenu();
	}
}

void pshmSelectActiveMissionCallback()
{
	if (pshm)
	{
		pshm->selectActiveMission();
	}
}
