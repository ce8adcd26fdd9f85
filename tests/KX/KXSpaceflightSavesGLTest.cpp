// KXSpaceflightSavesGLTest.cpp
// The save and load pages of the whole game at 1280x720: the pause
// thumbnail, the rows and the slot actions (no selection, the new-save row,
// saving onto a row, deleting), the flags and pages that follow a loaded
// world (docked or in flight, a ship saved mid-jump), and a refused load
// from the title keeping "LoadGame" up with its alert; the parked ships and
// the goods market of the loaded system.
#include "KX/KXGameManager.h"
#include "KX/KXJumpGameWorld.h"
#include "KX/KXSaveManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMarket.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlobList.h"
#include "Menus/GUIAlert.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUISavegameTable.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "linuxhelper.h"
#include "support/FlightGLTest.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
class KXSpaceflightSavesGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(FlightGLTest::SetUp());
		folder = getSaveGameDir();
	}

	// A tap on a row of a table, as the pointer makes it.
	static void tap(GUISavegameTable* table, int row)
	{
		const int x = table->getPos().x + 20;
		const int y = static_cast<int>(table->rowBottom(row)) + 20;
		table->mouseDown(x, y, 1);
		table->mouseUp(x, y, 1);
	}
	// Into flight and paused on "SaveGame", as a player gets there.
	void openSavePage()
	{
		flight->startNewGame();
		settle(3, 20);
		quietly([] { sfPauseCallback(); });
		quietly([] { sfSaveLoadGameCallback(); });
		ASSERT_EQ(currentPageName(), "SaveGame");
	}
	KXStationShipStorage* parkedAtStationZero() const
	{
		return getGameManager()->getSystemManager()->getStationManager()->getStationShipStorage(0);
	}
	int savesOnDisk() const
	{
		int n = 0;
		for (const auto& entry : std::filesystem::directory_iterator(folder))
		{
			n += entry.path().filename().string().find(".sav") != std::string::npos;
		}
		return n;
	}

	std::string folder;
};
} // namespace

TEST_F(KXSpaceflightSavesGLTest, PausingTakesTheThumbnailAndTheSlotActionsWorkOnTheSelectedRow)
{
	EXPECT_EQ(KXSpaceflightManager::thumbnailHeight(1280, 720), 90);
	EXPECT_EQ(KXSpaceflightManager::thumbnailHeight(1280, 1024), 128);
	openSavePage();
	KXGameManager* game = getGameManager();
	EXPECT_EQ(game->getCurrentScreenshotWidth(), 160);
	EXPECT_EQ(game->getCurrentScreenshotHeight(), 90);
	EXPECT_FALSE(game->getCurrentScreenshotData().empty());
	// The full-size picture (nothing in the game takes one).
	ASSERT_TRUE(game->saveScreen((folder + "/screen.tga").c_str()));
	EXPECT_EQ(std::filesystem::file_size(folder + "/screen.tga"), 18u + W * H * 3);
	std::filesystem::remove(folder + "/screen.tga");

	GUISavegameTable* table = flight->getSaveLoadTable();
	ASSERT_EQ(table->getNumItems(), 1);
	EXPECT_EQ(table->getLines(0), std::vector<std::string>{"NEW SAVEGAME"});
	EXPECT_EQ(table->getUID(0), -1);

	// Nothing selected: nothing happens.
	EXPECT_FALSE(flight->saveSelectedGame());
	EXPECT_FALSE(flight->loadSelectedGame());
	EXPECT_FALSE(flight->deleteSelectedGame());
	// The new-save row can only be saved onto.
	tap(table, 0);
	ASSERT_EQ(table->getSelected(), 0);
	EXPECT_FALSE(flight->loadSelectedGame());
	EXPECT_FALSE(flight->deleteSelectedGame());
	EXPECT_EQ(savesOnDisk(), 0);
	const std::string printed = quietly([] { sfSaveSelectedCallback(); });
	EXPECT_TRUE(std::filesystem::exists(folder + "/VantrelSave-1.sav")) << printed;
	EXPECT_NE(printed.find("Writing out 16 blobs.\n"), std::string::npos);
	EXPECT_NE(printed.find("Adding System: Osiwa\nGame Time: "), std::string::npos) << printed;
	ASSERT_EQ(table->getNumItems(), 2);
	EXPECT_EQ(table->getLines(1)[0], "System: Osiwa");
	EXPECT_EQ(table->getLines(1)[3], "Version: 0.2.2");

	// Saving onto the row rewrites its file: still one row for it.
	tap(table, 1);
	quietly([] { sfSaveSelectedCallback(); });
	EXPECT_EQ(table->getNumItems(), 2);
	EXPECT_EQ(savesOnDisk(), 1);
	// Loading it keeps the page and the pause.
	tap(table, 1);
	quietly([] { sfLoadSelectedCallback(); });
	EXPECT_EQ(currentPageName(), "SaveGame");
	EXPECT_TRUE(flight->isPaused());
	// Deleting removes the file and the row.
	tap(table, 1);
	quietly([] { sfDeleteSelectedCallback(); });
	EXPECT_EQ(table->getNumItems(), 1);
	EXPECT_EQ(savesOnDisk(), 0);
	quietly([] { sfDismissSaveGameCallback(); });
	EXPECT_EQ(currentPageName(), "Pause");
	EXPECT_EQ(flight->getSaveManager()->getNumSaves(), 0);
}

