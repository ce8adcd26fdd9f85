// KXMissionObjective_Deliver.h
// Bring units of a mission item to a star system and be docked there.
#pragma once

#include "KX/KXMissionObjective.h"

// The line's fields: item number and count joined by ","; the system; the
// give flag (the units are handed to the player on acceptance, to the hold
// when they all fit, else all to the docking station's storage). The
// objective is met while the player is docked in the destination system with
// the units in the hold or in that station's storage, never the two
// combined; settling takes them. A line naming no mission item is refused.
class KXMissionObjective_Deliver : public KXMissionObjective
{
public:
	KXMissionObjective_Deliver() { type = 3; }

	void initObjective(KXMission* parent, KXMissionObjectiveTemplate* line) override;
	int checkCompletionStatus() const override;
	void completeObjective() override;
	void startMission() override;
	void saveState(ObjectBlob* record) const override;
	bool loadState(const ObjectBlob* record) override;

	int getItem() const { return item; }
	int getNumItemsRequired() const { return numItemsRequired; }
	int getDestinationSystem() const { return destinationSystem; }
	bool getGiveItem() const { return giveItem; }

private:
	// The mission item's triple; false when the mission has no such item
	// (a refused line).
	bool getTriple(int& itemType, int& subType, int& id) const;
	// Where the units wait: 1 the hold, 2 the docking station's storage, 0
	// not deliverable now.
	int findUnits() const;

	int item = -1;
	int numItemsRequired = 0;
	int destinationSystem = -1;
	bool giveItem = false;
};
