// KXPlayerShipManager.h
// The player's ship menu in flight: the cargo hold and the active missions.
#pragma once

#include <memory>

class GUIPageManager;
class GUITable;
class GUITextView;
class KXShipInventoryScreen;
class VYX;

// The page "ShipManager" (a close button and six buttons: "Cargo Hold",
// "Active Missions" and four without an action) and the read-only page
// "PlayerShipMissions". The flight manager makes the one menu for the whole
// run after the flight pages exist, on the same page manager (which owns the
// pages and widgets), and opens it with showPlayerShipMenu; closing returns
// to the flight page "Home". Main thread only; callbacks run from GUI input.
class KXPlayerShipManager
{
public:
	// ui: the game's page manager (borrowed). Takes the game manager's scene,
	// becomes pshm, builds both pages, then the cargo screen.
	explicit KXPlayerShipManager(GUIPageManager* ui);
	virtual ~KXPlayerShipManager();
	KXPlayerShipManager(const KXPlayerShipManager&) = delete;
	KXPlayerShipManager& operator=(const KXPlayerShipManager&) = delete;

	void init();
	void showPlayerShipMenu();
	void closePlayerShipMenu();
	void showCargoMenu();
	void showMissionsMenu();
	void refreshMissionsMenu();
	void selectActiveMission();
	void showAssetsMenu() {}
	void showMessagesMenu() {}

	KXShipInventoryScreen* getInventoryScreen() const { return inventoryManager.get(); }
	// Owned by the page.
	GUITable* getActiveMissionTable() const { return activeMissionTable; }
	GUITextView* getActiveMissionDescription() const { return activeMissionDescription; }

private:
	std::unique_ptr<KXShipInventoryScreen> inventoryManager;
	VYX* vyx;
	GUIPageManager* ui;
	GUITable* activeMissionTable = nullptr;
	GUITextView* activeMissionDescription = nullptr;
};

// The one ship menu, for the plain callbacks of its widgets; null before it
// is made and after it is destroyed.
extern KXPlayerShipManager* pshm;
void pshmClosePlayerShipManagerCallback();
void pshmOpenCargoHoldCallback();
void pshmOpenMissionsCallback();
void pshmCloseMissionsCallback();
void pshmSelectActiveMissionCallback();
