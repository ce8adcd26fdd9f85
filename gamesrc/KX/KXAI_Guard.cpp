// KXAI_Guard.cpp
// The guard's frame and record.
#include "KXAI_Guard.h"

#include "KX/KXShipObject.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"

#include <cstdio>

namespace
{
const char* const RECORD = "Guard AI";
}

KXAI_Guard::KXAI_Guard()
{
	type = AI_GUARD;
	// A guard starts hostile, and lookForTarget only ever sets this back to true.
	hostile = true;
}

void KXAI_Guard::setPatrolArea(point3df centre, float radius)
{
	patrolPoint = centre;
	patrolRadius = radius;
}

void KXAI_Guard::process(float elapsed)
{
	if (!active)
	{
		return;
	}
	KXShipAI::process(elapsed);
	setGuns(false);
	// Guns are cleared first so they stay off unless a later step sets them. Each step returns
	// true when it took the controls this frame, and the first that does ends the frame, so
	// searching for targets happens only when nothing else acted.
	if (avoidObstacles() || attackTargets() || returnToArea())
	{
		return;
	}
	lookForTarget();
}

bool KXAI_Guard::returnToArea()
{
	if (distance(shipPos(), patrolPoint) <= patrolRadius)
	{
		return false;
	}
	flyToPosition(patrolPoint, patrolRadius / 2.0f, 5.0f, false);
	return true;
}

bool KXAI_Guard::lookForTarget()
{
	if (!ships || !ship)
	{
		return false;
	}
	bool found = false;
	const point3df me = shipPos();
	for (int i = 0; i < ships->getNumShips(); i++)
	{
		const KXShipObject* other = ships->getShip(i);
		if (other == ship || !ships->isShipActive(i) || ships->isShipDocked(i) || !other || !other->getPos())
		{
			continue;
		}
		const KXShipAI* ai = other->getShipAI();
		// A ship with no AI has no faction to match, so it counts as a target whenever it is in
		// range; that is how the player always qualifies.
		if ((ai && ai->getFaction() == faction) || distance(me, *other->getPos()) >= sensorRadius)
		{
			continue;
		}
		hostile = true;
		found = true;
		addHostileShip(ships->getShipID(i));
	}
	return found;
}

ObjectBlob* KXAI_Guard::saveState()
{
	ObjectBlob* s = KXShipAI::saveState();
	s->addData("patrolPoint", &patrolPoint, D_POINT3DF, 1);
	s->addData("patrolRadius", &patrolRadius, D_FLOAT, 1);
	s->addData("sensorRadius", &sensorRadius, D_FLOAT, 1);
	return s;
}

bool KXAI_Guard::checkRecord(const ObjectBlob& s) const
{
	// Sizes are in bytes: the point3df is checked as 12, three floats, and each float as 4.
	return KXShipAI::checkRecord(s) && itemFits(s, "patrolPoint", 12, 1) && itemFits(s, "patrolRadius", 4, 1) &&
		   itemFits(s, "sensorRadius", 4, 1);
}

void KXAI_Guard::loadState(ObjectBlob* state)
{
	// The whole record is validated before anything loads, so a bad record changes neither the
	// base fields nor the patrol fields.
	if (!state || !checkRecord(*state))
	{
		std::printf("%s: record refused, the AI stays as it was\n", RECORD);
		return;
	}
	KXShipAI::loadState(state);
	loadPoolArray(*state, RECORD, "patrolPoint", &patrolPoint, 1);
	loadPoolArray(*state, RECORD, "patrolRadius", &patrolRadius, 1);
	loadPoolArray(*state, RECORD, "sensorRadius", &sensorRadius, 1);
}
