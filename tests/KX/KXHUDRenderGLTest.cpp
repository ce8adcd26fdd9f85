// KXHUDRenderGLTest.cpp
// The whole HUD drawn over an empty flight view at the game's 1280x720, with
// a real Shrike as the player's ship and a plain world round it: what shows
// before and after the gauges grow, the target markers and the panel of a
// selected ship. Saved into build/hud-renders/ for a person to look at.
#include "CFont/CFont.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXObject.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/FakeHUDWorld.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;

class HUDRender : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(openGLTestWindow(W, H));
		GL_Setup(W, H);
		setDefaultProjectionMatrix(W, H);
		std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/hud-renders");
		testing::internal::CaptureStdout();
		game = std::make_unique<KXGameManager>(&scene);
		shipList = std::make_unique<KXShipList>(&scene);
		font = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata14.cft").c_str());
		smallFont = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata12.cft").c_str());
		testing::internal::GetCapturedStdout();
		player = std::make_unique<KXShipObject>(&scene, nullptr, shipList->getShipByName("Shrike"));
		other = std::make_unique<KXShipObject>(&scene, nullptr, shipList->getShipByName("Shrike"));
		world.playerShip = player.get();
		world.otherShip = other.get();
		hud = std::make_unique<KXHUDManager>(&scene, nullptr);
		hud->setWorld(&world);
		hud->setHUDFont(font.get());
		hud->setHUDSmallFont(smallFont.get());
		// The chase camera behind the player at the origin, heading +z.
		scene.getCamera()->setPos(0.0f, -8.06f, 18.14f);
		scene.getCamera()->setAngle(18.0f, 180.0f, 0.0f);
	}

	// One drawn flight frame as the flight view draws the HUD.
	std::vector<unsigned char> frame(const std::string& name)
	{
		glClearColor(0.02f, 0.03f, 0.08f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glEnable(GL_DEPTH_TEST);
		glEnable(GL_LIGHTING);
		hud->draw3d();
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
		hud->processTargets();
		scene.draw2DStart();
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_LIGHTING);
		hud->draw2d();
		glEnable(GL_LIGHTING);
		glEnable(GL_DEPTH_TEST);
		scene.draw2DEnd();
		std::vector<unsigned char> px = readPixels(0, 0, W, H);
		std::vector<unsigned char> copy = px;
		const std::string out = std::string(VANTREL_BINARY_DIR) + "/hud-renders/" + name + ".tga";
		VYXFileLoader::saveTGA(out.c_str(), W, H, 3, copy.data());
		return px;
	}
	// Pixels brighter than the background within the rectangle.
	static int litIn(const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1)
	{
		int n = 0;
		for (int y = y0; y < y1; y++)
		{
			for (int x = x0; x < x1; x++)
			{
				const unsigned char* p = &px[(static_cast<size_t>(y) * W + x) * 3];
				n += (p[0] + p[1] + p[2]) > 150 ? 1 : 0;
			}
		}
		return n;
	}
	static RGB at(const std::vector<unsigned char>& px, int x, int y)
	{
		const unsigned char* p = &px[(static_cast<size_t>(y) * W + x) * 3];
		return {p[0], p[1], p[2]};
	}
	void grow()
	{
		for (int i = 0; i < 240; i++)
		{
			hud->process(1000.0f / 60.0f);
		}
	}

	VYX scene{W, H};
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXShipList> shipList;
	std::unique_ptr<CFont> font;
	std::unique_ptr<CFont> smallFont;
	std::unique_ptr<KXShipObject> player;
	std::unique_ptr<KXShipObject> other;
	FakeHUDWorld world;
	std::unique_ptr<KXHUDManager> hud;
};
} // namespace

TEST_F(HUDRender, TextsFromTheStartGaugesAfterTheirGrowth)
{
	// Radar centre C = (128, H - 128), radius 90 once grown.
	const int cx = 128, cy = H - 128;
	std::vector<unsigned char> px = frame("hud-start");
	EXPECT_GT(litIn(px, 5, 5, 150, 25), 30) << "the speed line, bottom left";
	EXPECT_GT(litIn(px, W - 200, 5, W - 5, 25), 30) << "the date line, bottom right";
	EXPECT_EQ(litIn(px, cx + 10, cy - 100, cx + 110, cy + 100), 0) << "no rings yet";
	EXPECT_EQ(litIn(px, 300, 200, 900, 500), 0) << "no slots yet";

	grow();
	px = frame("hud-grown");
	// The radar disc is faint grey; its rings fill the right half from the top.
	RGB disc = at(px, cx - 45, cy + 20);
	EXPECT_GT(disc.r, 12);
	RGB hull = at(px, cx + 90 + 2 + 4, cy);
	EXPECT_GT(hull.r, 100) << "hull ring on the right";
	EXPECT_GT(hull.g, 100);
	EXPECT_LT(hull.b, 60);
	RGB left = at(px, cx - 90 - 2 - 4, cy);
	EXPECT_LT(left.r, 40) << "nothing on the left half";
	// The Shrike's two guns and its launcher: grey discs up and right of the radar.
	const float q = 1.5f * 92.0f * 0.70710678f;
	EXPECT_GT(at(px, static_cast<int>(cx + q + 32), static_cast<int>(cy + q)).r, 60) << "first gun slot";
	EXPECT_GT(at(px, static_cast<int>(cx + q + 64), static_cast<int>(cy + q - 64)).r, 60) << "launcher slot";
}

TEST_F(HUDRender, MarkersAndTheSelectedShipsPanel)
{
	world.addShip({0.0f, 0.0f, 60.0f}, true);
	world.addShip({-20.0f, 0.0f, 120.0f});
	world.addJunk({10.0f, 0.0f, 40.0f});
	world.sectors.resize(1);
	world.sectors[0].asteroids = {{{30.0f, 0.0f, 200.0f}, 50}};
	// The hostile ship shows the player's own model in the panel.
	world.ships[1].object->setModel(player->getShipObject()->getModel());
	world.ships[2].object->setModel(-1); // no model: no panel model, no crash
	other->setCurHull(other->getMaxHull() * 3);
	grow();
	hud->processTargets();
	hud->selectClosestEnemyTarget();
	std::vector<unsigned char> px = frame("hud-target");
	ASSERT_EQ(hud->getNumTargets(), 3);
	ASSERT_EQ(hud->getSelectedTargetIdx(), 1);
	const point3df s = hud->getTargetScreenPos(0);
	ASSERT_LT(s.z, 1.0f);
	// The selected hostile's brackets: white inside, red outside.
	RGB bracket = {0, 0, 0};
	for (int dy = -13; dy <= -10; dy++)
	{
		for (int dx = -13; dx <= -10; dx++)
		{
			RGB p = at(px, static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
			bracket = p.r > bracket.r ? p : bracket;
		}
	}
	EXPECT_GT(bracket.r, 150) << "red outer bracket";
	EXPECT_LT(bracket.g, 120);
	// The panel top right: the model, the distance line and its rings.
	const int px0 = W - 120, py0 = H - 120;
	EXPECT_GT(litIn(px, px0 - 40, py0 - 40, px0 + 40, py0 + 40), 50) << "the ship's model";
	EXPECT_GT(litIn(px, px0 - 50, H - 185, px0 + 50, H - 165), 10) << "the distance line";
	RGB hullRing = at(px, px0 - 94 - 4, py0);
	EXPECT_GT(hullRing.r, 80) << "a hull ring on the left, held to full";

	// The neutral without a model.
	hud->cycleTarget(1);
	px = frame("hud-target-nomodel");
	EXPECT_EQ(hud->getSelectedTargetIdx(), 2);
}
