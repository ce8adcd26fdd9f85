// KXTargetManager.h
// Missile targets: a target given as (index, kind) turned into a position, a
// velocity and a liveness test.
#pragma once

#include "primitives.h"

class KXJunkTargets;
class KXShipObject;
class KXShipTargets;
class KXStarSystemManager;
class ZPHObjectPhysics;

// Target kinds.
const int TARGET_SHIP = 0; // the ship in that slot of the system ships
const int TARGET_JUNK = 1; // the space-junk item with that index

// One instance, made by the flight manager once the system ships and the
// space junk exist, and handed to the game manager (getTargetManager) before
// the first launcher processes. Launchers and missiles ask it every frame;
// guns ask it for the id of the ship that fires. It looks at neither docking
// nor destruction beyond the slot's live flag: a docked ship in a live slot
// counts as there. Main thread only.
class KXTargetManager
{
public:
	// ships_in, junk_in: the system ships and the space junk as target
	// sources (either may be null: its targets are never there), borrowed for
	// the manager's life. The physics (ships' velocities) and the star-system
	// manager come from the game manager.
	KXTargetManager(KXShipTargets* ships_in, KXJunkTargets* junk_in);
	virtual ~KXTargetManager();
	KXTargetManager(const KXTargetManager&) = delete;
	KXTargetManager& operator=(const KXTargetManager&) = delete;

	// The target's position / velocity (a ship's body velocity); the zero
	// vector for a target that is not there or of another kind.
	point3df getTargetPos(int idx, int kind) const;
	point3df getTargetVelocity(int idx, int kind) const;
	// Whether the slot or item is live; false for any other kind.
	bool isTargetActive(int idx, int kind) const;

	// The id that shots, beams and missiles of that ship carry; 0 (no owner)
	// for a ship that holds no slot or without system ships.
	int getShipID(const KXShipObject* ship) const;

private:
	KXShipTargets* ships;
	KXJunkTargets* junk;
	KXStarSystemManager* systemManager;
	ZPHObjectPhysics* physics;
};
