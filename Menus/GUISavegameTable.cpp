// GUISavegameTable.cpp
// Rows, taps and drawing of the save-game list.
#include "GUISavegameTable.h"

#include "Support/texthelper.h"
#include "VYXGLImage.h"
#include "guihelper.h"
#include "guiscrollhelper.h"

#include <algorithm>

namespace
{
// Width of the thumbnail column beside the first padding, before the text.
constexpr int THUMBNAIL_COLUMN = 170;
} // namespace

// Padding is 10 pixels and each row is 140 pixels high.
GUISavegameTable::GUISavegameTable()
	: GUIScrollTable(GUIW_SAVEGAME_TABLE, 10, 140)
{
}

GUISavegameTable::~GUISavegameTable() = default;

void GUISavegameTable::addItem(const char* text, VYXGLImage* thumbnail)
{
	// The identifier is the row's index at the time it is added. For example, the third row added
	// gets 2.
	addItem(text, thumbnail, getNumItems());
}

void GUISavegameTable::addItem(const char* text, VYXGLImage* thumbnail, int id)
{
	// Null text becomes empty, which gives a row with no lines.
	rows.push_back({splitString(text ? text : "", "\n"), thumbnail, id});
}

int GUISavegameTable::getSelectedUID() const
{
	return getUID(selected);
}

int GUISavegameTable::getUID(int row) const
{
	return row >= 0 && row < getNumItems() ? rows[static_cast<size_t>(row)].id : 0;
}

std::vector<std::string> GUISavegameTable::getLines(int row) const
{
	return row >= 0 && row < getNumItems() ? rows[static_cast<size_t>(row)].lines : std::vector<std::string>();
}

void GUISavegameTable::clear()
{
	rows.clear();
	// The selection goes too, as its index would otherwise point past the rows.
	selected = -1;
}

float GUISavegameTable::rowBottom(int i) const
{
	// Row 0 sits just under the top edge, and a larger scroll offset raises every row. For
	// example, with pos.y 0, height 500 and offset 0, row 0's bottom is 358 and row 1's is 218.
	float top = static_cast<float>(pos.y + size.y - cellHeight - 2) + scroll.getScrollOffset();
	return top - static_cast<float>(i * cellHeight);
}

int GUISavegameTable::rowAt(int y) const
{
	float fy = static_cast<float>(y);
	for (int i = 0; i < getNumItems(); i++)
	{
		float bottom = rowBottom(i);
		// Both ends are inclusive, so a y exactly on a shared edge goes to the upper row, which is
		// found first.
		if (bottom <= fy && fy <= bottom + static_cast<float>(cellHeight))
		{
			return i;
		}
	}
	return -1;
}

float GUISavegameTable::scrollLimit() const
{
	// For example, 5 rows of 140 pixels in a 500-pixel table can scroll 700 - 496 = 204 pixels. A
	// list that fits gives 0.
	int limit = getNumItems() * cellHeight - (size.y - 4);
	return static_cast<float>(std::max(0, limit));
}

bool GUISavegameTable::selectAt(int x, int y)
{
	int row = rowAt(y);
	if (row < 0)
	{
		return false;
	}
	selected = row;
	return true;
}

void GUISavegameTable::drawRow(const Row& row, bool chosen, int y) const
{
	int p = cellPadding;
	if (chosen)
	{
		guiDrawRoundedRect(fgColor, pos.x + p, y, size.x - 2 * p, cellHeight, 2);
	}
	if (row.thumbnail)
	{
		// The thumbnail sits 2 paddings in from the left edge, moved down by half its height from
		// the row's middle.
		row.thumbnail->setPos(pos.x + 2 * p, y + cellHeight / 2 - row.thumbnail->getHeight() / 2);
		row.thumbnail->draw();
	}
	// The lines form a block centred on the row, beside the thumbnail column.
	int fontHeight = guiFontHeight(font);
	int block = static_cast<int>(row.lines.size()) * (fontHeight + 2);
	int x = pos.x + 4 * p + THUMBNAIL_COLUMN;
	// The first line's baseline is set so the block is centred. For example, 3 lines with a
	// 16-pixel font make a 54-pixel block, and the first line sits at y + 70 + 27 - 16 = y + 81.
	int lineY = y + cellHeight / 2 + block / 2 - fontHeight;
	for (const std::string& line : row.lines)
	{
		guiDrawShadowedString(font, line, x, lineY, textColor);
		lineY -= fontHeight + 2;
	}
}

void GUISavegameTable::draw() const
{
	guiDrawRoundedRect(bgColor, pos.x, pos.y, size.x, size.y, 2);
	guiBeginClip(bgColor, pos.x + 2, pos.y + 2, size.x - 4, size.y - 4, 2);
	// Rows are drawn 2 pixels lower than rowBottom reports for taps.
	int y0 = static_cast<int>(static_cast<float>(pos.y + size.y - cellHeight - 4) + scroll.getScrollOffset());
	int fontHeight = guiFontHeight(font);
	for (int i = 0; i < getNumItems(); i++)
	{
		int y = y0 - i * cellHeight;
		// This skips rows wholly outside the view; the clip trims rows that are partly inside.
		if (y > pos.y + size.y || y + fontHeight < 0)
		{
			continue;
		}
		drawRow(rows[static_cast<size_t>(i)], i == selected, y);
	}
	// Content is counted as at least one row, even when the list is empty.
	int content = std::max(cellHeight, cellHeight * getNumItems());
	// The length takes the whole widget's height over the content.
	guiDrawScrollIndicator(scroll, pos.x + size.x - 14, pos.y + 4, size.y - 4, content, size.y);
	guiEndClip();
}
