// KXShipAI.cpp
// The AI's bookkeeping: enemies, obstacles, the base frame and the record.
#include "KXShipAI.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"

#include <cstdio>

namespace
{
const char* const RECORD = "Ship AI";

// Reads a list count and keeps it only when it lies within 0 .. limit.
void loadCount(const ObjectBlob& s, const char* key, int limit, int* count)
{
	int n = *count;
	if (!loadPoolArray(s, RECORD, key, &n, 1))
	{
		return;
	}
	if (n < 0 || n > limit)
	{
		std::printf("%s: '%s' of %i is outside 0 to %i, skipped\n", RECORD, key, n, limit);
		return;
	}
	*count = n;
}
} // namespace

KXShipAI::KXShipAI()
{
	initAI();
}

KXShipAI::~KXShipAI() = default;

KXShipAI* KXShipAI::getAIType(int)
{
	// The six behaviours arrive with the living systems; no id makes one yet.
	return nullptr;
}

void KXShipAI::initAI()
{
	ships = getGameManager() ? getGameManager()->getSystemShips() : nullptr;
	active = true;
	hostile = false;
	numObstacles = 0;
	numHostileShips = 0;
	obstacleRadius.assign(MAX_OBSTACLES, 0.0f);
	obstaclePos.assign(MAX_OBSTACLES, point3df{0, 0, 0});
	hostileShipEnmity.assign(MAX_HOSTILE_SHIPS, 0.0f);
	hostileShips.assign(MAX_HOSTILE_SHIPS, 0);
}

void KXShipAI::addObstacle(point3df pos, float radius)
{
	if (numObstacles >= maxObstacles)
	{
		return;
	}
	obstaclePos[numObstacles] = pos;
	obstacleRadius[numObstacles] = radius;
	numObstacles++;
}

int KXShipAI::findHostileShip(int id) const
{
	for (int i = 0; i < numHostileShips; i++)
	{
		if (hostileShips[i] == id)
		{
			return i;
		}
	}
	return -1;
}

void KXShipAI::addHostileShip(int id)
{
	if (!ships)
	{
		return;
	}
	int slot = ships->getShipIdx(id);
	if (slot < 0)
	{
		return;
	}
	// Ships of one faction never list each other; the player's ship has no AI
	// and so always counts.
	KXShipObject* other = ships->getShip(slot);
	KXShipAI* otherAI = other ? other->getShipAI() : nullptr;
	if (otherAI && otherAI->getFaction() == faction)
	{
		return;
	}
	if (numHostileShips >= maxHostileShips)
	{
		return;
	}
	int listed = findHostileShip(id);
	if (listed >= 0)
	{
		hostileShipEnmity[listed] += 1.0f;
		return;
	}
	hostileShips[numHostileShips] = id;
	hostileShipEnmity[numHostileShips] = 1.0f;
	numHostileShips++;
}

void KXShipAI::removeHostileShip(int id)
{
	int i = findHostileShip(id);
	if (i < 0)
	{
		return;
	}
	for (; i + 1 < numHostileShips; i++)
	{
		hostileShips[i] = hostileShips[i + 1];
		hostileShipEnmity[i] = hostileShipEnmity[i + 1];
	}
	numHostileShips--;
}

void KXShipAI::processHostileShips()
{
	if (!ships)
	{
		return;
	}
	int kept = 0;
	for (int i = 0; i < numHostileShips; i++)
	{
		int slot = ships->getShipIdx(hostileShips[i]);
		if (slot >= 0 && !ships->isShipDocked(slot))
		{
			hostileShips[kept] = hostileShips[i];
			hostileShipEnmity[kept] = hostileShipEnmity[i];
			kept++;
		}
	}
	numHostileShips = kept;
}

int KXShipAI::getHostileShip(int i) const
{
	return i >= 0 && i < numHostileShips ? hostileShips[i] : 0;
}

float KXShipAI::getHostileShipEnmity(int i) const
{
	return i >= 0 && i < numHostileShips ? hostileShipEnmity[i] : 0.0f;
}

bool KXShipAI::playerIsTarget() const
{
	return ships && ships->getNumShips() > 0 && findHostileShip(ships->getShipID(0)) >= 0;
}

void KXShipAI::process(float elapsed)
{
	if (!active)
	{
		return;
	}
	processHostileShips();
	if (flyAwayTimer > 0.0f)
	{
		flyAwayTimer -= elapsed / 1000.0f;
		if (flyAwayTimer < 0.0f)
		{
			flyAwayTimer = 0.0f;
		}
	}
}

