// KXMissionObjectiveTest.cpp
// Deliver, kill and patrol objectives against a plain world.
#include "KX/KXMission.h"
#include "KX/KXMissionObjective_Deliver.h"
#include "KX/KXMissionObjective_Kill.h"
#include "KX/KXMissionObjective_Patrol.h"
#include "KX/KXMissionTemplate.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "support/FakeMissionWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Every test starts from seed 3 and a world whose catalogue holds Textiles. The numbers 0, 2, 0
// given with it are the key used later to count Textiles in the hold and in storage.
class KXMissionObjectiveTest : public testing::Test
{
protected:
	void SetUp() override
	{
		seedRNG(3);
		world.addCatalogueItem("ITEM_GOODS,Textiles", 0, 2, 0);
	}

	// A mission with one item (Textiles) and system 0 = star 7, made in
	// star 5, with the given objective line.
	std::unique_ptr<KXMission> make(const char* line)
	{
		KXMissionTemplate t;
		t.setTitle("Test");
		t.setReward(100);
		t.addItem("ITEM_GOODS,Textiles");
		t.addSystem(7);
		t.addObjective(line);
		auto m = std::make_unique<KXMission>();
		testing::internal::CaptureStdout();
		// Whatever initialisation prints is kept in made, so tests can compare the exact error
		// text for a refused objective line.
		m->setTemplateAndInit(&t);
		made = testing::internal::GetCapturedStdout();
		return m;
	}

	FakeMissionWorld world;
	std::string made;
};
} // namespace

// The objective asks for 5 of item 0. Success needs 5 or more in one place, the hold or the
// storage of the docked station, while in system 5. A 3 + 2 split, being undocked, being in system
// 6, or stock only at station 1 all fail.
TEST_F(KXMissionObjectiveTest, DeliverNeedsTheWholeCountInHoldOrStorageWhileDockedThere)
{
	struct Case
	{
		const char* what;
		int inHold, inStorage, docked, system;
		int status;
	} cases[] = {
		{"5 in the hold", 5, 0, 0, 5, 1},     {"5 in storage", 0, 5, 0, 5, 1}, {"3 + 2", 3, 2, 0, 5, 0},
		{"not docked", 5, 0, -1, 5, 0},       {"other system", 5, 5, 0, 6, 0}, {"6 in the hold", 6, 0, 0, 5, 1},
		{"storage elsewhere", 0, 0, 0, 5, 0},
	};
	for (const Case& c : cases)
	{
		FakeMissionWorld w;
		w.addCatalogueItem("ITEM_GOODS,Textiles", 0, 2, 0);
		KXMissionTemplate t;
		t.addItem("ITEM_GOODS,Textiles");
		t.addObjective("OBJECTIVE_DELIVER;d;0,5;-1;0");
		KXMission m;
		m.setTemplateAndInit(&t);
		w.hold.addItem(0, 2, 0, c.inHold);
		// Station 1 always holds 5 Textiles, and that stock must never count or be touched.
		w.getStationStorage(0)->addItem(0, 2, 0, c.inStorage);
		w.getStationStorage(1)->addItem(0, 2, 0, 5);
		w.docked = c.docked;
		w.system = c.system;
		auto* deliver = m.getObjective(0);
		EXPECT_EQ(deliver->checkCompletionStatus(), c.status) << c.what;
		// checkCompletionStatus only reports; the stored status stays 0 until completeObjective
		// sets it to 1 on success or -1 on failure.
		EXPECT_EQ(deliver->getCompletionStatus(), 0) << c.what;
		deliver->completeObjective();
		EXPECT_EQ(deliver->getCompletionStatus(), c.status == 1 ? 1 : -1) << c.what;
		// Taken from one place only, and only on success.
		const int taken =
			(c.inHold + c.inStorage) - (w.hold.getItemAmount(0, 2, 0) + w.getStationStorage(0)->getItemAmount(0, 2, 0));
		EXPECT_EQ(taken, c.status == 1 ? 5 : 0) << c.what;
		EXPECT_EQ(w.getStationStorage(1)->getItemAmount(0, 2, 0), 5) << c.what;
	}
}

