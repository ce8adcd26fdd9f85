// rnghelper.cpp
// The global generator instance, seeded 5489 during static initialisation.
#include "rnghelper.h"

#include "mtrand.h"

namespace
{
MTRand_int32 rng;
}

unsigned int getRNG()
{
	return rng();
}

void seedRNG(unsigned int seed)
{
	rng.seed(seed);
}

void initRNG()
{
}
