// KXSpaceflightManager.cpp
// Construction of the world's managers and the frame: timing, processing and
// drawing of the flight scene.
#include "KXSpaceflightManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "Music/MusicQueue.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXTargetManager.h"
#include "KX/KXWeaponManager.h"
#include "OpenAL/COAL.h"
#include "Support/timer.h"
#include "VYX.h"
#include "VYXLight.h"
#include "VYXObject.h"
#include "ZPH/ZPH3DExplosionManager.h"
#include "ZPH/ZPHBackgroundManager.h"
#include "ZPH/ZPHDustManager.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Drawing and the trails-and-dust update each run at most 60 times a second.
const float FRAME_SECONDS = 1.0f / 60.0f;
const float LOGIC_SECONDS = 1.0f / 60.0f;
} // namespace

KXSpaceflightManager::KXSpaceflightManager(int width, int height)
{
	ConfigManager* config = getConfigManager();
	audio = config ? config->getAudioManager() : nullptr;
	// Every sound the managers load belongs to this session; the destructor
	// frees them together.
	if (audio)
	{
		audio->startSession();
	}

	// The scene, its one light and the camera.
	vyx = std::make_unique<VYX>(getScreenWidth(), getScreenHeight());
	setDefaultProjectionMatrix(static_cast<float>(vyx->getContextWidth()), static_cast<float>(vyx->getContextHeight()));
	auto light = std::make_unique<VYXLight>();
	light->setPos(0.0f, -80.0f, 0.0f);
	light->setAttenuation(1.0f, 0.0f, 0.0f);
	light->setColor(1.0f, 1.0f, 1.0f);
	vyx->addLight(light.release());
	vyx->getCamera()->setClearColor(0.0f, 0.0f, 0.0f);
	vyx->getCamera()->setPos(-2.0f, -10.0f, -10.0f);
	vyx->getCamera()->setAngle(45.0f, 0.0f, 0.0f);

	// The registry first: the managers reach each other through it.
	gameManager = std::make_unique<KXGameManager>(vyx.get());
	// Songs are listed by tech key; the star systems say which tech type a
	// key names.
	music = std::make_unique<MusicQueue>(nullptr, &KXStarSystemManager::getTechIndex);
	gameManager->setMusicQueue(music.get());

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
	// The missiles take the trails and explosions registered above. Their
	// engine flare and target manager come with the system ships.
	missiles = std::make_unique<KXMissileManager>(vyx.get());
	gameManager->setMissileManager(missiles.get());
	weapons = std::make_unique<KXWeaponManager>();
	gameManager->setWeaponManager(weapons.get());
	// The ship types, then the system's ships with the player's Shrike in
	// slot 0, in the physics world.
	shipList = std::make_unique<KXShipList>(vyx.get());
	gameManager->setShipList(shipList.get());
	systemShips = std::make_unique<KXSystemShips>(
		vyx.get(), new KXShipObject(vyx.get(), trails.get(), shipList->getShipByName("Shrike")));
	gameManager->setSystemShips(systemShips.get());
	missiles->setEngineFlare(systemShips->getEngineFlare());
	// Missile targets and the owners' ids come from the ships (the space junk
	// joins once the flight manager makes it).
	targets = std::make_unique<KXTargetManager>(systemShips.get(), nullptr);
	gameManager->setTargetManager(targets.get());
	missiles->setTargetManager(targets.get());
	dust = std::make_unique<ZPHDustManager>(vyx.get(), physics.get());
	background = std::make_unique<ZPHBackgroundManager>(vyx.get());
	gameManager->setSpaceflightManager(this);
	starMap = std::make_unique<KXStarMapManager>(vyx.get());
	gameManager->setStarMapManager(starMap.get());
	// The background nebulae; the start system's are made with it below.
	nebulas = std::make_unique<KXNebulaManager>(vyx.get());
	gameManager->setNebulaManager(nebulas.get());
	// The star systems' shared art: station types and asteroid models.
	systemManager = std::make_unique<KXStarSystemManager>(vyx.get());
	gameManager->setSystemManager(systemManager.get());
	// The per-star stores, one slot per star of the galaxy.
	stationEquipmentMarkets = std::make_unique<KXShipEquipmentMarketManager>(starMap->getNumStars());
	gameManager->setStationEquipmentMarketManager(stationEquipmentMarkets.get());
	stationStorage = std::make_unique<KXStationStorageManager>(starMap->getNumStars());
	gameManager->setStationStorageManager(stationStorage.get());
	stationShipStorage = std::make_unique<KXStationShipStorageManager>(starMap->getNumStars());
	gameManager->setStationShipStorageManager(stationShipStorage.get());
	systemMissionManager = std::make_unique<KXSystemMissionManager>(starMap->getNumStars());
	gameManager->setSystemMissionManager(systemMissionManager.get());
	// Without its body, halo and station data no system can be made.
	if (!systemManager->checkGenerationData())
	{
		std::exit(1);
	}

	// The player's ship joins the physics world.
	KXShipObject* player = systemShips->getPlayerShip();
	player->computeAttributes();
	std::printf("Max Shields = %i\n", player->getMaxShields());
	if (player->getShipObject())
	{
		physics->addObject(player->getShipObject(), {0, 0, 0}, {0, 0, 0}, player->getMaxVelocity(),
						   player->getHitRadius(), 1.0f);
	}

	startInOsiwa();

	if (audio)
	{
		audio->endSession();
	}
	last = getTicks();
}

