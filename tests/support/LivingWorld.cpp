// LivingWorld.cpp
#include "support/LivingWorld.h"

#include "KX/KXShipAI.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystemBody.h"
#include "VYXObject.h"

#include <string>

// Both are shared by the whole suite, so the galaxy is generated once.
std::unique_ptr<TempConfigHome> LivingTest::home;
std::unique_ptr<KXStarMapManager> LivingTest::galaxy;

void LivingTest::SetUpTestSuite()
{
	// The temporary home exists before the star map is made, and TearDownTestSuite removes them in
	// the reverse order.
	home = std::make_unique<TempConfigHome>();
	testing::internal::CaptureStdout();
	galaxy = std::make_unique<KXStarMapManager>(nullptr);
	testing::internal::GetCapturedStdout();
}

void LivingTest::TearDownTestSuite()
{
	galaxy.reset();
	home.reset();
}

void LivingTest::SetUp()
{
	ships = world.withShips();
	player = ships->getPlayerShip();
	KXGameManager& gm = *world.gm;
	gm.setStarMapManager(galaxy.get());
	testing::internal::CaptureStdout();
	systems = std::make_unique<KXStarSystemManager>(&world.scene, false);
	gm.setSystemManager(systems.get());
	// Each per-star manager is sized by the galaxy's star count.
	markets = std::make_unique<KXShipEquipmentMarketManager>(galaxy->getNumStars());
	storage = std::make_unique<KXStationStorageManager>(galaxy->getNumStars());
	parked = std::make_unique<KXStationShipStorageManager>(galaxy->getNumStars());
	boards = std::make_unique<KXSystemMissionManager>(galaxy->getNumStars());
	gm.setStationEquipmentMarketManager(markets.get());
	gm.setStationStorageManager(storage.get());
	gm.setStationShipStorageManager(parked.get());
	gm.setSystemMissionManager(boards.get());
	systems->setPlayerSystemActive();
	// The result is asserted only after stdout is released, because a failing ASSERT returns at
	// once and would leave the capture open.
	const bool made = systems->generateSystem(OSIWA, "Osiwa");
	npcs = std::make_unique<KXNPCManager>();
	gm.setNPCs(npcs.get());
	testing::internal::GetCapturedStdout();
	ASSERT_TRUE(made);
	system = systems->getCurrentSystem();
	stations = systems->getStationManager();
	// The game reaches the current system's belt through the game manager.
	gm.setAsteroidManager(system->getAsteroids());
	// Osiwa must have exactly one station for the tests that follow.
	ASSERT_EQ(stations->getNumStations(), 1);
	// One frame puts the bodies and the station in their places.
	systems->process(FRAME_MS);
}

void LivingTest::TearDown()
{
	// The lists go while the system ships still own the player's ship, so
	// that a docked player's ship is not deleted twice.
	world.gm->setNPCs(nullptr);
	npcs.reset();
	world.gm->setStationShipStorageManager(nullptr);
	parked.reset();
	world.gm->setSystemManager(nullptr);
	world.gm->setAsteroidManager(nullptr);
	systems.reset();
}

int LivingTest::npc(KXShipAI* ai, point3df pos, const char* type)
{
	// A negative slot means no ship was added. The AI is then deleted here, since no ship took it.
	const int slot = ships->addShip(world.typeOf(type), pos);
	if (slot >= 0)
	{
		ships->getShip(slot)->setShipAI(ai);
	}
	else
	{
		delete ai;
	}
	return slot;
}

void LivingTest::place(int slot, point3df pos, float yaw, point3df velocity)
{
	VYXObject* o = ship(slot)->getShipObject();
	o->setPos(pos);
	// Only the yaw is set; the other angles are kept.
	o->getAngle()->y = yaw;
	// Physics takes the new position before the velocity is set.
	world.physics->updateObjectPosition(o);
	world.physics->setObjectVelocity(o, velocity);
}

float LivingTest::runUntil(const std::function<bool()>& done, float seconds, bool population)
{
	float t = 0.0f;
	// The loop stops when done holds or time runs out, and returns the simulated seconds. If done
	// already holds, it returns 0. The last frame can pass the limit by up to one frame.
	while (!done() && t < seconds)
	{
		world.physics->process(FRAME_MS);
		systems->process(FRAME_MS);
		ships->process(FRAME_MS);
		world.junk->process(FRAME_MS);
		if (population)
		{
			// The NPC population advances only when the test asks for it.
			npcs->process(FRAME_MS);
		}
		t += FRAME_MS / 1000.0f;
	}
	return t;
}

void LivingTest::plainSystem(int n)
{
	// The current system is emptied and re-read, so system stays valid.
	systems->clearCurrentSystem();
	system = systems->getCurrentSystem();
	for (int i = 0; i < n; i++)
	{
		KXStarSystemBody* body = systems->makeBody(KXStarSystemManager::STAR_ENTRY, -1);
		const std::string name = "Body " + std::to_string(i);
		body->setBodyName(name.c_str());
		// Body i orbits at 1000·i and sits at x = 1000·i: n = 3 gives bodies at 0, 1000 and 2000.
		body->setOrbit(1000.0f * static_cast<float>(i));
		body->setBodyPos({1000.0f * static_cast<float>(i), KXStarSystemManager::BODY_DEPTH, 0.0f});
		systems->addBody(body);
	}
	// The station manager is re-read after the system is cleared.
	stations = systems->getStationManager();
}
