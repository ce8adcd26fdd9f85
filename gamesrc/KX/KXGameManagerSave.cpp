// KXGameManagerSave.cpp
// The save game as a whole: the records written and their order, the checks
// a save file must pass before it is loaded, the loading order with the
// regeneration between the records, and the pause thumbnail.
#include "KX/KXAsteroidAssets.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXMissileManager.h"
#include "KX/KXMissionManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXOreManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXSpecialItemManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXWaypointManager.h"
#include "KX/ObjectBlobList.h"
#include "VYXFileLoader.h"
#include "VYXGLImage.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The record names in file order. saveGame writes "MetaData" and then saveWorldRecords writes the
// rest in exactly this order, and checkSaveGame walks this list to require each one. A new record
// needs its name here, in the place where it is written, and NUM_SAVE_RECORDS raised to match.
const char* const KXGameManager::SAVE_RECORDS[NUM_SAVE_RECORDS] = {"MetaData",        "GameState",
																   "SystemMissions",  "PlayerMissions",
																   "PlayerWaypoints", "StationEquipmentMarkets",
																   "StationStorage",  "StationShipStorage",
																   "SystemManager",   "Player",
																   "SystemShips",     "Missiles",
																   "Beams",           "Shots",
																   "SpaceJunk",       "NPCs"};

namespace
{
// Thumbnails are taken at most this large on a side.
const int MAX_SCREENSHOT_SIDE = 4096;

// Stores the text as a D_CHAR item with its terminating zero byte counted, so "0.2.2" becomes six
// chars and a reader gets back a C string.
void addText(ObjectBlob* record, const char* key, const std::string& text)
{
	record->addData(key, text.c_str(), D_CHAR, static_cast<int>(text.size()) + 1);
}

// The rgb bytes compressed as one zlib stream at level 9; empty on failure.
std::vector<unsigned char> compressRGB(const unsigned char* rgb, size_t size)
{
	// compressBound gives the largest size zlib may need for size input bytes, so the buffer is
	// never too small; compress2 then overwrites packed with the length it actually wrote.
	uLongf packed = compressBound(static_cast<uLong>(size));
	std::vector<unsigned char> out(packed);
	if (compress2(out.data(), &packed, rgb, static_cast<uLong>(size), 9) != Z_OK)
	{
		out.clear();
		return out;
	}
	// Trims the worst-case buffer to the compressed length, which is what gets kept and saved.
	out.resize(packed);
	return out;
}

// One D_INT item of a record.
bool isOneInt(const ObjectBlob& record, const char* key)
{
	// The item must be present, typed D_INT and exactly one element long; a missing key fails on
	// the index test before its type or length are read.
	return record.getDataIdx(key) >= 0 && record.getDataType(key) == D_INT && record.getDataLength(key) == 1;
}
} // namespace

// ---------------------------------------------------------------- the thumbnail

void KXGameManager::setCurrentScreenshot(const unsigned char* rgb, int width, int height, int size)
{
	// The side cap keeps width * height * 3 within int (4096 * 4096 * 3 is 50331648), and size
	// must match that product exactly, so a 160 x 90 thumbnail needs 43200 bytes.
	if (!rgb || width < 1 || height < 1 || width > MAX_SCREENSHOT_SIDE || height > MAX_SCREENSHOT_SIDE ||
		size != width * height * 3)
	{
		std::printf("Save thumbnail of %ix%i pixels (%i bytes) not taken\n", width, height, size);
		return;
	}
	// Compression runs before any member changes, so a refused or failed thumbnail leaves the
	// previous image and data in place.
	std::vector<unsigned char> packed = compressRGB(rgb, static_cast<size_t>(size));
	if (packed.empty())
	{
		std::printf("Save thumbnail of %ix%i pixels could not be compressed\n", width, height);
		return;
	}
	// The image is built from the raw pixels; only the compressed copy is kept for saveGame.
	currentScreenshot = std::make_unique<VYXGLImage>();
	currentScreenshot->loadRGBData(rgb, width, height);
	currentScreenshotData = std::move(packed);
	currentScreenshotWidth = width;
	currentScreenshotHeight = height;
}

void KXGameManager::clearCurrentScreenshot()
{
	currentScreenshot.reset();
	currentScreenshotData.clear();
	currentScreenshotWidth = 0;
	currentScreenshotHeight = 0;
}

