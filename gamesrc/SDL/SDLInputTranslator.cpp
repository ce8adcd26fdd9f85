// SDLInputTranslator.cpp
#include "SDLInputTranslator.h"

#include "Events/JoyButtonEvent.h"
#include "Events/JoystickEvent.h"
#include "Events/KeyEvent.h"
#include "Events/MouseWheelEvent.h"
#include "Events/TQEventQueue.h"
#include "Events/TouchEvent.h"

#include <cstdio>

namespace
{
constexpr float stickMax = 32768.0f;
// Axis values from -3200 to 3200 read as centred, which is about a tenth of full travel either
// way.
constexpr int deadZone = 3200;

// Hat direction bits in the order they are reported: up, right, down, left.
constexpr int hatBits[4] = {1, 2, 4, 8};

bool isWheel(int button)
{
	// Wheel turns arrive as presses of these buttons. In translate a press becomes one wheel event
	// and the matching release is dropped.
	return button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN;
}
} // namespace

SDLInputTranslator::SDLInputTranslator(TQEventQueue* queue, std::mutex* lock)
	: queue(queue)
	, lock(lock)
{
}

float SDLInputTranslator::axisValue(int v)
{
	if (v >= -deadZone && v <= deadZone)
	{
		return 0.0f;
	}
	// Example: 16384 gives 0.5 and -32768 gives -1.0, while the top value 32767 stays just under
	// 1.
	return static_cast<float>(v) / stickMax;
}

void SDLInputTranslator::pushTouch(int type, int button, int mouseX, int mouseY, int relX, int relY)
{
	auto* ev = new TouchEvent();
	ev->type = type;
	ev->button = button;
	// The pointer is turned a quarter turn: with height 720, (100, 20) becomes (700, 100), and the
	// motion (relX, relY) becomes (-relY, relX).
	ev->x = screenHeight - mouseY;
	ev->y = mouseX;
	ev->dx = -relY;
	ev->dy = relX;
	queue->pushEvent(ev);
}

void SDLInputTranslator::pushJoyButton(int type, int button)
{
	auto* ev = new JoyButtonEvent();
	ev->type = type;
	ev->button = button;
	queue->pushEvent(ev);
}

void SDLInputTranslator::translateHat(int value)
{
	if (value != SDL_HAT_CENTERED)
	{
		// Each set bit pushes a press, even for a direction already held, and the bits gather in
		// hatState until the hat is centred.
		for (int i = 0; i < 4; ++i)
		{
			if (value & hatBits[i])
			{
				pushJoyButton(TQE_JOYBUTTONDOWN, hatOffset + i);
				hatState |= hatBits[i];
			}
		}
		return;
	}
	// Releases come only on return to centre, one for each direction pressed since the last
	// centring.
	for (int i = 0; i < 4; ++i)
	{
		if (hatState & hatBits[i])
		{
			pushJoyButton(TQE_JOYBUTTONUP, hatOffset + i);
			hatState &= ~hatBits[i];
		}
	}
	std::printf("HAT UP STATE = %i\n", hatState);
}

bool SDLInputTranslator::translate(const SDL_Event& event)
{
	if (event.type == SDL_QUIT)
	{
		return false;
	}
	// The lock is held for the whole switch, so every event one SDL event yields is queued under
	// it; SDL_QUIT returns before taking it.
	std::lock_guard<std::mutex> guard(*lock);
	switch (event.type)
	{
	case SDL_KEYDOWN:
	case SDL_KEYUP:
	{
		auto* ev = new KeyEvent();
		ev->type = (event.type == SDL_KEYDOWN) ? TQE_KEYDOWN : TQE_KEYUP;
		ev->key = event.key.keysym.sym;
		ev->unicode = event.key.keysym.unicode;
		queue->pushEvent(ev);
		break;
	}
	case SDL_MOUSEMOTION:
		// Motion carries the held button, or -1 when none is down.
		pushTouch(TQE_TOUCHMOVE, curButton, event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel);
		break;
	case SDL_MOUSEBUTTONDOWN:
		if (isWheel(event.button.button))
		{
			auto* ev = new MouseWheelEvent();
			ev->type = TQE_MOUSEWHEELDOWN;
			ev->wheelDir = (event.button.button == SDL_BUTTON_WHEELUP) ? 1 : -1;
			ev->x = event.button.x;
			ev->y = event.button.y;
			queue->pushEvent(ev);
		}
		else
		{
			pushTouch(TQE_TOUCHDOWN, event.button.button, event.button.x, event.button.y, 0, 0);
			curButton = event.button.button;
		}
		break;
	case SDL_MOUSEBUTTONUP:
		if (!isWheel(event.button.button))
		{
			pushTouch(TQE_TOUCHUP, event.button.button, event.button.x, event.button.y, 0, 0);
			curButton = -1;
		}
		break;
	case SDL_JOYAXISMOTION:
		// Only the first two axes count, and each event sends both last values, so moving one axis
		// resends the other.
		if (event.jaxis.axis <= 1)
		{
			float value = axisValue(event.jaxis.value);
			if (event.jaxis.axis == 0)
			{
				stickX = value;
			}
			else
			{
				stickY = value;
			}
			auto* ev = new JoystickEvent();
			ev->type = TQE_JOYSTICKEVENT;
			ev->stick = 0;
			ev->x = stickX;
			// Negated so that pushing up, which SDL reports as negative, gives a positive y.
			ev->y = -stickY;
			queue->pushEvent(ev);
		}
		break;
	case SDL_JOYHATMOTION:
		translateHat(event.jhat.value);
		break;
	case SDL_JOYBUTTONDOWN:
		pushJoyButton(TQE_JOYBUTTONDOWN, event.jbutton.button);
		break;
	case SDL_JOYBUTTONUP:
		pushJoyButton(TQE_JOYBUTTONUP, event.jbutton.button);
		break;
	default:
		break;
	}
	return true;
}