TEST_F(KXSpaceflightSavesGLTest, TheFlagsFollowTheLoadedWorld)
{
	openSavePage();
	KXSystemShips* ships = getGameManager()->getSystemShips();
	KXGameManager* game = getGameManager();
	// In flight, saved while a jump had the controls.
	flight->getPlayerShip()->setControlsDisabled(true);
	ASSERT_TRUE(quietly([&] { game->saveGame((folder + "/flight.sav").c_str()); }).size() > 0);

	// Docked at station 0.
	dockAtStationZero();
	ASSERT_TRUE(flight->isStationShown());
	ASSERT_TRUE(ships->isShipDocked(0));
	quietly([&] { game->saveGame((folder + "/docked.sav").c_str()); });

	// The flight save, loaded while docked from the pause page's list.
	quietly([] { sfPauseCallback(); });
	quietly([] { sfSaveLoadGameCallback(); });
	GUISavegameTable* table = flight->getSaveLoadTable();
	ASSERT_EQ(table->getNumItems(), 3);
	int flightRow = -1, dockedRow = -1;
	for (int r = 1; r < 3; r++)
	{
		const std::string name = flight->getSaveManager()->getSaveName(table->getUID(r));
		(name == "flight.sav" ? flightRow : dockedRow) = r;
	}
	tap(table, flightRow);
	ASSERT_TRUE(quietly([&] { EXPECT_TRUE(flight->loadSelectedGame()); }).size() > 0);
	EXPECT_FALSE(flight->isStationShown());
	EXPECT_FALSE(flight->isControlsPaused());
	EXPECT_FALSE(ships->isShipDocked(0));
	EXPECT_FALSE(flight->getPlayerShip()->isControlsDisabled()) << "a ship saved mid-jump flies again";
	EXPECT_EQ(currentPageName(), "SaveGame");
	EXPECT_TRUE(flight->isPaused());
	GUIPageManager* ui = flight->getPageManager();
	quietly([] { sfDismissSaveGameCallback(); });
	quietly([] { sfUnPauseCallback(); });
	EXPECT_EQ(currentPageName(), "Home") << "the pause page returns to flight";

	// The docked save, loaded in flight: the station screens of its station.
	quietly([] { sfPauseCallback(); });
	quietly([] { sfSaveLoadGameCallback(); });
	tap(table, dockedRow);
	quietly([&] { EXPECT_TRUE(flight->loadSelectedGame()); });
	EXPECT_TRUE(flight->isStationShown());
	EXPECT_TRUE(flight->isControlsPaused());
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_EQ(ships->getDockStation(0), 0);
	EXPECT_EQ(currentPageName(), "SaveGame");
	quietly([] { sfDismissSaveGameCallback(); });
	quietly([] { sfUnPauseCallback(); });
	EXPECT_EQ(currentPageName(), "StationMain");
	(void)ui;
}

