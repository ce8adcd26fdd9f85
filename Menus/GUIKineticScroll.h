// GUIKineticScroll.h
// The finger-style scrolling shared by the scrolling widgets: drag with
// momentum, coasting that slows to a stop, spring-back past either end, tap
// versus drag, and wheel steps. Also works out the scroll indicator.
#pragma once

#include "primitives.h"

// Owned by value by each scrolling widget, which does its own hit test and
// hands over only the presses and wheel steps inside it. scrollOffset 0 shows
// the start of the content; larger values move the content up.
class GUIKineticScroll
{
public:
	// A press inside the widget: stops any coasting (remembered, so that this
	// press cannot select) and starts a drag.
	void press(int x, int y);
	// Pointer motion, wherever it is; false (nothing done) unless a press of
	// this widget is under way. Momentum is twice the distance dragged since
	// the press, at most 1000 pixels per second.
	bool move(int x, int y);
	// Ends the drag. True when a press of this widget was under way, so that
	// a release can only count as a tap of the widget it was pressed on.
	bool release();
	// One wheel step of stepPx pixels; dir +1 moves toward the start.
	void wheel(int stepPx, int dir);
	// One frame: coasting slows by 250 pixels per second per second and stops
	// at zero; a drag held still for 0.1 s loses its momentum; released past
	// either end the content springs back to 0 or to limit at max(10 pixels,
	// overshoot per second) a frame.
	void process(float ms, float limit);

	// True when the drag since the press stayed under a quarter of a row
	// (integer quarter).
	bool isTap(int cellHeight) const;

	float getScrollOffset() const { return scrollOffset; }
	float getScrolled() const { return scrolled; }
	float getMomentum() const { return momentum; }
	bool isTouching() const { return touching; }
	// The last press stopped a coasting list; such a press selects nothing.
	bool stoppedCoasting() const { return scrollStop; }

	// The scroll indicator of a view viewPx high over content contentPx high
	// (taken as at least 1): its bottom edge above the view's bottom (the
	// caller adds its own origin before truncating) and its length, shrinking while the content is pulled past either
	// end, at least 20 pixels. lengthNumeratorPx is the height whose share the length shows (the view height, or the
	// whole widget for the save-game list).
	struct Indicator
	{
		float offsetPx;
		int lengthPx;
	};
	Indicator indicator(int viewPx, int contentPx, int lengthNumeratorPx) const;

private:
	float scrollOffset = 0.0f;
	float scrolled = 0.0f;
	float momentum = 0.0f;
	float moveCoolDown = 0.0f;
	bool scrollStop = false;
	bool touching = false;
	point2df touchPos = {0.0f, 0.0f};
};
