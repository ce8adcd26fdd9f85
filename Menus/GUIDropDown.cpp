// GUIDropDown.cpp
// Opening, choosing, scrolling and drawing of the drop-down.
#include "GUIDropDown.h"

#include "VYXOpenGL.h"
#include "guihelper.h"
#include "guiscrollhelper.h"

#include <GL/gl.h>

#include <algorithm>

// openHeight reads cellHeight and visibleRows, which are declared before it and so are already
// set: 32 x 8 = 256. Declaring openHeight above them would read unset values.
GUIDropDown::GUIDropDown()
	: audio(guiAudioManager())
	, openHeight(cellHeight * visibleRows)
{
	type = GUIW_DROPDOWN;
}

GUIDropDown::~GUIDropDown() = default;

void GUIDropDown::setClickFunc(void (*func)(int))
{
	clickFunc = func;
}

void GUIDropDown::setFont(CFont* f)
{
	font = f;
}

void GUIDropDown::addItem(const char* text)
{
	dropDownData.emplace_back(text ? text : "");
}

// An index out of range is ignored. -1 clears the choice.
void GUIDropDown::setSelected(int index)
{
	if (index >= -1 && index < getNumItems())
	{
		selected = index;
	}
}

void GUIDropDown::clear()
{
	dropDownData.clear();
	selected = -1;
}

// y grows upward and pos is the control's lower-left corner, so the open list occupies pos.y -
// openHeight up to pos.y.
bool GUIDropDown::contains(int x, int y) const
{
	int below = open ? openHeight : 0;
	return x >= pos.x && x <= pos.x + size.x && y >= pos.y - below && y <= pos.y + size.y;
}

// Never less than one cell, so the indicator gets a non-zero content height even for an empty
// list.
int GUIDropDown::contentHeight() const
{
	return std::max(cellHeight, cellHeight * getNumItems());
}

float GUIDropDown::scrollLimit() const
{
	// 12 entries: 384 - 252 = 132. With 5 entries the result is negative and is held at 0.
	return static_cast<float>(std::max(0, getNumItems() * cellHeight - (openHeight - 4)));
}

float GUIDropDown::entryBottom(int i) const
{
	// Entry 0's lower edge is 2 pixels plus one cell below the control, and scrolling raises every
	// entry. With pos.y 300 and no scroll, entry 0 sits at 266 and entry 1 at 234.
	return static_cast<float>(pos.y - cellHeight - 2) + scroll.getScrollOffset() - static_cast<float>(i * cellHeight);
}

int GUIDropDown::entryAt(int y) const
{
	float fy = static_cast<float>(y);
	// Neighbouring entries share an edge; there the lower index is returned.
	for (int i = 0; i < getNumItems(); i++)
	{
		float bottom = entryBottom(i);
		if (bottom <= fy && fy <= bottom + static_cast<float>(cellHeight))
		{
			return i;
		}
	}
	return -1;
}

void GUIDropDown::process(float ms)
{
	// A closed list keeps its scroll as it was.
	if (open)
	{
		scroll.process(ms, scrollLimit());
	}
}

bool GUIDropDown::mouseDown(int x, int y, int button)
{
	if (!contains(x, y))
	{
		return false;
	}
	scroll.press(x, y);
	return true;
}

bool GUIDropDown::mouseMove(int x, int y)
{
	if (!open)
	{
		return false;
	}
	return scroll.move(x, y);
}

bool GUIDropDown::mouseUp(int x, int y, int button)
{
	// Released on every call, so the scroll's press state is reset even when the release lands
	// outside the control.
	bool pressedHere = scroll.release();
	if (!contains(x, y) || !pressedHere)
	{
		return false;
	}
	// A drag inside the list is taken and does nothing more.
	if (!scroll.isTap(cellHeight))
	{
		return true;
	}
	if (!open)
	{
		guiPlaySound(audio, "ui_buttondown");
		open = true;
		return true;
	}
	// A tap that only halted a coasting list closes it without choosing.
	int entry = scroll.stoppedCoasting() ? -1 : entryAt(y);
	open = false;
	if (entry >= 0)
	{
		selected = entry;
		guiPlaySound(audio, "ui_buttondown");
		if (clickFunc)
		{
			clickFunc(selected);
		}
	}
	return true;
}

bool GUIDropDown::mouseWheel(int x, int y, int dir)
{
	// Accepts the wheel over the control and over a band below it as tall as the content, not as
	// tall as openHeight.
	if (!open || x < pos.x || x > pos.x + size.x || y < pos.y - contentHeight() || y > pos.y + size.y)
	{
		return false;
	}
	scroll.wheel(cellHeight, dir);
	return true;
}

void GUIDropDown::drawOpenList() const
{
	// The list's background and clip are inset 2 pixels inside the open area.
	guiBeginClip(bgColor, pos.x + 2, pos.y - openHeight + 2, size.x - 4, openHeight - 4, 2);
	int y0 = static_cast<int>(entryBottom(0));
	// Offset that centres one line of text vertically in its cell.
	int textOffset = cellHeight / 2 - guiFontHeight(font) / 2;
	for (int i = 0; i < getNumItems(); i++)
	{
		int y = y0 - i * cellHeight;
		if (i == selected)
		{
			guiDrawRoundedRect(fgColor, pos.x + 2, y, size.x - 4, cellHeight, 2);
		}
		guiDrawShadowedString(font, dropDownData[static_cast<size_t>(i)], pos.x + 18, y + textOffset, textColor);
	}
	int view = openHeight - 4;
	guiDrawScrollIndicator(scroll, pos.x + size.x - 14, pos.y - openHeight + 4, view, contentHeight(), view);
	guiEndClip();
}

void GUIDropDown::drawArrow() const
{
	// A downward chevron with a one-pixel shadow below it.
	int ax = pos.x + size.x - 19;
	// The chevron's point is 8 below ay and its arms reach 8 either side. The black copy is one
	// pixel lower, forming the shadow.
	int ay = pos.y + size.y / 2 + 4;
	glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
	drawLine(ax - 8, ay - 1, ax, ay - 9);
	drawLine(ax + 8, ay - 1, ax, ay - 9);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	drawLine(ax - 8, ay, ax, ay - 8);
	drawLine(ax + 8, ay, ax, ay - 8);
}

void GUIDropDown::draw() const
{
	if (open)
	{
		// The open background covers the control and the list below it in one rect.
		guiDrawRoundedRect(bgColor, pos.x, pos.y - openHeight, size.x, size.y + openHeight, 2);
	}
	else
	{
		guiDrawRoundedRect(bgColor, pos.x, pos.y, size.x, size.y, 2);
	}
	if (selected >= 0)
	{
		guiDrawShadowedString(font, dropDownData[static_cast<size_t>(selected)], pos.x + 16,
							  pos.y + size.y / 2 - guiFontHeight(font) / 2, textColor);
	}
	if (open)
	{
		drawOpenList();
	}
	drawArrow();
}
