// KXHUDGameWorld.cpp
#include "KXHUDGameWorld.h"

#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"

namespace
{
// The system ships, or null when there is no game manager or none is registered; every ship query
// below falls back on that null.
KXSystemShips* ships()
{
	KXGameManager* game = getGameManager();
	return game ? game->getSystemShips() : nullptr;
}

KXSpaceJunkManager* junk()
{
	KXGameManager* game = getGameManager();
	return game ? game->getSpaceJunkManager() : nullptr;
}
} // namespace

// Follows the game manager to the star-system manager to the current system, giving null if any
// link is missing.
KXStarSystem* KXHUDGameWorld::system()
{
	KXGameManager* game = getGameManager();
	KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	return systems ? systems->getCurrentSystem() : nullptr;
}

KXAsteroidManager* KXHUDGameWorld::asteroids()
{
	KXStarSystem* s = system();
	return s ? s->getAsteroids() : nullptr;
}

// A negative moon asks for the top-level body itself: body(2, -1) is body 2, and body(2, 0) is its
// sub-body 0. A missing body gives null before any sub-body is looked up.
KXStarSystemBody* KXHUDGameWorld::body(int b, int moon)
{
	KXStarSystem* s = system();
	KXStarSystemBody* top = s ? s->getBody(b) : nullptr;
	if (!top || moon < 0)
	{
		return top;
	}
	return top->getSubBody(moon);
}

KXShipObject* KXHUDGameWorld::getPlayerShip() const
{
	KXGameManager* game = getGameManager();
	return game ? game->getPlayerShip() : nullptr;
}

VYXObject* KXHUDGameWorld::getPlayerObject() const
{
	KXGameManager* game = getGameManager();
	return game ? game->getPlayerObject() : nullptr;
}

int KXHUDGameWorld::getNumShips() const
{
	KXSystemShips* s = ships();
	return s ? s->getNumShips() : 0;
}

bool KXHUDGameWorld::isShipActive(int slot) const
{
	KXSystemShips* s = ships();
	return s && s->isShipActive(slot);
}

bool KXHUDGameWorld::isShipDocked(int slot) const
{
	KXSystemShips* s = ships();
	// With no system ships registered, every slot reads as docked, while isShipActive reads false
	// for the same slot.
	return !s || s->isShipDocked(slot);
}

bool KXHUDGameWorld::isShipHostile(int slot) const
{
	KXShipObject* ship = getShip(slot);
	// Hostile only when the ship exists and has an AI that reports it; a ship without an AI reads
	// as not hostile.
	return ship && ship->getShipAI() && ship->getShipAI()->getHostile();
}

KXShipObject* KXHUDGameWorld::getShip(int slot) const
{
	KXSystemShips* s = ships();
	return s ? s->getShip(slot) : nullptr;
}

VYXObject* KXHUDGameWorld::getShipObject(int slot) const
{
	KXSystemShips* s = ships();
	return s ? s->getShipObject(slot) : nullptr;
}

int KXHUDGameWorld::getNumJunk() const
{
	KXSpaceJunkManager* j = junk();
	return j ? j->getNumItems() : 0;
}

bool KXHUDGameWorld::isJunkActive(int i) const
{
	KXSpaceJunkManager* j = junk();
	return j && j->getItemActive(i);
}

VYXObject* KXHUDGameWorld::getJunkObject(int i) const
{
	KXSpaceJunkManager* j = junk();
	return j ? j->getItemObject(i) : nullptr;
}

int KXHUDGameWorld::getJunkHP(int i) const
{
	KXSpaceJunkManager* j = junk();
	return j ? j->getItemHP(i) : 0;
}

int KXHUDGameWorld::getJunkMaxHP(int i) const
{
	KXSpaceJunkManager* j = junk();
	return j ? j->getItemMaxHP(i) : 0;
}

const char* KXHUDGameWorld::getJunkName(int i) const
{
	KXSpaceJunkManager* j = junk();
	return j ? j->getObjectName(i) : nullptr;
}

bool KXHUDGameWorld::hasSystem() const
{
	return system() != nullptr;
}

int KXHUDGameWorld::getNumSectors() const
{
	KXAsteroidManager* a = asteroids();
	return a ? a->getNumSectors() : 0;
}

int KXHUDGameWorld::getAsteroidsPerSector() const
{
	KXAsteroidManager* a = asteroids();
	return a ? a->getAsteroidsPerSector() : 0;
}

bool KXHUDGameWorld::isSectorActive(int sector) const
{
	KXAsteroidManager* a = asteroids();
	return a && a->isSectorActive(sector);
}

int KXHUDGameWorld::getAsteroidIndex(int sector, int place) const
{
	KXAsteroidManager* a = asteroids();
	// -1 marks no asteroid when there is no current system or belt, in the same way that the
	// position below falls back on vec_zero and hit points on 0.
	return a ? a->getSectorAsteroidIndex(sector, place) : -1;
}

point3df KXHUDGameWorld::getAsteroidPos(int sector, int place) const
{
	KXAsteroidManager* a = asteroids();
	return a ? a->getSectorAsteroidPos(sector, place) : vec_zero;
}

int KXHUDGameWorld::getAsteroidHP(int sector, int place) const
{
	KXAsteroidManager* a = asteroids();
	return a ? a->getSectorAsteroidHP(sector, place) : 0;
}

int KXHUDGameWorld::getNumBodies() const
{
	KXStarSystem* s = system();
	return s ? s->getNumBodies() : 0;
}

int KXHUDGameWorld::getNumMoons(int b) const
{
	// Passing -1 as the moon fetches the top-level body, whose sub-body count is its number of
	// moons.
	KXStarSystemBody* top = body(b, -1);
	return top ? top->getNumSubBodies() : 0;
}

VYXObject* KXHUDGameWorld::getBodyObject(int b, int moon) const
{
	KXStarSystemBody* found = body(b, moon);
	return found ? found->getBodyObject() : nullptr;
}

int KXHUDGameWorld::getNumStations() const
{
	KXStarSystem* s = system();
	// Station queries go through the current system's station manager; if either is absent, this
	// reads as zero stations.
	KXStationManager* stations = s ? s->getStations() : nullptr;
	return stations ? stations->getNumStations() : 0;
}

VYXObject* KXHUDGameWorld::getStationObject(int station) const
{
	KXStarSystem* s = system();
	KXStationManager* stations = s ? s->getStations() : nullptr;
	return stations ? stations->getStation(station) : nullptr;
}
