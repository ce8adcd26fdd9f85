// ArcadeFixture.h
// What the arcade screens' GL tests share: a square window set up as the game
// sets it up, a configuration with the fonts, a sound manager on OpenAL
// Soft's null device, an input lock and an event queue of its own, a clock the
// test turns by hand, and pointer events placed in the screens' turned frame.
#pragma once

#include "Config/ConfigManager.h"
#include "Events/TQEventQueue.h"
#include "OpenAL/COAL.h"
#include "support/GLTestWindow.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

class ArcadeFixture : public testing::Test
{
protected:
	// The window is square, so the screens' turned frame is the window.
	static constexpr int SIZE = 480;

	void SetUp() override;
	void TearDown() override;

	// The clock the screens read: ticks milliseconds, set by the test.
	static unsigned int clock() { return ticks; }
	static unsigned int ticks;

	// A pointer event at (x, y) of a page manager's context, y counted from
	// the TOP, as the main loop queues it (turned a quarter turn) for a
	// context h pixels high; type TQE_TOUCHDOWN, TQE_TOUCHUP or TQE_TOUCHMOVE.
	void pushTouch(int type, int x, int y, int h = SIZE);
	// A press and a release at the same place.
	void tap(int x, int y, int h = SIZE);
	void pushKey(int type, int key);
	void pushPadButton(int type, int button);

	// The sound buffers playing on any source, as the sound manager set them,
	// and silence on every source.
	std::vector<unsigned int> playingSounds() const;
	void stopSounds();

	TempConfigHome home;
	COAL coal;
	std::unique_ptr<ConfigManager> config;
	ConfigManager* previous = nullptr;
	std::mutex lock;
	TQEventQueue queue;
	int firstSource = -1;
};
