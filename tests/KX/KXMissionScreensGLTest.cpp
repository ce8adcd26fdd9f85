// KXMissionScreensGLTest.cpp
// The mission office behind the hub's "Mission Office" button, on a game
// manager with Osiwa generated as a new game makes it: offers and their
// details, accepting, the active list and settling missions, also after the
// boards were replaced while docked. And the ship menu in flight: its active
// missions and the cargo hold with "Jettison".
#include "CFont/CFont.h"
#include "GUIAlert.h"
#include "GUIIconTable.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUITable.h"
#include "GUITextView.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionTemplate.h"
#include "KX/KXPlayerShipManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipInventoryScreen.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationMissionOffice.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMissions.h"
#include "KX/KXSystemShips.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "primitives.h"
#include "support/StationGLTest.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
class MissionOfficeGLTest : public StationGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(StationGLTest::SetUp());
		office = hub->getMissionOffice();
		ASSERT_NE(office, nullptr);
		board = system->getSystemMissions();
		ASSERT_NE(board, nullptr);
		board->clear();
	}

	GUIAlert* alertOf(const char* page) const { return ui->getPage(ui->getPageID(page))->getAlert(); }

	// An offer made in Osiwa from a template with the given objective lines.
	std::unique_ptr<KXMission> offer(const char* title, int reward, int deadline,
									 std::initializer_list<const char*> objectives)
	{
		KXMissionTemplate t;
		t.setType(MISSION_DELIVERY);
		t.setTitle(title);
		t.setOwner("Halden Freight");
		t.setReward(reward);
		t.setCompletionDeadline(deadline);
		t.setDescription("Quietly, please.");
		t.addItem("ITEM_GOODS,Textiles");
		for (const char* line : objectives)
		{
			t.addObjective(line);
		}
		auto m = std::make_unique<KXMission>();
		testing::internal::CaptureStdout();
		m->setTemplateAndInit(&t);
		testing::internal::GetCapturedStdout();
		return m;
	}
	// Two offers: a courier run with no objective left (complete once taken)
	// and a delivery of five textiles to Osiwa's first station (open).
	void postTwoOffers(KXSystemMissions* onto)
	{
		onto->addMission(offer("Sealed Courier", 3000, 90, {}));
		onto->addMission(offer("Textiles for Osiwa", 1200, 0, {"OBJECTIVE_DELIVER;d;0,5;-1;0"}));
	}
	void openOffice()
	{
		hub->dockAtStation(0);
		settle();
		const int qx = ui->getContextW() / 4;
		const int ty = ui->getContextH() / 3;
		ASSERT_TRUE(click(qx, ty)) << "the hub's Mission Office button";
		settle();
	}
	// Accepts offer row r through the offers page, returning the output.
	std::string accept(int row)
	{
		office->viewAvailableMissions();
		office->getMissionTable()->setSelected(row);
		testing::internal::CaptureStdout();
		smoAcceptSelectedMissionCallback();
		return testing::internal::GetCapturedStdout();
	}

	KXStationMissionOffice* office = nullptr;
	KXSystemMissions* board = nullptr;
};
} // namespace

