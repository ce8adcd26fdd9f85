// KXSpaceflightManager.h
// The flight manager, hub of the game: it builds the scene, the game manager
// and every world manager, keeps the game's state flags and pages, and runs
// one frame per call of draw(): timing, the world update, the input drain,
// the camera and the drawing of the view that is up.
#pragma once

#include "primitives.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CFont;
class COAL;
class GenericEvent;
class GUIDropDown;
class GUIPage;
class GUIPageManager;
class GUITable;
class KXGameConsole;
class GUIRadialMenu;
class GUISavegameTable;
class GUISlider;
class JoystickConfig;
class KeyboardConfig;
class KXBeamManager;
class KXGameManager;
class KXHitManager;
class KXHUDManager;
class KXJumpGameWorld;
class KXJumpSequence;
class KXMissileManager;
class KXMissionManager;
class KXNPCManager;
class KXNebulaManager;
class KXPlayerShipManager;
class KXSaveManager;
class KXShipEquipmentMarketManager;
class KXStationShipStorageManager;
class KXSystemMissionManager;
class KXShipList;
class KXShipObject;
class KXShotManager;
class KXSpaceJunkManager;
class KXStarMapManager;
class KXStarSystemManager;
class KXStationStorageManager;
class KXStationViewManager;
class KXSystemShips;
class KXTargetManager;
class KXWarpCloud;
class KXWaypointManager;
class KXWeaponManager;
class MusicQueue;
class TQEventQueue;
class VYX;
class VYXGLImage;
class VYXLensFlare;
class ZPH3DExplosionManager;
class ZPHBackgroundManager;
class ZPHControlsManager;
class ZPHDustManager;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHTrailManager;

// Start-up makes exactly one, after the configuration, the window, the fonts,
// the input lock and the event queue exist, and never destroys it (tests do:
// the destructor releases everything it made). The game state is a set of
// flags, not one value: title shown, paused, flight controls paused (docked),
// system map, star map and station view shown. Main thread only; every input
// handler and page callback runs inside draw()'s input drain, which holds the
// input lock, and must not take it again.
class KXSpaceflightManager
{
public:
	// The clock the frame reads, in milliseconds, and what a call that neither
	// drew nor took input does with the rest of its time. Tests and the
	// benchmark put their own in place of SDL's ticks and a 1 ms sleep.
	using TickSource = unsigned int (*)();
	using IdleFunction = void (*)();
	// Told the name of every manager call of the world update as it is made,
	// in order (for tests).
	using StepObserver = std::function<void(const char* call)>;

	// Builds the whole game in its fixed order and opens on the title screen
	// at the start system "Osiwa" with the player's ship at its fourth planet.
	// On a first start the galaxy is generated and cached, which takes a
	// moment. The arguments have no effect. Without any ship type the game
	// cannot be played: that prints a line and ends the process with status 1.
	KXSpaceflightManager(int width, int height);
	virtual ~KXSpaceflightManager();
	KXSpaceflightManager(const KXSpaceflightManager&) = delete;
	KXSpaceflightManager& operator=(const KXSpaceflightManager&) = delete;

	// One step of the main loop: time, GUI and music, the world update unless
	// paused or on the title, the input drain and the drawing, each of the last
	// two at most every 1/60 s. Returns 0 to go on; non-zero ends the game.
	int draw();
	// True when the last draw() drew a frame, so the buffers need a swap.
	bool isDrawUpdate() const { return drawUpdate; }
	// The value draw() returns from now on (1: Quit Game).
	void setReturnState(int state) { returnState = state; }
	int getReturnState() const { return returnState; }

	// Draws the frame for the current flags: the flight scene with nothing
	// else up, then each view that is flagged (the last one shows).
	void drawMaster();
	// Hides the HUD (it stays hidden), draws a frame and returns it as RGB
	// rows, bottom row first (free() it); its size through the pointers.
	unsigned char* captureScreen(int* width, int* height);

