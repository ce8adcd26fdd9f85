// KXMissionObjective.cpp
// What every objective kind shares: its record, the system rule, the bus.
#include "KXMissionObjective.h"

#include "KX/KXMessage.h"
#include "KX/KXMessageListener.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXMission.h"
#include "KX/KXMissionWorld.h"
#include "KX/missionhelper.h"
#include "Support/keyhelper.h"

#include <cstdio>

KXMissionObjective::~KXMissionObjective()
{
	std::printf("FREEING MISSION DESCRIPTION THIS IS GOOD!\n");
}

void KXMissionObjective::saveState(ObjectBlob* record) const
{
	if (!record)
	{
		return;
	}
	// Only these three fields are written, under the same keys loadState reads.
	addMissionText(*record, "description", description);
	record->addData("type", &type, D_INT, 1);
	record->addData("completionStatus", &completionStatus, D_INT, 1);
}

bool KXMissionObjective::loadState(const ObjectBlob* record)
{
	if (!record)
	{
		return false;
	}
	std::string text;
	// The description is replaced only when present, and a missing type or status keeps its
	// current value; any non-null record gives true.
	if (readMissionText(*record, "description", text))
	{
		setDescription(text.c_str());
	}
	readMissionInt(*record, "type", type);
	readMissionInt(*record, "completionStatus", completionStatus);
	return true;
}

int KXMissionObjective::resolveSystem(const char* field) const
{
	// "-1" names the parent's start system, and any other value indexes the parent's system list,
	// giving -1 outside that list or when there is no parent.
	const int n = parseKeyInt(field);
	if (!parent)
	{
		return -1;
	}
	return n == -1 ? parent->getStartSystem() : parent->getSystem(n);
}

point3df KXMissionObjective::randomSystemPoint()
{
	// The draws in their fixed order: r1, the radius, r2.
	const float r1 = randp();
	const float radius = getMissionWorld().getSystemRadius();
	const float r2 = randp();
	// The distance is radius times 1.2 times r1, so radius 1000 with r1 0.5 gives 600; the
	// direction is vec_z turned about vec_y by 360 times r2.
	return rotate(vec_z, vec_y, 360.0f * r2) * radius * 1.2f * r1;
}

void KXMissionObjective::joinBus(KXMessageListener& listener, bool announce)
{
	KXMessageQueue* bus = getMissionWorld().getMessageQueue();
	// Nothing happens without a bus, and a listener that is already registered is not registered
	// twice.
	if (!bus || listener.getListenerRegistered())
	{
		return;
	}
	if (announce)
	{
		std::printf("Registering listener!\n");
	}
	bus->registerListener(&listener);
}

void KXMissionObjective::leaveBus(KXMessageListener& listener)
{
	KXMessageQueue* bus = getMissionWorld().getMessageQueue();
	if (bus && listener.getListenerRegistered())
	{
		bus->removeListener(&listener);
	}
}

int KXMissionObjective::destroyedShipID(const KXMessage* message)
{
	// Gives 0 for anything other than a ship-destroyed message whose first block holds exactly one
	// value.
	if (!message || message->getType() != MESSAGE_SHIP_DESTROYED || message->getBlockLength(0) != 1)
	{
		return 0;
	}
	int id = 0;
	message->getBlock(0, &id);
	return id;
}
