// KXMissionObjective_Patrol.cpp
// Placing a patrol on every arrival and counting its ships down.
#include "KXMissionObjective_Patrol.h"

#include "KX/KXMission.h"
#include "KX/KXMissionObjectiveTemplate.h"
#include "KX/KXMissionWorld.h"
#include "KX/missionhelper.h"
#include "Support/keyhelper.h"
#include "Support/rnghelper.h"

#include <cstdio>

namespace
{
// Each waypoint draws 1 to this many ships, and loading refuses any higher count.
const int MAX_SHIPS_AT_WAYPOINT = 3;
// More than this marks a damaged record.
const int MAX_PATROL = 1024;
} // namespace

KXMissionObjective_Patrol::~KXMissionObjective_Patrol()
{
	leaveBus(*this);
}

void KXMissionObjective_Patrol::initObjective(KXMission* parent_in, KXMissionObjectiveTemplate* line)
{
	parent = parent_in;
	// Field 0 is the system and field 1 the waypoint count. spawnType below is also looked up from
	// field 1.
	if (!line || line->getNumObjectiveFields() < 2)
	{
		std::printf("Error loading mission objective template!\n");
		return;
	}
	KXMissionWorld& world = getMissionWorld();
	spawnSystem = resolveSystem(line->getObjectiveField(0));
	spawnType = world.getNPCTypeFromString(line->getObjectiveField(1));
	// Example: -4 draws getRNG() % 4 + 1, which is 1 to 4 waypoints. 0 gives an empty patrol that
	// completes on the first frame in the system.
	int n = parseKeyInt(line->getObjectiveField(1));
	if (n < 0)
	{
		// Negating through long long keeps the most negative int from overflowing.
		n = static_cast<int>(getRNG() % static_cast<unsigned int>(-static_cast<long long>(n))) + 1;
	}
	numWaypoints = n;
	numSpawn.clear();
	totalSpawn = 0;
	for (int w = 0; w < numWaypoints; ++w)
	{
		const int ships = static_cast<int>(getRNG() % MAX_SHIPS_AT_WAYPOINT) + 1;
		numSpawn.push_back(ships);
		totalSpawn += ships;
	}
	spawnedShipIDs.assign(static_cast<size_t>(totalSpawn), 0);
	spawnedShipKilled.assign(static_cast<size_t>(totalSpawn), false);
	if (parent)
	{
		// Example: waypoint counts 2, 1 and 3 give 6 ships and add 6000 credits to the reward.
		parent->setReward(parent->getReward() + REWARD_PER_SHIP * totalSpawn);
	}
	description = std::string("Patrol the mission waypoints in the {c0,1,0}") + world.getStarName(spawnSystem) +
				  "{c1,1,1} system and destroy any hostile targets you encounter.";
}

bool KXMissionObjective_Patrol::inPatrolSystem() const
{
	// False once complete, so systemInit, process and sendMessage all stop acting after
	// completion.
	return completionStatus == 0 && spawnSystem >= 0 && getMissionWorld().getCurrentSystem() == spawnSystem;
}

void KXMissionObjective_Patrol::systemInit()
{
	if (!inPatrolSystem())
	{
		return;
	}
	// The patrol starts over on every arrival.
	spawnedShipIDs.assign(static_cast<size_t>(totalSpawn), 0);
	// Kills from an earlier visit are forgotten along with the old ids.
	spawnedShipKilled.assign(static_cast<size_t>(totalSpawn), false);
	waypointPos.clear();
	KXMissionWorld& world = getMissionWorld();
	// Example: safety 0.75 gives 2 × 0.25 × 10000 = 5000; safety 1 gives 0. The result is
	// truncated toward zero.
	bounty = static_cast<int>(2.0f * (1.0f - world.getSystemSafety()) * 10000.0f);
	int ship = 0;
	// Ships are numbered across waypoints in order. With counts 2 and 1, ships 0 and 1 are at
	// waypoint 0 and ship 2 is at waypoint 1.
	for (int w = 0; w < numWaypoints; ++w)
	{
		const point3df pos = randomSystemPoint();
		waypointPos.push_back(pos);
		if (parent)
		{
			parent->addWayPoint(pos, "Patrol Waypoint");
		}
		for (int k = 0; k < numSpawn[static_cast<size_t>(w)]; ++k, ++ship)
		{
			// A failed add leaves 0, which spawnMissing retries each frame at the same waypoint.
			spawnedShipIDs[static_cast<size_t>(ship)] = world.addMissionShip(pos, bounty);
		}
	}
	joinBus(*this, true);
}

