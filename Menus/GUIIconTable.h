// GUIIconTable.h
// A scrolling grid of icons with captions (the ship inventory).
#pragma once

#include "GUIIconGrid.h"

#include <string>
#include <vector>

class VYXGLImage;

// One flat list of items, each an icon over a caption. Cells grow to the
// largest item added, the number of columns follows from the width, and the
// grid is centred across the widget. Scrolls and takes taps as
// GUIScrollTable; a tap on a cell selects it. There is no callback: the owner
// reads getSelected when it needs the choice. Owned by its page; icons stay
// the caller's and must outlive the items that show them.
class GUIIconTable : public GUIIconGrid
{
public:
	GUIIconTable();
	~GUIIconTable() override;

	// Appends an item (icon by pointer, may be null; caption copied), grows
	// the cells to fit it and recomputes the extents.
	void addItem(VYXGLImage* icon, const char* text);
	// Replaces a caption; the cell size stays. Out of range, nothing.
	void modifyItemText(int index, const char* text);
	// Removes an item; later items move down one place. The cells do not
	// shrink and the selection index stays as it was.
	void deleteItem(int index);
	// Drops every item and the selection; cells back to 32 x 32.
	void clear();
	// Recomputes the content height and the number of columns from the width.
	void computeExtents();

	// Null when out of range.
	const char* getItemText(int index) const;
	VYXGLImage* getItemIcon(int index) const;
	int getSelected() const { return selected; }
	int getNumItems() const { return static_cast<int>(items.size()); }
	int getNumColumns() const { return numColumns; }

	void draw() const override;

protected:
	bool selectAt(int x, int y) override;

private:
	struct Item
	{
		std::string text;
		VYXGLImage* icon; // borrowed from the caller
	};
	// The item under a tap at (x, y), -1 for none.
	int itemAt(int x, int y) const;

	int selected = -1;
	std::vector<Item> items;
};
