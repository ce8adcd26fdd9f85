// KXSpecialItemManager.h
// The special-item catalogue: the mission cargo, read from special_items.txt.
#pragma once

#include "KX/cataloguehelper.h"

#include <memory>
#include <string>
#include <vector>

class VYXGLImage;

// Holds the special items by index in file line order; an item's index is
// its identity (the subtype of its item triple), so the file only grows at
// its end. Delivery missions hand these items out by name. Created by the
// game manager's start-up and owned by it; reached through
// getSpecialItemManager().
//
// special_items.txt: one item per line, 4 fields separated by ';': name;
// description; weight (kg); icon file below /assets/images/itemicons/.
class KXSpecialItemManager
{
public:
	static constexpr const char* SPECIAL_ITEMS_FILE = "/assets/systemdata/special_items.txt";
	static constexpr int SPECIAL_ITEM_FIELDS = 4;

	// Reads the special-item file with its icons (needs the GL context).
	KXSpecialItemManager();
	// Reads the list at file (below the executable's folder), icons made by
	// loadIcon: tests and tools read the catalogue without GL.
	KXSpecialItemManager(const char* file, KXIconLoader loadIcon);
	virtual ~KXSpecialItemManager();
	KXSpecialItemManager(const KXSpecialItemManager&) = delete;
	KXSpecialItemManager& operator=(const KXSpecialItemManager&) = delete;

	// Reads the file. A line with too few fields is skipped with a message; a
	// file that cannot be read leaves the catalogue empty.
	void init();

	int getNumItems() const { return static_cast<int>(itemName.size()); }
	// Appends an item with copies of the texts; takes ownership of the icon.
	void addItem(const char* name, const char* description, int weight, VYXGLImage* icon);
	// Index of the first item whose name equals exactly; -1 when none.
	int findItem(const char* name) const;
	// Texts (null), weight in kilograms (0) and icon (null, owned here) of
	// item i; the values in brackets out of range.
	const char* getItemName(int i) const;
	const char* getItemDescription(int i) const;
	int getItemWeight(int i) const;
	VYXGLImage* getItemIcon(int i) const;

private:
	bool isValid(int i) const { return i >= 0 && i < getNumItems(); }

	std::string file;
	KXIconLoader loadIcon;
	std::vector<std::string> itemName;
	std::vector<std::string> itemDescription;
	std::vector<int> itemWeight;
	std::vector<std::unique_ptr<VYXGLImage>> itemIcon;
};
