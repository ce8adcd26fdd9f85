// KXMissionTemplateManager.h
// Every mission template, read once at start-up from the mission list.
#pragma once

#include "KX/KXMissionTemplate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class KeyFile;

// Created by the game manager while it initialises and kept for the whole
// run (getMissionTemplateManager). It owns every template and files each
// under its mission type; the mission boards draw a type and then one of its
// templates. Main thread only.
class KXMissionTemplateManager
{
public:
	// The mission list and its template files live here (below the program's
	// folder).
	static constexpr const char* MISSION_FOLDER = "/assets/missions/";
	static constexpr const char* MISSION_LIST = "missions.txt";

	// Four mission types with no templates, then init on the game's folder.
	KXMissionTemplateManager();
	// The same on another folder ("/path/", with its slashes).
	explicit KXMissionTemplateManager(const std::string& folder);
	virtual ~KXMissionTemplateManager() = default;
	KXMissionTemplateManager(const KXMissionTemplateManager&) = delete;
	KXMissionTemplateManager& operator=(const KXMissionTemplateManager&) = delete;

	// Reads the mission list and loads every listed template file in list
	// order, then prints the templates' titles and objective fields. A
	// missing list loads nothing; a file that cannot be read, or lacks a key,
	// is skipped with a line naming it.
	void init();
	// Makes a template from a loaded file and adds it; false, adding nothing,
	// with a line naming the file and the key, when a needed key is missing.
	bool loadMissionTemplate(KeyFile* file, const char* fileName = "");
	// Appends the template (now owned here) and files it under its type; a
	// template of no known type is filed under none.
	void addMissionTemplate(std::unique_ptr<KXMissionTemplate> missionTemplate);

	int getNumMissionTypes() const { return NUM_MISSION_TYPES; }
	int getNumMissionTemplates() const { return static_cast<int>(missionTemplates.size()); }
	// Null out of range.
	KXMissionTemplate* getMissionTemplate(int i) const;
	// 0 for a type outside 0..3; null outside the bounds.
	int getNumMissionTemplatesByType(int type) const;
	KXMissionTemplate* getMissionTemplateByType(int type, int i) const;

	// "MISSION_FETCH" ... to the type, -1 for any other text; the key and the
	// display name ("Retrieval", "Patrol", "Delivery", "Contract") of a type,
	// "MISSION_UNKNOWN" and "Unknown Type" for any other value.
	static int getMissionTypeFromString(const char* key);
	static const char* getMissionTypeString(int type);
	static const char* getMissionTypeName(int type);

private:
	std::string folder;
	std::vector<std::unique_ptr<KXMissionTemplate>> missionTemplates;
	std::array<std::vector<KXMissionTemplate*>, NUM_MISSION_TYPES> missionTemplatesByType;
};
