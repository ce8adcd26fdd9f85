// ZPHControlsManager.cpp
// The flight controls' blackboard: stick updates, icon and ring animation, the
// touch overlay and the controller-state packet.
#include "ZPH/ZPHControlsManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The overlay stick's full deflection and knob, and the other touch limits,
// in pixels.
constexpr float STICK_RANGE = 50.0f;
constexpr float STICK_MIN_CENTRE = 50.0f;
constexpr int STICK_BASE_RADIUS = 50;
constexpr int STICK_KNOB_RADIUS = 25;
constexpr float TRIGGER_ARM_DISTANCE = 50.0f;
constexpr float SCROLLER_DEAD_ZONE = 10.0f;
// A direct stick input of 1 is worth this much distance, throttle and yaw.
constexpr float STICK_INPUT_SCALE = 50.0f;
// Alpha at which a trigger touch starts its icon's pulse, and the alpha the
// falling trigger icon passes when the missile and special icons start theirs.
constexpr float PULSE_START_ALPHA = 0.25f;
constexpr float PULSE_CHAIN_ALPHA = 0.75f;

// Packet layout: offsets of each value.
constexpr int PACKET_VERSION = 0;
constexpr int PACKET_TAG = 4;
constexpr int PACKET_STICK_ACTIVE = 5;
constexpr int PACKET_STICK_DISTANCE = 6;
constexpr int PACKET_STICK_ANGLE = 10;
constexpr int PACKET_RIGHT_TRIGGER = 14;
constexpr int PACKET_MISSILE_ACTIVE = 15;
constexpr int PACKET_MISSILE_RELEASE = 16;
constexpr int PACKET_SPECIAL_ACTIVE = 17;
constexpr int PACKET_SPECIAL_RELEASE = 18;
constexpr int PACKET_SLIPSTREAMING = 19;
constexpr int PACKET_SLIPSTREAM_ACTIVE = 20;
constexpr int PACKET_POWERUP_ACTIVE = 21;
constexpr int PACKET_POWERUP_RESET = 22;

// The configuration's version, which packets must carry. The configuration
// exists from start-up on; without one the version is the default, 0.
int configVersion()
{
	const ConfigManager* config = getConfigManager();
	return config ? config->getVersion() : 0;
}

std::unique_ptr<VYXGLImage> loadIcon(const char* path)
{
	auto image = std::make_unique<VYXGLImage>();
	image->loadTGA(loadFromHomeDir(path).c_str());
	return image;
}

bool readFlag(const char* data, int offset)
{
	return data[offset] != 0;
}
} // namespace

ZPHControlsManager::ZPHControlsManager(VYX* engine)
	: vyx(engine)
	, slipstreamCenter{50.0f, static_cast<float>(engine->getContextHeight()) - 50.0f, 0.0f}
	, slipstreamPos(slipstreamCenter)
	, rightTriggerImg(loadIcon("/assets/images/ui/right-trigger.tga"))
	, missileTriggerImg(loadIcon("/assets/images/ui/missile-trigger.tga"))
	, specialTriggerImg(loadIcon("/assets/images/ui/special-trigger.tga"))
{
}

ZPHControlsManager::~ZPHControlsManager() = default;

float ZPHControlsManager::stickBearing(point3df direction)
{
	// The maths angle turned so that up is 0, in double, kept as a float.
	const double pi = 3.14159265358979323846;
	float a = static_cast<float>(
		(std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)) - pi / 2.0) * 180.0 / pi);
	// 0 - a rather than -a so that straight up is +0, not -0.
	return a <= 0.0f ? 0.0f - a : 270.0f + (90.0f - a);
}

void ZPHControlsManager::leftStickInput(float x, float y)
{
	leftStickActive = true;
	leftStickCenter.x = 0.0f;
	leftStickCenter.y = 0.0f;
	leftStickPos = {x, y, 0.0f};
	updateStick(true, true, x);
}

void ZPHControlsManager::leftStickInputX(float x)
{
	leftStickActive = true;
	leftStickCenter.x = 0.0f;
	leftStickPos.x = x;
	leftStickPos.z = 0.0f;
	updateStick(false, true, x);
}

