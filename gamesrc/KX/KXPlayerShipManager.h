// KXPlayerShipManager.h
// The player's ship menu in flight: for now the least the flight manager
// needs, a menu with no pages that never shows. "Missions" replaces it with
// the real one, which adds the "ShipManager" page to the flight pages.
#pragma once

class GUIPageManager;

// Created and deleted by the flight manager after the flight pages exist.
// Main thread only.
class KXPlayerShipManager
{
public:
	// ui: the flight manager's page manager (borrowed).
	explicit KXPlayerShipManager(GUIPageManager* ui) {}
	virtual ~KXPlayerShipManager() = default;
	KXPlayerShipManager(const KXPlayerShipManager&) = delete;
	KXPlayerShipManager& operator=(const KXPlayerShipManager&) = delete;

	// Would slide in the ship menu; without its page nothing opens.
	void showPlayerShipMenu() {}
};
