// JoyButtonEvent.h
// A pad button or hat direction (hat directions follow the real buttons).
#pragma once

#include "Events/GenericEvent.h"

class JoyButtonEvent : public GenericEvent
{
public:
	int button = 0;
};
