// KXMapGestures.h
// Pointer gestures shared by the galaxy map and the system map: a drag turns
// the map, two held buttons pinch to zoom, and a short press without turning
// is a click.
#pragma once

#include "primitives.h"

// Owned by each map view; fed the view's pointer input by the flight manager
// while the map is shown. Button 1 is touch 0 and button 2 touch 1; other
// buttons are no touches. Positions are window pixels as the views receive
// them. Main thread only.
class KXMapGestures
{
public:
	// Turning of one drag pixel, in degrees.
	static constexpr float TURN_PER_PIXEL = 0.5f;
	// A release after less turning than this (degrees) is a click.
	static constexpr float CLICK_TURN_LIMIT = 2.0f;
	static constexpr int MAX_TOUCHES = 2;

	// A press of a touch button: counts one more touch while fewer than two
	// are held; the second begins a pinch.
	void press(int x, int y, int button);
	// A drag with fewer than two touches: returns the map's new angle, angle
	// turned by the motion (dy by the side of the screen's vertical middle
	// the pointer is on, dx by the side of the horizontal middle) and wrapped
	// into [0, 360]. width and height are the screen's size in pixels.
	float drag(int x, int y, int dx, int dy, int width, int height, float angle);
	// A motion of touch 0 or 1 while both are held: returns how much the
	// distance between the touches grew (pixels; negative when it shrank).
	float pinch(int x, int y, int button);
	// True when the gesture is a pinch: two touches are held.
	bool isPinching() const { return numTouches >= MAX_TOUCHES; }
	// A release: true when it ends a click (one touch held, no pinch in this
	// gesture, less than CLICK_TURN_LIMIT of turning). A touch button counts
	// one touch less (never below none); with none left the gesture ends.
	bool release(int button);

	int getNumTouches() const { return numTouches; }
	bool wasPinch() const { return wasMultiTouches; }
	// Degrees turned in this gesture, whichever way.
	float getTurning() const { return mapAngleDelta; }

private:
	static bool isTouchButton(int button) { return button == 1 || button == 2; }

	bool wasMultiTouches = false;
	float mapAngleDelta = 0.0f;
	int numTouches = 0;
	point2df touches[MAX_TOUCHES] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
	float lastTouchDistance = 0.0f;
	float newTouchDistance = 0.0f;
};
