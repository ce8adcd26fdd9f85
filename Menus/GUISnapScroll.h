// GUISnapScroll.h
// The older drag-and-snap scrolling of the text view and the plain list.
#pragma once

#include "primitives.h"

// No momentum and no wheel: the content follows the pointer while a press of
// the widget lasts, and once released, an offset below 0 (pulled past the
// top) rises back to 0, and a positive offset with the content's end above
// the view's bottom falls back, both at a speed in lines per second that the
// widget sets at the release. The offset is in pixels, positive moving the
// content up. Owned by value by its widget, which does its own hit test.
class GUISnapScroll
{
public:
	// A press inside the widget starts a drag.
	void press(int x, int y);
	// Any press outside the widget ends a drag without a release.
	void cancel() { touching = false; }
	// While a drag lasts (wherever the pointer is) the offset follows the
	// pointer's y; returns the pointer's x movement in dx. False, and nothing
	// done, without a drag.
	bool move(int x, int y, int& dx);
	// Ends the drag; true when one was under way.
	bool release();
	// One frame: the snap-back at speed lines per second of lineHeight pixels.
	// endAboveBottom tells whether the content's end lies above the view's
	// bottom edge, as the widget's last layout found it; the fall has no stop
	// of its own, the next layout ends it.
	void process(float ms, float speed, int lineHeight, bool endAboveBottom);

	float getOffset() const { return offset; }
	// Net vertical drag since the last press, pixels.
	float getDragged() const { return dragged; }
	bool isTouching() const { return touching; }

private:
	float offset = 0.0f;
	float dragged = 0.0f;
	point2di prevMousePos = {0, 0};
	bool touching = false;
};
