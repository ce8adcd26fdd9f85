// KXSpaceflightManager.cpp
// Construction of the game in its fixed order, the flight sounds, the start
// system, and the release of everything at the end. The frame, the drawing,
// the camera and the pages live in KXSpaceflightFrame.cpp,
// KXSpaceflightDraw.cpp, KXSpaceflightCamera.cpp and KXSpaceflightPages.cpp.
#include "KXSpaceflightManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameConsole.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXSaveManager.h"
#include "KX/ObjectBlobList.h"
#include "KX/KXHitManager.h"
#include "KX/KXJumpGameWorld.h"
#include "KX/KXJumpSequence.h"
#include "KX/KXMissileManager.h"
#include "KX/KXMissionManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXPlayerShipManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXTargetManager.h"
#include "KX/KXWarpCloud.h"
#include "KX/KXWaypointManager.h"
#include "KX/KXWeaponManager.h"
#include "Menus/GUIPageManager.h"
#include "Music/MusicQueue.h"
#include "OpenAL/COAL.h"
#include "Support/timer.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXLensFlare.h"
#include "VYXLight.h"
#include "VYXObject.h"
#include "ZPH/ZPH3DExplosionManager.h"
#include "ZPH/ZPHBackgroundManager.h"
#include "ZPH/ZPHControlsManager.h"
#include "ZPH/ZPHDustManager.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace
{
// The player's first ship and the star the game starts at.
const char* const START_SHIP_TYPE = "Shrike";
const char* const START_SYSTEM = "Osiwa";
// The player starts over this body of the start system (0 is the star).
const int START_BODY = 4;

// The flight sounds: file, the name others play it by (null: played by id).
struct FlightSound
{
	const char* file;
	const char* name;
};
const FlightSound FLIGHT_SOUNDS[] = {
	{"/assets/sounds/shieldcharge.wav", nullptr},
	{"/assets/sounds/alarm.wav", nullptr},
	{"/assets/sounds/warp.wav", "warp_out_sound"},
	{"/assets/sounds/warpin.wav", "warp_in_sound"},
	{"/assets/sounds/speed-up.wav", "speed_up"},
	{"/assets/sounds/speed-down.wav", "speed_down"},
	{"/assets/sounds/enemy-select.wav", "enemy_select"},
	{"/assets/sounds/shieldhit.wav", "shield_hit"},
	{"/assets/sounds/hullhit.wav", "hull_hit"},
	{"/assets/sounds/powerup.wav", "pick_up"},
	{"/assets/sounds/crash.wav", "crash"},
	{"/assets/sounds/missile_lock.wav", "missile_lock"},
	{"/assets/sounds/repair.wav", "repair"},
};

void sleepOneMs()
{
	SDL_Delay(1);
}
} // namespace

