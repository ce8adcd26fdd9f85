// KXMission.cpp
// Making a mission from its template, running it and settling it.
#include "KXMission.h"

#include "KX/KXMissionObjective_Deliver.h"
#include "KX/KXMissionObjective_Kill.h"
#include "KX/KXMissionObjective_Patrol.h"
#include "KX/KXMissionTemplate.h"
#include "KX/KXMissionWorld.h"
#include "KX/KXWaypointManager.h"
#include "KX/ObjectBlob.h"
#include "KX/missionhelper.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace
{
// More than this marks a damaged record.
const int MAX_RECORD_LIST = 4096;

std::unique_ptr<KXMissionObjective> makeObjective(int type)
{
	switch (type)
	{
	case OBJECTIVE_DELIVER:
		return std::make_unique<KXMissionObjective_Deliver>();
	case OBJECTIVE_PATROL:
		return std::make_unique<KXMissionObjective_Patrol>();
	case OBJECTIVE_KILL:
		return std::make_unique<KXMissionObjective_Kill>();
	default:
		return nullptr;
	}
}

// "-12", "3": an optional minus and digits only.
bool isNumber(const std::string& text)
{
	// A leading minus is skipped only when present, and the check below then needs at least one
	// character after it, so both "" and "-" are rejected while "-1" and "3" pass.
	size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
	if (i >= text.size())
	{
		return false;
	}
	for (; i < text.size(); ++i)
	{
		if (!std::isdigit(static_cast<unsigned char>(text[i])))
		{
			return false;
		}
	}
	return true;
}

int intAt(const std::vector<int>& list, int i)
{
	// Any index outside the list, negative ones included, gives -1 instead of reading the vector,
	// so getSystem(5) on a three-entry list returns -1.
	return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : -1;
}
} // namespace

KXMission::KXMission() = default;
KXMission::~KXMission() = default;

void KXMission::setTemplateAndInit(KXMissionTemplate* t)
{
	if (!t)
	{
		return;
	}
	KXMissionWorld& world = getMissionWorld();
	type = t->getType();
	startSystem = world.getCurrentSystem();
	owner = t->getOwner();
	title = t->getTitle();
	reward = t->getReward();
	completionDeadline = t->getCompletionDeadline();
	// startTime stays -1 until startMission stamps the game minute, and completionStatus 0 marks
	// the mission as open, which process and the manager's sweep both rely on.
	startTime = -1;
	completionTime = -1;
	completionStatus = 0;

	// Items and systems are resolved before the objectives are built and before the briefing's
	// tags are replaced, because parseMissionTag reads the systems list and the startSystem set
	// above.
	resolveItems(*t);
	resolveSystems(*t);
	for (int i = 0; i < t->getNumObjectives(); ++i)
	{
		addObjective(t->getObjective(i));
	}
	description = t->getDescription();
	replaceTags();
	// Turns each literal backslash-n pair in the briefing into a line break; this runs after the
	// tags have been replaced.
	description = replaceString(description.c_str(), "\\n", "\n");
}

void KXMission::resolveItems(const KXMissionTemplate& t)
{
	KXMissionWorld& world = getMissionWorld();
	for (int i = 0; i < t.getNumItems(); ++i)
	{
		const char* text = t.getItemData(i);
		// Each item entry is split on commas and must give exactly two parts, the type key and the
		// name; an entry with any other count is dropped without a message.
		std::vector<std::string> parts = splitString(text, ",");
		if (parts.size() != 2)
		{
			continue;
		}
		int itemTypeValue = -1, subType = -1, id = -1;
		// findItem can return true and still leave an output negative, so all three outputs are
		// checked; only a complete triple is added, and any other result prints the entry's text.
		if (world.findItem(parts[0].c_str(), parts[1].c_str(), itemTypeValue, subType, id) && itemTypeValue >= 0 &&
			subType >= 0 && id >= 0)
		{
			addItem(itemTypeValue, subType, id);
		}
		else
		{
			std::printf("Error adding mission item: %s \n", text);
		}
	}
}

void KXMission::resolveSystems(const KXMissionTemplate& t)
{
	for (int i = 0; i < t.getNumSystems(); ++i)
	{
		const int n = t.getSystem(i);
		// A non-negative entry is a star index and is used as it is; a negative entry n asks the
		// world for a random nearby system with -n, so -2 becomes getRandomNearbySystem(2).
		addSystem(n >= 0 ? n : getMissionWorld().getRandomNearbySystem(-n));
	}
}

