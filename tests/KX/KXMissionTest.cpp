// KXMissionTest.cpp
// Making missions from templates, their status, settling and records.
#include "KX/KXMission.h"

#include "KX/KXMissionObjective.h"
#include "KX/KXMissionTemplate.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "support/FakeMissionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class KXMissionTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// A fixed seed makes random choices made while a mission is initialised repeat from run to
		// run.
		seedRNG(11);
		// After this registration the expectations read Textiles as type 0, subtype 2 and the
		// pouch as type 3.
		world.addCatalogueItem("ITEM_GOODS,Textiles", 0, 2, 0);
		world.addCatalogueItem("ITEM_SPECIAL,Diplomatic Pouch", 3, 1, 0);
	}

	// A template with the given objective lines, the two known items and
	// systems 3 and -2 (a star within two jumps).
	std::unique_ptr<KXMissionTemplate> makeTemplate(std::initializer_list<const char*> objectives, int deadline = 0)
	{
		auto t = std::make_unique<KXMissionTemplate>();
		t->setType(MISSION_DELIVERY);
		t->setTitle("Cloth for Star3");
		t->setOwner("Halden Freight");
		t->setReward(2500);
		t->setCompletionDeadline(deadline);
		t->setDescription("Take it.");
		t->addItem("ITEM_GOODS,Textiles");
		t->addItem("ITEM_SPECIAL,Diplomatic Pouch");
		// System 3 is kept as given; -2 is resolved when the mission is made, and the fake world
		// answers it with 9.
		t->addSystem(3);
		t->addSystem(-2);
		for (const char* line : objectives)
		{
			t->addObjective(line);
		}
		return t;
	}

	std::unique_ptr<KXMission> make(std::initializer_list<const char*> objectives, int deadline = 0)
	{
		auto t = makeTemplate(objectives, deadline);
		auto m = std::make_unique<KXMission>();
		// The output of initialisation is kept in made so it stays off the test log.
		testing::internal::CaptureStdout();
		m->setTemplateAndInit(t.get());
		made = testing::internal::GetCapturedStdout();
		return m;
	}

	FakeMissionWorld world;
	std::string made;
};
} // namespace

TEST_F(KXMissionTest, ItemsAndSystemsResolveAndUnknownItemsShiftLaterOnes)
{
	auto withGaps = std::make_unique<KXMissionTemplate>();
	withGaps->addItem("ITEM_GOODS,Nothing");
	withGaps->addItem("ITEM_GOODS,Textiles");
	withGaps->addItem("NoCommaHere");
	withGaps->addItem("ITEM_SPECIAL,Diplomatic Pouch");
	withGaps->addSystem(3);
	withGaps->addSystem(-2);
	KXMission m;
	testing::internal::CaptureStdout();
	m.setTemplateAndInit(withGaps.get());
	std::string out = testing::internal::GetCapturedStdout();

	// Only the unknown catalogue name prints an error; the line without a comma is dropped
	// silently. Both drops shift the pouch from template slot 3 to mission item 1.
	EXPECT_EQ(out, "Error adding mission item: ITEM_GOODS,Nothing \n");
	ASSERT_EQ(m.getNumItems(), 2);
	EXPECT_EQ(m.getItemType(0), 0);
	EXPECT_EQ(m.getItemSubType(0), 2);
	EXPECT_EQ(m.getItemType(1), 3);
	EXPECT_EQ(m.getItemType(2), -1);
	// The start system is the fake world's current system, 5, which is also what -1 refers to in
	// objective lines and descriptions.
	EXPECT_EQ(m.getStartSystem(), 5);
	ASSERT_EQ(m.getNumSystems(), 2);
	EXPECT_EQ(m.getSystem(0), 3);
	EXPECT_EQ(m.getSystem(1), 9);
	// The entry -2 asks the world once for a system at distance 2, and that answer becomes system
	// 1.
	EXPECT_EQ(world.nearbyAsked, std::vector<int>{2});
	EXPECT_EQ(m.getSystem(2), -1);
	// Before startMission the start time stays -1 and the mission is inactive.
	EXPECT_EQ(m.getStartTime(), -1);
	EXPECT_FALSE(m.isActive());
}

