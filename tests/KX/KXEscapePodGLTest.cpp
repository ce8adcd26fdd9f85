// KXEscapePodGLTest.cpp
// The player's ship lost in the whole game at 1280x720, driven through the
// flight manager's frame with a test clock and keys queued as the main loop
// queues them: shots of another ship take the hull, the ship counts down its
// second and goes up, and the pilot flies on in an escape pod that is the
// same ship as the pod a save of that moment loads; the pod lost in turn
// leaves a wreck that answers no control and whose hull ring is empty.
#include "Config/KeyboardConfig.h"
#include "Events/KeyEvent.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "linuxhelper.h"
#include "support/FlightGLTest.h"
#include "support/GLTestWindow.h"
#include "support/RenderShots.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What a ship does with the controls held: its speed after the thrust key,
// then its heading after the turn key, and its shots in flight after the
// trigger.
struct Flight
{
	float speed;
	float heading;
	int shots;
};

class KXEscapePodGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(FlightGLTest::SetUp());
		game = getGameManager();
		ships = game->getSystemShips();
		physics = game->getPhysicsManager();
		// No pirates jump in on these tests.
		game->getNPCs()->setRespawnTimer(1.0e9f);
		flight->startNewGame();
		quietFrames(3, 20);
		// The attacker: a ship without an AI, standing off to the side.
		const int slot = ships->addShip(game->getShipList()->getShipIdxByName("Kukri"),
										*player()->getPos() + point3df{300.0f, 0.0f, 0.0f});
		attacker = ships->getShipID(slot);
		ASSERT_NE(attacker, 0);
	}

	KXShipObject* player() const { return flight->getPlayerShip(); }
	std::string typeName() const { return player()->getShip()->getName(); }
	float speed() const { return physics->getObjectVelocityLength(player()->getShipObject()); }
	float heading() const { return player()->getShipObject()->getAngle()->y; }
	// Shots in flight that the player's ship fired (the system's own ships
	// fire at theirs meanwhile).
	int playerShots() const
	{
		KXShotManager* pool = game->getShotManager();
		const int id = ships->getShipID(0);
		int n = 0;
		for (int i = 0; i < pool->getMaxShots(); i++)
		{
			n += pool->getActive()[i] && pool->getShotOwners()[i] == id ? 1 : 0;
		}
		return n;
	}

	// The attacker's shots, one every other frame from 20 units off, until
	// the player's hull is gone; hit detection lands them.
	void shootDown()
	{
		for (int i = 0; i < 500 && player()->getCurHull() >= 1; i++)
		{
			const point3df at = *player()->getPos();
			game->getShotManager()->addShot(0, 1.0f, at + point3df{20.0f, 0.0f, 0.0f}, {-400.0f, 0.0f, 0.0f}, 270.0f,
											attacker, 25);
			quietFrames(2, 20);
		}
		ASSERT_LT(player()->getCurHull(), 1) << "the shots never took the hull";
	}
	// Frames of 20 ms until done() holds; the seconds that took, -1 past the
	// limit.
	template <typename Condition> float quietSecondsUntil(Condition done, float limit)
	{
		float t = 0.0f;
		while (!done())
		{
			if (t > limit)
			{
				return -1.0f;
			}
			quietFrames(1, 20);
			t += 0.02f;
		}
		return t;
	}
	// Holds a control for the seconds given, then lets it go.
	void hold(int action, float seconds)
	{
		key(TQE_KEYDOWN, action);
		quietFrames(static_cast<int>(seconds / 0.02f + 0.5f), 20);
		key(TQE_KEYUP, action);
		quietFrames(1, 20);
	}
	// Thrust for 2.5 s, a turn to the left for 1 s, the trigger for 0.5 s.
	Flight fly()
	{
		Flight f = {};
		hold(C_KEY_THROTTLEUP, 2.5f);
		f.speed = speed();
		hold(C_KEY_TURNLEFT, 1.0f);
		f.heading = heading();
		hold(C_KEY_TRIGGER, 0.5f);
		f.shots = playerShots();
		return f;
	}

	// A ship's live statistics and slot counts, which its record does not hold.
	static std::vector<float> statistics(const KXShipObject& ship)
	{
		return {static_cast<float>(ship.getMaxHull()),
				static_cast<float>(ship.getMaxShields()),
				static_cast<float>(ship.getMaxEnergy()),
				ship.getMaxVelocity(),
				ship.getMaxAcceleration(),
				ship.getMaxTurnRate(),
				ship.getMaxEngineRate(),
				ship.getJumpRange(),
				static_cast<float>(ship.getWeightCapacity()),
				ship.getHitRadius(),
				static_cast<float>(ship.getNumWeapons()),
				static_cast<float>(ship.getNumLaunchers()),
				static_cast<float>(ship.getNumModules())};
	}
	// The equipment in every slot, engine to launchers.
	static std::vector<const KXShipEquipment*> fitting(const KXShipObject& ship)
	{
		std::vector<const KXShipEquipment*> items;
		for (int type = EQUIP_ENGINE; type <= EQUIP_LAUNCHER; type++)
		{
			for (int slot = 0; slot < ship.getNumEquipment(type); slot++)
			{
				items.push_back(ship.getEquipment(type, slot));
			}
		}
		return items;
	}
	// The player's ship in the system: its body, its controls, its countdown.
	std::vector<float> flightState() const
	{
		const VYXObject* o = player()->getShipObject();
		return {physics->getObjectMaxVelocity(o),
				o->getPos()->x,
				o->getPos()->z,
				physics->getObjectVelocity(o).x,
				physics->getObjectVelocity(o).z,
				static_cast<float>(player()->isControlsDisabled()),
				ships->getDestructionTimer(0)};
	}

	// Whether the hull ring shows its value where it is full on the right:
	// the radar's centre is 128 pixels in from the top left and the ring
	// lies 96 pixels out.
	bool hullRingLit()
	{
		quietFrames(1, 20);
		const std::vector<unsigned char> px = readPixels(128 + 96, H - 128, 1, 1);
		return px[0] > 150 && px[1] > 150 && px[2] + 100 < px[0];
	}

	KXGameManager* game = nullptr;
	KXSystemShips* ships = nullptr;
	ZPHObjectPhysics* physics = nullptr;
	int attacker = 0;
};
} // namespace

