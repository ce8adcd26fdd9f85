// KXAI_Pirate.h
// The pirate's conduct: it takes every ship near it as an enemy, attacks the
// one it has resented longest, and waits by a station once its hold is full.
#pragma once

#include "KX/KXShipAI.h"

// Made by getAIType (AI_PIRATE), owned by the ship.
class KXAI_Pirate : public KXShipAI
{
public:
	KXAI_Pirate();

	// Avoid, head to a station if full, look for a target.
	void process(float elapsed) override;
	// With the hold at least 75 % full: flies to stay by the nearest station
	// (it never docks); true then.
	bool headToStationIfFull();
	// Lists every other ship within the sensor radius (adding 1 enmity a
	// frame) and attacks the enemy of greatest enmity; true when it did.
	bool lookForTarget();

	float getSensorRadius() const { return sensorRadius; }

	// The base record plus "sensorRadius" (its float bits under the integer
	// type).
	ObjectBlob* saveState() override;
	void loadState(ObjectBlob* state) override;

protected:
	bool checkRecord(const ObjectBlob& s) const override;

private:
	float sensorRadius = 1000.0f;
};
