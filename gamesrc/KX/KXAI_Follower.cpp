// KXAI_Follower.cpp
// The follower's frame.
#include "KXAI_Follower.h"

#include "KX/KXShipObject.h"
#include "KX/KXSystemShips.h"

#include <cmath>

KXAI_Follower::KXAI_Follower()
{
	type = AI_FOLLOWER;
}

bool KXAI_Follower::lineBlocked(point3df to) const
{
	const point3df me = shipPos();
	// Slot 0 is the player, the target itself, so the scan starts at 1.
	for (int i = 1; i < ships->getNumShips(); i++)
	{
		const KXShipObject* other = ships->getShip(i);
		if (other == ship || !ships->isShipActive(i) || !other || !other->getPos())
		{
			continue;
		}
		if (circleSegmentIntersect(*other->getPos(), other->getHitRadius(), me, to))
		{
			return true;
		}
	}
	return false;
}

void KXAI_Follower::process(float)
{
	const KXShipObject* player = ships ? ships->getShip(0) : nullptr;
	if (!ship || !player || !player->getPos() || player == ship)
	{
		return;
	}
	const point3df target = *player->getPos();
	const float d = distance(shipPos(), target);
	// Beyond 100 the follower returns before touching its controls, so the thrust and turn of its
	// last near frame persist.
	if (d > 100.0f)
	{
		return;
	}
	const float heading = getAngleY(target, shipPos());
	const float yaw = shipYaw();
	// Past 180 the short way reverses: heading 350 and yaw 10 give delta 340, so dir becomes 1
	// instead of -1, and a non-hostile follower turns at (360 - 340) / 180, about 0.11.
	const float delta = std::fabs(heading - yaw);
	setThrust(0.0f);
	setGuns(false);

	float turn = 0.0f;
	if (delta != 0.0f)
	{
		float dir = -1.0f;
		if (heading > yaw)
		{
			dir = delta < 180.0f ? -1.0f : 1.0f;
		}
		else
		{
			dir = delta < 180.0f ? 1.0f : -1.0f;
		}
		// The short way round: past 180 the turn left to make is 360 - delta.
		float intensity = 1.0f;
		if (!hostile)
		{
			intensity = std::fmax((delta < 180.0f ? delta : 360.0f - delta) / 180.0f, 0.1f);
		}
		// Under one degree the turn shrinks to delta / 10, so 0.5 degrees gives 0.05.
		if (delta < 1.0f)
		{
			intensity = delta / 10.0f;
		}
		turn = dir * intensity;
	}
	setTurn(turn);
	if (ship->getBoosting())
	{
		setBoost(false);
	}
	// Thrust changes only once aligned within 2 degrees; a non-hostile follower between 50 and 75
	// keeps the zero thrust set above.
	if (delta < 2.0f)
	{
		if (!hostile && d > 75.0f)
		{
			setThrust(0.5f);
		}
		else if (!hostile && d < 50.0f)
		{
			allStop();
		}
		else if (hostile && d > 25.0f)
		{
			setThrust(1.0f);
		}
	}
	if (hostile && delta <= 2.0f && d < 250.0f && !lineBlocked(target))
	{
		setGuns(true);
	}
}
