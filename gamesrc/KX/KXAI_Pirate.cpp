// KXAI_Pirate.cpp
// The pirate's frame and record.
#include "KXAI_Pirate.h"

#include "KX/KXEquipmentWeapon.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "VYXObject.h"

#include <cstdio>

// The pirate's frame and its saved record. After the base frame, each process call turns the guns
// off and then tries, in order, obstacle avoidance, holding by the nearest station when the hold
// is full, and lookForTarget. lookForTarget marks every visible ship hostile and chases the enemy
// that chooseEnemy picks, leading it by the flight time of a shot. saveState and loadState add
// sensorRadius to the base record, and loadState applies nothing unless checkRecord accepts the
// whole record.
KXAI_Pirate::KXAI_Pirate()
{
	type = AI_PIRATE;
}

void KXAI_Pirate::process(float elapsed)
{
	if (!active)
	{
		return;
	}
	KXShipAI::process(elapsed);
	setGuns(false);
	// The first step that takes the frame ends it, so a full hold outranks combat.
	if (avoidObstacles() || headToStationIfFull())
	{
		return;
	}
	lookForTarget();
}

bool KXAI_Pirate::headToStationIfFull()
{
	if (!isHoldFull())
	{
		return false;
	}
	const int station = nearestStation(nullptr);
	const KXStationManager* stations = currentStations();
	if (station < 0 || !stations)
	{
		return false;
	}
	flyToPosition(*stations->getStation(station)->getPos(), 2.0f * stations->getMaxRadius(station), 2.0f, false);
	return true;
}

bool KXAI_Pirate::lookForTarget()
{
	if (!ships || !ship)
	{
		return false;
	}
	// hostile is recomputed every frame: it stays false unless some ship is within sensorRadius
	// now.
	hostile = false;
	const point3df me = shipPos();
	for (int i = 0; i < ships->getNumShips(); i++)
	{
		const KXShipObject* other = ships->getShip(i);
		// Docked ships are out of sight inside their station.
		if (other == ship || !ships->isShipActive(i) || ships->isShipDocked(i) || !other || !other->getPos())
		{
			continue;
		}
		if (distance(me, *other->getPos()) < sensorRadius)
		{
			hostile = true;
			addHostileShip(ships->getShipID(i));
		}
	}
	const int slot = chooseEnemy();
	const KXShipObject* enemy = slot >= 0 ? ships->getShip(slot) : nullptr;
	const KXEquipmentWeapon* gun = ship->getWeapon(0);
	if (!enemy || !gun || !enemy->getPos())
	{
		return false;
	}
	const point3df them = *enemy->getPos();
	const float d = distance(me, them);
	// The lead is the flight time of a shot. At d = 400 with a gun velocity of 200 the aim is the
	// enemy's position plus 2 s of its velocity; a gun of velocity 0 aims where the enemy is.
	const float lead = gun->getVelocity() != 0.0f ? d / gun->getVelocity() : 0.0f;
	const point3df aim = them + enemy->getCurVelocityVector() * lead;
	flyToPosition(aim, 1.0f, 5.0f, false);
	if (d < 500.0f)
	{
		shootAtTarget(aim, 2.0f * enemy->getHitRadius());
	}
	return true;
}

ObjectBlob* KXAI_Pirate::saveState()
{
	ObjectBlob* s = KXShipAI::saveState();
	s->addData("sensorRadius", &sensorRadius, D_INT, 1);
	return s;
}

bool KXAI_Pirate::checkRecord(const ObjectBlob& s) const
{
	return KXShipAI::checkRecord(s) && itemFits(s, "sensorRadius", 4, 1);
}

void KXAI_Pirate::loadState(ObjectBlob* state)
{
	if (!state || !checkRecord(*state))
	{
		std::printf("Ship AI: pirate record refused, the AI stays as it was\n");
		return;
	}
	KXShipAI::loadState(state);
	// The radius comes back bit for bit from under the integer type.
	state->getData("sensorRadius", &sensorRadius, sizeof(sensorRadius));
}
