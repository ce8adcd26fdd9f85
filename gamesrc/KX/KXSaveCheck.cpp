// KXSaveCheck.cpp
// The rules every record of a save file is held to before a load applies
// it: one reader per record kind, and a walk that finds every float.
#include "KXSaveCheck.h"

#include "KX/KXAsteroidManager.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/ObjectBlobList.h"
#include "KX/storehelper.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Positions in a save are held to the same extent that the physics keeps objects within.
static_assert(KXSaveCheck::MAX_COORDINATE == ZPHObjectPhysics::MAX_COORDINATE, "the flight plane has one extent");

namespace
{
// Asteroids regrow at between half and twice their model's size.
const float MAX_ASTEROID_SCALE = 2.0f;
// The most hit points a regrown asteroid can have: the base hit points at the largest scale of 2.
const int MAX_ASTEROID_HP = static_cast<int>(MAX_ASTEROID_SCALE * KXAsteroidManager::BASE_ASTEROID_HP);
// Equipment items name their equipment type (0 to 8) as the subtype.
const int NUM_EQUIPMENT_TYPES = 9;

// Formats a number for fault texts in %g form, so 0.5 prints as "0.5" and 1000000 as "1e+06"; 32
// bytes hold any double in that form.
std::string number(double v)
{
	char text[32];
	std::snprintf(text, sizeof text, "%g", v);
	return text;
}

// Reads 4-byte element i, which starts at byte 4 * i; memcpy works whatever the alignment of the
// item's bytes.
int intAt(const char* bytes, int i)
{
	int v;
	std::memcpy(&v, bytes + 4 * static_cast<size_t>(i), 4);
	return v;
}

float floatAt(const char* bytes, int i)
{
	float v;
	std::memcpy(&v, bytes + 4 * static_cast<size_t>(i), 4);
	return v;
}

// The rules of one record or nested record. Every check returns false once
// a fault has been found, and the first fault is the one reported.
class Rules
{
public:
	// Keeps references to the record, its name, the limits and the fault text, so all of them must
	// outlive the Rules. Nested Rules share the one fault string.
	Rules(const ObjectBlob& record, const std::string& recordName, const std::string& prefix,
		  const KXSaveLimits& limits, std::string& fault)
		: r(record)
		, recordName(recordName)
		, prefix(prefix)
		, limits(limits)
		, fault(fault)
	{
	}

	const KXSaveLimits& getLimits() const { return limits; }

	// Records only the first fault and always returns false, so a check can end with "return
	// fail(...)". For example, a missing "credits" in Player gives: record "Player", item
	// "credits": missing.
	bool fail(const std::string& key, const std::string& what)
	{
		if (fault.empty())
		{
			fault = "record \"" + recordName + "\", item \"" + prefix + key + "\": " + what;
		}
		return false;
	}

	// The bytes of an item of exactly n elements of the type; null, after a
	// fault, when it is absent or of another type or length.
	const char* array(const std::string& key, int type, int n)
	{
		const int i = find(key);
		if (i < 0)
		{
			fail(key, "missing");
			return nullptr;
		}
		// Type and element count must both match exactly; the length compared is a count of
		// elements, not of bytes.
		if (r.getItemType(i) != type || r.getItemLength(i) != n)
		{
			fail(key, "holds " + std::to_string(r.getItemLength(i)) + " elements of type " +
						  std::to_string(r.getItemType(i)) + ", not " + std::to_string(n) + " of type " +
						  std::to_string(type));
			return nullptr;
		}
		return r.getItemData(i);
	}
	bool has(const std::string& key) const { return find(key) >= 0; }

