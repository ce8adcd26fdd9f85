// KXStationMissionOffice.h
// The station's mission office: the current system's offers, the player's
// active missions and the place where missions are taken and handed in.
#pragma once

#include <string>

class GUIPageManager;
class GUITable;
class GUITextView;
class KXGameManager;
class KXMission;
class KXSystemMissions;
class VYX;

// Three pages: "MissionOfficeMain" with three buttons, "StationMissionList"
// (the board's offers, their details and "Accept Selected") and
// "ActiveMissionList" (the player's missions, their details and "Complete
// Selected"). Accepting moves an offer from the board to the player's
// missions and starts it; completing settles a mission, after a confirmation
// when it is not complete. The station hub creates the one office on the
// game's page manager (which owns the pages and widgets), opens it with the
// docked station's index and gets control back through "Exit Mission
// Office". Refusals are silent. Main thread only; the callbacks run from GUI
// input.
class KXStationMissionOffice
{
public:
	// Keeps the scene and the page manager (both borrowed) and the game
	// manager, becomes smo and builds the pages.
	KXStationMissionOffice(VYX* vyx, GUIPageManager* ui);
	virtual ~KXStationMissionOffice();
	KXStationMissionOffice(const KXStationMissionOffice&) = delete;
	KXStationMissionOffice& operator=(const KXStationMissionOffice&) = delete;

	// Builds the three pages; the hub's header height must be known.
	void init();
	void openStationMissionOffice(int station);
	void closeStationMissionOffice() { open = false; }
	// Back as the office first opens (a game was loaded): closed, no alert,
	// no selection, empty details.
	void resetScreen();
	bool isOpen() const { return open; }

	void viewAvailableMissions();
	void closeAvailableMissions();
	void viewActiveMissions();
	void closeActiveMissions();
	// The mission log is not built: these change nothing a player sees.
	void viewMissionLog();
	void closeMissionLog();
	void updateMissionLogTable() {}
	void updateSelected() {}
	void process(float ms) {}

	void selectAvailableMission();
	void acceptMission();
	void selectActiveMission();
	// "Complete Selected": settles a complete mission at once, asks "Are you
	// sure?" first for any other.
	void completeSelectedMissionPopup();
	void completeSelectedMission();
	void updateAvailableMissionTable();
	void updateActiveMissionTable();
	// Slides out the alert of the current page.
	void dismissAlert();

	int getCurrentStation() const { return currentStation; }
	int getSelectedActiveMission() const { return selectedActiveMission; }
	// The board of the current system, read afresh each time: a game loaded
	// while docked replaces the boards. Null without a current system.
	KXSystemMissions* getSystemMissions() const;
	// Owned by their pages.
	GUITable* getMissionTable() const { return missionTable; }
	GUITextView* getMissionDescription() const { return missionDescription; }
	GUITable* getActiveMissionTable() const { return activeMissionTable; }
	GUITextView* getActiveMissionDescription() const { return activeMissionDescription; }

private:
	// The active mission of the selected row of the active table; null when
	// none is selected or it no longer exists.
	KXMission* activeMissionOfRow(int row) const;

	VYX* vyx;
	GUIPageManager* ui;
	KXGameManager* gameManager;
	GUITable* missionTable = nullptr;
	GUITextView* missionDescription = nullptr;
	int selectedActiveMission = -1;
	GUITable* activeMissionTable = nullptr;
	GUITextView* activeMissionDescription = nullptr;
	int currentStation = -1;
	bool open = false;
};

// A game minute as "%i-%02i-%02i %02i:%02i" (year 6400 at minute 0).
std::string missionDateText(const KXGameManager* gameManager, unsigned int t);
// A mission's end date, "n/a" without a deadline.
std::string missionEndDateText(const KXGameManager* gameManager, const KXMission& mission);
// "In Progress", "Objectives Complete" or "Objectives Failed" by the
// mission's status.
const char* missionStatusText(const KXMission& mission);
// The details of an active mission: contractor, subject, start and end date
// (the end line named by endLabel), reward, then its progress text.
std::string activeMissionDetails(const KXGameManager* gameManager, const KXMission& mission, const char* endLabel);

// The one office, for the plain callbacks of its widgets; null before it is
// made and after it is destroyed.
extern KXStationMissionOffice* smo;
void smoViewAvailableMissionsCallback();
void smoCloseAvailableMissionsCallback();
void smoViewActiveMissionsCallback();
void smoCloseActiveMissionsCallback();
void smoViewMissionLogCallback();
void smoCloseMissionLogCallback();
void smoSelectAvailableMission();
void smoSelectActiveMission();
void smoAcceptSelectedMissionCallback();
void smoCompleteSelectedMission();
void smoCompleteSelectedMissionPopup(int answer);
void smoExitMissionOfficeCallback();
