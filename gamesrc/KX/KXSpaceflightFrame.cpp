// KXSpaceflightFrame.cpp
// One frame of the flight manager: the elapsed time and its three 1/60 s
// timers, the world update in its fixed order, the player's controls, and the
// input drain that turns queued events into page, view and flight actions.
#include "Config/ConfigManager.h"
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "Config/confighelper.h"
#include "Events/JoyButtonEvent.h"
#include "Events/JoystickEvent.h"
#include "Events/KeyEvent.h"
#include "Events/MouseWheelEvent.h"
#include "Events/TQEventQueue.h"
#include "Events/TouchEvent.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameConsole.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXHitManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXMissileManager.h"
#include "KX/KXMissionManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "KXSpaceflightManager.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Music/MusicQueue.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXLensFlare.h"
#include "ZPH/ZPH3DExplosionManager.h"
#include "ZPH/ZPHControlsManager.h"
#include "ZPH/ZPHDustManager.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"
#include "glsetup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The title screen's galaxy turns this many degrees a second.
const float TITLE_GALAXY_DEGREES_PER_SECOND = 2.5f;
// The frame-rate line is rewritten every this many drawn frames.
const unsigned int FRAME_RATE_FRAMES = 30;
// Holding a target key cycles again after this many seconds.
const float TARGET_SCROLL_SECONDS = 0.25f;
} // namespace

int KXSpaceflightManager::draw()
{
	// The projection follows the screen's orientation.
	if (getOrientation() != lastOrientation)
	{
		lastOrientation = getOrientation();
		setDefaultProjectionMatrix(static_cast<float>(vyx->getContextWidth()),
								   static_cast<float>(vyx->getContextHeight()));
	}
	measureElapsed();
	timeSinceLastFrame += eover1k;
	timeSinceLastInput += eover1k;

	ui->process(elapsed);
	music->process(elapsed);
	if (drawTitle)
	{
		titleGalaxyAngle = -TITLE_GALAXY_DEGREES_PER_SECOND * eover1k;
		starMap->changeYaw(titleGalaxyAngle);
	}
	if (!paused && !drawTitle)
	{
		processWorld();
	}
	// The star map animates while it is open, with the world paused.
	if (viewStarMap)
	{
		starMap->process(elapsed);
	}

	if (frames == FRAME_RATE_FRAMES)
	{
		const float seconds = static_cast<float>(current - lastframes) / static_cast<float>(clocks_per_sec);
		char line[1024];
		std::snprintf(line, sizeof line, "Vantrel %i.%i.%i BETA FPS %.2f\n", gameManager->getVersionMajor(),
					  gameManager->getVersionMinor(), gameManager->getVersionRevision(),
					  static_cast<float>(FRAME_RATE_FRAMES) / seconds);
		txtbuf = line;
		lastframes = current;
		frames = 0;
	}

	bool tookInput = false;
	if (timeSinceLastInput >= inputrate)
	{
		timeSinceLastInput = 0.0f;
		drainInput();
		tookInput = true;
	}
	if (timeSinceLastFrame >= framerate)
	{
		frames++;
		drawUpdate = true;
		timeSinceLastFrame = 0.0f;
		drawMaster();
	}
	else
	{
		drawUpdate = false;
	}
	// A call with nothing to draw or read gives the processor back briefly
	// instead of spinning flat out; the next call measures its own time.
	if (!drawUpdate && !tookInput && idle)
	{
		idle();
	}
	return returnState;
}

void KXSpaceflightManager::measureElapsed()
{
	current = ticks();
	elapsed = static_cast<float>(current - last) / static_cast<float>(clocks_per_usec);
	if (elapsed > 0.0f)
	{
		last = current;
	}
	eover1k = elapsed / 1000.0f;
	// A stall (a slow load, a debugger) is dropped, not made up.
	if (eover1k > 1.0f)
	{
		std::printf("PROCESS GREATER THAN ONE SECOND!\n");
		eover1k = 0.0f;
		elapsed = 0.0f;
	}
}

void KXSpaceflightManager::trace(const char* call) const
{
	if (stepObserver)
	{
		stepObserver(call);
	}
}