void KXMission::replaceTags()
{
	// A replaced tag is searched again from where it began; a tag left in
	// place (a colour) is stepped over one character at a time.
	int pos = 0;
	for (;;)
	{
		int tagStart = 0, tagEnd = 0;
		std::string tag = getNextTag(description.c_str(), pos, &tagStart, &tagEnd);
		if (tag.empty())
		{
			return;
		}
		std::string replacement;
		// A tag that parseMissionTag declines, such as a colour tag, stays in the text unchanged.
		if (parseMissionTag(tag.c_str(), replacement))
		{
			description = replaceTagAt(description, tagStart, tagEnd, replacement.c_str());
			pos = tagStart;
		}
		else
		{
			++pos;
		}
	}
}

bool KXMission::parseMissionTag(const char* tag, std::string& replacement) const
{
	// A null tag is treated as empty text, which falls through to false below.
	std::string rest = tag ? tag : "";
	if (!rest.empty() && rest.front() == '{')
	{
		rest.erase(0, 1);
	}
	if (!rest.empty() && rest.back() == '}')
	{
		rest.pop_back();
	}
	const size_t comma = rest.find(',');
	std::string name = rest.substr(0, comma);
	trimStr(name);
	// Only the name system_name followed by a comma is handled; "{system_name}" with no number,
	// and every other tag name, give false and are left in the text.
	if (name != "system_name" || comma == std::string::npos)
	{
		return false;
	}
	std::string number = rest.substr(comma + 1);
	trimStr(number);
	if (!isNumber(number))
	{
		return false;
	}
	// Trace: "{ system_name , 2 }" loses its braces to give "system_name , 2", which trims to the
	// name "system_name" and the number "2", and the replacement is the star name of getSystem(2);
	// "-1" names startSystem, and any other negative number passes isNumber but gets -1 from
	// getSystem.
	const int n = parseKeyInt(number.c_str());
	replacement = getMissionWorld().getStarName(n == -1 ? startSystem : getSystem(n));
	return true;
}

void KXMission::startMission()
{
	// The world's unsigned elapsed game time is stored as an int; isLate later adds the deadline
	// to this starting minute.
	startTime = static_cast<int>(getMissionWorld().getElapsedTime());
	active = true;
	for (auto& objective : objectives)
	{
		objective->startMission();
	}
	// systemInit runs only after every objective's startMission, so the mission's waypoint set is
	// created after the objectives have started.
	systemInit();
}

void KXMission::systemInit()
{
	// The old set went with the previous system's waypoints.
	missionWaypointID = 0;
	initWaypoints();
	for (auto& objective : objectives)
	{
		objective->systemInit();
	}
}

void KXMission::process(float seconds)
{
	// A settled mission, whether completed (1) or failed (-1), gives its objectives no more
	// frames.
	if (completionStatus != 0)
	{
		return;
	}
	for (auto& objective : objectives)
	{
		objective->process(seconds);
	}
}

bool KXMission::isLate() const
{
	// Unsigned game minutes, without wrapping past the clock's range.
	const std::uint64_t due = static_cast<std::uint64_t>(static_cast<unsigned int>(startTime)) +
							  static_cast<unsigned int>(completionDeadline);
	// Example: startTime 100 and deadline 30 give a due minute of 130, so the mission is late from
	// minute 131 on; a deadline of 0 or below never makes it late.
	return completionDeadline >= 1 && getMissionWorld().getElapsedTime() > due;
}

int KXMission::checkCompletionStatus() const
{
	// The result starts at -1 if late, otherwise 1. Any objective at -1 forces -1, and an open
	// objective (0) lowers 1 to 0 but never lifts -1, so statuses 1, 0, 1 in time give 0; with no
	// objectives, an in-time mission gives 1.
	int result = isLate() ? -1 : 1;
	for (const auto& objective : objectives)
	{
		const int s = objective->checkCompletionStatus();
		if (s < 0)
		{
			result = -1;
		}
		else if (s == 0 && result == 1)
		{
			result = 0;
		}
	}
	return result;
}

void KXMission::completeMission()
{
	const bool late = isLate();
	bool failed = false;
	for (auto& objective : objectives)
	{
		// Every objective runs completeObjective first, and the statuses are read in a second
		// pass, so each status read comes after that objective's completion step.
		objective->completeObjective();
	}
	for (const auto& objective : objectives)
	{
		// Any status below 1 fails the mission, an open objective included; lateness fails it even
		// when every objective completed.
		failed = failed || objective->getCompletionStatus() < 1;
	}
	if (failed || late)
	{
		std::printf("FISSION MAILED!\n");
		completionStatus = -1;
	}
	else
	{
		completionStatus = 1;
		// The reward is paid only on this path.
		getMissionWorld().addCredits(reward);
		std::printf("A WINNER IS YOU!\n");
	}
	// The waypoint set is dropped on both paths.
	clearWaypoints();
}