bool KXGameManager::saveScreen(const char* path)
{
	if (!path || !flightManager)
	{
		return false;
	}
	int w = 0, h = 0;
	// captureScreen reports the size through w and h; the buffer is freed below whether or not the
	// TGA was written.
	unsigned char* screen = flightManager->captureScreen(&w, &h);
	if (!screen)
	{
		return false;
	}
	const bool saved = VYXFileLoader::saveTGA(path, w, h, 3, screen);
	std::free(screen);
	return saved;
}

// ---------------------------------------------------------------- saving

bool KXGameManager::saveGame(const char* path)
{
	if (!path)
	{
		return false;
	}
	const KXStarSystem* system = systemManager ? systemManager->getCurrentSystem() : nullptr;
	if (!system || !getPlayerShip())
	{
		// Such a file could never be loaded again.
		std::printf("Could not write save game %s: no current system or player's ship\n", path);
		return false;
	}
	ObjectBlobList save;
	ObjectBlob* meta = save.addBlob(META_DATA_RECORD);

	char text[1024];
	// VERSION 22 splits into 22 / 100 = 0, (22 / 10) % 10 = 2 and 22 % 10 = 2, giving "0.2.2".
	std::snprintf(text, sizeof(text), "%i.%i.%i", getVersionMajor(), getVersionMinor(), getVersionRevision());
	addText(meta, "Version", text);
	std::printf("Current System Name: %s\n", system->getSystemName());
	addText(meta, "SystemName", system->getSystemName());
	const std::time_t now = std::time(nullptr);
	std::tm local;
	// The save date is the real local time. text is reused as asctime_r's output buffer, and the
	// trailing newline asctime_r adds is dropped below.
	localtime_r(&now, &local);
	std::string date = asctime_r(&local, text) ? text : "";
	if (!date.empty() && date.back() == '\n')
	{
		date.pop_back();
	}
	std::printf("Current Save Date: %s\n", date.c_str());
	addText(meta, "SaveDate", date);
	// The game calendar for the save list: year 3, month 4, day 9 at 07:05 is written as
	// "6403-05-10 07:05".
	std::snprintf(text, sizeof(text), "%i-%02i-%02i %02i:%02i", getYear() + 6400, getMonth() + 1, getDay() + 1,
				  getHour(), getMinute());
	std::printf("Current Game Time: %s\n", text);
	addText(meta, "GameDate", text);

	int width = currentScreenshotWidth;
	int height = currentScreenshotHeight;
	// Copied, so replacing it with the black picture below never touches the kept thumbnail.
	std::vector<unsigned char> picture = currentScreenshotData;
	if (picture.empty())
	{
		// Never paused: a black picture.
		width = BLANK_THUMBNAIL_WIDTH;
		height = BLANK_THUMBNAIL_HEIGHT;
		// 160 * 90 * 3 = 43200 zero bytes, compressed the same way as a real thumbnail, with its
		// sizes stored beside it.
		const std::vector<unsigned char> black(static_cast<size_t>(width) * height * 3, 0);
		picture = compressRGB(black.data(), black.size());
	}
	meta->addData("Screenshot", picture.data(), D_CHAR, static_cast<int>(picture.size()));
	// The width and height go in as single D_INT items, because the compressed bytes carry no
	// image size of their own.
	meta->addData("ScreenshotWidth", &width, D_INT, 1);
	meta->addData("ScreenshotHeight", &height, D_INT, 1);

	saveWorldRecords(save);
	if (!save.save(path))
	{
		std::printf("Could not write save game %s\n", path);
		return false;
	}
	return true;
}