	// The world update of one frame (flags permitting, draw() calls it with the
	// frame's elapsed time): every manager in the game's fixed order, the
	// player's controls, and last the message bus.
	void processWorld();
	// Turns the steering keys and mouse steering into the control
	// blackboard's stick; a released stick stops the player's thrust and turn.
	void processControlState();
	// Places the chase (or first-person) camera, eases its zoom, records the
	// station in docking range and switches the dock option with it.
	void doCameraZoom();

	// The pages of the flight game, built once by the constructor.
	void initUI();
	// Sets both volume sliders from the configuration.
	void initSetupWidgets();
	// Leaves the title for flight; the world carries on as it is.
	void startNewGame();
	void resumeExistingGame() {}
	void doGiveUp() {}
	// Stops or restarts the world.
	void setPaused(bool p);
	void setPauseResume(bool p) { paused = p; }
	// Open or close the maps, dock at the station in range or leave it, and
	// show the player's ship menu or go back to flight.
	void setSystemMap(bool show);
	void setStarMap(bool show);
	void setStation(bool dock);
	// A station is in docking range and no jump runs: the dock option works.
	bool canDock() const;
	void setPlayerShipManager(bool show);
	// Shows or hides the game-over or victory alert; the game sets neither.
	void showAlert(bool show);
	// The jump between systems (KXSpaceflightJump.cpp). The order along the
	// plotted course; refused silently unless the ship may jump there now.
	void initJumpOut();
	// One world update of the count and the fade out, then of the fade in
	// and the arrival title; the arrival in the new system between them.
	void doJumpOut(float ms);
	void initJumpIn();
	void doJumpIn(float ms);
	// The arrival title (the new star's name) and the black fade, in 2D.
	void drawJumpIn();
	void drawFadeOut();
	// The warp tunnel round the player's ship while the boost is on.
	void drawWarp();
	// Kept for a game-over or victory sequence that the game never runs: the
	// fade with the score text, the slow pull-out of the camera, and a tour
	// that does nothing.
	void processGameOver(float ms);
	void zoomOut(float ms);
	bool grandTour();
	bool isJumpingOut() const;
	bool isJumpingIn() const;
	float getFadeOutAlpha() const;
	float getTitleAlpha() const;

	// The remote system and market views. viewRemoteSystem generates the star
	// selected on the star map into the destination slot and shows it
	// (nothing without a selection); closeRemoteSystem goes back to the star
	// map with the player's system current. viewMarket fills and opens the
	// goods market page, closeMarketView returns to the map it came from.
	void viewRemoteSystem();
	void closeRemoteSystem();
	void viewMarket();
	void closeMarketView();
	// Columns 2 to 4 of the market page: the local prices, and for a remote
	// system its prices and the differences.
	void updateMarketTable();
	// The difference column of a good priced here and there: "-20" red when
	// the local price is higher, "+20" green when lower, "+0" white when equal.
	struct PriceDifference
	{
		std::string text;
		color colour;
	};
	static PriceDifference priceDifference(int here, int there);

	// The key and pad rebinding pages.
	void setKeyboardConfig(bool on) { viewKeyboardConfig = on; }
	// Opening the pad page remembers the pad map it starts from: without a
	// "Custom" pad map, Cancel goes back to it.
	void setJoystickConfig(bool on);
	bool isKeyboardConfigShown() const { return viewKeyboardConfig; }
	bool isJoystickConfigShown() const { return viewJoystickConfig; }
	// A released key or pad button binds the selected action (the frame
	// hands every release over while the page is up).
	void checkConfigKey(int key);
	void checkConfigButton(int button);
	void refreshKeyboardTable();
	void refreshJoystickTable();
	// Save stores the current map as "Custom" and writes it; no save makes
	// "Custom" current again.
	void saveKeyboardConfig(bool save);
	void saveJoystickConfig(bool save);
	// Makes map index of the drop-down current.
	void loadKeyboardConfig(int index);
	void loadJoystickConfig(int index);

