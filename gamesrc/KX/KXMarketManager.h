// KXMarketManager.h
// The goods catalogue: every trade good, read from market.txt.
#pragma once

#include "KX/cataloguehelper.h"

#include <memory>
#include <vector>

class KXMarketItem;

// Holds the goods in file line order; a good's index is its identity (the
// subtype of its item triple) in holds, markets and saves, so the list only
// ever grows at its end. Created by the game manager's start-up and owned by
// it; reached through getMarketManager().
//
// market.txt: one good per line, 16 fields separated by ';': name; weight
// (kg); base price; a word (not read); contraband "yes"; life support "yes";
// five tech modifiers (Low Tech to High Tech); three law modifiers (Anarchy,
// Democracy, Dictatorship); icon file below /assets/images/itemicons/;
// description. Lines starting with '#' are comments.
class KXMarketManager
{
public:
	static constexpr const char* GOODS_FILE = "/assets/systemdata/market.txt";
	static constexpr int GOODS_FIELDS = 16;

	// Reads the goods file with its icons (needs the GL context).
	KXMarketManager();
	// Reads the list at file (below the executable's folder), icons made by
	// loadIcon: tests and tools read the catalogue without GL.
	KXMarketManager(const char* file, KXIconLoader loadIcon);
	virtual ~KXMarketManager();
	KXMarketManager(const KXMarketManager&) = delete;
	KXMarketManager& operator=(const KXMarketManager&) = delete;

	// Reads the file; prints "Adding: <name>\nDescription: <text>\n" for every
	// good. A line with too few fields is skipped with a message; a file that
	// cannot be read leaves the catalogue empty.
	void init();

	int getNumItems() const { return static_cast<int>(items.size()); }
	// Appends the good and takes ownership of it.
	void addItem(KXMarketItem* item);
	// Good i, owned here; null out of range.
	KXMarketItem* getItem(int i) const;
	// The first good whose name equals exactly; null when none.
	KXMarketItem* getItem(const char* name) const;
	// Its index, -1 when none.
	int getItemIdx(const char* name) const;

private:
	std::string file;
	KXIconLoader loadIcon;
	std::vector<std::unique_ptr<KXMarketItem>> items;
};
