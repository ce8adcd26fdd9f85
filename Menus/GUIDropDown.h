// GUIDropDown.h
// A one-line control that opens a scrolling list of choices beneath it (the
// key-map and pad-map choosers).
#pragma once

#include "GUIKineticScroll.h"
#include "GUIWidget.h"

#include <string>
#include <vector>

class COAL;

// Shows the chosen entry; a tap opens the list in the band of openHeight
// pixels directly below the control. The list scrolls with the kinetic scroll;
// a tap on an entry chooses it, plays "ui_buttondown", calls the callback
// with its index and closes the list; any other tap on the control or the
// list closes it. The page draws drop-downs after its other widgets so the
// open list lies over them. Owned by its page.
class GUIDropDown : public GUIWidget
{
public:
	GUIDropDown();
	~GUIDropDown() override;

	// Called with the chosen index; a null callback means none.
	void setClickFunc(void (*func)(int));
	void setFont(CFont* f) override;
	// Appends a copy of the text.
	void addItem(const char* text);
	// Accepts -1 .. entries - 1 only; no callback.
	void setSelected(int index);
	int getSelected() const { return selected; }
	// Drops every entry and the choice; the open state and scroll stay.
	void clear();
	bool isOpen() const { return open; }
	int getNumItems() const { return static_cast<int>(dropDownData.size()); }
	// Height of the open list, pixels.
	int getOpenHeight() const { return openHeight; }
	float getScrollOffset() const { return scroll.getScrollOffset(); }
	// How far the open list can scroll.
	float scrollLimit() const;
	// Lower edge of entry i in the open list as a tap sees it.
	float entryBottom(int i) const;

	void draw() const override;
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;
	bool mouseMove(int x, int y) override;
	bool mouseWheel(int x, int y, int dir) override;

private:
	// The control, and while open the list below it; edges included.
	bool contains(int x, int y) const;
	int entryAt(int y) const;
	// Content height of the list, at least one entry.
	int contentHeight() const;
	void drawOpenList() const;
	void drawArrow() const;

	COAL* audio;           // borrowed from the configuration
	CFont* font = nullptr; // borrowed from the configuration
	color bgColor = {0.25f, 0.25f, 0.25f, 0.75f};
	color fgColor = {0.5f, 0.5f, 0.5f, 1.0f};
	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
	int selected = -1;
	int cellHeight = 32;
	GUIKineticScroll scroll;
	int visibleRows = 8;
	bool open = false;
	int openHeight;
	void (*clickFunc)(int) = nullptr;
	std::vector<std::string> dropDownData;
};
