// KXShipInventoryScreen.h
// The cargo hold page of the ship menu in flight.
#pragma once

#include <string>

class GUIIconTable;
class GUILabel;
class GUIPageManager;
class VYX;

// The page "ShipInventory": the player's hold as an icon grid (one cell per
// line, "%s (%i)" with name and amount), the line "Cargo Space: %i/%i kg"
// (free weight, capacity) and "Jettison", which throws the selected line out
// of the ship as one floating piece of space junk. The ship menu makes the
// one screen for the whole run on the game's page manager (which owns the
// page and its widgets). Main thread only; callbacks run from GUI input.
class KXShipInventoryScreen
{
public:
	// Keeps the scene and the page manager (both borrowed), becomes sivm and
	// builds the page.
	KXShipInventoryScreen(VYX* vyx, GUIPageManager* ui);
	virtual ~KXShipInventoryScreen();
	KXShipInventoryScreen(const KXShipInventoryScreen&) = delete;
	KXShipInventoryScreen& operator=(const KXShipInventoryScreen&) = delete;

	void init();
	void openShipInventory();
	void closeShipInventory();
	void updateTable();
	void updateLabels();
	// The whole selected line leaves the hold as junk of type 0 behind the
	// ship; nothing without a selected line or a player ship.
	void jettisonSelected();
	void draw2d() const {}

	// Owned by the page.
	GUIIconTable* getInventoryTable() const { return inventoryTable; }
	GUILabel* getCapacityLabel() const { return capacityLabel; }

private:
	VYX* vyx;
	GUIPageManager* ui;
	GUIIconTable* inventoryTable = nullptr;
	GUILabel* capacityLabel = nullptr;
	std::string tempText;
};

// The one cargo screen, for the plain callbacks of its buttons; null before
// it is made and after it is destroyed.
extern KXShipInventoryScreen* sivm;
void sivmJettisonCallback();
void sivmExitInventoryCallback();
