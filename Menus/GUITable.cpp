// GUITable.cpp
#include "GUITable.h"

#include "VYXGLImage.h"
#include "guihelper.h"

#include <utility>

namespace
{
// The header band's height in pixels, applied by setHeaders.
constexpr int HEADER_HEIGHT = 32;
// The narrowest icon column in pixels, used even when no row has an icon.
constexpr int MIN_ICON_COLUMN = 32;
} // namespace

GUITable::GUITable()
	: GUIScrollTable(GUIW_TABLE, 3, 32)
{
}

GUITable::~GUITable() = default;

void GUITable::setNumColumns(int n)
{
	// A negative count becomes 0. The widths are reset to 0 for every column, so they grow again
	// from the text added afterwards.
	numColumns = n > 0 ? n : 0;
	columnWidth.assign(numColumns, 0);
}

void GUITable::growColumn(int column, const std::string& text)
{
	// Without a font the width is 0, so text added before the page gives the font leaves its
	// column 0 wide. column is not checked here, so callers keep it within 0 .. numColumns - 1.
	int width = guiStringWidth(font, text);
	if (width > columnWidth[column])
	{
		columnWidth[column] = width;
	}
}

void GUITable::setHeaders(std::vector<std::string> texts)
{
	// Padding with empty strings, or dropping the extra texts, ensures headers[c] exists for every
	// column that draw reads.
	texts.resize(numColumns);
	headers = std::move(texts);
	hasHeaders = true;
	headerHeight = HEADER_HEIGHT;
	for (int c = 0; c < numColumns; c++)
	{
		growColumn(c, headers[c]);
	}
}

void GUITable::addItem(std::vector<std::string> cells, VYXGLImage* icon)
{
	// The default identifier is the row's index at append time: the third row added gets 2, and
	// after clear the identifiers start again at 0.
	addItem(std::move(cells), icon, static_cast<int>(rows.size()));
}

void GUITable::addItem(std::vector<std::string> cells, VYXGLImage* icon, int id)
{
	cells.resize(numColumns);
	for (int c = 0; c < numColumns; c++)
	{
		growColumn(c, cells[c]);
	}
	// Each cell starts in the table's text colour, with one colour per column, so setCellColor can
	// index it directly.
	rows.push_back({std::move(cells), std::vector<color>(numColumns, textColor), icon, id});
}

void GUITable::changeCell(int row, int column, const std::string& text)
{
	if (row < 0 || row >= getNumItems() || column < 0 || column >= numColumns)
	{
		return;
	}
	// Copy first: text may be the cell's own string.
	std::string copy = text;
	growColumn(column, copy);
	// Widths only grow: replacing a column's widest text with a shorter one keeps the old width.
	rows[row].cells[column] = std::move(copy);
}

std::string GUITable::getCell(int row, int column) const
{
	// The column is checked against the row's own cell count, which addItem made equal to
	// numColumns.
	if (row < 0 || row >= getNumItems() || column < 0 || column >= static_cast<int>(rows[row].cells.size()))
	{
		return std::string();
	}
	return rows[row].cells[column];
}

int GUITable::getColumnWidth(int column) const
{
	return column >= 0 && column < numColumns ? columnWidth[column] : 0;
}

void GUITable::setCellColor(int row, int column, color c)
{
	if (row >= 0 && row < getNumItems() && column >= 0 && column < numColumns)
	{
		rows[row].colors[column] = c;
	}
}

void GUITable::setRowIdentifier(int row, int id)
{
	if (row >= 0 && row < getNumItems())
	{
		rows[row].id = id;
	}
}

int GUITable::getRowIdentifier(int row) const
{
	// 0 is also a possible real identifier, so 0 alone does not prove the row was out of range.
	return row >= 0 && row < getNumItems() ? rows[row].id : 0;
}

void GUITable::setSelected(int row)
{
	// An out-of-range row is ignored and leaves the selection as it was.
	if (row >= -1 && row < getNumItems())
	{
		selected = row;
	}
}

void GUITable::clear()
{
	rows.clear();
	selected = -1;
}

float GUITable::scrollLimit() const
{
	// Example: 10 rows of 32 pixels, size.y 200 and headerHeight 32 give 320 - (200 - 32 - 4) =
	// 156 pixels of scroll. The 4 matches the view height that draw clips to.
	int limit = getNumItems() * cellHeight - (size.y - headerHeight - 4);
	return limit > 0 ? static_cast<float>(limit) : 0.0f;
}

