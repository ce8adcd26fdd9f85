// HandGalaxy.h
// Small hand-made galaxies for star-map tests: a galaxy cache holding the
// given stars, which a star map made in the test's user folder then reads.
#pragma once

#include "primitives.h"

#include <string>
#include <vector>

struct HandStar
{
	std::string name;
	point3df pos; // map units
	float safety;
};

// The bytes of a galaxy cache of these stars (version 0, white stars).
std::string handGalaxyCache(const std::vector<HandStar>& stars);
// Writes it as "starmap.dat" into the user folder (created when missing).
bool writeHandGalaxy(const std::string& userFolder, const std::vector<HandStar>& stars);
