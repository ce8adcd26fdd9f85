// KXStarSystem.cpp
#include "KXStarSystem.h"

#include "KX/KXAsteroidManager.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"

// Dereferences systemManager for the station and asteroid assets, so it must not be null; both
// managers are created here, which is why process, advance and the draw methods call them without
// null checks.
KXStarSystem::KXStarSystem(VYX* vyx, KXStarSystemManager* systemManager)
	: vyx(vyx)
	, systemManager(systemManager)
	, stations(std::make_unique<KXStationManager>(vyx, systemManager, systemManager->getStationAssets()))
	, asteroids(std::make_unique<KXAsteroidManager>(vyx, systemManager, systemManager->getAsteroidAssets()))
{
}

KXStarSystem::~KXStarSystem() = default;

KXStarSystemBody* KXStarSystem::getBody(int i) const
{
	// Both ends are checked, so negative and too-large indices give null.
	return (i >= 0 && i < getNumBodies()) ? bodies[i].get() : nullptr;
}

void KXStarSystem::addBody(KXStarSystemBody* body)
{
	// The unique_ptr takes ownership: the system deletes the body when it is destroyed.
	bodies.emplace_back(body);
}

float KXStarSystem::getSystemRadius() const
{
	// The last body added is taken as the outermost, which holds only while planets are added from
	// the inside out.
	return bodies.empty() ? 0.0f : bodies.back()->getOrbit();
}

void KXStarSystem::process(float ms)
{
	for (auto& body : bodies)
	{
		body->process(ms);
	}
	stations->process(ms);
	asteroids->process(ms);
}

void KXStarSystem::advanceState(unsigned int seconds)
{
	advance(seconds, true);
}

void KXStarSystem::advanceOrbits(unsigned int seconds)
{
	advance(seconds, false);
}

void KXStarSystem::advance(unsigned int seconds, bool withBelt)
{
	// One line per station for the whole span, however many steps it takes;
	// the belt is stepped only while an asteroid waits to regrow, so a long
	// span costs little more than moving the bodies.
	if (seconds == 0)
	{
		return;
	}
	stations->reportAdvance(seconds);
	// Sampled once, before stepping, and only when the belt takes part.
	bool regrowing = withBelt && asteroids->hasRespawnTimers();
	while (seconds > 0)
	{
		// For example, 1500 seconds runs as steps of 600, 600 and 300.
		const unsigned int step = seconds <= MAX_ADVANCE_STEP ? seconds : MAX_ADVANCE_STEP;
		seconds -= step;
		for (auto& body : bodies)
		{
			body->advanceState(step);
		}
		stations->moveBy(step);
		if (regrowing)
		{
			asteroids->advanceState(step);
			// Once no timer is left, the belt is skipped for the rest of the span.
			regrowing = asteroids->hasRespawnTimers();
		}
	}
}

void KXStarSystem::drawSpaceflight()
{
	for (auto& body : bodies)
	{
		body->drawSpaceFlight();
	}
	stations->drawSpaceflight();
	asteroids->drawSpaceFlight();
}

void KXStarSystem::drawSystemMap()
{
	asteroids->drawSystemMap();
	for (auto& body : bodies)
	{
		body->drawSystemMap();
	}
	stations->drawSystemMap();
}
