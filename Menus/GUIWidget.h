// GUIWidget.h
// The base of every on-screen control, and the widget type codes.
#pragma once

#include "primitives.h"

class CFont;

// Type codes. The page reacts to GUIW_ALERT, GUIW_AMOUNT_POPUP (modal: drawn
// last, offered presses first), GUIW_BADGE (small font) and GUIW_DROPDOWN
// (drawn after the ordinary widgets); every other code is an ordinary widget.
constexpr int GUIW_NONE = 0;
constexpr int GUIW_BUTTON = 1;
constexpr int GUIW_IMAGEBUTTON = 2;
constexpr int GUIW_LABEL = 3;
constexpr int GUIW_SLIDER = 4;
constexpr int GUIW_TEXTVIEW = 5;
constexpr int GUIW_LIST = 6;
constexpr int GUIW_ALERT = 7;
constexpr int GUIW_BADGE = 8;
constexpr int GUIW_RADIAL_MENU = 9;
constexpr int GUIW_TABLE = 10;
constexpr int GUIW_ICON_TABLE = 11;
constexpr int GUIW_AMOUNT_POPUP = 12;
constexpr int GUIW_SAVEGAME_TABLE = 13;
constexpr int GUIW_ICON_HEADER_TABLE = 14;
constexpr int GUIW_DROPDOWN = 15;

// A rectangle of the GUI with a type code and a visibility flag. Built with
// new by the code that makes a screen, then handed to GUIPage::addWidget,
// which owns it from then on, gives it its font, draws and processes it every
// frame and offers it pointer input.
//
// Coordinates are whole pixels of the page, origin at the bottom left, y up.
// For most widgets pos is the lower-left corner; a centred label and the
// radial menu use it as their centre.
class GUIWidget
{
public:
	GUIWidget() = default;
	virtual ~GUIWidget() = default;
	GUIWidget(const GUIWidget&) = delete;
	GUIWidget& operator=(const GUIWidget&) = delete;

	// The page hands every widget its font; the font stays the configuration's.
	virtual void setFont(CFont* f) {}
	// Draws in page coordinates; the page has already translated by its offset.
	virtual void draw() const {}
	// Advances animations; ms is the frame time in milliseconds. Runs every
	// frame, also while the widget is hidden.
	virtual void process(float ms) {}

	// Pointer input in page pixels, y up. True when the widget took the event,
	// which stops the page from offering it to later widgets. button is the
	// pointer button of the touch event; dir is +1 for a wheel step up, -1 down.
	virtual bool mouseDown(int x, int y, int button) { return false; }
	virtual bool mouseUp(int x, int y, int button) { return false; }
	virtual bool mouseMove(int x, int y) { return false; }
	virtual bool mouseWheel(int x, int y, int dir) { return false; }
	// No widget takes keys.
	virtual bool keyEvent(char c) { return false; }

	// Plain setters and getters; no argument is checked (a hidden alert waits
	// at a negative y).
	void setPos(int x, int y) { pos = {x, y}; }
	point2di getPos() const { return pos; }
	void setSize(int w, int h) { size = {w, h}; }
	point2di getSize() const { return size; }
	// A margin kept for the owner; no widget reads it.
	void setBorder(int x, int y) { border = {x, y}; }
	point2di getBorder() const { return border; }
	// An identifier for the owner's use; the toolkit never reads it.
	void setuid(int id) { uid = id; }
	int getuid() const { return uid; }
	void setType(int t) { type = t; }
	int getType() const { return type; }
	void setVisible(bool v) { visible = v; }
	bool isVisible() const { return visible; }
	void setDraggable(bool d) { draggable = d; }
	bool isDraggable() const { return draggable; }
	bool isDragging() const { return dragging; }

	// The strict hit test of the toolkit: points on the edges are outside.
	static bool isInside(int x, int y, point2di corner, point2di extent)
	{
		return x > corner.x && x < corner.x + extent.x && y > corner.y && y < corner.y + extent.y;
	}

protected:
	point2di pos = {0, 0};
	point2di size = {0, 0};
	point2di border = {0, 0};
	int uid = -1;
	int type = GUIW_NONE;
	bool visible = true;
	bool draggable = false;
	bool dragging = false;
};
