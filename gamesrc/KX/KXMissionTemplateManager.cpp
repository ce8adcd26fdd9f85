// KXMissionTemplateManager.cpp
// Loading the mission list and its template files.
#include "KXMissionTemplateManager.h"

#include "Support/KeyFile.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstring>

namespace
{
// Indexed by mission type: getMissionTypeFromString returns the position of the matching key, and
// getMissionTypeString and getMissionTypeName read back by the same index, so both tables must
// keep this order.
const char* const MISSION_KEYS[NUM_MISSION_TYPES] = {"MISSION_FETCH", "MISSION_PATROL", "MISSION_DELIVERY",
													 "MISSION_CONTRACT"};
const char* const MISSION_NAMES[NUM_MISSION_TYPES] = {"Retrieval", "Patrol", "Delivery", "Contract"};
// Keys every template file must give.
const char* const NEEDED_KEYS[] = {"title", "type",        "completion_deadline", "id",         "reward",
								   "owner", "description", "num_objectives",      "num_systems"};

// The numbered values "<stem>0" .. of a count key; false, naming the first
// missing one, when the file lacks one that the count announces.
bool readNumbered(const KeyFile& file, const char* fileName, const char* countKey, const char* stem,
				  std::vector<std::string>& values)
{
	// A count of zero or less reads nothing and returns true. With num_objectives 2 this reads
	// objective0 then objective1; if objective1 is absent, objective0 has already been appended
	// and false is returned.
	const int count = parseKeyInt(file.getValue(countKey));
	for (int i = 0; i < count; ++i)
	{
		std::string key = stem + std::to_string(i);
		const char* value = file.getValue(key.c_str());
		if (!value)
		{
			std::printf("Mission template %s: no %s, template skipped\n", fileName, key.c_str());
			return false;
		}
		values.push_back(value);
	}
	return true;
}
} // namespace

KXMissionTemplateManager::KXMissionTemplateManager()
	: KXMissionTemplateManager(MISSION_FOLDER)
{
}

KXMissionTemplateManager::KXMissionTemplateManager(const std::string& folder_in)
	: folder(folder_in)
{
	// Loading runs inside the constructor, so every template is in place as soon as the manager
	// exists.
	init();
}

void KXMissionTemplateManager::init()
{
	std::string list;
	// The list is read at folder plus list name as given, while each template path goes through
	// loadFromHomeDir; a list that fails to load leaves both collections empty and still prints
	// the summary.
	if (loadTextFile((folder + MISSION_LIST).c_str(), list))
	{
		for (std::string line : splitString(list.c_str(), "\n"))
		{
			trimStr(line);
			if (line.empty() || line[0] == '#')
			{
				continue;
			}
			KeyFile file;
			// A template file that fails to load is skipped without any message, unlike one that
			// lacks a key.
			if (file.load(loadFromHomeDir((folder + line).c_str()).c_str()))
			{
				loadMissionTemplate(&file, line.c_str());
			}
		}
	}
	std::printf("Mission templates loaded!\n");
	for (const auto& t : missionTemplates)
	{
		std::printf("Title: %s\n", t->getTitle());
		for (int o = 0; o < t->getNumObjectives(); ++o)
		{
			for (const std::string& field : t->getObjective(o)->getObjectiveFields())
			{
				std::printf("Objective Field: %s\n", field.c_str());
			}
		}
	}
}

bool KXMissionTemplateManager::loadMissionTemplate(KeyFile* file, const char* fileName)
{
	if (!file)
	{
		return false;
	}
	// Only presence is checked here; the values are parsed below.
	for (const char* key : NEEDED_KEYS)
	{
		if (!file->getValue(key))
		{
			std::printf("Mission template %s: no %s, template skipped\n", fileName, key);
			return false;
		}
	}
	// Every numbered key first, so that a template lacking one adds nothing.
	std::vector<std::string> items, objectives, systems;
	// num_items is optional and read only when present, while num_objectives and num_systems are
	// known to exist from NEEDED_KEYS; the || chain stops at the first failure, so nothing is
	// built from a partly read file.
	if ((file->getValue("num_items") && !readNumbered(*file, fileName, "num_items", "item", items)) ||
		!readNumbered(*file, fileName, "num_objectives", "objective", objectives) ||
		!readNumbered(*file, fileName, "num_systems", "system", systems))
	{
		return false;
	}

	auto t = std::make_unique<KXMissionTemplate>();
	t->setTitle(file->getValue("title"));
	// An unrecognised type string becomes -1; such a template is still kept but filed under no
	// type.
	t->setType(getMissionTypeFromString(file->getValue("type")));
	t->setCompletionDeadline(parseKeyInt(file->getValue("completion_deadline")));
	t->setUID(parseKeyInt(file->getValue("id")));
	t->setReward(parseKeyInt(file->getValue("reward")));
	t->setOwner(file->getValue("owner"));
	t->setDescription(file->getValue("description"));
	for (const std::string& item : items)
	{
		t->addItem(item.c_str());
	}
	for (const std::string& objective : objectives)
	{
		t->addObjective(objective.c_str());
	}
	for (const std::string& system : systems)
	{
		t->addSystem(parseKeyInt(system.c_str()));
	}
	addMissionTemplate(std::move(t));
	return true;
}

void KXMissionTemplateManager::addMissionTemplate(std::unique_ptr<KXMissionTemplate> missionTemplate)
{
	if (!missionTemplate)
	{
		return;
	}
	const int type = missionTemplate->getType();
	if (type >= 0 && type < NUM_MISSION_TYPES)
	{
		// The non-owning pointer is taken before the move below, because the argument is empty
		// after std::move; it stays valid because the owned object does not move when
		// missionTemplates grows.
		missionTemplatesByType[static_cast<size_t>(type)].push_back(missionTemplate.get());
	}
	missionTemplates.push_back(std::move(missionTemplate));
}

KXMissionTemplate* KXMissionTemplateManager::getMissionTemplate(int i) const
{
	return i >= 0 && i < getNumMissionTemplates() ? missionTemplates[static_cast<size_t>(i)].get() : nullptr;
}

int KXMissionTemplateManager::getNumMissionTemplatesByType(int type) const
{
	return type >= 0 && type < NUM_MISSION_TYPES ? static_cast<int>(missionTemplatesByType[type].size()) : 0;
}

KXMissionTemplate* KXMissionTemplateManager::getMissionTemplateByType(int type, int i) const
{
	// An invalid type yields a count of 0, so this one test rejects both a bad type and a bad
	// index.
	if (i < 0 || i >= getNumMissionTemplatesByType(type))
	{
		return nullptr;
	}
	return missionTemplatesByType[static_cast<size_t>(type)][static_cast<size_t>(i)];
}

int KXMissionTemplateManager::getMissionTypeFromString(const char* key)
{
	// A null key skips the loop and yields -1.
	for (int t = 0; key && t < NUM_MISSION_TYPES; ++t)
	{
		if (std::strcmp(key, MISSION_KEYS[t]) == 0)
		{
			return t;
		}
	}
	return -1;
}

const char* KXMissionTemplateManager::getMissionTypeString(int type)
{
	return type >= 0 && type < NUM_MISSION_TYPES ? MISSION_KEYS[type] : "MISSION_UNKNOWN";
}

const char* KXMissionTemplateManager::getMissionTypeName(int type)
{
	return type >= 0 && type < NUM_MISSION_TYPES ? MISSION_NAMES[type] : "Unknown Type";
}
