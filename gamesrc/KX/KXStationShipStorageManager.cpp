// KXStationShipStorageManager.cpp
// Parked-ship lists by system and station.
#include "KXStationShipStorageManager.h"

#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/ObjectBlob.h"

#include <cstdio>

namespace
{
// Record name handed to the table's loadTable along with the blob being restored.
const char* const RECORD_NAME = "StationShipStorage";

// Factory passed to grow: each call yields a new empty list for one station slot.
std::unique_ptr<KXStationShipStorage> makeList()
{
	return std::make_unique<KXStationShipStorage>();
}
} // namespace

KXStationShipStorageManager::KXStationShipStorageManager(int numSystems)
	: lists(numSystems)
{
}

KXStationShipStorageManager::~KXStationShipStorageManager()
{
	clear();
}

KXStationShipStorage** KXStationShipStorageManager::getSystemShipStorage(const KXStarSystem* system)
{
	if (!system)
	{
		return nullptr;
	}
	const KXStationManager* stations = system->getStations();
	// A system without a station manager counts as having no stations, so its first visit marks it
	// visited with no lists.
	return getSystemShipStorage(system->getSystemIndex(), stations ? stations->getNumStations() : 0);
}

KXStationShipStorage** KXStationShipStorageManager::getSystemShipStorage(int system, int stations)
{
	if (!lists.isValidSystem(system))
	{
		std::printf("Parked-ship lists refused for system %i: the galaxy has %i.\n", system, getNumSystems());
		return nullptr;
	}
	// Only ever adds lists: a visited system holding more lists than stations keeps them all,
	// ships included.
	if (!lists.isVisited(system))
	{
		initSystemShipStorage(system, stations);
	}
	else if (lists.getNumStations(system) < stations)
	{
		std::printf("System %i holds %i parked-ship lists for %i stations; the others start empty.\n", system,
					lists.getNumStations(system), stations);
		// For example, 2 lists held and 4 stations asked for: lists 0 and 1 keep their ships, and
		// 2 and 3 start empty.
		lists.grow(system, stations, makeList);
	}
	return lists.getStations(system);
}

void KXStationShipStorageManager::initSystemShipStorage(int system, int stations)
{
	// Replacing a visited system's lists here would drop the ships parked in them, so a second
	// call does nothing.
	if (!lists.isValidSystem(system) || lists.isVisited(system))
	{
		return;
	}
	lists.grow(system, stations, makeList);
}

KXStationShipStorage* KXStationShipStorageManager::getStationShipStorage(int system, int station) const
{
	return lists.get(system, station);
}

void KXStationShipStorageManager::clear()
{
	// A dropped list would otherwise leave its ships to nobody.
	lists.forEach([](KXStationShipStorage& list) { list.clear(); });
	lists.clear();
}

void KXStationShipStorageManager::saveState(ObjectBlob* blob) const
{
	if (!blob)
	{
		return;
	}
	// The table goes first; loadState reads it back before any list record and uses it to know
	// which keys to look for.
	lists.saveTable(*blob);
	for (int s = 0; s < getNumSystems(); s++)
	{
		// getNumStations is 0 for an unvisited system, so only visited systems write list records.
		for (int t = 0; t < lists.getNumStations(s); t++)
		{
			ObjectBlob list;
			lists.get(s, t)->saveState(&list);
			const std::vector<char> image = list.saveBlob();
			blob->addData(stationStoreKey("stationshipstorage", s, t).c_str(), image.data(), D_CHAR,
						  static_cast<int>(image.size()));
		}
	}
}

void KXStationShipStorageManager::loadState(const ObjectBlob* blob)
{
	// Clearing first means a refused table leaves the manager empty rather than half old, half
	// new.
	clear();
	std::vector<char> visited;
	std::vector<int> numStations;
	if (!blob || !lists.loadTable(*blob, RECORD_NAME, visited, numStations))
	{
		return;
	}
	for (int s = 0; s < getNumSystems(); s++)
	{
		if (!visited[s])
		{
			continue;
		}
		// Lists are made empty before their records are read, so a bad record still leaves a
		// usable list, emptied by its own refused loadState.
		lists.grow(s, numStations[s], makeList);
		for (int t = 0; t < numStations[s]; t++)
		{
			const std::string key = stationStoreKey("stationshipstorage", s, t);
			const char* image = blob->getData(key.c_str());
			ObjectBlob list;
			if (!image || blob->getDataSize(key.c_str()) != 1 ||
				!list.loadBlob(image, blob->getDataLength(key.c_str())) || !lists.get(s, t)->loadState(&list))
			{
				std::printf("Parked ships %i of system %i could not be read; the list starts empty.\n", t, s);
			}
		}
	}
}
