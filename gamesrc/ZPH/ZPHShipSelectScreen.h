// ZPHShipSelectScreen.h
// The arcade survival mode's "Fighter Selection" screen: every fighter turns
// above a projector stand, one at a time, with its texts and five bars that
// compare it with the best of all fighters; arrows step through the fighters
// and "Launch" ends the screen.
#pragma once

#include "ZPH/arcadehelper.h"

#include <memory>
#include <mutex>
#include <vector>

class COAL;
class GUILabel;
class GUIPageManager;
class GUIPowerBar;
class GUITextView;
class TQEventQueue;
class VYX;
class ZPHPlayerShip;

// A self-contained screen with its own scene, page manager and input drain.
// A caller constructs it (after start-up has made the configuration, the
// window, the fonts, the input lock and the event queue), calls draw once per
// frame until it returns true, then reads getSelectedShip. Nothing in the
// game constructs it. Main thread; draw takes the input lock for its drain,
// so the caller must not hold it.
//
// The screen works in a frame turned a quarter turn against the window: its
// scene's context is the window's height wide and its width high. On a
// landscape window it draws stretched and pointer hits miss; a square window
// shows it as laid out.
class ZPHShipSelectScreen
{
public:
	ZPHShipSelectScreen();
	virtual ~ZPHShipSelectScreen();
	ZPHShipSelectScreen(const ZPHShipSelectScreen&) = delete;
	ZPHShipSelectScreen& operator=(const ZPHShipSelectScreen&) = delete;

	// Appends every fighter of the ships folder (name order) and raises the
	// five best values to theirs.
	void loadShips();
	// Builds the page "Main" and places the fighters, camera and light.
	void init();
	// Steps the shown fighter by step (wrapping both ways) and shows its texts
	// and bars. Without fighters nothing is shown and the bars stay empty.
	void setShip(int step);
	int getSelectedShip() const { return selectedShip; }
	void setIsDone(bool done) { isDone = done; }
	// One frame: turns the fighter, draws the scene and the page, drains the
	// input queue. Returns true once "Launch" was released, and ever after.
	bool draw();

	// The clock draw reads (getTicks unless a test puts its own in place).
	void setClock(ArcadeTickSource ticks) { clock = ticks; }

	// For tests: the fighters, the best values and the widgets.
	int getNumShips() const { return static_cast<int>(ships.size()); }
	ZPHPlayerShip* getShip(int i) const;
	float getShipAngleY() const { return shipAngleY; }
	float getMaxVelocity() const { return maxVelocity; }
	float getMaxAccel() const { return maxAccel; }
	float getMaxTurnRate() const { return maxTurnRate; }
	float getMaxShield() const { return maxShield; }
	float getMaxHull() const { return maxHull; }
	GUIPowerBar* getSpeedBar() const { return speedBar; }
	GUIPowerBar* getAccelBar() const { return accelBar; }
	GUIPowerBar* getTurnBar() const { return turnBar; }
	GUIPowerBar* getShieldBar() const { return shieldBar; }
	GUIPowerBar* getArmorBar() const { return armorBar; }
	GUILabel* getNameLabel() const { return nameLabel; }
	GUILabel* getManufacturerLabel() const { return manufacturerLabel; }
	GUILabel* getLengthLabel() const { return lengthLabel; }
	GUILabel* getWingspanLabel() const { return wingspanLabel; }
	GUITextView* getDescriptionText() const { return shipDescriptionText; }
	GUIPageManager* getPageManager() const { return ui.get(); }
	VYX* getScene() const { return vyx.get(); }

private:
	// The projector stand under the fighter ("Error loading model." without it).
	void loadProjector();
	// A bar with its small caption above it, and a fighter text with its caption.
	GUIPowerBar* addBar(int x, int y, int w, const char* caption);
	GUILabel* addText(int y, const char* caption);

	COAL* audio;
	TQEventQueue* uiEventQueue;
	std::mutex* sp_lock;
	std::unique_ptr<VYX> vyx;
	float lastOrientation;
	bool isDone = false;
	std::vector<std::unique_ptr<ZPHPlayerShip>> ships;
	int selectedShip = 0;
	float shipAngleY = 0.0f;
	float maxAccel = 0.0f;
	float maxVelocity = 0.0f;
	float maxTurnRate = 0.0f;
	float maxShield = 0.0f;
	float maxHull = 0.0f;
	std::unique_ptr<GUIPageManager> ui;
	// The widgets belong to the page manager's page.
	GUITextView* shipDescriptionText = nullptr;
	GUIPowerBar* speedBar = nullptr;
	GUIPowerBar* accelBar = nullptr;
	GUIPowerBar* turnBar = nullptr;
	GUIPowerBar* shieldBar = nullptr;
	GUIPowerBar* armorBar = nullptr;
	GUILabel* nameLabel = nullptr;
	GUILabel* manufacturerLabel = nullptr;
	GUILabel* lengthLabel = nullptr;
	GUILabel* wingspanLabel = nullptr;
	float current = 0.0f;
	float last = 0.0f;
	float timeSinceLastFrame = 0.0f;
	float elapsed = 0.0f;
	ArcadeTickSource clock;
};

// The screen the button callbacks act on.
extern ZPHShipSelectScreen* shipSelectScreen;
void init_callback(ZPHShipSelectScreen* screen);
// The right arrow (next fighter), the left arrow (previous) and "Launch".
void nextShipCallback();
void prevShipCallback();
void launchCallback();