TEST_F(KXMissionTest, BriefingTagsAndLineBreaks)
{
	auto t = makeTemplate({});
	// {system_name,N} becomes the name of mission system N, and -1 (even after a space) becomes
	// the start system. Index 7, which is out of range, becomes NONE. Tags without an index, with
	// a non-numeric index or with another name stay as written, and the escaped \n becomes a real
	// newline.
	t->setDescription("Go to {system_name,0} from {system_name, -1}. {c1,0,0}Hurry{c1,1,1}\\nNow {system_name} "
					  "{other,1} {system_name,x} {system_name,7}{system_name,1}");
	KXMission m;
	m.setTemplateAndInit(t.get());
	EXPECT_STREQ(m.getDescription(), "Go to Star3 from Star5. {c1,0,0}Hurry{c1,1,1}\nNow {system_name} {other,1} "
									 "{system_name,x} NONEStar9");
}

TEST_F(KXMissionTest, LateOnlyAfterTheDeadlineAndNeverWithoutOne)
{
	// Lateness is judged against the start time: starting at 100 with deadline 60, time 160 is
	// still on time and 161 is late. With deadline 0 the mission is never late, even at
	// 4000000000. With no objectives, the on-time status is 1.
	struct Case
	{
		int deadline;
		unsigned int now;
		int status;
	} cases[] = {{60, 160, 1}, {60, 161, -1}, {0, 4000000000u, 1}, {1, 101, 1}, {1, 102, -1}};
	for (const Case& c : cases)
	{
		auto m = make({}, c.deadline);
		world.now = 100;
		m->startMission();
		EXPECT_EQ(m->getStartTime(), 100);
		world.now = c.now;
		EXPECT_EQ(m->checkCompletionStatus(), c.status) << c.deadline << " at " << c.now;
		// isLate agrees with a negative status in every case.
		EXPECT_EQ(m->isLate(), c.status < 0);
	}
}

TEST_F(KXMissionTest, StatusCombinesItsObjectives)
{
	// A kill of no ships in the start system completes on its first frame;
	// the delivery stays open while the player is away.
	auto kill = make({"OBJECTIVE_KILL;k;-1;NPC_PIRATE;0"}, 60);
	auto both = make({"OBJECTIVE_KILL;k;-1;NPC_PIRATE;0", "OBJECTIVE_DELIVER;d;0,5;0;0"}, 60);
	for (KXMission* m : {kill.get(), both.get()})
	{
		world.now = 0;
		m->startMission();
		m->process(0.016f);
	}
	EXPECT_EQ(kill->checkCompletionStatus(), 1);
	EXPECT_EQ(both->checkCompletionStatus(), 0);
	world.now = 61;
	EXPECT_EQ(kill->checkCompletionStatus(), -1);
	EXPECT_EQ(both->checkCompletionStatus(), -1);
	// checkCompletionStatus reports -1 once the deadline passes, even for the finished kill, but
	// the stored status stays 0 until the mission is settled.
	EXPECT_EQ(kill->getCompletionStatus(), 0) << "lateness alone changes nothing";
}

TEST_F(KXMissionTest, SettlingPaysOnceOrFails)
{
	// The field "0,5;-1" asks for five of mission item 0 (Textiles) to be delivered in the start
	// system.
	auto open = make({"OBJECTIVE_DELIVER;d;0,5;-1;0"});
	open->startMission();
	// Starting creates a waypoint. Settling a failure clears the id to 0 and leaves no waypoint
	// set behind.
	ASSERT_NE(open->getMissionWaypointID(), 0);
	testing::internal::CaptureStdout();
	open->completeMission();
	EXPECT_EQ(testing::internal::GetCapturedStdout().find("FISSION MAILED!\n") != std::string::npos, true);
	EXPECT_EQ(open->getCompletionStatus(), -1);
	EXPECT_EQ(world.credits, 0);
	EXPECT_EQ(open->getMissionWaypointID(), 0);
	EXPECT_EQ(world.waypoints.getWaypointSetIdx(open->getMissionWaypointID()), -1);

	// Docked in the start system with the goods: the reward is paid and the
	// goods are taken.
	auto done = make({"OBJECTIVE_DELIVER;d;0,5;-1;0"});
	done->startMission();
	// Being docked at station 0 in the start system with five Textiles (type 0, subtype 2) is what
	// completes the delivery.
	world.docked = 0;
	world.hold.addItem(0, 2, 0, 5);
	EXPECT_EQ(done->checkCompletionStatus(), 1);
	testing::internal::CaptureStdout();
	done->completeMission();
	EXPECT_NE(testing::internal::GetCapturedStdout().find("A WINNER IS YOU!\n"), std::string::npos);
	EXPECT_EQ(done->getCompletionStatus(), 1);
	EXPECT_EQ(world.credits, 2500);
	EXPECT_EQ(world.hold.getItemAmount(0, 2, 0), 0);
}

