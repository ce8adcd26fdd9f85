// KXMissionObjective_Kill.h
// Destroy ships that the objective puts into a star system.
#pragma once

#include "KX/KXMessageListener.h"
#include "KX/KXMissionObjective.h"

#include <array>
#include <vector>

// The line's fields: the system, an NPC type key (for the description), the
// number of target ships and, per target, an optional cargo list of "item
// number,count" entries joined by "|". The first frame the player is in the
// system each target is spawned once (retried in later frames while no ship
// can be added), with a "Mission Objective" waypoint and its cargo; the
// objective listens on the bus for their destruction and is complete when all
// are destroyed. It leaves the bus when complete and when deleted.
class KXMissionObjective_Kill : public KXMissionObjective, public KXMessageListener
{
public:
	// Item type, subtype, id and count of one cargo entry.
	using CargoEntry = std::array<int, 4>;

	KXMissionObjective_Kill() { type = 2; }
	~KXMissionObjective_Kill() override;

	void initObjective(KXMission* parent, KXMissionObjectiveTemplate* line) override;
	void process(float seconds) override;
	void saveState(ObjectBlob* record) const override;
	bool loadState(const ObjectBlob* record) override;
	// The bus's delivery: a destroyed target is marked killed.
	void sendMessage(KXMessage* message) override;

	int getNumSpawn() const { return numSpawn; }
	int getSpawnType() const { return spawnType; }
	int getSpawnSystem() const { return spawnSystem; }
	// Target i's ship id (0 not spawned) and whether it was destroyed.
	int getSpawnedShipID(int i) const { return spawnedShipIDs.at(static_cast<size_t>(i)); }
	bool isSpawnedShipKilled(int i) const { return spawnedShipKilled.at(static_cast<size_t>(i)); }
	const std::vector<CargoEntry>& getCargo(int i) const { return spawnCargo.at(static_cast<size_t>(i)); }

private:
	void spawnTarget(int i);
	bool allKilled() const;

	int numSpawn = 0;
	int spawnType = -1;
	int spawnSystem = -1;
	std::vector<int> spawnedShipIDs;
	std::vector<bool> spawnedShipKilled;
	std::vector<std::vector<CargoEntry>> spawnCargo;
};
