// KXStationMissionOffice.cpp
// The mission office pages, taking offers and settling missions.
#include "KXStationMissionOffice.h"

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
#include "KX/KXMissionTemplateManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMissions.h"

#include <cstdio>
#include <memory>
#include <utility>

// The live mission office, used by the free callbacks below. The constructor sets it and the
// destructor clears it only while it still points at that office.
KXStationMissionOffice* smo = nullptr;

namespace
{
constexpr const char* MAIN_PAGE = "MissionOfficeMain";
constexpr const char* OFFERS_PAGE = "StationMissionList";
constexpr const char* ACTIVE_PAGE = "ActiveMissionList";
// Offered but never built: sliding to it leaves the page unchanged.
constexpr const char* LOG_PAGE = "MissionLog";
// The height of every button; it is also used to centre the main page buttons on their rows.
constexpr int BUTTON_HEIGHT = 32;

// Formats one int into a 128-char buffer; snprintf truncates anything longer.
std::string formatted(const char* format, int value)
{
	char text[128];
	std::snprintf(text, sizeof(text), format, value);
	return text;
}
} // namespace

// The year is shown offset by 6400, and month and day are shown from 1. Example: year 0, month 0,
// day 0, 9:05 gives "6400-01-01 09:05".
std::string missionDateText(const KXGameManager* gameManager, unsigned int t)
{
	char text[64];
	std::snprintf(text, sizeof(text), "%i-%02i-%02i %02i:%02i", gameManager->getYear(t) + 6400,
				  gameManager->getMonth(t) + 1, gameManager->getDay(t) + 1, gameManager->getHour(t),
				  gameManager->getMinute(t));
	return text;
}

// A deadline of 0 means none; otherwise the end is the start plus the deadline, summed as unsigned
// values.
std::string missionEndDateText(const KXGameManager* gameManager, const KXMission& mission)
{
	if (mission.getCompletionDeadline() == 0)
	{
		return "n/a";
	}
	return missionDateText(gameManager, static_cast<unsigned int>(mission.getStartTime()) +
											static_cast<unsigned int>(mission.getCompletionDeadline()));
}

const char* missionStatusText(const KXMission& mission)
{
	// The sign of the status decides the text: 0 is in progress, above 0 complete, below 0 failed.
	const int status = mission.checkCompletionStatus();
	if (status == 0)
	{
		return "In Progress";
	}
	return status > 0 ? "Objectives Complete" : "Objectives Failed";
}

// The endLabel is the caller's name for the end line; the progress description follows a "-"
// separator line.
std::string activeMissionDetails(const KXGameManager* gameManager, const KXMission& mission, const char* endLabel)
{
	std::string text = std::string("Contractor: ") + mission.getOwner() + "\n";
	text += std::string("Subject: ") + mission.getTitle() + "\n";
	text += "Start Date: " + missionDateText(gameManager, static_cast<unsigned int>(mission.getStartTime())) + "\n";
	text += std::string(endLabel) + ": " + missionEndDateText(gameManager, mission) + "\n";
	text += formatted("Reward: %i credits", mission.getReward());
	text += " \n-\n";
	text += mission.getProgressDescription();
	return text;
}

