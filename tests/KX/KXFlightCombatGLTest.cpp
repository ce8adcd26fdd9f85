// KXFlightCombatGLTest.cpp
// Combat in the whole game at 1280x720, driven through the frame with a test
// clock and input pushed on the real event queue as the main loop pushes it:
// the gun trigger, the missile trigger's lock and launch, the closest-target
// key, the held target key's quarter-second steps, the low-hull alarm, the
// pad's stick and buttons, and the HUD's lock feedback (its sound, "LOCKED"
// and the chevrons closing in on the target).
#include "Config/ConfigManager.h"
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "Config/confighelper.h"
#include "Events/JoyButtonEvent.h"
#include "Events/JoystickEvent.h"
#include "Events/KeyEvent.h"
#include "Events/TQEventQueue.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlobList.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHControlsManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "glsetup.h"
#include "support/FlightGLTest.h"
#include "support/GLTestWindow.h"
#include "support/ShipAhead.h"
#include "support/TempDir.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
class KXFlightCombatGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		FlightGLTest::SetUp();
		if (HasFatalFailure())
		{
			return;
		}
		coal.setPlayObserver([this](unsigned int sound) { played.push_back(sound); });
		flight->setStepObserver([this](const char* call) { calls.push_back(call); });
		pad = config->getJoystickConfig();
		game = getGameManager();
		ships = game->getSystemShips();
		hud = flight->getHUD();
		controls = flight->getControls();
		// No pirates jump in on these tests.
		game->getNPCs()->setRespawnTimer(1.0e9f);
		flight->startNewGame();
		frames(3);
		player = flight->getPlayerShip();
		ASSERT_FALSE(flight->isTitleShown());
	}

	// Frames of ms milliseconds each; at 20 ms every frame drains the input
	// and draws.
	void frames(int n, unsigned int ms = 20) { settle(n, ms); }
	// Frames until done() or the seconds run out; the seconds run.
	float runUntil(const std::function<bool()>& done, float seconds, unsigned int ms = 20)
	{
		float t = 0.0f;
		while (!done() && t < seconds)
		{
			frames(1, ms);
			t += ms / 1000.0f;
		}
		return t;
	}
	int count(const char* call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
	int timesPlayed(const char* sound) const
	{
		return static_cast<int>(std::count(played.begin(), played.end(), coal.getNamedSound(sound)));
	}

	void button(int type, int action)
	{
		auto* event = new JoyButtonEvent();
		event->type = type;
		event->button = pad->getButton(action);
		push(event);
	}
	void stick(int which, float x, float y)
	{
		auto* event = new JoystickEvent();
		event->type = TQE_JOYSTICKEVENT;
		event->stick = which;
		event->x = x;
		event->y = y;
		push(event);
	}

	// A control held for a frame and let go.
	void tap(bool onPad, int keyAction, int padAction)
	{
		control(onPad, true, keyAction, padAction);
		frames(2);
		control(onPad, false, keyAction, padAction);
		frames(2);
	}
	// The missile the game starts with, one more in the hold.
	void loadAnotherMissile()
	{
		KXShipEquipment* ammo = game->getShipEquipment()->getEquipmentFromUID(EQUIP_AMMO, 100);
		ASSERT_NE(ammo, nullptr);
		player->getInventory()->addItem(ammo, 1);
	}
	// A control pressed or let go, as a key or as a pad button.
	void control(bool onPad, bool down, int keyAction, int padAction)
	{
		if (onPad)
		{
			button(down ? TQE_JOYBUTTONDOWN : TQE_JOYBUTTONUP, padAction);
		}
		else
		{
			key(down ? TQE_KEYDOWN : TQE_KEYUP, keyAction);
		}
	}

	// A ship of the named type d ahead of the player's nose and x to its
	// side, with an AI that only keeps its books; its slot.
	int shipAhead(float d, float x, bool hostile, const char* type = "Orca")
	{
		const float yaw = player->getShipObject()->getAngle()->y;
		const point3df at = *player->getPos() + rotate({x, 0.0f, d}, vec_y, yaw);
		const int slot = ships->addShip(game->getShipList()->getShipIdxByName(type), at);
		auto* ai = new KXShipAI();
		ai->setHostile(hostile);
		ships->getShip(slot)->setShipAI(ai);
		return slot;
	}
	// The HUD's selection as a ship slot; -1 for none.
	int selectedSlot() const
	{
		const int i = hud->getSelectedTarget();
		return i >= 0 ? hud->getTargetIndex(i) : -1;
	}
	// Shots in flight fired by the player's ship.
	int playerShots() const
	{
		KXShotManager* shots = game->getShotManager();
		const int me = ships->getShipID(0);
		int n = 0;
		for (int i = 0; i < shots->getMaxShots(); i++)
		{
			n += shots->getActive()[i] && shots->getShotOwners()[i] == me ? 1 : 0;
		}
		return n;
	}
	// Missiles in flight: the slots of their targets.
	std::vector<int> missileTargets() const
	{
		KXMissileManager* missiles = game->getMissileManager();
		std::vector<int> targets;
		for (int i = 0; i < missiles->getMaxMissiles(); i++)
		{
			if (missiles->getActive()[i])
			{
				targets.push_back(missiles->getMissileTarget(i));
			}
		}
		return targets;
	}
	int missilesInHold() const
	{
		KXShipInventoryManager* hold = player->getInventory();
		int n = 0;
		for (int i = 0; i < hold->getNumItems(); i++)
		{
			n += hold->getItemType(i) == ITEM_SHIP_EQUIPMENT && hold->getItemSubType(i) == EQUIP_AMMO
					 ? hold->getItemAmount(i)
					 : 0;
		}
		return n;
	}

	// The HUD alone on black, as the frame last left its lists.
	std::vector<unsigned char> hudOnBlack()
	{
		VYX* scene = flight->getScene();
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		scene->draw2DStart();
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_LIGHTING);
		hud->draw2d();
		scene->draw2DEnd();
		glFinish();
		return readPixels(0, 0, W, H);
	}
	// The lock's red (additive (1, 0.1, 0) on black, or the red of "LOCKED").
	static bool lockRed(const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] < 20; }
	// The lock's red pixels outside the target panel (top right): their
	// distances from (x, y).
	static std::vector<float> redAround(const std::vector<unsigned char>& px, float x, float y)
	{
		std::vector<float> d;
		for (int row = 0; row < H; row++)
		{
			for (int col = 0; col < W; col++)
			{
				const bool panel = col > W - 240 && row > H - 240;
				if (!panel && lockRed(&px[(static_cast<size_t>(row) * W + col) * 3]))
				{
					d.push_back(std::hypot(col - x, row - y));
				}
			}
		}
		return d;
	}
	// Red pixels of the word "LOCKED" over the target panel.
	static int lockedText(const std::vector<unsigned char>& px)
	{
		int n = 0;
		for (int row = H - 130; row < H - 95; row++)
		{
			for (int col = W - 200; col < W - 40; col++)
			{
				n += lockRed(&px[(static_cast<size_t>(row) * W + col) * 3]) ? 1 : 0;
			}
		}
		return n;
	}

	JoystickConfig* pad = nullptr;
	KXGameManager* game = nullptr;
	KXSystemShips* ships = nullptr;
	KXHUDManager* hud = nullptr;
	ZPHControlsManager* controls = nullptr;
	KXShipObject* player = nullptr;
	std::vector<std::string> calls;
	std::vector<unsigned int> played;
};

} // namespace

