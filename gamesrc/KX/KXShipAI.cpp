// KXShipAI.cpp
// The AI's bookkeeping: enemies, obstacles, the base frame and the record.
#include "KXShipAI.h"

#include "KX/KXAI_Follower.h"
#include "KX/KXAI_Guard.h"
#include "KX/KXAI_Miner.h"
#include "KX/KXAI_Pirate.h"
#include "KX/KXAI_SpawnPirate.h"
#include "KX/KXAI_Vantrel.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"

#include <cstdio>

namespace
{
// Prefix of every message this file prints, so a refused record can be traced to the ship AI.
const char* const RECORD = "Ship AI";

} // namespace

// Checks one item of a saved record in two steps: the key must exist, then its element size and
// element count must both match exactly; each failure prints one line and returns false.
bool KXShipAI::itemFits(const ObjectBlob& s, const char* key, int size, int count)
{
	if (s.getDataIdx(key) < 0)
	{
		std::printf("%s: no item '%s'\n", RECORD, key);
		return false;
	}
	// Size and count are checked together, so an array saved with a different element type or a
	// different length is refused the same way as a missing key.
	if (s.getDataSize(key) != size || s.getDataLength(key) != count)
	{
		std::printf("%s: item '%s' holds %i elements of %i bytes instead of %i of %i\n", RECORD, key,
					s.getDataLength(key), s.getDataSize(key), count, size);
		return false;
	}
	return true;
}

// Reads a single 4-byte integer item and range-checks it; the item's shape is verified first, so
// getData never copies more than the 4 bytes of v.
bool KXShipAI::countFits(const ObjectBlob& s, const char* key, int low, int high, int* value)
{
	if (!itemFits(s, key, 4, 1))
	{
		return false;
	}
	int v = 0;
	s.getData(key, &v, 4);
	// The range is inclusive at both ends: with low 0 and high 64, the values 0 and 64 pass and 65
	// fails.
	if (v < low || v > high)
	{
		std::printf("%s: '%s' of %i is outside %i to %i\n", RECORD, key, v, low, high);
		return false;
	}
	// value may be null when only the range matters, as it is for obstacleId in checkRecord.
	if (value)
	{
		*value = v;
	}
	return true;
}

KXShipAI::KXShipAI()
{
	// The member initialisers have already set type, faction, bounty and the rest; initAI then
	// fetches the system ships and sizes the lists.
	initAI();
}

KXShipAI::~KXShipAI() = default;

// Maps a type id to a new behaviour object. The caller owns the result and must handle null for an
// id outside AI_FOLLOWER .. AI_SPAWNPIRATE.
KXShipAI* KXShipAI::getAIType(int type)
{
	switch (type)
	{
	case AI_FOLLOWER:
		return new KXAI_Follower();
	case AI_MINER:
		return new KXAI_Miner();
	case AI_PIRATE:
		return new KXAI_Pirate();
	case AI_GUARD:
		return new KXAI_Guard();
	case AI_VANTREL:
		return new KXAI_Vantrel();
	case AI_SPAWNPIRATE:
		return new KXAI_SpawnPirate();
	default:
		return nullptr;
	}
}

void KXShipAI::initAI()
{
	// ships stays null without a game manager; every method that uses it checks for null first.
	ships = getGameManager() ? getGameManager()->getSystemShips() : nullptr;
	active = true;
	hostile = false;
	numObstacles = 0;
	numHostileShips = 0;
	// The four vectors are sized to their full 64 slots, so indices below the counts are always in
	// range, and the counts restart at 0.
	obstacleRadius.assign(MAX_OBSTACLES, 0.0f);
	obstaclePos.assign(MAX_OBSTACLES, point3df{0, 0, 0});
	hostileShipEnmity.assign(MAX_HOSTILE_SHIPS, 0.0f);
	hostileShips.assign(MAX_HOSTILE_SHIPS, 0);
}

void KXShipAI::addObstacle(point3df pos, float radius)
{
	// A full list drops the new obstacle silently; maxObstacles equals the vectors' size, so
	// writes stay inside them.
	if (numObstacles >= maxObstacles)
	{
		return;
	}
	obstaclePos[numObstacles] = pos;
	obstacleRadius[numObstacles] = radius;
	numObstacles++;
}

// Linear search up to numHostileShips, so only live entries are seen; returns the first match or
// -1.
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
	// The id must belong to a ship the system ships know right now; an unknown or departed id is
	// ignored.
	int slot = ships->getShipIdx(id);
	if (slot < 0)
	{
		return;
	}
	// Ships of one faction never list each other; the player's ship has no AI
	// and so always counts.
	KXShipObject* other = ships->getShip(slot);
	KXShipAI* otherAI = other ? other->getShipAI() : nullptr;
	// When other is null or has no AI, otherAI is null and the faction test is skipped, so the
	// ship is accepted.
	if (otherAI && otherAI->getFaction() == faction)
	{
		return;
	}
	// The capacity check comes before the duplicate search, so once 64 enemies are listed even a
	// listed one gains no enmity.
	if (numHostileShips >= maxHostileShips)
	{
		return;
	}
	// A repeated offer raises enmity by 1 instead of adding a second entry: three offers of the
	// same id leave one entry with enmity 3.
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
	// Shifts every later entry one slot down, keeping the id and enmity lists aligned and in their
	// order.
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
	// Compacts in place: kept never runs ahead of i, so each copy reads an entry not yet
	// overwritten. With ids 5, 7, 9 where 7 has docked, the list becomes 5, 9 with their enmities.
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
	// Out-of-range indices give 0 instead of reading stale slots beyond the count.
	return i >= 0 && i < numHostileShips ? hostileShips[i] : 0;
}