// With a weight of 100, four units need 400. A free weight of 400 takes all four into the hold,
// while 399 or 250 sends all four to storage at the docked station 2, never a split.
TEST_F(KXMissionObjectiveTest, DeliverHandsOutAllToTheHoldOrAllToStorage)
{
	struct Case
	{
		int freeWeight, inHold, inStorage;
	} cases[] = {{250, 0, 4}, {400, 4, 0}, {399, 0, 4}};
	for (const Case& c : cases)
	{
		FakeMissionWorld w;
		w.addCatalogueItem("ITEM_GOODS,Textiles", 0, 2, 0);
		w.weight = 100;
		w.freeWeight = c.freeWeight;
		w.docked = 2;
		KXMissionTemplate t;
		t.addItem("ITEM_GOODS,Textiles");
		t.addObjective("OBJECTIVE_DELIVER;d;0,4;0;1");
		t.addSystem(7);
		KXMission m;
		m.setTemplateAndInit(&t);
		// System 0 of the mission is star 7, so the text names Star7 between the colour tags.
		EXPECT_STREQ(m.getObjectiveText(0), "Deliver 4 units of {c0,1,0}Textiles{c1,1,1} to {c0,1,0}Star7{c1,1,1}.");
		m.startMission();
		EXPECT_EQ(w.hold.getItemAmount(0, 2, 0), c.inHold) << c.freeWeight;
		EXPECT_EQ(w.getStationStorage(2)->getItemAmount(0, 2, 0), c.inStorage) << c.freeWeight;
	}
}

TEST_F(KXMissionObjectiveTest, RefusedDeliverLinesStayInert)
{
	struct Case
	{
		const char* line;
		const char* message;
	} cases[] = {
		{"OBJECTIVE_DELIVER;d;0,5;-1", "Num fields = 2\nError loading mission objective template!\n"},
		{"OBJECTIVE_DELIVER;d;5;-1;1", "Error loading mission objective template!\n"},
		// Item 3 does not exist: no null name, no hand-out, never complete.
		{"OBJECTIVE_DELIVER;d;3,5;-1;1", "Error loading mission objective template!\n"},
		{"OBJECTIVE_DELIVER;d;-1,0;-1;1", "Error loading mission objective template!\n"},
	};
	for (const Case& c : cases)
	{
		auto m = make(c.line);
		EXPECT_EQ(made, c.message) << c.line;
		EXPECT_STREQ(m->getObjectiveText(0), "None") << c.line;
		// Docking at station 0 means any hand-out would show up in the hold or station 0's
		// storage; both must stay empty.
		world.docked = 0;
		m->startMission();
		EXPECT_EQ(world.hold.getNumItems(), 0) << c.line;
		EXPECT_EQ(world.getStationStorage(0)->getNumItems(), 0) << c.line;
		EXPECT_EQ(m->getObjective(0)->checkCompletionStatus(), 0) << c.line;
	}
}

