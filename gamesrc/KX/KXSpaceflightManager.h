// KXSpaceflightManager.h
// The flight manager: builds the scene and the world managers, runs one frame
// per call of draw() and tells the main loop whether it drew and whether to
// stop. For now it shows the flight scene's background and effects and never
// asks to stop; the game's managers are wired in here as they are built.
#pragma once

#include <memory>

class COAL;
class KXBeamManager;
class KXGameManager;
class MusicQueue;
class KXMissileManager;
class KXNebulaManager;
class KXShipEquipmentMarketManager;
class KXShipList;
class KXShotManager;
class KXStarMapManager;
class KXStarSystemManager;
class KXStationShipStorageManager;
class KXSystemShips;
class KXTargetManager;
class KXWeaponManager;
class KXStationStorageManager;
class KXSystemMissionManager;
class VYX;
class ZPH3DExplosionManager;
class ZPHBackgroundManager;
class ZPHDustManager;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHTrailManager;

// Start-up makes one, after the window, the fonts and the input lock exist,
// and never destroys it. Main thread only.
class KXSpaceflightManager
{
public:
	// Creates the scene, the game manager and the world managers in their
	// fixed order; the galaxy is read from its cache or, on a first start,
	// generated and cached, which takes a moment. The arguments have no effect.
	KXSpaceflightManager(int width, int height);
	virtual ~KXSpaceflightManager();
	KXSpaceflightManager(const KXSpaceflightManager&) = delete;
	KXSpaceflightManager& operator=(const KXSpaceflightManager&) = delete;

	// One frame. Returns non-zero when the player chose to quit.
	int draw();
	// True when the last frame drew and the buffers should be swapped.
	bool isDrawUpdate() const { return drawUpdate; }

private:
	// The world's managers, in the frame's order, elapsed in milliseconds.
	void processWorld(float elapsed);
	// Makes "Osiwa" the player's system with the ship over its fourth planet.
	void startInOsiwa();
	// The flight scene: the starfield and the nebulae first, then the scene
	// and the effects.
	void drawFlight() const;

	COAL* audio = nullptr;
	bool drawUpdate = false;

	// Frame timing: the tick count of the last frame, and the seconds gathered
	// towards the next drawing and the next trails-and-dust update.
	unsigned int last = 0;
	float timeSinceLastFrame = 0.0f;
	float timeSinceLastGameLogic = 0.0f;
	float logicElapsedMs = 0.0f;

	// Declared in creation order, so they are destroyed in reverse and the
	// scene outlives everything that draws into it.
	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXGameManager> gameManager;
	std::unique_ptr<MusicQueue> music;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<ZPH3DExplosionManager> threeDeeExplosions;
	std::unique_ptr<ZPHTrailManager> trails;
	std::unique_ptr<ZPHObjectPhysics> physics;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	std::unique_ptr<KXWeaponManager> weapons;
	// After the scene, the physics and the trails: the ships leave them when
	// they are deleted.
	std::unique_ptr<KXShipList> shipList;
	std::unique_ptr<KXSystemShips> systemShips;
	std::unique_ptr<KXTargetManager> targets;
	std::unique_ptr<ZPHDustManager> dust;
	std::unique_ptr<ZPHBackgroundManager> background;
	std::unique_ptr<KXStarMapManager> starMap;
	std::unique_ptr<KXNebulaManager> nebulas;
	std::unique_ptr<KXShipEquipmentMarketManager> stationEquipmentMarkets;
	std::unique_ptr<KXStationStorageManager> stationStorage;
	std::unique_ptr<KXStationShipStorageManager> stationShipStorage;
	std::unique_ptr<KXSystemMissionManager> systemMissionManager;
	// Declared last, so its systems leave the physics world before it goes.
	std::unique_ptr<KXStarSystemManager> systemManager;
};
