// KXHUDWorld.h
// What the flight HUD reads of the world: the player's ship, the other ships
// of the system, the space junk, the asteroids, the bodies and the stations.
#pragma once

#include "primitives.h"

class KXShipObject;
class VYXObject;

// The HUD rebuilds its target lists from this every drawn flight frame and
// reads the selected target's details from it for its panel. The game's own
// (KXHUDGameWorld) reads the managers registered with the game manager; tests
// put a plain one in its place. Every query answers for a bad index as said;
// none of them changes the world. Objects returned are borrowed from their
// owners for the frame.
class KXHUDWorld
{
public:
	virtual ~KXHUDWorld() = default;

	// The player's ship and its engine object, whose position every distance
	// is measured from; null when there is none (the lists then stay empty).
	virtual KXShipObject* getPlayerShip() const = 0;
	virtual VYXObject* getPlayerObject() const = 0;

	// Ship slots, slot 0 being the player's: how many (live or not); live
	// (false out of range); docked (true out of range); hostile to the player
	// (false without an AI); the ship and its engine object (null out of range).
	virtual int getNumShips() const = 0;
	virtual bool isShipActive(int slot) const = 0;
	virtual bool isShipDocked(int slot) const = 0;
	virtual bool isShipHostile(int slot) const = 0;
	virtual KXShipObject* getShip(int slot) const = 0;
	virtual VYXObject* getShipObject(int slot) const = 0;

	// Space-junk items: the pool size; live (false out of range); the engine
	// object (null), hit points and their maximum (0) and the type's name
	// (null) out of range.
	virtual int getNumJunk() const = 0;
	virtual bool isJunkActive(int i) const = 0;
	virtual VYXObject* getJunkObject(int i) const = 0;
	virtual int getJunkHP(int i) const = 0;
	virtual int getJunkMaxHP(int i) const = 0;
	virtual const char* getJunkName(int i) const = 0;

	// Whether there is a current star system; without one it has no
	// asteroids, bodies or stations.
	virtual bool hasSystem() const = 0;
	// The belt's asteroids by sector and place: sector counts, whether a
	// sector is live, and an asteroid's index, position and hit points (-1,
	// the origin and 0 out of range).
	virtual int getNumSectors() const = 0;
	virtual int getAsteroidsPerSector() const = 0;
	virtual bool isSectorActive(int sector) const = 0;
	virtual int getAsteroidIndex(int sector, int place) const = 0;
	virtual point3df getAsteroidPos(int sector, int place) const = 0;
	virtual int getAsteroidHP(int sector, int place) const = 0;
	// Top-level bodies (0 the star) and their moons; the engine object of a
	// body (moon -1) or of one of its moons, null out of range.
	virtual int getNumBodies() const = 0;
	virtual int getNumMoons(int body) const = 0;
	virtual VYXObject* getBodyObject(int body, int moon) const = 0;
	// Stations and their engine objects (null out of range).
	virtual int getNumStations() const = 0;
	virtual VYXObject* getStationObject(int station) const = 0;
};