	// One int between lo and hi.
	bool one(const std::string& key, int lo, int hi, int* out = nullptr)
	{
		// A missing item, a wrong type or a length other than 1 fails before the range test is
		// made.
		const char* bytes = array(key, D_INT, 1);
		if (!bytes)
		{
			return false;
		}
		const int v = intAt(bytes, 0);
		if (v < lo || v > hi)
		{
			return fail(key, std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
		}
		if (out)
		{
			*out = v;
		}
		return true;
	}

	// n ints, each between lo and hi where live (all when live is null).
	bool ints(const std::string& key, int n, int lo, int hi, std::vector<int>* out = nullptr,
			  const char* live = nullptr)
	{
		const char* bytes = array(key, D_INT, n);
		if (!bytes)
		{
			return false;
		}
		for (int i = 0; i < n; i++)
		{
			const int v = intAt(bytes, i);
			// Elements that are not live are still collected into out, so out always holds all n
			// values, indexed like the item.
			if ((!live || live[i]) && (v < lo || v > hi))
			{
				return fail(key, "element " + std::to_string(i) + " holds " + std::to_string(v) + ", outside " +
									 std::to_string(lo) + " to " + std::to_string(hi));
			}
			if (out)
			{
				out->push_back(v);
			}
		}
		return true;
	}

	// n elements of stride floats each (a D_POINT3DF item holds n points),
	// every float between lo and hi where live.
	bool floats(const std::string& key, int type, int n, int stride, float lo, float hi, const char* live = nullptr)
	{
		// A D_POINT3DF item's length counts points, while other types count single floats. A
		// D_FLOAT position list of n entries therefore needs n * 3 elements; the asteroid list is
		// an example.
		const char* bytes = array(key, type, type == D_POINT3DF ? n : n * stride);
		if (!bytes)
		{
			return false;
		}
		for (int i = 0; i < n; i++)
		{
			if (live && !live[i])
			{
				continue;
			}
			for (int c = 0; c < stride; c++)
			{
				const float v = floatAt(bytes, i * stride + c);
				// The range test is negated so that NaN fails as well.
				if (!(v >= lo && v <= hi))
				{
					return fail(key, "element " + std::to_string(i) + " holds " + number(v) + ", outside " +
										 number(lo) + " to " + number(hi));
				}
			}
		}
		return true;
	}

	// n positions in the flight plane (x, y, z triples) within a system.
	bool positions(const std::string& key, int type, int n, const char* live = nullptr)
	{
		const float far = KXSaveCheck::MAX_COORDINATE;
		return floats(key, type, n, 3, -far, far, live);
	}

	// n velocities (x, y, z) of at most the fastest speed.
	bool velocities(const std::string& key, int n, const char* live = nullptr)
	{
		const char* bytes = array(key, D_POINT3DF, n);
		if (!bytes)
		{
			return false;
		}
		for (int i = 0; i < n; i++)
		{
			const float x = floatAt(bytes, 3 * i), y = floatAt(bytes, 3 * i + 1), z = floatAt(bytes, 3 * i + 2);
			// The speed is computed in double, so squaring large components cannot overflow. For
			// example, (3, 4, 0) gives 5.
			const double speed = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
			// Only live elements are judged, though all are read; the negated test also fails a
			// NaN speed.
			if ((!live || live[i]) && !(speed <= KXSaveCheck::MAX_SPEED))
			{
				return fail(key, "element " + std::to_string(i) + " moves at " + number(speed) +
									 " units per second, over " + number(KXSaveCheck::MAX_SPEED));
			}
		}
		return true;
	}

	// A nested record, read whole into out.
	bool nested(const std::string& key, ObjectBlob& out)
	{
		// Accepts a character item of whatever length it has; for a missing key lengthOf gives 0,
		// and array then reports the item as missing.
		const char* bytes = array(key, D_CHAR, lengthOf(key));
		if (!bytes)
		{
			return false;
		}
		if (!out.readWholeImage(bytes, static_cast<size_t>(lengthOf(key))))
		{
			return fail(key, "is not a whole record");
		}
		return true;
	}

	// The rules of a nested record.
	Rules inner(const ObjectBlob& record, const std::string& key) const
	{
		// Fault names become paths. For example, a ship's cargo count reached from SystemShips is
		// reported as item "shipState0/inventory/numItems".
		return Rules(record, recordName, prefix + key + "/", limits, fault);
	}

	// An item triple and an amount: a known kind, and a record of its
	// catalogue when the catalogues are known.
	bool item(const std::string& key, int element, int type, int subType, int id)
	{
		const std::string at = "element " + std::to_string(element) + " ";
		if (type < 0 || type >= NUM_ITEM_TYPES)
		{
			return fail(key, at + "has item type " + std::to_string(type) + ", outside 0 to 3");
		}
		if (type == ITEM_SHIP_EQUIPMENT && (subType < 0 || subType >= NUM_EQUIPMENT_TYPES))
		{
			return fail(key, at + "has equipment type " + std::to_string(subType) + ", outside 0 to 8");
		}
		if (limits.isItem && !limits.isItem(type, subType, id))
		{
			return fail(key, at + "names no item (" + std::to_string(type) + ", " + std::to_string(subType) + ", " +
								 std::to_string(id) + ")");
		}
		return true;
	}

private:
	// A linear search by name; when two items share a name, the first one wins.
	int find(const std::string& key) const
	{
		for (int i = 0; i < r.getNumItems(); i++)
		{
			if (key == r.getItemName(i))
			{
				return i;
			}
		}
		return -1;
	}
	int lengthOf(const std::string& key) const
	{
		const int i = find(key);
		return i < 0 ? 0 : r.getItemLength(i);
	}

	// References, not copies: the record and the strings belong to the caller or to the enclosing
	// check.
	const ObjectBlob& r;
	const std::string& recordName;
	std::string prefix;
	const KXSaveLimits& limits;
	std::string& fault;
};

// Every float of a record and of every record nested in it is finite. A
// nested record is a character item that reads as a whole record image;
// text never does, as its first four bytes give an item count far beyond
// its length.
bool allFinite(const ObjectBlob& record, Rules& rules)
{
	for (int i = 0; i < record.getNumItems(); i++)
	{
		const int type = record.getItemType(i);
		const char* bytes = record.getItemData(i);
		const size_t size = record.getItemBytes(i);
		if (type == D_FLOAT || type == D_POINT3DF)
		{
			// Every 4-byte float is tested. For a point item the reported element is the point, k
			// / 3, so float 7 is reported as point 2.
			for (size_t k = 0; k < size / 4; k++)
			{
				if (!std::isfinite(floatAt(bytes, static_cast<int>(k))))
				{
					const size_t element = type == D_FLOAT ? k : k / 3;
					return rules.fail(record.getItemName(i), "element " + std::to_string(element) + " is not finite");
				}
			}
		}
		else if (type == D_DOUBLE)
		{
			// Doubles are taken 8 bytes at a time and copied out for the same alignment reason as
			// the floats.
			for (size_t k = 0; k < size / 8; k++)
			{
				double v;
				std::memcpy(&v, bytes + 8 * k, 8);
				if (!std::isfinite(v))
				{
					return rules.fail(record.getItemName(i), "element " + std::to_string(k) + " is not finite");
				}
			}
		}
		else if (type == D_CHAR && size >= 4)
		{
			ObjectBlob nested;
			// Character items that do not read as a record are text and are skipped; those that do
			// read as one are walked recursively under a path-prefixed Rules.
			if (nested.readWholeImage(bytes, size))
			{
				Rules inner = rules.inner(nested, record.getItemName(i));
				if (!allFinite(nested, inner))
				{
					return false;
				}
			}
		}
	}
	return true;
}

bool checkInventory(Rules& r)
{
	int n = 0;
	// The count must be present even for an empty hold.
	if (!r.one("numItems", 0, INT_MAX, &n))
	{
		return false;
	}
	std::vector<int> type, subType, id, amount;
	// The four parallel arrays are required only when the count is positive, so an empty hold may
	// leave them out. Amounts must be at least 1.
	if (n > 0 && (!r.ints("itemType", n, 0, NUM_ITEM_TYPES - 1, &type) ||
				  !r.ints("itemSubType", n, INT_MIN, INT_MAX, &subType) ||
				  !r.ints("itemId", n, INT_MIN, INT_MAX, &id) || !r.ints("itemAmount", n, 1, INT_MAX, &amount)))
	{
		return false;
	}
	// Each triple is checked against the item kinds and the catalogue only after all four arrays
	// have passed their own ranges.
	for (int i = 0; i < n; i++)
	{
		if (!r.item("itemType", i, type[i], subType[i], id[i]))
		{
			return false;
		}
	}
	// totalWeight may be absent; when it is present it must be a single non-negative int.
	return !r.has("totalWeight") || r.one("totalWeight", 0, INT_MAX);
}

// A nested record, when present, passes check.
template <typename Check> bool checkStore(Rules& r, const std::string& key, Check check)
{
	ObjectBlob store;
	// An absent store passes, so only what the save actually holds is checked.
	if (!r.has(key))
	{
		return true;
	}
	if (!r.nested(key, store))
	{
		return false;
	}
	Rules inner = r.inner(store, key);
	return check(inner);
}

// A ship's own record: its cargo hold.
bool checkShipState(Rules& r)
{
	return checkStore(r, "inventory", checkInventory);
}

bool checkMission(Rules& r)
{
	int numObjectives = 0, numSystems = 0, numItems = 0;
	// When the star count is unknown (zero or less), any non-negative system index is accepted.
	const int lastStar = r.getLimits().numStars > 0 ? r.getLimits().numStars - 1 : INT_MAX;
	if (!r.one("numObjectives", 0, INT_MAX, &numObjectives) || !r.one("numSystems", 0, INT_MAX, &numSystems) ||
		!r.ints("systems", numSystems, 0, lastStar) || !r.one("numItems", 0, INT_MAX, &numItems))
	{
		return false;
	}
	std::vector<int> type, subType, id;
	// Unlike a hold, a mission needs its item arrays even when numItems is 0; those arrays then
	// have length 0.
	if (!r.ints("itemType", numItems, 0, NUM_ITEM_TYPES - 1, &type) ||
		!r.ints("itemSubType", numItems, INT_MIN, INT_MAX, &subType) ||
		!r.ints("itemId", numItems, INT_MIN, INT_MAX, &id))
	{
		return false;
	}
	for (int i = 0; i < numItems; i++)
	{
		if (!r.item("itemType", i, type[i], subType[i], id[i]))
		{
			return false;
		}
	}
	for (int i = 0; i < numObjectives; i++)
	{
		ObjectBlob objective;
		// Objectives only have to read as whole records; beyond that they meet only the
		// finite-float walk.
		if (!r.nested("objective" + std::to_string(i), objective))
		{
			return false;
		}
	}
	return true;
}

// countKey's count of nested records "<stem>0", "<stem>1" ..., each present
// and passing check.
bool checkNestedList(Rules& r, const char* countKey, const char* stem, bool (*check)(Rules&))
{
	int n = 0;
	// For example, countKey "numShips" holding 2 requires the nested records "ships0" and
	// "ships1", each passing check.
	if (!r.one(countKey, 0, INT_MAX, &n))
	{
		return false;
	}
	for (int i = 0; i < n; i++)
	{
		const std::string key = stem + std::to_string(i);
		ObjectBlob nested;
		if (!r.nested(key, nested))
		{
			return false;
		}
		Rules inner = r.inner(nested, key);
		if (!check(inner))
		{
			return false;
		}
	}
	return true;
}

bool checkGameState(Rules& r)
{
	// Elapsed time is an int count of minutes, from 0 up to the game's limit.
	return r.one("elapsedTime", 0, KXSaveCheck::MAX_GAME_MINUTES);
}

bool checkPlayerMissions(Rules& r)
{
	return checkNestedList(r, "numActiveMissions", "mission", checkMission);
}

bool checkWaypoints(Rules& r)
{
	int n = 0;
	std::vector<int> counts;
	// curWaypointSet runs from -1 to n - 1, so with no sets only -1 passes. The set IDs and lock
	// flags are checked only for type and length.
	if (!r.one("numWaypointSets", 0, INT_MAX, &n) || !r.one("curWaypointSet", -1, n - 1) ||
		!r.array("waypointSetID", D_INT, n) || !r.array("waypointSetLocked", D_BOOL, n) ||
		!r.ints("numWaypoints", n, 0, INT_MAX, &counts))
	{
		return false;
	}
	for (int i = 0; i < n; i++)
	{
		// Set i must hold exactly counts[i] points, each inside the flight plane.
		if (!r.positions("waypoints" + std::to_string(i), D_POINT3DF, counts[i]))
		{
			return false;
		}
	}
	return true;
}

// The per-star table of the stores: "numSystems" (the galaxy's stars),
// "visited" and "numStations"; calls each(system, station) for every station
// of a visited system.
template <typename Each> bool checkStoreTable(Rules& r, Each each)
{
	int n = 0;
	const int stars = r.getLimits().numStars;
	std::vector<int> stations;
	// With a known (non-negative) star count the table must list exactly that many systems;
	// otherwise any non-negative count is accepted.
	if (!r.one("numSystems", stars >= 0 ? stars : 0, stars >= 0 ? stars : INT_MAX, &n))
	{
		return false;
	}
	const char* visited = r.array("visited", D_BOOL, n);
	// Station counts are bounded only for visited systems; the loop below never reads the others.
	if (!visited || !r.ints("numStations", n, 0, KX_MAX_STATIONS_PER_SYSTEM, &stations, visited))
	{
		return false;
	}
	for (int s = 0; s < n; s++)
	{
		for (int t = 0; visited[s] && t < stations[s]; t++)
		{
			if (!each(s, t))
			{
				return false;
			}
		}
	}
	return true;
}

bool checkMarket(Rules& r)
{
	int types = 0;
	std::vector<int> counts;
	// There is at most one equipment list per equipment type. List i needs a UID array and a price
	// array, both of length counts[i].
	if (!r.one("numTypes", 0, NUM_EQUIPMENT_TYPES, &types) || !r.ints("numEquipment", types, 0, INT_MAX, &counts))
	{
		return false;
	}
	for (int i = 0; i < types; i++)
	{
		if (!r.array("equipmentUID" + std::to_string(i), D_INT, counts[i]) ||
			!r.array("equipmentPrice" + std::to_string(i), D_INT, counts[i]))
		{
			return false;
		}
	}
	return true;
}

bool checkParkedShips(Rules& r)
{
	return checkNestedList(r, "numShips", "ships", checkShipState);
}

bool checkSystemMissions(Rules& r)
{
	int n = 0;
	const int stars = r.getLimits().numStars;
	if (!r.one("numSystems", stars >= 0 ? stars : 0, stars >= 0 ? stars : INT_MAX, &n))
	{
		return false;
	}
	const char* visited = r.array("visited", D_BOOL, n);
	if (!visited)
	{
		return false;
	}
	for (int s = 0; s < n; s++)
	{
		const std::string key = "systemmissionstate" + std::to_string(s);
		// Mission boards are checked only in visited systems, and a visited system without a board
		// passes.
		if (visited[s] && !checkStore(r, key,
									  [](Rules& board)
									  { return checkNestedList(board, "numMissions", "systemmission", checkMission); }))
		{
			return false;
		}
	}
	return true;
}

bool checkMarkets(Rules& r)
{
	// Each station's market is a nested record under a key built from the prefix, the system and
	// the station; a station without one passes.
	return checkStoreTable(r,
						   [&r](int s, int t) { return checkStore(r, stationStoreKey("markets", s, t), checkMarket); });
}

bool checkStorage(Rules& r)
{
	return checkStoreTable(r, [&r](int s, int t)
						   { return checkStore(r, stationStoreKey("stationstorage", s, t), checkInventory); });
}

bool checkShipStorage(Rules& r)
{
	return checkStoreTable(r, [&r](int s, int t)
						   { return checkStore(r, stationStoreKey("stationshipstorage", s, t), checkParkedShips); });
}

bool checkAsteroids(Rules& r)
{
	const int most = KXAsteroidManager::MAX_ASTEROIDS;
	const KXSaveLimits& limits = r.getLimits();
	// A negative limit means the count is unknown, and it lifts the upper bound to INT_MAX.
	const int lastOre = limits.numOreKinds >= 0 ? limits.numOreKinds - 1 : INT_MAX;
	const int lastType = limits.numAsteroidTypes >= 0 ? limits.numAsteroidTypes - 1 : INT_MAX;
	int n = 0;
	if (!r.one("numAsteroids", 0, most, &n))
	{
		return false;
	}
	// Only the first n slots of the belt's arrays hold asteroids.
	std::vector<char> belt(static_cast<size_t>(most), 0);
	// For example, numAsteroids = 3 marks slots 0 to 2 as live. Every array must still have
	// MAX_ASTEROIDS entries, but slots 3 onward are not judged.
	std::fill(belt.begin(), belt.begin() + n, 1);
	// The respawn timer has no lower bound here; infinities are caught afterwards by the finite
	// walk.
	return r.ints("asteroidHP", most, 0, MAX_ASTEROID_HP, nullptr, belt.data()) &&
		   r.floats("asteroidRespawn", D_FLOAT, most, 1, -INFINITY, KXAsteroidManager::RESPAWN_TIME, belt.data()) &&
		   r.ints("asteroidType", most, 0, lastType, nullptr, belt.data()) &&
		   r.ints("asteroidOreType", most, 0, lastOre, nullptr, belt.data()) &&
		   r.positions("asteroids", D_FLOAT, most, belt.data()) &&
		   r.floats("asteroidScale", D_FLOAT, most, 1, 0.0f, MAX_ASTEROID_SCALE, belt.data());
}

bool checkSystemManager(Rules& r)
{
	const int stars = r.getLimits().numStars;
	// The asteroid store is optional, but the system index is required.
	return r.one("systemIndex", 0, stars > 0 ? stars - 1 : INT_MAX) && checkStore(r, "asteroidState", checkAsteroids);
}

bool checkSystemShips(Rules& r)
{
	int n = 0;
	// Slot 0 is the player's, so at least one slot is required.
	if (!r.one("numShips", 1, KXSaveCheck::MAX_SHIP_SLOTS, &n))
	{
		return false;
	}
	const char* active = r.array("active", D_BOOL, n);
	// Positions and velocities are judged only for active slots; angles, accelerations, dock flags
	// and dock stations are checked only for type and length.
	if (!active || !r.array("shipID", D_INT, n) || !r.positions("shipPos", D_POINT3DF, n, active) ||
		!r.array("shipAngle", D_POINT3DF, n) || !r.velocities("shipVelocity", n, active) ||
		!r.array("shipAcceleration", D_POINT3DF, n) || !r.array("docked", D_BOOL, n) ||
		!r.array("dockStation", D_INT, n) || !r.positions("lastStationPosition", D_POINT3DF, n, active))
	{
		return false;
	}
	if (!active[0])
	{
		return r.fail("active", "the player's slot 0 is empty");
	}
	for (int i = 0; i < n; i++)
	{
		const std::string key = "shipState" + std::to_string(i);
		// An active slot must carry its ship state, since checkStore on its own would let a
		// missing one pass.
		if (active[i] && !r.has(key))
		{
			return r.fail(key, "missing");
		}
		if (active[i] && !checkStore(r, key, checkShipState))
		{
			return false;
		}
	}
	return true;
}

// The effect pools: where a slot is active, its positions lie within the
// system and its speed within bounds.
bool checkMissiles(Rules& r)
{
	// The pool arrays always have the manager's full capacity, whether or not a slot is active.
	const int n = KXMissileManager::MAX_MISSILES;
	const char* active = r.array("active", D_BOOL, n);
	return active && r.positions("pos", D_POINT3DF, n, active) && r.velocities("velocity", n, active);
}

bool checkBeams(Rules& r)
{
	const int n = KXBeamManager::MAX_BEAMS;
	const char* active = r.array("beamActive", D_BOOL, n);
	return active && r.positions("beamStartPt", D_POINT3DF, n, active);
}

bool checkShots(Rules& r)
{
	const int n = KXShotManager::MAX_SHOTS;
	const char* active = r.array("active", D_BOOL, n);
	return active && r.positions("pos", D_POINT3DF, n, active) && r.positions("lastPos", D_POINT3DF, n, active) &&
		   r.velocities("velocity", n, active);
}

bool checkSpaceJunk(Rules& r)
{
	const int lastType = r.getLimits().numJunkTypes >= 0 ? r.getLimits().numJunkTypes - 1 : INT_MAX;
	const int slots = KXSpaceJunkManager::CONTENT_ARRAY_SIZE;
	int n = 0;
	if (!r.one("numItems", 0, INT_MAX, &n))
	{
		return false;
	}
	// The parallel arrays all have numItems entries, except allContents, which holds
	// CONTENT_ARRAY_SIZE ints per item.
	const char* active = r.array("active", D_BOOL, n);
	std::vector<int> contents;
	if (!active || !r.positions("itemPositions", D_POINT3DF, n, active) || !r.array("itemAngles", D_POINT3DF, n) ||
		!r.velocities("itemVelocity", n, active) || !r.array("itemRotation", D_POINT3DF, n) ||
		!r.array("timer", D_FLOAT, n) || !r.array("startTime", D_FLOAT, n) ||
		!r.ints("type", n, 0, lastType, nullptr, active) ||
		!r.ints("allContents", n * slots, INT_MIN, INT_MAX, &contents) || !r.array("hp", D_INT, n))
	{
		return false;
	}
	for (int i = 0; i < n; i++)
	{
		// Item i's contents start at int i * slots and are read as type, subtype, id and amount.
		// Only an active item with a positive amount names an item to check.
		const int* c = &contents[static_cast<size_t>(i) * slots];
		if (active[i] && c[3] > 0 && !r.item("allContents", i, c[0], c[1], c[2]))
		{
			return false;
		}
	}
	return true;
}

bool checkNPCs(Rules& r)
{
	const char* active = r.array("active", D_BOOL, KXNPCManager::MAX_NPCS);
	// An NPC type is bounded only in active slots; the ship numbers are checked for type and
	// length.
	return active && r.ints("npcType", KXNPCManager::MAX_NPCS, 0, KXNPCManager::NUM_NPC_TYPES - 1, nullptr, active) &&
		   r.array("npcShip", D_INT, KXNPCManager::MAX_NPCS);
}

bool checkPlayer(Rules& r)
{
	// Any int balance passes, negative ones included; only the item's presence, type and length
	// are tested.
	return r.one("credits", INT_MIN, INT_MAX);
}

// MetaData only has to exist and to pass the finite-float walk.
bool checkNothing(Rules&)
{
	return true;
}

struct RecordRule
{
	const char* name;
	bool (*check)(Rules&);
};

// In loading order, so that the fault reported is the first a load would meet.
const RecordRule RECORD_RULES[] = {
	{"MetaData", checkNothing},
	{"GameState", checkGameState},
	{"SystemMissions", checkSystemMissions},
	{"PlayerMissions", checkPlayerMissions},
	{"PlayerWaypoints", checkWaypoints},
	{"StationEquipmentMarkets", checkMarkets},
	{"StationStorage", checkStorage},
	{"StationShipStorage", checkShipStorage},
	{"SystemManager", checkSystemManager},
	{"Player", checkPlayer},
	{"SystemShips", checkSystemShips},
	{"Missiles", checkMissiles},
	{"Beams", checkBeams},
	{"Shots", checkShots},
	{"SpaceJunk", checkSpaceJunk},
	{"NPCs", checkNPCs},
};
// Adding a save record without a rule, or a rule without a record, stops the build.
static_assert(sizeof(RECORD_RULES) / sizeof(RECORD_RULES[0]) == KXGameManager::NUM_SAVE_RECORDS,
			  "a rule for every record");
} // namespace

// Stops at the first record that is missing or fails. why receives the fault text, which is empty
// when every record passes.
bool KXSaveCheck::check(const ObjectBlobList& save, const KXSaveLimits& limits, std::string* why)
{
	std::string fault;
	for (const RecordRule& rule : RECORD_RULES)
	{
		// getBlob is reached only for a name hasBlob reports, and a missing record is itself the
		// fault.
		const ObjectBlob* record = save.hasBlob(rule.name) ? save.getBlob(rule.name) : nullptr;
		if (!record)
		{
			fault = std::string("no \"") + rule.name + "\" record";
			break;
		}
		const std::string name = rule.name;
		Rules rules(*record, name, "", limits, fault);
		// A record's own rules run before the float walk, so a range fault is reported ahead of a
		// non-finite value elsewhere in the same record.
		if (!rule.check(rules) || !allFinite(*record, rules))
		{
			break;
		}
	}
	if (why)
	{
		*why = fault;
	}
	return fault.empty();
}
