// GUIIconGrid.h
// The cells shared by the two icon grids: the flat one and the sectioned one.
#pragma once

#include "GUIScrollTable.h"

#include <string>

class VYXGLImage;

// Every cell of a grid has the same size, grown to the largest icon and
// caption added (from 32 x 32 when empty), and the columns that fit the
// widget's width are centred across it. The subclasses lay out their items
// and work out the content height.
class GUIIconGrid : public GUIScrollTable
{
public:
	point2di getCellSize() const { return {cellWidth, cellHeight}; }
	int getTotalHeight() const { return totalHeight; }
	// Left edge of the centred grid.
	int gridLeft() const;

protected:
	// typeCode is the widget's GUIW_ code.
	explicit GUIIconGrid(int typeCode);

	// Content height less the widget's height, at least 0.
	float scrollLimit() const override;
	// Grows the cells (never shrinks them) to hold the icon (may be null)
	// over its caption.
	void growCells(const VYXGLImage* icon, const std::string& caption);
	// Back to empty 32 x 32 cells.
	void resetCells();
	// Moves (x, y), the lower-left corner of a drawn cell, on to the next
	// cell: along the row, or to the grid's left edge a row down once the
	// next cell would cross the widget's right edge. False when the new row
	// lies wholly below the widget, where drawing stops.
	bool nextDrawnCell(int& x, int& y) const;

	int cellWidth;
	int numColumns = 0;
	int totalHeight = 32;
};
