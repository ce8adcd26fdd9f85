// KXMissionWorld.h
// What missions and their objectives read of the world and do to it.
#pragma once

#include "primitives.h"

class KXInventory;
class KXMessageQueue;
class KXWaypointManager;

// Missions reach the world only through this: the game's own
// (KXMissionGameWorld) works on the managers registered with the game
// manager; tests put a plain one in its place with setMissionWorld. Main
// thread only.
class KXMissionWorld
{
public:
	virtual ~KXMissionWorld() = default;

	// The game clock in whole game minutes, and the player's purse.
	virtual unsigned int getElapsedTime() const = 0;
	virtual void addCredits(int credits) = 0;

	// The star index of the current system (-1 without one); a star's name
	// ("NONE" outside the galaxy); a random star within n jump ranges of the
	// player's star, itself included (one draw of the shared generator).
	virtual int getCurrentSystem() const = 0;
	virtual const char* getStarName(int star) const = 0;
	virtual int getRandomNearbySystem(int n) const = 0;
	// The current system's radius (world units) and safety rating (0..1).
	virtual float getSystemRadius() const = 0;
	virtual float getSystemSafety() const = 0;

	// The item catalogue: the triple of an item type key and an item name
	// (false when either is unknown), an item's name (never null) and its
	// unit weight in kilograms.
	virtual bool findItem(const char* typeKey, const char* name, int& type, int& subType, int& id) const = 0;
	virtual const char* getItemName(int type, int subType, int id) const = 0;
	virtual int getItemWeight(int type, int subType, int id) const = 0;

	// The station of the current system the player's ship is docked at, -1
	// in flight. The player's hold and its free weight (kg); the player's
	// storage at a station of the current system. Null when there is none.
	virtual int getDockedStation() const = 0;
	virtual KXInventory* getPlayerHold() const = 0;
	virtual int getHoldFreeWeight() const = 0;
	virtual KXInventory* getStationStorage(int station) const = 0;

	// A hostile mission ship at pos: a guard flying one of the pirates' ship
	// types, faction 0, no enemy, with that bounty. Its ship id, or 0 when
	// no ship can be added now.
	virtual int addMissionShip(point3df pos, int bounty) = 0;
	// Offers n units to that ship's hold; refused silently when they do not
	// fit or the ship is gone.
	virtual void addShipCargo(int shipID, int type, int subType, int id, int n) = 0;
	// The NPC type of a key ("NPC_GUARD" ...; -1 for any other) and a type's
	// display name ("Unknown NPC" for any other).
	virtual int getNPCTypeFromString(const char* key) const = 0;
	virtual const char* getNPCTypeName(int type) const = 0;

	// The message bus and the player's waypoints; null when there are none.
	virtual KXMessageQueue* getMessageQueue() const = 0;
	virtual KXWaypointManager* getWaypointManager() const = 0;
};

// The world missions use: the one given to setMissionWorld, else the game's
// own. setMissionWorld(nullptr) restores the game's; the given world is not
// owned and must outlive its use.
KXMissionWorld& getMissionWorld();
void setMissionWorld(KXMissionWorld* world);