KXSpaceflightManager::KXSpaceflightManager(int, int)
	: ticks(getTicks)
	, idle(sleepOneMs)
{
	ConfigManager* config = getConfigManager();
	if (config)
	{
		sp_lock = config->getSpinLock();
		uiEventQueue = config->getEventQueue();
		audio = config->getAudioManager();
	}
	// Every sound loaded from here to the end of construction, by this class
	// or a manager it makes, belongs to one session that the destructor frees.
	if (audio)
	{
		audio->startSession();
	}
	loadSounds();

	// The scene, its one light and the camera.
	vyx = std::make_unique<VYX>(getScreenWidth(), getScreenHeight());
	lastOrientation = getOrientation();
	setDefaultProjectionMatrix(static_cast<float>(vyx->getContextWidth()), static_cast<float>(vyx->getContextHeight()));
	auto light = std::make_unique<VYXLight>();
	light->setPos(0.0f, -80.0f, 0.0f);
	light->setAttenuation(1.0f, 0.0f, 0.0f);
	light->setColor(1.0f, 1.0f, 1.0f);
	vyx->addLight(light.release());
	vyx->getCamera()->setClearColor(0.0f, 0.0f, 0.0f);
	vyx->getCamera()->setPos(-2.0f, -10.0f, -10.0f);
	vyx->getCamera()->setAngle(45.0f, 0.0f, 0.0f);

	// The registry first: every manager reaches the others through it.
	gameManager = std::make_unique<KXGameManager>(vyx.get());
	console = std::make_unique<KXGameConsole>();
	// Songs are listed by tech key; the star systems say which tech type a
	// key names.
	music = std::make_unique<MusicQueue>(nullptr, &KXStarSystemManager::getTechIndex);
	gameManager->setMusicQueue(music.get());

	// Effects, pools and the physics world; the particles of the sprite
	// explosions are shared by the model explosions and the beams.
	explosions = std::make_unique<ZPHExplosionManager>(vyx.get());
	explosions->loadExplosions();
	gameManager->setExplosionManager(explosions.get());
	threeDeeExplosions = std::make_unique<ZPH3DExplosionManager>(vyx.get(), explosions->getParticleManager());
	threeDeeExplosions->loadExplosions();
	trails = std::make_unique<ZPHTrailManager>(vyx.get());
	gameManager->setTrailManager(trails.get());
	physics = std::make_unique<ZPHObjectPhysics>();
	gameManager->setPhysicsManager(physics.get());
	shots = std::make_unique<KXShotManager>(vyx.get());
	gameManager->setShotManager(shots.get());
	beams = std::make_unique<KXBeamManager>(vyx.get(), explosions->getParticleManager());
	gameManager->setBeamManager(beams.get());
	missiles = std::make_unique<KXMissileManager>(vyx.get());
	gameManager->setMissileManager(missiles.get());
	weapons = std::make_unique<KXWeaponManager>();
	gameManager->setWeaponManager(weapons.get());
	spaceJunk = std::make_unique<KXSpaceJunkManager>(vyx.get(), explosions.get());
	gameManager->setSpaceJunkManager(spaceJunk.get());

	// The ship types, then the player's first ship.
	shipList = std::make_unique<KXShipList>(vyx.get());
	gameManager->setShipList(shipList.get());
	std::unique_ptr<KXShipObject> player = makePlayerShip();
	waypointManager = std::make_unique<KXWaypointManager>();
	gameManager->setWaypointManager(waypointManager.get());
	ships = std::make_unique<KXSystemShips>(vyx.get(), player.release());
	gameManager->setSystemShips(ships.get());
	missiles->setEngineFlare(ships->getEngineFlare());
	spaceJunk->setShipSlots(ships.get());
	npcs = std::make_unique<KXNPCManager>();
	gameManager->setNPCs(npcs.get());
	hitManager =
		std::make_unique<KXHitManager>(shots.get(), beams.get(), ships.get(), explosions->getParticleManager());
	dust = std::make_unique<ZPHDustManager>(vyx.get(), physics.get());
	background = std::make_unique<ZPHBackgroundManager>(vyx.get());
	nebulas = std::make_unique<KXNebulaManager>(vyx.get());
	gameManager->setNebulaManager(nebulas.get());
	nebulas->genNebulas();
	systemManager = std::make_unique<KXStarSystemManager>(vyx.get());
	gameManager->setSystemManager(systemManager.get());
	// The ships find hazards and songs in the player's system through it.
	gameManager->setSystemSpace(systemManager.get());
	// Without its body, halo and station data no system can be made.
	if (!systemManager->checkGenerationData())
	{
		std::fflush(stdout);
		std::exit(1);
	}
	gameManager->setSpaceflightManager(this);
	lensFlare = std::make_unique<VYXLensFlare>(vyx.get());
	firstPerson = false;
	// The galaxy exists from here on: read from its cache or generated.
	starMap = std::make_unique<KXStarMapManager>(vyx.get());
	gameManager->setStarMapManager(starMap.get());

	// The per-star stores, one slot per star.
	const int numStars = starMap->getNumStars();
	stationEquipmentMarkets = std::make_unique<KXShipEquipmentMarketManager>(numStars);
	gameManager->setStationEquipmentMarketManager(stationEquipmentMarkets.get());
	stationStorage = std::make_unique<KXStationStorageManager>(numStars);
	gameManager->setStationStorageManager(stationStorage.get());
	stationShipStorage = std::make_unique<KXStationShipStorageManager>(numStars);
	gameManager->setStationShipStorageManager(stationShipStorage.get());
	systemMissionManager = std::make_unique<KXSystemMissionManager>(numStars);
	gameManager->setSystemMissionManager(systemMissionManager.get());

	controls = std::make_unique<ZPHControlsManager>(vyx.get());
	mouseControlActive = false;
	mouseControlMagnitude = 0.0f;
	thrustKeyActive = false;
	thrustKeyTimer = 0.0f;
	leftKeyActive = false;
	rightKeyActive = false;
	hud = std::make_unique<KXHUDManager>(vyx.get(), physics.get());
	gameManager->setHUDManager(hud.get());
	jumpWorld = std::make_unique<KXJumpGameWorld>();
	jump = std::make_unique<KXJumpSequence>(jumpWorld.get());
	// Missiles home on the system ships and the space junk.
	targetManager = std::make_unique<KXTargetManager>(ships.get(), spaceJunk.get());
	gameManager->setTargetManager(targetManager.get());
	missiles->setTargetManager(targetManager.get());

	// The player's ship joins the physics world.
	KXShipObject* playerShip = ships->getPlayerShip();
	playerShip->computeAttributes();
	std::printf("Max Shields = %i\n", playerShip->getMaxShields());
	physics->addObject(playerShip->getShipObject(), vec_zero, vec_zero, playerShip->getMaxVelocity(),
					   playerShip->getHitRadius(), 1.0f);

	txtbuf = "--INIT--";
	if (config)
	{
		hudFont = config->getNormalUIFont();
		hud->setHUDFont(hudFont);
		hudSmallFont = config->getSmallUIFont();
		hud->setHUDSmallFont(hudSmallFont);
		hudLargeFont = config->getLargeUIFont();
		titleFont = config->getTitleFont();
	}

	alarmSoundRate = 1.5f;
	timeSinceLastAlarmSound = 0.0f;
	cameraZoomCur = 0.0f;
	cameraZoomTo = 1.0f;
	cameraZoomRate = 1.0f;
	cameraZoomDir = 1.0f;
	isBoosting = false;
	timeSinceLastScroll = 0.0f;
	warpMove = 0.0f;
	warpOffset = 20.0f;
	warpSize = 3.0f;
	loadWarp();
	titleGalaxyAngle = 0.0f;

	// The pages, then the managers that add theirs to the same page manager.
	ui = std::make_unique<GUIPageManager>(vyx.get());
	initUI();
	saveGameManager = std::make_unique<KXSaveManager>();
	ObjectBlobList::removeUnfinishedSaves(getSaveGameDir().c_str());
	missionManager = std::make_unique<KXMissionManager>();
	gameManager->setMissionManager(missionManager.get());
	stationView = std::make_unique<KXStationViewManager>(vyx.get(), ui.get());
	closestStation = -1;
	gameManager->setStationViewManager(stationView.get());
	stationView->init();
	playerShipManager = std::make_unique<KXPlayerShipManager>(ui.get());

	scoreTextAlpha = 0.0f;
	gameVictoryTime = 0.0f;
	isGameOver = false;
	isGameVictory = false;
	returnState = 0;
	if (audio)
	{
		audio->endSession();
	}

	// Frame timing.
	initTimer();
	clocks_per_sec = 1000;
	clocks_per_usec = 1;
	framerate = inputrate = logicrate = 1.0f / 60.0f;
	drawUpdate = false;
	timeSinceLastFrame = timeSinceLastInput = timeSinceLastGameLogic = 0.0f;
	last = lastframes = ticks();
	frames = 0;
	paused = false;
	pauseControls = false;

	std::srand(static_cast<unsigned int>(std::time(nullptr)));

	// The game opens on the title screen.
	viewSystemMap = viewStarMap = viewStation = viewKeyboardConfig = viewJoystickConfig = false;
	drawTitle = true;
	vantrelTitle = std::make_unique<VYXGLImage>();
	vantrelTitle->loadTGA(loadFromHomeDir("/assets/images/titles/title-vantrel.tga").c_str());

	enterStartSystem();
}

