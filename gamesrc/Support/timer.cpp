// timer.cpp
#include "timer.h"

#include <SDL/SDL.h>

void initTimer()
{
}

unsigned int getTicks()
{
	// The 32-bit millisecond count wraps around after about 49.7 days.
	return SDL_GetTicks();
}

double getCurrentTime()
{
	return 0.0;
}