ObjectBlob* KXShipAI::saveState()
{
	auto* s = new ObjectBlob();
	s->addData("type", &type, D_INT, 1);
	s->addData("bounty", &bounty, D_INT, 1);
	s->addData("numObstacles", &numObstacles, D_INT, 1);
	// The radii go in as their float bits under the integer type.
	s->addData("obstacleRadius", obstacleRadius.data(), D_INT, numObstacles);
	s->addData("obstaclePos", obstaclePos.data(), D_POINT3DF, numObstacles);
	s->addData("numHostileShips", &numHostileShips, D_INT, 1);
	s->addData("hostileShipEnmity", hostileShipEnmity.data(), D_FLOAT, numHostileShips);
	s->addData("hostileShips", hostileShips.data(), D_INT, numHostileShips);
	s->addData("obstacleId", &obstacleId, D_INT, 1);
	s->addData("testPoint", &testPoint, D_POINT3DF, 1);
	s->addData("destination", &destination, D_POINT3DF, 1);
	s->addData("destinationSet", &destinationSet, D_BOOL, 1);
	s->addData("testOffset", &testOffset, D_POINT3DF, 1);
	s->addData("turnToAngle", &turnToAngle, D_FLOAT, 1);
	s->addData("evasionAngle", &evasionAngle, D_FLOAT, 1);
	s->addData("evasionDir", &evasionDir, D_FLOAT, 1);
	s->addData("flyAwayTimer", &flyAwayTimer, D_FLOAT, 1);
	s->addData("attackTimer", &attackTimer, D_FLOAT, 1);
	s->addData("flyAwayPoint", &flyAwayPoint, D_POINT3DF, 1);
	s->addData("active", &active, D_BOOL, 1);
	s->addData("hostile", &hostile, D_BOOL, 1);
	s->addData("faction", &faction, D_INT, 1);
	s->addData("jumpStarted", &jumpStarted, D_BOOL, 1);
	return s;
}

void KXShipAI::loadState(ObjectBlob* state)
{
	if (!state)
	{
		return;
	}
	const ObjectBlob& s = *state;
	loadPoolArray(s, RECORD, "type", &type, 1);
	loadPoolArray(s, RECORD, "bounty", &bounty, 1);
	// A list is read only with a count that fits the room and items of exactly
	// that length; otherwise it stays as it was.
	int obstacles = numObstacles;
	loadCount(s, "numObstacles", maxObstacles, &obstacles);
	{
		std::vector<float> radius(obstacleRadius);
		std::vector<point3df> pos(obstaclePos);
		if (loadPoolArray(s, RECORD, "obstacleRadius", reinterpret_cast<int*>(radius.data()), obstacles) &&
			loadPoolArray(s, RECORD, "obstaclePos", pos.data(), obstacles))
		{
			obstacleRadius = radius;
			obstaclePos = pos;
			numObstacles = obstacles;
		}
	}
	int enemies = numHostileShips;
	loadCount(s, "numHostileShips", maxHostileShips, &enemies);
	{
		std::vector<float> enmity(hostileShipEnmity);
		std::vector<int> ids(hostileShips);
		if (loadPoolArray(s, RECORD, "hostileShipEnmity", enmity.data(), enemies) &&
			loadPoolArray(s, RECORD, "hostileShips", ids.data(), enemies))
		{
			hostileShipEnmity = enmity;
			hostileShips = ids;
			numHostileShips = enemies;
		}
	}
	loadPoolArray(s, RECORD, "obstacleId", &obstacleId, 1);
	loadPoolArray(s, RECORD, "testPoint", &testPoint, 1);
	loadPoolArray(s, RECORD, "destination", &destination, 1);
	loadPoolArray(s, RECORD, "destinationSet", &destinationSet, 1);
	loadPoolArray(s, RECORD, "testOffset", &testOffset, 1);
	loadPoolArray(s, RECORD, "turnToAngle", &turnToAngle, 1);
	loadPoolArray(s, RECORD, "evasionAngle", &evasionAngle, 1);
	loadPoolArray(s, RECORD, "evasionDir", &evasionDir, 1);
	loadPoolArray(s, RECORD, "flyAwayTimer", &flyAwayTimer, 1);
	loadPoolArray(s, RECORD, "attackTimer", &attackTimer, 1);
	loadPoolArray(s, RECORD, "flyAwayPoint", &flyAwayPoint, 1);
	loadPoolArray(s, RECORD, "active", &active, 1);
	loadPoolArray(s, RECORD, "hostile", &hostile, 1);
	loadPoolArray(s, RECORD, "faction", &faction, 1);
	loadPoolArray(s, RECORD, "jumpStarted", &jumpStarted, 1);
}
