// KXMissionTemplateTest.cpp
// Reading the mission list and its template files; objective lines.
#include "KX/KXMissionTemplateManager.h"
#include "support/HomeTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A complete template file of a type and title, with extra lines.
std::string templateText(const std::string& type, const std::string& title, const std::string& extra = "")
{
	// Every key the loader needs is set here except num_items, which callers pass through extra;
	// c.txt and d.txt leave it out and still load, with no items. The description keeps a literal
	// backslash before n, and the loader stores it unchanged, as the check on a->getDescription()
	// shows.
	return "title=" + title + "\ntype=" + type +
		   "\ncompletion_deadline=1440\nid=7\nreward=2500\nowner=Halden Freight\n"
		   "description=Bring it to {system_name,0}.\\nQuickly.\nnum_objectives=1\n"
		   "objective0=OBJECTIVE_DELIVER;to;0,5;0;1\nnum_systems=1\nsystem0=-2\n" +
		   extra;
}
} // namespace

TEST(KXMissionObjectiveTemplate, LinesDropEmptyPartsAndSkipTheirSecondPart)
{
	// Each case pairs an objective line with the type and the field list that initTemplate is
	// expected to produce from it.
	struct Case
	{
		const char* line;
		int type;
		std::vector<std::string> fields;
	} cases[] = {
		{"OBJECTIVE_KILL;targets;-1;NPC_PIRATE;2", OBJECTIVE_KILL, {"-1", "NPC_PIRATE", "2"}},
		// An empty second part vanishes: the first real field is skipped in its place.
		{"OBJECTIVE_KILL;;-1;NPC_PIRATE;2", OBJECTIVE_KILL, {"NPC_PIRATE", "2"}},
		{"OBJECTIVE_PATROL;p;0;-3", OBJECTIVE_PATROL, {"0", "-3"}},
		{"OBJECTIVE_DELIVER;d;0,5;1;0", OBJECTIVE_DELIVER, {"0,5", "1", "0"}},
		{"OBJECTIVE_UNKNOWN;x;1", -1, {"1"}},
		{"objective_kill;x;1", -1, {"1"}},
		{"OBJECTIVE_SYSTEM", OBJECTIVE_SYSTEM, {}},
		{"", -1, {}},
	};
	for (const Case& c : cases)
	{
		KXMissionObjectiveTemplate t;
		t.initTemplate(c.line);
		EXPECT_EQ(t.getType(), c.type) << c.line;
		EXPECT_EQ(t.getObjectiveFields(), c.fields) << c.line;
		// Asking for the field at index getNumObjectiveFields(), one past the last, gives nullptr,
		// so no case may leave a trailing entry.
		EXPECT_EQ(t.getObjectiveField(t.getNumObjectiveFields()), nullptr);
	}
	// Index 4 names the patrol type, and 5 is expected to read back as OBJECTIVE_UNKNOWN.
	EXPECT_STREQ(KXMissionObjectiveTemplate::getObjectiveTypeString(4), "OBJECTIVE_PATROL");
	EXPECT_STREQ(KXMissionObjectiveTemplate::getObjectiveTypeString(5), "OBJECTIVE_UNKNOWN");
}

// Type keys are matched case-sensitively, so lowercase "mission_fetch" gives -1 just like an
// unknown key. Display names differ from the keys: 4 gives "Unknown Type" and -1 gives
// "MISSION_UNKNOWN".
TEST(KXMissionTemplateManager, TypeKeysAndNames)
{
	EXPECT_EQ(KXMissionTemplateManager::getMissionTypeFromString("MISSION_CONTRACT"), MISSION_CONTRACT);
	EXPECT_EQ(KXMissionTemplateManager::getMissionTypeFromString("MISSION_UNKNOWN"), -1);
	EXPECT_EQ(KXMissionTemplateManager::getMissionTypeFromString("mission_fetch"), -1);
	EXPECT_STREQ(KXMissionTemplateManager::getMissionTypeName(MISSION_FETCH), "Retrieval");
	EXPECT_STREQ(KXMissionTemplateManager::getMissionTypeName(MISSION_PATROL), "Patrol");
	EXPECT_STREQ(KXMissionTemplateManager::getMissionTypeName(4), "Unknown Type");
	EXPECT_STREQ(KXMissionTemplateManager::getMissionTypeString(-1), "MISSION_UNKNOWN");
}