TEST_F(KXMissionTest, PatrolRaisesTheRewardPaid)
{
	auto m = make({"OBJECTIVE_PATROL;p;-1;2"});
	auto* patrol = m->getObjective(0);
	ASSERT_NE(patrol, nullptr);
	m->startMission();
	const int ships = static_cast<int>(world.spawns.size());
	ASSERT_GE(ships, 2);
	// Starting a patrol spawns ships and raises the reward by 1000 for each one. The raised amount
	// is what completeMission pays once every spawned ship is destroyed and process has run.
	EXPECT_EQ(m->getReward(), 2500 + 1000 * ships);
	for (const auto& s : world.spawns)
	{
		world.destroyShip(s.id);
	}
	m->process(0.016f);
	m->completeMission();
	EXPECT_EQ(world.credits, 2500 + 1000 * ships);
}

TEST_F(KXMissionTest, ProgressTextListsEachObjective)
{
	// Objective systems index the mission's list, so 0 is Star3, and -1 is the start system,
	// Star5. The field "1,1" is one unit of item 1, the pouch.
	auto m = make({"OBJECTIVE_KILL;k;0;NPC_PIRATE;0", "OBJECTIVE_DELIVER;d;1,1;-1;0"});
	m->startMission();
	EXPECT_EQ(m->getProgressDescription(),
			  "Take it.\n \n"
			  "- Destroy Pirate in the {c0,1,0}Star3{c1,1,1} system. - {c0.969,0.580,0.114}IN PROGRESS{c1,1,1}\n"
			  "- Deliver 1 unit of {c0,1,0}Diplomatic Pouch{c1,1,1} to {c0,1,0}Star5{c1,1,1}. - "
			  "{c0.969,0.580,0.114}IN PROGRESS{c1,1,1}\n");
	// Moving the player into system 3 lets the kill of zero pirates complete on the next process
	// call.
	world.system = 3;
	m->process(0.016f);
	EXPECT_NE(m->getProgressDescription().find("system. - {c0.514,0.773,0.384}COMPLETE{c1,1,1}"), std::string::npos);
}

TEST_F(KXMissionTest, RecordRoundTripRestoresEveryField)
{
	auto m =
		make({"OBJECTIVE_DELIVER;d;1,2;0;0", "OBJECTIVE_KILL;k;-1;NPC_PIRATE;2;0,4", "OBJECTIVE_PATROL;p;0;-3"}, 90);
	world.now = 30;
	m->setMissionID(12);
	m->startMission();
	m->process(0.016f);
	std::unique_ptr<ObjectBlob> record = m->saveMissionState();
	std::vector<char> image = record->saveBlob();

	ObjectBlob back;
	ASSERT_TRUE(back.loadBlob(image.data(), static_cast<int>(image.size())));
	// Loading an active record subscribes the kill and the patrol objectives to the bus again,
	// while the delivery adds no listener. That is why the count rises by exactly 2.
	const int listenersBefore = world.bus.getNumListeners();
	KXMission copy;
	ASSERT_TRUE(copy.loadMissionState(&back));
	// Both the kill and the patrol objective of the active copy listen again.
	EXPECT_EQ(world.bus.getNumListeners(), listenersBefore + 2);
	EXPECT_EQ(copy.getType(), m->getType());
	EXPECT_TRUE(copy.isActive());
	EXPECT_EQ(copy.getMissionID(), 12);
	EXPECT_STREQ(copy.getTitle(), m->getTitle());
	EXPECT_STREQ(copy.getDescription(), m->getDescription());
	EXPECT_STREQ(copy.getOwner(), "Halden Freight");
	EXPECT_EQ(copy.getReward(), m->getReward());
	EXPECT_EQ(copy.getStartSystem(), 5);
	EXPECT_EQ(copy.getStartTime(), 30);
	EXPECT_EQ(copy.getCompletionDeadline(), 90);
	EXPECT_EQ(copy.getNumSystems(), 2);
	EXPECT_EQ(copy.getSystem(1), 9);
	EXPECT_EQ(copy.getItemType(1), 3);
	EXPECT_EQ(copy.getMissionWaypointID(), m->getMissionWaypointID());
	ASSERT_EQ(copy.getNumObjectives(), 3);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(copy.getObjective(i)->getType(), m->getObjective(i)->getType());
		EXPECT_STREQ(copy.getObjectiveText(i), m->getObjectiveText(i));
	}
	// The same record saved again gives the same image.
	EXPECT_EQ(copy.saveMissionState()->saveBlob(), image);

	// An offer's objectives do not listen.
	auto offer = make({"OBJECTIVE_KILL;k;-1;NPC_PIRATE;1"});
	KXMission offerCopy;
	const int listeners = world.bus.getNumListeners();
	// The offer was never started, so loading its record adds no listeners.
	ASSERT_TRUE(offerCopy.loadMissionState(offer->saveMissionState().get()));
	EXPECT_EQ(world.bus.getNumListeners(), listeners);
}

