// ShipEffectsGLTest.cpp
// The ships' own effects drawn in the flight scene's passes: a thrusting
// Shrike's flames and flares, the jump-out glow, the jump-in bubble and a
// shield ripple on the side that was hit. The picture goes to
// build/ship-renders/ship-effects.tga for a person to look at.
#include "KX/KXShip.h"
#include "KX/KXShipObject.h"
#include "KX/KXSystemShips.h"
#include "VYXFileLoader.h"
#include "VYXObject.h"
#include "ZPH/ZPHDustManager.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/ShipWorld.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
class ShipEffectsGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		world = std::make_unique<ShipWorld>();
		ships = world->withShips();
		// The flight manager's camera: the eye at (2, 10, 10), pitched 45
		// degrees down towards (2, 0, 0).
		world->scene.getCamera()->setPos(-2.0f, -10.0f, -10.0f);
		world->scene.getCamera()->setAngle(45.0f, 0.0f, 0.0f);
	}

	KXShipObject* place(const char* type, point3df pos)
	{
		testing::internal::CaptureStdout();
		KXShipObject* ship = ships->getShip(ships->addShip(world->typeOf(type), pos));
		testing::internal::GetCapturedStdout();
		return ship;
	}

	// The flight scene's ship passes over a dark sky.
	void drawScene()
	{
		glClearColor(0.01f, 0.015f, 0.04f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		ships->draw();
		world->scene.draw(false);
		world->trails->draw();
		ships->drawShields();
	}

	// The brightest pixel of a small square round a world point.
	RGB brightestNear(point3df p, int half = 4) const
	{
		const point3df w = world->scene.getGLProject(p);
		RGB best = {0, 0, 0};
		for (int dy = -half; dy <= half; dy++)
		{
			for (int dx = -half; dx <= half; dx++)
			{
				RGB c = pixelAt(static_cast<int>(w.x) + dx, static_cast<int>(w.y) + dy);
				if (c.r + c.g + c.b > best.r + best.g + best.b)
				{
					best = c;
				}
			}
		}
		return best;
	}

	std::unique_ptr<ShipWorld> world;
	KXSystemShips* ships = nullptr;
};
} // namespace

TEST_F(ShipEffectsGLTest, FlamesFlaresJumpBillboardsAndAShieldRipple)
{
	// The player's Shrike under full thrust, seen from behind.
	KXShipObject* player = ships->getPlayerShip();
	player->getShipObject()->setPos(-1.5f, 0.0f, 1.0f);
	player->setThrust(1.0f);
	player->process(16.0f);

	// A Kukri a fifth of a second into its jump-out glow.
	KXShipObject* leaving = place("Kukri", {7.0f, 0.0f, -6.0f});
	ASSERT_TRUE(leaving->initJumpOut());
	for (int i = 0; i < 3; i++)
	{
		leaving->process(100.0f);
	}
	ASSERT_GT(leaving->getWarpChargeScale(), 2.0f);

	// An Egret arriving: its bubble 0.15 s after it began to spread.
	KXShipObject* arriving = place("Egret", {-6.0f, 0.0f, -7.0f});
	arriving->initJumpIn();
	for (int i = 0; i < 43; i++)
	{
		arriving->process(50.0f);
	}
	ASSERT_GT(arriving->getWarpChargeScale(), 2.0f);

	// A Kukri hit from ahead and to the right, towards the camera.
	const point3df struckPos = {5.5f, 0.0f, 3.0f};
	KXShipObject* struck = place("Kukri", struckPos);
	struck->hitShip(5, 0, getAngleY(struckPos, struckPos + point3df{3.0f, 0.0f, 4.0f}) - 180.0f);
	struck->process(80.0f);

	drawScene();
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
	std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/ship-renders");
	VYXFileLoader::saveTGA((std::string(VANTREL_BINARY_DIR) + "/ship-renders/ship-effects.tga").c_str(), WIDTH, HEIGHT,
						   3, px.data());

	// Flares burn white-hot at the nozzles.
	for (int i = 0; i < player->getShip()->getNumEngines(); i++)
	{
		const point3df p = *player->getPos() +
						   rotate(player->getShip()->getEnginePos(i), vec_y, player->getShipObject()->getAngle()->y);
		RGB flare = brightestNear(p);
		EXPECT_GT(flare.r + flare.g + flare.b, 600) << "no flare at nozzle " << i;
	}
	// The jump-out glow is blue-white, the bubble's rim pale blue.
	RGB glow = brightestNear(*leaving->getPos());
	EXPECT_GT(glow.b, 200);
	EXPECT_GE(glow.b, glow.r);
	RGB rim = brightestNear(*arriving->getPos() + point3df{0.84f * arriving->getWarpChargeScale(), 0.0f, 0.0f}, 8);
	EXPECT_GT(rim.b, 120);
	EXPECT_GE(rim.b, rim.r);
	RGB sky = pixelAt(WIDTH / 2, HEIGHT - 10);
	EXPECT_LT(sky.r + sky.g + sky.b, 60);
}

