// storehelper.h
// The table behind the per-station stores (equipment shops, parked ships):
// per star system a visited flag and one owned object per station, and the
// system table of their save records.
#pragma once

#include "KX/ObjectBlob.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A system never has more stations than planets, and never more than 15
// planets; a saved count outside 0 to 15 marks a damaged record.
constexpr int KX_MAX_STATIONS_PER_SYSTEM = 15;

// The key of a station's nested record: "<stem><system>-<station>".
inline std::string stationStoreKey(const char* stem, int system, int station)
{
	return stem + std::to_string(system) + "-" + std::to_string(station);
}

// One slot per star. A slot is visited once its system has been generated;
// it then owns one T per station, handed out as a plain array whose length
// is getNumStations. Main thread only.
template <typename T> class KXStationStoreTable
{
public:
	explicit KXStationStoreTable(int numSystems)
		: systems(static_cast<size_t>(numSystems > 0 ? numSystems : 0))
	{
	}

	int getNumSystems() const { return static_cast<int>(systems.size()); }
	bool isValidSystem(int system) const { return system >= 0 && system < getNumSystems(); }
	bool isVisited(int system) const { return isValidSystem(system) && systems[system].visited; }
	// Stations of a visited system; 0 otherwise.
	int getNumStations(int system) const
	{
		return isVisited(system) ? static_cast<int>(systems[system].stations.size()) : 0;
	}
	// The system's array (owned here), getNumStations long; null unless
	// visited (and possibly for a visited system without stations).
	T** getStations(int system) { return isVisited(system) ? systems[system].stations.data() : nullptr; }
	// One station's object, or null out of range or unvisited.
	T* get(int system, int station) const
	{
		if (!isVisited(system) || station < 0 || station >= getNumStations(system))
		{
			return nullptr;
		}
		return systems[system].stations[station];
	}
	// Marks the system visited and appends objects made by make until it has
	// count; nothing for a system outside the table.
	void grow(int system, int count, const std::function<std::unique_ptr<T>()>& make)
	{
		if (!isValidSystem(system))
		{
			return;
		}
		SystemStores& s = systems[system];
		s.visited = true;
		while (static_cast<int>(s.stations.size()) < count)
		{
			s.owned.push_back(make());
			s.stations.push_back(s.owned.back().get());
		}
	}
	// Every object of every system, in system and station order.
	void forEach(const std::function<void(T&)>& f)
	{
		for (SystemStores& s : systems)
		{
			for (T* t : s.stations)
			{
				f(*t);
			}
		}
	}
	// Deletes every object and marks every system unvisited.
	void clear()
	{
		for (SystemStores& s : systems)
		{
			s = SystemStores();
		}
	}

	// "numSystems", "visited" and "numStations".
	void saveTable(ObjectBlob& blob) const
	{
		const int numSystems = getNumSystems();
		std::vector<char> visited(systems.size());
		std::vector<int> numStations(systems.size());
		for (int s = 0; s < numSystems; s++)
		{
			visited[s] = systems[s].visited ? 1 : 0;
			numStations[s] = static_cast<int>(systems[s].stations.size());
		}
		blob.addData("numSystems", &numSystems, D_INT, 1);
		blob.addData("visited", visited.data(), D_BOOL, numSystems);
		blob.addData("numStations", numStations.data(), D_INT, numSystems);
	}
	// Reads the three items of saveTable into visited and numStations; false,
	// after a message naming the record, when the system count differs from
	// this table's, an item is missing or of another size, or a visited
	// system has a station count outside 0 to 15.
	bool loadTable(const ObjectBlob& blob, const char* record, std::vector<char>& visited,
				   std::vector<int>& numStations) const
	{
		int numSystems = -1;
		if (blob.getDataSize("numSystems") != 4 || blob.getDataLength("numSystems") != 1)
		{
			std::printf("%s record refused: no system count.\n", record);
			return false;
		}
		blob.getData("numSystems", &numSystems, 4);
		if (numSystems != getNumSystems())
		{
			std::printf("%s record refused: it holds %i systems, the galaxy %i.\n", record, numSystems,
						getNumSystems());
			return false;
		}
		visited.assign(static_cast<size_t>(numSystems), 0);
		numStations.assign(static_cast<size_t>(numSystems), 0);
		if (blob.getDataSize("visited") != 1 || blob.getDataLength("visited") != numSystems ||
			blob.getDataSize("numStations") != 4 || blob.getDataLength("numStations") != numSystems ||
			(numSystems > 0 && (!blob.getData("visited", visited.data(), numSystems) ||
								!blob.getData("numStations", numStations.data(), numSystems * 4))))
		{
			std::printf("%s record refused: \"visited\" or \"numStations\" does not hold %i systems.\n", record,
						numSystems);
			return false;
		}
		for (int s = 0; s < numSystems; s++)
		{
			if (visited[s] && (numStations[s] < 0 || numStations[s] > KX_MAX_STATIONS_PER_SYSTEM))
			{
				std::printf("%s record refused: system %i has %i stations.\n", record, s, numStations[s]);
				return false;
			}
		}
		return true;
	}

private:
	struct SystemStores
	{
		bool visited = false;
		std::vector<std::unique_ptr<T>> owned;
		// The same objects as plain pointers, handed out as the system's array.
		std::vector<T*> stations;
	};

	std::vector<SystemStores> systems;
};
