// KXTargetManager.cpp
// Resolving missile targets to positions, velocities and liveness.
#include "KXTargetManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXJunkTargets.h"
#include "KX/KXShipObject.h"
#include "KX/KXShipTargets.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

// The system manager and the physics are read once, here. If either is missing at construction, it
// stays null for the manager's life.
KXTargetManager::KXTargetManager(KXShipTargets* ships_in, KXJunkTargets* junk_in)
	: ships(ships_in)
	, junk(junk_in)
	, systemManager(getGameManager() ? getGameManager()->getSystemManager() : nullptr)
	, physics(getGameManager() ? getGameManager()->getPhysicsManager() : nullptr)
{
}

KXTargetManager::~KXTargetManager() = default;

bool KXTargetManager::isTargetActive(int idx, int kind) const
{
	if (kind == TARGET_JUNK)
	{
		return junk && junk->getItemActive(idx);
	}
	if (kind == TARGET_SHIP)
	{
		return ships && ships->isShipActive(idx);
	}
	return false;
}

point3df KXTargetManager::getTargetPos(int idx, int kind) const
{
	// Every lookup checks liveness first. A null source or a dead slot gives the zero vector
	// before any pointer is followed.
	if (!isTargetActive(idx, kind))
	{
		return vec_zero;
	}
	if (kind == TARGET_JUNK)
	{
		const VYXObject* item = junk->getItemObject(idx);
		return item ? *item->getPos() : vec_zero;
	}
	const KXShipObject* ship = ships->getShip(idx);
	return ship && ship->getShipObject() ? *ship->getShipObject()->getPos() : vec_zero;
}

point3df KXTargetManager::getTargetVelocity(int idx, int kind) const
{
	if (!isTargetActive(idx, kind))
	{
		return vec_zero;
	}
	if (kind == TARGET_JUNK)
	{
		return junk->getItemVelocity(idx);
	}
	const KXShipObject* ship = ships->getShip(idx);
	// A ship's velocity comes from its physics body and a junk item's from the junk itself.
	// Without physics, a ship reads as standing still.
	return ship && physics ? physics->getObjectVelocity(ship->getShipObject()) : vec_zero;
}

int KXTargetManager::getShipID(const KXShipObject* ship) const
{
	// 0 when either pointer is null; otherwise the answer comes from the ship targets.
	return ships && ship ? ships->getShipID(ship) : 0;
}
