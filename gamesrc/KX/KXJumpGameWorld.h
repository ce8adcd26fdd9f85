// KXJumpGameWorld.h
// The jump sequence's view of the game's own world, through the game manager.
#pragma once

#include "KX/KXJumpWorld.h"

// The flight manager makes one for its jump sequence. Every call looks the
// managers up in the game manager when it is made, and does nothing (or
// answers as for no course, no ship, no system) for one that is not there.
// Main thread only.
class KXJumpGameWorld : public KXJumpWorld
{
public:
	bool isPlayerUndocking() const override;
	bool isCoursePlotted() const override;
	int getNextCourseStar() const override;
	int getCurrentSystem() const override;
	float getJumpRange() const override;
	float getStarDistance(int star) const override;
	int getJumpFuel() const override;
	bool startShipJumpOut() override;
	void clearWaypoints() override;

	void clearSystem(int star) override;
	void generateSystem(int star) override;
	void setCurrentStar(int star) override;
	void removeLastCourseWaypoint() override;
	void updateSystemState() override;
	void reseedGenerator() override;
	float drawRandom() override;
	float getOuterOrbit() const override;
	void placePlayer(point3df pos) override;
	void startShipJumpIn() override;
	void setDrawHUD(bool show) override;
	void resetGauges() override;
};
