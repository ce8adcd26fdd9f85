// MouseWheelEvent.h
// One wheel notch: +1 up, -1 down, at the plain (unturned) window position.
#pragma once

#include "Events/GenericEvent.h"

class MouseWheelEvent : public GenericEvent
{
public:
	int wheelDir = 0;
	int x = 0;
	int y = 0;
};
