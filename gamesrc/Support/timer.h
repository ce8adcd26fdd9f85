// timer.h
// The game's millisecond clock.
#pragma once

void initTimer();
// Milliseconds since SDL was initialised.
unsigned int getTicks();
// Unused by the game; always 0.
double getCurrentTime();