TEST_F(KXEscapePodGLTest, ALostShipBecomesAPodThatFliesAsTheLoadedPodDoes)
{
	ASSERT_EQ(typeName(), "Shrike");
	const int id = ships->getShipID(0);
	ASSERT_NO_FATAL_FAILURE(shootDown());
	EXPECT_TRUE(player()->isControlsDisabled());
	// A second out of control, then the pod in its place, on the same id.
	const float countdown = quietSecondsUntil([this] { return typeName() == "Escape Pod"; }, 3.0f);
	EXPECT_NEAR(countdown, 1.0f, 0.1f);
	EXPECT_EQ(ships->getShipID(0), id);
	EXPECT_FALSE(player()->isControlsDisabled());
	EXPECT_EQ(player()->getCurHull(), player()->getMaxHull());
	// Fitted and rated as a new ship of its type.
	const KXShipObject fresh(flight->getScene(), nullptr, game->getShipList()->getShip(0));
	EXPECT_STREQ(fresh.getShip()->getName(), "Escape Pod");
	EXPECT_NE(player()->getEngine(), nullptr);
	EXPECT_EQ(fitting(*player()), fitting(fresh));
	EXPECT_EQ(statistics(*player()), statistics(fresh));

	// That moment saved: the ship's record and its live state.
	const std::string path = std::string(getSaveGameDir()) + "/pod.sav";
	bool done = false;
	quietly([&] { done = game->saveGame(path.c_str()); });
	ASSERT_TRUE(done);
	const std::unique_ptr<ObjectBlob> lost(player()->saveShipState());
	const std::vector<float> lostState = flightState();
	const Flight lostFlight = fly();

	// The pod that the save of that moment loads.
	quietly([&] { done = game->loadGame(path.c_str()); });
	ASSERT_TRUE(done);
	flight->followLoadedWorld(false);
	ASSERT_EQ(typeName(), "Escape Pod");
	const std::unique_ptr<ObjectBlob> loaded(player()->saveShipState());
	ASSERT_EQ(loaded->getNumItems(), lost->getNumItems());
	for (int i = 0; i < lost->getNumItems(); i++)
	{
		const char* name = lost->getItemName(i);
		const int j = loaded->getDataIdx(name);
		ASSERT_GE(j, 0) << name;
		EXPECT_TRUE(lost->getItemBytes(i) == loaded->getItemBytes(j) &&
					std::memcmp(lost->getItemData(i), loaded->getItemData(j), lost->getItemBytes(i)) == 0)
			<< name << " differs from the loaded pod's";
	}
	EXPECT_EQ(flightState(), lostState);
	EXPECT_EQ(fitting(*player()), fitting(fresh));
	EXPECT_EQ(statistics(*player()), statistics(fresh));
	const Flight loadedFlight = fly();

	// Both fly alike: away from a standstill under thrust, round to the left,
	// and the trigger fires nothing (the pod has no gun).
	EXPECT_GT(lostFlight.speed, 10.0f) << "the pod did not gain speed";
	// The physics steps 1/60 s at a time: the same thrust may get one step
	// more or less.
	EXPECT_NEAR(lostFlight.speed, loadedFlight.speed, 0.1f);
	EXPECT_GT(std::fabs(lostFlight.heading - 180.0f), 30.0f) << "the pod did not turn";
	EXPECT_NEAR(lostFlight.heading, loadedFlight.heading, 1e-3f);
	EXPECT_EQ(lostFlight.shots, 0);
	EXPECT_EQ(loadedFlight.shots, 0);
}

TEST_F(KXEscapePodGLTest, ASecondLossLeavesAWreckThatAnswersNoControl)
{
	ASSERT_NO_FATAL_FAILURE(shootDown());
	ASSERT_GE(quietSecondsUntil([this] { return typeName() == "Escape Pod"; }, 3.0f), 0.0f);
	ASSERT_GE(quietSecondsUntil([this] { return flight->getHUD()->getGaugeSize(3) >= 1.0f; }, 10.0f), 0.0f);
	EXPECT_TRUE(hullRingLit()) << "the pod's full hull";

	KXShipObject* pod = player();
	ASSERT_NO_FATAL_FAILURE(shootDown());
	quietFrames(75, 20);
	keepRender("escape-pod-wreck", W, H);
	// The wreck: still the pod in slot 0, its countdown spent, hull empty.
	EXPECT_EQ(player(), pod);
	EXPECT_EQ(typeName(), "Escape Pod");
	EXPECT_TRUE(ships->isShipActive(0));
	EXPECT_TRUE(player()->isControlsDisabled());
	EXPECT_EQ(ships->getDestructionTimer(0), 0.0f);
	EXPECT_EQ(player()->getCurHull(), 0);
	EXPECT_FALSE(hullRingLit()) << "the wreck's empty hull";

	const float before = speed();
	const float facing = heading();
	const Flight f = fly();
	EXPECT_NEAR(f.speed, before, 1e-3f) << "thrust moved the wreck";
	EXPECT_EQ(f.heading, facing) << "the wreck turned";
	EXPECT_EQ(f.shots, 0);
	EXPECT_TRUE(player()->isControlsDisabled());
}