TEST_F(KXMissionObjectiveTest, KillSpawnsOnceRetriesWithoutASlotAndCountsOnlyItsTargets)
{
	// Two targets: the first carries 3 Textiles (entries naming no item, a
	// zero count or no count are skipped), the second nothing.
	auto m = make("OBJECTIVE_KILL;k;0;NPC_PIRATE;2;0,3|9,1|0,0|0|-2,4");
	auto* kill = dynamic_cast<KXMissionObjective_Kill*>(m->getObjective(0));
	ASSERT_NE(kill, nullptr);
	EXPECT_STREQ(kill->getDescription(), "Destroy Pirate in the {c0,1,0}Star7{c1,1,1} system.");
	ASSERT_EQ(kill->getCargo(0).size(), 1u);
	EXPECT_EQ(kill->getCargo(0)[0], (KXMissionObjective_Kill::CargoEntry{0, 2, 0, 3}));
	EXPECT_TRUE(kill->getCargo(1).empty());
	m->startMission();

	// Nothing happens outside its system.
	m->process(0.016f);
	EXPECT_TRUE(world.spawns.empty());
	EXPECT_EQ(world.bus.getNumListeners(), 0);

	world.system = 7;
	// With one free slot, only the first target spawns this frame. The second target's ship ID
	// stays 0 until a later frame.
	world.freeSlots = 1;
	testing::internal::CaptureStdout();
	m->process(0.016f);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("Registering listener!"), std::string::npos);
	ASSERT_EQ(world.spawns.size(), 1u);
	EXPECT_EQ(kill->getSpawnedShipID(1), 0);
	EXPECT_EQ(world.spawns[0].bounty, 0);
	// The spawn lies on the y = 0 plane, within 1.2 times the world radius of the origin.
	EXPECT_LE(std::sqrt(world.spawns[0].pos.x * world.spawns[0].pos.x + world.spawns[0].pos.z * world.spawns[0].pos.z),
			  1.2f * world.radius);
	EXPECT_EQ(world.spawns[0].pos.y, 0.0f);
	EXPECT_EQ(world.spawns[0].cargo, (std::vector<std::vector<int>>{{0, 2, 0, 3}}));
	EXPECT_EQ(m->getNumWaypoints(), 1);
	EXPECT_STREQ(world.waypoints.getWaypointName(0), "Mission Objective");

	// The second target gets its ship in a later frame; nobody spawns twice.
	world.freeSlots = 10;
	// Two more frames with plenty of slots add exactly one ship, so a target that already has a
	// ship is never spawned again.
	m->process(0.016f);
	m->process(0.016f);
	ASSERT_EQ(world.spawns.size(), 2u);
	EXPECT_EQ(world.bus.getNumListeners(), 1);

	// Foreign messages mark nothing.
	world.destroyShip(999);
	world.destroyShip(world.spawns[0].id, 1);
	world.system = 8;
	world.destroyShip(world.spawns[0].id);
	world.system = 7;
	EXPECT_FALSE(kill->isSpawnedShipKilled(0));
	world.destroyShip(world.spawns[0].id);
	world.destroyShip(world.spawns[1].id);
	EXPECT_TRUE(kill->isSpawnedShipKilled(1));
	// Processing after both targets die completes the objective and takes it off the bus.
	m->process(0.016f);
	EXPECT_EQ(kill->getCompletionStatus(), 1);
	EXPECT_EQ(world.bus.getNumListeners(), 0);
}

TEST_F(KXMissionObjectiveTest, KillOfNoShipsCompletesOnArrivalAndDeletedObjectivesLeaveTheBus)
{
	auto none = make("OBJECTIVE_KILL;k;-1;NPC_GUARD;0");
	none->startMission();
	// A kill of zero ships has nothing to wait for and completes on its first processed frame in
	// the system.
	none->process(0.016f);
	EXPECT_EQ(none->getObjective(0)->getCompletionStatus(), 1);
	EXPECT_EQ(world.bus.getNumListeners(), 0);

	// A failed contract whose targets live on: freeing it takes it off the bus.
	auto open = make("OBJECTIVE_KILL;k;-1;NPC_GUARD;2");
	open->startMission();
	open->process(0.016f);
	EXPECT_EQ(world.bus.getNumListeners(), 1);
	open->completeMission();
	// Destroying the failed mission must remove its listener. The later kill report then reaches
	// no objective that has been freed.
	open.reset();
	EXPECT_EQ(world.bus.getNumListeners(), 0);
	world.destroyShip(world.spawns[0].id);
}

