// GUIKineticScroll.cpp
// Drag, fling, spring-back, snap-back, taps and wheel steps of the scrolling
// widgets, and their scroll indicator.
#include "GUIKineticScroll.h"

#include <algorithm>
#include <cmath>

namespace
{
// Fastest fling, pixels per second.
constexpr float MAX_MOMENTUM = 1000.0f;
// Slow-down of a fling, pixels per second per second.
constexpr float FLING_DECELERATION = 250.0f;
// A fling slower than this stops.
constexpr float MIN_MOMENTUM = 5.0f;
// How long a finger may rest before its fling is dropped, seconds.
constexpr float MOVE_COOL_DOWN = 0.1f;
// Smallest spring-back step, pixels per frame.
constexpr float MIN_SPRING_STEP = 10.0f;
// Shortest indicator bar, pixels.
constexpr int MIN_INDICATOR_LENGTH = 20;
} // namespace

void GUIKineticScroll::press(int x, int y)
{
	touchPos = {static_cast<float>(x), static_cast<float>(y)};
	touching = true;
	scrolled = 0.0f;
	scrollStop = momentum != 0.0f;
	momentum = 0.0f;
}

bool GUIKineticScroll::move(int x, int y)
{
	if (!touching)
	{
		return false;
	}
	moveCoolDown = MOVE_COOL_DOWN;
	float d = static_cast<float>(y) - touchPos.y;
	scrollOffset += d;
	scrolled += d;
	// The fling is twice the distance dragged since the press, not a speed.
	momentum = 2.0f * scrolled;
	if (std::fabs(momentum) > MAX_MOMENTUM)
	{
		momentum = std::copysign(MAX_MOMENTUM, momentum);
	}
	touchPos = {static_cast<float>(x), static_cast<float>(y)};
	return true;
}

bool GUIKineticScroll::release()
{
	bool wasTouching = touching;
	touching = false;
	return wasTouching;
}

void GUIKineticScroll::wheel(int rowHeight, int dir)
{
	float step = static_cast<float>(rowHeight * dir);
	scrolled -= step;
	scrollOffset -= step;
}

void GUIKineticScroll::process(float ms, float limit)
{
	float dt = ms / 1000.0f;
	if (momentum != 0.0f)
	{
		if (!touching)
		{
			scrollOffset += momentum * dt;
			// The slow-down never carries the fling past zero, so a long frame
			// cannot turn it round and set it swinging.
			float slowDown = FLING_DECELERATION * dt;
			if (std::fabs(momentum) <= slowDown)
			{
				momentum = 0.0f;
			}
			else
			{
				momentum -= std::copysign(slowDown, momentum);
			}
			if (std::fabs(momentum) < MIN_MOMENTUM)
			{
				momentum = 0.0f;
			}
		}
		else
		{
			// A finger held still releases without a fling.
			moveCoolDown -= dt;
			if (moveCoolDown <= 0.0f)
			{
				moveCoolDown = 0.0f;
				momentum = 0.0f;
			}
		}
	}
	if (touching)
	{
		return;
	}
	// Spring back past the top, then past the end.
	if (scrollOffset < 0.0f)
	{
		momentum = 0.0f;
		scrollOffset += std::max(MIN_SPRING_STEP, std::fabs(scrollOffset) * dt);
		if (scrollOffset > 0.0f)
		{
			scrollOffset = 0.0f;
		}
	}
	if (scrollOffset > limit)
	{
		momentum = 0.0f;
		scrollOffset -= std::max(MIN_SPRING_STEP, (scrollOffset - limit) * dt);
		if (scrollOffset < limit)
		{
			scrollOffset = limit;
		}
	}
}

void GUIKineticScroll::processSnap(float ms, float speed, int lineHeight, bool endAboveBottom)
{
	if (touching)
	{
		return;
	}
	float step = speed * static_cast<float>(lineHeight) * ms / 1000.0f;
	if (scrollOffset < 0.0f)
	{
		scrollOffset += step;
		if (scrollOffset > 0.0f)
		{
			scrollOffset = 0.0f;
		}
	}
	else if (endAboveBottom && scrollOffset > 0.0f)
	{
		// No stop here: the owner's next layout tells when the end is back down.
		scrollOffset -= step;
	}
}

bool GUIKineticScroll::isTap(int rowHeight) const
{
	return std::fabs(scrolled) < static_cast<float>(rowHeight / 4);
}

bool computeScrollIndicator(float lengthScale, int viewHeight, int contentHeight, float offset,
							GUIScrollIndicator& out)
{
	if (contentHeight < 1)
	{
		return false;
	}
	float view = static_cast<float>(viewHeight);
	int length = static_cast<int>(lengthScale / static_cast<float>(contentHeight) * view);
	if (length > viewHeight)
	{
		length = viewHeight;
	}
	float fraction = 1.0f;
	if (length < viewHeight)
	{
		int range = contentHeight - viewHeight;
		fraction = (static_cast<float>(range) - offset) / static_cast<float>(range);
	}
	// Pulled past the top or past the end: the bar shrinks against that end.
	if (fraction > 1.0f)
	{
		length = static_cast<int>((1.0f - (fraction - 1.0f)) * static_cast<float>(length));
		fraction = 1.0f;
	}
	else if (fraction < 0.0f)
	{
		length = static_cast<int>((1.0f + fraction) * static_cast<float>(length));
		fraction = 0.0f;
	}
	if (length < MIN_INDICATOR_LENGTH)
	{
		length = MIN_INDICATOR_LENGTH;
	}
	out.length = length;
	out.fraction = fraction;
	return true;
}
