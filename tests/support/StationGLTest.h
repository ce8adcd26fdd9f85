// StationGLTest.h
// The fixture of the station screens' GL tests: Osiwa generated as a new game
// makes it, on a game manager with the ship world (the player's Shrike), the
// per-star stores, the mission manager, the game's page manager and the
// station screens on it. The galaxy is made once per suite. Loading and
// generation output is swallowed.
#pragma once

#include "Config/ConfigManager.h"
#include "GUIPageManager.h"
#include "KX/KXMissionManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMissionManager.h"
#include "Menus/GUIGLTest.h"
#include "support/ShipWorld.h"
#include "support/TempConfigHome.h"

#include <memory>
#include <string>

class KXStarSystem;

class StationGLTest : public GUIGLTest
{
public:
	static constexpr int OSIWA = 7056;
	static constexpr int NUM_STARS = 20000;
	static constexpr float FRAME_MS = 1000.0f / 60.0f;

protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	void SetUp() override;
	void TearDown() override;

	// Two seconds of page manager frames: any page slide has ended.
	void settle();
	// A press and a release at a point of the page manager's context, y up
	// from the bottom; whether both were taken.
	bool click(int x, int yUp);
	std::string currentPageName() const;
	int credits() const;

	static std::unique_ptr<TempConfigHome> galaxyHome;
	static std::unique_ptr<KXStarMapManager> galaxy;
	TempConfigHome home;
	ConfigManager* previousConfig = nullptr;
	std::unique_ptr<ConfigManager> config;
	std::unique_ptr<ShipWorld> world;
	KXGameManager* gm = nullptr; // owned by world
	std::unique_ptr<KXStarSystemManager> systems;
	std::unique_ptr<KXShipEquipmentMarketManager> markets;
	std::unique_ptr<KXStationStorageManager> storage;
	std::unique_ptr<KXStationShipStorageManager> parked;
	std::unique_ptr<KXSystemMissionManager> boards;
	std::unique_ptr<KXMissionManager> missions;
	KXStarSystem* system = nullptr; // the current system, owned by systems
	std::unique_ptr<GUIPageManager> ui;
	std::unique_ptr<KXStationViewManager> hub;
};
