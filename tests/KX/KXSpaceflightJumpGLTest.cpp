// KXSpaceflightJumpGLTest.cpp
// The HUD and the jump in the whole game at 1280x720, driven through the
// flight manager's frame with a test clock: a jump flown from the radial
// menu's option with Antimatter in the hold and a course plotted, the warp
// tunnel while boosting, a click on a planet and the next-target key, and a
// patrol mission placed in the destination on arrival. The fade, the arrival
// title and the tunnel are saved into build/jump-renders/ for a person to
// look at.
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXJumpSequence.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionManager.h"
#include "KX/KXMissionObjective_Patrol.h"
#include "KX/KXMissionTemplate.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXWarpCloud.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXObject.h"
#include "VYXView.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "support/FlightGLTest.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int W = FlightGLTest::W;
constexpr int H = FlightGLTest::H;
// The radial ship menu's jump option.
constexpr int RADIAL_JUMP = 5;

class KXSpaceflightJumpGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(FlightGLTest::SetUp());
		std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/jump-renders");
	}

	// The frame as the player saw it, saved as a picture.
	std::vector<unsigned char> shot(const std::string& name)
	{
		glFinish();
		std::vector<unsigned char> px = readPixels(0, 0, W, H);
		std::vector<unsigned char> copy = px;
		const std::string out = std::string(VANTREL_BINARY_DIR) + "/jump-renders/" + name + ".tga";
		VYXFileLoader::saveTGA(out.c_str(), W, H, 3, copy.data());
		return px;
	}
	static double meanBrightness(const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1)
	{
		double sum = 0.0;
		for (int y = y0; y < y1; y++)
		{
			for (int x = x0; x < x1; x++)
			{
				const unsigned char* p = &px[(static_cast<size_t>(y) * W + x) * 3];
				sum += (p[0] + p[1] + p[2]) / 3.0;
			}
		}
		return sum / ((x1 - x0) * (y1 - y0));
	}
	// Pixels within the rectangle that are near white (text) or clearly blue.
	static int whiteIn(const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1)
	{
		int n = 0;
		for (int y = y0; y < y1; y++)
		{
			for (int x = x0; x < x1; x++)
			{
				const unsigned char* p = &px[(static_cast<size_t>(y) * W + x) * 3];
				n += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
			}
		}
		return n;
	}
	static int blueIn(const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1)
	{
		int n = 0;
		for (int y = y0; y < y1; y++)
		{
			for (int x = x0; x < x1; x++)
			{
				const unsigned char* p = &px[(static_cast<size_t>(y) * W + x) * 3];
				n += p[2] > 90 && p[2] > p[0] + 30 ? 1 : 0;
			}
		}
		return n;
	}

	// The nearest other star within the player's jump range.
	int nearbyStar() const
	{
		KXStarMapManager* map = getGameManager()->getStarMapManager();
		const float range = flight->getPlayerShip()->getJumpRange();
		int best = -1;
		for (int i = 0; i < map->getNumStars(); i++)
		{
			const float d = map->getStarDistance(i);
			if (i != map->getCurrentSystem() && d > 0.0f && d <= range && (best < 0 || d < map->getStarDistance(best)))
			{
				best = i;
			}
		}
		return best;
	}
	int antimatterHeld() const
	{
		return flight->getPlayerShip()->getInventory()->getItemAmount(ITEM_GOODS, "Antimatter");
	}

};

} // namespace

