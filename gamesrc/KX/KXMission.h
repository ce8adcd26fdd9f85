// KXMission.h
// One mission: an offer on a mission board, then an accepted mission.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class KXMissionObjective;
class KXMissionObjectiveTemplate;
class KXMissionTemplate;
class ObjectBlob;

// Made from a template while its system is generated (setTemplateAndInit)
// and owned by that system's board; once the player accepts it, owned by the
// player's mission manager, which starts it, processes it every frame and
// tells it of every arrival in a system. Only the mission office settles it
// (completeMission). It copies its template's texts, reward and deadline,
// resolves the template's items into item triples and its systems into star
// indices, builds its objectives (which it owns) and fills in its briefing's
// system names. Times are game minutes. Main thread only.
class KXMission
{
public:
	KXMission();
	virtual ~KXMission();
	KXMission(const KXMission&) = delete;
	KXMission& operator=(const KXMission&) = delete;

	// Makes the offer from a template (borrowed) in the current system.
	void setTemplateAndInit(KXMissionTemplate* missionTemplate);
	// Accepts it now: active, started at the current game minute, its
	// objectives started, then systemInit.
	void startMission();
	// A new system: a fresh waypoint set, then every objective's systemInit.
	void systemInit();
	// While open, every objective's frame (seconds).
	void process(float seconds);
	// 1 complete in time, 0 open, -1 late or an objective failed; changes
	// nothing.
	int checkCompletionStatus() const;
	// Settles it at the office: pays the reward ("A WINNER IS YOU!") or
	// fails it ("FISSION MAILED!"), and drops its waypoints.
	void completeMission();
	// The briefing and one status line per objective.
	std::string getProgressDescription() const;
	// Whether the mission is late at this game minute.
	bool isLate() const;

	// Adds the objective of a template line: deliver, patrol or kill; any
	// other type adds none.
	void addObjective(KXMissionObjectiveTemplate* line);
	void addSystem(int star) { systems.push_back(star); }
	// Star index of the mission's system n; -1 outside the list.
	int getSystem(int i) const;
	int getStartSystem() const { return startSystem; }
	int getNumSystems() const { return static_cast<int>(systems.size()); }
	void addItem(int itemType, int subType, int id);
	// The triple of mission item i; -1 outside the list.
	int getItemType(int i) const;
	int getItemSubType(int i) const;
	int getItemId(int i) const;
	int getNumItems() const { return static_cast<int>(itemType.size()); }

	// The mission's own waypoint set (a locked set named after the title):
	// made when missing; deleted; a named point added to it (which becomes
	// the current set), nothing without a set.
	void initWaypoints();
	void clearWaypoints();
	void addWayPoint(point3df pos, const char* name);
	int getNumWaypoints() const;
	point3df getWaypoint(int i) const;
	int getMissionWaypointID() const { return missionWaypointID; }

	// The replacement of one briefing tag ("{system_name,N}"); false for a
	// tag it does not replace (colour tags and the like).
	bool parseMissionTag(const char* tag, std::string& replacement) const;

	// The mission's record (objectives nested). loadMissionState fills a
	// freshly made mission; false, with a line, for a record it must refuse.
	std::unique_ptr<ObjectBlob> saveMissionState() const;
	bool loadMissionState(const ObjectBlob* record);

	int getType() const { return type; }
	bool isActive() const { return active; }
	const char* getTitle() const { return title.c_str(); }
	void setTitle(const char* text) { title = text ? text : ""; }
	const char* getDescription() const { return description.c_str(); }
	void setDescription(const char* text) { description = text ? text : ""; }
	const char* getOwner() const { return owner.c_str(); }
	void setOwner(const char* text) { owner = text ? text : ""; }
	int getReward() const { return reward; }
	void setReward(int credits) { reward = credits; }
	int getStartTime() const { return startTime; }
	int getCompletionTime() const { return completionTime; }
	int getCompletionDeadline() const { return completionDeadline; }
	int getNumObjectives() const { return static_cast<int>(objectives.size()); }
	KXMissionObjective* getObjective(int i) const;
	int getCompletionStatus() const { return completionStatus; }
	// Objective i's line; null outside the list.
	const char* getObjectiveText(int i) const;
	int getMissionID() const { return missionID; }
	void setMissionID(int id) { missionID = id; }

private:
	void resolveItems(const KXMissionTemplate& t);
	void resolveSystems(const KXMissionTemplate& t);
	void replaceTags();
	bool loadObjectives(const ObjectBlob& record, int count);

	bool active = false;
	int type = -1;
	int missionID = -1;
	std::string title;
	std::string description;
	std::string owner;
	int reward = 0;
	int startSystem = -1;
	int startTime = 0;
	int completionTime = -1;
	int completionDeadline = 0;
	int completionStatus = 0;
	std::vector<std::unique_ptr<KXMissionObjective>> objectives;
	std::vector<int> systems;
	std::vector<int> itemType;
	std::vector<int> itemSubType;
	std::vector<int> itemId;
	int missionWaypointID = 0;
};
