// GUISnapScroll.cpp
#include "GUISnapScroll.h"

void GUISnapScroll::press(int x, int y)
{
	touching = true;
	prevMousePos = {x, y};
	// dragged restarts at 0 on each press, so getDragged reports only the current drag's net
	// vertical movement.
	dragged = 0.0f;
}

bool GUISnapScroll::move(int x, int y, int& dx)
{
	dx = 0;
	if (!touching)
	{
		return false;
	}
	// The offset follows the pointer one to one: a pointer moving up 12 pixels (y grows) raises
	// the offset by 12 and moves the content up.
	float dy = static_cast<float>(y - prevMousePos.y);
	offset += dy;
	dragged += dy;
	dx = x - prevMousePos.x;
	prevMousePos = {x, y};
	return true;
}

bool GUISnapScroll::release()
{
	bool wasTouching = touching;
	touching = false;
	return wasTouching;
}

void GUISnapScroll::process(float ms, float speed, int lineHeight, bool endAboveBottom)
{
	if (touching)
	{
		return;
	}
	// Example: speed 4 lines per second, lineHeight 20, ms 16 gives a step of 4 * 20 * 16 / 1000 =
	// 1.28 pixels this frame.
	float step = speed * static_cast<float>(lineHeight) * ms / 1000.0f;
	if (offset < 0.0f)
	{
		offset += step;
		if (offset > 0.0f)
		{
			// Clamped so that the rise stops exactly at 0 instead of overshooting.
			offset = 0.0f;
		}
	}
	else if (endAboveBottom && offset > 0.0f)
	{
		// No clamp here: the fall goes on each frame until the widget's layout stops reporting the
		// end above the bottom.
		offset -= step;
	}
}