TEST_F(KXSpaceflightJumpGLTest, JumpFromTheRadialMenuFadesArrivesAndShowsTheStarsName)
{
	KXGameManager* game = getGameManager();
	KXHUDManager* hud = flight->getHUD();
	ASSERT_NE(hud, nullptr);
	EXPECT_EQ(game->getHUDManager(), hud);
	ASSERT_NE(flight->getWarpCloud()->getObject(), nullptr);
	startFlight();
	EXPECT_TRUE(hud->isDrawHUD());
	// Osiwa's bodies and stations are listed from the first flight frame.
	EXPECT_GT(hud->getNumBodyTargets(), 4);

	KXStarMapManager* map = game->getStarMapManager();
	KXStarSystemManager* systems = game->getSystemManager();
	const int osiwa = map->getCurrentSystem();
	const int dest = nearbyStar();
	ASSERT_GE(dest, 0);
	map->setSelectedSystem(dest);
	map->plotCourseToSelectedStar();
	ASSERT_EQ(map->getCourseLength(), 2);

	// A course but an empty hold: the option does nothing.
	sfRadialCallback(flight.get(), RADIAL_JUMP);
	settle(2);
	EXPECT_FALSE(flight->isJumpingOut());

	const int antimatter = game->getMarketManager()->getItemIdx("Antimatter");
	flight->getPlayerShip()->getInventory()->addItem(ITEM_GOODS, antimatter, 0, 2);
	sfRadialCallback(flight.get(), RADIAL_JUMP);
	EXPECT_TRUE(flight->isJumpingOut());
	EXPECT_EQ(antimatterHeld(), 1);
	// A second order while the first runs does nothing.
	sfRadialCallback(flight.get(), RADIAL_JUMP);
	EXPECT_EQ(antimatterHeld(), 1);

	// Five seconds of count, then the fade: half black a little after 5.6 s.
	settle(56, 100);
	EXPECT_TRUE(flight->isJumpingOut());
	EXPECT_GT(flight->getFadeOutAlpha(), 0.3f);
	EXPECT_LT(flight->getFadeOutAlpha(), 0.6f);
	shot("fading-out");
	// Black about 6.33 s after the order: the arrival.
	const float toBlack = secondsUntil([&] { return flight->isJumpingIn(); }, 2.0f);
	EXPECT_NEAR(5.6f + toBlack, 6.33f, 0.1f);
	EXPECT_EQ(map->getCurrentSystem(), dest);
	EXPECT_EQ(systems->getCurrentSystem()->getSystemIndex(), dest);
	EXPECT_NE(dest, osiwa);
	EXPECT_EQ(map->getCourseLength(), 1);
	EXPECT_FALSE(hud->isDrawHUD());
	// On the flight plane, the outermost orbit + 1000 from the star.
	KXStarSystem* arrived = systems->getCurrentSystem();
	const float outer = arrived->getBody(arrived->getNumBodies() - 1)->getOrbit();
	const point3df at = *flight->getPlayerShip()->getPos();
	EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), outer + 1000.0f, 1.0f);
	EXPECT_EQ(at.y, 0.0f);

	// The title rises over about 1.33 s: the star's name in the middle.
	const float up = secondsUntil([&] { return flight->getTitleAlpha() >= 1.0f; }, 3.0f);
	EXPECT_NEAR(up, 1.33f, 0.1f);
	frame(50);
	std::vector<unsigned char> title = shot("arrival-title");
	EXPECT_GT(whiteIn(title, W / 2 - 300, H / 2 - 40, W / 2 + 300, H / 2 + 40), 200);
	EXPECT_STREQ(arrived->getBody(0)->getBodyName(), map->getStarName(dest));
	// It holds a second, falls over about 1.33 s, and then the HUD is back.
	const float rest = secondsUntil([&] { return !flight->isJumpingIn(); }, 4.0f);
	EXPECT_NEAR(up + 0.05f + rest, 3.67f, 0.15f);
	EXPECT_TRUE(hud->isDrawHUD());
	EXPECT_EQ(flight->getTitleAlpha(), 0.0f);
	EXPECT_EQ(flight->getFadeOutAlpha(), 0.0f);
	settle(2);
	shot("arrived");
}

TEST_F(KXSpaceflightJumpGLTest, APatrolInTheDestinationIsPlacedOnArrival)
{
	KXGameManager* game = getGameManager();
	startFlight();
	KXStarMapManager* map = game->getStarMapManager();
	KXSystemShips* ships = game->getSystemShips();
	const int dest = nearbyStar();
	ASSERT_GE(dest, 0);

	// A patrol of two waypoints in the destination, accepted here.
	KXMissionTemplate t;
	t.setType(MISSION_PATROL);
	t.setTitle("Lane Sweep");
	t.setOwner("System Watch");
	t.setReward(500);
	t.setDescription("Sweep the lanes.");
	t.addSystem(dest);
	t.addObjective("OBJECTIVE_PATROL;p;0;2");
	auto made = std::make_unique<KXMission>();
	testing::internal::CaptureStdout();
	made->setTemplateAndInit(&t);
	testing::internal::GetCapturedStdout();
	KXMission* mission = made.get();
	game->getMissionManager()->addActiveMission(std::move(made));
	auto* patrol = dynamic_cast<KXMissionObjective_Patrol*>(mission->getObjective(0));
	ASSERT_NE(patrol, nullptr);
	ASSERT_EQ(patrol->getSpawnSystem(), dest);
	const int total = patrol->getTotalSpawn();
	ASSERT_GE(total, 2);
	// Not in its system yet: nothing placed.
	EXPECT_EQ(mission->getNumWaypoints(), 0);
	for (int i = 0; i < total; i++)
	{
		EXPECT_EQ(patrol->getSpawnedShipID(i), 0);
	}

	map->setSelectedSystem(dest);
	map->plotCourseToSelectedStar();
	const int antimatter = game->getMarketManager()->getItemIdx("Antimatter");
	flight->getPlayerShip()->getInventory()->addItem(ITEM_GOODS, antimatter, 0, 1);
	sfRadialCallback(flight.get(), RADIAL_JUMP);
	ASSERT_TRUE(flight->isJumpingOut());
	ASSERT_GE(secondsUntil([&] { return flight->isJumpingIn(); }, 8.0f), 0.0f);
	ASSERT_EQ(map->getCurrentSystem(), dest);
	// Through the jump's arrival: the waypoints and every ship of the patrol.
	EXPECT_EQ(mission->getNumWaypoints(), 2);
	for (int i = 0; i < total; i++)
	{
		const int id = patrol->getSpawnedShipID(i);
		EXPECT_NE(id, 0) << "patrol ship " << i;
		EXPECT_GE(ships->getShipIdx(id), 0) << "patrol ship " << i;
	}
	// Once the arrival title is over the ships fly in the system (or were
	// shot down there, which the patrol counts).
	ASSERT_GE(secondsUntil([&] { return !flight->isJumpingIn(); }, 5.0f), 0.0f);
	settle(3);
	for (int i = 0; i < total; i++)
	{
		const int id = patrol->getSpawnedShipID(i);
		EXPECT_TRUE(ships->getShipIdx(id) >= 0 || patrol->isSpawnedShipKilled(i)) << "patrol ship " << i;
	}
}