void KXGameManager::saveWorldRecords(ObjectBlobList& save) const
{
	int minutes = static_cast<int>(elapsedTime);
	save.addBlob("GameState")->addData("elapsedTime", &minutes, D_INT, 1);
	// Each record is added even when its manager is not registered, left empty, so the file still
	// holds every name in SAVE_RECORDS and passes checkSaveGame's presence test.
	ObjectBlob* record = save.addBlob("SystemMissions");
	if (systemMissionManager)
	{
		systemMissionManager->saveState(record);
	}
	record = save.addBlob("PlayerMissions");
	if (missionManager)
	{
		missionManager->saveState(record);
	}
	record = save.addBlob("PlayerWaypoints");
	if (waypointManager)
	{
		waypointManager->saveState(record);
	}
	record = save.addBlob("StationEquipmentMarkets");
	if (stationEquipmentMarkets)
	{
		stationEquipmentMarkets->saveState(record);
	}
	record = save.addBlob("StationStorage");
	if (stationStorage)
	{
		stationStorage->saveState(record);
	}
	record = save.addBlob("StationShipStorage");
	if (stationShipStorage)
	{
		stationShipStorage->saveState(record);
	}
	record = save.addBlob("SystemManager");
	if (systemManager)
	{
		systemManager->saveState(record);
	}
	// player is owned by this manager, so its record is filled without a null test.
	player->saveState(save.addBlob("Player"));
	record = save.addBlob("SystemShips");
	if (ships)
	{
		ships->saveState(record);
	}
	record = save.addBlob("Missiles");
	if (missiles)
	{
		missiles->saveState(record);
	}
	record = save.addBlob("Beams");
	if (beams)
	{
		beams->saveState(record);
	}
	record = save.addBlob("Shots");
	if (shots)
	{
		shots->saveState(record);
	}
	record = save.addBlob("SpaceJunk");
	if (spaceJunk)
	{
		spaceJunk->saveState(record);
	}
	record = save.addBlob("NPCs");
	if (npcs)
	{
		npcs->saveState(record);
	}
}

// ---------------------------------------------------------------- loading

bool KXGameManager::checkSaveGame(const ObjectBlobList& save, int numStars, std::string* why)
{
	// Writes the reason only when the caller asked for one, and returns false so that each check
	// can end with return refuse(...).
	auto refuse = [why](const std::string& reason)
	{
		if (why)
		{
			*why = reason;
		}
		return false;
	};
	// Records are checked in file order, so the first missing name is the one reported.
	for (const char* name : SAVE_RECORDS)
	{
		if (!save.hasBlob(name))
		{
			return refuse(std::string("no \"") + name + "\" record");
		}
	}
	if (!isOneInt(*save.getBlob("GameState"), "elapsedTime"))
	{
		return refuse("\"elapsedTime\" is not one int");
	}
	const ObjectBlob& system = *save.getBlob("SystemManager");
	if (!isOneInt(system, "systemIndex"))
	{
		return refuse("\"systemIndex\" is not one int");
	}
	// Example: with 100 stars, index 99 passes and index 100 is refused as "system 100 is not in
	// the galaxy". With numStars -1, only negative indexes are refused.
	int index = -1;
	system.getData("systemIndex", &index);
	if (index < 0 || (numStars >= 0 && index >= numStars))
	{
		return refuse("system " + std::to_string(index) + " is not in the galaxy");
	}
	return true;
}

KXSaveLimits KXGameManager::getSaveLimits() const
{
	KXSaveLimits limits;
	// Each count is -1 when the manager that knows it is not registered.
	limits.numStars = starMap ? starMap->getNumStars() : -1;
	limits.numOreKinds = gameOre ? gameOre->getNumItems() : -1;
	limits.numJunkTypes = spaceJunk ? spaceJunk->getNumTypes() : -1;
	const KXAsteroidAssets* rocks = systemManager ? systemManager->getAsteroidAssets() : nullptr;
	limits.numAsteroidTypes = rocks ? rocks->getNumAsteroidTypes() : -1;
	// The catalogues live as long as this manager, and the limits only as
	// long as one load.
	limits.isItem = [this](int type, int subType, int id)
	{
		switch (type)
		{
		case ITEM_GOODS:
			return gameMarket && gameMarket->getItem(subType) != nullptr;
		case ITEM_SHIP_EQUIPMENT:
			return shipEquipment && shipEquipment->getEquipmentFromUID(subType, id) != nullptr;
		case ITEM_ORE:
			return gameOre && gameOre->getItem(subType) != nullptr;
		case ITEM_SPECIAL:
			// Special items are checked by index range rather than by lookup: with 5 of them,
			// subTypes 0 to 4 pass.
			return specialItems && subType >= 0 && subType < specialItems->getNumItems();
		default:
			return false;
		}
	};
	return limits;
}

bool KXGameManager::isWorldWhole(std::string* why) const
{
	if (!systemManager || !systemManager->getCurrentSystem())
	{
		*why = "no current system";
		return false;
	}
	// Slot 0 holds the player's ship, which must be both marked active and present.
	if (!ships || !ships->isShipActive(0) || !ships->getShip(0))
	{
		*why = "no player's ship";
		return false;
	}
	return true;
}

