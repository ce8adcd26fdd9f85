// GUIKineticScroll.cpp
#include "GUIKineticScroll.h"

#include <cmath>

namespace
{
constexpr float MAX_MOMENTUM = 1000.0f;  // pixels per second
constexpr float DECELERATION = 250.0f;   // pixels per second per second
constexpr float STOP_MOMENTUM = 5.0f;    // slower than this counts as stopped
constexpr float HOLD_STILL_TIME = 0.1f;  // seconds a held drag keeps its fling
constexpr float MIN_SPRING_STEP = 10.0f; // pixels per frame
constexpr int MIN_INDICATOR = 20;        // pixels
} // namespace

void GUIKineticScroll::press(int x, int y)
{
	touchPos = {static_cast<float>(x), static_cast<float>(y)};
	touching = true;
	scrolled = 0.0f;
	// A press that halts a moving list records that fact and zeroes the momentum before the drag
	// begins.
	scrollStop = momentum != 0.0f;
	momentum = 0.0f;
}

bool GUIKineticScroll::move(int x, int y)
{
	if (!touching)
	{
		return false;
	}
	moveCoolDown = HOLD_STILL_TIME;
	// Only vertical motion scrolls; x is kept in touchPos but never moves the content.
	float d = static_cast<float>(y) - touchPos.y;
	scrollOffset += d;
	scrolled += d;
	// Momentum follows the whole drag since the press. Dragging 30 and then 20 pixels gives
	// scrolled 50 and momentum 100; a 600-pixel drag would give 1200, clamped to 1000.
	momentum = 2.0f * scrolled;
	if (std::fabs(momentum) > MAX_MOMENTUM)
	{
		momentum = momentum > 0.0f ? MAX_MOMENTUM : -MAX_MOMENTUM;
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

void GUIKineticScroll::wheel(int stepPx, int dir)
{
	float step = static_cast<float>(stepPx * dir);
	// With stepPx 40 and dir +1, the offset drops by 40 toward the start. The step also counts in
	// scrolled, which feeds isTap.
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
			// Slow down towards zero, never past it, whatever the frame time.
			float slowed = std::fabs(momentum) - DECELERATION * dt;
			if (slowed < STOP_MOMENTUM)
			{
				momentum = 0.0f;
			}
			else
			{
				momentum = momentum > 0.0f ? slowed : -slowed;
			}
		}
		else
		{
			// While the finger is held, momentum survives only as long as move keeps refreshing
			// the cooldown.
			moveCoolDown -= dt;
			if (moveCoolDown <= 0.0f)
			{
				moveCoolDown = 0.0f;
				momentum = 0.0f;
			}
		}
	}
	// There is no spring-back while held, so a drag can pull the content past either end.
	if (touching)
	{
		return;
	}
	if (scrollOffset < 0.0f)
	{
		momentum = 0.0f;
		float step = std::fabs(scrollOffset) * dt;
		// At offset -50 with a 16 ms frame, the proportional step is 0.8, so the 10-pixel minimum
		// applies. The clamp below keeps the content from passing 0.
		scrollOffset += step > MIN_SPRING_STEP ? step : MIN_SPRING_STEP;
		if (scrollOffset > 0.0f)
		{
			scrollOffset = 0.0f;
		}
	}
	if (scrollOffset > limit)
	{
		momentum = 0.0f;
		float step = (scrollOffset - limit) * dt;
		scrollOffset -= step > MIN_SPRING_STEP ? step : MIN_SPRING_STEP;
		if (scrollOffset < limit)
		{
			scrollOffset = limit;
		}
	}
}

bool GUIKineticScroll::isTap(int cellHeight) const
{
	// The quarter is integer division: cellHeight 50 gives 12, so the drag must stay under 12
	// pixels.
	return std::fabs(scrolled) < static_cast<float>(cellHeight / 4);
}

GUIKineticScroll::Indicator GUIKineticScroll::indicator(int viewPx, int contentPx, int lengthNumeratorPx) const
{
	if (contentPx < 1)
	{
		contentPx = 1;
	}
	float view = static_cast<float>(viewPx);
	// length = lengthNumeratorPx / contentPx * viewPx. A view of 200 over content of 800 with
	// numerator 200 gives 50.
	int length = static_cast<int>(static_cast<float>(lengthNumeratorPx) / static_cast<float>(contentPx) * view);
	if (length > viewPx)
	{
		length = viewPx;
	}
	float f = 1.0f;
	if (length < viewPx)
	{
		float range = static_cast<float>(contentPx - viewPx);
		// f is 1 at offset 0 and 0 at offset contentPx - viewPx. With offset 300 over a range of
		// 600, f is 0.5 and offsetPx is (200 - 50) * 0.5 = 75.
		f = (range - scrollOffset) / range;
	}
	if (f > 1.0f)
	{
		// Past the start, f exceeds 1 and the length shrinks by the overshoot: f 1.2 leaves 80
		// percent of the length.
		length = static_cast<int>((1.0f - (f - 1.0f)) * static_cast<float>(length));
		f = 1.0f;
	}
	else if (f < 0.0f)
	{
		length = static_cast<int>((1.0f + f) * static_cast<float>(length));
		f = 0.0f;
	}
	if (length < MIN_INDICATOR)
	{
		length = MIN_INDICATOR;
	}
	return {static_cast<float>(viewPx - length) * f, length};
}
