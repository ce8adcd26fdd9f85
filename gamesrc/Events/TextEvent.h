// TextEvent.h
// A text event; the event owns its text. The game never makes one.
#pragma once

#include "Events/GenericEvent.h"

#include <string>

class TextEvent : public GenericEvent
{
public:
	std::string text;
};
