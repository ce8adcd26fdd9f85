// ZPHTransitionManager.cpp
// The fade, hold and end of the transition screen.
#include "ZPHTransitionManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Music/music.h"
#include "Support/timer.h"
#include "VYX.h"
#include "ZPH/ZPHQuoteManager.h"
#include "linuxhelper.h"

#include <GL/gl.h>

ZPHTransitionManager::ZPHTransitionManager(const char* quotesPath)
	: clock(getTicks)
{
	ConfigManager* config = getConfigManager();
	// Without a config manager the lock and queue stay null. drainArcadeEvents then does nothing,
	// and only the hold can end the screen.
	audio = config ? config->getAudioManager() : nullptr;
	sp_lock = config ? config->getSpinLock() : nullptr;
	uiEventQueue = config ? config->getEventQueue() : nullptr;
	// The scene is given the screen height first, then the width, matching the quarter-turned
	// frame the arcade screens draw in.
	vyx = std::make_unique<VYX>(getScreenHeight(), getScreenWidth());
	quotes = std::make_unique<ZPHQuoteManager>(quotesPath);
	initTimer();
}

ZPHTransitionManager::~ZPHTransitionManager() = default;

void ZPHTransitionManager::init()
{
	stopMusic();
	cleanupMusic();
	startSong(loadFromHomeDir("/assets/music/Epic Unease.m4a").c_str(), false);
	quotes->changeQuote();
	initTimer();
}

bool ZPHTransitionManager::draw()
{
	elapsed = arcadeElapsed(clock(), current, last);
	const float dt = elapsed / 1000.0f;

	// Fade in; once the quote is fully shown, hold it for five seconds.
	bool over = false;
	// At 0.75 per second the fade takes about 1.33 s from 0. The frame that reaches 1 adds nothing
	// to transitionTime, so the hold starts on the next frame.
	if (curAlpha < 1.0f)
	{
		curAlpha += alphaRate * dt;
		if (curAlpha > 1.0f)
		{
			curAlpha = 1.0f;
		}
	}
	else
	{
		transitionTime += dt;
		over = transitionTime >= HOLD_SECONDS;
	}

	// The alpha is passed on every frame, including during the hold.
	quotes->setQuoteAlpha(curAlpha);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	vyx->draw2DStart();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	quotes->draw();
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	vyx->draw2DEnd();

	// A tap ends the screen in the frame it arrives.
	if (drainArcadeEvents(sp_lock, uiEventQueue, nullptr, vyx->getContextHeight()))
	{
		over = true;
	}
	return over;
}