std::string KXMission::getProgressDescription() const
{
	std::string text = description + "\n \n";
	for (const auto& objective : objectives)
	{
		const int s = objective->checkCompletionStatus();
		// The label comes from each objective's live checkCompletionStatus, not from stored state.
		// The brace colour codes stay in the text for the display to read.
		const char* label = s == 0  ? "{c0.969,0.580,0.114}IN PROGRESS{c1,1,1}"
							: s < 0 ? "{c1,0.2,0.2}FAILED{c1,1,1}"
									: "{c0.514,0.773,0.384}COMPLETE{c1,1,1}";
		text += std::string("- ") + objective->getDescription() + " - " + label + "\n";
	}
	return text;
}

void KXMission::addObjective(KXMissionObjectiveTemplate* line)
{
	// A null line is given type -1, so makeObjective returns null and nothing is added.
	std::unique_ptr<KXMissionObjective> objective = makeObjective(line ? line->getType() : -1);
	if (!objective)
	{
		return;
	}
	objectives.push_back(std::move(objective));
	// initObjective is called once the objective sits in the list, and it gets this mission as its
	// parent.
	objectives.back()->initObjective(this, line);
}

int KXMission::getSystem(int i) const
{
	return intAt(systems, i);
}

void KXMission::addItem(int t, int subType, int id)
{
	itemType.push_back(t);
	itemSubType.push_back(subType);
	itemId.push_back(id);
}

int KXMission::getItemType(int i) const
{
	return intAt(itemType, i);
}

int KXMission::getItemSubType(int i) const
{
	return intAt(itemSubType, i);
}

int KXMission::getItemId(int i) const
{
	return intAt(itemId, i);
}

KXMissionObjective* KXMission::getObjective(int i) const
{
	// Gives null outside the list, so getObjectiveText gives null for the same indices.
	return i >= 0 && i < getNumObjectives() ? objectives[static_cast<size_t>(i)].get() : nullptr;
}

const char* KXMission::getObjectiveText(int i) const
{
	KXMissionObjective* objective = getObjective(i);
	return objective ? objective->getDescription() : nullptr;
}

void KXMission::initWaypoints()
{
	KXWaypointManager* waypoints = getMissionWorld().getWaypointManager();
	// A set is made only when none is held and a waypoint manager exists. The true argument
	// requests a locked set. systemInit zeroes the ID first, so each arrival in a system makes a
	// new set.
	if (missionWaypointID == 0 && waypoints)
	{
		missionWaypointID = waypoints->addWaypointSet(title.c_str(), true);
	}
}

void KXMission::clearWaypoints()
{
	KXWaypointManager* waypoints = getMissionWorld().getWaypointManager();
	// The ID is reset even when the manager is missing, so a later initWaypoints always starts a
	// new set.
	if (missionWaypointID != 0)
	{
		if (waypoints)
		{
			waypoints->delWaypointSet(missionWaypointID);
		}
		missionWaypointID = 0;
	}
}

void KXMission::addWayPoint(point3df pos, const char* name)
{
	KXWaypointManager* waypoints = getMissionWorld().getWaypointManager();
	if (missionWaypointID != 0 && waypoints)
	{
		waypoints->addWaypointToSet(missionWaypointID, pos, name);
		// Each added point also makes the mission's set the current one.
		waypoints->setWaypointSet(missionWaypointID);
	}
}

int KXMission::getNumWaypoints() const
{
	KXWaypointManager* waypoints = getMissionWorld().getWaypointManager();
	// Gives 0 when the mission holds no set or there is no waypoint manager.
	return missionWaypointID != 0 && waypoints ? waypoints->getNumWaypoints(missionWaypointID) : 0;
}

point3df KXMission::getWaypoint(int i) const
{
	KXWaypointManager* waypoints = getMissionWorld().getWaypointManager();
	return waypoints ? waypoints->getWaypointFromSet(missionWaypointID, i) : vec_zero;
}

