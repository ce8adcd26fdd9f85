// KXMissionBoardTest.cpp
// Mission boards refreshing by game time, the player's mission list, and
// their records.
#include "KX/KXMission.h"
#include "KX/KXMissionManager.h"
#include "KX/KXMissionTemplateManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemMissions.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "support/FakeMissionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class KXMissionBoardTest : public testing::Test
{
protected:
	void SetUp() override
	{
		seedRNG(21);
		// Stdout is captured only to keep the template manager's messages about the missing folder
		// out of the test log; the captured text is thrown away.
		testing::internal::CaptureStdout();
		templates = std::make_unique<KXMissionTemplateManager>("/no-such-folder/");
		testing::internal::GetCapturedStdout();
		// Two delivery templates and one kill contract; no retrieval or
		// patrol templates, so those draws make no offer.
		for (int i = 0; i < 3; ++i)
		{
			auto t = std::make_unique<KXMissionTemplate>();
			t->setType(i < 2 ? MISSION_DELIVERY : MISSION_CONTRACT);
			t->setTitle(("Template " + std::to_string(i)).c_str());
			// Templates 0 and 1 are deliveries and template 2 is a kill contract; later tests pick
			// them by these indices.
			t->addObjective(i < 2 ? "OBJECTIVE_DELIVER;d;0,1;-1;0" : "OBJECTIVE_KILL;k;-1;NPC_PIRATE;1");
			templates->addMissionTemplate(std::move(t));
		}
	}

	FakeMissionWorld world;
	std::unique_ptr<KXMissionTemplateManager> templates;
};
} // namespace

// Fetch and patrol templates are added before the board is built, so no drawn type is left without
// a template.
TEST_F(KXMissionBoardTest, RefreshesAtMinuteZeroAndThenAfterSevenDays)
{
	// Every type has a template here: every drawn offer is made.
	for (int type : {MISSION_FETCH, MISSION_PATROL})
	{
		auto t = std::make_unique<KXMissionTemplate>();
		t->setType(type);
		templates->addMissionTemplate(std::move(t));
	}
	KXSystemMissions board(templates.get());
	world.now = 0;
	board.init(1, 2, 0.5f);
	EXPECT_EQ(board.getLawType(), 1);
	EXPECT_EQ(board.getTechType(), 2);
	EXPECT_EQ(board.getSafetyRating(), 0.5f);
	const int first = board.getNumMissions();
	// The first generation at minute 0 is capped at MAX_NEW_OFFERS, however many templates exist.
	EXPECT_LE(first, KXSystemMissions::MAX_NEW_OFFERS);
	// Minute 0 counts as never refreshed: the next generation refreshes again.
	board.update();
	const int second = board.getNumMissions();
	// A refresh only adds offers, so the second update must raise the count. The last refresh time
	// still reads 0 afterwards.
	EXPECT_GT(second, first);
	EXPECT_EQ(board.getLastRefreshTime(), 0);

	// 10080 is 7 × 24 × 60, seven days in minutes. Counted from the refresh at 50, minute 10130 is
	// exactly seven days on and does not refresh, but 10131 does. Minute 60 lies before the last
	// refresh and does not refresh.
	struct Step
	{
		unsigned int now;
		bool refreshes;
	} steps[] = {{50, true}, {50 + 10080, false}, {50 + 10081, true}, {60, false}};
	int before = second;
	KXMission* oldest = board.getMission(0);
	for (const Step& s : steps)
	{
		world.now = s.now;
		board.update();
		EXPECT_EQ(board.getLastRefreshTime() == static_cast<int>(s.now), s.refreshes) << s.now;
		EXPECT_EQ(board.getNumMissions() > before, s.refreshes) << "refreshes add offers, never remove them";
		before = board.getNumMissions();
	}
	// With no offers, getMission(0) is null and there is nothing to compare. Otherwise the first
	// offer must still sit at index 0, so new offers are appended behind it.
	if (oldest)
	{
		EXPECT_EQ(board.getMission(0), oldest);
	}
	// Every offer comes from a template that exists, made in this system.
	for (int i = 0; i < board.getNumMissions(); ++i)
	{
		const KXMission* m = board.getMission(i);
		EXPECT_GE(m->getType(), 0);
		EXPECT_EQ(m->getStartSystem(), world.system);
		EXPECT_FALSE(m->isActive());
	}
	// Offers on a board never register on the message bus; only missions that are started do.
	EXPECT_EQ(world.bus.getNumListeners(), 0) << "offers never listen";
}