float KXShipAI::getHostileShipEnmity(int i) const
{
	return i >= 0 && i < numHostileShips ? hostileShipEnmity[i] : 0.0f;
}

bool KXShipAI::playerIsTarget() const
{
	// Slot 0 of the system ships is taken as the player's ship; with no ships at all the answer is
	// false.
	return ships && ships->getNumShips() > 0 && findHostileShip(ships->getShipID(0)) >= 0;
}

void KXShipAI::process(float elapsed)
{
	// An inactive AI neither prunes its enemies nor runs its timer down.
	if (!active)
	{
		return;
	}
	processHostileShips();
	if (flyAwayTimer > 0.0f)
	{
		// elapsed is in milliseconds and the timer in seconds: 16 ms takes 0.016 off.
		flyAwayTimer -= elapsed / 1000.0f;
		if (flyAwayTimer < 0.0f)
		{
			// Clamped to exactly 0, so the flyAwayTimer == 0.0f test in attackTargets sees the
			// pass as over.
			flyAwayTimer = 0.0f;
		}
	}
}

ObjectBlob* KXShipAI::saveState()
{
	// Each array is written with its current count only, so a record holds as many obstacles and
	// enemies as were listed, not all 64 slots.
	auto* s = new ObjectBlob();
	s->addData("type", &type, D_INT, 1);
	s->addData("bounty", &bounty, D_INT, 1);
	s->addData("numObstacles", &numObstacles, D_INT, 1);
	// The radii go in as their float bits under the integer type.
	s->addData("obstacleRadius", obstacleRadius.data(), D_INT, numObstacles);
	s->addData("obstaclePos", obstaclePos.data(), D_POINT3DF, numObstacles);
	s->addData("numHostileShips", &numHostileShips, D_INT, 1);
	// Enmity goes in as floats and the ids as ints, both numHostileShips long; checkRecord expects
	// these same lengths.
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

bool KXShipAI::checkRecord(const ObjectBlob& s) const
{
	// The two counts are read first because the array items' expected lengths and the obstacleId
	// bound depend on them; with 0 obstacles, obstacleId must be exactly -1.
	int obstacles = 0;
	int enemies = 0;
	if (!countFits(s, "numObstacles", 0, maxObstacles, &obstacles) ||
		!countFits(s, "numHostileShips", 0, maxHostileShips, &enemies) ||
		!countFits(s, "obstacleId", -1, obstacles - 1, nullptr))
	{
		return false;
	}
	struct Item
	{
		const char* key;
		int size;
		int count;
	};
	// Expected sizes are 4 bytes for ints and floats, 12 for a point3df of three floats, and 1 for
	// a bool.
	const Item items[] = {{"type", 4, 1},
						  {"bounty", 4, 1},
						  {"obstacleRadius", 4, obstacles},
						  {"obstaclePos", 12, obstacles},
						  {"hostileShipEnmity", 4, enemies},
						  {"hostileShips", 4, enemies},
						  {"testPoint", 12, 1},
						  {"destination", 12, 1},
						  {"destinationSet", 1, 1},
						  {"testOffset", 12, 1},
						  {"turnToAngle", 4, 1},
						  {"evasionAngle", 4, 1},
						  {"evasionDir", 4, 1},
						  {"flyAwayTimer", 4, 1},
						  {"attackTimer", 4, 1},
						  {"flyAwayPoint", 12, 1},
						  {"active", 1, 1},
						  {"hostile", 1, 1},
						  {"faction", 4, 1},
						  {"jumpStarted", 1, 1}};
	// Stops at the first item that fails, which is the only one printed.
	for (const Item& item : items)
	{
		if (!itemFits(s, item.key, item.size, item.count))
		{
			return false;
		}
	}
	return true;
}

void KXShipAI::loadState(ObjectBlob* state)
{
	// Everything is validated before anything is copied, so a bad record leaves no half-loaded AI.
	if (!state || !checkRecord(*state))
	{
		std::printf("%s: record refused, the AI stays as it was\n", RECORD);
		return;
	}
	const ObjectBlob& s = *state;
	loadPoolArray(s, RECORD, "type", &type, 1);
	loadPoolArray(s, RECORD, "bounty", &bounty, 1);
	// The counts are loaded before the arrays, whose lengths depend on them.
	loadPoolArray(s, RECORD, "numObstacles", &numObstacles, 1);
	// The radii come back bit for bit from under the integer type.
	loadPoolArray(s, RECORD, "obstacleRadius", reinterpret_cast<int*>(obstacleRadius.data()), numObstacles);
	loadPoolArray(s, RECORD, "obstaclePos", obstaclePos.data(), numObstacles);
	loadPoolArray(s, RECORD, "numHostileShips", &numHostileShips, 1);
	loadPoolArray(s, RECORD, "hostileShipEnmity", hostileShipEnmity.data(), numHostileShips);
	loadPoolArray(s, RECORD, "hostileShips", hostileShips.data(), numHostileShips);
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