	// State, for the pages and tests.
	bool isTitleShown() const { return drawTitle; }
	bool isPaused() const { return paused; }
	bool isControlsPaused() const { return pauseControls; }
	bool isSystemMapShown() const { return viewSystemMap; }
	bool isStarMapShown() const { return viewStarMap; }
	bool isStationShown() const { return viewStation; }
	bool isFirstPerson() const { return firstPerson; }
	bool isMouseControlActive() const { return mouseControlActive; }
	float getMouseControlMagnitude() const { return mouseControlMagnitude; }
	float getThrustKeyTimer() const { return thrustKeyTimer; }
	float getCameraZoom() const { return cameraZoomCur; }
	float getCameraZoomTarget() const { return cameraZoomTo; }
	int getClosestStation() const { return closestStation; }
	// The frame-rate line ("--INIT--" until 30 frames are drawn).
	const char* getFrameRateLine() const { return txtbuf.c_str(); }
	GUIPageManager* getPageManager() const { return ui.get(); }
	KXGameConsole* getConsole() const { return console.get(); }
	GUITable* getMarketViewTable() const { return marketViewTable; }
	GUITable* getKeyboardConfigTable() const { return keyboardConfigTable; }
	GUITable* getJoystickConfigTable() const { return joystickConfigTable; }
	GUIDropDown* getKeyboardConfigDropDown() const { return keyboardConfigDropDown; }
	GUIDropDown* getJoystickConfigDropDown() const { return joystickConfigDropDown; }
	GUIRadialMenu* getShipMenu() const { return shipMenu; }
	GUISlider* getMusicVolumeSlider() const { return musicVolumeSlider; }
	GUISlider* getSFXVolumeSlider() const { return sfxVolumeSlider; }
	ZPHControlsManager* getControls() const { return controls.get(); }
	KXHUDManager* getHUD() const { return hud.get(); }
	KXJumpSequence* getJumpSequence() const { return jump.get(); }
	KXWarpCloud* getWarpCloud() const { return warp.get(); }
	KXShipObject* getPlayerShip() const;
	VYX* getScene() const { return vyx.get(); }

	// Saving and loading (KXSpaceflightSaves.cpp). "LoadGame" (from the
	// title) lists the saves in gameListTable, "SaveGame" (from the pause
	// page) a "NEW SAVEGAME" row and then the saves in saveLoadTable; the
	// save manager holds the list while either page is up. The actions
	// return false when they do nothing (no row selected, the new-save row
	// for a load or delete) or fail; a failed one raises the page's alert.
	void updateSaveGameList();
	void clearSaveGameList();
	bool loadSelectedGameMain();
	void updateLoadGameList();
	void clearLoadGameList();
	bool saveSelectedGame();
	bool loadSelectedGame();
	bool deleteSelectedGame();
	// After a load: the flags, the station screens and the pages follow the
	// loaded world (docked or in flight; no jump running, no course). With
	// keepPage the current page and the pause stay, and "Pause" returns to
	// the loaded world's page.
	void followLoadedWorld(bool keepPage);
	KXSaveManager* getSaveManager() const { return saveGameManager.get(); }
	GUISavegameTable* getGameListTable() const { return gameListTable; }
	GUISavegameTable* getSaveLoadTable() const { return saveLoadTable; }
	// The pause thumbnail's height for a w x h screen at 160 pixels wide.
	static int thumbnailHeight(int w, int h);

	// Test and benchmark seams: the clock (which also restarts the frame's
	// timing from its current reading) and the world update's call log.
	void setClock(TickSource ticks, IdleFunction idle);
	void setStepObserver(StepObserver observer) { stepObserver = std::move(observer); }