void KXSpaceflightManager::processWorld()
{
	const float ms = elapsed;
	timeSinceLastGameLogic += eover1k;

	trace("ticker");
	gameManager->getMessageLog()->process(ms);
	trace("missions");
	missionManager->process(ms);
	trace("physics");
	physics->process(ms);
	trace("ships");
	ships->process(ms);
	trace("camera");
	doCameraZoom();

	// Trails and dust at most 60 times a second, with the time gathered.
	if (timeSinceLastGameLogic >= logicrate)
	{
		const float gathered = timeSinceLastGameLogic;
		timeSinceLastGameLogic = 0.0f;
		trace("trails");
		trails->process(1000.0f * gathered);
		trace("dust");
		dust->process(1000.0f * gathered);
	}

	trace("shots");
	shots->process(ms);
	trace("beams");
	beams->process(ms);
	trace("missiles");
	missiles->process(ms);
	trace("hud");
	hud->process(ms);
	trace("system");
	systemManager->process(ms);
	trace("flare");
	lensFlare->process(ms);
	if (isJumpingOut())
	{
		trace("jumpOut");
		doJumpOut(ms);
	}
	if (isJumpingIn())
	{
		trace("jumpIn");
		doJumpIn(ms);
	}
	if (viewStation)
	{
		trace("station");
		stationView->process(ms);
	}
	// The throttle key reaches full thrust half a second after it goes down.
	if (thrustKeyActive && thrustKeyTimer < 1.0f)
	{
		thrustKeyTimer = std::min(1.0f, thrustKeyTimer + 2.0f * eover1k);
	}
	trace("npcs");
	npcs->process(ms);
	trace("explosions");
	explosions->process(ms);
	trace("explosions3d");
	threeDeeExplosions->process(ms);
	trace("hits");
	// Projectiles stop at the stations of whichever system is current (it
	// changes with a jump).
	hitManager->setStations(systemManager->getStationManager());
	hitManager->check();
	trace("junk");
	spaceJunk->process(ms);
	if (thrustKeyActive || leftKeyActive || rightKeyActive || mouseControlActive)
	{
		trace("controlState");
		processControlState();
	}
	trace("controls");
	controls->process(ms);
	trace("clock");
	gameManager->process(ms);

	processPlayerControls();

	// Last: every message sent during this update reaches its listeners.
	trace("bus");
	gameManager->getMessageQueue()->process(ms);
}

void KXSpaceflightManager::processPlayerControls()
{
	KXShipObject* player = getPlayerShip();

	// Closest hostile target on request.
	if (controls->isSelectingClosestTarget())
	{
		trace("closestTarget");
		if (audio)
		{
			audio->playSound(enemy_select_sound, 1.0f, 1.0f);
		}
		controls->selectClosestTarget(false);
		hud->selectClosestEnemyTarget();
	}

	// Target cycling: at once, then every quarter second while held.
	if (!controls->isTargetScrollerActive())
	{
		timeSinceLastScroll = 0.0f;
	}
	else if (controls->getTargetScrollerDirection() != 0)
	{
		if (timeSinceLastScroll > 0.0f)
		{
			timeSinceLastScroll = std::max(0.0f, timeSinceLastScroll - eover1k);
		}
		if (timeSinceLastScroll == 0.0f)
		{
			trace("cycleTarget");
			if (audio)
			{
				audio->playSound(enemy_select_sound, 1.0f, 1.0f);
			}
			timeSinceLastScroll = TARGET_SCROLL_SECONDS;
			hud->cycleTarget(controls->getTargetScrollerDirection());
		}
	}

	if (!player)
	{
		return;
	}
	// The slipstream boost holds the turn; near a hazard it switches off.
	if (isBoosting)
	{
		player->turnShip(0.0f);
		player->setBoosting(true);
		if (player->isNearHazard())
		{
			controls->setSlipstreamActive(false);
			controls->setSlipstreaming(false);
		}
	}
	else
	{
		player->setBoosting(false);
	}

	// The warp cloud streams past while the boost is on.
	if (player->getCurBoostMultiplier() > 1.0f)
	{
		const float ratio = player->getCurBoostMultiplier() / player->getMaxBoostMultiplier();
		warpMove -= eover1k * ratio * 40.0f;
		if (warpMove < -warpOffset)
		{
			warpMove = 0.0f;
		}
	}

	// The stick's thrust and turn, every step while it is held.
	if (controls->isLeftStickActive())
	{
		if (controls->getThrottleMag() >= 0.0f)
		{
			player->setThrust(controls->getThrottleMag() / 50.0f);
		}
		player->turnShip(controls->getYawMag() / 50.0f);
	}
	isBoosting = controls->isSlipstreaming();

	// Low-hull alarm: no shields and less than half the hull, in flight.
	if (player->getCurShields() == 0 && player->getCurHull() < player->getMaxHull() * 0.5f && !viewStation &&
		!viewStarMap)
	{
		timeSinceLastAlarmSound += eover1k;
		if (timeSinceLastAlarmSound >= alarmSoundRate)
		{
			timeSinceLastAlarmSound = 0.0f;
			trace("alarm");
			if (audio)
			{
				audio->playSound(alarm_sound, 1.0f, 1.0f);
			}
		}
	}

	// Steering while leaving a station takes the controls at once; a launch
	// still waiting for its bay is not touched, or the ship would stay
	// docked without a station.
	if (ships->isShipUndocking(0) && !ships->isShipDocked(0) && controls->isLeftStickActive())
	{
		ships->completeUndocking(0);
	}

	// Missiles lock on the HUD's selection while the trigger is held and
	// launch when it is let go.
	if (controls->isMissileTriggerActive())
	{
		player->setMissileTarget(hud->getSelectedTargetIdx(), hud->getSelectedTargetType());
		player->lockMissiles(true);
	}
	if (controls->isMissileTriggerRelease())
	{
		trace("launch");
		player->lockMissiles(false);
		player->fireMissiles(true);
		controls->setMissileTriggerRelease(false);
		controls->setMissileTriggerActive(false);
	}
	// A released special trigger has no use in this game.
	controls->setSpecialTriggerRelease(false);

	// The guns fire while the trigger alone is held.
	player->fireGuns(false);
	if (controls->isRightTriggerActive() && !controls->isMissileTriggerActive() && !controls->isSpecialTriggerActive())
	{
		player->fireGuns(true);
	}
}

