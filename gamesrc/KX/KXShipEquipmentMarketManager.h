// KXShipEquipmentMarketManager.h
// The equipment shops of every station of every star system generated in the
// game.
#pragma once

#include "KX/storehelper.h"

class KXShipEquipmentManager;
class KXShipEquipmentMarket;
class KXStarSystem;
class ObjectBlob;

// Keeps, per star, whether its shops exist and one shop per station. A
// system's shops are made the first time the system is generated in a game
// and live until a game is loaded or the manager is destroyed; every later
// generation lets them restock by game time. The flight manager creates the
// one instance with the number of stars, owns it and registers it with the
// game manager; the game saves it as the record "StationEquipmentMarkets".
// Main thread only.
class KXShipEquipmentMarketManager
{
public:
	// numSystems stars, none visited; the shops take the game manager's
	// equipment database.
	explicit KXShipEquipmentMarketManager(int numSystems);
	// The same with the given database (not owned).
	KXShipEquipmentMarketManager(int numSystems, KXShipEquipmentManager* allEquipment);
	virtual ~KXShipEquipmentMarketManager();
	KXShipEquipmentMarketManager(const KXShipEquipmentMarketManager&) = delete;
	KXShipEquipmentMarketManager& operator=(const KXShipEquipmentMarketManager&) = delete;

	// The shops of a generated system (see below), with its index, station
	// count, law and tech types; null for a null system.
	KXShipEquipmentMarket** getSystemMarkets(const KXStarSystem* system);
	// The shops of star `system`, which has `stations` stations, by station
	// (owned here; the array is getNumStations(system) long and valid until
	// the next call for this system, clear or loadState). On the system's
	// first visit its shops are made (initSystemMarket); then every shop is
	// given the system's law and tech types, restocking when due. Should a
	// visited system hold fewer shops than stations (a damaged save), new
	// shops are added for the others. Null, with a message, for a star
	// outside the galaxy.
	KXShipEquipmentMarket** getSystemMarkets(int system, int stations, int lawType, int techType);
	// Prints "Initializing system market for system %i. There are %i
	// stations.", marks the system visited and makes that many new shops;
	// nothing when it is visited or outside the galaxy.
	void initSystemMarket(int system, int stations);
	// One station's shop after a restock when due; null when either index is
	// out of range or the system is not visited.
	KXShipEquipmentMarket* getStationMarket(int system, int station);

	int getNumSystems() const { return markets.getNumSystems(); }
	bool isVisited(int system) const { return markets.isVisited(system); }
	// Shops of a visited system; 0 otherwise.
	int getNumStations(int system) const { return markets.getNumStations(system); }

	// Deletes every shop and marks every system unvisited.
	void clear();

	// "numSystems", "visited", "numStations", then each shop of each visited
	// system as "markets<system>-<station>".
	void saveState(ObjectBlob* blob) const;
	// Clears, then restores a record made by saveState. A record for another
	// number of systems, or with a missing or damaged table, is refused with a
	// message and leaves the manager cleared; a missing or damaged shop record
	// leaves that shop new.
	void loadState(const ObjectBlob* blob);

private:
	std::unique_ptr<KXShipEquipmentMarket> makeMarket() const;

	KXShipEquipmentManager* allEquipment;
	KXStationStoreTable<KXShipEquipmentMarket> markets;
};
