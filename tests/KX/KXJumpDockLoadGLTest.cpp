// KXJumpDockLoadGLTest.cpp
// The world as a player leaves it behind, through the whole game at 1280x720
// with a test clock: a jump leaves nothing of the old system in the physics
// world, the dock option does nothing during the jump count, a load brings
// every station screen back as it opens and a jump count to an end, a shot
// down asteroid stays down through a load, and cargo thrown out beside the
// ship is not scooped straight back up after one.
#include "Config/confighelper.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionManager.h"
#include "KX/KXPlayerShipManager.h"
#include "KX/KXSaveManager.h"
#include "KX/KXShipBay.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipInventoryScreen.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationAssets.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationMissionOffice.h"
#include "KX/KXStationShipEquipmentMarket.h"
#include "KX/KXStationShipMarket.h"
#include "KX/KXStationStockMarket.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlobList.h"
#include "Menus/GUIAlert.h"
#include "Menus/GUIAmountPopup.h"
#include "Menus/GUIIconTable.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUIRadialMenu.h"
#include "Menus/GUISavegameTable.h"
#include "Menus/GUITable.h"
#include "VYXBox2DHitbox.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "linuxhelper.h"
#include "support/FlightGLTest.h"

#include <functional>
#include <string>

namespace
{
// Options of the radial ship menu.
constexpr int RADIAL_SHIP_MENU = 0;
constexpr int RADIAL_DOCK = 3;
constexpr int RADIAL_JUMP = 5;

class KXJumpDockLoadGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(FlightGLTest::SetUp());
		game = getGameManager();
		ships = game->getSystemShips();
		systems = game->getSystemManager();
		map = game->getStarMapManager();
		quietly([&] { flight->startNewGame(); });
		frames(3);
	}

	void frames(int n, unsigned int ms = 20) { quietFrames(n, ms); }
	// Frames of 100 ms until done() holds; false when it did not within
	// limit seconds.
	bool runUntil(const std::function<bool()>& done, float limit)
	{
		for (float t = 0.0f; !done(); t += 0.1f)
		{
			if (t > limit)
			{
				return false;
			}
			frames(1, 100);
		}
		return true;
	}
	GUIPage* pageNamed(const char* name) const
	{
		GUIPageManager* ui = flight->getPageManager();
		return ui->getPage(ui->getPageID(name));
	}
	KXShipObject* player() const { return flight->getPlayerShip(); }
	void placePlayer(point3df at)
	{
		VYXObject* ship = player()->getShipObject();
		ship->setPos(at);
		game->getPhysicsManager()->updateObjectPosition(ship);
	}
	// The player's ship beside station 0, in its docking range.
	void besideStationZero()
	{
		KXStationManager* stations = systems->getStationManager();
		ASSERT_GT(stations->getNumStations(), 0);
		const point3df at = *stations->getStation(0)->getPos();
		placePlayer(point3df{at.x + stations->getMaxRadius(0), 0.0f, at.z});
		frames(2);
		ASSERT_EQ(flight->getClosestStation(), 0);
	}
	// Beside station 0, its dock option on the ship menu: the station hub.
	void dockByTheShipMenu()
	{
		besideStationZero();
		quietly([&] { sfRadialCallback(flight.get(), RADIAL_DOCK); });
		ASSERT_TRUE(ships->isShipDocked(0));
		ASSERT_EQ(currentPageName(), "StationMain");
	}
	// A course to the nearest other star in range, Antimatter in the hold and
	// the jump option chosen; the star.
	int orderJump()
	{
		const float range = player()->getJumpRange();
		int dest = -1;
		for (int i = 0; i < map->getNumStars(); i++)
		{
			const float d = map->getStarDistance(i);
			if (i != map->getCurrentSystem() && d > 0.0f && d <= range && (dest < 0 || d < map->getStarDistance(dest)))
			{
				dest = i;
			}
		}
		if (dest < 0)
		{
			ADD_FAILURE() << "no star in jump range";
			return -1;
		}
		map->setSelectedSystem(dest);
		map->plotCourseToSelectedStar();
		const int antimatter = game->getMarketManager()->getItemIdx("Antimatter");
		player()->getInventory()->addItem(ITEM_GOODS, antimatter, 0, 1);
		sfRadialCallback(flight.get(), RADIAL_JUMP);
		EXPECT_TRUE(flight->isJumpingOut());
		return dest;
	}

	std::string savePath(const std::string& name) const { return getSaveGameDir() + "/" + name; }
	void save(const std::string& name)
	{
		quietly([&] { ASSERT_TRUE(game->saveGame(savePath(name).c_str())); });
	}
	// Paused, "Save/Load Game", the named save tapped, "Load", "Cancel" and
	// the pause key again, as a player loads a game; what was printed.
	std::string loadFromPausePage(const std::string& name)
	{
		return quietly(
			[&]
			{
				sfPauseCallback();
				sfSaveLoadGameCallback();
				GUISavegameTable* table = flight->getSaveLoadTable();
				int row = -1;
				for (int r = 1; r < table->getNumItems(); r++)
				{
					row = flight->getSaveManager()->getSaveName(table->getUID(r)) == name ? r : row;
				}
				ASSERT_GT(row, 0) << name << " is not listed";
				const int x = table->getPos().x + 20;
				const int y = static_cast<int>(table->rowBottom(row)) + 20;
				table->mouseDown(x, y, 1);
				table->mouseUp(x, y, 1);
				sfLoadSelectedCallback();
				sfDismissSaveGameCallback();
				sfUnPauseCallback();
			});
	}

	KXGameManager* game = nullptr;
	KXSystemShips* ships = nullptr;
	KXStarSystemManager* systems = nullptr;
	KXStarMapManager* map = nullptr;
};
} // namespace

