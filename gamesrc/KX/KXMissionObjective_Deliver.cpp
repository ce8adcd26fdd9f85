// KXMissionObjective_Deliver.cpp
// Handing out, checking and taking the goods of a delivery.
#include "KXMissionObjective_Deliver.h"

#include "KX/KXInventory.h"
#include "KX/KXMission.h"
#include "KX/KXMissionObjectiveTemplate.h"
#include "KX/KXMissionWorld.h"
#include "KX/missionhelper.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"

#include <cstdio>

namespace
{
// findUnits returns these codes and uses 0 for "not deliverable", so both codes must stay non-zero
// and distinct.
const int HOLD = 1;
const int STORAGE = 2;
} // namespace

void KXMissionObjective_Deliver::initObjective(KXMission* parent_in, KXMissionObjectiveTemplate* line)
{
	parent = parent_in;
	// On refusal item stays -1, so getTriple fails: nothing is handed out, the status stays 0 and
	// the description stays "None".
	if (!line || line->getNumObjectiveFields() != 3)
	{
		std::printf("Num fields = %i\n", line ? line->getNumObjectiveFields() : 0);
		std::printf("Error loading mission objective template!\n");
		return;
	}
	std::vector<std::string> parts = splitString(line->getObjectiveField(0), ",");
	// Example: "2,5" gives mission item 2 and a count of 5. Any other number of comma parts is
	// refused.
	const int number = parts.size() == 2 ? parseKeyInt(parts[0].c_str()) : -1;
	// A number naming no mission item would deliver nothing at all.
	if (parts.size() != 2 || !parent || number < 0 || number >= parent->getNumItems())
	{
		std::printf("Error loading mission objective template!\n");
		return;
	}
	item = number;
	numItemsRequired = parseKeyInt(parts[1].c_str());
	destinationSystem = resolveSystem(line->getObjectiveField(1));
	// Any non-zero number sets the flag.
	giveItem = parseKeyInt(line->getObjectiveField(2)) != 0;

	KXMissionWorld& world = getMissionWorld();
	int t = 0, s = 0, id = 0;
	getTriple(t, s, id);
	description = std::string("Deliver ") + std::to_string(numItemsRequired) +
				  (numItemsRequired == 1 ? " unit" : " units") + " of {c0,1,0}" + world.getItemName(t, s, id) +
				  "{c1,1,1} to {c0,1,0}" + world.getStarName(destinationSystem) + "{c1,1,1}.";
}

bool KXMissionObjective_Deliver::getTriple(int& itemType, int& subType, int& id) const
{
	if (!parent || item < 0 || item >= parent->getNumItems())
	{
		return false;
	}
	itemType = parent->getItemType(item);
	subType = parent->getItemSubType(item);
	id = parent->getItemId(item);
	return true;
}

void KXMissionObjective_Deliver::startMission()
{
	int t = 0, s = 0, id = 0;
	if (!giveItem || !getTriple(t, s, id))
	{
		return;
	}
	// The goods go aboard whole, or wait whole at the station.
	KXMissionWorld& world = getMissionWorld();
	KXInventory* hold = world.getPlayerHold();
	// The whole count must fit by weight. For example, 5 units of weight 2 need 10 free; otherwise
	// every unit goes to storage and none to the hold.
	if (hold && world.getHoldFreeWeight() >= numItemsRequired * world.getItemWeight(t, s, id))
	{
		hold->addItem(t, s, id, numItemsRequired);
		return;
	}
	KXInventory* storage = world.getStationStorage(world.getDockedStation());
	// With no storage found, the units are placed nowhere and only a line is printed.
	if (!storage)
	{
		std::printf("Mission cargo: no station storage for %i units of %s\n", numItemsRequired,
					world.getItemName(t, s, id));
		return;
	}
	storage->addItem(t, s, id, numItemsRequired);
}

int KXMissionObjective_Deliver::findUnits() const
{
	int t = 0, s = 0, id = 0;
	KXMissionWorld& world = getMissionWorld();
	const int station = world.getDockedStation();
	// Both conditions must hold: the player is in the destination system and docked (station not
	// negative).
	if (!getTriple(t, s, id) || world.getCurrentSystem() != destinationSystem || station < 0)
	{
		return 0;
	}
	KXInventory* hold = world.getPlayerHold();
	// The hold is checked first, so when both places hold enough, delivery comes from the hold.
	if (hold && hold->getItemAmount(t, s, id) >= numItemsRequired)
	{
		return HOLD;
	}
	KXInventory* storage = world.getStationStorage(station);
	if (storage && storage->getItemAmount(t, s, id) >= numItemsRequired)
	{
		return STORAGE;
	}
	return 0;
}

int KXMissionObjective_Deliver::checkCompletionStatus() const
{
	// Worked out from the world on every call, ignoring the stored completionStatus. Undocking
	// makes it 0 again.
	return findUnits() != 0 ? 1 : 0;
}

void KXMissionObjective_Deliver::completeObjective()
{
	int t = 0, s = 0, id = 0;
	KXMissionWorld& world = getMissionWorld();
	const int where = findUnits();
	// Settling with the units absent marks the objective failed instead of leaving it open.
	if (where == 0 || !getTriple(t, s, id))
	{
		completionStatus = -1;
		return;
	}
	// Uses the same hold-first choice as findUnits, so the units are taken from the place that
	// passed the check.
	KXInventory* from = where == HOLD ? world.getPlayerHold() : world.getStationStorage(world.getDockedStation());
	from->removeItem(t, s, id, numItemsRequired);
	completionStatus = 1;
}

void KXMissionObjective_Deliver::saveState(ObjectBlob* record) const
{
	KXMissionObjective::saveState(record);
	if (!record)
	{
		return;
	}
	record->addData("item", &item, D_INT, 1);
	record->addData("numItemsRequired", &numItemsRequired, D_INT, 1);
	record->addData("destinationSystem", &destinationSystem, D_INT, 1);
	// D_BOOL is written from a one-byte char holding 0 or 1.
	char give = giveItem ? 1 : 0;
	record->addData("giveItem", &give, D_BOOL, 1);
}

bool KXMissionObjective_Deliver::loadState(const ObjectBlob* record)
{
	if (!KXMissionObjective::loadState(record))
	{
		return false;
	}
	// item is not range checked here. getTriple rejects an out-of-range number later, so such a
	// record delivers nothing.
	readMissionInt(*record, "item", item);
	readMissionInt(*record, "numItemsRequired", numItemsRequired);
	readMissionInt(*record, "destinationSystem", destinationSystem);
	readMissionBool(*record, "giveItem", giveItem);
	return true;
}