TEST_F(KXFlightCombatGLTest, TheTriggerFiresTheGunsUnlessTheMissileTriggerIsHeld)
{
	for (bool onPad : {false, true})
	{
		SCOPED_TRACE(onPad ? "pad" : "keys");
		const int before = playerShots();
		control(onPad, true, C_KEY_TRIGGER, C_BTN_TRIGGER);
		// Long enough for the guns to be ready again after the last case.
		frames(25);
		EXPECT_TRUE(player->getFiringGuns());
		EXPECT_GT(playerShots(), before);
		// Held with the missile trigger: the guns wait.
		control(onPad, true, C_KEY_MISSILE_TRIGGER, C_BTN_MISSILE_TRIGGER);
		frames(2);
		EXPECT_FALSE(player->getFiringGuns());
		control(onPad, false, C_KEY_MISSILE_TRIGGER, C_BTN_MISSILE_TRIGGER);
		frames(2);
		EXPECT_TRUE(player->getFiringGuns());
		control(onPad, false, C_KEY_TRIGGER, C_BTN_TRIGGER);
		frames(2);
		EXPECT_FALSE(player->getFiringGuns());
	}
}

TEST_F(KXFlightCombatGLTest, TheMissileTriggerLocksOnTheSelectionAndLaunchesWhenLetGo)
{
	// A second missile in the hold: one lock and launch for each control.
	loadAnotherMissile();
	ASSERT_EQ(missilesInHold(), 2);
	const int target = shipAhead(400.0f, 0.0f, true);
	shipAhead(200.0f, 60.0f, false); // a nearer neutral, not the selection
	key(TQE_KEYDOWN, C_KEY_TARGET_CLOSEST);
	frames(3);
	ASSERT_EQ(selectedSlot(), target);
	KXShipLauncher* launcher = player->getActiveLauncher();
	ASSERT_NE(launcher, nullptr);
	for (bool onPad : {false, true})
	{
		SCOPED_TRACE(onPad ? "pad" : "keys");
		const int held = missilesInHold();
		const int launches = count("launch");
		const size_t inFlight = missileTargets().size();
		ASSERT_FALSE(launcher->isLocked());
		// A control's press takes a frame to be read, a frame to reach the
		// ship and a frame for the ship to act on it.
		control(onPad, true, C_KEY_MISSILE_TRIGGER, C_BTN_MISSILE_TRIGGER);
		frames(5);
		EXPECT_EQ(launcher->getTargetIdx(), target);
		EXPECT_EQ(launcher->getTargetType(), 0) << "a ship";
		// Loaded from the hold, then locked after the lock time.
		EXPECT_EQ(missilesInHold(), held - 1);
		runUntil([&] { return launcher->isLocked() && launcher->getCooldownTimer() == 0.0f; }, 10.0f, 100);
		ASSERT_TRUE(launcher->isLocked());
		EXPECT_EQ(missileTargets().size(), inFlight) << "nothing flies while the trigger is held";
		control(onPad, false, C_KEY_MISSILE_TRIGGER, C_BTN_MISSILE_TRIGGER);
		frames(4);
		EXPECT_EQ(count("launch"), launches + 1);
		EXPECT_FALSE(launcher->isLocked()) << "the launch used the lock";
		const std::vector<int> flying = missileTargets();
		ASSERT_EQ(flying.size(), inFlight + 1);
		EXPECT_EQ(flying.back(), target);
	}
}