void KXSpaceflightManager::processControlState()
{
	const float throttle = thrustKeyActive ? thrustKeyTimer : 0.0f;
	float turn = 0.0f;
	if (rightKeyActive && !leftKeyActive)
	{
		turn = 1.0f;
	}
	else if (leftKeyActive && !rightKeyActive)
	{
		turn = -1.0f;
	}
	if (mouseControlActive)
	{
		turn = mouseControlMagnitude;
	}
	controls->leftStickInput(turn, throttle);
	stopShipIfStickReleased();
}

void KXSpaceflightManager::stopShipIfStickReleased()
{
	KXShipObject* player = getPlayerShip();
	if (player && !controls->isLeftStickActive())
	{
		player->setThrust(0.0f);
		player->turnShip(0.0f);
	}
}

float KXSpaceflightManager::mouseSteerMagnitude(int x, int w)
{
	const int d = x - w / 2;
	if (d >= -31 && d <= 31)
	{
		return 0.0f;
	}
	const float magnitude = static_cast<float>(d) / static_cast<float>(w / 8);
	return std::max(-1.0f, std::min(1.0f, magnitude));
}

bool KXSpaceflightManager::isInputBlocked() const
{
	return viewSystemMap || viewStarMap || paused || pauseControls || drawTitle;
}

void KXSpaceflightManager::drainInput()
{
	if (!uiEventQueue)
	{
		return;
	}
	ConfigManager* config = getConfigManager();
	const KeyboardConfig* keys = config ? config->getKeyboardConfig() : nullptr;
	const JoystickConfig* pad = config ? config->getJoystickConfig() : nullptr;
	// Held for the whole drain: every handler and callback below runs under it.
	std::unique_lock<std::mutex> guard;
	if (sp_lock)
	{
		guard = std::unique_lock<std::mutex>(*sp_lock);
	}
	while (GenericEvent* event = uiEventQueue->topEvent())
	{
		handleEvent(event, keys, pad);
		uiEventQueue->delTopEvent();
	}
}

void KXSpaceflightManager::handleEvent(GenericEvent* event, const KeyboardConfig* keys, const JoystickConfig* pad)
{
	switch (event->type)
	{
	case TQE_TOUCHDOWN:
	case TQE_TOUCHUP:
	case TQE_TOUCHMOVE:
		handlePointer(event);
		break;
	case TQE_MOUSEWHEELDOWN:
	{
		const auto* wheel = static_cast<const MouseWheelEvent*>(event);
		handleWheel(wheel->x, wheel->y, wheel->wheelDir);
		break;
	}
	case TQE_JOYSTICKEVENT:
	{
		const auto* stick = static_cast<const JoystickEvent*>(event);
		handleStick(stick->stick, stick->x, stick->y);
		break;
	}
	case TQE_JOYBUTTONDOWN:
		handlePadButtonDown(static_cast<const JoyButtonEvent*>(event)->button, pad);
		break;
	case TQE_JOYBUTTONUP:
		handlePadButtonUp(static_cast<const JoyButtonEvent*>(event)->button, pad);
		break;
	case TQE_KEYUP:
		handleKeyUp(static_cast<const KeyEvent*>(event)->key, keys);
		break;
	case TQE_KEYDOWN:
	{
		const auto* key = static_cast<const KeyEvent*>(event);
		handleKeyDown(key->key, key->unicode, keys);
		break;
	}
	default:
		break;
	}
}

