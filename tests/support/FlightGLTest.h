// FlightGLTest.h
// The fixture of the GL tests that drive the running game: a 1280x720 window
// set up as the game sets it up, a sound manager on OpenAL Soft's null device,
// a first run's configuration in a fresh user folder with its own input lock
// and event queue, and the flight manager built as the main program builds
// it, on a clock the test turns. Input reaches it through the queue as the
// main loop queues it. The galaxy is generated once per suite; every test's
// user folder starts with its cache, as every run after the first finds it.
#pragma once

#include "Config/ConfigManager.h"
#include "Events/TQEventQueue.h"
#include "KX/KXSpaceflightManager.h"
#include "OpenAL/COAL.h"
#include "support/GLTestWindow.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

class GenericEvent;
class KeyboardConfig;

class FlightGLTest : public testing::Test
{
public:
	static constexpr int W = 1280;
	static constexpr int H = 720;

	// Runs f with the standard output captured; what it printed.
	template <typename F> static std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}

protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	void SetUp() override;
	void TearDown() override;

	// One call of the frame ms milliseconds after the last; what it returned.
	int frame(unsigned int ms);
	// Frames of ms each: by default a second of them, long enough for any
	// page slide to end.
	void settle(int frames = 10, unsigned int ms = 100);
	// n frames of ms each, their output swallowed.
	void quietFrames(int n, unsigned int ms);
	// Frames of 50 ms until done() holds; the seconds that took, -1 when it
	// did not within the limit.
	template <typename Condition> float secondsUntil(Condition done, float limit)
	{
		float t = 0.0f;
		while (!done())
		{
			if (t > limit)
			{
				return -1.0f;
			}
			frame(50);
			t += 0.05f;
		}
		return t;
	}

	// Queues an event (which the queue then owns) under the input lock.
	void push(GenericEvent* event);
	// A press (TQE_KEYDOWN) or release (TQE_KEYUP) of the key bound to action.
	void key(int type, int action);
	// A key press as the console reads it: the symbol and its character.
	void typed(int symbol, int unicode);
	// A pointer event at window pixel (x, y), y counted from the top, turned a
	// quarter as the main loop turns it.
	void pointer(int type, int x, int y, int button = 1);
	// A click at a GUI position (y up from the bottom), then frames to act on it.
	void click(int x, int yUp);

	// The name of the page that is up; empty when none is.
	std::string currentPageName() const;
	// Title, then "Main", then "New Game": plain flight, as a player gets there.
	void startFlight();
	// Puts the player's ship at the edge of station 0, unpaused on "Home", and
	// docks there; unpaused on the station hub.
	void dockAtStationZero();

	TempConfigHome home;
	COAL coal;
	TQEventQueue queue;
	std::mutex lock;
	ConfigManager* previous = nullptr;
	std::unique_ptr<ConfigManager> config;
	std::unique_ptr<KXSpaceflightManager> flight;
	KeyboardConfig* keys = nullptr;

private:
	static unsigned int readTicks();
	static unsigned int ticks;
	static std::string galaxyCache;
};