KXStationMissionOffice::KXStationMissionOffice(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, gameManager(getGameManager())
{
	// smo is set before init, so the callbacks reach this office once its widgets exist.
	smo = this;
	init();
}

KXStationMissionOffice::~KXStationMissionOffice()
{
	if (smo == this)
	{
		smo = nullptr;
	}
}

void KXStationMissionOffice::init()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	KXStationViewManager* hub = gameManager ? gameManager->getStationViewManager() : nullptr;
	const int header = hub ? hub->getHeaderHeight() : 0;
	const int large = ui->getLargeFont() ? ui->getLargeFont()->fontHeight() : 0;
	// The title sits one large font height and the header below the top, with a 10-pixel margin.
	// Example: h 600, font 20, header 40 gives titleY 530, y0 510 and listH (510 - 52 - 40) / 2 =
	// 209.
	const int titleY = h - large - header - 10;
	const int y0 = titleY - large;
	const int listH = (y0 - 52 - header) / 2;

	auto addTitle = [&](GUIPage* page, const char* text)
	{
		auto* title = new GUILabel();
		title->setCentered(true);
		title->setFont(ui->getLargeFont());
		title->setPos(w / 2, titleY);
		page->addWidget(title);
		title->setText(text);
	};
	auto addButton = [&](GUIPage* page, const char* text, int x, int y, int bw, void (*click)())
	{
		auto* button = new GUIButton();
		button->setSize(bw, BUTTON_HEIGHT);
		button->setPos(x, y);
		button->setText(text);
		button->setClickFunc(click);
		page->addWidget(button);
	};
	// Writes the new table and text view into the given members. Later methods use those members
	// without null checks, so they rely on init having run.
	auto addList = [&](GUIPage* page, const std::vector<std::string>& headers, void (*select)(), GUITable** table,
					   GUITextView** details)
	{
		*table = new GUITable();
		(*table)->setSize(w - 20, listH);
		(*table)->setPos(10, listH + 52);
		(*table)->setNumColumns(static_cast<int>(headers.size()));
		page->addWidget(*table);
		(*table)->setHeaders(headers);
		(*table)->setClickFunc(select);
		*details = new GUITextView();
		(*details)->setSize(w - 20, listH);
		(*details)->setPos(10, 42);
		page->addWidget(*details);
		(*details)->setText(" ");
	};

	auto* mainPage = new GUIPage(MAIN_PAGE);
	ui->addPage(mainPage);
	addTitle(mainPage, "Mission Office");
	const int mainW = w - 20;
	// The three main buttons are centred at three, two and one quarter of the height, each mainW
	// wide.
	addButton(mainPage, "Available Missions", w / 2 - mainW / 2, 3 * h / 4 - BUTTON_HEIGHT / 2, mainW,
			  smoViewAvailableMissionsCallback);
	addButton(mainPage, "Active Missions", w / 2 - mainW / 2, 2 * h / 4 - BUTTON_HEIGHT / 2, mainW,
			  smoViewActiveMissionsCallback);
	addButton(mainPage, "Exit Mission Office", w / 2 - mainW / 2, h / 4 - BUTTON_HEIGHT / 2, mainW,
			  smoExitMissionOfficeCallback);

	// Two buttons side by side: 10 + halfW + 10 + halfW ends 10 pixels short of the width.
	const int halfW = w / 2 - 20;
	auto* offersPage = new GUIPage(OFFERS_PAGE);
	ui->addPage(offersPage);
	addTitle(offersPage, "Available Missions");
	addList(offersPage, {"Type", "Reward", "Subject"}, smoSelectAvailableMission, &missionTable, &missionDescription);
	addButton(offersPage, "Accept Selected", 10, 5, halfW, smoAcceptSelectedMissionCallback);
	// "Leave" runs closeActiveMissions, which clears the active mission details and returns to the
	// main page.
	addButton(offersPage, "Leave", 10 + halfW + 10, 5, halfW, smoCloseActiveMissionsCallback);

	auto* activePage = new GUIPage(ACTIVE_PAGE);
	ui->addPage(activePage);
	addTitle(activePage, "Active Missions");
	addList(activePage, {"Contractor", "Subject", "Start Date", "End Date", "Status"}, smoSelectActiveMission,
			&activeMissionTable, &activeMissionDescription);
	addButton(activePage, "Complete Selected", 10, 5, halfW, smoCompleteSelectedMission);
	addButton(activePage, "Exit", 10 + halfW + 10, 5, halfW, smoCloseActiveMissionsCallback);
}

KXSystemMissions* KXStationMissionOffice::getSystemMissions() const
{
	// Null when there is no game manager, no system manager or no current system.
	KXStarSystemManager* systems = gameManager ? gameManager->getSystemManager() : nullptr;
	KXStarSystem* system = systems ? systems->getCurrentSystem() : nullptr;
	return system ? system->getSystemMissions() : nullptr;
}

void KXStationMissionOffice::openStationMissionOffice(int station)
{
	open = true;
	currentStation = station;
	ui->changePage(MAIN_PAGE);
}

// Closes modals on all three pages, clears both selections and detail texts, forgets the pending
// row and marks the office closed.
void KXStationMissionOffice::resetScreen()
{
	for (const char* name : {MAIN_PAGE, OFFERS_PAGE, ACTIVE_PAGE})
	{
		ui->closeModals(name);
	}
	missionTable->setSelected(-1);
	activeMissionTable->setSelected(-1);
	missionDescription->setText(" ");
	activeMissionDescription->setText(" ");
	selectedActiveMission = -1;
	open = false;
}

