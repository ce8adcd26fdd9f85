// KXStationShipStorageManager.h
// The player's parked ships at every station of every star system generated
// in the game.
#pragma once

#include "KX/storehelper.h"

class KXStarSystem;
class KXStationShipStorage;
class ObjectBlob;

// Keeps, per star, whether its lists exist and one parked-ship list per
// station. A system's lists are made the first time the system is generated
// in a game and live until a game is loaded or the manager is destroyed. The
// flight manager creates the one instance with the number of stars, owns it
// and registers it with the game manager; the game saves it as the record
// "StationShipStorage". Main thread only.
class KXStationShipStorageManager
{
public:
	// numSystems stars, none visited.
	explicit KXStationShipStorageManager(int numSystems);
	// Deletes every list and the ships parked in them (clear).
	virtual ~KXStationShipStorageManager();
	KXStationShipStorageManager(const KXStationShipStorageManager&) = delete;
	KXStationShipStorageManager& operator=(const KXStationShipStorageManager&) = delete;

	// The lists of a generated system, by station (owned here; the array is
	// getNumStations(index) long and valid until the next call for this
	// system, clear or loadState), made empty on its first visit.
	KXStationShipStorage** getSystemShipStorage(const KXStarSystem* system);
	// The same for star `system` with `stations` stations. Should a visited
	// system hold fewer lists than stations (a damaged save), empty lists are
	// added. Null, with a message, for a star outside the galaxy.
	KXStationShipStorage** getSystemShipStorage(int system, int stations);
	// Marks the system visited with that many empty lists; nothing when it is
	// visited or outside the galaxy.
	void initSystemShipStorage(int system, int stations);
	// One station's list, or null when either index is out of range or the
	// system is not visited.
	KXStationShipStorage* getStationShipStorage(int system, int station) const;

	int getNumSystems() const { return lists.getNumSystems(); }
	bool isVisited(int system) const { return lists.isVisited(system); }
	// Lists of a visited system; 0 otherwise.
	int getNumStations(int system) const { return lists.getNumStations(system); }

	// Deletes every list with the ships parked in it (all but the player's
	// current ship) and marks every system unvisited.
	void clear();

	// "numSystems", "visited", "numStations", then each list of each visited
	// system as "stationshipstorage<system>-<station>".
	void saveState(ObjectBlob* blob) const;
	// Clears, then restores a record made by saveState. A record for another
	// number of systems, or with a missing or damaged table, is refused with a
	// message and leaves the manager cleared; a missing or damaged list
	// record leaves that list empty.
	void loadState(const ObjectBlob* blob);

private:
	KXStationStoreTable<KXStationShipStorage> lists;
};