void KXSpaceflightManager::handlePointer(GenericEvent* event)
{
	const auto* touch = static_cast<const TouchEvent*>(event);
	const int w = vyx->getContextWidth();
	const int h = vyx->getContextHeight();
	// The event is turned a quarter: (y, H - x) is the window position with
	// y counted from the top, as the pages and the views take it.
	const int x = touch->y;
	const int y = h - touch->x;
	switch (event->type)
	{
	case TQE_TOUCHDOWN:
		if (!ui->mouseDown(x, y, touch->button))
		{
			if (viewStation)
			{
				stationView->mouseDown(x, y, touch->button);
			}
			if (viewSystemMap)
			{
				systemManager->mouseDown(x, y, touch->button);
			}
			if (viewStarMap)
			{
				starMap->mouseDown(x, y, touch->button);
			}
		}
		break;
	case TQE_TOUCHUP:
		if (!ui->mouseUp(x, y, touch->button))
		{
			if (viewStation)
			{
				stationView->mouseUp(x, y, touch->button);
			}
			if (viewSystemMap)
			{
				systemManager->mouseUp(x, y, touch->button);
			}
			if (viewStarMap)
			{
				starMap->mouseUp(x, y, touch->button);
			}
			// In plain flight the HUD takes its target clicks, in window
			// pixels from the bottom left: the raw event fields.
			if (!paused && !pauseControls && !drawTitle && !viewSystemMap)
			{
				hud->clickCheck(touch->y, touch->x, touch->button);
			}
		}
		break;
	case TQE_TOUCHMOVE:
		if (touch->button < 0)
		{
			// Motion with no button held steers, when mouse steering is on.
			if (mouseControlActive)
			{
				mouseControlMagnitude = mouseSteerMagnitude(touch->y, w);
			}
		}
		else if (!ui->mouseMove(x, y, touch->button))
		{
			if (viewStation)
			{
				stationView->mouseMove(x, y, touch->button);
			}
			if (viewSystemMap)
			{
				systemManager->mouseMove(x, y, touch->dy, touch->dx, touch->button);
			}
			if (viewStarMap)
			{
				starMap->mouseMove(x, y, touch->dy, touch->dx, touch->button);
			}
		}
		break;
	default:
		break;
	}
}

void KXSpaceflightManager::handleWheel(int x, int y, int dir)
{
	if (!ui->mouseWheel(x, y, dir))
	{
		if (viewSystemMap)
		{
			systemManager->mouseScroll(dir);
		}
		if (viewStarMap)
		{
			starMap->mouseScroll(dir);
		}
	}
}

void KXSpaceflightManager::handleKeyDown(int key, int unicode, const KeyboardConfig* keys)
{
	if (!keys || viewSystemMap || viewStarMap || drawTitle)
	{
		return;
	}
	// While the console is open it takes every key.
	if (console->isOpen())
	{
		console->addChar(key, unicode);
		return;
	}
	console->addChar(key, unicode);
	if (console->isOpen())
	{
		return;
	}
	if (keys->getKey(C_KEY_PAUSE) == key)
	{
		if (paused)
		{
			const GUIPage* page = ui->getPage(ui->getCurrentPage());
			if (page && std::strcmp(page->getName(), "Pause") == 0)
			{
				sfUnPauseCallback();
			}
		}
		else
		{
			sfPauseCallback();
		}
	}
	if (paused || pauseControls)
	{
		return;
	}
	auto bound = [&](int action) { return keys->getKey(action) == key; };
	if (bound(C_KEY_THROTTLEUP))
	{
		thrustKeyActive = true;
		thrustKeyTimer = 0.0f;
	}
	if (bound(C_KEY_TURNLEFT))
	{
		leftKeyActive = true;
	}
	if (bound(C_KEY_TURNRIGHT))
	{
		rightKeyActive = true;
	}
	if (bound(C_KEY_TRIGGER))
	{
		controls->setRightTriggerActive(true);
	}
	if (bound(C_KEY_SLIPSTREAM))
	{
		controls->setSlipstreamActive(!controls->isSlipstreamActive());
		controls->setSlipstreaming(!controls->isSlipstreaming());
	}
	if (bound(C_KEY_TARGET_NEXT))
	{
		controls->setTargetScrollerDirection(1);
	}
	if (bound(C_KEY_TARGET_PREV))
	{
		controls->setTargetScrollerDirection(-1);
	}
	if (bound(C_KEY_TARGET_CLOSEST))
	{
		controls->selectClosestTarget(true);
	}
	if (bound(C_KEY_MISSILE_TRIGGER))
	{
		controls->setMissileTriggerActive(true);
	}
}

