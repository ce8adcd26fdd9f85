// KXMissionGameWorld.cpp
// The missions' reads and writes on the game's managers.
#include "KXMissionGameWorld.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemShips.h"

#include <cstdio>
#include <cstring>

namespace
{
KXMissionGameWorld gameWorld;
KXMissionWorld* testWorld = nullptr;

// The NPC types by key and display name. Least needed for now: the NPC
// population ("Living systems") has not landed; once it has, these come from
// KXNPCManager and addMissionShip adds its guards.
const char* const NPC_KEYS[] = {"NPC_VANTREL", "NPC_MINER",   "NPC_PIRATE",  "NPC_GUARD",
								"NPC_STATIC",  "NPC_MISSION", "NPC_RESCUER", "NPC_SPAWN_PIRATE"};
const char* const NPC_NAMES[] = {"Vantrel", "Miner", "Pirate", "Guard", "Static", "Mission", "Rescuer", "Spawn Pirate"};
const int NUM_NPC_TYPES = 8;

KXStarSystem* currentSystem()
{
	KXGameManager* game = getGameManager();
	KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	return systems ? systems->getCurrentSystem() : nullptr;
}
} // namespace

KXMissionWorld& getMissionWorld()
{
	return testWorld ? *testWorld : gameWorld;
}

void setMissionWorld(KXMissionWorld* world)
{
	testWorld = world;
}

unsigned int KXMissionGameWorld::getElapsedTime() const
{
	KXGameManager* game = getGameManager();
	return game ? game->getElapsedTime() : 0;
}

void KXMissionGameWorld::addCredits(int credits)
{
	KXGameManager* game = getGameManager();
	if (game && game->getPlayerManager())
	{
		game->getPlayerManager()->addCredits(credits);
	}
}

int KXMissionGameWorld::getCurrentSystem() const
{
	KXStarSystem* system = currentSystem();
	return system ? system->getSystemIndex() : -1;
}

const char* KXMissionGameWorld::getStarName(int star) const
{
	KXGameManager* game = getGameManager();
	KXStarMapManager* map = game ? game->getStarMapManager() : nullptr;
	return map ? map->getStarName(star) : "NONE";
}

int KXMissionGameWorld::getRandomNearbySystem(int n) const
{
	KXGameManager* game = getGameManager();
	KXStarMapManager* map = game ? game->getStarMapManager() : nullptr;
	return map ? map->getRandomNearbySystem(n) : -1;
}

float KXMissionGameWorld::getSystemRadius() const
{
	KXStarSystem* system = currentSystem();
	return system ? system->getSystemRadius() : 0.0f;
}

float KXMissionGameWorld::getSystemSafety() const
{
	KXStarSystem* system = currentSystem();
	return system ? system->getSystemSafetyRating() : 0.0f;
}

bool KXMissionGameWorld::findItem(const char* typeKey, const char* name, int& type, int& subType, int& id) const
{
	KXGameManager* game = getGameManager();
	KXGameItemManager* items = game ? game->getGameItemManager() : nullptr;
	if (!items)
	{
		return false;
	}
	type = items->getItemTypeFromString(typeKey);
	return type >= 0 && items->findItemFromNameAndType(type, name, &subType, &id);
}

const char* KXMissionGameWorld::getItemName(int type, int subType, int id) const
{
	KXGameManager* game = getGameManager();
	KXGameItemManager* items = game ? game->getGameItemManager() : nullptr;
	const char* name = items ? items->getItemName(type, subType, id) : nullptr;
	return name ? name : "ERROR";
}

int KXMissionGameWorld::getItemWeight(int type, int subType, int id) const
{
	KXGameManager* game = getGameManager();
	KXGameItemManager* items = game ? game->getGameItemManager() : nullptr;
	return items ? items->getItemWeight(type, subType, id) : 0;
}

int KXMissionGameWorld::getDockedStation() const
{
	KXGameManager* game = getGameManager();
	KXSystemShips* ships = game ? game->getSystemShips() : nullptr;
	return ships && ships->isShipDocked(0) ? ships->getDockStation(0) : -1;
}

KXInventory* KXMissionGameWorld::getPlayerHold() const
{
	KXGameManager* game = getGameManager();
	KXShipObject* ship = game ? game->getPlayerShip() : nullptr;
	return ship ? ship->getInventory() : nullptr;
}

int KXMissionGameWorld::getHoldFreeWeight() const
{
	KXGameManager* game = getGameManager();
	KXShipObject* ship = game ? game->getPlayerShip() : nullptr;
	return ship && ship->getInventory() ? ship->getInventory()->getFreeWeight() : 0;
}

KXInventory* KXMissionGameWorld::getStationStorage(int station) const
{
	KXGameManager* game = getGameManager();
	KXStationStorageManager* storage = game ? game->getStationStorageManager() : nullptr;
	return storage ? storage->getStationStorage(getCurrentSystem(), station) : nullptr;
}

int KXMissionGameWorld::addMissionShip(point3df, int)
{
	// Least needed for now: without the NPC population no ship can be added,
	// so the objective tries again later.
	static bool told = false;
	if (!told)
	{
		std::printf("Mission ships wait for the NPC population\n");
		told = true;
	}
	return 0;
}

void KXMissionGameWorld::addShipCargo(int shipID, int type, int subType, int id, int n)
{
	KXGameManager* game = getGameManager();
	KXSystemShips* ships = game ? game->getSystemShips() : nullptr;
	const int slot = ships ? ships->getShipIdx(shipID) : -1;
	KXShipObject* ship = slot >= 0 ? ships->getShip(slot) : nullptr;
	if (ship && ship->getInventory())
	{
		ship->getInventory()->addHoldItem(type, subType, id, n);
	}
}

int KXMissionGameWorld::getNPCTypeFromString(const char* key) const
{
	for (int t = 0; key && t < NUM_NPC_TYPES; ++t)
	{
		if (std::strcmp(key, NPC_KEYS[t]) == 0)
		{
			return t;
		}
	}
	return -1;
}

const char* KXMissionGameWorld::getNPCTypeName(int type) const
{
	return type >= 0 && type < NUM_NPC_TYPES ? NPC_NAMES[type] : "Unknown NPC";
}

KXMessageQueue* KXMissionGameWorld::getMessageQueue() const
{
	KXGameManager* game = getGameManager();
	return game ? game->getMessageQueue() : nullptr;
}

KXWaypointManager* KXMissionGameWorld::getWaypointManager() const
{
	KXGameManager* game = getGameManager();
	return game ? game->getWaypointManager() : nullptr;
}
