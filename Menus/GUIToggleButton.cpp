// GUIToggleButton.cpp
#include "GUIToggleButton.h"

#include "guihelper.h"

GUIToggleButton::GUIToggleButton()
{
	type = GUIW_BUTTON;
	size = {30, 30};
}

void GUIToggleButton::draw() const
{
	guiDrawRoundedRect(buttoncolor, pos.x, pos.y, size.x, size.y, 2);
	// The inside shows white while on or while held down, so a press previews the change. Off, it
	// is black at the frame's alpha.
	color inner = (toggled || clickdown) ? color{1.0f, 1.0f, 1.0f, 1.0f} : color{0.0f, 0.0f, 0.0f, buttoncolor.a};
	guiDrawRoundedRect(inner, pos.x + 3, pos.y + 3, size.x - 6, size.y - 6, 2);
}

bool GUIToggleButton::mouseDown(int x, int y, int button)
{
	// A press outside clears clickdown, so the release that follows cannot toggle.
	clickdown = isInside(x, y, pos, size);
	return clickdown;
}

bool GUIToggleButton::mouseUp(int x, int y, int button)
{
	if (!clickdown)
	{
		return false;
	}
	// clickdown is cleared before the inside test, so a release outside ends the click without
	// toggling.
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	// The state flips before the callback, so the callback receives the new state.
	toggled = !toggled;
	if (toggleFunc)
	{
		toggleFunc(toggled);
	}
	return true;
}
