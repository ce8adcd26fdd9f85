// KXStationStorageManager.cpp
// Station storages by system and station, and their save record.
#include "KXStationStorageManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationStorage.h"
#include "KX/ObjectBlob.h"

#include <cstdio>
#include <string>

namespace
{
// Key of one storage's record in the save: system 3, station 1 gives "stationstorage3-1". The dash
// keeps pairs apart that would otherwise run together, such as 1-12 and 11-2.
std::string storageKey(int system, int station)
{
	return "stationstorage" + std::to_string(system) + "-" + std::to_string(station);
}
} // namespace

// Each catalogue is null when there is no game manager yet, and every storage made later is then
// built on null catalogues.
KXStationStorageManager::KXStationStorageManager(int numSystems)
	: KXStationStorageManager(numSystems, getGameManager() ? getGameManager()->getOreManager() : nullptr,
							  getGameManager() ? getGameManager()->getMarketManager() : nullptr,
							  getGameManager() ? getGameManager()->getShipEquipment() : nullptr,
							  getGameManager() ? getGameManager()->getSpecialItemManager() : nullptr)
{
}

// A negative system count is taken as zero systems, so every system index is then refused by
// isValidSystem.
KXStationStorageManager::KXStationStorageManager(int numSystems, KXOreManager* ore_in, KXMarketManager* market_in,
												 KXShipEquipmentManager* shipEquipment_in,
												 KXSpecialItemManager* specialItems_in)
	: ore(ore_in)
	, market(market_in)
	, shipEquipment(shipEquipment_in)
	, specialItems(specialItems_in)
	, systems(static_cast<size_t>(numSystems > 0 ? numSystems : 0))
{
}

KXStationStorageManager::~KXStationStorageManager() = default;

// Each new storage is owned by `owned` and mirrored at the same index in `stations`, so the two
// vectors always have the same length. A count at or below the current size adds nothing; storages
// are never removed here. A push_back may move the `stations` buffer, which is why an array handed
// out earlier must not be kept across calls.
void KXStationStorageManager::growStorage(SystemStorage& system, int count)
{
	while (static_cast<int>(system.stations.size()) < count)
	{
		system.owned.push_back(std::make_unique<KXStationStorage>(ore, market, shipEquipment, specialItems));
		system.stations.push_back(system.owned.back().get());
	}
}

KXStationStorage** KXStationStorageManager::getSystemStorage(const KXStarSystem* system)
{
	if (!system)
	{
		return nullptr;
	}
	const KXStationManager* stations = system->getStations();
	// A system without a station manager asks for zero storages.
	return getSystemStorage(system->getSystemIndex(), stations ? stations->getNumStations() : 0);
}

KXStationStorage** KXStationStorageManager::getSystemStorage(int system, int stations)
{
	if (!isValidSystem(system))
	{
		std::printf("Station storage refused for system %i: the galaxy has %i.\n", system, getNumSystems());
		return nullptr;
	}
	SystemStorage& storage = systems[system];
	// The first visit makes the storages. Later calls only grow the array, so a call with fewer
	// stations than are stored keeps the extra storages.
	if (!storage.visited)
	{
		initSystemStorage(system, stations);
	}
	else if (static_cast<int>(storage.stations.size()) < stations)
	{
		std::printf("Station storage of system %i holds %i stations of %i; the others start empty.\n", system,
					static_cast<int>(storage.stations.size()), stations);
		growStorage(storage, stations);
	}
	// For a system with no storages this is the data() of an empty vector, which may be null.
	return storage.stations.data();
}

void KXStationStorageManager::initSystemStorage(int system, int stations)
{
	if (!isValidSystem(system) || systems[system].visited)
	{
		return;
	}
	systems[system].visited = true;
	growStorage(systems[system], stations);
}

int KXStationStorageManager::getNumStations(int system) const
{
	return isValidSystem(system) && systems[system].visited ? static_cast<int>(systems[system].stations.size()) : 0;
}

KXStationStorage* KXStationStorageManager::getStationStorage(int system, int station) const
{
	if (!isValidSystem(system) || !systems[system].visited || station < 0 ||
		station >= static_cast<int>(systems[system].stations.size()))
	{
		return nullptr;
	}
	return systems[system].stations[station];
}

// Assigning a fresh SystemStorage destroys that system's storages through the unique_ptrs while
// keeping the number of systems.
void KXStationStorageManager::clear()
{
	for (SystemStorage& system : systems)
	{
		system = SystemStorage();
	}
}

