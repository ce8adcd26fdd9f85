// KXJumpGameWorld.cpp
#include "KXJumpGameWorld.h"

#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXInventory.h"
#include "KX/KXMissileManager.h"
#include "KX/KXMissionManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXWaypointManager.h"
#include "Support/rnghelper.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <ctime>

namespace
{
// The goods item the jump drive burns, one unit a jump.
const char* const JUMP_FUEL = "Antimatter";
// The item type whose lines the jump-fuel count below searches by name.
const int GOODS = 0;

KXGameManager* game()
{
	return getGameManager();
}

KXStarMapManager* starMap()
{
	return game() ? game()->getStarMapManager() : nullptr;
}

KXStarSystemManager* systems()
{
	return game() ? game()->getSystemManager() : nullptr;
}

KXShipObject* player()
{
	return game() ? game()->getPlayerShip() : nullptr;
}

KXHUDManager* hud()
{
	return game() ? game()->getHUDManager() : nullptr;
}
} // namespace

bool KXJumpGameWorld::isPlayerUndocking() const
{
	KXSystemShips* ships = game() ? game()->getSystemShips() : nullptr;
	// Ship slot 0 is the one asked about here; there is no ship list, or the ship is not
	// undocking, gives false.
	return ships && ships->isShipUndocking(0);
}

bool KXJumpGameWorld::isCoursePlotted() const
{
	return starMap() && starMap()->getCoursePlotted();
}

int KXJumpGameWorld::getNextCourseStar() const
{
	KXStarMapManager* map = starMap();
	// The next star is read from the end of the plotted course: the last entry is passed over and
	// the one before it is returned. A course shorter than two entries gives -1.
	if (!map || !map->getCoursePlotted() || map->getCourseLength() < 2)
	{
		return -1;
	}
	return map->getCourseStars()[map->getCourseLength() - 2];
}

int KXJumpGameWorld::getCurrentSystem() const
{
	KXStarSystem* system = systems() ? systems()->getCurrentSystem() : nullptr;
	return system ? system->getSystemIndex() : -1;
}

float KXJumpGameWorld::getJumpRange() const
{
	return player() ? player()->getJumpRange() : 0.0f;
}

float KXJumpGameWorld::getStarDistance(int star) const
{
	return starMap() ? starMap()->getStarDistance(star) : 0.0f;
}

int KXJumpGameWorld::getJumpFuel() const
{
	KXShipInventoryManager* hold = player() ? player()->getInventory() : nullptr;
	// This counts the player's hold over every goods line with that name, and gives 0 when there
	// is no ship or hold.
	return hold ? hold->getItemAmount(GOODS, JUMP_FUEL) : 0;
}

bool KXJumpGameWorld::startShipJumpOut()
{
	// There is no player ship gives false without attempting the jump.
	return player() && player()->initJumpOut();
}

void KXJumpGameWorld::clearWaypoints()
{
	if (KXWaypointManager* waypoints = game() ? game()->getWaypointManager() : nullptr)
	{
		waypoints->clear();
	}
}

void KXJumpGameWorld::clearSystem(int star)
{
	KXGameManager* g = game();
	if (!g)
	{
		return;
	}
	if (g->getSystemShips())
	{
		// Ships, junk, shots, missiles, beams and NPCs are each emptied, skipping any manager the
		// game lacks.
		g->getSystemShips()->clearShips();
	}
	if (g->getSpaceJunkManager())
	{
		g->getSpaceJunkManager()->clear();
	}
	if (g->getShotManager())
	{
		g->getShotManager()->clear();
	}
	if (g->getMissileManager())
	{
		g->getMissileManager()->clearMissiles();
	}
	if (g->getBeamManager())
	{
		g->getBeamManager()->clear();
	}
	if (g->getNPCs())
	{
		g->getNPCs()->clear();
	}
	if (g->getNebulaManager())
	{
		g->getNebulaManager()->clear();
		// The nebula is the only part here that is made ready for the star being entered: it is
		// cleared, then set up again for that star.
		g->getNebulaManager()->init(star);
	}
}

void KXJumpGameWorld::generateSystem(int star)
{
	KXStarSystemManager* manager = systems();
	KXStarMapManager* map = starMap();
	if (!manager || !map)
	{
		return;
	}
	// Made in the destination slot, then swapped in as the player's. The
	// system left behind goes at once, and its stations' hitboxes with it:
	// nothing of it may stay in the physics world.
	manager->setDestinationSystemActive();
	manager->generateSystem(star, map->getStarName(star));
	// The new system is processed once with zero elapsed time before it is swapped in as the
	// player's.
	manager->process(0.0f);
	manager->setPlayerSystemToDestinationSystem();
	manager->clearCurrentSystem();
	manager->setPlayerSystemActive();
}

void KXJumpGameWorld::setCurrentStar(int star)
{
	if (starMap())
	{
		starMap()->setCurrentSystem(star);
	}
}

void KXJumpGameWorld::removeLastCourseWaypoint()
{
	if (starMap())
	{
		starMap()->removeLastCourseWaypoint();
	}
}

void KXJumpGameWorld::updateSystemState()
{
	KXGameManager* g = game();
	if (!g)
	{
		return;
	}
	g->updateSystemMarket();
	KXStarSystem* system = systems() ? systems()->getCurrentSystem() : nullptr;
	if (system)
	{
		system->advanceState(g->getElapsedTime());
	}
}

void KXJumpGameWorld::reseedGenerator()
{
	// The generator is reseeded from the current calendar time, so the draws that follow differ
	// from one run to the next.
	seedRNG(static_cast<unsigned int>(std::time(nullptr)));
}

float KXJumpGameWorld::drawRandom()
{
	return randp();
}

float KXJumpGameWorld::getOuterOrbit() const
{
	KXStarSystem* system = systems() ? systems()->getCurrentSystem() : nullptr;
	// The last body in the list is taken as the outermost orbit; there is no current system, or no
	// body is found, gives 0.
	KXStarSystemBody* last = system ? system->getBody(system->getNumBodies() - 1) : nullptr;
	return last ? last->getOrbit() : 0.0f;
}

void KXJumpGameWorld::placePlayer(point3df pos)
{
	VYXObject* object = game() ? game()->getPlayerObject() : nullptr;
	if (!object)
	{
		return;
	}
	object->setPos(pos);
	if (ZPHObjectPhysics* physics = game()->getPhysicsManager())
	{
		// After the object itself is moved, its new position is passed to the physics manager when
		// the game has one.
		physics->updateObjectPosition(object);
	}
}

void KXJumpGameWorld::startShipJumpIn()
{
	if (KXMissionManager* missions = game() ? game()->getMissionManager() : nullptr)
	{
		// The missions for the new system are set up before the player's jump-in begins.
		missions->systemInit();
	}
	if (player())
	{
		player()->initJumpIn();
	}
}

void KXJumpGameWorld::setDrawHUD(bool show)
{
	if (hud())
	{
		hud()->setDrawHUD(show);
	}
}

void KXJumpGameWorld::resetGauges()
{
	if (hud())
	{
		hud()->resetGauges();
	}
}