void ZPHControlsManager::leftStickInputY(float y)
{
	leftStickActive = true;
	leftStickCenter.y = 0.0f;
	leftStickPos.y = y;
	leftStickPos.z = 0.0f;
	updateStick(true, false, 0.0f);
}

void ZPHControlsManager::updateStick(bool setThrottle, bool setYaw, float x)
{
	// Distance and throttle have no upper limit on this path: a diagonal or an
	// oversized input reads past 50.
	leftStickDistance = distance(leftStickCenter, leftStickPos) * STICK_INPUT_SCALE;
	if (setThrottle)
	{
		throttleMag = std::max(0.0f, leftStickPos.y - leftStickCenter.y) * STICK_INPUT_SCALE;
	}
	leftStickPos = normal3d(leftStickPos);
	leftStickAngle = stickBearing(leftStickPos);
	if (setYaw)
	{
		yawMag = std::clamp(x * STICK_INPUT_SCALE, -STICK_INPUT_SCALE, STICK_INPUT_SCALE);
	}
	if (leftStickDistance == 0.0f)
	{
		leftStickActive = false;
		yawMag = 0.0f;
		throttleMag = 0.0f;
		leftStickPos = vec_zero;
		leftStickAngle = 0.0f;
	}
}

void ZPHControlsManager::clearControls()
{
	missileTriggerActive = false;
	rightTriggerActive = false;
	leftStickActive = false;
	slipstreamActive = false;
	slipstreaming = false;
	doSelectClosestTarget = false;
	leftStickDistance = 0.0f;
	yawMag = 0.0f;
	throttleMag = 0.0f;
}

void ZPHControlsManager::setTargetScrollerDirection(int d)
{
	targetScrollerDirection = d;
	targetScrollerActive = (d != 0);
}

bool ZPHControlsManager::stepFade(float& alpha, int& direction, float upRate, float downRate, float dt)
{
	if (alpha == 0.0f)
	{
		return false;
	}
	if (direction == 1)
	{
		alpha += upRate * dt;
		if (alpha >= 1.0f)
		{
			alpha = 1.0f;
			direction = -1;
		}
		return false;
	}
	if (direction == -1)
	{
		alpha -= downRate * dt;
		return true;
	}
	return false;
}

void ZPHControlsManager::stepRing(float& drawSize, float radius, bool held, float dt)
{
	if (held && drawSize < radius)
	{
		drawSize = std::min(radius, drawSize + 3.0f * radius * dt);
	}
	else if (!held && drawSize > 0.0f)
	{
		drawSize = std::max(0.0f, drawSize - 3.0f * radius * dt);
	}
}

void ZPHControlsManager::process(float ms)
{
	const float dt = ms / 1000.0f;

	// The trigger icon's fade-out sets off the missile and special icons once
	// it is back at three quarters, unless they are already pulsing.
	if (stepFade(rightTriggerAlpha, rightTriggerAlphaDirection, rightTriggerAlphaUpRate, rightTriggerAlphaDownRate, dt))
	{
		if (rightTriggerAlpha <= PULSE_CHAIN_ALPHA && missileTriggerAlpha == 0.0f && specialTriggerAlpha == 0.0f)
		{
			missileTriggerAlpha = PULSE_START_ALPHA;
			missileTriggerAlphaDirection = 1;
			specialTriggerAlpha = PULSE_START_ALPHA;
			specialTriggerAlphaDirection = 1;
		}
		if (rightTriggerAlpha <= 0.0f)
		{
			rightTriggerAlpha = 0.0f;
			rightTriggerAlphaDirection = 1;
		}
	}
	if (stepFade(missileTriggerAlpha, missileTriggerAlphaDirection, missileTriggerAlphaUpRate,
				 missileTriggerAlphaDownRate, dt) &&
		missileTriggerAlpha <= 0.0f)
	{
		missileTriggerAlpha = 0.0f;
		missileTriggerAlphaDirection = 1;
	}
	if (stepFade(specialTriggerAlpha, specialTriggerAlphaDirection, specialTriggerAlphaUpRate,
				 specialTriggerAlphaDownRate, dt) &&
		specialTriggerAlpha <= 0.0f)
	{
		specialTriggerAlpha = 0.0f;
		specialTriggerAlphaDirection = 1;
	}

	stepRing(slipstreamDrawSize, slipstreamRadius, slipstreamActive, dt);
	stepRing(powerupResetDrawSize, powerupResetRadius, powerupResetActive, dt);
}

