// ZPHControlsManager.h
// The control-state blackboard: the player's flight controls between the
// moment an input arrives and the world step that acts on it, plus a model of
// a touch-screen control overlay and a fixed 23-byte controller-state packet.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class VYX;
class VYXGLImage;

// Keyboard, pad and mouse handlers of the flight manager write flags and
// magnitudes here; the frame reads them once per world step and turns them
// into ship commands and HUD targeting requests. The flight manager creates
// the one instance and keeps it for the whole run; main thread only.
//
// The touch overlay (touchDown/touchUp/touchMove, draw) splits the screen into
// quarters: slipstream ring top left, virtual stick bottom left, trigger bottom
// right (drag left arms the missiles, drag up the special) and target scroller
// top right. The game has no touch input and sends no packets: these exist for
// a caller that has.
//
// Positions are overlay pixels (origin bottom left, y up, z 0). Magnitudes:
// throttle 0 upward (50 = full), yaw -50..50 (negative = left), stick
// distance 0..50 on the overlay, stick angle in degrees clockwise from up.
class ZPHControlsManager
{
public:
	// Size of the controller-state packet in bytes.
	static constexpr int CONTROLLER_DATA_LENGTH = 23;
	// Tag byte of a controller-state packet.
	static constexpr signed char CONTROLLER_DATA_TAG = 1;

	// engine: the scene whose context size is the overlay's screen (borrowed,
	// never null, outlives the blackboard). Loads the three trigger icons, which
	// needs the GL context; a missing icon file leaves an empty image that
	// draws nothing.
	explicit ZPHControlsManager(VYX* engine);
	virtual ~ZPHControlsManager();
	ZPHControlsManager(const ZPHControlsManager&) = delete;
	ZPHControlsManager& operator=(const ZPHControlsManager&) = delete;

	// The direct stick: x turns (-1..1, negative = left), y thrusts (0..1,
	// negative counts as 0). Sets the stick's distance, direction and angle and
	// the throttle and yaw; a zero input releases the stick.
	void leftStickInput(float x, float y);
	// The same update for one axis; the other keeps its last value.
	void leftStickInputX(float x);
	void leftStickInputY(float y);
	// Drops the held controls (stick, guns, missile lock, boost, closest-target
	// request); one-shot releases, the scroller and positions stay.
	void clearControls();
	// Advances the trigger icons' fades and the rings' growth; ms is the
	// frame's elapsed time in milliseconds.
	void process(float ms);

	// Touch overlay: x, y in overlay pixels; button identifies the touch, and
	// a control answers only to the identifier that started it.
	void touchDown(int x, int y, int button);
	void touchUp(int x, int y, int button);
	void touchMove(int x, int y, int button);
	// Draws the stick, trigger icons and rings in the current 2D mode. Leaves
	// the blend function at (source alpha, one minus source alpha).
	void draw() const;

	// What draw() sends, worked out from the state, in drawing order: the
	// stick's base and knob while it is held; the trigger, missile and special
	// icons (added onto the scene) while the trigger is held; the slipstream
	// and powerup ring outlines while they show. Pixels, truncated.
	struct OverlayCircle
	{
		int x, y, radius;
		color tint;
		bool filled;
	};
	struct OverlayIcon
	{
		VYXGLImage* image; // owned by the blackboard
		int x, y;          // lower-left corner
		float alpha;
	};
	struct OverlayLayout
	{
		std::vector<OverlayCircle> stick;
		std::vector<OverlayIcon> icons;
		std::vector<OverlayCircle> rings;
	};
	OverlayLayout getOverlayLayout() const;

	// The controller-state packet: version (int32), tag 1, then the stick and
	// trigger state (see the .cpp for the layout). getControllerData returns a
	// malloc'd buffer of getControllerDataLength() bytes that the caller frees
	// with free(); null when out of memory. setControllerData applies a packet
	// of that length only when its version is the configuration's and its tag
	// is 1, and ignores any other.
	int getControllerDataLength() const { return CONTROLLER_DATA_LENGTH; }
	char* getControllerData() const;
	void setControllerData(const char* data);

	bool isLeftStickActive() const { return leftStickActive; }
	void setLeftStickActive(bool on) { leftStickActive = on; }
	float getLeftStickDistance() const { return leftStickDistance; }
	void setLeftStickDistance(float d) { leftStickDistance = d; }
	float getLeftStickAngle() const { return leftStickAngle; }
	void setLeftStickAngle(float a) { leftStickAngle = a; }
	float getThrottleMag() const { return throttleMag; }
	void setThrottleMag(float m) { throttleMag = m; }
	float getYawMag() const { return yawMag; }
	void setYawMag(float m) { yawMag = m; }

	bool isPowerupResetActive() const { return powerupResetActive; }
	void setPowerupResetActive(bool on) { powerupResetActive = on; }
	bool isPowerupReset() const { return powerupReset; }
	void setPowerupReset(bool on) { powerupReset = on; }

	bool isRightTriggerActive() const { return rightTriggerActive; }
	void setRightTriggerActive(bool on) { rightTriggerActive = on; }