void KXStationMissionOffice::viewAvailableMissions()
{
	updateAvailableMissionTable();
	ui->changePage(OFFERS_PAGE);
}

void KXStationMissionOffice::closeAvailableMissions()
{
	ui->changePage(MAIN_PAGE);
}

void KXStationMissionOffice::viewActiveMissions()
{
	updateActiveMissionTable();
	ui->changePage(ACTIVE_PAGE);
}

void KXStationMissionOffice::closeActiveMissions()
{
	activeMissionDescription->setText(" ");
	ui->changePage(MAIN_PAGE);
}

void KXStationMissionOffice::viewMissionLog()
{
	updateMissionLogTable();
	ui->changePage(LOG_PAGE);
}

void KXStationMissionOffice::closeMissionLog()
{
	ui->changePage(MAIN_PAGE);
}

void KXStationMissionOffice::updateAvailableMissionTable()
{
	missionTable->clear();
	KXSystemMissions* board = getSystemMissions();
	for (int i = 0; board && i < board->getNumMissions(); i++)
	{
		const KXMission* offer = board->getMission(i);
		// The row identifier is the board index at fill time; selections map back to the board
		// through it.
		missionTable->addItem({KXMissionTemplateManager::getMissionTypeName(offer->getType()),
							   formatted("%i c", offer->getReward()), offer->getTitle()},
							  nullptr, i);
	}
}

void KXStationMissionOffice::selectAvailableMission()
{
	const int row = missionTable->getSelected();
	KXSystemMissions* board = getSystemMissions();
	// A bad selection or a missing board leaves the description as it was.
	if (row < 0 || row >= missionTable->getNumItems() || !board)
	{
		return;
	}
	const KXMission* offer = board->getMission(missionTable->getRowIdentifier(row));
	if (!offer)
	{
		return;
	}
	std::string text = std::string("Contractor: ") + offer->getOwner() + "\n";
	text += std::string("Subject: ") + offer->getTitle() + "\n";
	text += formatted("Reward: %i credits", offer->getReward());
	text += " \n-\n";
	text += std::string(offer->getDescription()) + "\n \n";
	if (offer->getCompletionDeadline() > 0)
	{
		// The deadline is divided by 60 and shown in hours, with integer division: 90 shows as 1
		// hour.
		text += formatted(" \nMission must be completed within %i hours.", offer->getCompletionDeadline() / 60);
	}
	missionDescription->setText(text.c_str());
}

void KXStationMissionOffice::acceptMission()
{
	const int row = missionTable->getSelected();
	if (row < 0 || row >= missionTable->getNumItems())
	{
		return;
	}
	const int id = missionTable->getRowIdentifier(row);
	std::printf("Selected Mission = %i\n", id);
	KXSystemMissions* board = getSystemMissions();
	// removeMission hands the offer over as a unique_ptr, which then moves into the mission
	// manager.
	std::unique_ptr<KXMission> offer = board ? board->removeMission(id) : nullptr;
	KXMissionManager* missions = gameManager ? gameManager->getMissionManager() : nullptr;
	if (!offer || !missions)
	{
		return;
	}
	missions->addActiveMission(std::move(offer));
	// The table is rebuilt from the board, so row identifiers match the board's indices again.
	updateAvailableMissionTable();
	missionTable->setSelected(-1);
	missionDescription->setText(" ");
	ui->changePage(MAIN_PAGE);
}

void KXStationMissionOffice::updateActiveMissionTable()
{
	activeMissionTable->clear();
	KXMissionManager* missions = gameManager ? gameManager->getMissionManager() : nullptr;
	for (int i = 0; missions && i < missions->getNumActiveMissions(); i++)
	{
		const KXMission* mission = missions->getActiveMission(i);
		// Each row's identifier is the mission's index in the active list at fill time.
		activeMissionTable->addItem({mission->getOwner(), mission->getTitle(),
									 missionDateText(gameManager, static_cast<unsigned int>(mission->getStartTime())),
									 missionEndDateText(gameManager, *mission), missionStatusText(*mission)},
									nullptr, i);
	}
}

