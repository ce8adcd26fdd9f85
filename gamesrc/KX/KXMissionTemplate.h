// KXMissionTemplate.h
// A mission template: what every mission made from it shares.
#pragma once

#include "KX/KXMissionObjectiveTemplate.h"

#include <memory>
#include <string>
#include <vector>

// Mission types: the template key "type" and the type of a mission.
enum
{
	MISSION_FETCH = 0,
	MISSION_PATROL = 1,
	MISSION_DELIVERY = 2,
	MISSION_CONTRACT = 3,
	NUM_MISSION_TYPES = 4
};

// Read from one template file at start-up and owned by the
// KXMissionTemplateManager for the whole run; missions copy and resolve what
// they need from it. Items are raw texts ("ITEM_GOODS,Textiles"), systems the
// numbers of the file (a negative one means a random star nearby), both
// referred to by their position in these lists.
class KXMissionTemplate
{
public:
	KXMissionTemplate() = default;
	virtual ~KXMissionTemplate() = default;

	int getType() const { return type; }
	void setType(int t) { type = t; }
	int getUID() const { return uid; }
	void setUID(int id) { uid = id; }
	const char* getTitle() const { return title.c_str(); }
	void setTitle(const char* text) { title = text ? text : ""; }
	const char* getDescription() const { return description.c_str(); }
	void setDescription(const char* text) { description = text ? text : ""; }
	const char* getOwner() const { return owner.c_str(); }
	void setOwner(const char* text) { owner = text ? text : ""; }
	// Credits.
	int getReward() const { return reward; }
	void setReward(int credits) { reward = credits; }
	// Game minutes after acceptance; 0 is none.
	int getCompletionDeadline() const { return completionDeadline; }
	void setCompletionDeadline(int minutes) { completionDeadline = minutes; }

	// Objective lines in file order; getObjective is null out of range.
	void addObjective(const char* text);
	void addObjective(std::unique_ptr<KXMissionObjectiveTemplate> objective);
	int getNumObjectives() const { return static_cast<int>(objectives.size()); }
	KXMissionObjectiveTemplate* getObjective(int i) const;
	// System numbers in file order; getSystem is 0 out of range.
	void addSystem(int n) { systems.push_back(n); }
	int getNumSystems() const { return static_cast<int>(systems.size()); }
	int getSystem(int i) const;
	// Item texts in file order; getItemData is null out of range.
	void addItem(const char* text) { itemData.push_back(text ? text : ""); }
	int getNumItems() const { return static_cast<int>(itemData.size()); }
	const char* getItemData(int i) const;

private:
	int type = -1;
	int uid = -1;
	std::string title = "none";
	std::string description = "none";
	std::string owner = "none";
	int reward = 0;
	int completionDeadline = 0;
	std::vector<std::unique_ptr<KXMissionObjectiveTemplate>> objectives;
	std::vector<int> systems;
	std::vector<std::string> itemData;
};
