// KXGameManager.h
// The registry through which every game class reaches the world, and the
// game clock.
#pragma once

#include "KX/KXSaveCheck.h"

#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXObject;
class MusicQueue;
class KXMessageQueue;
class KXMessageLog;
class KXPlayerManager;
class KXSystemMarket;
class KXMarketManager;
class KXSpecialItemManager;
class KXOreManager;
class KXShipEquipmentManager;
class KXGameItemManager;
class KXMissionTemplateManager;
class KXSpaceflightManager;
class KXStarSystemManager;
class KXStarMapManager;
class KXHUDManager;
class KXTargetManager;
class KXShipList;
class KXShipObject;
class KXSystemShips;
class KXSystemSpace;
class KXNPCManager;
class KXSpaceJunkManager;
class KXAsteroidManager;
class KXShotManager;
class KXBeamManager;
class KXMissileManager;
class KXWeaponManager;
class KXStationViewManager;
class KXNebulaManager;
class KXShipEquipmentMarketManager;
class KXStationStorageManager;
class KXStationShipStorageManager;
class KXMissionManager;
class KXSystemMissionManager;
class KXWaypointManager;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHTrailManager;
class ObjectBlobList;
class VYXGLImage;

// One instance, created by the flight manager before any world manager and
// reached everywhere through getGameManager(). It creates and owns the message
// bus, the catalogues, the current system's goods market, the message ticker,
// the mission templates and the player's credits; the flight manager hands it
// every world manager that other classes use, right after creating it, and a
// getter returns null until its setter has run (nothing registered is owned).
// It keeps the game clock: whole game minutes, one per second of world time.
// Main thread only.
class KXGameManager
{
public:
	// Version 22, shown as 0.2.2.
	static constexpr int VERSION = 22;
	// Seconds of life given to every dropped piece of space junk.
	static constexpr int SPACE_JUNK_DECAY_SECONDS = 3600;
	// Game minutes in a 365-day year.
	static constexpr unsigned int MINUTES_PER_YEAR = 525600;

	// Publishes itself as getGameManager() first, so that what init creates
	// may already use it; then creates the owned services and the credits.
	// vyx is the scene (not owned).
	explicit KXGameManager(VYX* vyx);
	// Deletes everything it created; getGameManager() is null afterwards.
	virtual ~KXGameManager();
	KXGameManager(const KXGameManager&) = delete;
	KXGameManager& operator=(const KXGameManager&) = delete;

	int getVersion() const { return VERSION; }
	int getVersionMajor() const { return VERSION / 100; }
	int getVersionMinor() const { return (VERSION / 10) % 10; }
	int getVersionRevision() const { return VERSION % 10; }

	// Rebuilds the current system's goods market for the star-system
	// manager's current system; nothing without a market or current system.
	void updateSystemMarket();
	int getSpaceJunkDecayTime() const { return SPACE_JUNK_DECAY_SECONDS; }

	// Advances the clock by ms of world time; called once per world update.
	void process(float ms);

	// The clock in whole game minutes since the new game.
	unsigned int getElapsedTime() const { return elapsedTime; }
	// The calendar of the current clock or of any game-minute count t: years
	// of 365 days from 0, month 0 to 11, day of the month from 0, hour, minute.
	// A date is shown as "%i-%02i-%02i %02i:%02i" from year + 6400, month + 1,
	// day + 1, hour and minute.
	int getYear() const { return getYear(elapsedTime); }
	int getMonth() const { return getMonth(elapsedTime); }
	int getDay() const { return getDay(elapsedTime); }
	int getHour() const { return getHour(elapsedTime); }
	int getMinute() const { return getMinute(elapsedTime); }
	int getYear(unsigned int t) const;
	int getMonth(unsigned int t) const;
	int getDay(unsigned int t) const;
	int getHour(unsigned int t) const;
	int getMinute(unsigned int t) const;

	// Owned services (live as long as the game manager).
	VYX* getVYX() const { return vyx; }
	KXMessageQueue* getMessageQueue() const { return messageQueue.get(); }
	KXMessageLog* getMessageLog() const { return messageLog.get(); }
	KXPlayerManager* getPlayerManager() const { return player.get(); }
	KXSystemMarket* getSystemMarket() const { return systemMarket.get(); }
	// The catalogues: goods, special items, ore, the equipment database and
	// the item dispatcher over them.
	KXMarketManager* getMarketManager() const { return gameMarket.get(); }
	KXSpecialItemManager* getSpecialItemManager() const { return specialItems.get(); }
	KXOreManager* getOreManager() const { return gameOre.get(); }
	KXShipEquipmentManager* getShipEquipment() const { return shipEquipment.get(); }
	KXGameItemManager* getGameItemManager() const { return gameItems.get(); }
	KXMissionTemplateManager* getMissionTemplateManager() const { return missionTemplateManager.get(); }

	// The player's ship (slot 0 of the system ships) and its scene object;
	// null while no system ships are registered.
	KXShipObject* getPlayerShip() const;
	VYXObject* getPlayerObject() const;

