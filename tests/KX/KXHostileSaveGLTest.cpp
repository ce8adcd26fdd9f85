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
#include "support/TempConfigHome.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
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

// Changes the bytes of one item of a record; the item's type and count.
using Edit = std::function<void(std::vector<char>& bytes, int& count)>;

// A copy of record with the item at path (nested record names, then the
// item's own name) changed by edit.
void copyEdited(const ObjectBlob& record, const std::vector<std::string>& path, size_t depth, const Edit& edit,
				ObjectBlob& out)
{
	for (int i = 0; i < record.getNumItems(); i++)
	{
		const char* data = record.getItemData(i);
		std::vector<char> bytes(data, data + record.getItemBytes(i));
		int count = record.getItemLength(i);
		if (depth < path.size() && path[depth] == record.getItemName(i))
		{
			if (depth + 1 == path.size())
			{
				edit(bytes, count);
			}
			else
			{
				ObjectBlob nested, changed;
				EXPECT_TRUE(nested.readWholeImage(bytes.data(), bytes.size())) << path[depth];
				copyEdited(nested, path, depth + 1, edit, changed);
				bytes = changed.saveBlob();
				count = static_cast<int>(bytes.size());
			}
		}
		out.addData(record.getItemName(i), bytes.data(), record.getItemType(i), count);
	}
}

void setInt(std::vector<char>& bytes, int element, int value)
{
	std::memcpy(bytes.data() + 4 * element, &value, 4);
}

void setFloat(std::vector<char>& bytes, int element, float value)
{
	std::memcpy(bytes.data() + 4 * element, &value, 4);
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
	static void writeEdited(const std::vector<std::string>& path, const Edit& edit)
	{
		ObjectBlobList good, changed;
		quietly(
			[&]
			{
				ASSERT_TRUE(good.load(goodPath.c_str()));
				for (int r = 0; r < good.getNumBlobs(); r++)
				{
					const char* name = KXGameManager::SAVE_RECORDS[r];
					ObjectBlob* out = changed.addBlob(name);
					if (name == path[0])
					{
						copyEdited(*good.getBlob(r), path, 1, edit, *out);
					}
					else
					{
						std::vector<char> image = good.getBlob(r)->saveBlob();
						out->readWholeImage(image.data(), image.size());
					}
				}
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

Edit firstInt(int value)
{
	return [value](std::vector<char>& bytes, int&) { setInt(bytes, 0, value); };
}

Edit firstFloat(float value)
{
	return [value](std::vector<char>& bytes, int&) { setFloat(bytes, 0, value); };
}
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
		Edit edit;
	};
	const Case cases[] = {
		{{"SystemShips", "shipPos"}, firstFloat(nan)},
		{{"SystemShips", "shipPos"}, firstFloat(inf)},
		{{"SystemShips", "shipPos"}, firstFloat(1.0e30f)},
		{{"SystemShips", "shipVelocity"}, firstFloat(-inf)},
		{{"GameState", "elapsedTime"}, firstInt(-1)},
		{{"GameState", "elapsedTime"}, firstInt(INT_MAX)},
		{{"SystemMissions", "numSystems"}, firstInt(INT_MAX)},
		{{"PlayerMissions", "numActiveMissions"}, firstInt(INT_MAX)},
		{{"PlayerWaypoints", "numWaypointSets"}, firstInt(INT_MAX)},
		{{"StationEquipmentMarkets", "numSystems"}, firstInt(INT_MAX)},
		{{"StationStorage", "numSystems"}, firstInt(INT_MAX)},
		{{"StationShipStorage", "numSystems"}, firstInt(INT_MAX)},
		{in(belt, "numAsteroids"), firstInt(INT_MAX)},
		{{"SystemShips", "numShips"}, firstInt(INT_MAX)},
		{{"SystemShips", "numShips"}, firstInt(65536)},
		{in(inventory, "numItems"), firstInt(INT_MAX)},
		{{"SpaceJunk", "numItems"}, firstInt(INT_MAX)},
		{in(inventory, "itemAmount"), firstInt(0)},
		{in(inventory, "itemType"), firstInt(4)},
		{in(belt, "asteroidOreType"), firstInt(getGameManager()->getSaveLimits().numOreKinds)},
		{in(belt, "asteroidHP"), firstInt(-1)},
		{in(belt, "asteroidScale"), firstFloat(nan)},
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
	writeEdited({"GameState", "elapsedTime"}, firstInt(KXSaveCheck::MAX_GAME_MINUTES));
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