TEST_F(KXSpaceflightSavesGLTest, FromTheTitleARefusedLoadKeepsTheListAndAGoodOneFlies)
{
	std::ofstream(folder + "/VantrelSave-1.sav") << "not a save";
	quietly([] { sfLoadGameCallback(); });
	ASSERT_EQ(currentPageName(), "LoadGame");
	EXPECT_EQ(flight->getGameListTable()->getNumItems(), 0) << "a file the game cannot load is not listed";
	EXPECT_FALSE(flight->loadSelectedGameMain());

	// A good save that turns bad after the list was made.
	quietly([&] { getGameManager()->saveGame((folder + "/VantrelSave-2.sav").c_str()); });
	quietly([] { sfDismissLoadGameCallback(); });
	quietly([] { sfLoadGameCallback(); });
	ASSERT_EQ(flight->getGameListTable()->getNumItems(), 1);
	std::filesystem::resize_file(folder + "/VantrelSave-2.sav", 40);
	tap(flight->getGameListTable(), 0);
	const std::string printed = quietly([] { sfLoadSelectedGameCallback(); });
	EXPECT_NE(printed.find("was not loaded"), std::string::npos) << printed;
	EXPECT_EQ(currentPageName(), "LoadGame");
	EXPECT_TRUE(flight->isTitleShown());
	GUIPage* loadPage = flight->getPageManager()->getPage(flight->getPageManager()->getPageID("LoadGame"));
	EXPECT_TRUE(loadPage->getAlert()->isVisible());

	// A good one starts play in its world.
	quietly([&] { getGameManager()->saveGame((folder + "/VantrelSave-3.sav").c_str()); });
	loadPage->dismissAlert();
	quietly([] { sfDismissLoadGameCallback(); });
	quietly([] { sfLoadGameCallback(); });
	ASSERT_EQ(flight->getGameListTable()->getNumItems(), 1);
	tap(flight->getGameListTable(), 0);
	EXPECT_NE(quietly([] { sfLoadSelectedGameCallback(); }).find("Loading save game from " + folder),
			  std::string::npos);
	EXPECT_FALSE(flight->isTitleShown());
	EXPECT_EQ(currentPageName(), "Home");
	EXPECT_EQ(flight->getSaveManager()->getNumSaves(), 0);
}

