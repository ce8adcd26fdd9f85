// KeyEvent.h
// A key press or release: the SDL key symbol and the typed character.
#pragma once

#include "Events/GenericEvent.h"

class KeyEvent : public GenericEvent
{
public:
	int key = 0;	 // SDL key symbol
	int unicode = 0; // translated 16-bit character, 0 when none
};