void ZPHControlsManager::touchDown(int x, int y, int button)
{
	// The middle lines belong to no quarter.
	const int midX = vyx->getContextWidth() / 2;
	const int midY = vyx->getContextHeight() / 2;
	const float fx = static_cast<float>(x);
	const float fy = static_cast<float>(y);

	// Top left: the slipstream ring, centred where the touch lands; the boost
	// starts only when the drag leaves the ring.
	if (!slipstreamActive && x < midX && y > midY)
	{
		slipstreamActive = true;
		slipstreamButton = button;
		slipstreamCenter = {fx, fy, 0.0f};
	}
	// Bottom left: the stick, kept far enough from the edges for its base.
	if (!leftStickActive && x < midX && y < midY)
	{
		leftStickCenter = {std::max(fx, STICK_MIN_CENTRE), std::max(fy, STICK_MIN_CENTRE), 0.0f};
		leftStickActive = true;
		leftStickButton = button;
	}
	// Bottom right: the gun trigger, whose icon starts its pulse.
	if (!rightTriggerActive && x > midX && y < midY)
	{
		rightTriggerCenter = {fx, fy, 0.0f};
		rightTriggerPos = rightTriggerCenter;
		rightTriggerActive = true;
		rightTriggerButton = button;
		rightTriggerAlpha = PULSE_START_ALPHA;
		rightTriggerAlphaDirection = 1;
	}
	// Top right: the target scroller; its direction comes with the drag.
	if (!targetScrollerActive && x > midX && y > midY)
	{
		targetScrollerCenter = {fx, fy, 0.0f};
		targetScrollerPos = targetScrollerCenter;
		targetScrollerActive = true;
		targetScrollerButton = button;
	}
}

void ZPHControlsManager::touchUp(int x, int y, int button)
{
	if (leftStickActive && leftStickButton == button)
	{
		leftStickActive = false;
		leftStickPos = leftStickCenter;
		leftStickDistance = 0.0f;
		yawMag = 0.0f;
		throttleMag = 0.0f;
	}
	if (rightTriggerActive && rightTriggerButton == button)
	{
		rightTriggerActive = false;
	}
	// An armed missile or special trigger fires on release.
	if (missileTriggerActive && missileTriggerButton == button)
	{
		missileTriggerRelease = true;
		missileTriggerActive = false;
	}
	if (specialTriggerActive && specialTriggerButton == button)
	{
		specialTriggerRelease = true;
		specialTriggerActive = false;
	}
	if (slipstreamActive && slipstreamButton == button)
	{
		slipstreamActive = false;
		slipstreaming = false;
	}
	if (powerupResetActive && powerupResetButton == button)
	{
		powerupResetActive = false;
		if (distance(powerupResetCenter, powerupResetPos) > powerupResetRadius)
		{
			powerupReset = true;
		}
	}
	if (targetScrollerActive && targetScrollerButton == button)
	{
		targetScrollerActive = false;
		targetScrollerDirection = 0;
	}
}