TEST_F(KXMissionTest, DamagedRecordsAreRefused)
{
	auto m = make({"OBJECTIVE_KILL;k;-1;NPC_PIRATE;2", "OBJECTIVE_PATROL;p;0;2"});
	std::unique_ptr<ObjectBlob> good = m->saveMissionState();
	// Rebuilds the record with one item replaced (or dropped when count < 0).
	auto with = [&](const std::string& key, int value, int count)
	{
		ObjectBlob damaged;
		std::vector<char> image = good->saveBlob();
		ObjectBlob copy;
		copy.loadBlob(image.data(), static_cast<int>(image.size()));
		std::vector<int> values(static_cast<size_t>(count > 0 ? count : 0), value);
		// Items are copied in order; the chosen one is changed.
		for (const char* k : {"type",
							  "active",
							  "missionID",
							  "title",
							  "description",
							  "owner",
							  "reward",
							  "startSystem",
							  "startTime",
							  "completionDeadline",
							  "completionTime",
							  "completionStatus",
							  "numObjectives",
							  "objective0",
							  "objective0-type",
							  "objective1",
							  "objective1-type",
							  "numSystems",
							  "systems",
							  "numItems",
							  "itemType",
							  "itemSubType",
							  "itemId",
							  "missionWaypointID"})
		{
			if (key == k)
			{
				if (count >= 0)
				{
					damaged.addData(k, values.data(), D_INT, count);
				}
				continue;
			}
			damaged.addData(k, copy.getData(k), copy.getDataType(k), copy.getDataLength(k));
		}
		return damaged;
	};
	// Counts that disagree with their lists are refused: three systems where numSystems is 2,
	// numSystems 5 over two entries, a negative item count, one itemId for two items, and three
	// objectives with only two stored. An objective type of 7, a huge count and a missing
	// objective0 are refused too, while a missing title or reward still loads.
	struct Case
	{
		const char* key;
		int value;
		int count;
		bool loads;
	} cases[] = {
		{"systems", 0, 3, false},
		{"numSystems", 5, 1, false},
		{"numItems", -1, 1, false},
		{"itemId", 0, 1, false},
		{"numObjectives", 3, 1, false},
		{"objective1-type", 7, 1, false},
		{"numObjectives", 1000000, 1, false},
		{"objective0", 0, -1, false},
		{"title", 0, -1, true},
		{"reward", 0, -1, true},
	};
	for (const Case& c : cases)
	{
		ObjectBlob damaged = with(c.key, c.value, c.count);
		KXMission copy;
		testing::internal::CaptureStdout();
		EXPECT_EQ(copy.loadMissionState(&damaged), c.loads) << c.key;
		testing::internal::GetCapturedStdout();
	}

	// An objective whose lists disagree with its counts.
	ObjectBlob kill;
	// The saved kill objective spawned 2 ships (NPC_PIRATE;2), so numSpawn is 2. A spawnedShipIDs
	// list of one entry must then be refused, even when it is loaded into another mission's
	// objective.
	m->getObjective(0)->saveState(&kill);
	ObjectBlob shortKill;
	for (const char* k : {"description", "type", "completionStatus", "numSpawn", "spawnType", "spawnSystem"})
	{
		shortKill.addData(k, kill.getData(k), kill.getDataType(k), kill.getDataLength(k));
	}
	int ids[1] = {0};
	shortKill.addData("spawnedShipIDs", ids, D_INT, 1);
	auto one = make({"OBJECTIVE_KILL;k;-1;NPC_PIRATE;0"});
	testing::internal::CaptureStdout();
	EXPECT_FALSE(one->getObjective(0)->loadState(&shortKill));
	EXPECT_NE(testing::internal::GetCapturedStdout().find("spawnedShipIDs does not hold 2 entries"), std::string::npos);
}
