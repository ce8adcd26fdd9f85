// GUIScrollTable.h
// The base of the tables that scroll with the kinetic scroll and select by a tap.
#pragma once

#include "GUIKineticScroll.h"
#include "GUIWidget.h"

class COAL;

// Shared by the text table, the two icon grids and the save-game list: the
// panel colours, the cell padding and row height, the font, and the pointer
// handling. A press inside the widget (edges included) starts a drag, motion
// drags, a wheel step scrolls one row. A release inside, after a press on this
// widget that moved less than a quarter of a row and did not stop a coasting
// list, is a tap: the subclass selects what lies under it, and a hit plays
// "ui_buttondown".
class GUIScrollTable : public GUIWidget
{
public:
	void setFont(CFont* f) override { font = f; }
	float getScrollOffset() const { return scroll.getScrollOffset(); }

	// One frame of the scroll, held between 0 and scrollLimit().
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;
	bool mouseMove(int x, int y) override;
	bool mouseWheel(int x, int y, int dir) override;

protected:
	// typeCode is the widget's GUIW_ code; padding and rowHeight in pixels.
	GUIScrollTable(int typeCode, int padding, int rowHeight);

	// How far the content can scroll, pixels, at least 0.
	virtual float scrollLimit() const = 0;
	// Selects what lies under a tap at (x, y); false when nothing does.
	virtual bool selectAt(int x, int y) = 0;
	// Inclusive hit test of the widget's rectangle.
	bool contains(int x, int y) const;

	COAL* audio;           // borrowed from the configuration
	CFont* font = nullptr; // borrowed from the configuration
	color bgColor = {0.25f, 0.25f, 0.25f, 0.75f};
	color fgColor = {0.5f, 0.5f, 0.5f, 1.0f};
	int cellPadding;
	int cellHeight;
	GUIKineticScroll scroll;
};