void ZPHControlsManager::touchMove(int x, int y, int button)
{
	const float fx = static_cast<float>(x);
	const float fy = static_cast<float>(y);

	// Leaving the ring switches the boost on, coming back inside switches it
	// off; the reset flag records each switch-on for the caller.
	if (slipstreamActive && slipstreamButton == button)
	{
		slipstreamPos.x = fx;
		slipstreamPos.y = fy;
		float d = distance(slipstreamCenter, slipstreamPos);
		if (d > slipstreamRadius && !slipstreaming)
		{
			slipstreaming = true;
			slipstreamReset = true;
		}
		else if (d <= slipstreamRadius && slipstreaming)
		{
			slipstreaming = false;
		}
	}
	if (leftStickActive && leftStickButton == button)
	{
		leftStickPos = {fx, fy, 0.0f};
		leftStickDistance = std::min(distance(leftStickCenter, leftStickPos), STICK_RANGE);
		throttleMag = std::clamp(fy - leftStickCenter.y, 0.0f, STICK_RANGE);
		leftStickPos = normal3d({fx - leftStickCenter.x, fy - leftStickCenter.y, 0.0f});
		leftStickAngle = stickBearing(leftStickPos);
		yawMag = std::clamp(fx - leftStickCenter.x, -STICK_RANGE, STICK_RANGE);
	}
	// Dragging the trigger left arms the missiles, up arms the special; only
	// the first armed of the two counts. Falling back inside a threshold
	// disarms that trigger without a release, so nothing is launched.
	if (rightTriggerActive && rightTriggerButton == button)
	{
		rightTriggerPos = {fx, fy, 0.0f};
		const float left = rightTriggerCenter.x - fx;
		if (left > TRIGGER_ARM_DISTANCE && !specialTriggerActive)
		{
			missileTriggerActive = true;
			missileTriggerButton = rightTriggerButton;
		}
		else if (left <= TRIGGER_ARM_DISTANCE)
		{
			missileTriggerActive = false;
			missilesCancelled = true;
		}
		const float up = fy - rightTriggerCenter.y;
		if (up > TRIGGER_ARM_DISTANCE && !missileTriggerActive)
		{
			specialTriggerActive = true;
			specialTriggerButton = rightTriggerButton;
		}
		else if (up <= TRIGGER_ARM_DISTANCE)
		{
			specialTriggerActive = false;
		}
	}
	if (powerupResetActive && powerupResetButton == button)
	{
		powerupResetPos = {fx, fy, 0.0f};
	}
	if (targetScrollerActive && targetScrollerButton == button)
	{
		targetScrollerPos = {fx, fy, 0.0f};
		if (std::fabs(fx - targetScrollerCenter.x) > SCROLLER_DEAD_ZONE)
		{
			targetScrollerDirection = fx > targetScrollerCenter.x ? 1 : -1;
		}
	}
}

ZPHControlsManager::OverlayLayout ZPHControlsManager::getOverlayLayout() const
{
	OverlayLayout layout;
	if (leftStickActive)
	{
		point3df knob = leftStickCenter + leftStickPos * leftStickDistance;
		layout.stick.push_back({static_cast<int>(leftStickCenter.x), static_cast<int>(leftStickCenter.y),
								STICK_BASE_RADIUS, setColor(0.5f, 0.5f, 0.5f, 0.25f), true});
		layout.stick.push_back({static_cast<int>(knob.x), static_cast<int>(knob.y), STICK_KNOB_RADIUS,
								setColor(0.8f, 0.8f, 0.8f, 0.25f), true});
	}
	// The trigger icon under the touch, the missile icon directly left of it
	// and the special icon above it.
	if (rightTriggerActive)
	{
		const int cx = static_cast<int>(rightTriggerCenter.x);
		const int cy = static_cast<int>(rightTriggerCenter.y);
		const int triggerW = rightTriggerImg->getWidth();
		const int triggerH = rightTriggerImg->getHeight();
		layout.icons.push_back({rightTriggerImg.get(), cx - triggerW / 2, cy - triggerH / 2, rightTriggerAlpha});
		layout.icons.push_back({missileTriggerImg.get(), cx - triggerW / 2 - missileTriggerImg->getWidth(),
								cy - missileTriggerImg->getHeight() / 2, missileTriggerAlpha});
		layout.icons.push_back({specialTriggerImg.get(), cx - specialTriggerImg->getWidth() / 2,
								cy - triggerH / 2 + specialTriggerImg->getHeight(), specialTriggerAlpha});
	}
	const color ringTint = setColor(0.75f, 0.75f, 0.75f, 0.5f);
	if (slipstreamDrawSize > 0.0f)
	{
		layout.rings.push_back({static_cast<int>(slipstreamCenter.x), static_cast<int>(slipstreamCenter.y),
								static_cast<int>(slipstreamDrawSize), ringTint, false});
	}
	if (powerupResetDrawSize > 0.0f)
	{
		layout.rings.push_back({static_cast<int>(powerupResetCenter.x), static_cast<int>(powerupResetCenter.y),
								static_cast<int>(powerupResetDrawSize), ringTint, false});
	}
	return layout;
}

