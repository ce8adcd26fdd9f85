// KXHostileSaveGLTest.cpp
// Save files edited from a real one so that they hold values the game never
// writes (non-finite or far positions, a clock outside the calendar, counts
// far beyond their arrays, empty or unknown cargo, asteroids outside their
// catalogue), loaded from the "SaveGame" page of a running game: each is
// refused with one line naming its record and item, the page stays up with
// its alert, and the world stays as it was.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "KX/KXGameManager.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/ObjectBlobList.h"
#include "Menus/GUIAlert.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUISavegameTable.h"
#include "OpenAL/COAL.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/GLTestWindow.h"
#include "support/SaveEdits.h"
#include "support/TempConfigHome.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;

unsigned int hostileTicks = 1000;
unsigned int readHostileTicks()
{
	return hostileTicks;
}

// The id of a process that has ended.
pid_t deadProcess()
{
	const pid_t child = fork();
	if (child == 0)
	{
		_exit(0);
	}
	waitpid(child, nullptr, 0);
	return child;
}

class KXHostileSaveGLTest : public testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		home = std::make_unique<TempConfigHome>();
		ASSERT_TRUE(openGLTestWindow(W, H));
		GL_Setup(W, H);
		coal = std::make_unique<COAL>();
		coal->init();
		previous = getConfigManager();
		config = std::make_unique<ConfigManager>();
		setConfigManager(config.get());
		config->setAudioManager(coal.get());
		config->loadSetup();
		config->initFonts();
		config->setEventQueue(&queue);
		config->setSpinLock(&lock);
		// A save killed while it was written, by a game long gone.
		staleFile = getSaveGameDir() + "/.blobs-" + std::to_string(deadProcess()) + ".partial";
		std::FILE* stale = std::fopen(staleFile.c_str(), "wb");
		ASSERT_NE(stale, nullptr);
		std::fclose(stale);
		testing::internal::CaptureStdout();
		flight = std::make_unique<KXSpaceflightManager>(0, 0);
		flight->setClock(readHostileTicks, nullptr);
		// A game played for a few seconds, saved, and paused on "SaveGame".
		flight->startNewGame();
		frames(300);
		folder = getSaveGameDir();
		goodPath = home->root() + "/good.save";
		getGameManager()->saveGame(goodPath.c_str());
		sfPauseCallback();
		sfSaveLoadGameCallback();
		testing::internal::GetCapturedStdout();
	}
	static void TearDownTestSuite()
	{
		flight.reset();
		setConfigManager(previous);
		config.reset();
		coal.reset();
		home.reset();
	}

	static void frames(int n, unsigned int ms = 20)
	{
		for (int i = 0; i < n; i++)
		{
			hostileTicks += ms;
			flight->draw();
		}
	}
	static std::string page()
	{
		GUIPageManager* ui = flight->getPageManager();
		GUIPage* p = ui->getPage(ui->getCurrentPage());
		return p ? p->getName() : "";
	}
	static std::string quietly(const std::function<void()>& f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}
	// A tap on a row of a table, as the pointer makes it.
	static void tap(GUISavegameTable* table, int row)
	{
		const int x = table->getPos().x + 20;
		const int y = static_cast<int>(table->rowBottom(row)) + 20;
		table->mouseDown(x, y, 1);
		table->mouseUp(x, y, 1);
	}
	// The world's records as a save writes them, without "MetaData".
	static std::vector<std::vector<char>> worldNow()
	{
		const std::string scratch = home->root() + "/scratch.save";
		ObjectBlobList list;
		quietly(
			[&]
			{
				getGameManager()->saveGame(scratch.c_str());
				list.load(scratch.c_str());
			});
		std::vector<std::vector<char>> records;
		for (int i = 1; i < list.getNumBlobs(); i++)
		{
			records.push_back(list.getBlob(i)->saveBlob());
		}
		std::remove(scratch.c_str());
		return records;
	}
	// The good save with one item edited, written as the only listed save.
	static void writeEdited(const std::vector<std::string>& path, const SaveItemEdit& edit)
	{
		ObjectBlobList good, changed;
		quietly(
			[&]
			{
				ASSERT_TRUE(good.load(goodPath.c_str()));
				ASSERT_TRUE(copySaveEdited(good, changed, path, edit));
				ASSERT_TRUE(changed.save((folder + "/VantrelSave-1.sav").c_str()));
			});
	}

	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<COAL> coal;
	static ConfigManager* previous;
	static std::unique_ptr<ConfigManager> config;
	static TQEventQueue queue;
	static std::mutex lock;
	static std::unique_ptr<KXSpaceflightManager> flight;
	static std::string folder;
	static std::string goodPath;
	static std::string staleFile;
};

std::unique_ptr<TempConfigHome> KXHostileSaveGLTest::home;
std::unique_ptr<COAL> KXHostileSaveGLTest::coal;
ConfigManager* KXHostileSaveGLTest::previous = nullptr;
std::unique_ptr<ConfigManager> KXHostileSaveGLTest::config;
TQEventQueue KXHostileSaveGLTest::queue;
std::mutex KXHostileSaveGLTest::lock;
std::unique_ptr<KXSpaceflightManager> KXHostileSaveGLTest::flight;
std::string KXHostileSaveGLTest::folder;
std::string KXHostileSaveGLTest::goodPath;
std::string KXHostileSaveGLTest::staleFile;

} // namespace

