// KXOreManager.h
// The ore catalogue: every kind of ore the asteroids yield, read from ore.txt.
#pragma once

#include "KX/cataloguehelper.h"

#include <memory>
#include <vector>

class KXOreItem;

// Holds the ores in file line order; an ore's index is its identity (the
// subtype of its item triple). Created by the game manager's start-up and
// owned by it; reached through getOreManager(). The asteroid belts draw an
// ore for every asteroid they make with getRandomOreType.
//
// ore.txt: one ore per line, 6 fields separated by ';': name; weight (kg);
// price; rarity (its share of the pick, the rarities summing to 1); icon
// file below /assets/images/itemicons/; description.
class KXOreManager
{
public:
	static constexpr const char* ORE_FILE = "/assets/systemdata/ore.txt";
	static constexpr int ORE_FIELDS = 6;

	// Reads the ore file with its icons (needs the GL context).
	KXOreManager();
	// Reads the list at file (below the executable's folder), icons made by
	// loadIcon: tests and tools read the catalogue without GL.
	KXOreManager(const char* file, KXIconLoader loadIcon);
	virtual ~KXOreManager();
	KXOreManager(const KXOreManager&) = delete;
	KXOreManager& operator=(const KXOreManager&) = delete;

	// Reads the file. A line with too few fields is skipped with a message; a
	// file that cannot be read leaves the catalogue empty.
	void init();

	int getNumItems() const { return static_cast<int>(items.size()); }
	// Appends the ore and takes ownership of it.
	void addItem(KXOreItem* item);
	// Ore i, owned here; null out of range.
	KXOreItem* getItem(int i) const;
	// Its name (null) and weight (0) the same way.
	const char* getOreName(int i) const;
	int getOreWeight(int i) const;
	// The first ore whose name equals exactly; -1 when none.
	int getOreIdx(const char* name) const;

	// An ore index drawn by rarity from the shared generator: one draw per
	// try, repeated while a draw falls past every ore's band. When no draw
	// can land in a band (no ore of positive rarity) it returns 0 after one
	// draw; -1 (no draw) when the catalogue is empty.
	int getRandomOreType() const;
	// The ore at the drawn index (null for an empty catalogue).
	KXOreItem* getRandomOre() const;
	// The ore that a draw r (0 to 100) picks: the first ore whose band
	// [start, start + 100 * rarity) holds r, bands laid end to end in file
	// order; -1 when r lies past them all.
	int getOreTypeForDraw(float r) const;

private:
	bool hasReachableBand() const;

	std::string file;
	KXIconLoader loadIcon;
	std::vector<std::unique_ptr<KXOreItem>> items;
};