KXSpaceflightManager::~KXSpaceflightManager()
{
	if (audio)
	{
		audio->clearSession();
	}
}

void KXSpaceflightManager::startInOsiwa()
{
	// The start system is made in the destination slot, then becomes the
	// player's.
	const int start = starMap->findSystem("Osiwa");
	systemManager->setDestinationSystemActive();
	systemManager->generateSystem(start, starMap->getStarName(start));
	systemManager->process(0.0f);
	if (start >= 0)
	{
		nebulas->clear();
		nebulas->init(start);
	}
	systemManager->setPlayerSystemToDestinationSystem();
	systemManager->setPlayerSystemActive();
	gameManager->updateSystemMarket();

	// The ship starts over the fourth planet, on the flight plane.
	KXStarSystemBody* planet = systemManager->getBody(4);
	VYXObject* ship = systemShips->getPlayerShip()->getShipObject();
	if (planet && ship)
	{
		const point3df* at = planet->getBodyObject()->getPos();
		ship->getPos()->x = at->x;
		ship->getPos()->z = at->z;
		physics->updateObjectPosition(ship);
	}
}

int KXSpaceflightManager::draw()
{
	const unsigned int current = getTicks();
	float elapsed = static_cast<float>(current - last);
	last = current;
	if (elapsed > 1000.0f)
	{
		std::printf("PROCESS GREATER THAN ONE SECOND!\n");
		elapsed = 0.0f;
	}
	music->process(elapsed);
	processWorld(elapsed);

	drawUpdate = false;
	timeSinceLastFrame += elapsed / 1000.0f;
	if (timeSinceLastFrame >= FRAME_SECONDS)
	{
		timeSinceLastFrame = 0.0f;
		drawFlight();
		drawUpdate = true;
	}
	else
	{
		// Nothing to draw yet: yield the processor instead of spinning flat out.
		SDL_Delay(1);
	}
	return 0;
}

void KXSpaceflightManager::processWorld(float elapsed)
{
	physics->process(elapsed);
	systemShips->process(elapsed);
	// Trails and dust at the logic rate, with the time gathered since their
	// last update.
	timeSinceLastGameLogic += elapsed / 1000.0f;
	logicElapsedMs += elapsed;
	if (timeSinceLastGameLogic >= LOGIC_SECONDS)
	{
		trails->process(logicElapsedMs);
		dust->process(logicElapsedMs);
		timeSinceLastGameLogic = 0.0f;
		logicElapsedMs = 0.0f;
	}
	shots->process(elapsed);
	beams->process(elapsed);
	missiles->process(elapsed);
	explosions->process(elapsed);
	threeDeeExplosions->process(elapsed);
	gameManager->process(elapsed);
}

void KXSpaceflightManager::drawFlight() const
{
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	background->drawBGSphere();
	nebulas->draw();
	systemShips->draw();
	vyx->draw(false);
	trails->draw();
	// The sprite explosions leave depth writes off; the shots turn them on.
	explosions->draw();
	shots->draw();
	beams->draw();
	missiles->draw();
	threeDeeExplosions->draw();
	dust->draw();
	systemShips->drawShields();
}
