// KXJumpSequence.h
// The jump between star systems as the flight view plays it: the order, the
// five-second count with the fade to black, the arrival, and the fade back in
// under the new star's name.
#pragma once

#include "primitives.h"

class KXJumpWorld;

// The flight manager owns one and hands its jump operations to it: the jump
// option of the ship menu gives the order, every world update steps the
// running phase, and the flight view draws the black fade and the arrival
// title from the alphas here. Plain flight -> ordered (count) -> fading out
// -> arrival -> fading in with the title -> plain flight; the world runs on
// throughout. Main thread only.
class KXJumpSequence
{
public:
	// Seconds of the count before the fade; fade and title speed per second;
	// seconds the title holds; units beyond the outermost orbit of arrival.
	static constexpr float COUNT_SECONDS = 5.0f;
	static constexpr float FADE_RATE = 0.75f;
	static constexpr float TITLE_HOLD_SECONDS = 1.0f;
	static constexpr float ARRIVAL_MARGIN = 1000.0f;

	// world: borrowed for the sequence's life.
	explicit KXJumpSequence(KXJumpWorld* world);

	// The jump order. Accepted (true) only in plain flight, with the ship not
	// undocking, a plotted course whose next star is another system within
	// the jump range, fuel in the hold and the ship's drive ready; then the
	// waypoints are cleared and the count starts towards that star. A refused
	// order changes nothing and says nothing.
	bool initJumpOut();
	// One world update of the count and the fade out, ms milliseconds; the
	// arrival follows once the screen is black.
	void doJumpOut(float ms);
	// The arrival at the star of the order: the old system emptied, the new
	// one generated and made current, the course shortened when its next star
	// is that one, the player put at the outermost orbit + 1000 at a random
	// angle, the HUD hidden and the fade in started.
	void initJumpIn();
	// One world update of the fade in and the title: up, held, down, then the
	// HUD back with its gauges regrown.
	void doJumpIn(float ms);
	// Raises the black fade by amount, to at most 1 (the game-over fade).
	void raiseFade(float amount);

	bool isJumpingOut() const { return startJumpOut; }
	bool isJumpingIn() const { return startJumpIn; }
	float getJumpTime() const { return jumpTime; }
	// Black over the screen and the arrival title's alpha, 0..1.
	float getFadeOutAlpha() const { return fadeOutAlpha; }
	float getTitleAlpha() const { return titleAlpha; }
	// The star the running jump goes to; -1 when none runs.
	int getDestination() const { return destination; }

	// Drops any running jump, its fade and its title (a loaded game starts
	// in plain flight).
	void reset();

	// Where the player arrives: radius units from the centre at angle
	// degrees about y from +z.
	static point3df arrivalPoint(float radius, float angle);

private:
	KXJumpWorld* world;
	bool startJumpOut = false;
	bool startJumpIn = false;
	float jumpTime = 0.0f;
	float fadeOutAlpha = 0.0f;
	float titleAlpha = 0.0f;
	float titleAlphaRate = FADE_RATE;
	float titlePause = 0.0f;
	int destination = -1;
};
