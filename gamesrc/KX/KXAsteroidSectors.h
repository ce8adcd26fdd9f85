// KXAsteroidSectors.h
// The asteroids of the current star system's belt as hit detection reaches
// them: sectors of asteroids with positions, sizes and hit points.
#pragma once

#include "primitives.h"

// What hit detection needs of a belt, by sector s (0 to getNumSectors() - 1)
// and slot j within it (0 to getAsteroidsPerSector() - 1). The belt of the
// star systems implements it once it exists; the tests fake it. A belt-less
// system has 0 asteroids, and then nothing else is asked of it.
class KXAsteroidSectors
{
public:
	virtual ~KXAsteroidSectors() = default;

	// 0 when the system has no belt.
	virtual int getNumAsteroids() const = 0;
	virtual int getNumSectors() const = 0;
	virtual int getAsteroidsPerSector() const = 0;
	// The radius around a sector's centre within which its asteroids are tested.
	virtual float getSectorSize() const = 0;
	virtual point3df getSectorPos(int s) const = 0;
	// The asteroid's flight-plane position (y = 0), its radius and its hit
	// points (0 while destroyed).
	virtual point3df getSectorAsteroidPos(int s, int j) const = 0;
	virtual float getSectorAsteroidSize(int s, int j) const = 0;
	virtual int getSectorAsteroidHP(int s, int j) const = 0;
	// hp points of damage by a projectile of the ship with id ownerID.
	virtual void hitSectorAsteroid(int sec, int idx, int hp, int ownerID) = 0;
};
