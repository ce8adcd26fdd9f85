// KXStationShipStorage.h
// The player's ships parked at one station.
#pragma once

#include <vector>

class KXShipObject;
class ObjectBlob;

// The ships wait in the order they arrived, with a selected ship that the
// docking bay pages through. The list holds its ships: clear deletes them
// (all but the player's current ship, which slot 0 of the system ships
// holds too while the player is docked) and removeShip hands one over to the
// caller; destroying a list deletes no ship. KXStationShipStorageManager
// makes one per station of every generated system and owns it. Main thread.
class KXStationShipStorage
{
public:
	KXStationShipStorage() = default;
	virtual ~KXStationShipStorage();
	KXStationShipStorage(const KXStationShipStorage&) = delete;
	KXStationShipStorage& operator=(const KXStationShipStorage&) = delete;

	int getNumShips() const { return static_cast<int>(ships.size()); }
	// 0 for a new list; -1 after selecting the last ship of an empty list;
	// it may point past the end after a removal until the caller selects again.
	int getSelectedShip() const { return selectedShip; }
	// Null when i is out of range.
	KXShipObject* getShip(int i) const;
	// The selection moves to the last ship, or on or back by one, wrapping.
	void selectLastShip();
	void selectNextShip();
	void selectPreviousShip();
	// Appends the ship (the list holds it from now); nothing for null or a
	// ship already listed. The selection is unchanged.
	void addShip(KXShipObject* ship);
	// Takes ship i out, later ships moving forward, and hands it to the
	// caller; null for a bad i. The selection is unchanged.
	KXShipObject* removeShip(int i);
	// Whether the ship is in the list.
	bool hasShip(const KXShipObject* ship) const;
	// Deletes every ship but the player's current one and empties the list.
	void clear();

	// "numShips", "selectedShip", then each ship's record (saveShipState) as
	// "ships<i>".
	void saveState(ObjectBlob* blob) const;
	// Clears, then rebuilds the ships of a record made by saveState, each a
	// new ship of the game's first type out of the flight scene, rebuilt from
	// its record (which sets its real type). A record with a missing or
	// damaged count, selection or ship image is refused with a message and
	// leaves the list empty; false then.
	bool loadState(const ObjectBlob* blob);

private:
	std::vector<KXShipObject*> ships;
	int selectedShip = 0;
};
