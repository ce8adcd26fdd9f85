// GUIIconGrid.cpp
#include "GUIIconGrid.h"

#include "guiscrollhelper.h"

#include <algorithm>

namespace
{
constexpr int MIN_CELL = 32; // size of an empty grid's cells, pixels
constexpr int CELL_PADDING = 8;
} // namespace

GUIIconGrid::GUIIconGrid(int typeCode)
	: GUIScrollTable(typeCode, CELL_PADDING, MIN_CELL)
	, cellWidth(MIN_CELL)
{
}

int GUIIconGrid::gridLeft() const
{
	// Worked example: width 400 with 4 columns of 96 gives 384, so the grid starts at pos.x + 200
	// - 192 = pos.x + 8. It depends on numColumns as last computed by the subclass.
	return pos.x + size.x / 2 - (cellWidth * numColumns) / 2;
}

float GUIIconGrid::scrollLimit() const
{
	return static_cast<float>(std::max(0, totalHeight - size.y));
}

void GUIIconGrid::growCells(const VYXGLImage* icon, const std::string& caption)
{
	guiGrowIconCell(font, icon, caption, cellPadding, cellWidth, cellHeight);
}

void GUIIconGrid::resetCells()
{
	cellWidth = MIN_CELL;
	cellHeight = MIN_CELL;
}

bool GUIIconGrid::nextDrawnCell(int& x, int& y) const
{
	x += cellWidth;
	// Wraps when the next cell's right edge would pass the widget's right edge.
	if (x + cellWidth > pos.x + size.x)
	{
		x = gridLeft();
		y -= cellHeight;
	}
	// True while the new row's top is at or above the widget's bottom edge.
	return y + cellHeight >= pos.y;
}