bool KXGameManager::loadGame(const char* path)
{
	if (!path)
	{
		return false;
	}
	std::printf("Loading save game from %s\n", path);
	ObjectBlobList save;
	std::string why;
	if (!save.load(path))
	{
		std::printf("Save game %s was not loaded: %s\n", path, "the file could not be read or is damaged");
		return false;
	}
	// Both checks run on the file that was read before any state is touched, so a refused save
	// leaves the running game unchanged. Whichever check fails sets the reason that is printed.
	if (!checkSaveGame(save, starMap ? starMap->getNumStars() : -1, &why) ||
		!KXSaveCheck::check(save, getSaveLimits(), &why))
	{
		std::printf("Save game %s was not loaded: %s\n", path, why.c_str());
		return false;
	}

	// What the world is now, to go back to should the save leave it without
	// a system or a player.
	ObjectBlobList before;
	// The current world is captured with the same writer a save uses, giving a record list that
	// loadWorldRecords can read back. The list lacks "MetaData", which loading never reads.
	saveWorldRecords(before);

	loadWorldRecords(save);
	if (!isWorldWhole(&why))
	{
		std::printf("Save game %s was not loaded: %s; the game goes on as it was\n", path, why.c_str());
		// The snapshot goes back through the same loading path, without the file checks, to
		// restore the managers.
		loadWorldRecords(before);
		return false;
	}
	return true;
}

void KXGameManager::loadWorldRecords(const ObjectBlobList& save)
{
	// Listeners and queued messages are dropped before any manager reloads, so nothing from the
	// old world reaches the loaded one.
	messageQueue->removeListeners();
	messageQueue->clearQueue();
	int minutes = 0;
	save.getBlob("GameState")->getData("elapsedTime", &minutes);
	// Set before the system is rebuilt, because advanceOrbits below moves the bodies to this time.
	elapsedTime = static_cast<unsigned int>(minutes);

	// The per-star stores first: the system made next attaches to them.
	if (systemMissionManager)
	{
		systemMissionManager->loadState(save.getBlob("SystemMissions"));
	}
	if (missionManager)
	{
		missionManager->loadState(save.getBlob("PlayerMissions"));
	}
	if (waypointManager)
	{
		waypointManager->loadState(save.getBlob("PlayerWaypoints"));
	}
	if (stationEquipmentMarkets)
	{
		stationEquipmentMarkets->loadState(save.getBlob("StationEquipmentMarkets"));
	}
	if (stationStorage)
	{
		stationStorage->loadState(save.getBlob("StationStorage"));
	}
	if (stationShipStorage)
	{
		stationShipStorage->loadState(save.getBlob("StationShipStorage"));
	}

	// The saved system is made again from its star, then everything that
	// depends on which system it is.
	if (systemManager)
	{
		systemManager->loadState(save.getBlob("SystemManager"));
	}
	KXStarSystem* system = systemManager ? systemManager->getCurrentSystem() : nullptr;
	if (system)
	{
		if (starMap)
		{
			// Keeps the star map's current star in step with the loaded system.
			starMap->setCurrentSystem(system->getSystemIndex());
		}
		// The bodies and stations move on to the game time; the belt's state
		// came from the save as it stood then, destroyed asteroids and their
		// respawn timers included, and is not advanced a second time.
		system->advanceOrbits(elapsedTime);
		// The registered asteroid manager belonged to the previous system; the rebuilt system's
		// asteroids replace it.
		setAsteroidManager(system->getAsteroids());
		if (nebulas)
		{
			// Cleared first, then built again for the loaded system's index.
			nebulas->clear();
			nebulas->init(system->getSystemIndex());
		}
		// The goods market is the loaded system's, built in the order a new
		// game's start-up builds it.
		updateSystemMarket();
	}

	// The player and the records after it are loaded only once the system has been rebuilt.
	player->loadState(save.getBlob("Player"));
	if (ships)
	{
		ships->loadState(save.getBlob("SystemShips"));
	}
	if (missiles)
	{
		missiles->restoreState(save.getBlob("Missiles"));
	}
	if (beams)
	{
		beams->loadState(save.getBlob("Beams"));
	}
	if (shots)
	{
		shots->loadState(save.getBlob("Shots"));
	}
	if (spaceJunk)
	{
		spaceJunk->loadState(save.getBlob("SpaceJunk"));
	}
	// After the ships: the population finds its ships by id.
	if (npcs)
	{
		npcs->loadState(save.getBlob("NPCs"));
	}
}
