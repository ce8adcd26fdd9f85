// KXAI_Miner.h
// The miner's conduct: it mines the nearest belt sector, picks up the ore
// and junk near it, and hauls a full hold home to the nearest station, where
// it stays a minute before it launches again with an empty hold.
#pragma once

#include "KX/KXShipAI.h"

// Made by the NPC population (NPC_MINER) or by getAIType (AI_MINER), owned by
// the ship.
class KXAI_Miner : public KXShipAI
{
public:
	// Seconds a miner stays docked, and between refused launch requests.
	static constexpr float DOCKED_TIME = 60.0f;
	static constexpr float RETRY_TIME = 0.1f;

	KXAI_Miner();

	// Docked: counts down to the launch. Otherwise avoid, attack, head to a
	// station if full, collect junk, mine.
	void process(float elapsed) override;
	// With the hold at least 75 % full: flies to the nearest station and asks
	// to dock once near it; true then.
	bool headToStationIfFull();
	// Flies to (leading) the junk target or the nearest junk within the
	// sensor radius; true when it did.
	bool lookForOre();

	int getMiningSector() const { return miningSector; }
	int getMiningAsteroid() const { return miningAsteroid; }
	int getJunkTarget() const { return junkTarget; }
	float getUndockTimer() const { return undockTimer; }
	void setUndockTimer(float t) { undockTimer = t; }

	// The base record plus the miner's own keys.
	ObjectBlob* saveState() override;
	void loadState(ObjectBlob* state) override;

protected:
	bool checkRecord(const ObjectBlob& s) const override;

private:
	// Flies to the nearest sector and shoots its asteroids one by one.
	void mine();

	int miningAsteroid = -1;
	int miningSector = -1;
	int junkTarget = -1;
	int asteroidTarget = -1;
	float sensorRadius = 1000.0f;
	bool avoiding = false;
	float undockTimer = 0.0f;
};
