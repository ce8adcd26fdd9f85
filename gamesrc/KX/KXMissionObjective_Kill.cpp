// KXMissionObjective_Kill.cpp
// Spawning the targets of a contract and counting them down.
#include "KXMissionObjective_Kill.h"

#include "KX/KXMessage.h"
#include "KX/KXMission.h"
#include "KX/KXMissionObjectiveTemplate.h"
#include "KX/KXMissionWorld.h"
#include "KX/missionhelper.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"

#include <cstdio>

namespace
{
// More targets than ships a system can hold mark a damaged record.
const int MAX_TARGETS = 1024;
// Cap on cargo entries per target in a loaded record; a larger count refuses it.
const int MAX_CARGO_ENTRIES = 1024;
} // namespace

KXMissionObjective_Kill::~KXMissionObjective_Kill()
{
	// Leaving on deletion keeps the bus from delivering to an objective that no longer exists.
	leaveBus(*this);
}

void KXMissionObjective_Kill::initObjective(KXMission* parent_in, KXMissionObjectiveTemplate* line)
{
	parent = parent_in;
	// The first three fields are required. Any further fields are per-target cargo lists.
	if (!line || line->getNumObjectiveFields() < 3)
	{
		std::printf("Error loading mission objective template!\n");
		return;
	}
	KXMissionWorld& world = getMissionWorld();
	spawnSystem = resolveSystem(line->getObjectiveField(0));
	spawnType = world.getNPCTypeFromString(line->getObjectiveField(1));
	const int count = parseKeyInt(line->getObjectiveField(2));
	// A negative count becomes 0. With no targets allKilled is true, so the objective completes on
	// the first frame in the system.
	numSpawn = count > 0 ? count : 0;
	// These three vectors run in parallel: index i is target i in each of them.
	spawnedShipIDs.assign(static_cast<size_t>(numSpawn), 0);
	spawnedShipKilled.assign(static_cast<size_t>(numSpawn), false);
	spawnCargo.assign(static_cast<size_t>(numSpawn), {});

	// Targets without a cargo field get no cargo, and fields beyond the last target are ignored.
	for (int i = 0; i < numSpawn && 3 + i < line->getNumObjectiveFields(); ++i)
	{
		for (const std::string& entry : splitString(line->getObjectiveField(3 + i), "|"))
		{
			std::vector<std::string> parts = splitString(entry.c_str(), ",");
			// Example: "1,4" puts 4 units of mission item 1 aboard. An entry without exactly two
			// comma parts gets number -1 and is skipped.
			const int number = parts.size() == 2 ? parseKeyInt(parts[0].c_str()) : -1;
			const int amount = parts.size() == 2 ? parseKeyInt(parts[1].c_str()) : 0;
			// An entry naming no mission item has nothing to put aboard.
			if (amount == 0 || !parent || number < 0 || number >= parent->getNumItems())
			{
				continue;
			}
			spawnCargo[static_cast<size_t>(i)].push_back(
				{parent->getItemType(number), parent->getItemSubType(number), parent->getItemId(number), amount});
		}
	}
	description = std::string("Destroy ") + world.getNPCTypeName(spawnType) + " in the {c0,1,0}" +
				  world.getStarName(spawnSystem) + "{c1,1,1} system.";
}

void KXMissionObjective_Kill::spawnTarget(int i)
{
	KXMissionWorld& world = getMissionWorld();
	const point3df pos = randomSystemPoint();
	// Passes 0 where the patrol passes its bounty.
	const int id = world.addMissionShip(pos, 0);
	if (id == 0)
	{
		// No ship could be added: the target is tried again next frame.
		return;
	}
	// The id is stored only on success. A non-zero id stops process from spawning this target
	// again.
	spawnedShipIDs[static_cast<size_t>(i)] = id;
	if (parent)
	{
		parent->addWayPoint(pos, "Mission Objective");
	}
	for (const CargoEntry& c : spawnCargo[static_cast<size_t>(i)])
	{
		// c holds item type, subtype, id and count, in the order initObjective pushed them.
		world.addShipCargo(id, c[0], c[1], c[2], c[3]);
	}
}

bool KXMissionObjective_Kill::allKilled() const
{
	for (bool killed : spawnedShipKilled)
	{
		if (!killed)
		{
			return false;
		}
	}
	// An empty target list counts as all killed.
	return true;
}

