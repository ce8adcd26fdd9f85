// KXStationHitboxes.h
// The stations of the current star system as hit detection reaches them:
// placed flat hitboxes that stop shots, beams and missiles.
#pragma once

#include "primitives.h"

class VYXObject;

// What hit detection needs of a system's stations, by index (0 to
// getNumStations() - 1). The station manager of the star systems implements
// it once it exists; the tests fake it. Stations take no damage.
class KXStationHitboxes
{
public:
	virtual ~KXStationHitboxes() = default;

	virtual int getNumStations() const = 0;
	// The station's engine object (its position); null out of range.
	virtual VYXObject* getStation(int i) const = 0;
	// The greatest radius of the station about its centre; 0 out of range.
	virtual float getMaxRadius(int i) const = 0;
	// Whether the point lies inside the placed hitbox (x-z plane).
	virtual bool checkPointHit(int station, point3df point) const = 0;
	// Whether the segment crosses the placed hitbox; on true the x and z of the
	// crossing nearest start are written to hit (its y untouched).
	virtual bool checkSegmentHit(int station, point3df start, point3df end, point3df* hit) const = 0;
};