TEST_F(KXJumpDockLoadGLTest, AJumpLeavesNothingOfTheOldSystemInThePhysicsWorld)
{
	ZPHObjectPhysics* physics = game->getPhysicsManager();
	KXStationManager* osiwaStations = systems->getStationManager();
	ASSERT_GT(osiwaStations->getNumStations(), 0);
	ASSERT_NE(systems->getStationAssets()->getHitBox(osiwaStations->getStationType(0)), nullptr);
	const int dest = orderJump();
	point3df oldStation = {0.0f, 0.0f, 0.0f};
	ASSERT_TRUE(runUntil(
		[&]
		{
			if (!flight->isJumpingIn())
			{
				oldStation = *osiwaStations->getStation(0)->getPos();
			}
			return flight->isJumpingIn();
		},
		10.0f));
	ASSERT_EQ(systems->getCurrentSystem()->getSystemIndex(), dest);

	// The ships flying here and the hitboxes of this system's stations: no
	// more, as a game started here would hold.
	KXStationManager* stations = systems->getStationManager();
	int quads = 0;
	for (int s = 0; s < stations->getNumStations(); s++)
	{
		const VYXBox2DHitbox* hitbox = systems->getStationAssets()->getHitBox(stations->getStationType(s));
		quads += hitbox ? hitbox->getNumQuads() : 0;
	}
	EXPECT_EQ(physics->getNumBodies(), physics->getNumObjects() + quads);

	// A ship flown at its top speed straight through where Osiwa's station
	// stood covers its whole way unhindered.
	for (int s = 0; s < stations->getNumStations(); s++)
	{
		ASSERT_GT(distance(*stations->getStation(s)->getPos(), oldStation), 500.0f) << "a station of the new system";
	}
	const int slot = ships->addShip(0, oldStation);
	ASSERT_GT(slot, 0);
	// Without an AI and with idle engines it keeps its course (a reused
	// slot's ship keeps the AI and the all-stop of the one before until its
	// maker sets them).
	ships->getShip(slot)->setShipAI(nullptr);
	ships->getShip(slot)->setThrustExternal(0.0f);
	VYXObject* ship = ships->getShip(slot)->getShipObject();
	const float speed = physics->getObjectMaxVelocity(ship);
	ASSERT_GT(speed, 5.0f);
	const point3df start = oldStation - point3df{3.0f * speed, 0.0f, 0.0f};
	ship->setPos(start);
	physics->updateObjectPosition(ship);
	physics->setObjectVelocity(ship, point3df{speed, 0.0f, 0.0f});
	frames(60, 100);
	EXPECT_NEAR(ship->getPos()->x, start.x + 6.0f * speed, 1.0f);
	EXPECT_NEAR(ship->getPos()->z, start.z, 1.0f);
}

