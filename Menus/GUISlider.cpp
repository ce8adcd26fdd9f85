// GUISlider.cpp
#include "GUISlider.h"

#include "guihelper.h"

namespace
{
constexpr float GRAB_DISTANCE = 20.0f; // pixels either side of the knob's centre
constexpr float TAP_STEP = 0.1f;
} // namespace

GUISlider::GUISlider()
{
	type = GUIW_SLIDER;
	// Marked draggable, so a press on the knob can move it by motion.
	draggable = true;
}

void GUISlider::setValue(float v)
{
	if (v < 0.0f)
	{
		v = 0.0f;
	}
	if (v > 1.0f)
	{
		v = 1.0f;
	}
	value = v;
}

float GUISlider::knobCentreX() const
{
	// The knob travels over the width less 30 pixels, starting 15 pixels in. For example, a width
	// of 230 at value 0.5 puts the centre at pos.x + 115.
	return static_cast<float>(pos.x + 15) + static_cast<float>(size.x - 30) * value;
}

void GUISlider::report() const
{
	if (slideFunc)
	{
		slideFunc(value);
	}
}

void GUISlider::draw() const
{
	guiDrawRoundedRect(barColor, pos.x, pos.y, size.x, size.y, 2);
	// The knob's left edge is 4 pixels in. It is a square the bar's height less 8, which makes it
	// look centred on knobCentreX only when the bar is about 30 pixels high.
	int knobX = pos.x + 4 + static_cast<int>(static_cast<float>(size.x - 30) * value);
	guiDrawRoundedRect(buttonColor, knobX, pos.y + 4, size.y - 8, size.y - 8, 2);
}

bool GUISlider::mouseDown(int x, int y, int button)
{
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	clickdown = true;
	float knobX = knobCentreX();
	float fx = static_cast<float>(x);
	// Only a press within 20 pixels of the knob's centre starts a drag; any other press inside
	// waits for release to nudge.
	if (fx > knobX - GRAB_DISTANCE && fx < knobX + GRAB_DISTANCE)
	{
		oldValue = value;
		dragging = true;
	}
	return true;
}

bool GUISlider::mouseMove(int x, int y)
{
	if (!clickdown || !dragging)
	{
		return false;
	}
	// A slider too narrow for the knob to travel keeps its value.
	int travel = size.x - 30;
	if (travel > 0)
	{
		// For example, with a travel of 200, x = pos.x + 65 gives 0.25. setValue holds the result
		// between 0 and 1 when the pointer goes past either end.
		setValue(static_cast<float>(x - pos.x - 15) / static_cast<float>(travel));
	}
	report();
	return true;
}

bool GUISlider::mouseUp(int x, int y, int button)
{
	if (!clickdown)
	{
		return false;
	}
	// The drag ends even when the release is outside the slider.
	dragging = false;
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	// A tap beside the knob nudges it a tenth towards the tap.
	float knobX = knobCentreX();
	float fx = static_cast<float>(x);
	// The distance is measured from the knob's current place. A release within 20 pixels, such as
	// at the end of a drag, leaves the value as it is.
	if (fx > knobX + GRAB_DISTANCE)
	{
		setValue(value + TAP_STEP);
	}
	else if (fx < knobX - GRAB_DISTANCE)
	{
		setValue(value - TAP_STEP);
	}
	// Every release inside reports the value, even when nothing changed.
	report();
	return true;
}
