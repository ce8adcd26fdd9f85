// KXShipList.h
// Every ship type of the game, read at start-up from the list of ship files.
#pragma once

#include <memory>
#include <string>
#include <vector>

class KXShip;
class VYX;

// The flight manager creates the one list right after the game manager (the
// GL context must exist: loading uploads textures), hands it to the game
// manager (getShipList) and deletes it at exit. A type's id is its index:
// type 0, "Escape Pod", is what a destroyed player ship becomes. Main thread.
class KXShipList
{
public:
	// Keeps the scene (not owned) and loads "/assets/ships/ships.txt".
	explicit KXShipList(VYX* scene);
	// The same from another list file and folder of ship files (full paths).
	KXShipList(VYX* scene, const std::string& listFile, const std::string& shipFolder);
	virtual ~KXShipList();
	KXShipList(const KXShipList&) = delete;
	KXShipList& operator=(const KXShipList&) = delete;

	// Reads the list: one ship file name per line (below the folder), blank
	// lines skipped, each line used as written. A file that cannot be loaded
	// is reported and left out; the ids of the rest follow the list order.
	void init(const std::string& listFile, const std::string& shipFolder);
	// Loads the ship file at path (a full path) as the next type; false, and
	// no type added, when it cannot be loaded.
	bool addShip(const char* path);

	int getNumShips() const { return static_cast<int>(ships.size()); }
	// Type i; null when i is out of range.
	KXShip* getShip(int i) const;
	// The first type, in list order, whose name is exactly name; null / -1
	// when none is.
	KXShip* getShipByName(const char* name) const;
	int getShipIdxByName(const char* name) const;

private:
	VYX* vyx;
	std::vector<std::unique_ptr<KXShip>> ships;
};