TEST_F(KXJumpDockLoadGLTest, TheDockOptionDoesNothingDuringTheJumpCount)
{
	besideStationZero();
	const int dest = orderJump();
	frames(10, 100);
	ASSERT_TRUE(flight->isJumpingOut());
	ASSERT_EQ(flight->getClosestStation(), 0) << "still beside the station";
	EXPECT_FALSE(flight->getShipMenu()->isOptionActive(RADIAL_DOCK));
	quietly([&] { sfRadialCallback(flight.get(), RADIAL_DOCK); });
	EXPECT_FALSE(ships->isShipDocked(0));
	EXPECT_FALSE(flight->isStationShown());
	EXPECT_FALSE(flight->isControlsPaused());
	EXPECT_EQ(currentPageName(), "Home");

	// The jump arrives with the ship in flight.
	ASSERT_TRUE(runUntil([&] { return flight->isJumpingIn(); }, 8.0f));
	EXPECT_EQ(systems->getCurrentSystem()->getSystemIndex(), dest);
	EXPECT_FALSE(ships->isShipDocked(0));
	EXPECT_FALSE(flight->isStationShown());
	EXPECT_EQ(currentPageName(), "Home");
}

TEST_F(KXJumpDockLoadGLTest, ALoadBringsEveryStationScreenBackAsItOpens)
{
	dockByTheShipMenu();
	KXStationViewManager* hub = game->getStationViewManager();
	KXStationMissionOffice* office = hub->getMissionOffice();
	KXShipBay* bay = hub->getShipBay();
	KXStationShipMarket* dealer = hub->getShipMarket();
	KXStationShipEquipmentMarket* shop = dealer->getEquipmentMarket();
	KXStationStockMarket* stock = hub->getStockMarket();
	KXMissionManager* missions = game->getMissionManager();

	// An offer taken (still to do) and the game saved docked.
	quietly(
		[&]
		{
			svmOpenMissionOffice();
			smoViewAvailableMissionsCallback();
		});
	ASSERT_GT(office->getMissionTable()->getNumItems(), 0);
	office->getMissionTable()->setSelected(0);
	quietly([] { smoAcceptSelectedMissionCallback(); });
	ASSERT_EQ(missions->getNumActiveMissions(), 1);
	ASSERT_LE(missions->getActiveMission(0)->checkCompletionStatus(), 0);
	quietly([] { smoExitMissionOfficeCallback(); });
	save("docked.sav");

	// Each screen left in the middle of something when the game is loaded.
	struct Case
	{
		const char* what;
		std::function<void()> leave;
	};
	const Case cases[] = {
		{"office asking whether to hand in the unfinished mission",
		 [&]
		 {
			 svmOpenMissionOffice();
			 smoViewActiveMissionsCallback();
			 office->getActiveMissionTable()->setSelected(0);
			 smoCompleteSelectedMission();
			 ASSERT_TRUE(pageNamed("ActiveMissionList")->getAlert()->isVisible());
		 }},
		{"bay fitting a slot",
		 [&]
		 {
			 svmOpenDockingBay();
			 sesRadialCallback(bay, KXShipBay::OPTION_FITTING);
			 bay->setSelectedSlot(0, 0);
			 ASSERT_EQ(bay->getCurrentMode(), KXShipBay::MODE_FITTING);
		 }},
		{"bay asking about a repair",
		 [&]
		 {
			 svmOpenDockingBay();
			 player()->setCurHull(player()->getMaxHull() - 1);
			 sesRadialCallback(bay, KXShipBay::OPTION_REPAIR);
			 ASSERT_TRUE(pageNamed("StationEquip")->getAlert()->isVisible());
		 }},
		{"dealer showing a ship to buy",
		 [&]
		 {
			 svmOpenStationShipMarket();
			 sshmOpenBuyPageCallback();
			 dealer->getBuyTable()->setSelected(0);
			 sshmClickBuyTableCallback();
			 ASSERT_NE(dealer->getViewShip(), nullptr);
		 }},
		{"dealer's equipment shop listing the storage",
		 [&]
		 {
			 svmOpenStationShipMarket();
			 sshmOpenEquipmentMarketCallback();
			 ssemSwitchModeCallback();
			 ASSERT_TRUE(shop->isOpen());
		 }},
		{"stock market asking how much to buy",
		 [&]
		 {
			 svmOpenStockMarketCallback();
			 stock->getMarketTable()->setSelected(0);
			 ssmBuyItemCallback();
			 ASSERT_TRUE(stock->isBuyingOpen());
		 }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		quietly(c.leave);
		if (HasFatalFailure())
		{
			return;
		}
		frames(5);
		loadFromPausePage("docked.sav");
		frames(5);
		EXPECT_EQ(currentPageName(), "StationMain");
		EXPECT_EQ(hub->getCurrentView(), KXStationViewManager::VIEW_HUB);

		for (const char* name : {"MissionOfficeMain", "StationMissionList", "ActiveMissionList", "StationEquip",
								 "StationShipFitting", "StationInventory", "StationBuySell", "StationBuyShips",
								 "StationSellShips", "StationEquipmentMarket", "StationMarket"})
		{
			EXPECT_FALSE(pageNamed(name)->getAlert()->isVisible()) << name;
		}
		EXPECT_EQ(office->getSelectedActiveMission(), -1);
		EXPECT_EQ(office->getActiveMissionTable()->getSelected(), -1);
		EXPECT_EQ(bay->getCurrentMode(), KXShipBay::MODE_BAY);
		EXPECT_EQ(bay->getTypeSelected(), -1);
		EXPECT_EQ(bay->getIndexSelected(), -1);
		EXPECT_FALSE(bay->getTransferPopup()->isVisible());
		EXPECT_EQ(dealer->getCurrentMode(), KXStationShipMarket::MODE_MENU);
		EXPECT_EQ(dealer->getViewShip(), nullptr);
		EXPECT_EQ(dealer->getBuyTable()->getSelected(), -1);
		EXPECT_FALSE(shop->isOpen());
		EXPECT_EQ(shop->getMode(), KXStationShipEquipmentMarket::MODE_BUY);
		EXPECT_FALSE(stock->isBuyingOpen());
		EXPECT_FALSE(stock->getAmountPopup()->isVisible());
		EXPECT_EQ(stock->getMarketTable()->getSelected(), -1);

		// The office's "Okay" settles nothing the player did not pick.
		const std::string printed = quietly(
			[&]
			{
				svmOpenMissionOffice();
				smoViewActiveMissionsCallback();
				smoCompleteSelectedMissionPopup(1);
			});
		EXPECT_EQ(printed.find("FISSION MAILED!"), std::string::npos);
		EXPECT_EQ(missions->getNumActiveMissions(), 1);
		for (int m = 0; m < missions->getNumActiveMissions(); m++)
		{
			EXPECT_EQ(missions->getActiveMission(m)->getCompletionStatus(), 0);
		}
		quietly([] { smoExitMissionOfficeCallback(); });
	}
}

TEST_F(KXJumpDockLoadGLTest, AShotDownAsteroidStaysDownThroughALoad)
{
	KXAsteroidManager* belt = systems->getCurrentSystem()->getAsteroids();
	ASSERT_GT(belt->getNumAsteroids(), 0) << "Osiwa has a belt";
	save("early.sav");
	// The game clock well past the regrowth time, then an asteroid shot down.
	for (int s = 0; s < 400; s++)
	{
		game->process(1000.0f);
	}
	ASSERT_GE(game->getElapsedTime(), 400u);
	const int rock = belt->getSectorAsteroidIndex(0, 0);
	quietly([&] { belt->hitSectorAsteroid(0, 0, 100000, ships->getShipID(0)); });
	ASSERT_EQ(belt->getAsteroidHP(rock), 0);
	frames(10, 100);
	const float timer = belt->getAsteroidRespawn(rock);
	ASSERT_LT(timer, 300.0f);
	save("late.sav");

	loadFromPausePage("late.sav");
	belt = systems->getCurrentSystem()->getAsteroids();
	EXPECT_EQ(belt->getAsteroidHP(rock), 0) << "still down";
	EXPECT_FLOAT_EQ(belt->getAsteroidRespawn(rock), timer);
	const point3df lateStation = *systems->getStationManager()->getStation(0)->getPos();
	// The bodies still move on to the game time: the station stands
	// elsewhere in the game saved at its start.
	loadFromPausePage("early.sav");
	EXPECT_GT(distance(*systems->getStationManager()->getStation(0)->getPos(), lateStation), 1.0f);
}

TEST_F(KXJumpDockLoadGLTest, ALoadDuringTheJumpCountEndsTheJump)
{
	const int osiwa = systems->getCurrentSystem()->getSystemIndex();
	save("before.sav");
	orderJump();
	frames(20, 100);
	ASSERT_TRUE(flight->isJumpingOut());
	loadFromPausePage("before.sav");
	EXPECT_FALSE(flight->isJumpingOut());
	EXPECT_FALSE(flight->isJumpingIn());
	EXPECT_EQ(flight->getFadeOutAlpha(), 0.0f);
	EXPECT_FALSE(map->getCoursePlotted());
	EXPECT_FALSE(player()->isControlsDisabled());
	// Long past when the jump would have arrived: still in the saved system.
	frames(60, 100);
	EXPECT_EQ(systems->getCurrentSystem()->getSystemIndex(), osiwa);
	EXPECT_EQ(map->getCurrentSystem(), osiwa);
	EXPECT_FALSE(flight->isJumpingIn());
	EXPECT_EQ(flight->getFadeOutAlpha(), 0.0f);
}

TEST_F(KXJumpDockLoadGLTest, CargoThrownOutIsNotScoopedBackAfterALoad)
{
	KXShipInventoryManager* hold = player()->getInventory();
	KXSpaceJunkManager* junk = game->getSpaceJunkManager();
	const int textiles = game->getMarketManager()->getItemIdx("Textiles");
	ASSERT_GE(textiles, 0);
	hold->clear();
	hold->addItem(ITEM_GOODS, textiles, 0, 5);
	const int held = 5;

	// Thrown out from the ship menu's cargo hold, the ship at rest.
	player()->setAllStop();
	frames(6, 100);
	sfRadialCallback(flight.get(), RADIAL_SHIP_MENU);
	pshmOpenCargoHoldCallback();
	frames(6, 100);
	GUIIconTable* grid = sivm->getInventoryTable();
	GUIPageManager* ui = flight->getPageManager();
	// The first cell, at the grid's top left.
	const int yTop = ui->getContextH() - (grid->getPos().y + grid->getSize().y - grid->getCellSize().y / 2);
	ASSERT_TRUE(ui->mouseDown(grid->gridLeft() + 5, yTop, 0) && ui->mouseUp(grid->gridLeft() + 5, yTop, 0));
	ASSERT_EQ(grid->getSelected(), 0);
	quietly([] { sivmJettisonCallback(); });
	ASSERT_EQ(hold->getItemAmount(ITEM_GOODS, textiles, 0), 0);
	quietly([] { pshmClosePlayerShipManagerCallback(); });
	frames(10, 100);
	int piece = -1;
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		piece = junk->getItemActive(i) ? i : piece;
	}
	ASSERT_GE(piece, 0);
	ASSERT_GT(junk->getItemAge(piece), KXSpaceJunkManager::MIN_AGE);
	save("thrown.sav");

	loadFromPausePage("thrown.sav");
	frames(10, 100);
	EXPECT_TRUE(junk->getItemActive(piece)) << "still floating beside the ship";
	EXPECT_EQ(player()->getInventory()->getItemAmount(ITEM_GOODS, textiles, 0), 0);

	// A save written before the rule was kept has no word on it: its cargo
	// is anybody's, and the ship beside it takes it.
	ObjectBlobList file, older;
	quietly(
		[&]
		{
			ASSERT_TRUE(file.load(savePath("thrown.sav").c_str()));
			for (const char* name : {"MetaData", "GameState", "SystemMissions", "PlayerMissions", "PlayerWaypoints",
									 "StationEquipmentMarkets", "StationStorage", "StationShipStorage", "SystemManager",
									 "Player", "SystemShips", "Missiles", "Beams", "Shots", "NPCs"})
			{
				const std::vector<char> image = file.getBlob(name)->saveBlob();
				older.addBlob(name)->loadBlob(image.data(), static_cast<int>(image.size()));
			}
			const ObjectBlob* junkRecord = file.getBlob("SpaceJunk");
			ObjectBlob* olderJunk = older.addBlob("SpaceJunk");
			for (const char* key : {"numItems", "active", "itemPositions", "itemAngles", "itemVelocity", "itemRotation",
									"timer", "startTime", "type", "allContents", "hp"})
			{
				olderJunk->addData(key, junkRecord->getData(key), junkRecord->getDataType(key),
								   junkRecord->getDataLength(key));
			}
			ASSERT_TRUE(older.save(savePath("older.sav").c_str()));
		});
	loadFromPausePage("older.sav");
	frames(10);
	EXPECT_FALSE(junk->getItemActive(piece));
	EXPECT_EQ(player()->getInventory()->getItemAmount(ITEM_GOODS, textiles, 0), held);
}
