// KXSystemSpace.h
// The current star system as the ships' frame sees it: the asteroid sectors
// and stations that count as hazards, and the tech type that picks the songs.
#pragma once

#include "primitives.h"

// The least that a ship's frame and the system ships need of the system the
// player flies in: its belt (sectors of asteroids), its stations and its tech
// type. The star-system manager answers it, and the flight manager registers
// it with the game manager (getSystemSpace); without one there are no hazards
// and no songs. Tests and the benchmark give a stand-in. Main thread only.
class KXSystemSpace
{
public:
	virtual ~KXSystemSpace() = default;

	// The belt's sectors (0 without a belt), their common size (a sector
	// counts as near while its centre is closer than this) and centres.
	virtual int getNumSectors() const = 0;
	virtual float getSectorSize() const = 0;
	virtual point3df getSectorPos(int sector) const = 0;
	// Asteroid slots per sector, alive or not, and the position of slot j of a
	// sector.
	virtual int getAsteroidsPerSector() const = 0;
	virtual point3df getSectorAsteroidPos(int sector, int j) const = 0;

	// The system's stations, each one's centre and largest radius.
	virtual int getNumStations() const = 0;
	virtual point3df getStationPos(int station) const = 0;
	virtual float getMaxRadius(int station) const = 0;

	// The system's tech type (0 to 4); the songs of each kind are chosen by it.
	virtual int getTechType() const = 0;
};