void KXSpaceflightManager::handleKeyUp(int key, const KeyboardConfig* keys)
{
	if (!keys)
	{
		return;
	}
	// The rebinding page takes key releases first while it is up.
	if (viewKeyboardConfig)
	{
		checkConfigKey(key);
	}
	// Releases still let go of held controls; the toggles wait while the
	// console takes the typing.
	const bool blocked = isInputBlocked() || console->isOpen();
	auto bound = [&](int action) { return keys->getKey(action) == key; };
	if (bound(C_KEY_THROTTLEUP))
	{
		thrustKeyActive = false;
		thrustKeyTimer = 0.0f;
	}
	if (bound(C_KEY_TURNLEFT))
	{
		leftKeyActive = false;
	}
	if (bound(C_KEY_TURNRIGHT))
	{
		rightKeyActive = false;
	}
	if (bound(C_KEY_TRIGGER))
	{
		controls->setRightTriggerActive(false);
	}
	if (bound(C_KEY_TARGET_NEXT) || bound(C_KEY_TARGET_PREV))
	{
		controls->setTargetScrollerDirection(0);
	}
	if (bound(C_KEY_MISSILE_TRIGGER) && controls->isMissileTriggerActive())
	{
		controls->setMissileTriggerActive(false);
		controls->setMissileTriggerRelease(!blocked);
	}
	if (!blocked)
	{
		if (bound(C_KEY_ALL_STOP) && getPlayerShip())
		{
			getPlayerShip()->setAllStop();
		}
		if (bound(C_KEY_TOGGLE_CAMERA))
		{
			firstPerson = !firstPerson;
		}
		if (bound(C_KEY_TOGGLE_MOUSE_CONTROL))
		{
			mouseControlActive = !mouseControlActive;
		}
	}
	// A released steering key takes effect at once.
	processControlState();
}

void KXSpaceflightManager::handlePadButtonDown(int button, const JoystickConfig* pad)
{
	if (!pad || isInputBlocked())
	{
		return;
	}
	auto bound = [&](int action) { return pad->getButton(action) == button; };
	if (bound(C_BTN_TRIGGER))
	{
		controls->setRightTriggerActive(true);
	}
	if (bound(C_BTN_SLIPSTREAM))
	{
		controls->setSlipstreamActive(!controls->isSlipstreamActive());
		controls->setSlipstreaming(!controls->isSlipstreaming());
	}
	if (bound(C_BTN_TARGET_NEXT))
	{
		controls->setTargetScrollerDirection(1);
	}
	if (bound(C_BTN_TARGET_PREV))
	{
		controls->setTargetScrollerDirection(-1);
	}
	if (bound(C_BTN_MISSILE_TRIGGER))
	{
		controls->setMissileTriggerActive(true);
	}
	if (bound(C_BTN_TARGET_CLOSEST))
	{
		controls->selectClosestTarget(true);
	}
}

void KXSpaceflightManager::handlePadButtonUp(int button, const JoystickConfig* pad)
{
	if (!pad)
	{
		return;
	}
	// The pad rebinding page takes button releases first while it is up.
	if (viewJoystickConfig)
	{
		checkConfigButton(button);
	}
	const bool blocked = isInputBlocked();
	auto bound = [&](int action) { return pad->getButton(action) == button; };
	if (bound(C_BTN_TRIGGER))
	{
		controls->setRightTriggerActive(false);
	}
	if (bound(C_BTN_TARGET_NEXT) || bound(C_BTN_TARGET_PREV))
	{
		controls->setTargetScrollerDirection(0);
	}
	if (bound(C_BTN_MISSILE_TRIGGER) && controls->isMissileTriggerActive())
	{
		controls->setMissileTriggerActive(false);
		controls->setMissileTriggerRelease(!blocked);
	}
	if (!blocked && bound(C_BTN_ALL_STOP) && getPlayerShip())
	{
		getPlayerShip()->setAllStop();
	}
}

void KXSpaceflightManager::handleStick(int stick, float x, float y)
{
	const bool centred = x == 0.0f && y == 0.0f;
	if (isInputBlocked() && !(stick == 0 && centred))
	{
		return;
	}
	if (stick == 0)
	{
		controls->leftStickInput(x, y);
	}
	stopShipIfStickReleased();
}
