// KXMapGestures.cpp
// Turning, pinching and clicking on the two maps.
#include "KXMapGestures.h"

#include <cmath>

void KXMapGestures::press(int x, int y, int button)
{
	if (!isTouchButton(button) || numTouches >= MAX_TOUCHES)
	{
		return;
	}
	touches[button - 1] = {static_cast<float>(x), static_cast<float>(y)};
	++numTouches;
	if (numTouches == MAX_TOUCHES)
	{
		wasMultiTouches = true;
		lastTouchDistance = distance(touches[0], touches[1]);
		newTouchDistance = lastTouchDistance;
	}
}

float KXMapGestures::drag(int x, int y, int dx, int dy, int width, int height, float angle)
{
	// Dragging round the middle of the screen turns the map the way the
	// pointer goes round it: which way a motion turns depends on its side.
	float turn = 0.0f;
	if (x > 0 && x <= width / 2)
	{
		turn -= TURN_PER_PIXEL * static_cast<float>(dy);
	}
	else if (x > width / 2)
	{
		turn += TURN_PER_PIXEL * static_cast<float>(dy);
	}
	if (y > 0 && y <= height / 2)
	{
		turn -= TURN_PER_PIXEL * static_cast<float>(dx);
	}
	else if (y > height / 2)
	{
		turn += TURN_PER_PIXEL * static_cast<float>(dx);
	}
	// Turning either way counts against a click.
	mapAngleDelta += std::fabs(turn);
	return clampAngle(angle + turn);
}

float KXMapGestures::pinch(int x, int y, int button)
{
	if (!isPinching() || !isTouchButton(button))
	{
		return 0.0f;
	}
	touches[button - 1] = {static_cast<float>(x), static_cast<float>(y)};
	lastTouchDistance = newTouchDistance;
	newTouchDistance = distance(touches[0], touches[1]);
	return newTouchDistance - lastTouchDistance;
}

bool KXMapGestures::release(int button)
{
	bool click = numTouches == 1 && !wasMultiTouches && mapAngleDelta < CLICK_TURN_LIMIT;
	// A release whose press went elsewhere (to a widget, or before the map
	// opened) finds no touch to end.
	if (isTouchButton(button) && numTouches > 0)
	{
		--numTouches;
	}
	if (numTouches == 0)
	{
		wasMultiTouches = false;
		mapAngleDelta = 0.0f;
	}
	return click;
}