void KXMissionObjective_Patrol::spawnMissing()
{
	// The positions exist only after systemInit in this visit; loadState clears them. Until then
	// nothing is added.
	if (static_cast<int>(waypointPos.size()) != numWaypoints)
	{
		return;
	}
	int ship = 0;
	for (int w = 0; w < numWaypoints; ++w)
	{
		for (int k = 0; k < numSpawn[static_cast<size_t>(w)]; ++k, ++ship)
		{
			if (spawnedShipIDs[static_cast<size_t>(ship)] == 0 && !spawnedShipKilled[static_cast<size_t>(ship)])
			{
				spawnedShipIDs[static_cast<size_t>(ship)] =
					getMissionWorld().addMissionShip(waypointPos[static_cast<size_t>(w)], bounty);
			}
		}
	}
}

bool KXMissionObjective_Patrol::allKilled() const
{
	for (bool killed : spawnedShipKilled)
	{
		if (!killed)
		{
			return false;
		}
	}
	return true;
}

void KXMissionObjective_Patrol::process(float)
{
	if (!inPatrolSystem())
	{
		return;
	}
	spawnMissing();
	// Kills marked by sendMessage complete the objective here, after the frame's retries.
	if (allKilled())
	{
		completionStatus = 1;
		leaveBus(*this);
	}
}

void KXMissionObjective_Patrol::sendMessage(KXMessage* message)
{
	if (!inPatrolSystem())
	{
		return;
	}
	const int id = destroyedShipID(message);
	// Ship ids index the same flat numbering as spawnedShipKilled.
	for (int i = 0; id != 0 && i < totalSpawn; ++i)
	{
		if (spawnedShipIDs[static_cast<size_t>(i)] == id)
		{
			spawnedShipKilled[static_cast<size_t>(i)] = true;
			return;
		}
	}
}

void KXMissionObjective_Patrol::saveState(ObjectBlob* record) const
{
	KXMissionObjective::saveState(record);
	if (!record)
	{
		return;
	}
	record->addData("numWaypoints", &numWaypoints, D_INT, 1);
	record->addData("spawnType", &spawnType, D_INT, 1);
	record->addData("spawnSystem", &spawnSystem, D_INT, 1);
	record->addData("totalSpawn", &totalSpawn, D_INT, 1);
	record->addData("numSpawn", numSpawn.data(), D_INT, numWaypoints);
	record->addData("spawnedShipIDs", spawnedShipIDs.data(), D_INT, totalSpawn);
	addMissionBools(*record, "spawnedShipKilled", spawnedShipKilled);
}

bool KXMissionObjective_Patrol::loadState(const ObjectBlob* record)
{
	if (!KXMissionObjective::loadState(record))
	{
		return false;
	}
	// Defaults to the current values, so a record without these keys keeps them.
	int waypoints = numWaypoints, total = totalSpawn;
	readMissionInt(*record, "numWaypoints", waypoints);
	readMissionInt(*record, "spawnType", spawnType);
	readMissionInt(*record, "spawnSystem", spawnSystem);
	readMissionInt(*record, "totalSpawn", total);
	std::vector<int> counts, ids;
	std::vector<bool> killed;
	if (!checkMissionCount("numWaypoints", waypoints, MAX_PATROL) ||
		!checkMissionCount("totalSpawn", total, MAX_PATROL) ||
		!readMissionInts(*record, "numSpawn", waypoints, counts) ||
		!readMissionInts(*record, "spawnedShipIDs", total, ids) ||
		!readMissionBools(*record, "spawnedShipKilled", total, killed))
	{
		return false;
	}
	// The ships per waypoint must add up to the total.
	int sum = 0;
	// A count outside 0 to 3 sets sum to -1, which fails the comparison below. Example: counts 2,
	// 1, 3 with a total of 6 pass; 2, 4 is refused.
	for (int c : counts)
	{
		if (c < 0 || c > MAX_SHIPS_AT_WAYPOINT)
		{
			sum = -1;
			break;
		}
		sum += c;
	}
	if (sum != total)
	{
		std::printf("Mission record: patrol ships do not add up to totalSpawn, record refused\n");
		return false;
	}
	// Members change only after every check passes, so a refused record leaves the patrol
	// unchanged.
	numWaypoints = waypoints;
	totalSpawn = total;
	numSpawn = counts;
	spawnedShipIDs = ids;
	spawnedShipKilled = killed;
	// Positions are not saved. Clearing them makes spawnMissing wait for the next systemInit.
	waypointPos.clear();
	if (parent && parent->isActive())
	{
		// Only an active mission listens again after a load.
		joinBus(*this, false);
	}
	return true;
}
