// KXMissionObjective_Patrol.h
// Fly to patrol waypoints in a star system and destroy the ships there.
#pragma once

#include "KX/KXMessageListener.h"
#include "KX/KXMissionObjective.h"

#include <vector>

// The line's fields: the system and the number of waypoints (negative: a
// random 1 to -n, drawn when the mission is made). Each waypoint gets 1 to 3
// hostile ships, drawn when made; every ship adds 1000 credits to the
// mission's reward. On every arrival in the system the whole patrol is placed
// again and earlier kills are forgotten; a ship that cannot be added yet is
// tried again in later frames. Complete when all ships are destroyed; it
// leaves the bus then and when deleted.
class KXMissionObjective_Patrol : public KXMissionObjective, public KXMessageListener
{
public:
	// Credits a patrol ship adds to the mission's reward.
	static constexpr int REWARD_PER_SHIP = 1000;

	KXMissionObjective_Patrol() { type = 4; }
	~KXMissionObjective_Patrol() override;

	void initObjective(KXMission* parent, KXMissionObjectiveTemplate* line) override;
	void systemInit() override;
	void process(float seconds) override;
	void saveState(ObjectBlob* record) const override;
	bool loadState(const ObjectBlob* record) override;
	// The bus's delivery: a destroyed patrol ship is marked killed.
	void sendMessage(KXMessage* message) override;

	int getNumWaypoints() const { return numWaypoints; }
	int getSpawnType() const { return spawnType; }
	int getSpawnSystem() const { return spawnSystem; }
	int getTotalSpawn() const { return totalSpawn; }
	// Ships at waypoint w; ship i's id (0 none) and whether it was destroyed.
	int getNumSpawn(int w) const { return numSpawn.at(static_cast<size_t>(w)); }
	int getSpawnedShipID(int i) const { return spawnedShipIDs.at(static_cast<size_t>(i)); }
	bool isSpawnedShipKilled(int i) const { return spawnedShipKilled.at(static_cast<size_t>(i)); }

private:
	bool inPatrolSystem() const;
	// Adds every ship of this visit still without an id.
	void spawnMissing();
	bool allKilled() const;

	int numWaypoints = 0;
	int spawnType = -1;
	int spawnSystem = -1;
	int totalSpawn = 0;
	std::vector<int> numSpawn;
	std::vector<int> spawnedShipIDs;
	std::vector<bool> spawnedShipKilled;
	// This visit's waypoint positions and bounty, for ships still to add;
	// empty until the patrol is placed in this visit.
	std::vector<point3df> waypointPos;
	int bounty = 0;
};
