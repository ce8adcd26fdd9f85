// KXWaypointManager.cpp
#include "KXWaypointManager.h"

#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Reads an int array item of exactly count elements; false when it is absent
// or holds another number of bytes.
template <typename T> bool readArray(const ObjectBlob& record, const char* key, std::vector<T>& out, int count)
{
	// The count comes from the file: the item must hold its elements before
	// anything is allocated for them.
	out.clear();
	// A negative length means the key is absent. Absence returns false quietly, while a mismatch
	// prints a line first.
	if (record.getDataLength(key) < 0)
	{
		return false;
	}
	// Both the element size and the element count must match. An int item, for example, must
	// report sizeof(int) bytes per element and exactly count elements.
	if (record.getDataSize(key) != static_cast<int>(sizeof(T)) || record.getDataLength(key) != count)
	{
		std::printf("PlayerWaypoints: \"%s\" holds %i elements of %i bytes for %i sets\n", key,
					record.getDataLength(key), record.getDataSize(key), count);
		return false;
	}
	out.assign(static_cast<size_t>(count), T());
	// With count 0 nothing is read, and the empty vector counts as success.
	return count == 0 || record.getData(key, out.data(), static_cast<int>(sizeof(T) * count));
}

// A text item, or the empty text when it is absent or not NUL-terminated.
std::string readName(const ObjectBlob& record, const char* key)
{
	if (record.getDataLength(key) < 0)
	{
		return std::string();
	}
	const char* text = record.getText(key);
	return text ? std::string(text) : std::string();
}
} // namespace

int KXWaypointManager::newSetID() const
{
	for (;;)
	{
		// Draws random ids until one is nonzero and not held by any set. The loop ends only when
		// it finds one.
		int id = static_cast<int>(getRNG());
		if (id != 0 && getWaypointSetIdx(id) < 0)
		{
			return id;
		}
	}
}

int KXWaypointManager::addWaypointSet(const char* name, bool locked)
{
	WaypointSet set;
	set.id = newSetID();
	set.locked = locked;
	set.name = name ? name : "";
	// New sets go to the end, so existing indices and the current index stay valid. The new set
	// does not become current.
	sets.push_back(set);
	return set.id;
}

void KXWaypointManager::delWaypointSet(int id)
{
	std::printf("DELETING WAYPOINT SET %i\n", id);
	int k = getWaypointSetIdx(id);
	if (k < 0)
	{
		return;
	}
	sets.erase(sets.begin() + k);
	// The current index is not moved with the sets; only one that fell off the
	// end comes back to the last set.
	if (curWaypointSet >= getNumWaypointSets())
	{
		// Deleting the only remaining set gives -1, meaning no current set.
		curWaypointSet = getNumWaypointSets() - 1;
	}
}