TEST_F(KXSpaceflightSavesGLTest, ParkedShipsComeBackWithTheSave)
{
	openSavePage();
	KXGameManager* game = getGameManager();
	KXSystemShips* ships = game->getSystemShips();
	dockAtStationZero();
	// Beside the player's docked ship, a Kodiak bought at the dealer.
	KXShip* kodiak = game->getShipList()->getShipByName("Kodiak");
	ASSERT_NE(kodiak, nullptr);
	auto* bought = new KXShipObject(flight->getScene(), game->getTrailManager(), kodiak);
	bought->removeShipFromSpaceflight();
	parkedAtStationZero()->addShip(bought);
	parkedAtStationZero()->selectLastShip();
	quietly([&] { EXPECT_TRUE(game->saveGame((folder + "/docked.sav").c_str())); });

	// The record holds Osiwa's one list.
	ObjectBlobList file;
	quietly([&] { ASSERT_TRUE(file.load((folder + "/docked.sav").c_str())); });
	const int osiwa = game->getSystemManager()->getCurrentSystem()->getSystemIndex();
	const std::string key = "stationshipstorage" + std::to_string(osiwa) + "-0";
	EXPECT_GT(file.getBlob("StationShipStorage")->getDataLength(key.c_str()), 0) << key;

	// The Kodiak sold meanwhile; the load brings it back, and the player's
	// ship is the parked one, not a second copy of it.
	delete parkedAtStationZero()->removeShip(1);
	ASSERT_EQ(parkedAtStationZero()->getNumShips(), 1);
	quietly([&] { EXPECT_TRUE(game->loadGame((folder + "/docked.sav").c_str())); });
	KXStationShipStorage* parked = parkedAtStationZero();
	ASSERT_EQ(parked->getNumShips(), 2);
	EXPECT_EQ(parked->getSelectedShip(), 1);
	EXPECT_EQ(parked->getShip(0), flight->getPlayerShip());
	ASSERT_NE(parked->getShip(1)->getShip(), nullptr);
	EXPECT_STREQ(parked->getShip(1)->getShip()->getName(), "Kodiak");
	EXPECT_TRUE(ships->isShipDocked(0));

	// Launched in the player's own ship, the Kodiak stays parked; a save in
	// flight keeps it there too.
	parked->selectPreviousShip();
	KXShipObject* own = flight->getPlayerShip();
	quietly([] { svmExitStationCallback(); });
	quietly([&] { settle(150, 20); });
	ASSERT_FALSE(ships->isShipDocked(0));
	EXPECT_EQ(flight->getPlayerShip(), own);
	ASSERT_EQ(parkedAtStationZero()->getNumShips(), 1);
	quietly([&] { EXPECT_TRUE(game->saveGame((folder + "/flight.sav").c_str())); });
	delete parkedAtStationZero()->removeShip(0);
	quietly([&] { EXPECT_TRUE(game->loadGame((folder + "/flight.sav").c_str())); });
	EXPECT_FALSE(ships->isShipDocked(0));
	ASSERT_EQ(parkedAtStationZero()->getNumShips(), 1);
	EXPECT_NE(parkedAtStationZero()->getShip(0), flight->getPlayerShip());
	EXPECT_STREQ(parkedAtStationZero()->getShip(0)->getShip()->getName(), "Kodiak");
}

TEST_F(KXSpaceflightSavesGLTest, ALoadInAnotherSystemShowsThatSystemsMarket)
{
	flight->startNewGame();
	settle(3, 20);
	KXGameManager* game = getGameManager();
	KXSystemMarket* market = game->getSystemMarket();
	auto prices = [&]
	{
		std::vector<int> all;
		for (int i = 0; i < market->getNumItems(); i++)
		{
			all.push_back(market->getItemPrice(i));
		}
		return all;
	};
	const std::vector<int> osiwaPrices = prices();
	ASSERT_FALSE(osiwaPrices.empty());
	const int osiwa = game->getSystemManager()->getCurrentSystem()->getSystemIndex();
	quietly([&] { EXPECT_TRUE(game->saveGame((folder + "/osiwa.sav").c_str())); });

	// Into the next star as a jump arrives there, and saved.
	const int other = (osiwa + 1) % game->getStarMapManager()->getNumStars();
	KXJumpGameWorld world;
	quietly(
		[&]
		{
			world.clearSystem(other);
			world.generateSystem(other);
			world.setCurrentStar(other);
			world.updateSystemState();
		});
	ASSERT_EQ(game->getSystemManager()->getCurrentSystem()->getSystemIndex(), other);
	const std::vector<int> otherPrices = prices();
	ASSERT_NE(otherPrices, osiwaPrices) << "pick a star whose prices differ from Osiwa's";
	quietly([&] { EXPECT_TRUE(game->saveGame((folder + "/other.sav").c_str())); });

	// Each load shows its own system's prices, whichever system was current.
	quietly([&] { EXPECT_TRUE(game->loadGame((folder + "/osiwa.sav").c_str())); });
	EXPECT_EQ(market->getCurrentSystem(), game->getSystemManager()->getCurrentSystem());
	EXPECT_EQ(prices(), osiwaPrices);
	quietly([&] { EXPECT_TRUE(game->loadGame((folder + "/other.sav").c_str())); });
	EXPECT_EQ(game->getSystemManager()->getCurrentSystem()->getSystemIndex(), other);
	EXPECT_EQ(market->getCurrentSystem(), game->getSystemManager()->getCurrentSystem());
	EXPECT_EQ(prices(), otherPrices);
}
