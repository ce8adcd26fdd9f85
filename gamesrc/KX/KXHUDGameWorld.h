// KXHUDGameWorld.h
// The flight HUD's view of the game's own world, through the game manager.
#pragma once

#include "KX/KXHUDWorld.h"

class KXAsteroidManager;
class KXStarSystem;
class KXStarSystemBody;

// The HUD makes one for itself. Every query looks the managers up in the game
// manager when it is asked, so it follows jumps and loads, and answers as
// KXHUDWorld says for a manager that is not there (no ships, no junk, no
// current system). Main thread only.
class KXHUDGameWorld : public KXHUDWorld
{
public:
	KXShipObject* getPlayerShip() const override;
	VYXObject* getPlayerObject() const override;

	int getNumShips() const override;
	bool isShipActive(int slot) const override;
	bool isShipDocked(int slot) const override;
	bool isShipHostile(int slot) const override;
	KXShipObject* getShip(int slot) const override;
	VYXObject* getShipObject(int slot) const override;

	int getNumJunk() const override;
	bool isJunkActive(int i) const override;
	VYXObject* getJunkObject(int i) const override;
	int getJunkHP(int i) const override;
	int getJunkMaxHP(int i) const override;
	const char* getJunkName(int i) const override;

	bool hasSystem() const override;
	int getNumSectors() const override;
	int getAsteroidsPerSector() const override;
	bool isSectorActive(int sector) const override;
	int getAsteroidIndex(int sector, int place) const override;
	point3df getAsteroidPos(int sector, int place) const override;
	int getAsteroidHP(int sector, int place) const override;
	int getNumBodies() const override;
	int getNumMoons(int body) const override;
	VYXObject* getBodyObject(int body, int moon) const override;
	int getNumStations() const override;
	VYXObject* getStationObject(int station) const override;

private:
	// The star-system manager's current system; null when there is none.
	static KXStarSystem* system();
	static KXAsteroidManager* asteroids();
	static KXStarSystemBody* body(int body, int moon);
};