int KXWaypointManager::getWaypointSetIdx(int id) const
{
	for (size_t i = 0; i < sets.size(); i++)
	{
		if (sets[i].id == id)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

void KXWaypointManager::setWaypointSet(int id)
{
	int k = getWaypointSetIdx(id);
	if (k >= 0)
	{
		curWaypointSet = k;
	}
}

bool KXWaypointManager::isWaypointSetLocked(int id) const
{
	int k = getWaypointSetIdx(id);
	// An id that names no set reports as locked.
	return k < 0 || sets[k].locked;
}

void KXWaypointManager::addWaypointToSet(int id, point3df pos, const char* name)
{
	int k = getWaypointSetIdx(id);
	if (k >= 0)
	{
		sets[k].points.push_back(pos);
		// points and names grow together, keeping exactly one name per point. delWaypoint erases
		// both at the same index.
		sets[k].names.push_back(name ? name : "");
	}
}

int KXWaypointManager::getNumWaypoints(int id) const
{
	int k = getWaypointSetIdx(id);
	return k < 0 ? 0 : static_cast<int>(sets[k].points.size());
}

point3df KXWaypointManager::getWaypointFromSet(int id, int i) const
{
	int k = getWaypointSetIdx(id);
	if (k < 0 || i < 0 || i >= static_cast<int>(sets[k].points.size()))
	{
		return {0, 0, 0};
	}
	return sets[k].points[i];
}

bool KXWaypointManager::hasCurrent() const
{
	return curWaypointSet >= 0 && curWaypointSet < getNumWaypointSets();
}

const KXWaypointManager::WaypointSet* KXWaypointManager::current() const
{
	// Null for -1 or for an index past the end. Every current-set method below then does nothing
	// or returns its default.
	return hasCurrent() ? &sets[curWaypointSet] : nullptr;
}

KXWaypointManager::WaypointSet* KXWaypointManager::current()
{
	return hasCurrent() ? &sets[curWaypointSet] : nullptr;
}

int KXWaypointManager::getNumWaypoints() const
{
	const WaypointSet* set = current();
	return set ? static_cast<int>(set->points.size()) : 0;
}

point3df KXWaypointManager::getWaypoint(int i) const
{
	const WaypointSet* set = current();
	if (!set || i < 0 || i >= static_cast<int>(set->points.size()))
	{
		return {0, 0, 0};
	}
	return set->points[i];
}

const char* KXWaypointManager::getWaypointName(int i) const
{
	const WaypointSet* set = current();
	if (!set || i < 0 || i >= static_cast<int>(set->names.size()))
	{
		return nullptr;
	}
	// The pointer lives inside the set's string. It goes stale when that set's names or the sets
	// vector change.
	return set->names[i].c_str();
}

void KXWaypointManager::addWaypoint(point3df pos, const char* name)
{
	WaypointSet* set = current();
	if (set)
	{
		set->points.push_back(pos);
		set->names.push_back(name ? name : "");
	}
}

void KXWaypointManager::moveWaypoint(int i, point3df pos)
{
	WaypointSet* set = current();
	if (set && i >= 0 && i < static_cast<int>(set->points.size()))
	{
		set->points[i] = pos;
	}
}

void KXWaypointManager::delWaypoint(int i)
{
	WaypointSet* set = current();
	if (set && i >= 0 && i < static_cast<int>(set->points.size()))
	{
		set->points.erase(set->points.begin() + i);
		set->names.erase(set->names.begin() + i);
	}
}

void KXWaypointManager::clear()
{
	sets.clear();
	curWaypointSet = -1;
}

void KXWaypointManager::saveState(ObjectBlob* record) const
{
	// Writes the count, the current index and three per-set arrays, then keyed items for each set.
	// For example, set 1's third name goes under waypointNames1-2. loadState reads the same keys.
	int n = getNumWaypointSets();
	std::vector<int> ids, counts;
	// std::vector<bool> has no data(): the flags go through a byte array.
	std::vector<char> locked;
	for (const WaypointSet& set : sets)
	{
		ids.push_back(set.id);
		locked.push_back(set.locked ? 1 : 0);
		counts.push_back(static_cast<int>(set.points.size()));
	}
	record->addData("numWaypointSets", &n, D_INT, 1);
	record->addData("curWaypointSet", &curWaypointSet, D_INT, 1);
	record->addData("waypointSetID", ids.data(), D_INT, n);
	record->addData("waypointSetLocked", locked.data(), D_BOOL, n);
	record->addData("numWaypoints", counts.data(), D_INT, n);
	char key[64];
	for (int i = 0; i < n; i++)
	{
		const WaypointSet& set = sets[i];
		std::snprintf(key, sizeof(key), "waypoints%i", i);
		record->addData(key, set.points.data(), D_POINT3DF, counts[i]);
		std::snprintf(key, sizeof(key), "waypointSetName%i", i);
		// Size plus 1 so the terminating NUL is stored, which readName needs to accept the text.
		record->addData(key, set.name.c_str(), D_CHAR, static_cast<int>(set.name.size()) + 1);
		for (int j = 0; j < counts[i]; j++)
		{
			std::snprintf(key, sizeof(key), "waypointNames%i-%i", i, j);
			record->addData(key, set.names[j].c_str(), D_CHAR, static_cast<int>(set.names[j].size()) + 1);
		}
	}
}

// The points must match count exactly. Names are optional and read as empty when absent, so a
// loaded set always has one name per point.
bool KXWaypointManager::loadSet(const ObjectBlob& record, int i, int count, WaypointSet& set)
{
	char key[64];
	std::snprintf(key, sizeof(key), "waypoints%i", i);
	if (count < 0 || !readArray(record, key, set.points, count))
	{
		std::printf("PlayerWaypoints: set %i does not hold its %i points\n", i, count);
		return false;
	}
	std::snprintf(key, sizeof(key), "waypointSetName%i", i);
	set.name = readName(record, key);
	for (int j = 0; j < count; j++)
	{
		std::snprintf(key, sizeof(key), "waypointNames%i-%i", i, j);
		set.names.push_back(readName(record, key));
	}
	return true;
}

void KXWaypointManager::loadState(ObjectBlob* record)
{
	// Cleared first, so a refused record leaves no sets and no current set.
	clear();
	int n = 0;
	int cur = -1;
	record->getData("numWaypointSets", &n, static_cast<int>(sizeof n));
	record->getData("curWaypointSet", &cur, static_cast<int>(sizeof cur));
	std::vector<int> ids, counts;
	std::vector<char> locked;
	// Each per-set array must hold exactly one element per set; otherwise the
	// record is refused whole rather than read past an array.
	if (n < 0 || (n > 0 && (!readArray(*record, "waypointSetID", ids, n) ||
							!readArray(*record, "waypointSetLocked", locked, n) ||
							!readArray(*record, "numWaypoints", counts, n))))
	{
		std::printf("PlayerWaypoints: record refused, its %i sets do not match their items\n", n);
		return;
	}
	// Sets are built apart and moved in only after every one loads, so the record is taken whole
	// or not at all.
	std::vector<WaypointSet> loaded(static_cast<size_t>(n));
	for (int i = 0; i < n; i++)
	{
		loaded[i].id = ids[i];
		loaded[i].locked = locked[i] != 0;
		if (!loadSet(*record, i, counts[i], loaded[i]))
		{
			std::printf("PlayerWaypoints: record refused\n");
			return;
		}
	}
	sets = std::move(loaded);
	if (cur < -1 || cur >= n)
	{
		std::printf("PlayerWaypoints: current set %i outside -1 .. %i, clamped\n", cur, n - 1);
		// For example, cur 7 with 3 sets becomes 2, and cur -5 becomes -1.
		cur = cur < -1 ? -1 : n - 1;
	}
	curWaypointSet = cur;
}