std::unique_ptr<ObjectBlob> KXMission::saveMissionState() const
{
	auto record = std::make_unique<ObjectBlob>();
	record->addData("type", &type, D_INT, 1);
	// active is stored as a single byte marked D_BOOL.
	char activeByte = active ? 1 : 0;
	record->addData("active", &activeByte, D_BOOL, 1);
	record->addData("missionID", &missionID, D_INT, 1);
	addMissionText(*record, "title", title);
	addMissionText(*record, "description", description);
	addMissionText(*record, "owner", owner);
	record->addData("reward", &reward, D_INT, 1);
	record->addData("startSystem", &startSystem, D_INT, 1);
	record->addData("startTime", &startTime, D_INT, 1);
	record->addData("completionDeadline", &completionDeadline, D_INT, 1);
	record->addData("completionTime", &completionTime, D_INT, 1);
	record->addData("completionStatus", &completionStatus, D_INT, 1);
	const int numObjectives = getNumObjectives();
	// The count is written before the objectives so the loader knows how many keys to read. Each
	// objective is nested as "objectiveN" with its kind stored under "objectiveN-type", which
	// loadObjectives needs to rebuild the right class.
	record->addData("numObjectives", &numObjectives, D_INT, 1);
	for (int i = 0; i < numObjectives; ++i)
	{
		ObjectBlob nested;
		objectives[static_cast<size_t>(i)]->saveState(&nested);
		std::string key = "objective" + std::to_string(i);
		addMissionNested(*record, key.c_str(), nested);
		const int objectiveType = objectives[static_cast<size_t>(i)]->getType();
		record->addData((key + "-type").c_str(), &objectiveType, D_INT, 1);
	}
	const int numSystems = getNumSystems();
	record->addData("numSystems", &numSystems, D_INT, 1);
	// Each array is written with its element count, and numSystems and numItems are also stored so
	// that loadMissionState can read them before the arrays.
	record->addData("systems", systems.data(), D_INT, numSystems);
	const int numItems = getNumItems();
	record->addData("numItems", &numItems, D_INT, 1);
	record->addData("itemType", itemType.data(), D_INT, numItems);
	record->addData("itemSubType", itemSubType.data(), D_INT, numItems);
	record->addData("itemId", itemId.data(), D_INT, numItems);
	record->addData("missionWaypointID", &missionWaypointID, D_INT, 1);
	return record;
}

bool KXMission::loadMissionState(const ObjectBlob* record)
{
	if (!record)
	{
		return false;
	}
	const ObjectBlob& r = *record;
	// These scalar reads ignore failures: a missing field keeps whatever value the mission already
	// had, which is why a freshly made mission is expected. A refused record still leaves the
	// scalars read before the refusal.
	readMissionInt(r, "type", type);
	readMissionBool(r, "active", active);
	readMissionInt(r, "missionID", missionID);
	readMissionText(r, "title", title);
	readMissionText(r, "description", description);
	readMissionText(r, "owner", owner);
	readMissionInt(r, "reward", reward);
	readMissionInt(r, "startSystem", startSystem);
	readMissionInt(r, "startTime", startTime);
	readMissionInt(r, "completionDeadline", completionDeadline);
	readMissionInt(r, "completionTime", completionTime);
	readMissionInt(r, "completionStatus", completionStatus);

	int numObjectives = 0, numSystems = 0, numItems = 0;
	readMissionInt(r, "numObjectives", numObjectives);
	readMissionInt(r, "numSystems", numSystems);
	readMissionInt(r, "numItems", numItems);
	// Every count is checked against MAX_RECORD_LIST before any array is read; for example, a
	// numItems of 5000 refuses the record before the item arrays are touched.
	if (!checkMissionCount("numObjectives", numObjectives, MAX_RECORD_LIST) ||
		!checkMissionCount("numSystems", numSystems, MAX_RECORD_LIST) ||
		!checkMissionCount("numItems", numItems, MAX_RECORD_LIST) ||
		!readMissionInts(r, "systems", numSystems, systems) || !readMissionInts(r, "itemType", numItems, itemType) ||
		!readMissionInts(r, "itemSubType", numItems, itemSubType) || !readMissionInts(r, "itemId", numItems, itemId))
	{
		return false;
	}
	readMissionInt(r, "missionWaypointID", missionWaypointID);
	return loadObjectives(r, numObjectives);
}

bool KXMission::loadObjectives(const ObjectBlob& record, int count)
{
	// Existing objectives are dropped first, and a refusal partway through keeps the objectives
	// loaded before it.
	objectives.clear();
	for (int i = 0; i < count; ++i)
	{
		std::string key = "objective" + std::to_string(i);
		ObjectBlob nested;
		int objectiveType = -1;
		if (!readMissionNested(record, key.c_str(), nested) ||
			!readMissionInt(record, (key + "-type").c_str(), objectiveType))
		{
			std::printf("Mission record: %s is missing, record refused\n", key.c_str());
			return false;
		}
		std::unique_ptr<KXMissionObjective> objective = makeObjective(objectiveType);
		if (!objective)
		{
			std::printf("Mission record: %s has no kind of type %i, record refused\n", key.c_str(), objectiveType);
			return false;
		}
		// The parent is set before loadState runs.
		objective->setParent(this);
		if (!objective->loadState(&nested))
		{
			// One objective that fails to load refuses the whole record; its unique_ptr frees it
			// on return.
			return false;
		}
		objectives.push_back(std::move(objective));
	}
	return true;
}