	// Flare size for a camera d units from the star: 5400 / d (1 at d = 0),
	// no smaller than 0.1, and 1.25 when above 1.5.
	static float flareScale(float d);
	// Whether a projected point (window x, y and depth) lies in front of the
	// camera and inside a w by h window, whose last column and row are w - 1
	// and h - 1: the sun's pixel is read back only then.
	static bool isOnScreen(point3df p, int w, int h);
	// Mouse steering for the pointer at window x in a context w pixels wide:
	// 0 within 31 pixels of the centre line, else the offset over w/8 pixels,
	// no further than -1 or +1.
	static float mouseSteerMagnitude(int x, int w);
	// The chase camera's offset from the ship before the ship's heading is
	// applied, at a zoom and an undock fraction u (0 starting, 1 done).
	static point3df chaseOffset(float zoom, float u);
	// How far an undock has come (0 starting, 1 done) with undockTimer of
	// undockTime seconds left; 1 when not undocking or the time is 0.
	static float undockFraction(float undockTime, float undockTimer);
	// The camera's zoom target and approach direction (+1 out, -1 in) and the
	// station in docking range (-1 for none), from the distances of the other
	// active ships and, per station, its distance and greatest radius.
	struct CameraTarget
	{
		float target;
		float direction;
		int closestStation;
	};
	struct StationRange
	{
		float distance;
		float maxRadius;
	};
	static CameraTarget cameraTarget(float zoomCur, const std::vector<float>& shipDistances,
									 const std::vector<StationRange>& stations);

private:
	// Construction in steps.
	void initMarketPage(GUIPage& page, int w, int h);
	void initConfigPage(GUIPage& page, bool pad, int w, int h);
	void loadSounds();
	// The warp cloud (KXSpaceflightJump.cpp).
	void loadWarp();
	// The player's ship of the named type, with a fallback to the first type.
	std::unique_ptr<KXShipObject> makePlayerShip();
	// The start system: generated, made current, the player put in it and its
	// space song queued.
	void enterStartSystem();
	void placePlayerAtStart();

	// Frame steps.
	void measureElapsed();
	void drainInput();
	void handleEvent(GenericEvent* event, const KeyboardConfig* keys, const JoystickConfig* pad);
	void handlePointer(GenericEvent* event);
	void handleWheel(int x, int y, int dir);
	// Keys and pad buttons. While flight input is blocked a release still lets
	// go of what it held (thrust, turn, guns, target cycling), so nothing stays
	// on afterwards; a missile trigger released then is dropped without a
	// launch. A pad stick back at centre likewise.
	void handleKeyDown(int key, int unicode, const KeyboardConfig* keys);
	void handleKeyUp(int key, const KeyboardConfig* keys);
	void handlePadButtonDown(int button, const JoystickConfig* pad);
	void handlePadButtonUp(int button, const JoystickConfig* pad);
	void handleStick(int stick, float x, float y);
	// Stops the player's thrust and turn when the blackboard's stick is free.
	void stopShipIfStickReleased();
	// The player's controls of the world update (steps m to w).
	void processPlayerControls();
	// Whether key and pad input for flight is blocked: a map, pause, docked
	// or the title.
	bool isInputBlocked() const;
	void trace(const char* call) const;

	// The two save pages (KXSpaceflightSaves.cpp), built by initUI.
	void initLoadGamePage();
	void initSaveGamePage();
	// The list rows of the saves after an optional "NEW SAVEGAME" row.
	void fillSaveTable(GUISavegameTable* table, bool newSaveRow);
	// Loads a listed save by its index; false when it was refused.
	bool loadListedSave(int index);
	// Takes the save thumbnail from the screen.
	void takeThumbnail();

	// The views.
	void drawSpaceflight();
	void drawStarMap();
	void drawSystemMap();
	void drawStationView();
	void drawStarMapTitle();
	// The flight view's 2D layer.
	void drawSpaceflight2D();
	void drawLensFlare();
	// The sun's projected pixel lies inside the window, in front of the camera.
	bool isSunOnScreen() const;
	void placeShipMenu();

	// Services from the configuration (not owned).
	COAL* audio = nullptr;
	TQEventQueue* uiEventQueue = nullptr;
	std::mutex* sp_lock = nullptr;