// Deletes what points into another object before that object: the members
// are declared in the order of construction and die in reverse, so the pages
// and the managers go before the player's ship, the ship before the physics
// world, the trails and the scene, and the game manager, which the others
// reach in their destructors, after all of them but the scene.
KXSpaceflightManager::~KXSpaceflightManager()
{
	sfinit_callback(nullptr, nullptr);
	if (audio)
	{
		audio->clearSession();
	}
}

void KXSpaceflightManager::loadSounds()
{
	if (!audio)
	{
		return;
	}
	const int count = static_cast<int>(std::size(FLIGHT_SOUNDS));
	unsigned int ids[std::size(FLIGHT_SOUNDS)];
	for (int i = 0; i < count; i++)
	{
		std::string path = loadFromHomeDir(FLIGHT_SOUNDS[i].file);
		const char* name = FLIGHT_SOUNDS[i].name;
		ids[i] = name ? audio->loadSound(path.c_str(), name) : audio->loadSound(path.c_str());
	}
	shield_charge = ids[0];
	alarm_sound = ids[1];
	enemy_select_sound = ids[6];
}

std::unique_ptr<KXShipObject> KXSpaceflightManager::makePlayerShip()
{
	KXShip* type = shipList->getShipByName(START_SHIP_TYPE);
	if (!type)
	{
		// Data without the start ship still gives a playable game with the
		// first type; data without any ship type gives none.
		type = shipList->getShip(0);
		if (!type)
		{
			std::printf("No ship types could be loaded; the game cannot start.\n");
			std::fflush(stdout);
			std::_Exit(1);
		}
		std::printf("Ship type \"%s\" not found; the player starts with the first ship type.\n", START_SHIP_TYPE);
	}
	return std::make_unique<KXShipObject>(vyx.get(), trails.get(), type);
}