void KXMissionObjective_Kill::process(float)
{
	// A negative spawn system never matches, so such an objective never spawns and never
	// completes.
	if (completionStatus != 0 || getMissionWorld().getCurrentSystem() != spawnSystem || spawnSystem < 0)
	{
		return;
	}
	for (int i = 0; i < numSpawn; ++i)
	{
		if (spawnedShipIDs[static_cast<size_t>(i)] == 0)
		{
			spawnTarget(i);
		}
	}
	// Called every open frame. joinBus does nothing while already on the bus, so this also rejoins
	// after a load with an inactive parent.
	joinBus(*this, true);
	// Kills marked by sendMessage since the last frame complete the objective here, not in
	// sendMessage.
	if (allKilled())
	{
		completionStatus = 1;
		leaveBus(*this);
	}
}

void KXMissionObjective_Kill::sendMessage(KXMessage* message)
{
	// Destructions reported while the player is outside the spawn system are not counted.
	if (completionStatus != 0 || getMissionWorld().getCurrentSystem() != spawnSystem)
	{
		return;
	}
	std::printf("Just got a message of type %i\n", message ? message->getType() : -1);
	const int id = destroyedShipID(message);
	// A message that is not a ship destruction gives id 0 and skips the search.
	for (int i = 0; id != 0 && i < numSpawn; ++i)
	{
		if (spawnedShipIDs[static_cast<size_t>(i)] == id)
		{
			spawnedShipKilled[static_cast<size_t>(i)] = true;
			return;
		}
	}
}

void KXMissionObjective_Kill::saveState(ObjectBlob* record) const
{
	KXMissionObjective::saveState(record);
	if (!record)
	{
		return;
	}
	record->addData("numSpawn", &numSpawn, D_INT, 1);
	record->addData("spawnType", &spawnType, D_INT, 1);
	record->addData("spawnSystem", &spawnSystem, D_INT, 1);
	record->addData("spawnedShipIDs", spawnedShipIDs.data(), D_INT, numSpawn);
	addMissionBools(*record, "spawnedShipKilled", spawnedShipKilled);
	std::vector<int> numCargo;
	for (const auto& cargo : spawnCargo)
	{
		numCargo.push_back(static_cast<int>(cargo.size()));
	}
	// Each target's entry count comes before its cargo keys. The second entry of target 1 is
	// stored under "cargo1-1".
	record->addData("numCargo", numCargo.data(), D_INT, numSpawn);
	for (int i = 0; i < numSpawn; ++i)
	{
		const auto& cargo = spawnCargo[static_cast<size_t>(i)];
		for (size_t j = 0; j < cargo.size(); ++j)
		{
			std::string key = "cargo" + std::to_string(i) + "-" + std::to_string(j);
			record->addData(key.c_str(), cargo[j].data(), D_INT, 4);
		}
	}
}

bool KXMissionObjective_Kill::loadState(const ObjectBlob* record)
{
	if (!KXMissionObjective::loadState(record))
	{
		return false;
	}
	// Starts from the current count, so a record without "numSpawn" keeps it.
	int count = numSpawn;
	readMissionInt(*record, "numSpawn", count);
	readMissionInt(*record, "spawnType", spawnType);
	readMissionInt(*record, "spawnSystem", spawnSystem);
	std::vector<int> ids, numCargo;
	std::vector<bool> killed;
	// Everything is read into locals first, and members change only once the whole record passes.
	// A refused record leaves the objective as it was.
	if (!checkMissionCount("numSpawn", count, MAX_TARGETS) || !readMissionInts(*record, "spawnedShipIDs", count, ids) ||
		!readMissionBools(*record, "spawnedShipKilled", count, killed) ||
		!readMissionInts(*record, "numCargo", count, numCargo))
	{
		return false;
	}
	std::vector<std::vector<CargoEntry>> cargo(static_cast<size_t>(count));
	for (int i = 0; i < count; ++i)
	{
		if (!checkMissionCount("numCargo", numCargo[static_cast<size_t>(i)], MAX_CARGO_ENTRIES))
		{
			return false;
		}
		for (int j = 0; j < numCargo[static_cast<size_t>(i)]; ++j)
		{
			std::string key = "cargo" + std::to_string(i) + "-" + std::to_string(j);
			std::vector<int> entry;
			if (!readMissionInts(*record, key.c_str(), 4, entry))
			{
				return false;
			}
			cargo[static_cast<size_t>(i)].push_back({entry[0], entry[1], entry[2], entry[3]});
		}
	}
	numSpawn = count;
	spawnedShipIDs = ids;
	spawnedShipKilled = killed;
	spawnCargo = cargo;
	// Only an active mission listens again. Saved ids are kept, so loaded targets are not
	// respawned.
	if (parent && parent->isActive())
	{
		joinBus(*this, false);
	}
	return true;
}