TEST_F(MissionOfficeGLTest, OffersListWithDetailsAndAcceptingStartsThem)
{
	postTwoOffers(board);
	openOffice();
	EXPECT_EQ(currentPageName(), "MissionOfficeMain");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_MISSION_OFFICE);
	EXPECT_TRUE(office->isOpen());
	EXPECT_STREQ(hub->getTitleText(), "");

	office->viewAvailableMissions();
	EXPECT_EQ(currentPageName(), "StationMissionList");
	GUITable* table = office->getMissionTable();
	ASSERT_EQ(table->getNumItems(), 2);
	EXPECT_EQ(table->getCell(0, 0), "Delivery");
	EXPECT_EQ(table->getCell(0, 1), "3000 c");
	EXPECT_EQ(table->getCell(0, 2), "Sealed Courier");
	EXPECT_EQ(table->getRowIdentifier(1), 1);

	// Details, with the deadline line only where there is a deadline; 90
	// minutes read as 1 hour.
	table->setSelected(0);
	smoSelectAvailableMission();
	EXPECT_EQ(office->getMissionDescription()->getText(),
			  "Contractor: Halden Freight\nSubject: Sealed Courier\nReward: 3000 credits \n-\nQuietly, please.\n \n"
			  " \nMission must be completed within 1 hours.");
	table->setSelected(1);
	smoSelectAvailableMission();
	EXPECT_EQ(office->getMissionDescription()->getText().find("Mission must"), std::string::npos);

	// Without a selection "Accept Selected" does nothing.
	table->setSelected(-1);
	testing::internal::CaptureStdout();
	smoAcceptSelectedMissionCallback();
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(board->getNumMissions(), 2);
	EXPECT_EQ(missions->getNumActiveMissions(), 0);

	// Accepting takes the offer off the board for the whole system and starts
	// it at the end of the active list.
	EXPECT_NE(accept(1).find("Selected Mission = 1\n"), std::string::npos);
	ASSERT_EQ(board->getNumMissions(), 1);
	EXPECT_STREQ(board->getMission(0)->getTitle(), "Sealed Courier");
	ASSERT_EQ(missions->getNumActiveMissions(), 1);
	EXPECT_STREQ(missions->getActiveMission(0)->getTitle(), "Textiles for Osiwa");
	EXPECT_EQ(missions->getActiveMission(0)->getStartTime(), static_cast<int>(gm->getElapsedTime()));
	EXPECT_EQ(currentPageName(), "MissionOfficeMain");
	EXPECT_EQ(table->getNumItems(), 1);
	EXPECT_EQ(table->getSelected(), -1);
	EXPECT_EQ(office->getMissionDescription()->getText(), " ");
	accept(0);
	EXPECT_EQ(board->getNumMissions(), 0);
	ASSERT_EQ(missions->getNumActiveMissions(), 2);

	// The active list: start and end dates and the status.
	office->viewActiveMissions();
	EXPECT_EQ(currentPageName(), "ActiveMissionList");
	GUITable* active = office->getActiveMissionTable();
	ASSERT_EQ(active->getNumItems(), 2);
	const std::string today = missionDateText(gm, gm->getElapsedTime());
	EXPECT_EQ(active->getCell(0, 0), "Halden Freight");
	EXPECT_EQ(active->getCell(0, 1), "Textiles for Osiwa");
	EXPECT_EQ(active->getCell(0, 2), today);
	EXPECT_EQ(active->getCell(0, 3), "n/a");
	EXPECT_EQ(active->getCell(0, 4), "In Progress");
	EXPECT_EQ(active->getCell(1, 3), missionDateText(gm, gm->getElapsedTime() + 90));
	EXPECT_EQ(active->getCell(1, 4), "Objectives Complete");
	EXPECT_EQ(missionDateText(gm, 90), "6400-01-01 01:30");
	active->setSelected(0);
	smoSelectActiveMission();
	const std::string details = office->getActiveMissionDescription()->getText();
	EXPECT_EQ(details.rfind("Contractor: Halden Freight\nSubject: Textiles for Osiwa\nStart Date: " + today +
								"\nEnd Date: n/a\nReward: 1200 credits \n-\n",
							0),
			  0u)
		<< details;
	EXPECT_NE(details.find("Quietly, please."), std::string::npos) << "the progress text follows";

	// "Exit" clears the details and returns to the main page.
	smoCloseActiveMissionsCallback();
	EXPECT_EQ(office->getActiveMissionDescription()->getText(), " ");
	EXPECT_EQ(currentPageName(), "MissionOfficeMain");
	settle();

	// "Exit Mission Office" closes the office and returns to the hub.
	smoExitMissionOfficeCallback();
	EXPECT_FALSE(office->isOpen());
	EXPECT_EQ(currentPageName(), "StationMain");
	EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);
}

