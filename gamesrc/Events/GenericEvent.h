// GenericEvent.h
// The base of every input event. The main loop makes events from SDL input and
// queues them; the frame drains the queue and tells them apart by `type`.
#pragma once

enum
{
	TQE_NONE = 0,
	TQE_TOUCHDOWN = 1,
	TQE_TOUCHUP = 2,
	TQE_TOUCHMOVE = 3,
	TQE_EMPTYEVENT = 4,
	TQE_TEXTEVENT = 5,
	TQE_JOYSTICKEVENT = 6,
	TQE_JOYBUTTONDOWN = 7,
	TQE_JOYBUTTONUP = 8,
	TQE_MOUSEWHEELDOWN = 9,
	TQE_MOUSEWHEELUP = 10,
	TQE_KEYUP = 11,
	TQE_KEYDOWN = 12,
};

class GenericEvent
{
public:
	virtual ~GenericEvent() = default;

	int type = TQE_NONE;
};
