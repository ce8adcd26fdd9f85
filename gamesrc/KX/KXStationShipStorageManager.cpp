// KXStationShipStorageManager.cpp
// Parked-ship lists by system and station.
#include "KXStationShipStorageManager.h"

#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"

#include <cstdio>

namespace
{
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
	return getSystemShipStorage(system->getSystemIndex(), stations ? stations->getNumStations() : 0);
}

KXStationShipStorage** KXStationShipStorageManager::getSystemShipStorage(int system, int stations)
{
	if (!lists.isValidSystem(system))
	{
		std::printf("Parked-ship lists refused for system %i: the galaxy has %i.\n", system, getNumSystems());
		return nullptr;
	}
	if (!lists.isVisited(system))
	{
		initSystemShipStorage(system, stations);
	}
	else if (lists.getNumStations(system) < stations)
	{
		std::printf("System %i holds %i parked-ship lists for %i stations; the others start empty.\n", system,
					lists.getNumStations(system), stations);
		lists.grow(system, stations, makeList);
	}
	return lists.getStations(system);
}

void KXStationShipStorageManager::initSystemShipStorage(int system, int stations)
{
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