TEST_F(KXFlightCombatGLTest, TheClosestTargetControlSelectsTheNearestHostileShip)
{
	const int far = shipAhead(500.0f, 0.0f, true);
	const int nearest = shipAhead(250.0f, -40.0f, true);
	shipAhead(120.0f, 30.0f, false); // nearer still, but neutral
	for (bool onPad : {false, true})
	{
		SCOPED_TRACE(onPad ? "pad" : "keys");
		// Another ship selected first.
		for (int i = 0; i < 4 && selectedSlot() != far; i++)
		{
			tap(false, C_KEY_TARGET_NEXT, C_BTN_TARGET_NEXT);
		}
		ASSERT_EQ(selectedSlot(), far);
		const int selects = timesPlayed("enemy_select");
		control(onPad, true, C_KEY_TARGET_CLOSEST, C_BTN_TARGET_CLOSEST);
		frames(3);
		EXPECT_EQ(selectedSlot(), nearest);
		EXPECT_EQ(timesPlayed("enemy_select"), selects + 1);
		// Once per press, however long it is held.
		tap(false, C_KEY_TARGET_NEXT, C_BTN_TARGET_NEXT);
		frames(5);
		EXPECT_NE(selectedSlot(), nearest);
		control(onPad, false, C_KEY_TARGET_CLOSEST, C_BTN_TARGET_CLOSEST);
		frames(2);
	}
}

