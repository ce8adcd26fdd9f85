// KXAI_Miner.cpp
// The miner's frame and record.
#include "KXAI_Miner.h"

#include "KX/KXAsteroidManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "VYXObject.h"

#include <cstdio>

namespace
{
const char* const RECORD = "Miner AI";
}

KXAI_Miner::KXAI_Miner()
{
	type = AI_MINER;
}

void KXAI_Miner::process(float elapsed)
{
	if (!active || !ship || !ships)
	{
		return;
	}
	KXShipAI::process(elapsed);
	setGuns(false);
	// The slot is looked up each frame because the docking calls take slots, not ship pointers.
	const int slot = ships->getShipIdx(ship);
	// Docked: unload and wait, then ask to leave, again every 0.1 s while the
	// request is refused.
	if (ships->isShipDocked(slot))
	{
		if (undockTimer > 0.0f)
		{
			// elapsed is in milliseconds while undockTimer counts seconds, so a 16 ms frame takes
			// 0.016 off.
			undockTimer -= elapsed / 1000.0f;
			if (undockTimer <= 0.0f && !ships->isShipUndocking(slot))
			{
				ship->getInventory()->clear();
				// The hold is emptied on each attempt. A refused undock re-arms the timer with
				// RETRY_TIME; success zeroes it, so no further attempt follows.
				undockTimer = ships->undockShip(slot) ? 0.0f : RETRY_TIME;
			}
		}
		return;
	}
	// The miner is hostile only while it has hostile ships listed.
	hostile = numHostileShips > 0;
	// The order sets priority: dodging, then fighting, then unloading, then junk. Mining runs only
	// when none of these acted this frame.
	if (avoidObstacles() || attackTargets() || headToStationIfFull() || lookForOre())
	{
		return;
	}
	mine();
}

bool KXAI_Miner::headToStationIfFull()
{
	if (!isHoldFull())
	{
		return false;
	}
	float d = 0.0f;
	const int station = nearestStation(&d);
	const KXStationManager* stations = currentStations();
	if (station < 0 || !stations)
	{
		return false;
	}
	const float r = stations->getMaxRadius(station);
	// The flight aims at five station radii out, and docking starts inside 5.1. With r = 20 the
	// miner aims at 100 and docks once nearer than 102.
	flyToPosition(*stations->getStation(station)->getPos(), 5.0f * r, 2.0f, false);
	if (d < 5.1f * r)
	{
		// The timer is set before docking so the docked branch starts counting down on the next
		// frame.
		undockTimer = DOCKED_TIME;
		ships->dockShip(ships->getShipIdx(ship), station);
	}
	return true;
}

bool KXAI_Miner::lookForOre()
{
	const KXSpaceJunkManager* junk = spaceJunk();
	if (!junk)
	{
		return false;
	}
	const point3df me = shipPos();
	if (junk->getItemActive(junkTarget))
	{
		const point3df p = *junk->getItemObject(junkTarget)->getPos();
		const float maxVelocity = ship->getMaxVelocity();
		// This leads a moving piece by its velocity times the time to reach it at full speed. A
		// piece 300 away with a max velocity of 100 gives t = 3, so the aim is three velocity
		// units ahead of it.
		const float t = maxVelocity != 0.0f ? distance(me, p) / maxVelocity : 0.0f;
		flyToPosition(p + junk->getItemVelocity(junkTarget) * t, 0.0f, 5.0f, false);
		return true;
	}
	junkTarget = -1;
	// Starting at sensorRadius limits the search to pieces nearer than that; inactive pieces score
	// sensorRadius and so never win.
	float best = sensorRadius;
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		const VYXObject* o = junk->getItemActive(i) ? junk->getItemObject(i) : nullptr;
		const float d = o ? distance(me, *o->getPos()) : sensorRadius;
		if (d < best)
		{
			best = d;
			junkTarget = i;
		}
	}
	if (junkTarget < 0)
	{
		return false;
	}
	flyToPosition(*junk->getItemObject(junkTarget)->getPos(), 0.0f, 5.0f, false);
	return true;
}