	// Owned, declared in the order of construction so that whatever points
	// into another object is destroyed first (see the destructor).
	std::unique_ptr<VYX> vyx;
	float lastOrientation = 0.0f;
	std::unique_ptr<KXGameManager> gameManager;
	std::unique_ptr<KXGameConsole> console;
	std::unique_ptr<MusicQueue> music;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<ZPH3DExplosionManager> threeDeeExplosions;
	std::unique_ptr<ZPHTrailManager> trails;
	std::unique_ptr<ZPHObjectPhysics> physics;
	std::unique_ptr<KXShotManager> shots;
	std::unique_ptr<KXBeamManager> beams;
	std::unique_ptr<KXMissileManager> missiles;
	std::unique_ptr<KXWeaponManager> weapons;
	std::unique_ptr<KXSpaceJunkManager> spaceJunk;
	std::unique_ptr<KXShipList> shipList;
	std::unique_ptr<KXWaypointManager> waypointManager;
	// The system's ships; the player's ship is their slot 0.
	std::unique_ptr<KXSystemShips> ships;
	std::unique_ptr<KXNPCManager> npcs;
	std::unique_ptr<KXHitManager> hitManager;
	std::unique_ptr<ZPHDustManager> dust;
	std::unique_ptr<ZPHBackgroundManager> background;
	std::unique_ptr<KXNebulaManager> nebulas;
	std::unique_ptr<VYXLensFlare> lensFlare;
	std::unique_ptr<KXStarMapManager> starMap;
	std::unique_ptr<KXShipEquipmentMarketManager> stationEquipmentMarkets;
	std::unique_ptr<KXStationStorageManager> stationStorage;
	std::unique_ptr<KXStationShipStorageManager> stationShipStorage;
	std::unique_ptr<KXSystemMissionManager> systemMissionManager;
	// Made before the star map, but its systems keep pointers into the
	// per-star stores above, so it goes before them.
	std::unique_ptr<KXStarSystemManager> systemManager;
	std::unique_ptr<ZPHControlsManager> controls;
	std::unique_ptr<KXTargetManager> targetManager;
	std::unique_ptr<KXHUDManager> hud;
	std::unique_ptr<KXWarpCloud> warp;
	std::unique_ptr<KXJumpGameWorld> jumpWorld;
	std::unique_ptr<KXJumpSequence> jump;
	std::unique_ptr<GUIPageManager> ui;
	std::unique_ptr<KXMissionManager> missionManager;
	std::unique_ptr<KXStationViewManager> stationView;
	std::unique_ptr<KXPlayerShipManager> playerShipManager;
	// The save list shown on "LoadGame" and "SaveGame".
	std::unique_ptr<KXSaveManager> saveGameManager;
	std::unique_ptr<VYXGLImage> vantrelTitle;

	// Widgets kept after initUI (owned by their pages).
	GUIRadialMenu* shipMenu = nullptr;
	GUISlider* sfxVolumeSlider = nullptr;
	GUISlider* musicVolumeSlider = nullptr;
	GUISavegameTable* gameListTable = nullptr;
	GUISavegameTable* saveLoadTable = nullptr;
	GUITable* marketViewTable = nullptr;
	GUIDropDown* keyboardConfigDropDown = nullptr;
	GUIDropDown* joystickConfigDropDown = nullptr;
	GUITable* keyboardConfigTable = nullptr;
	GUITable* joystickConfigTable = nullptr;

	// Fonts (the configuration's).
	CFont* hudFont = nullptr;
	CFont* hudSmallFont = nullptr;
	CFont* hudLargeFont = nullptr;
	CFont* titleFont = nullptr;

	float titleGalaxyAngle = 0.0f;

	// Game-state flags.
	bool drawTitle = true;
	bool paused = false;
	bool pauseControls = false;
	bool viewSystemMap = false;
	bool viewStarMap = false;
	bool viewStation = false;
	bool viewKeyboardConfig = false;
	bool viewJoystickConfig = false;
	std::vector<int> padMapOnOpen; // the pad map when the pad page opened
	bool isBoosting = false;
	bool firstPerson = false;
	bool isGameOver = false;
	bool isGameVictory = false;

