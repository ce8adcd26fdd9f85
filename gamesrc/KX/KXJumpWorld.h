// KXJumpWorld.h
// What the jump sequence asks of the world and does to it: the checks of a
// jump order and the steps of the arrival in a new system.
#pragma once

#include "primitives.h"

// The game's own (KXJumpGameWorld) works on the managers registered with the
// game manager; tests put a recording one in its place. Main thread only.
class KXJumpWorld
{
public:
	virtual ~KXJumpWorld() = default;

	// The order's checks: the player's ship leaving a station; a course
	// plotted and its next star (the one before the current star; -1 for a
	// course of fewer than two stars); the current system's star (-1 none);
	// the ship's jump range and the star map's distance to a star, both in
	// light years; the units of "Antimatter" in the hold.
	virtual bool isPlayerUndocking() const = 0;
	virtual bool isCoursePlotted() const = 0;
	virtual int getNextCourseStar() const = 0;
	virtual int getCurrentSystem() const = 0;
	virtual float getJumpRange() const = 0;
	virtual float getStarDistance(int star) const = 0;
	virtual int getJumpFuel() const = 0;
	// The player's ship starts its own jump-out and burns a unit of fuel;
	// false, with nothing done, while its drive cools down.
	virtual bool startShipJumpOut() = 0;
	// Forgets the player's waypoints (an order was accepted).
	virtual void clearWaypoints() = 0;

	// The arrival's steps, in the order the sequence calls them. Empties the
	// old system (ships but the player's, junk, shots, missiles, beams, NPCs)
	// and fills the nebulae of the new star.
	virtual void clearSystem(int star) = 0;
	// Generates the star's system and makes it the player's; the system left
	// is deleted, with its stations' bodies in the physics world.
	virtual void generateSystem(int star) = 0;
	// Makes the star the star map's current one, and drops the course's last
	// entry (the star just left).
	virtual void setCurrentStar(int star) = 0;
	virtual void removeLastCourseWaypoint() = 0;
	// The new system's market, and its bodies, stations and asteroids moved
	// on to the game clock.
	virtual void updateSystemState() = 0;
	// Seeds the shared generator from the clock, then draws from it (0..1).
	virtual void reseedGenerator() = 0;
	virtual float drawRandom() = 0;
	// The orbit radius of the new system's outermost body (0 without bodies).
	virtual float getOuterOrbit() const = 0;
	// Moves the player's ship there, physics body included.
	virtual void placePlayer(point3df pos) = 0;
	// The missions learn of the new system; the ship starts its jump-in.
	virtual void startShipJumpIn() = 0;
	// The HUD: hidden during the arrival, then back with its gauges regrown.
	virtual void setDrawHUD(bool show) = 0;
	virtual void resetGauges() = 0;
};