TEST_F(KXSpaceflightJumpGLTest, SlipstreamDrawsTheBlueTunnel)
{
	startFlight();
	// Away from Osiwa's station and planets, where the boost is allowed.
	VYXObject* player = flight->getPlayerShip()->getShipObject();
	player->setPos(0.0f, 0.0f, -60000.0f);
	getGameManager()->getPhysicsManager()->updateObjectPosition(player);
	settle(3);
	std::vector<unsigned char> before = shot("before-slipstream");
	key(TQE_KEYDOWN, C_KEY_SLIPSTREAM);
	key(TQE_KEYUP, C_KEY_SLIPSTREAM);
	const float t = secondsUntil([&] { return flight->getPlayerShip()->getCurBoostMultiplier() > 1.5f; }, 5.0f);
	ASSERT_GE(t, 0.0f);
	settle(5, 50);
	std::vector<unsigned char> tunnel = shot("warp-tunnel");
	// The tunnel's blue fills much of the view round the ship.
	EXPECT_GT(blueIn(tunnel, 200, 150, 1080, 570), 4 * blueIn(before, 200, 150, 1080, 570) + 20000);
}

TEST_F(KXSpaceflightJumpGLTest, ClickOnAPlanetAndTheNextTargetKeySelect)
{
	startFlight();
	KXHUDManager* hud = flight->getHUD();
	// 1500 units short of the fourth planet, which then lies ahead.
	KXStarSystemBody* planet = getGameManager()->getSystemManager()->getBody(4);
	ASSERT_NE(planet, nullptr);
	const point3df* planetPos = planet->getBodyObject()->getPos();
	VYXObject* player = flight->getPlayerShip()->getShipObject();
	player->setPos(planetPos->x, 0.0f, planetPos->z + 1500.0f);
	getGameManager()->getPhysicsManager()->updateObjectPosition(player);
	settle(3);
	// The first body in front of the camera, on the window and away from
	// the ship in the middle (a click there opens the ship menu).
	int body = -1;
	for (int i = 0; i < hud->getNumBodyTargets() && body < 0; i++)
	{
		const point3df sp = hud->getBodyTargetScreenPos(i);
		const bool onWindow = sp.x > 40 && sp.x < W - 40 && sp.y > 40 && sp.y < H - 40;
		if (sp.z < 1.0f && onWindow && std::hypot(sp.x - W / 2, sp.y - H / 2) > 150.0f)
		{
			body = i;
		}
	}
	ASSERT_GE(body, 0);
	const point3df sp = hud->getBodyTargetScreenPos(body);
	// Within 32 pixels of it: selected, however it moved in the meantime.
	click(static_cast<int>(sp.x) + 20, static_cast<int>(sp.y));
	EXPECT_GE(hud->getSelectedBodyTarget(), 0);

	// A ship 200 units ahead: the next-target key brackets it.
	KXSystemShips* ships = getGameManager()->getSystemShips();
	const point3df at = *flight->getPlayerShip()->getPos();
	const int slot = ships->addShip(0, at + point3df{0.0f, 0.0f, 200.0f});
	ASSERT_GT(slot, 0);
	settle(2);
	key(TQE_KEYDOWN, C_KEY_TARGET_NEXT);
	settle(1);
	key(TQE_KEYUP, C_KEY_TARGET_NEXT);
	settle(2);
	EXPECT_EQ(hud->getSelectedTargetIdx(), slot);
	EXPECT_EQ(hud->getSelectedTargetType(), TARGET_SHIP);
	EXPECT_EQ(hud->getSelectedBodyTarget(), -1);
}

TEST_F(KXSpaceflightJumpGLTest, TheUncalledGameOverOperations)
{
	// The fade and the score text rise by 0.2 a second and stop at 1.
	flight->processGameOver(2500.0f);
	EXPECT_NEAR(flight->getFadeOutAlpha(), 0.5f, 1e-5f);
	flight->processGameOver(10000.0f);
	EXPECT_EQ(flight->getFadeOutAlpha(), 1.0f);
	EXPECT_TRUE(flight->grandTour());

	// The pull-out: the camera heads for (0, -10000, -130000), at least 100
	// units a second on every axis still off, and stops there.
	VYXView* camera = flight->getScene()->getCamera();
	camera->setPos(0.0f, -9999.9f, -1000.0f);
	flight->zoomOut(1000.0f);
	EXPECT_EQ(camera->getPos()->x, 0.0f);
	EXPECT_EQ(camera->getPos()->y, -10000.0f);
	EXPECT_NEAR(camera->getPos()->z, -2290.0f, 0.01f);
	EXPECT_EQ(camera->getAngle()->z, 0.0f);
}