TEST_F(KXMissionObjectiveTest, PatrolDrawsItsSizeAndStartsOverOnEveryArrival)
{
	// A count of -3 makes the patrol draw 1 to 3 waypoints, each with 1 to 3 ships. The reward
	// grows by 1000 per ship on top of the template's 100, and the spawn type -1 survives a save.
	for (unsigned int seed = 1; seed <= 12; ++seed)
	{
		seedRNG(seed);
		auto m = make("OBJECTIVE_PATROL;p;0;-3");
		auto* patrol = dynamic_cast<KXMissionObjective_Patrol*>(m->getObjective(0));
		ASSERT_NE(patrol, nullptr);
		EXPECT_GE(patrol->getNumWaypoints(), 1);
		EXPECT_LE(patrol->getNumWaypoints(), 3);
		int total = 0;
		for (int w = 0; w < patrol->getNumWaypoints(); ++w)
		{
			EXPECT_GE(patrol->getNumSpawn(w), 1);
			EXPECT_LE(patrol->getNumSpawn(w), 3);
			total += patrol->getNumSpawn(w);
		}
		EXPECT_EQ(patrol->getTotalSpawn(), total);
		EXPECT_EQ(m->getReward(), 100 + 1000 * total);
		EXPECT_EQ(patrol->getSpawnType(), -1);
		ObjectBlob record;
		patrol->saveState(&record);
		int savedType = 0;
		record.getData("spawnType", &savedType);
		EXPECT_EQ(savedType, -1);
	}

	seedRNG(5);
	auto m = make("OBJECTIVE_PATROL;p;0;2");
	auto* patrol = dynamic_cast<KXMissionObjective_Patrol*>(m->getObjective(0));
	EXPECT_STREQ(patrol->getDescription(), "Patrol the mission waypoints in the {c0,1,0}Star7{c1,1,1} system and "
										   "destroy any hostile targets you encounter.");
	world.system = 7;
	// One slot too few, so the last ship must wait for a later frame.
	world.freeSlots = patrol->getTotalSpawn() - 1;
	m->startMission();
	const int total = patrol->getTotalSpawn();
	// Accepted in its system: the waypoints and ships come at once, but one
	// ship finds no slot yet.
	EXPECT_EQ(m->getNumWaypoints(), 2);
	EXPECT_STREQ(world.waypoints.getWaypointName(0), "Patrol Waypoint");
	ASSERT_EQ(static_cast<int>(world.spawns.size()), total - 1);
	EXPECT_EQ(world.spawns[0].bounty, 15000);
	EXPECT_EQ(patrol->getSpawnedShipID(total - 1), 0);
	world.freeSlots = 100;
	m->process(0.016f);
	ASSERT_EQ(static_cast<int>(world.spawns.size()), total);
	// The late ship spawns at its own waypoint, waypoint 1, not at the first one.
	EXPECT_EQ(world.spawns.back().pos.x, world.waypoints.getWaypoint(1).x) << "the late ship waits at its own waypoint";

	// A kill, then a new arrival: the whole patrol again, kills forgotten.
	world.destroyShip(world.spawns[0].id);
	EXPECT_TRUE(patrol->isSpawnedShipKilled(0));
	// A new arrival forgets earlier kills and spawns every ship again, giving 2 × total spawns,
	// with still only one listener.
	m->systemInit();
	EXPECT_FALSE(patrol->isSpawnedShipKilled(0));
	EXPECT_EQ(static_cast<int>(world.spawns.size()), 2 * total);
	EXPECT_EQ(world.bus.getNumListeners(), 1);
	for (int i = total; i < 2 * total; ++i)
	{
		world.destroyShip(world.spawns[static_cast<size_t>(i)].id);
	}
	// Once every ship of the second batch is dead, the patrol completes and unregisters.
	m->process(0.016f);
	EXPECT_EQ(patrol->getCompletionStatus(), 1);
	EXPECT_EQ(world.bus.getNumListeners(), 0);
}
