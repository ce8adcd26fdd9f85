// KXJunkTargets.h
// What the target manager asks of the floating space junk of the current
// star system.
#pragma once

#include "primitives.h"

class VYXObject;

// The space-junk manager implements this: the launchers' and missiles'
// targets of kind 1 are its items. Kept this small so that the target manager
// can be built and tested before the space junk exists; tests fake it.
class KXJunkTargets
{
public:
	virtual ~KXJunkTargets() = default;

	// Whether item i is live; false outside the pool.
	virtual bool getItemActive(int i) const = 0;
	// The item's scene object (its position); null outside the pool.
	virtual VYXObject* getItemObject(int i) const = 0;
	// The item's velocity in units/s; the zero vector outside the pool.
	virtual point3df getItemVelocity(int i) const = 0;
};