TEST_F(KXHostileSaveGLTest, EditedSavesAreRefusedAndTheGameGoesOn)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	const std::vector<std::string> inventory = {"SystemShips", "shipState0", "inventory"};
	auto in = [](std::vector<std::string> path, const char* key)
	{
		path.push_back(key);
		return path;
	};
	const std::vector<std::string> belt = {"SystemManager", "asteroidState"};
	struct Case
	{
		std::vector<std::string> path;
		SaveItemEdit edit;
	};
	const Case cases[] = {
		{{"SystemShips", "shipPos"}, setFirstFloat(nan)},
		{{"SystemShips", "shipPos"}, setFirstFloat(inf)},
		{{"SystemShips", "shipPos"}, setFirstFloat(1.0e30f)},
		{{"SystemShips", "shipVelocity"}, setFirstFloat(-inf)},
		{{"GameState", "elapsedTime"}, setFirstInt(-1)},
		{{"GameState", "elapsedTime"}, setFirstInt(INT_MAX)},
		{{"SystemMissions", "numSystems"}, setFirstInt(INT_MAX)},
		{{"PlayerMissions", "numActiveMissions"}, setFirstInt(INT_MAX)},
		{{"PlayerWaypoints", "numWaypointSets"}, setFirstInt(INT_MAX)},
		{{"StationEquipmentMarkets", "numSystems"}, setFirstInt(INT_MAX)},
		{{"StationStorage", "numSystems"}, setFirstInt(INT_MAX)},
		{{"StationShipStorage", "numSystems"}, setFirstInt(INT_MAX)},
		{in(belt, "numAsteroids"), setFirstInt(INT_MAX)},
		{{"SystemShips", "numShips"}, setFirstInt(INT_MAX)},
		{{"SystemShips", "numShips"}, setFirstInt(65536)},
		{in(inventory, "numItems"), setFirstInt(INT_MAX)},
		{{"SpaceJunk", "numItems"}, setFirstInt(INT_MAX)},
		{in(inventory, "itemAmount"), setFirstInt(0)},
		{in(inventory, "itemType"), setFirstInt(4)},
		{in(belt, "asteroidOreType"), setFirstInt(getGameManager()->getSaveLimits().numOreKinds)},
		{in(belt, "asteroidHP"), setFirstInt(-1)},
		{in(belt, "asteroidScale"), setFirstFloat(nan)},
	};

	ASSERT_EQ(page(), "SaveGame");
	GUISavegameTable* table = flight->getSaveLoadTable();
	GUIPage* savePage = flight->getPageManager()->getPage(flight->getPageManager()->getPageID("SaveGame"));
	const auto before = worldNow();
	for (const Case& c : cases)
	{
		std::string what;
		for (const std::string& step : c.path)
		{
			what += (what.empty() ? "" : "/") + step;
		}
		writeEdited(c.path, c.edit);
		quietly([] { sfSaveLoadGameCallback(); });
		ASSERT_EQ(table->getNumItems(), 2) << what << ": the save is listed";
		tap(table, 1);
		ASSERT_EQ(table->getSelected(), 1) << what;
		const std::string printed = quietly([] { sfLoadSelectedCallback(); });
		const std::string refused =
			"Save game " + folder + "/VantrelSave-1.sav was not loaded: record \"" + c.path[0] + "\", item \"";
		EXPECT_NE(printed.find(refused), std::string::npos) << what << "\n" << printed;
		EXPECT_EQ(page(), "SaveGame") << what;
		EXPECT_TRUE(savePage->getAlert()->isVisible()) << what;
		savePage->dismissAlert();
		// The alert slides away.
		frames(2, 100);
		ASSERT_FALSE(savePage->getAlert()->isVisible());
	}
	EXPECT_TRUE(flight->isPaused());
	EXPECT_EQ(worldNow(), before);

	// The save they were made from loads.
	writeEdited({"Player", "credits"}, [](std::vector<char>&, int&) {});
	quietly([] { sfSaveLoadGameCallback(); });
	tap(table, 1);
	const std::string printed = quietly([] { sfLoadSelectedCallback(); });
	EXPECT_NE(printed.find("Loading save game from " + folder), std::string::npos);
	EXPECT_EQ(printed.find("was not loaded"), std::string::npos) << printed;
	EXPECT_FALSE(savePage->getAlert()->isVisible()) << printed;

	// The latest clock a save may hold loads, and the system's catch-up to it
	// prints one line per station, not one per step.
	writeEdited({"GameState", "elapsedTime"}, setFirstInt(KXSaveCheck::MAX_GAME_MINUTES));
	quietly([] { sfSaveLoadGameCallback(); });
	tap(table, 1);
	const std::string late = quietly([] { sfLoadSelectedCallback(); });
	EXPECT_EQ(late.find("was not loaded"), std::string::npos) << late;
	EXPECT_EQ(getGameManager()->getElapsedTime(), static_cast<unsigned int>(KXSaveCheck::MAX_GAME_MINUTES));
	size_t lines = 0;
	for (size_t at = late.find("Advancing station state by"); at != std::string::npos;
		 at = late.find("Advancing station state by", at + 1))
	{
		++lines;
	}
	EXPECT_EQ(lines, static_cast<size_t>(getGameManager()->getSystemManager()->getStationManager()->getNumStations()));
	std::remove((folder + "/VantrelSave-1.sav").c_str());
}

TEST_F(KXHostileSaveGLTest, StartUpRemovesTheFileOfASaveThatNeverFinished)
{
	EXPECT_FALSE(std::filesystem::exists(staleFile)) << staleFile;
}
