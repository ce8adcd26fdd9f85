// GUIIconTable.cpp
// Cells, extents, taps and drawing of the flat icon grid.
#include "GUIIconTable.h"

#include "VYXGLImage.h"
#include "guihelper.h"
#include "guiscrollhelper.h"

GUIIconTable::GUIIconTable()
	: GUIIconGrid(GUIW_ICON_TABLE)
{
}

GUIIconTable::~GUIIconTable() = default;

void GUIIconTable::addItem(VYXGLImage* icon, const char* text)
{
	// A null caption is stored as an empty string, so getItemText never returns null for an index
	// in range.
	items.push_back({text ? text : "", icon});
	// growCells is given the stored copy, so a null caption is measured as empty. It must run
	// before computeExtents, which reads cellWidth and cellHeight.
	growCells(icon, items.back().text);
	computeExtents();
}

void GUIIconTable::modifyItemText(int index, const char* text)
{
	if (index >= 0 && index < getNumItems())
	{
		items[static_cast<size_t>(index)].text = text ? text : "";
	}
}

void GUIIconTable::deleteItem(int index)
{
	if (index >= 0 && index < getNumItems())
	{
		items.erase(items.begin() + index);
	}
	// The extents are recomputed even for an index out of range; the item count is then unchanged.
	computeExtents();
}

void GUIIconTable::clear()
{
	items.clear();
	selected = -1;
	resetCells();
	computeExtents();
}

void GUIIconTable::computeExtents()
{
	// One row more than drawn when the last row is full; one row when empty.
	totalHeight = cellHeight;
	int x = 0;
	for (size_t i = 0; i < items.size(); i++)
	{
		x += cellWidth;
		// A row ends when one more cell would not fit. With size.x 100 and cellWidth 32, x reaches
		// 32, 64 and then 96; 96 + 32 > 100, so the third item starts a new row height.
		if (x + cellWidth > size.x)
		{
			totalHeight += cellHeight;
			x = 0;
		}
	}
	// Integer division: a width of 100 with 32-pixel cells gives 3 columns.
	numColumns = size.x / cellWidth;
}

const char* GUIIconTable::getItemText(int index) const
{
	return index >= 0 && index < getNumItems() ? items[static_cast<size_t>(index)].text.c_str() : nullptr;
}

VYXGLImage* GUIIconTable::getItemIcon(int index) const
{
	return index >= 0 && index < getNumItems() ? items[static_cast<size_t>(index)].icon : nullptr;
}

int GUIIconTable::itemAt(int x, int y) const
{
	float fx = static_cast<float>(x);
	float fy = static_cast<float>(y);
	float left = static_cast<float>(gridLeft());
	float cx = left;
	// The walk starts at the top row. The first cell's bottom edge is one cell height below the
	// widget's top, raised by the scroll offset, and each new row lies lower because y grows
	// upward.
	float cy = static_cast<float>(pos.y + size.y - cellHeight) + scroll.getScrollOffset();
	float w = static_cast<float>(cellWidth);
	float h = static_cast<float>(cellHeight);
	for (int i = 0; i < getNumItems(); i++)
	{
		// The edges are inclusive, so a tap on a border shared by two cells hits the earlier item.
		if (cy <= fy && fy <= cy + h && cx <= fx && fx <= cx + w)
		{
			return i;
		}
		cx += w;
		// This is the same wrap rule as computeExtents, applied in page pixels from gridLeft.
		if (cx + w > static_cast<float>(pos.x + size.x))
		{
			cx = left;
			cy -= h;
		}
		// A row cut by the bottom edge cannot be tapped (except the first).
		if (static_cast<float>(pos.y) > cy)
		{
			// Every later item lies at or below this cell, so the search ends here.
			return -1;
		}
	}
	return -1;
}

bool GUIIconTable::selectAt(int x, int y)
{
	int item = itemAt(x, y);
	if (item < 0)
	{
		return false;
	}
	// A miss returns before this line, which leaves the earlier selection in place.
	selected = item;
	return true;
}

void GUIIconTable::draw() const
{
	// The panel is both the background and the clip.
	guiBeginClip(bgColor, pos.x, pos.y, size.x, size.y, 2);
	int x = gridLeft();
	int y = static_cast<int>(static_cast<float>(pos.y + size.y - cellHeight) + scroll.getScrollOffset());
	for (int i = 0; i < getNumItems(); i++)
	{
		// Cells at or above the top edge are skipped but still advance the walk, so the visible
		// rows stay in their places.
		if (y < pos.y + size.y)
		{
			const Item& item = items[static_cast<size_t>(i)];
			guiDrawIconCell(font, item.icon, item.text, x, y, cellWidth, cellHeight, cellPadding, i == selected,
							fgColor);
		}
		if (!nextDrawnCell(x, y))
		{
			break;
		}
	}
	// The indicator sits 12 pixels in from the right edge and measures totalHeight against the
	// view height size.y.
	guiDrawScrollIndicator(scroll, pos.x + size.x - 12, pos.y + 2, size.y, totalHeight, size.y);
	guiEndClip();
}
