// KXMissionObjective.h
// The base of the things a mission asks for.
#pragma once

#include "primitives.h"

#include <string>

class KXMessageListener;
class KXMission;
class KXMissionObjectiveTemplate;
class ObjectBlob;

// One objective of a mission, made from one objective line of its template
// and owned by the mission (deleted with it). The mission calls
// initObjective once when it is made, startMission when the player accepts
// it, systemInit then and on every arrival in a system, process every frame
// while it is open, checkCompletionStatus whenever its status is asked for
// and completeObjective when the mission office settles it. The kinds
// (deliver, kill, patrol) override what they need. Main thread only.
class KXMissionObjective
{
public:
	KXMissionObjective() = default;
	virtual ~KXMissionObjective();
	KXMissionObjective(const KXMissionObjective&) = delete;
	KXMissionObjective& operator=(const KXMissionObjective&) = delete;

	// parent owns this objective; line is its template line (borrowed).
	virtual void initObjective(KXMission* parent, KXMissionObjectiveTemplate* line) {}
	// The line shown on the mission screens; "None" until made.
	virtual const char* getDescription() const { return description.c_str(); }
	virtual void setDescription(const char* text) { description = text ? text : ""; }
	// 0 open, 1 complete, -1 failed: the stored status unless a kind works
	// it out from the world.
	virtual int checkCompletionStatus() const { return completionStatus; }
	virtual void completeObjective() {}
	virtual void startMission() {}
	virtual void systemInit() {}
	virtual void process(float seconds) {}
	// The objective's record: "description", "type", "completionStatus",
	// then the kind's own keys. loadState returns false, with a line, for a
	// record it must refuse; missing scalar keys keep their values.
	virtual void saveState(ObjectBlob* record) const;
	virtual bool loadState(const ObjectBlob* record);

	int getType() const { return type; }
	int getCompletionStatus() const { return completionStatus; }
	void setParent(KXMission* mission) { parent = mission; }

protected:
	// A system field: -1 is the mission's start system, any other number
	// the mission's system of that number (-1 when it has none).
	int resolveSystem(const char* field) const;
	// A random point within 1.2 system radii of the centre in the flight
	// plane: draws r1, then r2 (two draws of randp).
	static point3df randomSystemPoint();
	// Joins the message bus when not on it (printing "Registering
	// listener!" when announce), and leaves it.
	static void joinBus(KXMessageListener& listener, bool announce);
	static void leaveBus(KXMessageListener& listener);
	// The bus's ship-destroyed message: the destroyed ship's id, or 0 for
	// any other message.
	static int destroyedShipID(const class KXMessage* message);

	KXMission* parent = nullptr;
	std::string description = "None";
	int type = -1;
	int completionStatus = 0;
};