void KXAI_Miner::mine()
{
	const KXAsteroidManager* belt = currentBelt();
	const point3df me = shipPos();
	int sector = -1;
	float best = 0.0f;
	for (int s = 0; belt && belt->getNumAsteroids() > 0 && s < belt->getNumSectors(); s++)
	{
		const float d = distance(me, belt->getSectorPos(s));
		// The first sector is taken unconditionally because sector is still -1, so best needs no
		// large start. An empty belt skips the loop.
		if (sector < 0 || d < best)
		{
			sector = s;
			best = d;
		}
	}
	// Without a belt there is nothing to mine: the miner idles at the origin.
	const point3df centre = sector >= 0 ? belt->getSectorPos(sector) : point3df{0.0f, 0.0f, 0.0f};
	const float size = sector >= 0 ? belt->getSectorSize() : 0.0f;
	// Outside the nearest sector's size, the miner flies in first. With no belt the size is 0, so
	// it flies toward the origin until it is exactly there.
	if (distance(me, centre) > size)
	{
		flyToPosition(centre, 10.0f, 2.0f, false);
		return;
	}
	if (sector < 0)
	{
		return;
	}
	if (miningAsteroid >= 0)
	{
		// A destroyed asteroid is dropped here, and a new one is chosen on the next frame.
		if (belt->getSectorAsteroidHP(miningSector, miningAsteroid) <= 0)
		{
			miningAsteroid = -1;
			miningSector = -1;
			return;
		}
		const point3df a = belt->getSectorAsteroidPos(miningSector, miningAsteroid);
		const float r = belt->getSectorAsteroidSize(miningSector, miningAsteroid);
		flyToPosition(a, 20.0f * r, 2.0f, false);
		// The miner closes toward 20 asteroid radii but fires only once within 200.
		if (distance(me, a) < 200.0f)
		{
			shootAtTarget(a, r);
		}
		return;
	}
	// Choose the nearest standing asteroid of the sector; the flight begins
	// next frame.
	float nearest = 0.0f;
	for (int j = 0; j < belt->getAsteroidsPerSector(); j++)
	{
		const float d = distance(me, belt->getSectorAsteroidPos(sector, j));
		// Only asteroids with HP left qualify; miningAsteroid is -1 on entry here, so the first
		// standing one always sets nearest.
		if (belt->getSectorAsteroidHP(sector, j) > 0 && (miningAsteroid < 0 || d < nearest))
		{
			miningAsteroid = j;
			miningSector = sector;
			nearest = d;
		}
	}
}

ObjectBlob* KXAI_Miner::saveState()
{
	ObjectBlob* s = KXShipAI::saveState();
	s->addData("miningAsteroid", &miningAsteroid, D_INT, 1);
	s->addData("miningSector", &miningSector, D_INT, 1);
	s->addData("junkTarget", &junkTarget, D_INT, 1);
	s->addData("asteroidTarget", &asteroidTarget, D_INT, 1);
	s->addData("sensorRadius", &sensorRadius, D_FLOAT, 1);
	s->addData("avoiding", &avoiding, D_BOOL, 1);
	s->addData("undockTimer", &undockTimer, D_FLOAT, 1);
	return s;
}

bool KXAI_Miner::checkRecord(const ObjectBlob& s) const
{
	// Sizes are in bytes: 4 for the int and the floats, 1 for the bool.
	if (!KXShipAI::checkRecord(s) || !itemFits(s, "asteroidTarget", 4, 1) || !itemFits(s, "sensorRadius", 4, 1) ||
		!itemFits(s, "avoiding", 1, 1) || !itemFits(s, "undockTimer", 4, 1))
	{
		return false;
	}
	// Indices are -1 or places in the belt and the junk pool; the belt and the
	// pool check their own ranges when asked, so a stale place only ends the
	// mining or the chase.
	const int most = 0x7fffffff;
	return countFits(s, "miningSector", -1, most, nullptr) && countFits(s, "miningAsteroid", -1, most, nullptr) &&
		   countFits(s, "junkTarget", -1, most, nullptr);
}

void KXAI_Miner::loadState(ObjectBlob* state)
{
	// The record is checked whole before anything loads, so a refused record leaves both the base
	// fields and the miner fields untouched.
	if (!state || !checkRecord(*state))
	{
		std::printf("%s: record refused, the AI stays as it was\n", RECORD);
		return;
	}
	KXShipAI::loadState(state);
	const ObjectBlob& s = *state;
	loadPoolArray(s, RECORD, "miningAsteroid", &miningAsteroid, 1);
	loadPoolArray(s, RECORD, "miningSector", &miningSector, 1);
	loadPoolArray(s, RECORD, "junkTarget", &junkTarget, 1);
	loadPoolArray(s, RECORD, "asteroidTarget", &asteroidTarget, 1);
	loadPoolArray(s, RECORD, "sensorRadius", &sensorRadius, 1);
	loadPoolArray(s, RECORD, "avoiding", &avoiding, 1);
	// The timer is restored as well, so a miner saved while docked resumes its countdown.
	loadPoolArray(s, RECORD, "undockTimer", &undockTimer, 1);
}
