// KXStationManager.h
// The stations of one star system: their scene objects, orbits and spin, and
// the launch bays with their docking and undocking queues and turn states.
#pragma once

#include "KX/KXStationHitboxes.h"
#include "primitives.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXObject;
class ObjectBlob;
class KXStarSystemBody;
class KXStarSystemManager;
class KXStationAssets;
class KXStationStorage;
class KXStationShipStorage;
class KXShipEquipmentMarket;
class ZPHObjectPhysics;

// Turn states of a launch bay.
enum
{
	BAY_DOCKING_TURN = 0,   // the head of the docking queue may dock
	BAY_DOCKING_DONE = 1,   // a docking has just finished
	BAY_UNDOCKING_TURN = 2, // the head of the undocking queue may leave
	BAY_UNDOCKING_DONE = 3, // an undocking has just finished; every bay starts here
};

// Each KXStarSystem owns one and deletes it with itself. Generation adds the
// stations, each orbiting a body of the system in the flight plane, and hands
// over the system's per-station shops, storages and parked-ship lists (not
// owned). The system ships fly ships in and out through the bays: a ship asks
// for a bay (it joins that bay's queue), waits until the bay grants it its
// turn, and releases the bay when done. After a docking the leaving ships go
// first, after an undocking the arriving ones. Ships are known by their ids.
// Each station with a hitbox keeps solid bodies in the physics glue, moved to
// it every frame. Main thread only.
class KXStationManager : public KXStationHitboxes
{
public:
	// Places in each bay queue.
	static constexpr int DOCKING_SHIPS_PER_BAY = 16;

	// None of the three is owned; the assets outlive every station manager.
	KXStationManager(VYX* vyx, KXStarSystemManager* systemManager, KXStationAssets* stationAssets);
	// Removes every station's hitbox bodies from the physics glue.
	virtual ~KXStationManager();
	KXStationManager(const KXStationManager&) = delete;
	KXStationManager& operator=(const KXStationManager&) = delete;

	// Appends a station of a known type orbiting body (not owned; null orbits
	// the origin) at the orbit radius, with the orbital speed and spin in
	// degrees per second. Every bay starts free in BAY_UNDOCKING_DONE with empty
	// queues. An unknown type is ignored.
	void addStation(int type, KXStarSystemBody* body, float orbit, float orbitalSpeed, point3df spin, const char* name);

	int getNumStationTypes() const;
	int getNumStations() const override { return static_cast<int>(stations.size()); }
	// Per station; out of range: null, null, (0, 0, 0), 0.0, 0.
	VYXObject* getStation(int i) const override;
	const char* getStationName(int i) const;
	point3df getStationRotationSpeed(int i) const;
	// The greatest radius of the station's type about its vertical axis.
	float getMaxRadius(int i) const override;
	int getNumLaunchBays(int i) const;
	// The bay in the station's own frame (before its yaw is applied); (0, 0, 0)
	// when either index is out of range.
	point3df getLaunchBay(int station, int bay) const;
	int getStationType(int i) const;

	// Bays. request...Bay queues the ship at the bay with the shortest queue
	// of that kind (ties: the later bay) and returns the bay, or -1 when that
	// queue is full, the station has no bays or the index is bad; the player's
	// ship goes to the front of an undocking queue. ready... grants the head of
	// the queue its turn once (the bay is then busy); release... takes the ship
	// out of the queue and, for the head in its turn, frees the bay.
	int requestDockingBay(int station, int shipID);
	int requestUndockingBay(int station, int shipID);
	bool readyToDock(int station, int shipID, int bay);
	bool readyToUndock(int station, int shipID, int bay);
	void releaseDockingBay(int station, int shipID, int bay);
	void releaseUndockingBay(int station, int shipID, int bay);
	// Remembered only.
	void setLastLaunchBay(int bay) { lastLaunchBay = bay; }
	int getLastLaunchBay() const { return lastLaunchBay; }

	// Bay state, for the save record and the tests; neutral values out of range.
	bool isBayFree(int station, int bay) const;
	int getBayTurn(int station, int bay) const;
	int getNumDockingShips(int station, int bay) const;
	int getNumUndockingShips(int station, int bay) const;
	// Ship id at place k of a queue; 0 outside the used places.
	int getDockingShip(int station, int bay, int k) const;
	int getUndockingShip(int station, int bay, int k) const;

