// KXWaypointManager.h
// Named sets of named points on the flight plane, each set under a random id,
// with one current set.
#pragma once

#include "primitives.h"

#include <string>
#include <vector>

class ObjectBlob;

// The game's instance holds the player's mission waypoints: a mission adds a
// set, fills it and makes it current, and deletes it when done; the system
// view draws the points of the current set. The flight manager creates it,
// clears it on every jump out of a system and saves it as "PlayerWaypoints".
// Every ship object also makes one of its own that nothing uses. Main thread.
//
// Sets are named by id from outside and by index inside; indexes shift down
// when a set before them is deleted, and the current index stays where it is
// (see delWaypointSet).
class KXWaypointManager
{
public:
	KXWaypointManager() = default;
	virtual ~KXWaypointManager() = default;

	// A new empty set at the end with a copy of name; returns its id, a
	// non-zero draw of the shared generator unique among the sets. The
	// current set does not change.
	int addWaypointSet(const char* name, bool locked);
	// Prints "DELETING WAYPOINT SET <id>", then removes that set with its
	// points; an unknown id removes nothing. The current index keeps its value
	// unless it now lies at or past the end, when it becomes the last index
	// (-1 when no set is left).
	void delWaypointSet(int id);
	int getNumWaypointSets() const { return static_cast<int>(sets.size()); }
	// The set's index; -1 for an unknown id.
	int getWaypointSetIdx(int id) const;
	// Makes that set current; an unknown id changes nothing.
	void setWaypointSet(int id);
	// The set's lock flag (stored only); true for an unknown id.
	bool isWaypointSetLocked(int id) const;

	// Points of a set by id: adding to an unknown id does nothing; the count
	// is 0 and a point (0, 0, 0) for an unknown id or an index out of range.
	void addWaypointToSet(int id, point3df pos, const char* name);
	int getNumWaypoints(int id) const;
	point3df getWaypointFromSet(int id, int i) const;

	// Points of the current set: nothing, 0, (0, 0, 0) or null when no set is
	// current or i is out of range. Names are owned by the manager.
	int getNumWaypoints() const;
	point3df getWaypoint(int i) const;
	const char* getWaypointName(int i) const;
	void addWaypoint(point3df pos, const char* name);
	void moveWaypoint(int i, point3df pos);
	// Removes point i and its name; later points move down one place.
	void delWaypoint(int i);

	// Removes every set; no set is current.
	void clear();

	// The "PlayerWaypoints" record. loadState clears first; a record whose
	// counts do not match its items is refused with a message (no sets), a
	// current index outside -1 .. sets - 1 is clamped with a message, and a
	// name without its NUL reads as the empty name.
	void saveState(ObjectBlob* record) const;
	void loadState(ObjectBlob* record);

	int getCurrentSetIdx() const { return curWaypointSet; }

private:
	struct WaypointSet
	{
		int id = 0;
		bool locked = false;
		std::string name;
		std::vector<point3df> points;
		std::vector<std::string> names;
	};

	// The current set, or null.
	bool hasCurrent() const;
	const WaypointSet* current() const;
	WaypointSet* current();
	// A new id: non-zero and unlike every set's.
	int newSetID() const;
	// Reads the per-set items of set i into set; false when they do not fit.
	static bool loadSet(const ObjectBlob& record, int i, int count, WaypointSet& set);

	int curWaypointSet = -1;
	std::vector<WaypointSet> sets;
};