void KXStationStorageManager::saveState(ObjectBlob* blob) const
{
	if (!blob)
	{
		return;
	}
	// numSystems equals systems.size(), so the lengths written match the arrays just filled.
	int numSystems = getNumSystems();
	std::vector<char> visited(systems.size());
	std::vector<int> numStations(systems.size());
	for (size_t s = 0; s < systems.size(); s++)
	{
		// Stored as one char per system, which is the element size of 1 that loadSystemTable
		// requires for "visited".
		visited[s] = systems[s].visited ? 1 : 0;
		numStations[s] = static_cast<int>(systems[s].stations.size());
	}
	blob->addData("numSystems", &numSystems, D_INT, 1);
	blob->addData("visited", visited.data(), D_BOOL, numSystems);
	blob->addData("numStations", numStations.data(), D_INT, numSystems);
	for (int s = 0; s < numSystems; s++)
	{
		if (!systems[s].visited)
		{
			continue;
		}
		for (int t = 0; t < numStations[s]; t++)
		{
			// Each storage's inventory becomes a blob image of its own, stored as raw chars under
			// its key. Unvisited systems write no storage records.
			std::vector<char> image = systems[s].stations[t]->saveInventoryState()->saveBlob();
			blob->addData(storageKey(s, t).c_str(), image.data(), D_CHAR, static_cast<int>(image.size()));
		}
	}
}

bool KXStationStorageManager::loadSystemTable(const ObjectBlob& blob, std::vector<char>& visited,
											  std::vector<int>& numStations) const
{
	int numSystems = -1;
	// A single int: elements of 4 bytes and a length of exactly 1.
	if (blob.getDataSize("numSystems") != 4 || blob.getDataLength("numSystems") != 1)
	{
		std::printf("StationStorage record refused: no system count.\n");
		return false;
	}
	blob.getData("numSystems", &numSystems, sizeof(numSystems));
	if (numSystems != getNumSystems())
	{
		std::printf("StationStorage record refused: it holds %i systems, the galaxy %i.\n", numSystems,
					getNumSystems());
		return false;
	}
	// Both vectors are sized before reading so getData has room to write into them. Unvisited
	// entries stay 0 if anything fails after this.
	visited.assign(static_cast<size_t>(numSystems), 0);
	numStations.assign(static_cast<size_t>(numSystems), 0);
	// The byte counts passed are numSystems for "visited" (one byte each) and numSystems * 4 for
	// "numStations", matching the sizes checked just before.
	if (blob.getDataSize("visited") != 1 || blob.getDataLength("visited") != numSystems ||
		blob.getDataSize("numStations") != 4 || blob.getDataLength("numStations") != numSystems ||
		!blob.getData("visited", visited.data(), numSystems) ||
		!blob.getData("numStations", numStations.data(), numSystems * 4))
	{
		std::printf("StationStorage record refused: \"visited\" or \"numStations\" does not hold %i systems.\n",
					numSystems);
		return false;
	}
	for (int s = 0; s < numSystems; s++)
	{
		// Only visited systems have their station count checked, because loadState skips unvisited
		// ones. With 256 allowed, a saved count of 300 refuses the whole record.
		if (visited[s] && (numStations[s] < 0 || numStations[s] > MAX_STATIONS_PER_SYSTEM))
		{
			std::printf("StationStorage record refused: system %i has %i stations.\n", s, numStations[s]);
			return false;
		}
	}
	return true;
}

void KXStationStorageManager::loadState(const ObjectBlob* blob)
{
	// Clearing first means every refusal below leaves all systems unvisited and without storages.
	clear();
	std::vector<char> visited;
	std::vector<int> numStations;
	if (!blob || !loadSystemTable(*blob, visited, numStations))
	{
		return;
	}
	for (int s = 0; s < getNumSystems(); s++)
	{
		if (!visited[s])
		{
			continue;
		}
		// The storages are made empty first, then each one is filled from its own record.
		initSystemStorage(s, numStations[s]);
		for (int t = 0; t < numStations[s]; t++)
		{
			std::string key = storageKey(s, t);
			const char* image = blob->getData(key.c_str());
			ObjectBlob inventory;
			// A storage record must exist, have 1-byte elements, parse as a blob and restore. Any
			// failure in that chain clears the storage, which empties whatever a failed restore
			// may have left in it.
			if (!image || blob->getDataSize(key.c_str()) != 1 ||
				!inventory.loadBlob(image, blob->getDataLength(key.c_str())) ||
				!systems[s].stations[t]->restoreInventoryState(inventory))
			{
				std::printf("Station storage %i of system %i could not be read; it starts empty.\n", t, s);
				systems[s].stations[t]->clear();
			}
		}
	}
}