TEST_F(MissionOfficeGLTest, SettlingPaysACompleteMissionOnceAndFailsAnOpenOneAfterConfirmation)
{
	postTwoOffers(board);
	openOffice();
	accept(0);
	accept(0);
	ASSERT_EQ(missions->getNumActiveMissions(), 2);
	office->viewActiveMissions();
	settle();
	GUITable* active = office->getActiveMissionTable();
	GUIAlert* alert = alertOf("ActiveMissionList");
	ASSERT_NE(alert, nullptr);
	const int before = credits();

	// No selection: nothing.
	active->setSelected(-1);
	smoCompleteSelectedMission();
	EXPECT_FALSE(alert->isVisible());
	EXPECT_EQ(missions->getNumActiveMissions(), 2);

	// The open delivery asks first; "Cancel" keeps it unchanged.
	ASSERT_EQ(active->getCell(1, 4), "In Progress");
	active->setSelected(1);
	smoCompleteSelectedMission();
	EXPECT_TRUE(alert->isVisible());
	EXPECT_EQ(office->getSelectedActiveMission(), 1);
	settle();
	testing::internal::CaptureStdout();
	smoCompleteSelectedMissionPopup(0);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	settle();
	EXPECT_FALSE(alert->isVisible());
	ASSERT_EQ(missions->getNumActiveMissions(), 2);
	EXPECT_EQ(missions->getActiveMission(1)->checkCompletionStatus(), 0);

	// "Okay" settles it as a failure without reward.
	smoCompleteSelectedMission();
	settle();
	testing::internal::CaptureStdout();
	smoCompleteSelectedMissionPopup(1);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("FISSION MAILED!"), std::string::npos);
	settle();
	EXPECT_FALSE(alert->isVisible());
	EXPECT_EQ(credits(), before);
	ASSERT_EQ(missions->getNumActiveMissions(), 1);
	EXPECT_EQ(active->getNumItems(), 1);
	EXPECT_EQ(office->getSelectedActiveMission(), -1);

	// The complete courier run settles at once, without an alert, and pays.
	ASSERT_EQ(active->getCell(0, 4), "Objectives Complete");
	active->setSelected(0);
	testing::internal::CaptureStdout();
	smoCompleteSelectedMission();
	EXPECT_NE(testing::internal::GetCapturedStdout().find("A WINNER IS YOU!"), std::string::npos);
	EXPECT_FALSE(alert->isVisible());
	EXPECT_EQ(credits(), before + 3000);
	EXPECT_EQ(missions->getNumActiveMissions(), 0);
	EXPECT_EQ(active->getNumItems(), 0);
	EXPECT_EQ(office->getActiveMissionDescription()->getText(), " ");

	// A second "Complete Selected" without a new selection does nothing.
	smoCompleteSelectedMission();
	EXPECT_EQ(credits(), before + 3000);
}

TEST_F(MissionOfficeGLTest, BoardIsReadThroughTheCurrentSystemWhenActing)
{
	postTwoOffers(board);
	openOffice();
	// A game loaded while docked puts other boards in place and deletes the
	// old ones: the office must work on the board the system holds now.
	auto replacement = std::make_unique<KXSystemMissions>();
	replacement->addMission(offer("Fresh Offer", 700, 0, {}));
	system->setSystemMissions(replacement.get());
	boards.reset();

	office->viewAvailableMissions();
	ASSERT_EQ(office->getMissionTable()->getNumItems(), 1);
	EXPECT_EQ(office->getMissionTable()->getCell(0, 2), "Fresh Offer");
	accept(0);
	EXPECT_EQ(replacement->getNumMissions(), 0);
	ASSERT_EQ(missions->getNumActiveMissions(), 1);
	EXPECT_STREQ(missions->getActiveMission(0)->getTitle(), "Fresh Offer");

	// Without a current board the offers list is empty and accepting does
	// nothing.
	system->setSystemMissions(nullptr);
	office->viewAvailableMissions();
	EXPECT_EQ(office->getMissionTable()->getNumItems(), 0);
	office->getMissionTable()->setSelected(0);
	smoAcceptSelectedMissionCallback();
	EXPECT_EQ(missions->getNumActiveMissions(), 1);
}

