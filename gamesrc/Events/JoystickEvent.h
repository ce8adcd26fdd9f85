// JoystickEvent.h
// The pad's first stick: x and y in -1..1, 0 inside the dead zone, y up.
#pragma once

#include "Events/GenericEvent.h"

class JoystickEvent : public GenericEvent
{
public:
	int stick = 0;
	float x = 0.0f;
	float y = 0.0f;
};