	// Frame timing. Tick values in milliseconds; elapsed in milliseconds and
	// eover1k in seconds; the accumulators and rates in seconds.
	TickSource ticks;
	IdleFunction idle;
	unsigned int frames = 0;
	unsigned int lastframes = 0;
	unsigned int last = 0;
	unsigned int current = 0;
	float elapsed = 0.0f;
	float eover1k = 0.0f;
	bool drawUpdate = false;
	float timeSinceLastFrame = 0.0f;
	float timeSinceLastInput = 0.0f;
	float timeSinceLastGameLogic = 0.0f;
	float framerate = 1.0f / 60.0f;
	float inputrate = 1.0f / 60.0f;
	float logicrate = 1.0f / 60.0f;
	unsigned int clocks_per_sec = 1000;
	unsigned int clocks_per_usec = 1;

	// Input.
	bool mouseControlActive = false;
	float mouseControlMagnitude = 0.0f;
	bool thrustKeyActive = false;
	bool leftKeyActive = false;
	bool rightKeyActive = false;
	float thrustKeyTimer = 0.0f;
	float timeSinceLastScroll = 0.0f;

	// Sounds played by id.
	unsigned int shield_charge = 0;
	unsigned int alarm_sound = 0;
	unsigned int enemy_select_sound = 0;
	float alarmSoundRate = 1.5f;
	float timeSinceLastAlarmSound = 0.0f;

	// Camera.
	float cameraZoomTo = 1.0f;
	float cameraZoomCur = 0.0f;
	float cameraZoomDir = 1.0f;
	float cameraZoomRate = 1.0f;
	float angleFactor = 0.4f;
	int closestStation = -1;

	// Warp, and the game-over sequence that is never run. The jump's state
	// and fades are the jump sequence's.
	float warpOffset = 20.0f;
	float warpSize = 3.0f;
	float warpMove = 0.0f;
	float scoreTextAlpha = 0.0f;
	float gameVictoryTime = 0.0f;

	// Lens flare: the sun's window position and depth, and the scene depth
	// under it.
	point3df sunScreenPos = {0.0f, 0.0f, 2.0f};
	float sunDist = 0.0f;

	// The frame-rate line.
	std::string txtbuf = "--INIT--";
	int returnState = 0;

	StepObserver stepObserver;
};

// The page callbacks. Every one runs inside the frame's input drain (the pause
// key calls the first two from there too) and works on the one flight manager
// and its page manager that initUI stored.
void sfinit_callback(KXSpaceflightManager* manager, GUIPageManager* pages);
void sfPauseCallback();
void sfUnPauseCallback();
void sfMenuCallback();
void sfNewGameCallback();
void sfResumeGameCallback();
void sfInstructionsCallback();
void sfGiveUpCallback();
void sfQuitGameCallback();
void sfDismissScorePageCallBack();
void sfAlertCallback(int button);
void sfRadialCallback(void* manager, int option);
void sfCloseStarMapCallback();
void sfCloseSystemMapCallback();
void sfRecenterStarmapCallback();
void sfOptionsPageCallback();
void sfSaveOptionsCallback();
void sfCancelOptionsCallback();
void sfViewRemoteSystemCallback();
void sfCloseRemoteSystemCallback();
void sfOpenMarketViewCallback();
void sfCloseMarketViewCallback();
void sfKeyboardConfigCallback();
void sfJoystickConfigCallback();
void sfSaveKeyboardConfigCallback();
void sfCancelKeyboardConfigCallback();
void sfSaveJoystickConfigCallback();
void sfCancelJoystickConfigCallback();
void sfKeyboardConfigSelectCallback(int index);
void sfJoystickConfigSelectCallback(int index);
void sfMusicVolumeCallback(float v);
void sfSaveLoadGameCallback();
void sfLoadGameCallback();
void sfSaveSelectedCallback();
void sfLoadSelectedCallback();
void sfDeleteSelectedCallback();
void sfDismissSaveGameCallback();
void sfLoadSelectedGameCallback();
void sfDismissLoadGameCallback();
void sfSFXVolumeCallback(float v);
