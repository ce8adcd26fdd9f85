// GUIIconHeaderTable.cpp
// Sections, cells, extents, taps and drawing of the sectioned icon grid.
#include "GUIIconHeaderTable.h"

#include "VYXGLImage.h"
#include "guihelper.h"
#include "guiscrollhelper.h"

GUIIconHeaderTable::GUIIconHeaderTable()
	: GUIIconGrid(GUIW_ICON_HEADER_TABLE)
{
}

GUIIconHeaderTable::~GUIIconHeaderTable() = default;

// Does not recompute the extents. The new section's title band counts only from the next addItem
// or computeExtents.
void GUIIconHeaderTable::addHeader(const char* text)
{
	sections.push_back({text ? text : "", {}});
}

void GUIIconHeaderTable::addItem(int section, VYXGLImage* icon, const char* text, int id)
{
	if (section < 0 || section >= getNumHeaders())
	{
		return;
	}
	std::vector<Item>& items = sections[static_cast<size_t>(section)].items;
	items.push_back({text ? text : "", icon, id});
	// The cells grow before the extents are computed, so the height uses the new cell size.
	growCells(icon, items.back().text);
	computeExtents();
}

bool GUIIconHeaderTable::validItem(int section, int index) const
{
	return section >= 0 && section < getNumHeaders() && index >= 0 &&
		   index < static_cast<int>(sections[static_cast<size_t>(section)].items.size());
}

void GUIIconHeaderTable::modifyItemText(int section, int index, const char* text)
{
	if (validItem(section, index))
	{
		sections[static_cast<size_t>(section)].items[static_cast<size_t>(index)].text = text ? text : "";
	}
}

// The extents are recomputed even when the index is out of range. The cells keep their grown size.
void GUIIconHeaderTable::deleteItem(int section, int index)
{
	if (section < 0 || section >= getNumHeaders())
	{
		return;
	}
	if (validItem(section, index))
	{
		// The section's item count falls with it, so nothing is freed twice.
		std::vector<Item>& items = sections[static_cast<size_t>(section)].items;
		items.erase(items.begin() + index);
	}
	computeExtents();
}

// totalHeight 0 hides the scroll indicator in draw and makes scrollLimit 0.
void GUIIconHeaderTable::clearSubItems()
{
	for (Section& s : sections)
	{
		s.items.clear();
	}
	resetCells();
	totalHeight = 0;
	numColumns = 0;
	selectedHeader = -1;
	selectedIdx = -1;
}

void GUIIconHeaderTable::clearAll()
{
	clearSubItems();
	sections.clear();
}

int GUIIconHeaderTable::titleBand() const
{
	// One line of text with cellPadding above and below.
	return 2 * cellPadding + guiFontHeight(font);
}

// Worked example with width 300, cells 100, and sections of 4 then 2 items. The walk wraps at the
// third item, then again at the second item of section two, because x carries over at 100. That
// counts an extra row beyond the three drawn, on top of the starting cellHeight.
void GUIIconHeaderTable::computeExtents()
{
	// The running width carries on from one section to the next, so the result
	// is never smaller than what is drawn.
	totalHeight = cellHeight;
	int x = 0;
	for (const Section& s : sections)
	{
		totalHeight += titleBand() + cellHeight;
		for (size_t i = 0; i < s.items.size(); i++)
		{
			x += cellWidth;
			if (x + cellWidth > size.x)
			{
				totalHeight += cellHeight;
				x = 0;
			}
		}
	}
	// 300 / 100 = 3 columns. A cell wider than the widget gives 0. gridLeft reads this value, so
	// the size must be set before this runs.
	numColumns = size.x / cellWidth;
}

const char* GUIIconHeaderTable::getItemText(int section, int index) const
{
	if (!validItem(section, index))
	{
		return nullptr;
	}
	return sections[static_cast<size_t>(section)].items[static_cast<size_t>(index)].text.c_str();
}

VYXGLImage* GUIIconHeaderTable::getItemIcon(int section, int index) const
{
	if (!validItem(section, index))
	{
		return nullptr;
	}
	return sections[static_cast<size_t>(section)].items[static_cast<size_t>(index)].icon;
}

int GUIIconHeaderTable::getItemID(int section, int index) const
{
	if (!validItem(section, index))
	{
		return -1;
	}
	return sections[static_cast<size_t>(section)].items[static_cast<size_t>(index)].id;
}

