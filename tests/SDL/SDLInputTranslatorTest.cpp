// SDLInputTranslatorTest.cpp
// SDL events made by hand, translated without a window.
#include "Events/JoyButtonEvent.h"
#include "Events/JoystickEvent.h"
#include "Events/KeyEvent.h"
#include "Events/MouseWheelEvent.h"
#include "Events/TQEventQueue.h"
#include "Events/TouchEvent.h"
#include "SDL/SDLInputTranslator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The translator pushes into queue under lock. A screen height of 720 is the value the pointer
// rotation subtracts from: x becomes 720 − y.
class TranslatorTest : public testing::Test
{
protected:
	TranslatorTest()
		: input(&queue, &lock)
	{
		input.setScreenHeight(720);
	}

	// Removes and returns every queued event, oldest first.
	std::vector<std::unique_ptr<GenericEvent>> drain()
	{
		std::vector<std::unique_ptr<GenericEvent>> out;
		GenericEvent* ev = nullptr;
		// Each popped pointer is adopted by a unique_ptr, so the events are deleted when the
		// returned vector goes away.
		while (queue.popEvent(ev))
		{
			out.emplace_back(ev);
		}
		return out;
	}

	void mouseButton(Uint8 type, Uint8 button, Uint16 x, Uint16 y)
	{
		// The event is zeroed first, so any field the helper does not set reads as 0 in the
		// translator.
		SDL_Event e = {};
		e.type = type;
		e.button.button = button;
		e.button.x = x;
		e.button.y = y;
		input.translate(e);
	}

	void mouseMotion(Uint16 x, Uint16 y, Sint16 xrel, Sint16 yrel)
	{
		SDL_Event e = {};
		e.type = SDL_MOUSEMOTION;
		e.motion.x = x;
		e.motion.y = y;
		e.motion.xrel = xrel;
		e.motion.yrel = yrel;
		input.translate(e);
	}

	void axis(Uint8 axisNumber, Sint16 value)
	{
		SDL_Event e = {};
		e.type = SDL_JOYAXISMOTION;
		e.jaxis.axis = axisNumber;
		e.jaxis.value = value;
		input.translate(e);
	}

	void hat(Uint8 value)
	{
		SDL_Event e = {};
		e.type = SDL_JOYHATMOTION;
		e.jhat.value = value;
		input.translate(e);
	}

	TQEventQueue queue;
	std::mutex lock;
	SDLInputTranslator input;
};

template <typename T> const T& as(const std::unique_ptr<GenericEvent>& ev)
{
	// A reference dynamic_cast throws std::bad_cast when the event has another type, so a wrong
	// type fails the test instead of reading garbage.
	return dynamic_cast<const T&>(*ev);
}
} // namespace

TEST_F(TranslatorTest, KeyPressAndRelease)
{
	SDL_Event e = {};
	e.type = SDL_KEYDOWN;
	e.key.keysym.sym = SDLK_a;
	e.key.keysym.unicode = 'a';
	// A key press returns true, meaning keep running. The release is sent with unicode 0 and still
	// carries the same key.
	EXPECT_TRUE(input.translate(e));
	e.type = SDL_KEYUP;
	e.key.keysym.unicode = 0;
	input.translate(e);
	auto events = drain();
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0]->type, TQE_KEYDOWN);
	EXPECT_EQ(as<KeyEvent>(events[0]).key, SDLK_a);
	EXPECT_EQ(as<KeyEvent>(events[0]).unicode, 'a');
	EXPECT_EQ(events[1]->type, TQE_KEYUP);
	EXPECT_EQ(as<KeyEvent>(events[1]).key, SDLK_a);
}

// The press at (100, 20) becomes (720 − 20, 100) = (700, 100). The drag to (110, 25) becomes (695,
// 110), with dx = −yrel = −5 and dy = xrel = 10. Motion after the release reports button -1.
TEST_F(TranslatorTest, PointerIsTurnedAQuarterTurn)
{
	mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20);
	mouseMotion(110, 25, 10, 5);
	mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 25);
	mouseMotion(120, 25, 10, 0);
	auto events = drain();
	ASSERT_EQ(events.size(), 4u);

	const auto& down = as<TouchEvent>(events[0]);
	EXPECT_EQ(down.type, TQE_TOUCHDOWN);
	EXPECT_EQ(down.button, 1);
	EXPECT_EQ(down.x, 700);
	EXPECT_EQ(down.y, 100);

	const auto& drag = as<TouchEvent>(events[1]);
	EXPECT_EQ(drag.type, TQE_TOUCHMOVE);
	EXPECT_EQ(drag.button, 1);
	EXPECT_EQ(drag.x, 695);
	EXPECT_EQ(drag.y, 110);
	EXPECT_EQ(drag.dx, -5);
	EXPECT_EQ(drag.dy, 10);

	EXPECT_EQ(events[2]->type, TQE_TOUCHUP);
	EXPECT_EQ(as<TouchEvent>(events[3]).button, -1);
	EXPECT_EQ(input.getCurButton(), -1);
}