KXMission* KXStationMissionOffice::activeMissionOfRow(int row) const
{
	// Null when there is no mission manager or the row lies outside the table.
	KXMissionManager* missions = gameManager ? gameManager->getMissionManager() : nullptr;
	if (!missions || row < 0 || row >= activeMissionTable->getNumItems())
	{
		return nullptr;
	}
	return missions->getActiveMission(activeMissionTable->getRowIdentifier(row));
}

void KXStationMissionOffice::selectActiveMission()
{
	const KXMission* mission = activeMissionOfRow(activeMissionTable->getSelected());
	if (mission)
	{
		activeMissionDescription->setText(activeMissionDetails(gameManager, *mission, "End Date").c_str());
	}
}

void KXStationMissionOffice::completeSelectedMissionPopup()
{
	const int row = activeMissionTable->getSelected();
	if (row < 0)
	{
		return;
	}
	// The row is stored before any alert, so the answer callback completes the mission picked here
	// and not a later selection.
	selectedActiveMission = row;
	const KXMission* mission = activeMissionOfRow(row);
	if (!mission)
	{
		return;
	}
	// Missions in progress or failed ask for confirmation; those with objectives complete are
	// completed at once.
	if (mission->checkCompletionStatus() <= 0)
	{
		if (GUIPage* page = ui->getPage(ui->getCurrentPage()))
		{
			// The alert's answer goes to smoCompleteSelectedMissionPopup.
			page->showAlert("Selected Mission Incomplete", "Are you sure?", 0, smoCompleteSelectedMissionPopup);
		}
	}
	else
	{
		completeSelectedMission();
	}
}

void KXStationMissionOffice::completeSelectedMission()
{
	KXMission* mission = selectedActiveMission >= 0 ? activeMissionOfRow(selectedActiveMission) : nullptr;
	KXMissionManager* missions = gameManager ? gameManager->getMissionManager() : nullptr;
	if (!mission || !missions)
	{
		return;
	}
	// The mission is completed and the manager processes its active list; the table is then
	// rebuilt from that list and the stored row is dropped.
	mission->completeMission();
	missions->processActiveMissions();
	activeMissionDescription->setText(" ");
	updateActiveMissionTable();
	activeMissionTable->setSelected(-1);
	selectedActiveMission = -1;
}

void KXStationMissionOffice::dismissAlert()
{
	if (GUIPage* page = ui->getPage(ui->getCurrentPage()))
	{
		page->dismissAlert();
	}
}

void smoViewAvailableMissionsCallback()
{
	// Each callback does nothing while no office exists.
	if (smo)
	{
		smo->viewAvailableMissions();
	}
}

void smoCloseAvailableMissionsCallback()
{
	if (smo)
	{
		smo->closeAvailableMissions();
	}
}

void smoViewActiveMissionsCallback()
{
	if (smo)
	{
		smo->viewActiveMissions();
	}
}

void smoCloseActiveMissionsCallback()
{
	if (smo)
	{
		smo->closeActiveMissions();
	}
}

void smoViewMissionLogCallback()
{
	if (smo)
	{
		smo->viewMissionLog();
	}
}

void smoCloseMissionLogCallback()
{
	if (smo)
	{
		smo->closeMissionLog();
	}
}

void smoSelectAvailableMission()
{
	if (smo)
	{
		smo->selectAvailableMission();
	}
}

void smoSelectActiveMission()
{
	if (smo)
	{
		smo->selectActiveMission();
	}
}

void smoAcceptSelectedMissionCallback()
{
	if (smo)
	{
		smo->acceptMission();
	}
}

void smoCompleteSelectedMission()
{
	if (smo)
	{
		smo->completeSelectedMissionPopup();
	}
}

void smoCompleteSelectedMissionPopup(int answer)
{
	if (!smo)
	{
		return;
	}
	// Only an answer of 1 completes the mission; the alert is dismissed whatever the answer.
	if (answer == 1)
	{
		smo->completeSelectedMission();
	}
	smo->dismissAlert();
}

void smoExitMissionOfficeCallback()
{
	if (smo)
	{
		// Closes the office and then the station subpage, each only if its object exists.
		smo->closeStationMissionOffice();
	}
	if (svm)
	{
		svm->closeStationSubpage();
	}
}