namespace
{
// The ship menu in flight at Osiwa: the player's Shrike and the game's page
// manager with the flight page "Home".
class ShipMenuGLTest : public StationGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(StationGLTest::SetUp());
		ship = gm->getPlayerShip();
		ASSERT_NE(ship, nullptr);
		hold = ship->getInventory();
		ui->addPage(new GUIPage("Home"));
		ui->setPage("Home");
		menu = std::make_unique<KXPlayerShipManager>(ui.get());
		cargo = menu->getInventoryScreen();
	}
	void TearDown() override
	{
		menu.reset();
		StationGLTest::TearDown();
	}
	int good(const char* name) const { return gm->getMarketManager()->getItemIdx(name); }

	KXShipObject* ship = nullptr;
	KXShipInventoryManager* hold = nullptr;
	std::unique_ptr<KXPlayerShipManager> menu;
	KXShipInventoryScreen* cargo = nullptr;
};
} // namespace

TEST_F(ShipMenuGLTest, PagesOpenAndCloseInTheirOrder)
{
	menu->showPlayerShipMenu();
	EXPECT_EQ(currentPageName(), "ShipManager");
	pshmOpenCargoHoldCallback();
	EXPECT_EQ(currentPageName(), "ShipInventory");
	sivmExitInventoryCallback();
	EXPECT_EQ(currentPageName(), "ShipManager");
	pshmOpenMissionsCallback();
	EXPECT_EQ(currentPageName(), "PlayerShipMissions");
	EXPECT_EQ(menu->getActiveMissionTable()->getNumItems(), 0) << "no active missions, no rows";
	EXPECT_EQ(menu->getActiveMissionDescription()->getText(), " ");
	pshmCloseMissionsCallback();
	EXPECT_EQ(currentPageName(), "ShipManager");
	pshmClosePlayerShipManagerCallback();
	EXPECT_EQ(currentPageName(), "Home");
}

