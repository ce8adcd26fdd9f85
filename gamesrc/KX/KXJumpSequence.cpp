// KXJumpSequence.cpp
#include "KXJumpSequence.h"

#include "KX/KXJumpWorld.h"

#include <cmath>

KXJumpSequence::KXJumpSequence(KXJumpWorld* world)
	: world(world)
{
}

bool KXJumpSequence::initJumpOut()
{
	// One jump at a time: an order during the count or the arrival is ignored.
	if (!world || startJumpOut || startJumpIn)
	{
		return false;
	}
	if (world->isPlayerUndocking() || !world->isCoursePlotted())
	{
		return false;
	}
	const int dest = world->getNextCourseStar();
	if (dest < 0 || dest == world->getCurrentSystem() || world->getJumpRange() < world->getStarDistance(dest))
	{
		return false;
	}
	if (world->getJumpFuel() < 1 || !world->startShipJumpOut())
	{
		return false;
	}
	world->clearWaypoints();
	// The star checked here is the one arrived at, whatever happens to the
	// course during the count.
	destination = dest;
	jumpTime = 0.0f;
	startJumpOut = true;
	return true;
}

void KXJumpSequence::doJumpOut(float ms)
{
	if (!startJumpOut)
	{
		return;
	}
	const float s = ms / 1000.0f;
	jumpTime += s;
	if (jumpTime < COUNT_SECONDS)
	{
		return;
	}
	fadeOutAlpha += FADE_RATE * s;
	if (fadeOutAlpha > 1.0f)
	{
		fadeOutAlpha = 1.0f;
		initJumpIn();
	}
}

point3df KXJumpSequence::arrivalPoint(float radius, float angle)
{
	return rotate(vec_z, vec_y, angle) * radius;
}

void KXJumpSequence::initJumpIn()
{
	const int dest = destination;
	// A star that became current some other way (a game loaded during the
	// count) is not arrived at again; the screen still fades back in.
	if (dest >= 0 && dest != world->getCurrentSystem())
	{
		world->clearSystem(dest);
		world->generateSystem(dest);
		const bool courseLeadsThere = world->getNextCourseStar() == dest;
		world->setCurrentStar(dest);
		if (courseLeadsThere)
		{
			world->removeLastCourseWaypoint();
		}
		world->updateSystemState();
		world->reseedGenerator();
		const float angle = 360.0f * world->drawRandom();
		world->placePlayer(arrivalPoint(world->getOuterOrbit() + ARRIVAL_MARGIN, angle));
		world->startShipJumpIn();
	}
	startJumpIn = true;
	startJumpOut = false;
	destination = -1;
	world->setDrawHUD(false);
}

void KXJumpSequence::doJumpIn(float ms)
{
	if (!startJumpIn)
	{
		return;
	}
	const float s = ms / 1000.0f;
	if (fadeOutAlpha > 0.0f)
	{
		fadeOutAlpha = std::fmax(0.0f, fadeOutAlpha - FADE_RATE * s);
	}
	// Rising: reaching 1 exactly counts as full, so the title never sticks.
	if (titleAlpha < 1.0f && titleAlphaRate > 0.0f)
	{
		titleAlpha += titleAlphaRate * s;
		if (titleAlpha >= 1.0f)
		{
			titleAlpha = 1.0f;
			titlePause = TITLE_HOLD_SECONDS;
			titleAlphaRate = -titleAlphaRate;
		}
		return;
	}
	if (titleAlpha > 0.0f && titleAlphaRate < 0.0f)
	{
		if (titlePause > 0.0f)
		{
			titlePause = std::fmax(0.0f, titlePause - s);
		}
		else
		{
			titleAlpha += titleAlphaRate * s;
		}
	}
	// Falling: reaching 0 exactly ends the arrival too.
	if (titleAlpha <= 0.0f && titleAlphaRate < 0.0f)
	{
		titleAlpha = 0.0f;
		titleAlphaRate = FADE_RATE;
		world->setDrawHUD(true);
		world->resetGauges();
		startJumpIn = false;
	}
}

void KXJumpSequence::raiseFade(float amount)
{
	fadeOutAlpha = std::fmin(1.0f, fadeOutAlpha + amount);
}

void KXJumpSequence::reset()
{
	startJumpOut = false;
	startJumpIn = false;
	jumpTime = 0.0f;
	fadeOutAlpha = 0.0f;
	titleAlpha = 0.0f;
	titleAlphaRate = FADE_RATE;
	titlePause = 0.0f;
	destination = -1;
}