TEST(KXMissionTemplateManager, LoadsTheListInOrderAndSkipsBrokenTemplates)
{
	HomeTempDir home;
	// The list holds a comment, a blank line, an entry padded with spaces and a CR, a file that is
	// never written, two incomplete templates and one with an unknown type. a.txt still loads, so
	// the padding is trimmed before the file is opened.
	ASSERT_TRUE(home.write("m/missions.txt", "# the list\n\n  a.txt \r\nb.txt\nnofile.txt\nc.txt\n#d.txt\n"
											 "missingkey.txt\nmissingnumbered.txt\nbadtype.txt\nd.txt\n"));
	ASSERT_TRUE(home.write("m/a.txt", templateText("MISSION_DELIVERY", "First delivery",
												   "num_items=2\nitem0=ITEM_GOODS,Textiles\nitem1=ITEM_SPECIAL,"
												   "Diplomatic Pouch\n")));
	ASSERT_TRUE(home.write("m/b.txt", templateText("MISSION_PATROL", "A patrol", "num_items=0\n")));
	ASSERT_TRUE(home.write("m/c.txt", templateText("MISSION_DELIVERY", "Second delivery")));
	ASSERT_TRUE(home.write("m/d.txt", templateText("MISSION_DELIVERY", "Commented out")));
	ASSERT_TRUE(home.write("m/missingkey.txt", "title=No owner\ntype=MISSION_FETCH\ncompletion_deadline=0\nid=1\n"
											   "reward=1\ndescription=x\nnum_objectives=0\nnum_systems=0\n"));
	ASSERT_TRUE(home.write("m/missingnumbered.txt", templateText("MISSION_FETCH", "Short",
																 "num_items=3\n"
																 "item0=ITEM_ORE,Iron\n")));
	ASSERT_TRUE(home.write("m/badtype.txt", templateText("MISSION_RESCUE", "No such type")));

	testing::internal::CaptureStdout();
	// The prefix must end in a slash, because the list and the templates are written at
	// m/missions.txt and m/a.txt.
	KXMissionTemplateManager manager(home.rel("m") + "/");
	std::string out = testing::internal::GetCapturedStdout();

	// a, b, c, badtype and d load; the comment, the missing file and the two
	// incomplete templates load nothing.
	ASSERT_EQ(manager.getNumMissionTemplates(), 5);
	// Failures go to stdout with the file name and the first key that is missing. missingnumbered
	// announces three items but defines only item0, so item1 is the key it reports.
	EXPECT_NE(out.find("missingkey.txt: no owner"), std::string::npos);
	EXPECT_NE(out.find("missingnumbered.txt: no item1"), std::string::npos);
	EXPECT_NE(out.find("nofile.txt"), std::string::npos);
	// After loading, each template's title and objective fields are printed. The line
	// "OBJECTIVE_DELIVER;to;0,5;0;1" yields 0,5 then 0 then 1, because its second part is skipped.
	EXPECT_NE(out.find("Mission templates loaded!\nTitle: First delivery\nObjective Field: 0,5\n"
					   "Objective Field: 0\nObjective Field: 1\nTitle: A patrol\n"),
			  std::string::npos);

	// Per-type lists keep load order; an unknown type is filed under none.
	EXPECT_EQ(manager.getNumMissionTemplatesByType(MISSION_DELIVERY), 3);
	EXPECT_STREQ(manager.getMissionTemplateByType(MISSION_DELIVERY, 0)->getTitle(), "First delivery");
	EXPECT_STREQ(manager.getMissionTemplateByType(MISSION_DELIVERY, 1)->getTitle(), "Second delivery");
	// d loads as the third delivery even though the list also has "#d.txt": only the commented
	// line is skipped.
	EXPECT_STREQ(manager.getMissionTemplateByType(MISSION_DELIVERY, 2)->getTitle(), "Commented out");
	EXPECT_EQ(manager.getNumMissionTemplatesByType(MISSION_PATROL), 1);
	EXPECT_EQ(manager.getNumMissionTemplatesByType(MISSION_FETCH), 0);
	EXPECT_EQ(manager.getNumMissionTemplatesByType(4), 0);
	EXPECT_EQ(manager.getMissionTemplateByType(MISSION_PATROL, 1), nullptr);
	// badtype.txt, with MISSION_RESCUE, loads at index 3 with type -1 and is filed in no per-type
	// list; index 4 has none either.
	EXPECT_EQ(manager.getMissionTemplate(3)->getType(), -1);
	// Five templates load, so index 5 is past the end and gives nullptr.
	EXPECT_EQ(manager.getMissionTemplate(5), nullptr);

	// The fields as read; items only where num_items announces them.
	const KXMissionTemplate* a = manager.getMissionTemplate(0);
	EXPECT_EQ(a->getCompletionDeadline(), 1440);
	EXPECT_EQ(a->getUID(), 7);
	EXPECT_EQ(a->getReward(), 2500);
	EXPECT_STREQ(a->getOwner(), "Halden Freight");
	EXPECT_STREQ(a->getDescription(), "Bring it to {system_name,0}.\\nQuickly.");
	ASSERT_EQ(a->getNumItems(), 2);
	EXPECT_STREQ(a->getItemData(1), "ITEM_SPECIAL,Diplomatic Pouch");
	EXPECT_EQ(a->getSystem(0), -2);
	// system0 reads back as -2, and an index past num_systems gives 0.
	EXPECT_EQ(a->getSystem(1), 0);
	EXPECT_EQ(a->getObjective(0)->getType(), OBJECTIVE_DELIVER);
	EXPECT_EQ(manager.getMissionTemplate(1)->getNumItems(), 0);
	EXPECT_EQ(manager.getMissionTemplate(2)->getNumItems(), 0);
}

TEST(KXMissionTemplateManager, MissingListLoadsNothing)
{
	testing::internal::CaptureStdout();
	KXMissionTemplateManager manager("/no-such-folder/");
	std::string out = testing::internal::GetCapturedStdout();
	// A folder that does not exist still prints the loaded message and leaves the template list
	// empty.
	EXPECT_EQ(manager.getNumMissionTemplates(), 0);
	EXPECT_NE(out.find("Mission templates loaded!"), std::string::npos);
}
