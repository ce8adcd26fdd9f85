// KXStationStorageManager.h
// The player's storage at every station of every star system generated in
// the game.
#pragma once

#include <memory>
#include <vector>

class KXMarketManager;
class KXOreManager;
class KXShipEquipmentManager;
class KXSpecialItemManager;
class KXStarSystem;
class KXStationStorage;
class ObjectBlob;

// Keeps, for every star system, whether its storages exist and one storage
// per station of it. A system's storages are made the first time the system
// is generated in a game and live until a game is loaded (clear) or the
// manager is destroyed. The flight manager creates the one instance with the
// number of stars, owns it and registers it with the game manager; the game
// saves it as the record "StationStorage". Main thread only.
class KXStationStorageManager
{
public:
	// A saved system with more stations than this is taken as damaged.
	static constexpr int MAX_STATIONS_PER_SYSTEM = 256;

	// numSystems star systems, none visited. The storages take the catalogues
	// from the game manager.
	explicit KXStationStorageManager(int numSystems);
	// The same with the given catalogues (not owned).
	KXStationStorageManager(int numSystems, KXOreManager* ore, KXMarketManager* market,
							KXShipEquipmentManager* shipEquipment, KXSpecialItemManager* specialItems);
	virtual ~KXStationStorageManager();
	KXStationStorageManager(const KXStationStorageManager&) = delete;
	KXStationStorageManager& operator=(const KXStationStorageManager&) = delete;

	// The storages of a system that has `stations` stations, by station index
	// (owned here; the array stays valid until the next call for this system,
	// clear or loadState). Made empty on the system's first visit; should a
	// visited system have fewer storages than stations (a damaged save),
	// empty ones are added, so no station index runs past the array. Null for
	// a system outside the galaxy, with a message (and may be null for one
	// without stations).
	// A star system hands its index and station count here when it is
	// generated.
	KXStationStorage** getSystemStorage(int system, int stations);
	// The same for a generated system, by its index and the station count of
	// its station manager; null for a null system.
	KXStationStorage** getSystemStorage(const KXStarSystem* system);
	// Marks the system visited with that many empty storages; nothing when it
	// is already visited or outside the galaxy.
	void initSystemStorage(int system, int stations);
	// One station's storage (owned here), or null when either index is out of
	// range or the system has not been visited.
	KXStationStorage* getStationStorage(int system, int station) const;
	int getNumSystems() const { return static_cast<int>(systems.size()); }
	// Storages of a visited system (the length of its array); 0 otherwise.
	int getNumStations(int system) const;

	// Deletes every storage and marks every system unvisited.
	void clear();

	// "numSystems", "visited", "numStations", then the inventory record of
	// every storage of every visited system as "stationstorage<system>-<station>".
	void saveState(ObjectBlob* blob) const;
	// Clears, then restores a record made by saveState. A record for another
	// number of systems, or with a missing or damaged array or station count,
	// is refused with a message and leaves the manager cleared; a damaged
	// storage record leaves that storage empty.
	void loadState(const ObjectBlob* blob);

private:
	struct SystemStorage
	{
		bool visited = false;
		std::vector<std::unique_ptr<KXStationStorage>> owned;
		// The same storages as plain pointers, handed out as the system's array.
		std::vector<KXStationStorage*> stations;
	};

	bool isValidSystem(int system) const { return system >= 0 && system < getNumSystems(); }
	// Appends empty storages until the system has `count`.
	void growStorage(SystemStorage& system, int count);
	// Reads "numSystems", "visited" and "numStations"; false (with a message)
	// when they are missing or damaged.
	bool loadSystemTable(const ObjectBlob& blob, std::vector<char>& visited, std::vector<int>& numStations) const;

	KXOreManager* ore;
	KXMarketManager* market;
	KXShipEquipmentManager* shipEquipment;
	KXSpecialItemManager* specialItems;
	std::vector<SystemStorage> systems;
};
