// rnghelper.h
// The game's one shared random stream. Main thread only.
#pragma once

// Next 32-bit value of the shared MT19937 generator.
unsigned int getRNG();
// Restarts the shared generator from a seed.
void seedRNG(unsigned int seed);
// Nothing to do: the generator is ready before main runs.
void initRNG();
