// KXSpaceflightManager.cpp
#include "KXSpaceflightManager.h"

#include "KX/KXStarMapManager.h"

#include <SDL/SDL.h>

KXSpaceflightManager::KXSpaceflightManager(int width, int height)
	: starMap(std::make_unique<KXStarMapManager>(nullptr))
{
}

KXSpaceflightManager::~KXSpaceflightManager() = default;

int KXSpaceflightManager::draw()
{
	// Nothing to draw yet: yield the processor instead of spinning flat out.
	drawUpdate = false;
	SDL_Delay(1);
	return 0;
}