TEST_F(KXMissionBoardTest, BoardsWithoutTemplatesStayEmpty)
{
	// A null template manager and a manager that loaded nothing both leave the board empty after
	// init.
	KXSystemMissions none(nullptr);
	none.init(0, 0, 0.0f);
	EXPECT_EQ(none.getNumMissions(), 0);
	testing::internal::CaptureStdout();
	KXMissionTemplateManager empty("/no-such-folder/");
	testing::internal::GetCapturedStdout();
	KXSystemMissions board(&empty);
	board.init(0, 0, 0.0f);
	EXPECT_EQ(board.getNumMissions(), 0);
}

TEST_F(KXMissionBoardTest, OneBoardPerStarSharedByItsStations)
{
	KXSystemMissionManager boards(10, templates.get());
	// A board exists only after its system is initialised. Indices 10 and -1 fall outside a galaxy
	// of 10 systems and yield null.
	EXPECT_EQ(boards.getSystemMissions(4), nullptr);
	boards.initSystemMissionManager(4);
	KXSystemMissions* board = boards.getSystemMissions(4);
	ASSERT_NE(board, nullptr);
	EXPECT_EQ(boards.getSystemMissions(4), board);
	EXPECT_TRUE(boards.isVisited(4));
	EXPECT_EQ(boards.getSystemMissions(10), nullptr);
	EXPECT_EQ(boards.getSystemMissions(-1), nullptr);

	// Accepting an offer takes it off the board, for every station.
	const int offers = board->getNumMissions();
	ASSERT_GT(offers, 0);
	KXMission* first = board->getMission(0);
	// removeMission hands the offer itself back to the caller. An index one past the shortened
	// list yields null and removes nothing.
	std::unique_ptr<KXMission> taken = board->removeMission(0);
	EXPECT_EQ(taken.get(), first);
	EXPECT_EQ(board->getNumMissions(), offers - 1);
	EXPECT_EQ(board->removeMission(offers), nullptr);
	// clear forgets which systems were visited.
	boards.clear();
	EXPECT_FALSE(boards.isVisited(4));
}

// Missions 1 and 2 are settled next to each other on purpose. A removal loop that advances its
// index after erasing would step over mission 2 and leave it in the list.
TEST_F(KXMissionBoardTest, SettledMissionsLeaveTheListWithoutSkippingTheirNeighbours)
{
	KXMissionManager manager;
	world.docked = 0;
	world.system = 5;
	for (int i = 0; i < 4; ++i)
	{
		auto m = std::make_unique<KXMission>();
		m->setTemplateAndInit(templates->getMissionTemplate(0));
		m->setTitle(("Mission " + std::to_string(i)).c_str());
		manager.addActiveMission(std::move(m));
	}
	EXPECT_TRUE(manager.getActiveMission(0)->isActive());
	// Missions 1 and 2, next to each other, are settled.
	testing::internal::CaptureStdout();
	// Completing a mission prints to stdout, which is captured here and discarded.
	manager.getActiveMission(1)->completeMission();
	manager.getActiveMission(2)->completeMission();
	testing::internal::GetCapturedStdout();
	manager.processActiveMissions();
	ASSERT_EQ(manager.getNumActiveMissions(), 2);
	EXPECT_STREQ(manager.getActiveMission(0)->getTitle(), "Mission 0");
	EXPECT_STREQ(manager.getActiveMission(1)->getTitle(), "Mission 3");
	EXPECT_EQ(manager.getActiveMission(2), nullptr);
	// Index 5 is past the end of a two-mission list, so nothing is removed.
	EXPECT_EQ(manager.removeActiveMission(5), nullptr);
}

