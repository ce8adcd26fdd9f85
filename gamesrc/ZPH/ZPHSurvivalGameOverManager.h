// ZPHSurvivalGameOverManager.h
// The arcade survival mode's end-of-run scene: the "Riz Orer" flies through a
// warp tunnel towards a black hole while the screen fades in from black, the
// credits scroll up under a "to be continued" title, and a tap brings up the
// "Mission Over" alert that decides between playing again and the main menu.
#pragma once

#include "ZPH/arcadehelper.h"
#include "primitives.h"

#include <memory>
#include <mutex>

class COAL;
class GUIAlert;
class GUIPageManager;
class TQEventQueue;
class VYX;
class VYXGLImage;
class VYXLight;
class VYXObject;
class ZPHAnimImage;
class ZPHCreditPlayer;

// A self-contained screen with its own scene, page manager and input drain.
// A caller constructs it after start-up, calls draw once per frame until it
// returns true, then reads getReplayOption. Nothing in the game constructs
// it. Constructing it closes the song playing and plays "Long Road Ahead"
// once. Main thread; draw takes the input lock for its drain, so the caller
// must not hold it. Like every arcade screen it works in a frame turned a
// quarter turn against the window.
class ZPHSurvivalGameOverManager
{
public:
	ZPHSurvivalGameOverManager();
	virtual ~ZPHSurvivalGameOverManager();
	ZPHSurvivalGameOverManager(const ZPHSurvivalGameOverManager&) = delete;
	ZPHSurvivalGameOverManager& operator=(const ZPHSurvivalGameOverManager&) = delete;

	// The page "Intro": a tap anywhere shows the alert, whose buttons choose.
	void initUI();
	// The ship with its engine flames ("Object size = %f"), the star sphere
	// and the warp clouds with the black hole. A model that cannot be loaded
	// prints "Error loading shield model." and leaves its part out.
	void loadRizOrer();
	void loadStarfield();
	void loadWarp();

	// -1 undecided, 1 "Play Again", 0 "Main Menu"; a later choice overwrites.
	void setReplayOption(int option) { replayOption = option; }
	int getReplayOption() const { return replayOption; }
	// Slides the "Mission Over" alert in or out.
	void showAlert(bool show);

	// One frame; returns true from the first frame that sees a choice.
	bool draw();
	// Parts of the frame: the black hole at the tunnel's far end, and the
	// engine lights and flames behind the ship.
	void drawBlackhole() const;
	void drawEngine();

	// The clock draw reads (getTicks unless a test puts its own in place).
	void setClock(ArcadeTickSource ticks) { clock = ticks; }

	// For tests.
	float getFadeInAlpha() const { return fadeInAlpha; }
	point3df getWarpOffset() const { return warpoffset; }
	float getEngineAlpha() const { return engineAlpha; }
	ZPHCreditPlayer* getCredits() const { return credits.get(); }
	GUIAlert* getAlert() const { return replayAlert; }
	GUIPageManager* getPageManager() const { return ui.get(); }
	VYX* getScene() const { return vyx.get(); }
	VYXObject* getRizOrer() const { return rizorer; }
	VYXLight* getEngineLight(int i) const { return i == 0 ? engineLight1 : engineLight2; }

private:
	// The engine points of the ship in the world: behind its centre, below it,
	// either side, turned with its roll.
	point3df enginePoint(float side) const;

	COAL* audio;
	TQEventQueue* uiEventQueue;
	std::mutex* sp_lock;
	std::unique_ptr<VYX> vyx;
	float lastOrientation;
	std::unique_ptr<GUIPageManager> ui;
	GUIAlert* replayAlert = nullptr; // the page's
	int replayOption = -1;
	std::unique_ptr<ZPHCreditPlayer> credits;
	std::unique_ptr<VYXObject> warp;
	VYXObject* rizorer = nullptr; // the scene's
	std::unique_ptr<VYXObject> starfield;
	std::unique_ptr<ZPHAnimImage> engine;
	VYXLight* engineLight1 = nullptr; // the scene's
	VYXLight* engineLight2 = nullptr;
	float engineAlpha = 1.0f;
	float engineAlphaRate = 0.25f;
	std::unique_ptr<VYXGLImage> continued;
	std::unique_ptr<ZPHAnimImage> blackhole;
	float current = 0.0f;
	float last = 0.0f;
	float timeSinceLastFrame = 0.0f;
	float elapsed = 0.0f;
	float starsAngle = 0.0f;
	float warpAngle = 0.0f;
	float rizOrerScale = 1.0f;
	point3df warpPos[5] = {};
	point3df warpoffset = {0.0f, 0.0f, 0.0f};
	float warpmult = 3.0f;
	float shipBob = 0.0f;
	float shipBobRate = 0.25f;
	float fadeInAlpha = 1.0f;
	bool isDone = false;
	ArcadeTickSource clock;
};

// The scene the callbacks act on.
extern ZPHSurvivalGameOverManager* survivalGameOverManager;
void sgo_init_callback(ZPHSurvivalGameOverManager* manager);
// The full-screen button: shows the alert.
void sgo_showAlertCallback();
// The alert's buttons: 1 "Play Again", 0 "Main Menu"; the alert stays up.
void sgo_AlertCallback(int button);
