// KXSaveCheck.h
// The one check a save file's records pass before a load changes anything.
#pragma once

#include <functional>
#include <string>

class ObjectBlobList;

// What the values of a save are held against: the sizes of the catalogues
// the running game has loaded. A size below 0, or no isItem, leaves that
// check out (a reader without the catalogue, such as a tool).
struct KXSaveLimits
{
	int numStars = -1;
	int numAsteroidTypes = -1;
	int numOreKinds = -1;
	int numJunkTypes = -1;
	// Whether an item triple names a record of its catalogue.
	std::function<bool(int type, int subType, int id)> isItem;
};

// Checks a read save file as a whole, with no window, GL or world needed:
// every record a load applies is present; every count matches the bytes of
// the arrays it sizes, and stays within its pool; every float is finite;
// positions lie within a system's extent, speeds and scales within what the
// game produces; the clock lies in the game's calendar; kinds and indices lie
// within their catalogues; inventory lines hold amounts of at least 1. The
// loader runs it before the first record is applied, so a save that fails
// leaves the running game as it was.
class KXSaveCheck
{
public:
	// Latest game clock a save may hold, in game minutes: the calendar runs
	// from 6400 to the end of 6499.
	static constexpr int MAX_GAME_MINUTES = 100 * 525600;
	// Farthest a saved object may lie from the star on either axis of the
	// flight plane, in units: a hundred times the widest system, and the
	// physics glue's own extent.
	static constexpr float MAX_COORDINATE = 1.0e7f;
	// Fastest a saved object may move, in units per second.
	static constexpr float MAX_SPEED = 1.0e5f;
	// Most ship slots a system holds: the player, every NPC and the ships
	// that missions bring in.
	static constexpr int MAX_SHIP_SLOTS = 512;

	// True when the save can be loaded; otherwise false with one line in why:
	// record "<name>", item "<key>" (a nested item as "<outer>/<key>"), and
	// what is wrong with it.
	static bool check(const ObjectBlobList& save, const KXSaveLimits& limits, std::string* why);
};
