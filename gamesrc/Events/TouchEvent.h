// TouchEvent.h
// A pointer press, release or motion, turned a quarter turn: x counts up from
// the bottom of the window and y is the window x (dx, dy likewise).
#pragma once

#include "Events/GenericEvent.h"

class TouchEvent : public GenericEvent
{
public:
	int button = 0; // SDL mouse button; -1 on motion with no button held
	int x = 0;
	int y = 0;
	int dx = 0;
	int dy = 0;
};
