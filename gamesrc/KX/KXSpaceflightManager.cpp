// KXSpaceflightManager.cpp
#include "KXSpaceflightManager.h"

#include <SDL/SDL.h>

KXSpaceflightManager::KXSpaceflightManager(int width, int height)
{
}

int KXSpaceflightManager::draw()
{
	// Nothing to draw yet: yield the processor instead of spinning flat out.
	drawUpdate = false;
	SDL_Delay(1);
	return 0;
}
