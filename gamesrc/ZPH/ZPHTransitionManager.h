// ZPHTransitionManager.h
// The arcade survival mode's screen between rounds: a song starts, a random
// quote fades in, and the screen ends five seconds after the quote is fully
// shown or at the first tap.
#pragma once

#include "ZPH/arcadehelper.h"

#include <memory>
#include <mutex>

class COAL;
class TQEventQueue;
class VYX;
class ZPHQuoteManager;

// A self-contained screen with its own scene and input drain. A caller
// constructs it with the quotes file, calls init (which closes the song
// playing and plays "Epic Unease" once), then draw once per frame until it
// returns true. Nothing in the game constructs it. Main thread; draw takes
// the input lock for its drain, so the caller must not hold it.
class ZPHTransitionManager
{
public:
	// Seconds the quote stays at full alpha, and its fade-in per second.
	static constexpr float HOLD_SECONDS = 5.0f;
	static constexpr float ALPHA_RATE = 0.75f;

	// quotesPath: the quotes file below the executable's folder.
	explicit ZPHTransitionManager(const char* quotesPath);
	virtual ~ZPHTransitionManager();
	ZPHTransitionManager(const ZPHTransitionManager&) = delete;
	ZPHTransitionManager& operator=(const ZPHTransitionManager&) = delete;

	// Starts the song and picks a new quote.
	void init();
	// One frame: the fade, then the hold; true when five seconds at full alpha
	// have passed, or in the frame in which a pointer release arrives.
	bool draw();

	// The clock draw reads (getTicks unless a test puts its own in place).
	void setClock(ArcadeTickSource ticks) { clock = ticks; }
	ZPHQuoteManager* getQuotes() const { return quotes.get(); }
	float getAlpha() const { return curAlpha; }
	float getTransitionTime() const { return transitionTime; }

private:
	COAL* audio;
	TQEventQueue* uiEventQueue;
	std::mutex* sp_lock;
	std::unique_ptr<VYX> vyx;
	std::unique_ptr<ZPHQuoteManager> quotes;
	float curAlpha = 0.0f;
	float alphaRate = ALPHA_RATE;
	float transitionTime = 0.0f;
	float current = 0.0f;
	float last = 0.0f;
	float elapsed = 0.0f;
	ArcadeTickSource clock;
};