	// The system's per-station stores: arrays of count pointers (not owned),
	// of which the first getNumStations() are kept; each getter gives null out
	// of range, past the array or before the arrays came. The shops' stock is
	// printed as they arrive: "Station %i Market", then per equipment type
	// "There are %i items of type %s." and "- %s" per item.
	void setStationEquipmentMarkets(KXShipEquipmentMarket* const* markets, int count);
	void setStationStorage(KXStationStorage* const* storage, int count);
	void setStationShipStorage(KXStationShipStorage* const* ships, int count);
	KXShipEquipmentMarket* getStationEquipmentMarket(int i) const;
	KXStationStorage* getStationStorage(int i) const;
	KXStationShipStorage* getStationShipStorage(int i) const;

	// The station's hitbox placed at the station and turned by its yaw. False
	// for a bad index and for a type without hitbox. checkSegmentHit writes the
	// crossing nearest to start into hit (x and z).
	bool checkPointHit(int station, point3df point) const override;
	bool checkSegmentHit(int station, point3df start, point3df end, point3df* hit) const override;

	// Spin and orbit by ms of world time, the bays' turns, and the hitbox
	// bodies moved to their stations.
	void process(float ms);
	// Spin and orbit only, by whole seconds (a regenerated system brought to
	// the game time); bays, queues and bodies stay as they are. advanceState
	// first prints "Advancing station state by <s> seconds." per station
	// (reportAdvance); moveBy moves without a word, for the steps of a long
	// catch-up.
	void advanceState(unsigned int seconds);
	void reportAdvance(unsigned int seconds) const;
	void moveBy(unsigned int seconds);
	void drawSpaceflight() const;
	// Orbit circles and stations under the system map's transform.
	void drawSystemMap() const;

	// The bays and queues (the "stationState" record of the system manager).
	// Loading applies them to the stations the regenerated system holds: an
	// item is taken only when it is sized for that station's bays and its
	// values are possible (queue lengths 0 to 16, turn states 0 to 3).
	void saveState(ObjectBlob* state) const;
	void loadState(const ObjectBlob* state);

protected:
	// Whether the ship with this id is the player's: slot 0 of the game
	// manager's system ships.
	virtual bool isPlayerShip(int shipID) const;
	// The physics glue of the game manager; null without one.
	virtual ZPHObjectPhysics* getPhysics() const;

private:
	struct Bay
	{
		bool free = true;
		int numDocking = 0;
		int numUndocking = 0;
		int turn = BAY_UNDOCKING_DONE;
		std::array<int, DOCKING_SHIPS_PER_BAY> dockingQueue{};
		std::array<int, DOCKING_SHIPS_PER_BAY> undockingQueue{};
	};
	struct Station
	{
		std::unique_ptr<VYXObject> object;
		std::string name;
		int type = 0;
		KXStarSystemBody* linkedBody = nullptr;
		float orbit = 0.0f;
		point3df rotationSpeed = {0.0f, 0.0f, 0.0f};
		float orbitalAngle = 0.0f;
		float orbitalSpeed = 0.0f;
		std::vector<Bay> bays;
	};

	bool isStation(int i) const { return i >= 0 && i < static_cast<int>(stations.size()); }
	const Bay* findBay(int station, int bay) const;
	Bay* findBay(int station, int bay);
	// The bay whose queue of one kind is shortest, the other kind's length
	// breaking ties (later bays win full ties); -1 when that queue is full.
	int chooseBay(const Station& s, bool docking) const;
	// Spin and orbit by dt seconds.
	void move(Station& s, float dt);
	// A free bay's next turn by the queues waiting.
	static void nextTurn(Bay& b);
	// Takes the id out of the used places of a queue; its old place, or -1.
	static int removeFromQueue(std::array<int, DOCKING_SHIPS_PER_BAY>& queue, int& length, int shipID);
	point3df linkedBodyPos(const Station& s) const;

	VYX* vyx;
	KXStarSystemManager* systemManager;
	KXStationAssets* stationAssets;
	std::vector<Station> stations;
	std::vector<KXStationStorage*> stationStorage;
	std::vector<KXStationShipStorage*> stationShips;
	std::vector<KXShipEquipmentMarket*> equipmentMarkets;
	int lastLaunchBay = 0;
};