void ZPHControlsManager::draw() const
{
	auto drawShape = [](const OverlayCircle& c)
	{
		glColor4f(c.tint.r, c.tint.g, c.tint.b, c.tint.a);
		if (c.filled)
		{
			drawCircleFilled(c.x, c.y, c.radius);
		}
		else
		{
			drawCircle(c.x, c.y, c.radius);
		}
	};
	OverlayLayout layout = getOverlayLayout();
	for (const OverlayCircle& c : layout.stick)
	{
		drawShape(c);
	}
	// The icons are added onto the scene, so they glow.
	if (!layout.icons.empty())
	{
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		for (const OverlayIcon& icon : layout.icons)
		{
			icon.image->setPos(icon.x, icon.y);
			icon.image->drawAlpha(icon.alpha);
		}
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}
	for (const OverlayCircle& c : layout.rings)
	{
		drawShape(c);
	}
}

char* ZPHControlsManager::getControllerData() const
{
	char* data = static_cast<char*>(std::calloc(CONTROLLER_DATA_LENGTH, 1));
	if (!data)
	{
		std::printf("getControllerData: out of memory for a %i-byte packet\n", CONTROLLER_DATA_LENGTH);
		return nullptr;
	}
	const int version = configVersion();
	std::memcpy(data + PACKET_VERSION, &version, sizeof(version));
	data[PACKET_TAG] = CONTROLLER_DATA_TAG;
	std::memcpy(data + PACKET_STICK_ACTIVE, &leftStickActive, 1);
	std::memcpy(data + PACKET_STICK_DISTANCE, &leftStickDistance, sizeof(float));
	std::memcpy(data + PACKET_STICK_ANGLE, &leftStickAngle, sizeof(float));
	std::memcpy(data + PACKET_RIGHT_TRIGGER, &rightTriggerActive, 1);
	std::memcpy(data + PACKET_MISSILE_ACTIVE, &missileTriggerActive, 1);
	std::memcpy(data + PACKET_MISSILE_RELEASE, &missileTriggerRelease, 1);
	std::memcpy(data + PACKET_SPECIAL_ACTIVE, &specialTriggerActive, 1);
	std::memcpy(data + PACKET_SPECIAL_RELEASE, &specialTriggerRelease, 1);
	std::memcpy(data + PACKET_SLIPSTREAMING, &slipstreaming, 1);
	std::memcpy(data + PACKET_SLIPSTREAM_ACTIVE, &slipstreamActive, 1);
	std::memcpy(data + PACKET_POWERUP_ACTIVE, &powerupResetActive, 1);
	std::memcpy(data + PACKET_POWERUP_RESET, &powerupReset, 1);
	return data;
}

void ZPHControlsManager::setControllerData(const char* data)
{
	if (!data)
	{
		return;
	}
	int version;
	std::memcpy(&version, data + PACKET_VERSION, sizeof(version));
	if (version != configVersion() || static_cast<signed char>(data[PACKET_TAG]) != CONTROLLER_DATA_TAG)
	{
		return;
	}
	float stickDistance;
	float stickAngle;
	std::memcpy(&stickDistance, data + PACKET_STICK_DISTANCE, sizeof(float));
	std::memcpy(&stickAngle, data + PACKET_STICK_ANGLE, sizeof(float));
	setLeftStickActive(readFlag(data, PACKET_STICK_ACTIVE));
	setLeftStickDistance(stickDistance);
	setLeftStickAngle(stickAngle);
	setRightTriggerActive(readFlag(data, PACKET_RIGHT_TRIGGER));
	setMissileTriggerActive(readFlag(data, PACKET_MISSILE_ACTIVE));
	setMissileTriggerRelease(readFlag(data, PACKET_MISSILE_RELEASE));
	setSpecialTriggerActive(readFlag(data, PACKET_SPECIAL_ACTIVE));
	setSpecialTriggerRelease(readFlag(data, PACKET_SPECIAL_RELEASE));
	setSlipstreaming(readFlag(data, PACKET_SLIPSTREAMING));
	setSlipstreamActive(readFlag(data, PACKET_SLIPSTREAM_ACTIVE));
	setPowerupResetActive(readFlag(data, PACKET_POWERUP_ACTIVE));
	setPowerupReset(readFlag(data, PACKET_POWERUP_RESET));
}
