// KXShippedMissionsTest.cpp
// Every mission template the game ships makes a whole mission: its items
// resolve in the real catalogues, its objective lines are accepted and its
// briefing names its systems.
#include "KX/KXGameItemManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionGameWorld.h"
#include "KX/KXMissionObjective.h"
#include "KX/KXMissionTemplateManager.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"
#include "support/FakeMissionWorld.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// The plain world with the game's own catalogues and NPC type keys.
class ShippedWorld : public FakeMissionWorld
{
public:
	// Holds a reference to the item manager, so that manager must outlive this world; in the test
	// both live in one scope and items is declared first.
	explicit ShippedWorld(const KXGameItemManager& items_in)
		: items(items_in)
	{
	}
	// Resolves an item in two steps: the type key becomes a type index, and a negative index fails
	// at once without a name search; otherwise subType and id are filled by the name search within
	// that type. type is written even when the lookup fails.
	bool findItem(const char* typeKey, const char* name, int& type, int& subType, int& id) const override
	{
		type = items.getItemTypeFromString(typeKey);
		return type >= 0 && items.findItemFromNameAndType(type, name, &subType, &id);
	}
	const char* getItemName(int type, int subType, int id) const override
	{
		// A null name comes back as the string "ERROR", so callers always get printable text.
		const char* name = items.getItemName(type, subType, id);
		return name ? name : "ERROR";
	}
	// NPC type lookups go to a default-built KXMissionGameWorld rather than to the fake world.
	int getNPCTypeFromString(const char* key) const override { return npcs.getNPCTypeFromString(key); }
	const char* getNPCTypeName(int type) const override { return npcs.getNPCTypeName(type); }

private:
	const KXGameItemManager& items;
	KXMissionGameWorld npcs;
};
} // namespace

TEST(KXShippedMissions, EveryTemplateMakesAWholeMission)
{
	std::vector<std::string> icons;
	// Stdout is captured across every catalogue load and the template load, so any "skipped" line
	// fails the check below with the whole output attached.
	testing::internal::CaptureStdout();
	// The same icons vector is handed to all four catalogue loaders.
	KXMarketManager market(KXMarketManager::GOODS_FILE, recordingIconLoader(&icons));
	KXOreManager ore(KXOreManager::ORE_FILE, recordingIconLoader(&icons));
	KXSpecialItemManager special(KXSpecialItemManager::SPECIAL_ITEMS_FILE, recordingIconLoader(&icons));
	KXShipEquipmentManager equipment(KXShipEquipmentManager::EQUIPMENT_FOLDER, recordingIconLoader(&icons));
	// items keeps pointers to the four catalogues, which are declared before it in this scope and
	// so outlive it.
	KXGameItemManager items(&ore, &market, &equipment, &special);
	KXMissionTemplateManager templates;
	const std::string loading = testing::internal::GetCapturedStdout();
	EXPECT_EQ(loading.find("skipped"), std::string::npos) << loading;

	ShippedWorld world(items);
	std::set<int> objectiveTypes;
	// Each mission type must have at least four templates; a failure names the type.
	for (int type = 0; type < templates.getNumMissionTypes(); ++type)
	{
		EXPECT_GE(templates.getNumMissionTemplatesByType(type), 4)
			<< KXMissionTemplateManager::getMissionTypeName(type);
	}
	// Stops the test here when no template loaded at all.
	ASSERT_GT(templates.getNumMissionTemplates(), 0);
	std::set<std::string> titles;
	for (int i = 0; i < templates.getNumMissionTemplates(); ++i)
	{
		KXMissionTemplate* t = templates.getMissionTemplate(i);
		// std::set::insert returns false in .second for a title already seen, so a second template
		// with the same title fails.
		EXPECT_TRUE(titles.insert(t->getTitle()).second) << "two templates titled " << t->getTitle();
		EXPECT_GE(t->getType(), 0) << t->getTitle();
		EXPECT_GT(t->getReward(), 0) << t->getTitle();
		KXMission m;
		// Captures what setTemplateAndInit prints, so any "Error" text fails with the output
		// shown.
		testing::internal::CaptureStdout();
		m.setTemplateAndInit(t);
		const std::string out = testing::internal::GetCapturedStdout();
		EXPECT_EQ(out.find("Error"), std::string::npos) << out;
		// The mission must keep every item of its template.
		EXPECT_EQ(m.getNumItems(), t->getNumItems()) << t->getTitle();
		// ASSERT rather than EXPECT, because the loop below indexes the mission's objectives and a
		// short count must stop this template.
		ASSERT_EQ(m.getNumObjectives(), t->getNumObjectives()) << t->getTitle();
		for (int o = 0; o < m.getNumObjectives(); ++o)
		{
			// Objective text may be neither exactly "None" nor contain "NONE" anywhere.
			EXPECT_STRNE(m.getObjectiveText(o), "None") << t->getTitle();
			EXPECT_EQ(std::string(m.getObjectiveText(o)).find("NONE"), std::string::npos) << t->getTitle();
			// Collects objective types across all templates for the final check.
			objectiveTypes.insert(m.getObjective(o)->getType());
		}
		const std::string briefing = m.getDescription();
		// The briefing must have every "{system_name" placeholder replaced, no "NONE" and no
		// literal backslash-n pair left in it.
		EXPECT_EQ(briefing.find("{system_name"), std::string::npos) << t->getTitle();
		EXPECT_EQ(briefing.find("NONE"), std::string::npos) << t->getTitle();
		EXPECT_EQ(briefing.find("\\n"), std::string::npos) << t->getTitle();
		EXPECT_EQ(std::string(m.getTitle()).find('{'), std::string::npos) << t->getTitle();
	}
	// Across all shipped templates the objective types seen must be exactly kill, deliver and
	// patrol: each occurs at least once and no other occurs.
	EXPECT_EQ(objectiveTypes, (std::set<int>{OBJECTIVE_KILL, OBJECTIVE_DELIVER, OBJECTIVE_PATROL}));
}