TEST_F(ShipMenuGLTest, JettisonThrowsTheWholeLineOutBehindTheShip)
{
	const int textiles = good("Textiles");
	const int antimatter = good("Antimatter");
	ASSERT_GE(textiles, 0);
	ASSERT_GE(antimatter, 0);
	hold->clear();
	hold->addItem(ITEM_GOODS, textiles, 0, 7);
	hold->addItem(ITEM_GOODS, antimatter, 0, 2);
	const int fullFree = hold->getFreeWeight();
	const int lineWeight = hold->getItemTotalWeight(0);
	// Heading 90 degrees, at rest.
	ship->getShipObject()->getAngle()->y = 90.0f;
	*ship->getPos() = {10.0f, 0.0f, 5.0f};

	cargo->openShipInventory();
	GUIIconTable* grid = cargo->getInventoryTable();
	ASSERT_EQ(grid->getNumItems(), 2);
	EXPECT_STREQ(grid->getItemText(0), (std::string(hold->getItemName(0)) + " (7)").c_str());
	char expected[64];
	std::snprintf(expected, sizeof(expected), "Cargo Space: %i/%i kg", fullFree, hold->getMaxWeight());
	EXPECT_STREQ(cargo->getCapacityLabel()->getText(), expected);

	// No selected line: nothing leaves.
	KXSpaceJunkManager* junk = world->junk.get();
	auto liveJunk = [&]
	{
		int n = 0;
		for (int i = 0; i < junk->getNumItems(); i++)
		{
			n += junk->getItemActive(i) ? 1 : 0;
		}
		return n;
	};
	ASSERT_EQ(liveJunk(), 0);
	ASSERT_EQ(grid->getSelected(), -1);
	sivmJettisonCallback();
	EXPECT_EQ(hold->getNumItems(), 2);
	EXPECT_EQ(liveJunk(), 0);

	// Pick the first cell (the grid's top-left) once the page has slid in,
	// and throw it out.
	for (int i = 0; i < 120; i++)
	{
		ui->process(FRAME_MS);
	}
	const int yTop = ui->getContextH() - (grid->getPos().y + grid->getSize().y - grid->getCellSize().y / 2);
	ASSERT_TRUE(ui->mouseDown(grid->gridLeft() + 5, yTop, 0) && ui->mouseUp(grid->gridLeft() + 5, yTop, 0));
	ASSERT_EQ(grid->getSelected(), 0);
	sivmJettisonCallback();
	EXPECT_EQ(hold->getItemAmount(ITEM_GOODS, textiles, 0), 0);
	EXPECT_EQ(hold->getNumItems(), 1);
	EXPECT_EQ(grid->getNumItems(), 1);
	std::snprintf(expected, sizeof(expected), "Cargo Space: %i/%i kg", fullFree + lineWeight, hold->getMaxWeight());
	EXPECT_STREQ(cargo->getCapacityLabel()->getText(), expected) << "the freed weight shows at once";

	ASSERT_EQ(liveJunk(), 1);
	int piece = -1;
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		piece = junk->getItemActive(i) ? i : piece;
	}
	const int* contents = junk->getItemContents(piece);
	EXPECT_EQ(contents[0], ITEM_GOODS);
	EXPECT_EQ(contents[1], textiles);
	EXPECT_EQ(contents[2], 0);
	EXPECT_EQ(contents[3], 7);
	EXPECT_STREQ(junk->getObjectName(piece), "Container");
	// Behind a ship turned by 90 degrees: (0, 0, 1) turned by -90 about y.
	const point3df back = rotate({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, -90.0f);
	const float away = 1.1f * ship->getHitRadius();
	const point3df* at = junk->getItemObject(piece)->getPos();
	EXPECT_NEAR(at->x, 10.0f + back.x * away, 1e-3f);
	EXPECT_NEAR(at->z, 5.0f + back.z * away, 1e-3f);
	// At rest the piece drifts backwards at 1 to 2 units a second.
	const point3df v = junk->getItemVelocity(piece);
	const float along = v.x * back.x + v.y * back.y + v.z * back.z;
	EXPECT_GE(along, 1.0f);
	EXPECT_LE(along, 2.0f);
	EXPECT_NEAR(std::fabs(v.x * back.z - v.z * back.x), 0.0f, 1e-4f) << "straight back";
}

TEST_F(ShipMenuGLTest, MissionsPageListsActiveMissionsReadOnly)
{
	KXMissionTemplate t;
	t.setType(MISSION_CONTRACT);
	t.setTitle("Quiet Lane");
	t.setOwner("Orlen Watch");
	t.setReward(800);
	t.setCompletionDeadline(1440);
	t.setDescription("Keep it quiet.");
	auto m = std::make_unique<KXMission>();
	testing::internal::CaptureStdout();
	m->setTemplateAndInit(&t);
	missions->addActiveMission(std::move(m));
	testing::internal::GetCapturedStdout();

	pshmOpenMissionsCallback();
	GUITable* table = menu->getActiveMissionTable();
	ASSERT_EQ(table->getNumItems(), 1);
	EXPECT_EQ(table->getCell(0, 0), "Orlen Watch");
	EXPECT_EQ(table->getCell(0, 2), "6400-01-01 00:00");
	EXPECT_EQ(table->getCell(0, 3), "6400-01-02 00:00");
	EXPECT_EQ(table->getCell(0, 4), "Objectives Complete");
	table->setSelected(0);
	pshmSelectActiveMissionCallback();
	EXPECT_EQ(menu->getActiveMissionDescription()->getText().rfind(
				  "Contractor: Orlen Watch\nSubject: Quiet Lane\nStart Date: 6400-01-01 00:00\n"
				  "Deadline: 6400-01-02 00:00\nReward: 800 credits \n-\n",
				  0),
			  0u);
}
