// KXMissionGameWorld.cpp
// The missions' reads and writes on the game's managers.
#include "KXMissionGameWorld.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemShips.h"

namespace
{
// The single game-backed world. It holds no state, so one instance serves every mission.
KXMissionGameWorld gameWorld;
// Set through setMissionWorld; while it is non-null, getMissionWorld returns it instead of
// gameWorld.
KXMissionWorld* testWorld = nullptr;

// Walks from the game manager to the system manager to the current system and gives null at the
// first missing link. getCurrentSystem, getSystemRadius and getSystemSafety all share it.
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
	// Passing null makes getMissionWorld return the game world again.
	testWorld = world;
}

unsigned int KXMissionGameWorld::getElapsedTime() const
{
	KXGameManager* game = getGameManager();
	// Without a game manager the clock reads 0.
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
	// Gives "NONE" when there is no star map, so callers always receive text from this path.
	return map ? map->getStarName(star) : "NONE";
}

int KXMissionGameWorld::getRandomNearbySystem(int n) const
{
	KXGameManager* game = getGameManager();
	KXStarMapManager* map = game ? game->getStarMapManager() : nullptr;
	// Gives -1 without a star map, and KXMission::resolveSystems stores that value as a system
	// like any other.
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
	// type is written even when the lookup fails. A negative type stops the check before the name
	// lookup and leaves subType and id untouched, which is why resolveItems checks all three.
	return type >= 0 && items->findItemFromNameAndType(type, name, &subType, &id);
}

const char* KXMissionGameWorld::getItemName(int type, int subType, int id) const
{
	KXGameManager* game = getGameManager();
	KXGameItemManager* items = game ? game->getGameItemManager() : nullptr;
	const char* name = items ? items->getItemName(type, subType, id) : nullptr;
	// A missing item manager or a null name from it both give "ERROR".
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
	// Only ship slot 0 is asked about; the result is -1 when that ship is not docked or there is
	// no ship list.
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
	// Gives 0 when there is no player ship or it has no inventory.
	return ship && ship->getInventory() ? ship->getInventory()->getFreeWeight() : 0;
}

KXInventory* KXMissionGameWorld::getStationStorage(int station) const
{
	KXGameManager* game = getGameManager();
	KXStationStorageManager* storage = game ? game->getStationStorageManager() : nullptr;
	// Storage is looked up by the current system's index and the station; without a current
	// system, -1 is passed as the system.
	return storage ? storage->getStationStorage(getCurrentSystem(), station) : nullptr;
}

int KXMissionGameWorld::addMissionShip(point3df pos, int bounty)
{
	KXGameManager* game = getGameManager();
	KXNPCManager* npcs = game ? game->getNPCs() : nullptr;
	if (!npcs)
	{
		// Gives 0 as the ship ID when there is no NPC manager.
		return 0;
	}
	// The ship type is drawn before the ship is added.
	const int shipType = npcs->getRandomPirateShip();
	// The new ship is a guard NPC carrying the given bounty, and the ID from addNPC is passed back
	// to the caller.
	return npcs->addNPC(pos, NPC_GUARD, shipType, 0, 0, bounty);
}

void KXMissionGameWorld::addShipCargo(int shipID, int type, int subType, int id, int n)
{
	KXGameManager* game = getGameManager();
	KXSystemShips* ships = game ? game->getSystemShips() : nullptr;
	// The ship ID is first mapped to a slot; a negative slot or a missing ship list means no cargo
	// is added.
	const int slot = ships ? ships->getShipIdx(shipID) : -1;
	KXShipObject* ship = slot >= 0 ? ships->getShip(slot) : nullptr;
	if (ship && ship->getInventory())
	{
		ship->getInventory()->addHoldItem(type, subType, id, n);
	}
}

int KXMissionGameWorld::getNPCTypeFromString(const char* key) const
{
	// Forwards to the NPC manager's static functions, so it works even without a game manager.
	return KXNPCManager::getNPCTypeFromString(key);
}

const char* KXMissionGameWorld::getNPCTypeName(int type) const
{
	return KXNPCManager::getNPCTypeName(type);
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