	// Registered world managers, owned by whoever registered them.
	KXSpaceflightManager* getSpaceflightManager() const { return flightManager; }
	void setSpaceflightManager(KXSpaceflightManager* m) { flightManager = m; }
	KXStarSystemManager* getSystemManager() const { return systemManager; }
	void setSystemManager(KXStarSystemManager* m) { systemManager = m; }
	KXStarMapManager* getStarMapManager() const { return starMap; }
	void setStarMapManager(KXStarMapManager* m) { starMap = m; }
	KXHUDManager* getHUDManager() const { return hud; }
	void setHUDManager(KXHUDManager* m) { hud = m; }
	KXTargetManager* getTargetManager() const { return targetManager; }
	void setTargetManager(KXTargetManager* m) { targetManager = m; }
	KXShipList* getShipList() const { return shipList; }
	void setShipList(KXShipList* m) { shipList = m; }
	KXSystemShips* getSystemShips() const { return ships; }
	void setSystemShips(KXSystemShips* m) { ships = m; }
	KXNPCManager* getNPCs() const { return npcs; }
	void setNPCs(KXNPCManager* m) { npcs = m; }
	KXSpaceJunkManager* getSpaceJunkManager() const { return spaceJunk; }
	void setSpaceJunkManager(KXSpaceJunkManager* m) { spaceJunk = m; }
	// The current system's asteroids (owned by that system); null until a
	// system is made the player's.
	KXAsteroidManager* getAsteroidManager() const { return asteroids; }
	void setAsteroidManager(KXAsteroidManager* m) { asteroids = m; }
	// The player's system's belt, stations and tech type as the ships see
	// them (hazards, songs): the star-system manager, registered by the
	// flight manager; null until then.
	KXSystemSpace* getSystemSpace() const { return systemSpace; }
	void setSystemSpace(KXSystemSpace* m) { systemSpace = m; }
	ZPHExplosionManager* getExplosionManager() const { return explosions; }
	void setExplosionManager(ZPHExplosionManager* m) { explosions = m; }
	ZPHObjectPhysics* getPhysicsManager() const { return physics; }
	void setPhysicsManager(ZPHObjectPhysics* m) { physics = m; }
	KXShotManager* getShotManager() const { return shots; }
	void setShotManager(KXShotManager* m) { shots = m; }
	KXBeamManager* getBeamManager() const { return beams; }
	void setBeamManager(KXBeamManager* m) { beams = m; }
	KXMissileManager* getMissileManager() const { return missiles; }
	void setMissileManager(KXMissileManager* m) { missiles = m; }
	KXWeaponManager* getWeaponManager() const { return weapons; }
	void setWeaponManager(KXWeaponManager* m) { weapons = m; }
	KXStationViewManager* getStationViewManager() const { return stationView; }
	void setStationViewManager(KXStationViewManager* m) { stationView = m; }
	ZPHTrailManager* getTrailManager() const { return trails; }
	void setTrailManager(ZPHTrailManager* m) { trails = m; }
	KXNebulaManager* getNebulaManager() const { return nebulas; }
	void setNebulaManager(KXNebulaManager* m) { nebulas = m; }
	MusicQueue* getMusicQueue() const { return music; }
	void setMusicQueue(MusicQueue* m) { music = m; }
	KXShipEquipmentMarketManager* getStationEquipmentMarketManager() const { return stationEquipmentMarkets; }
	void setStationEquipmentMarketManager(KXShipEquipmentMarketManager* m) { stationEquipmentMarkets = m; }
	KXStationStorageManager* getStationStorageManager() const { return stationStorage; }
	void setStationStorageManager(KXStationStorageManager* m) { stationStorage = m; }
	KXStationShipStorageManager* getStationShipStorageManager() const { return stationShipStorage; }
	void setStationShipStorageManager(KXStationShipStorageManager* m) { stationShipStorage = m; }
	KXMissionManager* getMissionManager() const { return missionManager; }
	void setMissionManager(KXMissionManager* m) { missionManager = m; }
	KXSystemMissionManager* getSystemMissionManager() const { return systemMissionManager; }
	void setSystemMissionManager(KXSystemMissionManager* m) { systemMissionManager = m; }
	KXWaypointManager* getWaypointManager() const { return waypointManager; }
	void setWaypointManager(KXWaypointManager* m) { waypointManager = m; }

	// Saving and loading the game (KXGameManagerSave.cpp). A save file holds
	// the records of SAVE_RECORDS in that order: "MetaData" (what the save
	// list shows), "GameState" (the clock), then each world manager's own.
	static constexpr const char* META_DATA_RECORD = "MetaData";
	static constexpr int NUM_SAVE_RECORDS = 16;
	static const char* const SAVE_RECORDS[NUM_SAVE_RECORDS];
	// The thumbnail written when the game was never paused: black, 160 x 90.
	static constexpr int BLANK_THUMBNAIL_WIDTH = 160;
	static constexpr int BLANK_THUMBNAIL_HEIGHT = 90;

