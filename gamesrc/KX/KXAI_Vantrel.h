// KXAI_Vantrel.h
// The traveller's conduct: it tours a few bodies of the system, visits one
// station for ten seconds and then jumps out.
#pragma once

#include "KX/KXShipAI.h"

#include <vector>

// Made by the NPC population (NPC_VANTREL, the wanderers) or by getAIType
// (AI_VANTREL), owned by the ship. Construction draws the tour from the
// shared generator, also when a saved ship is rebuilt (loadState then
// replaces it).
class KXAI_Vantrel : public KXShipAI
{
public:
	// Seconds of the station visit, and between refused launch requests.
	static constexpr float VISIT_TIME = 10.0f;
	static constexpr float RETRY_TIME = 0.1f;

	// Draws 1 to n - 1 distinct bodies other than the star (n bodies in the
	// current system) and prints "Flying to %s" with the first one's name;
	// fewer than two bodies: no tour, nothing printed.
	KXAI_Vantrel();

	// Docked: counts down to the launch. Otherwise avoid, attack, fly to the
	// destinations, fly to a station, leave the system.
	void process(float elapsed) override;
	void clearDestinations();
	// Flies over the current destination body; true while the tour lasts.
	bool flyToDestinations();
	// Flies to a station chosen at random and asks to dock there; true until
	// the visit has begun. A system without stations has no visit.
	bool flyToStation();

	int getNumDestinations() const { return numDestinations; }
	int getCurDestination() const { return curDestination; }
	int getDestination(int i) const { return i >= 0 && i < numDestinations ? destinationIndex[i] : -1; }
	int getStationIndex() const { return stationIndex; }
	bool isVisitBegun() const { return docked; }
	float getUndockTimer() const { return undockTimer; }

	// The base record plus the tour and the visit.
	ObjectBlob* saveState() override;
	void loadState(ObjectBlob* state) override;

protected:
	bool checkRecord(const ObjectBlob& s) const override;

private:
	int numDestinations = 0;
	int curDestination = 0;
	std::vector<int> destinationIndex;
	int stationIndex = -1;
	bool docked = false;
	float undockTimer = 0.0f;
};
