// KXSpaceflightManager.cpp
#include "KXSpaceflightManager.h"

#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemManager.h"
#include "VYX.h"

#include <SDL/SDL.h>

KXSpaceflightManager::KXSpaceflightManager(int width, int height)
	: vyx(std::make_unique<VYX>(width, height))
	, starMap(std::make_unique<KXStarMapManager>(nullptr))
	, systemManager(std::make_unique<KXStarSystemManager>(vyx.get()))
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
