// GUIKineticScroll.h
// The finger-style scrolling shared by every scrolling widget of the GUI.
#pragma once

#include "primitives.h"

// Scroll state and arithmetic, no GL. Each scrolling widget (table, icon grids,
// save-game list, drop-down, text view, plain list) owns one, feeds it the
// pointer events that its own hit test accepts, steps it once per frame and
// asks it whether a release was a tap.
//
// The offset is in pixels: 0 shows the content's first row at the top of the
// view, larger values move the content up. The tables pass their scroll limit
// (content height less view height, at least 0) to process(); the text view
// and the plain list use the slower snap-back of processSnap() instead.
class GUIKineticScroll
{
public:
	// A press that the widget accepted, in page pixels. A press that lands
	// while the content is still coasting stops it at once and cannot select.
	void press(int x, int y);
	// A move, wherever the pointer is: while touching, the content follows the
	// pointer's y and the fling momentum is re-armed from the whole drag since
	// the press (twice that distance, at most 1000 pixels per second). False
	// when no press of this widget is under way.
	bool move(int x, int y);
	// Ends the touch. True when a press of this widget was under way, so a
	// release that began elsewhere is never taken for a tap.
	bool release();
	// One wheel step of rowHeight pixels; dir +1 (up) moves the content one row
	// towards its first row. Nothing is clamped: the spring-back returns it.
	void wheel(int rowHeight, int dir);

	// One frame of the tables' scroll (ms in milliseconds): coasting with a
	// deceleration of 250 pixels per second per second that ends at exactly
	// zero whatever the frame time, a held finger that rests 0.1 s dropping its
	// momentum, and, once released, the spring-back into 0 .. limit.
	void process(float ms, float limit);
	// One frame of the text views' snap-back: while released, an offset below 0
	// rises by speed lines per second and stops at 0; otherwise, when the
	// content's end is above the view's bottom (endAboveBottom), a positive
	// offset falls by the same step. lineHeight is the font height in pixels.
	void processSnap(float ms, float speed, int lineHeight, bool endAboveBottom);

	// True when the drag since the press is short enough to be a tap on rows
	// of rowHeight pixels: under a quarter of a row (the quarter in integers).
	bool isTap(int rowHeight) const;
	// The current press stopped a coasting list; such a press selects nothing.
	bool stoppedCoasting() const { return scrollStop; }

	float getOffset() const { return scrollOffset; }
	void setOffset(float offset) { scrollOffset = offset; }
	// Signed drag distance since the last press (wheel steps count too).
	float getScrolled() const { return scrolled; }
	// Free-scroll speed, pixels per second, in the sense of the offset.
	float getMomentum() const { return momentum; }
	bool isTouching() const { return touching; }
	point2df getTouchPos() const { return touchPos; }

private:
	float scrollOffset = 0.0f;
	float scrolled = 0.0f;
	float momentum = 0.0f;
	float moveCoolDown = 0.0f;
	bool scrollStop = false;
	bool touching = false;
	point2df touchPos = {0.0f, 0.0f};
};

// The scroll indicator bar of a scrolling widget, worked out as plain numbers.
// viewHeight is V, contentHeight the height the list would need (at least 1)
// and lengthScale the height the length formula starts from (V for most
// widgets). The bar is `length` pixels long before the widget takes its 4-pixel
// inset, and sits at (V - length) x fraction above the widget's own base: at
// the top when the list is at its start, at the bottom at its end, shrinking
// while the list is pulled past either end; never shorter than 20 pixels.
struct GUIScrollIndicator
{
	int length = 0;
	float fraction = 1.0f;
};

// False (and no bar) when contentHeight is below 1.
bool computeScrollIndicator(float lengthScale, int viewHeight, int contentHeight, float offset,
							GUIScrollIndicator& out);
