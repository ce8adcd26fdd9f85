// KXStationViewManager.h
// The station screens: for now the least the flight manager needs, a view
// with no pages. "Station hub and trading" replaces it with the real one,
// which adds the station pages and draws the station screens. Until then the
// game keeps the dock option off, so nobody docks without station screens.
#pragma once

class GUIPageManager;
class VYX;

// Created by the flight manager on its page manager, registered with the
// game manager and deleted by the flight manager. Main thread only.
class KXStationViewManager
{
public:
	// scene and ui are the flight manager's (borrowed).
	KXStationViewManager(VYX* scene, GUIPageManager* ui) {}
	virtual ~KXStationViewManager() = default;
	KXStationViewManager(const KXStationViewManager&) = delete;
	KXStationViewManager& operator=(const KXStationViewManager&) = delete;

	// Would add the station pages to the page manager.
	void init() {}
	// Would show the station's main page.
	void dockAtStation(int station) {}
	// The open station screen's update, 3D pass and 2D pass.
	void process(float ms) {}
	void draw() const {}
	void draw2d() const {}
	// Pointer input for the docking bay; nothing takes it yet.
	bool mouseDown(int x, int y, int button) { return false; }
	bool mouseUp(int x, int y, int button) { return false; }
	bool mouseMove(int x, int y, int button) { return false; }
};