TEST_F(ShipEffectsGLTest, TheRippleShowsOnTheSideThatWasHit)
{
	struct Case
	{
		float impactX;
		const char* side;
	};
	const Case cases[] = {{5.0f, "right"}, {-5.0f, "left"}};
	const point3df pos = {2.0f, 0.0f, 0.0f};
	for (const Case& c : cases)
	{
		KXShipObject* ship = place("Kukri", pos);
		ship->process(1000.0f); // a reused ship object's earlier hits fade first
		ship->hitShip(5, 0, getAngleY(pos, pos + point3df{c.impactX, 0.0f, 0.0f}) - 180.0f);
		ship->process(50.0f);
		// The ripple alone, without the hull.
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		ship->drawShields();
		const float r = 1.2f * ship->getHitRadius();
		const float sign = c.impactX > 0.0f ? 1.0f : -1.0f;
		RGB hit = brightestNear(pos + point3df{sign * 0.97f * r, 0.0f, 0.0f}, 8);
		RGB far = brightestNear(pos - point3df{sign * 0.97f * r, 0.0f, 0.0f}, 8);
		EXPECT_GT(hit.b, far.b + 60) << c.side << ": hit side " << hit.b << ", far side " << far.b;
		ships->removeShip(ships->getShipIdx(ship));
	}
}

// The dust round a ship at speed is one draw of line segments; it puts
// exactly the pixels of each mote's streak drawn as a strip of its own.
TEST_F(ShipEffectsGLTest, DustStreaksInOneDrawMatchTheirStrips)
{
	VYXObject* body = ships->getPlayerShip()->getShipObject();
	world->physics->setObjectVelocity(body, {0.0f, 0.0f, 0.8f * world->physics->getObjectMaxVelocity(body)});
	ZPHDustManager dust(&world->scene, world->physics.get());
	std::srand(7);
	for (int i = 0; i < 12; i++)
	{
		dust.processAround(body, 40.0f);
	}
	auto frame = [&](bool strips)
	{
		glClearColor(0.01f, 0.015f, 0.04f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		if (!strips)
		{
			dust.draw();
			return readPixels(0, 0, WIDTH, HEIGHT);
		}
		glLoadIdentity();
		world->scene.cameraTransform();
		glDisable(GL_LIGHTING);
		glBindTexture(GL_TEXTURE_2D, 0);
		glEnableClientState(GL_VERTEX_ARRAY);
		glEnableClientState(GL_COLOR_ARRAY);
		std::vector<float> pts(ZPHDustManager::MOTE_MAX_LENGTH * 3), colours(ZPHDustManager::MOTE_MAX_LENGTH * 4);
		glVertexPointer(3, GL_FLOAT, 0, pts.data());
		glColorPointer(4, GL_FLOAT, 0, colours.data());
		for (int i = 0; i < ZPHDustManager::NUM_MOTES; i++)
		{
			const int count = dust.fillMote(i, dust.getAlphaMod(body), pts.data(), colours.data());
			if (count > 0)
			{
				glDrawArrays(GL_LINE_STRIP, 0, count);
			}
		}
		glDisableClientState(GL_COLOR_ARRAY);
		glLoadIdentity();
		glEnable(GL_LIGHTING);
		return readPixels(0, 0, WIDTH, HEIGHT);
	};
	const std::vector<unsigned char> drawn = frame(false);
	const std::vector<unsigned char> clear = readPixels(0, 0, 1, 1);
	int lit = 0;
	for (size_t i = 0; i < drawn.size(); i += 3)
	{
		lit += drawn[i] > clear[0] + 20;
	}
	EXPECT_GT(lit, 50);
	EXPECT_TRUE(drawn == frame(true));
}
