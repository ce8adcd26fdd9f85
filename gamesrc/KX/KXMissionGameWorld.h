// KXMissionGameWorld.h
// The missions' world in the game: the managers registered with the game
// manager.
#pragma once

#include "KX/KXMissionWorld.h"

// Stateless: every call asks the game manager (getGameManager()) for the
// manager it needs and answers as "none" when that is missing. getMissionWorld
// hands out one instance of it unless a test has set another world.
class KXMissionGameWorld : public KXMissionWorld
{
public:
	unsigned int getElapsedTime() const override;
	void addCredits(int credits) override;
	int getCurrentSystem() const override;
	const char* getStarName(int star) const override;
	int getRandomNearbySystem(int n) const override;
	float getSystemRadius() const override;
	float getSystemSafety() const override;
	bool findItem(const char* typeKey, const char* name, int& type, int& subType, int& id) const override;
	const char* getItemName(int type, int subType, int id) const override;
	int getItemWeight(int type, int subType, int id) const override;
	int getDockedStation() const override;
	KXInventory* getPlayerHold() const override;
	int getHoldFreeWeight() const override;
	KXInventory* getStationStorage(int station) const override;
	int addMissionShip(point3df pos, int bounty) override;
	void addShipCargo(int shipID, int type, int subType, int id, int n) override;
	int getNPCTypeFromString(const char* key) const override;
	const char* getNPCTypeName(int type) const override;
	KXMessageQueue* getMessageQueue() const override;
	KXWaypointManager* getWaypointManager() const override;
};
