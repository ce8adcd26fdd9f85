// LivingWorld.h
// A generated Osiwa with the ship world around it, for the tests of the ship
// AI, the docking traffic and the NPC population: the system ships, the
// system manager with its stores, the space junk and the NPC population.
#pragma once

#include "KX/KXNPCManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "support/ShipWorld.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class KXShipAI;
class KXShipObject;

// One galaxy per test suite (the suite's SetUpTestSuite makes it); every test
// gets a fresh world at Osiwa with the player at (0, 0, 0) and its station
// index 0. Loading and generation output is swallowed.
class LivingTest : public testing::Test
{
public:
	static constexpr int OSIWA = 7056;
	static constexpr float FRAME_MS = 1000.0f / 60.0f;

protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	void SetUp() override;
	void TearDown() override;

	// A new NPC ship of the named type at pos, with the AI given (may be
	// null; the ship takes it); its slot.
	int npc(KXShipAI* ai, point3df pos, const char* type = "Kukri");
	KXShipObject* ship(int slot) const { return ships->getShip(slot); }
	int id(int slot) const { return ships->getShipID(slot); }
	// Sets the ship's yaw and its body's velocity.
	void place(int slot, point3df pos, float yaw, point3df velocity = {0.0f, 0.0f, 0.0f});
	// Runs whole world frames (physics, system, ships, junk and, with
	// population set, the NPCs) until done() or the time is up; the seconds
	// run.
	float runUntil(const std::function<bool()>& done, float seconds, bool population = false);
	// Empties the current system and fills it with n plain bodies named
	// "Body 0" .. (body 0 a star), no stations and no belt.
	void plainSystem(int n);

	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<KXStarMapManager> galaxy;
	ShipWorld world;
	KXSystemShips* ships = nullptr;
	KXShipObject* player = nullptr;
	std::unique_ptr<KXStarSystemManager> systems;
	std::unique_ptr<KXShipEquipmentMarketManager> markets;
	std::unique_ptr<KXStationStorageManager> storage;
	std::unique_ptr<KXStationShipStorageManager> parked;
	std::unique_ptr<KXSystemMissionManager> boards;
	std::unique_ptr<KXNPCManager> npcs;
	KXStarSystem* system = nullptr;
	KXStationManager* stations = nullptr;
};