TEST_F(KXMissionBoardTest, RecordsRoundTripAndDamagedOnesAreRefused)
{
	KXSystemMissionManager boards(6, templates.get());
	world.now = 40;
	boards.initSystemMissionManager(2);
	// System 5's board is emptied after it is made, so the record also holds a visited system with
	// no offers.
	boards.getSystemMissions(2);
	boards.initSystemMissionManager(5);
	boards.getSystemMissions(5)->clear();
	KXMissionManager player;
	auto contract = std::make_unique<KXMission>();
	contract->setTemplateAndInit(templates->getMissionTemplate(2));
	// The world reports system 8 while the contract is added and system 5 while the delivery is
	// added.
	world.system = 8;
	player.addActiveMission(std::move(contract));
	world.system = 5;
	auto delivery = std::make_unique<KXMission>();
	delivery->setTemplateAndInit(templates->getMissionTemplate(1));
	player.addActiveMission(std::move(delivery));

	ObjectBlob boardRecord, playerRecord;
	boards.saveState(&boardRecord);
	player.saveState(&playerRecord);
	std::vector<char> boardImage = boardRecord.saveBlob();

	KXSystemMissionManager boardsBack(6, templates.get());
	ASSERT_TRUE(boardsBack.loadState(&boardRecord));
	EXPECT_FALSE(boardsBack.isVisited(1));
	ASSERT_TRUE(boardsBack.isVisited(2));
	ASSERT_TRUE(boardsBack.isVisited(5));
	ObjectBlob again;
	boardsBack.saveState(&again);
	// Saving the loaded boards again must reproduce the first image byte for byte.
	EXPECT_EQ(again.saveBlob(), boardImage);

	// The listener count is taken before loading. Only the restored kill contract registers, so
	// the count rises by exactly one.
	const int listeners = world.bus.getNumListeners();
	KXMissionManager playerBack;
	ASSERT_TRUE(playerBack.loadState(&playerRecord));
	ASSERT_EQ(playerBack.getNumActiveMissions(), 2);
	EXPECT_STREQ(playerBack.getActiveMission(0)->getTitle(), "Template 2");
	EXPECT_STREQ(playerBack.getActiveMission(1)->getTitle(), "Template 1");
	EXPECT_EQ(world.bus.getNumListeners(), listeners + 1) << "the restored kill listens again";

	// Another galaxy, a short visited list, a damaged board.
	testing::internal::CaptureStdout();
	KXSystemMissionManager other(7, templates.get());
	// A record saved for 6 systems is refused by a manager of 7.
	EXPECT_FALSE(other.loadState(&boardRecord));
	ObjectBlob shortList;
	int six = 6;
	shortList.addData("numSystems", &six, D_INT, 1);
	char visited[2] = {1, 1};
	shortList.addData("visited", visited, D_BOOL, 2);
	// The visited list holds 2 entries where numSystems says 6. The refused load also leaves the
	// earlier visit to system 2 cleared.
	EXPECT_FALSE(boardsBack.loadState(&shortList));
	EXPECT_FALSE(boardsBack.isVisited(2));
	ObjectBlob badBoard;
	badBoard.addData("numSystems", &six, D_INT, 1);
	char one[6] = {0, 0, 1, 0, 0, 0};
	badBoard.addData("visited", one, D_BOOL, 6);
	char junk[3] = {1, 2, 3};
	badBoard.addData("systemmissionstate2", junk, D_CHAR, 3);
	// The saved state for system 2 is a few arbitrary bytes, so the whole record is refused and
	// the visit to system 2 is cleared again.
	EXPECT_FALSE(boardsBack.loadState(&badBoard));
	EXPECT_FALSE(boardsBack.isVisited(2));
	ObjectBlob badPlayer;
	int many = -4;
	badPlayer.addData("numActiveMissions", &many, D_INT, 1);
	// A negative mission count is refused and leaves the player's list empty.
	EXPECT_FALSE(playerBack.loadState(&badPlayer));
	EXPECT_EQ(playerBack.getNumActiveMissions(), 0);
	testing::internal::GetCapturedStdout();
}
