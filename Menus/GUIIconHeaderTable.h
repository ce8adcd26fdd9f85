// GUIIconHeaderTable.h
// A scrolling grid of icons with captions, grouped into titled sections (the
// equipment market).
#pragma once

#include "GUIIconGrid.h"

#include <string>
#include <vector>

class VYXGLImage;

// Each section has a title band and its own rows of cells; each item an icon,
// a caption and an identifier. Cells grow to the largest item, the grid is
// centred across the widget; it scrolls and takes taps as GUIScrollTable. A
// tap on a cell selects (section, index); there is no callback. Usually set
// up once with its sections and refilled with clearSubItems and addItem.
// Owned by its page; icons stay the caller's and must outlive the items that
// show them.
class GUIIconHeaderTable : public GUIIconGrid
{
public:
	GUIIconHeaderTable();
	~GUIIconHeaderTable() override;

	// Appends an empty section with a copy of the title.
	void addHeader(const char* text);
	// Appends an item to a section (icon may be null; caption copied), grows
	// the cells and recomputes the extents; no such section, nothing.
	void addItem(int section, VYXGLImage* icon, const char* text, int id);
	// Replaces a caption; out of range, nothing.
	void modifyItemText(int section, int index, const char* text);
	// Removes an item; the section's later items move down one place. The
	// selection index stays as it was.
	void deleteItem(int section, int index);
	// Empties every section (titles stay), cells back to 32 x 32, no content
	// height and no selection until the next addItem.
	void clearSubItems();
	// Removes every section as well.
	void clearAll();
	// Recomputes the content height and the number of columns from the width.
	void computeExtents();

	// Null, -1 for the id, when the section or index is out of range.
	const char* getItemText(int section, int index) const;
	VYXGLImage* getItemIcon(int section, int index) const;
	int getItemID(int section, int index) const;
	int getNumHeaders() const { return static_cast<int>(sections.size()); }
	// Items in a section, 0 for no such section.
	int getNumItems(int section) const;
	// The selection, -1 and -1 for none; its id is 0 when it names no item.
	int getSelectedHeader() const { return selectedHeader; }
	int getSelectedIdx() const { return selectedIdx; }
	int getSelectedID() const;
	// Selects (section, index) as a tap would; -1, -1 clears the selection.
	void setSelected(int section, int index)
	{
		selectedHeader = section;
		selectedIdx = index;
	}

	void draw() const override;

protected:
	bool selectAt(int x, int y) override;

private:
	struct Item
	{
		std::string text;
		VYXGLImage* icon; // borrowed from the caller
		int id;
	};
	struct Section
	{
		std::string title;
		std::vector<Item> items;
	};
	bool validItem(int section, int index) const;
	// Height of a section's title band.
	int titleBand() const;
	// Finds the cell under a tap; false for none.
	bool itemAt(int x, int y, int& section, int& index) const;

	int selectedHeader = -1;
	int selectedIdx = -1;
	std::vector<Section> sections;
};