int GUIIconHeaderTable::getNumItems(int section) const
{
	if (section < 0 || section >= getNumHeaders())
	{
		return 0;
	}
	return static_cast<int>(sections[static_cast<size_t>(section)].items.size());
}

// Unlike getItemID's -1, a missing selection answers 0.
int GUIIconHeaderTable::getSelectedID() const
{
	if (!validItem(selectedHeader, selectedIdx))
	{
		return 0;
	}
	return sections[static_cast<size_t>(selectedHeader)].items[static_cast<size_t>(selectedIdx)].id;
}

// Retraces draw's walk (title band, first row, wrapping as nextDrawnCell does), so a hit matches
// what is on screen.
bool GUIIconHeaderTable::itemAt(int x, int y, int& section, int& index) const
{
	float fx = static_cast<float>(x);
	float fy = static_cast<float>(y);
	float left = static_cast<float>(gridLeft());
	float w = static_cast<float>(cellWidth);
	float h = static_cast<float>(cellHeight);
	float bottom = static_cast<float>(pos.y);
	// The top edge in y-up coordinates, raised by the scroll offset.
	float cy = static_cast<float>(pos.y + size.y) + scroll.getScrollOffset();
	for (int s = 0; s < getNumHeaders(); s++)
	{
		cy -= static_cast<float>(titleBand());
		cy -= h;
		float cx = left;
		// A section whose first row lies below the widget ends the search;
		// title bands are never hit.
		if (cy + h < bottom)
		{
			return false;
		}
		const std::vector<Item>& items = sections[static_cast<size_t>(s)].items;
		for (size_t i = 0; i < items.size(); i++)
		{
			// Edges are inclusive, so a tap on a shared edge takes the earlier item.
			if (cy <= fy && fy <= cy + h && cx <= fx && fx <= cx + w)
			{
				section = s;
				index = static_cast<int>(i);
				return true;
			}
			cx += w;
			if (cx + w > static_cast<float>(pos.x + size.x))
			{
				cx = left;
				cy -= h;
			}
			// Stops walking this section once its rows pass below the widget. The next section's
			// first row then lies lower still and ends the search.
			if (cy + h < bottom)
			{
				break;
			}
		}
	}
	return false;
}

// A tap on no cell leaves the selection as it was.
bool GUIIconHeaderTable::selectAt(int x, int y)
{
	int section = -1;
	int index = -1;
	if (!itemAt(x, y, section, index))
	{
		return false;
	}
	selectedHeader = section;
	selectedIdx = index;
	return true;
}

void GUIIconHeaderTable::draw() const
{
	// The panel is both the background and the clip.
	guiBeginClip(bgColor, pos.x, pos.y, size.x, size.y, 2);
	int left = gridLeft();
	// Drawing starts at the widget's top edge, shifted up by the scroll offset, and moves down.
	int y = static_cast<int>(static_cast<float>(pos.y + size.y) + scroll.getScrollOffset());
	for (int s = 0; s < getNumHeaders(); s++)
	{
		const Section& section = sections[static_cast<size_t>(s)];
		y -= titleBand();
		guiDrawShadowedString(font, section.title, left, y + cellPadding, color{1.0f, 1.0f, 1.0f, 1.0f});
		y -= cellHeight;
		// Stops at the first section whose first row is wholly below the widget, so its title may
		// still be drawn.
		if (y + cellHeight < pos.y)
		{
			break;
		}
		int x = left;
		for (size_t i = 0; i < section.items.size(); i++)
		{
			// Rows wholly above the widget are skipped. The clip trims rows that are only partly
			// inside.
			if (y < pos.y + size.y)
			{
				const Item& item = section.items[i];
				bool chosen = s == selectedHeader && static_cast<int>(i) == selectedIdx;
				// The selected cell is drawn highlighted with fgColor.
				guiDrawIconCell(font, item.icon, item.text, x, y, cellWidth, cellHeight, cellPadding, chosen, fgColor);
			}
			if (!nextDrawnCell(x, y))
			{
				break;
			}
		}
	}
	// Between clearSubItems and the next addItem there is no content height,
	// and no indicator.
	if (totalHeight > 0)
	{
		guiDrawScrollIndicator(scroll, pos.x + size.x - 12, pos.y + 2, size.y, totalHeight, size.y);
	}
	guiEndClip();
}