	// Writes the save file at path (through a temporary file renamed over
	// it); false after "Could not write save game <path>" when it cannot be
	// written, and then a file that was at path stays as it was.
	bool saveGame(const char* path);
	// Reads the save file at path and puts the world in its state. A file
	// that cannot be read, or whose records fail KXSaveCheck against this
	// game's catalogues, is refused before anything changes ("Save game
	// <path> was not loaded: <reason>", false). Should the loaded records
	// still leave no current system or no player's ship, the world goes back
	// to how it was and the load fails. The music queue is left alone, and so
	// are the flight manager's flags.
	bool loadGame(const char* path);
	// Whether a read save file is one the save list shows: every record
	// present, "elapsedTime" one D_INT, and "SystemManager"'s "systemIndex"
	// one D_INT naming a star of a galaxy of numStars stars (any index from 0
	// when numStars is negative). The reason goes to why when it is not.
	// loadGame checks the whole file on top of this.
	static bool checkSaveGame(const ObjectBlobList& save, int numStars, std::string* why);
	// The sizes of this game's catalogues that a save is checked against.
	KXSaveLimits getSaveLimits() const;

	// The pause thumbnail: width x height RGB pixels (size bytes, bottom row
	// first; the caller keeps them), kept compressed for the save file and as
	// an image for the save page. Sizes that do not fit are refused.
	void setCurrentScreenshot(const unsigned char* rgb, int width, int height, int size);
	// The current thumbnail image; null before the first pause.
	VYXGLImage* getCurrentScreenshot() const { return currentScreenshot.get(); }
	void clearCurrentScreenshot();
	// A full-size picture of the view without the HUD, written to path as an
	// uncompressed 24-bit TGA; false without a flight manager or when it
	// cannot be written.
	bool saveScreen(const char* path);
	int getCurrentScreenshotWidth() const { return currentScreenshotWidth; }
	int getCurrentScreenshotHeight() const { return currentScreenshotHeight; }
	// The compressed thumbnail (zlib, level 9); empty before the first pause.
	const std::vector<unsigned char>& getCurrentScreenshotData() const { return currentScreenshotData; }

private:
	// The records after "MetaData", filled by their managers, in file order.
	void saveWorldRecords(ObjectBlobList& save) const;
	// Hands a checked save's records to the managers in the loading order.
	void loadWorldRecords(const ObjectBlobList& save);
	// Whether the world after a load has a current system and a player's
	// ship in slot 0; the reason otherwise.
	bool isWorldWhole(std::string* why) const;

	// Creates the owned services in their fixed order.
	void init();
	// Index of the month (0 to 11) of a day of the year (0 to 364).
	static int monthOfDay(int dayOfYear);
	static int daysBeforeMonth(int month);

	VYX* vyx;

	std::unique_ptr<KXMessageQueue> messageQueue;
	std::unique_ptr<KXMarketManager> gameMarket;
	std::unique_ptr<KXSpecialItemManager> specialItems;
	std::unique_ptr<KXOreManager> gameOre;
	std::unique_ptr<KXSystemMarket> systemMarket;
	std::unique_ptr<KXShipEquipmentManager> shipEquipment;
	std::unique_ptr<KXMessageLog> messageLog;
	std::unique_ptr<KXMissionTemplateManager> missionTemplateManager;
	std::unique_ptr<KXGameItemManager> gameItems;
	std::unique_ptr<KXPlayerManager> player;

	KXSpaceflightManager* flightManager = nullptr;
	KXWaypointManager* waypointManager = nullptr;
	KXHUDManager* hud = nullptr;
	KXTargetManager* targetManager = nullptr;
	KXStarSystemManager* systemManager = nullptr;
	KXShipEquipmentMarketManager* stationEquipmentMarkets = nullptr;
	KXStationStorageManager* stationStorage = nullptr;
	KXStationShipStorageManager* stationShipStorage = nullptr;
	KXSystemMissionManager* systemMissionManager = nullptr;
	KXMissionManager* missionManager = nullptr;
	KXStarMapManager* starMap = nullptr;
	KXShipList* shipList = nullptr;
	KXSystemShips* ships = nullptr;
	KXNPCManager* npcs = nullptr;
	KXSpaceJunkManager* spaceJunk = nullptr;
	KXAsteroidManager* asteroids = nullptr;
	KXSystemSpace* systemSpace = nullptr;
	ZPHExplosionManager* explosions = nullptr;
	ZPHObjectPhysics* physics = nullptr;
	KXShotManager* shots = nullptr;
	KXBeamManager* beams = nullptr;
	KXMissileManager* missiles = nullptr;
	KXWeaponManager* weapons = nullptr;
	KXStationViewManager* stationView = nullptr;
	ZPHTrailManager* trails = nullptr;
	KXNebulaManager* nebulas = nullptr;
	MusicQueue* music = nullptr;

	std::unique_ptr<VYXGLImage> currentScreenshot;
	std::vector<unsigned char> currentScreenshotData;
	int currentScreenshotWidth = 0;
	int currentScreenshotHeight = 0;

	// Whole game minutes, and the seconds not yet counted as a minute.
	unsigned int elapsedTime = 0;
	float timeCounter = 0.0f;
};

// The one game manager; null before it is created and after it is destroyed.
KXGameManager* getGameManager();