TEST_F(KXFlightCombatGLTest, AHeldTargetControlStepsAtOnceThenEveryQuarterSecond)
{
	for (int i = 0; i < 4; i++)
	{
		shipAhead(150.0f + 100.0f * i, 0.0f, false);
	}
	struct Case
	{
		const char* what;
		bool onPad;
		int keyAction;
		int padAction;
		int step;
	};
	const Case cases[] = {
		{"next key", false, C_KEY_TARGET_NEXT, C_BTN_TARGET_NEXT, 1},
		{"previous button", true, C_KEY_TARGET_PREV, C_BTN_TARGET_PREV, -1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		frames(2);
		const int steps = count("cycleTarget");
		control(c.onPad, true, c.keyAction, c.padAction);
		// The press is read at the end of a frame; the next one steps.
		frames(2, 125);
		EXPECT_EQ(count("cycleTarget"), steps + 1);
		const int first = hud->getSelectedTarget();
		// Held for a further second of eighth-second frames: a step every
		// quarter second.
		frames(8, 125);
		EXPECT_EQ(count("cycleTarget"), steps + 5);
		const int n = hud->getNumTargets();
		EXPECT_EQ(hud->getSelectedTarget(), ((first + 4 * c.step) % n + n) % n);
		control(c.onPad, false, c.keyAction, c.padAction);
		frames(8, 125);
		EXPECT_EQ(count("cycleTarget"), steps + 5) << "let go: no more steps";
		// Pressed again at once: the step comes with the next frame, not
		// when the quarter second of the last one has run out.
		control(c.onPad, true, c.keyAction, c.padAction);
		frames(2);
		EXPECT_EQ(count("cycleTarget"), steps + 6) << "a new press steps at once";
		control(c.onPad, false, c.keyAction, c.padAction);
		frames(2);
	}
}

// The end-to-end hazards play-through holds a ship ahead in a save, loads it
// and fires: on a busy machine's frames the guns' first shots come seconds of
// the game's time after the trigger goes down, and a ship left to fly on
// would be out of the line of fire by then.
TEST_F(KXFlightCombatGLTest, AShipHeldAheadInASaveWaitsInTheLineOfFireUntilHit)
{
	// Long enough for the ships that start in the system to be under way.
	frames(100, 100);
	TempDir dir;
	const std::string path = dir.path("ahead.sav");
	quietly([&] { ASSERT_TRUE(game->saveGame(path.c_str())); });
	ObjectBlobList save, held;
	std::string why;
	ASSERT_TRUE(save.load(path.c_str()));
	const int slot = holdShipAhead(save, 60.0f, held, &why);
	ASSERT_GE(slot, 1) << why;
	ASSERT_TRUE(held.save(path.c_str()));
	quietly([&] { ASSERT_TRUE(game->loadGame(path.c_str())); });
	player = flight->getPlayerShip();
	KXShipObject* target = ships->getShip(slot);
	ASSERT_NE(target->getShipAI(), nullptr);
	const point3df put = *target->getPos();
	ASSERT_NEAR(distance(put, *player->getPos()), 60.0f, 0.01f);

	// Frames of 600 ms, as a loaded machine draws them.
	control(false, true, C_KEY_TRIGGER, C_BTN_TRIGGER);
	const float t = runUntil([&] { return target->getShipAI()->playerIsTarget(); }, 12.0f, 600);
	EXPECT_TRUE(target->getShipAI()->playerIsTarget()) << "not hit in " << t << " s of the game's time";
	EXPECT_LT(distance(*target->getPos(), put), 1.0f);
}

TEST_F(KXFlightCombatGLTest, LowHullAlarmSoundsEveryOneAndAHalfSecondsInFlight)
{
	KXEquipmentShields* shields = player->removeShields();
	ASSERT_NE(shields, nullptr);
	player->setCurShields(0);
	const int maxHull = player->getMaxHull();
	struct Case
	{
		const char* what;
		int hull;
		bool shieldsUp;
		bool docked;
		int alarms; // in five seconds
	};
	const Case cases[] = {
		{"below half, no shields", maxHull / 2 - 1, false, false, 3},
		{"half", (maxHull + 1) / 2, false, false, 0},
		{"below half, docked", maxHull / 2 - 1, false, true, 0},
		{"below half with shields up", maxHull / 2 - 1, true, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		if (c.docked)
		{
			dockAtStationZero();
		}
		else if (flight->isStationShown())
		{
			quietly([this] { flight->setStation(false); });
			ASSERT_FALSE(flight->isStationShown());
		}
		if (c.shieldsUp)
		{
			player->setShields(shields);
			player->setCurShields(player->getMaxShields());
		}
		player->setCurHull(c.hull);
		const int before = count("alarm");
		frames(20, 250);
		EXPECT_EQ(count("alarm") - before, c.alarms);
	}
}

TEST_F(KXFlightCombatGLTest, PadStickSteersAndItsButtonsFlyTheShip)
{
	// The first stick steers and thrusts; the second does nothing.
	stick(1, 1.0f, 1.0f);
	frames(2);
	EXPECT_FALSE(controls->isLeftStickActive());
	stick(0, -0.5f, 1.0f);
	frames(2);
	ASSERT_TRUE(controls->isLeftStickActive());
	EXPECT_FLOAT_EQ(player->getAccelMag(), 1.0f);
	EXPECT_LT(player->getTurnMag(), 0.0f) << "stick left turns left";
	frames(20, 50);
	EXPECT_GT(player->getCurVelocity(), 1.0f);
	// Centred: no thrust and no turn.
	stick(0, 0.0f, 0.0f);
	frames(2);
	EXPECT_FALSE(controls->isLeftStickActive());
	EXPECT_EQ(player->getAccelMag(), 0.0f);
	EXPECT_EQ(player->getTurnMag(), 0.0f);

	// All-stop on the button's release; the slipstream button toggles.
	button(TQE_JOYBUTTONDOWN, C_BTN_ALL_STOP);
	frames(2);
	EXPECT_FALSE(player->getAllStop());
	button(TQE_JOYBUTTONUP, C_BTN_ALL_STOP);
	frames(2);
	EXPECT_TRUE(player->getAllStop());
	button(TQE_JOYBUTTONDOWN, C_BTN_SLIPSTREAM);
	button(TQE_JOYBUTTONUP, C_BTN_SLIPSTREAM);
	frames(2);
	EXPECT_TRUE(controls->isSlipstreaming());
	button(TQE_JOYBUTTONDOWN, C_BTN_SLIPSTREAM);
	frames(2);
	EXPECT_FALSE(controls->isSlipstreaming());

	// Paused, the stick and the buttons do nothing.
	key(TQE_KEYDOWN, C_KEY_PAUSE);
	frames(2);
	ASSERT_TRUE(flight->isPaused());
	stick(0, 1.0f, 1.0f);
	button(TQE_JOYBUTTONDOWN, C_BTN_TRIGGER);
	frames(2);
	EXPECT_FALSE(controls->isLeftStickActive());
	EXPECT_FALSE(controls->isRightTriggerActive());
}

// A lock builds with three chevrons closing in from 1030 pixels; at the lock
// the lock sound plays once, "LOCKED" shows over the target panel and the
// chevrons stay 30 pixels out; the next lock plays the sound again.
TEST_F(KXFlightCombatGLTest, TheHUDShowsTheLockClosingInAndSoundsItOnce)
{
	loadAnotherMissile();
	const int target = shipAhead(300.0f, 0.0f, true);
	key(TQE_KEYDOWN, C_KEY_TARGET_CLOSEST);
	frames(3);
	ASSERT_EQ(selectedSlot(), target);
	KXShipLauncher* launcher = player->getActiveLauncher();
	const auto targetOnScreen = [&]
	{
		const point3df p = hud->getTargetScreenPos(hud->getSelectedTarget());
		return std::pair{p.x, p.y};
	};

	for (int lock = 1; lock <= 2; lock++)
	{
		SCOPED_TRACE(lock);
		key(TQE_KEYDOWN, C_KEY_MISSILE_TRIGGER);
		// Late in the lock the chevrons are (1 - progress) x 1000 + 30 out.
		runUntil([&] { return launcher->getLockingProgress() >= 0.9f; }, 5.0f, 50);
		ASSERT_FALSE(launcher->isLocked());
		const float progress = launcher->getLockingProgress();
		std::vector<unsigned char> px = hudOnBlack();
		auto [x, y] = targetOnScreen();
		std::vector<float> red = redAround(px, x, y);
		ASSERT_GT(red.size(), 10u) << "no chevrons";
		for (float d : red)
		{
			EXPECT_NEAR(d, 30.0f + (1.0f - progress) * 1000.0f, 8.0f);
		}
		EXPECT_EQ(lockedText(px), 0);
		EXPECT_EQ(timesPlayed("missile_lock"), lock - 1);

		// Locked: the sound once however long it is held, and "LOCKED".
		runUntil([&] { return launcher->isLocked(); }, 1.0f, 50);
		ASSERT_TRUE(launcher->isLocked());
		frames(12, 50);
		EXPECT_EQ(timesPlayed("missile_lock"), lock);
		px = hudOnBlack();
		std::tie(x, y) = targetOnScreen();
		red = redAround(px, x, y);
		ASSERT_GT(red.size(), 10u);
		for (float d : red)
		{
			EXPECT_NEAR(d, 30.0f, 8.0f) << "the echo has faded";
		}
		EXPECT_GT(lockedText(px), 20);

		// Launched: the lock is spent and "LOCKED" goes.
		runUntil([&] { return launcher->getCooldownTimer() == 0.0f; }, 5.0f, 100);
		key(TQE_KEYUP, C_KEY_MISSILE_TRIGGER);
		frames(3);
		ASSERT_EQ(count("launch"), lock);
		EXPECT_EQ(lockedText(hudOnBlack()), 0);
	}
}