void KXSpaceflightManager::enterStartSystem()
{
	int star = starMap->findSystem(START_SYSTEM);
	if (star < 0)
	{
		std::printf("Star \"%s\" not found; the game starts at star 0.\n", START_SYSTEM);
		star = 0;
	}
	// Generated in the destination slot, then swapped in as the player's.
	systemManager->setDestinationSystemActive();
	systemManager->generateSystem(star, starMap->getStarName(star));
	systemManager->process(0.0f);
	nebulas->clear();
	nebulas->init(star);
	systemManager->setPlayerSystemToDestinationSystem();
	systemManager->setPlayerSystemActive();
	starMap->setCurrentSystem(star);
	gameManager->updateSystemMarket();

	placePlayerAtStart();

	const int song = music->getSongIDFromSystem(systemManager->getCurrentSystem(), SONG_TYPE_SPACE);
	std::printf("SONG ID IS %i\n", music->addSongToQueue(song, SONG_PRIORITY_NORMAL));
}

void KXSpaceflightManager::placePlayerAtStart()
{
	// Over the fourth planet, on the flight plane: the bodies stand below it,
	// and the physics, the ships and the stations all keep to y = 0.
	KXStarSystemBody* body = systemManager->getBody(START_BODY);
	if (!body)
	{
		const int bodies = systemManager->getNumBodies();
		body = bodies > 0 ? systemManager->getBody(bodies - 1) : nullptr;
		std::printf("The start system has no body %i; the player starts %s.\n", START_BODY,
					body ? "at its last body" : "at the origin");
	}
	point3df at = vec_zero;
	if (body && body->getBodyObject())
	{
		const point3df* bodyPos = body->getBodyObject()->getPos();
		at = {bodyPos->x, 0.0f, bodyPos->z};
	}
	VYXObject* player = getPlayerShip()->getShipObject();
	player->setPos(at);
	physics->updateObjectPosition(player);
}

KXShipObject* KXSpaceflightManager::getPlayerShip() const
{
	return ships->getPlayerShip();
}

void KXSpaceflightManager::setClock(TickSource ticksIn, IdleFunction idleIn)
{
	ticks = ticksIn ? ticksIn : getTicks;
	idle = idleIn;
	last = lastframes = current = ticks();
}
