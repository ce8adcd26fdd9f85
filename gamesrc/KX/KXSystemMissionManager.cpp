// KXSystemMissionManager.cpp
// Mission boards by star (stand-in boards until the missions work).
#include "KXSystemMissionManager.h"

#include "KX/KXStarSystem.h"
#include "KX/KXSystemMissions.h"

#include <cstdio>

KXSystemMissionManager::KXSystemMissionManager(int numStars)
	: boards(static_cast<size_t>(numStars > 0 ? numStars : 0))
{
}

KXSystemMissionManager::~KXSystemMissionManager() = default;

bool KXSystemMissionManager::isVisited(int starIndex) const
{
	return starIndex >= 0 && starIndex < getNumSystems() && boards[starIndex];
}

KXSystemMissions* KXSystemMissionManager::getSystemMissions(const KXStarSystem* system)
{
	const int star = system ? system->getSystemIndex() : -1;
	if (star < 0 || star >= getNumSystems())
	{
		std::printf("Mission board refused for system %i: the galaxy has %i.\n", star, getNumSystems());
		return nullptr;
	}
	initSystemMissionManager(star);
	boards[star]->init(system->getLawType(), system->getTechType(), system->getSystemSafetyRating());
	return boards[star].get();
}

void KXSystemMissionManager::initSystemMissionManager(int starIndex)
{
	if (starIndex >= 0 && starIndex < getNumSystems() && !boards[starIndex])
	{
		boards[starIndex] = std::make_unique<KXSystemMissions>();
	}
}

void KXSystemMissionManager::clear()
{
	for (auto& board : boards)
	{
		board.reset();
	}
}