	bool isSlipstreamActive() const { return slipstreamActive; }
	void setSlipstreamActive(bool on) { slipstreamActive = on; }
	bool isSlipstreaming() const { return slipstreaming; }
	void setSlipstreaming(bool on) { slipstreaming = on; }
	bool isSlipstreamReset() const { return slipstreamReset; }
	void setSlipstreamReset(bool on) { slipstreamReset = on; }

	// +1 next target, -1 previous, 0 none; the scroller is active while the
	// direction is not 0.
	bool isTargetScrollerActive() const { return targetScrollerActive; }
	int getTargetScrollerDirection() const { return targetScrollerDirection; }
	void setTargetScrollerDirection(int d);
	bool isSelectingClosestTarget() const { return doSelectClosestTarget; }
	void selectClosestTarget(bool on) { doSelectClosestTarget = on; }

	bool isMissilesCancelled() const { return missilesCancelled; }
	void setMissilesCancelled(bool on) { missilesCancelled = on; }
	bool isMissileTriggerActive() const { return missileTriggerActive; }
	void setMissileTriggerActive(bool on) { missileTriggerActive = on; }
	bool isMissileTriggerRelease() const { return missileTriggerRelease; }
	void setMissileTriggerRelease(bool on) { missileTriggerRelease = on; }
	bool isSpecialTriggerActive() const { return specialTriggerActive; }
	void setSpecialTriggerActive(bool on) { specialTriggerActive = on; }
	bool isSpecialTriggerRelease() const { return specialTriggerRelease; }
	void setSpecialTriggerRelease(bool on) { specialTriggerRelease = on; }

	// Bearing in degrees, clockwise from straight up (0 to below 360), of a
	// unit direction in the overlay plane.
	static float stickBearing(point3df direction);

private:
	// One step of dt seconds of an icon's pulse: an alpha of exactly 0 rests;
	// otherwise it rises at upRate per second to 1, then falls at downRate to 0.
	// True when the step was a falling one.
	static bool stepFade(float& alpha, int& direction, float upRate, float downRate, float dt);
	// Grows a ring's drawn radius toward radius while held, shrinks it toward 0
	// otherwise; a full ring takes a third of a second either way.
	static void stepRing(float& drawSize, float radius, bool held, float dt);
	// The rest of a direct stick update once the position is set: distance,
	// throttle (when setThrottle), unit direction, angle, yaw from x (when
	// setYaw), and the release when the distance is 0.
	void updateStick(bool setThrottle, bool setYaw, float x);

	VYX* vyx;
	float throttleMag = 0.0f;
	float yawMag = 0.0f;

	bool leftStickActive = false;
	int leftStickButton = -1;
	point3df leftStickCenter = {0.0f, 0.0f, 0.0f};
	point3df leftStickPos = {0.0f, 0.0f, 0.0f};
	float leftStickDistance = 0.0f;
	float leftStickAngle = 0.0f;

	bool powerupResetActive = false;
	bool powerupReset = false;
	int powerupResetButton = -1;
	point3df powerupResetCenter = {0.0f, 0.0f, 0.0f};
	point3df powerupResetPos = {0.0f, 0.0f, 0.0f};
	float powerupResetRadius = 75.0f;
	float powerupResetDrawSize = 0.0f;

	bool targetScrollerActive = false;
	int targetScrollerDirection = 0;
	point3df targetScrollerCenter = {0.0f, 0.0f, 0.0f};
	point3df targetScrollerPos = {0.0f, 0.0f, 0.0f};
	int targetScrollerButton = -1;
	bool doSelectClosestTarget = false;

	bool rightTriggerActive = false;
	int rightTriggerButton = -1;
	point3df rightTriggerCenter = {0.0f, 0.0f, 0.0f};
	point3df rightTriggerPos = {0.0f, 0.0f, 0.0f};

	bool slipstreamActive = false;
	bool slipstreaming = false;
	bool slipstreamReset = false;
	int slipstreamButton = -1;
	point3df slipstreamCenter; // top-left corner, set from the context height
	point3df slipstreamPos;
	float slipstreamRadius = 75.0f;
	float slipstreamDrawSize = 0.0f;

	bool missileTriggerActive = false;
	bool missileTriggerRelease = false;
	int missileTriggerButton = -1;
	bool missilesCancelled = false;
	bool specialTriggerActive = false;
	bool specialTriggerRelease = false;
	int specialTriggerButton = -1;

	std::unique_ptr<VYXGLImage> rightTriggerImg;
	std::unique_ptr<VYXGLImage> missileTriggerImg;
	std::unique_ptr<VYXGLImage> specialTriggerImg;
	// Icon opacity 0..1, fading in (+1) or out (-1), rates per second.
	float rightTriggerAlpha = 0.0f;
	float missileTriggerAlpha = 0.0f;
	float specialTriggerAlpha = 0.0f;
	int rightTriggerAlphaDirection = 1;
	int missileTriggerAlphaDirection = 1;
	int specialTriggerAlphaDirection = 1;
	float rightTriggerAlphaUpRate = 8.0f;
	float missileTriggerAlphaUpRate = 8.0f;
	float specialTriggerAlphaUpRate = 8.0f;
	float rightTriggerAlphaDownRate = 2.0f;
	float missileTriggerAlphaDownRate = 2.0f;
	float specialTriggerAlphaDownRate = 2.0f;
};