// Wheel up arrives as TQE_MOUSEWHEELDOWN with wheelDir 1, and wheel down with wheelDir -1. The
// coordinates are not rotated, and the two button releases queue nothing.
TEST_F(TranslatorTest, WheelNotchesAreUnturnedAndReleasesDropped)
{
	mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 300, 40);
	mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 300, 40);
	mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 300, 40);
	mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 300, 40);
	auto events = drain();
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0]->type, TQE_MOUSEWHEELDOWN);
	EXPECT_EQ(as<MouseWheelEvent>(events[0]).wheelDir, 1);
	EXPECT_EQ(as<MouseWheelEvent>(events[0]).x, 300);
	EXPECT_EQ(as<MouseWheelEvent>(events[0]).y, 40);
	EXPECT_EQ(as<MouseWheelEvent>(events[1]).wheelDir, -1);
	EXPECT_EQ(input.getCurButton(), -1);
}

// Values within ±3200 count as 0; beyond that the value is divided by 32768. The y axis is flipped
// (−32768 → 1.0) and axis 2 queues nothing, so events[1] carries both axes: x = 16384 / 32768 =
// 0.5.
TEST_F(TranslatorTest, StickDeadZoneAndAxes)
{
	EXPECT_EQ(SDLInputTranslator::axisValue(3200), 0.0f);
	EXPECT_EQ(SDLInputTranslator::axisValue(-3200), 0.0f);
	EXPECT_EQ(SDLInputTranslator::axisValue(3201), 3201.0f / 32768.0f);

	axis(1, -32768);
	axis(0, 16384);
	axis(2, 20000);
	auto events = drain();
	ASSERT_EQ(events.size(), 2u);
	const auto& last = as<JoystickEvent>(events[1]);
	EXPECT_EQ(last.type, TQE_JOYSTICKEVENT);
	EXPECT_EQ(last.x, 0.5f);
	EXPECT_EQ(last.y, 1.0f);
}

// With offset 13, up is button 13 and left is 16. Going from UP to LEFTUP presses 13 again and
// adds 16. CENTERED releases both and prints the state, then the state reads 0.
TEST_F(TranslatorTest, HatDirectionsAreButtonsAfterTheOffset)
{
	input.setHatOffset(13);
	hat(SDL_HAT_UP);
	hat(SDL_HAT_LEFTUP);
	testing::internal::CaptureStdout();
	hat(SDL_HAT_CENTERED);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "HAT UP STATE = 0\n");
	auto events = drain();
	ASSERT_EQ(events.size(), 5u);
	const int types[] = {TQE_JOYBUTTONDOWN, TQE_JOYBUTTONDOWN, TQE_JOYBUTTONDOWN, TQE_JOYBUTTONUP, TQE_JOYBUTTONUP};
	const int buttons[] = {13, 13, 16, 13, 16};
	for (size_t i = 0; i < events.size(); ++i)
	{
		EXPECT_EQ(events[i]->type, types[i]) << i;
		EXPECT_EQ(as<JoyButtonEvent>(events[i]).button, buttons[i]) << i;
	}
	EXPECT_EQ(input.getHatState(), 0);
}

TEST_F(TranslatorTest, QuitAndOtherEvents)
{
	SDL_Event e = {};
	e.type = SDL_QUIT;
	// SDL_QUIT returns false, meaning stop. An unhandled event type returns true and queues
	// nothing, and the lock is free afterwards.
	EXPECT_FALSE(input.translate(e));
	e.type = SDL_ACTIVEEVENT;
	EXPECT_TRUE(input.translate(e));
	EXPECT_EQ(queue.getNumEvents(), 0);
	EXPECT_TRUE(lock.try_lock()); // released after every event
	lock.unlock();
}