bool GUITable::selectAt(int x, int y)
{
	// This is the foot of row 0, just under the header band. Each later row sits cellHeight lower,
	// and a positive scroll offset lifts them all.
	float rowBottom = static_cast<float>(pos.y + size.y - cellHeight - headerHeight - 2) + scroll.getScrollOffset();
	float fy = static_cast<float>(y);
	for (int i = 0; i < getNumItems(); i++)
	{
		float bottom = rowBottom - static_cast<float>(i * cellHeight);
		// Both ends are inclusive, so a y on a shared line matches two rows. The first index wins:
		// with rowBottom 400 and cellHeight 32, y 400 selects row 0, not row 1.
		if (bottom <= fy && fy <= bottom + static_cast<float>(cellHeight))
		{
			selected = i;
			return true;
		}
	}
	return false;
}

bool GUITable::mouseUp(int x, int y, int button)
{
	// The callback runs only when the base class reports that it took the release.
	if (!GUIScrollTable::mouseUp(x, y, button))
	{
		return false;
	}
	if (clickFunc)
	{
		clickFunc();
	}
	return true;
}

void GUITable::drawText(const std::string& text, int x, int y, const color& c) const
{
	// A black copy one pixel lower acts as a shadow, then the text is drawn in the cell's colour.
	// The colour's alpha is not passed.
	guiDrawString(font, text, x, y - 1, 0.0f, 0.0f, 0.0f);
	guiDrawString(font, text, x, y, c.r, c.g, c.b);
}

void GUITable::draw() const
{
	guiDrawRoundedRect(bgColor, pos.x, pos.y, size.x, size.y, 2);
	int fontHeight = guiFontHeight(font);
	int iconColumn = MIN_ICON_COLUMN;
	for (const Row& row : rows)
	{
		if (row.icon && row.icon->getWidth() > iconColumn)
		{
			// The header's x start uses the widest icon, at least 32 pixels.
			iconColumn = row.icon->getWidth();
		}
	}

	// The header row is drawn before the clipping, so it is never clipped.
	if (hasHeaders)
	{
		int x = pos.x + 4 * cellPadding + iconColumn;
		// Example: pos.y 0, size.y 300, cellHeight 32, headerHeight 32, font height 16 gives 300 -
		// 32 + 16 - 8 = 276.
		int y = pos.y + size.y - cellHeight + headerHeight / 2 - fontHeight / 2;
		for (int c = 0; c < numColumns; c++)
		{
			drawText(headers[c], x, y, textColor);
			// Header columns advance by the same step as row cells, so both are laid out from
			// columnWidth.
			x += columnWidth[c] + 2 * cellPadding;
		}
	}

	// The rows' view is the table less the header band and a 2-pixel margin on each side.
	int viewHeight = size.y - headerHeight - 4;
	guiBeginClip(bgColor, pos.x + 2, pos.y + 2, size.x - 4, viewHeight, 2);
	// This is the same row-0 foot as in selectAt, so taps hit the rows where they are drawn.
	int y0 =
		static_cast<int>(static_cast<float>(pos.y + size.y - cellHeight - headerHeight - 2) + scroll.getScrollOffset());
	for (int i = 0; i < getNumItems(); i++)
	{
		int y = y0 - i * cellHeight;
		// Rows far outside are skipped. Those partly outside are still drawn, and the clip hides
		// their overflow.
		if (y > pos.y + size.y || y + fontHeight < 0)
		{
			continue;
		}
		const Row& row = rows[i];
		if (i == selected)
		{
			// The selected row's highlight is inset by cellPadding on each side.
			guiDrawRoundedRect(fgColor, pos.x + cellPadding, y, size.x - 2 * cellPadding, cellHeight, 2);
		}
		int textStart = MIN_ICON_COLUMN + 2 * cellPadding;
		if (row.icon)
		{
			// The icon is centred vertically in its row, and the text then starts after the icon's
			// own width.
			row.icon->setPos(pos.x + 2 * cellPadding, y + cellHeight / 2 - row.icon->getHeight() / 2);
			row.icon->draw();
			textStart = row.icon->getWidth() + 2 * cellPadding;
		}
		int x = pos.x + 2 * cellPadding + textStart;
		int textY = y + cellHeight / 2 - fontHeight / 2;
		for (int c = 0; c < numColumns; c++)
		{
			drawText(row.cells[c], x, textY, row.colors[c]);
			x += columnWidth[c] + 2 * cellPadding;
		}
	}

	int contentHeight = cellHeight * getNumItems();
	if (contentHeight < 1)
	{
		// An empty table still counts one row of content for the indicator.
		contentHeight = cellHeight;
	}
	GUIKineticScroll::Indicator bar = scroll.indicator(viewHeight, contentHeight, viewHeight);
	// The scroll indicator is drawn inside the clip, 14 pixels in from the right edge.
	guiDrawRoundedRect({0.0f, 0.0f, 0.0f, 0.5f}, pos.x + size.x - 14,
					   static_cast<int>(bar.offsetPx + static_cast<float>(pos.y + 4)), 10, bar.lengthPx - 4, 4);
	guiEndClip();
}
