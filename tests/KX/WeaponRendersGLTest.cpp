// WeaponRendersGLTest.cpp
// Beams and a burning missile with its trail and engine flare drawn for real,
// saved into build/weapon-renders/ for a person to look at, and checked for
// their colours where they should be.
#include "KX/KXBeamManager.h"
#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXLight.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/TempDir.h"

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float BACKGROUND[3] = {0.02f, 0.03f, 0.08f};

class WeaponRenders : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/weapon-renders");
		testing::internal::CaptureStdout(); // the catalogues report what they load
		game = std::make_unique<KXGameManager>(&scene);
		testing::internal::GetCapturedStdout();
	}

	void clear() const
	{
		glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	}

	// The eye at eye, turned by pitch (down) and yaw as the camera object
	// keeps them.
	void look(point3df eye, float pitch, float yaw)
	{
		scene.getCamera()->setPos(-eye.x, -eye.y, -eye.z);
		scene.getCamera()->setAngle(pitch, yaw, 0.0f);
	}

	std::vector<unsigned char> grab(const std::string& name) const
	{
		std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
		// The writer reorders the bytes it is given: hand it a copy.
		std::vector<unsigned char> copy = px;
		const std::string out = std::string(VANTREL_BINARY_DIR) + "/weapon-renders/" + name + ".tga";
		VYXFileLoader::saveTGA(out.c_str(), WIDTH, HEIGHT, 3, copy.data());
		return px;
	}

	static RGB at(const std::vector<unsigned char>& px, int x, int y)
	{
		const size_t i = (static_cast<size_t>(y) * WIDTH + x) * 3;
		return {px[i], px[i + 1], px[i + 2]};
	}

	// Where a world point lands in the window.
	point3df project(point3df p) const { return scene.getGLProject(p); }

	VYX scene{WIDTH, HEIGHT};
	std::unique_ptr<KXGameManager> game;
};
} // namespace

TEST_F(WeaponRenders, BeamsGlowWhiteAlongTheirCoreInTheirColour)
{
	KXBeamManager beams(&scene, nullptr);
	// A purple and a red beam, both heading along +x, 10 units long.
	const int purple = beams.addBeam(0, {-5.0f, 0.0f, -2.0f}, 90.0f, 10.0f, 10.0f, 0.5f, 1, 1);
	const int red = beams.addBeam(1, {-5.0f, 0.0f, 2.0f}, 90.0f, 10.0f, 10.0f, 0.5f, 1, 1);
	ASSERT_GE(purple, 0);
	ASSERT_GE(red, 0);
	beams.process(1000.0f);
	look({0.0f, 9.0f, 9.0f}, 45.0f, 0.0f);
	clear();
	beams.draw();
	std::vector<unsigned char> px = grab("beams");

	const point3df mid = project({0.0f, 0.0f, -2.0f});
	const RGB core = at(px, static_cast<int>(mid.x), static_cast<int>(mid.y));
	EXPECT_GT(core.r + core.g + core.b, 500) << "a white-hot core";
	const point3df redMid = project({0.0f, 0.0f, 2.0f});
	const RGB redCore = at(px, static_cast<int>(redMid.x), static_cast<int>(redMid.y));
	EXPECT_GT(redCore.r, 200);
	// Beyond its far end and between the beams: background.
	const point3df beyond = project({6.5f, 0.0f, -2.0f});
	const RGB past = at(px, static_cast<int>(beyond.x), static_cast<int>(beyond.y));
	EXPECT_LT(past.r + past.g + past.b, 60);
	const point3df between = project({0.0f, 0.0f, 0.0f});
	const RGB gap = at(px, static_cast<int>(between.x), static_cast<int>(between.y));
	EXPECT_LT(gap.r + gap.g + gap.b, 60);
	// Off the core the colour shows: the purple beam's glow is bluer than it
	// is green, the red one's redder than blue.
	int purpleGlow = 0;
	int redGlow = 0;
	for (int dy = -12; dy <= 12; dy++)
	{
		const RGB p = at(px, static_cast<int>(mid.x), static_cast<int>(mid.y) + dy);
		const RGB r = at(px, static_cast<int>(redMid.x), static_cast<int>(redMid.y) + dy);
		purpleGlow += p.b > p.g + 30 ? 1 : 0;
		redGlow += r.r > r.b + 30 ? 1 : 0;
	}
	EXPECT_GT(purpleGlow, 2);
	EXPECT_GT(redGlow, 2);
}

TEST_F(WeaponRenders, BurningMissileShowsItsBodyTrailAndFlare)
{
	ZPHTrailManager trails(&scene);
	ZPHExplosionManager explosions(&scene);
	game->setTrailManager(&trails);
	game->setExplosionManager(&explosions);
	KXMissileManager missiles(&scene);
	ASSERT_EQ(missiles.getNumTypes(), 1);

	// A soft white engine flare.
	TempDir dir;
	std::vector<unsigned char> glow(64 * 64 * 4);
	for (int y = 0; y < 64; y++)
	{
		for (int x = 0; x < 64; x++)
		{
			const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
			unsigned char* p = &glow[(y * 64 + x) * 4];
			p[0] = p[1] = p[2] = 255;
			p[3] = static_cast<unsigned char>(d >= 1.0f ? 0.0f : 255.0f * (1.0f - d) * (1.0f - d));
		}
	}
	const std::string flarePath = dir.path("flare.tga");
	ASSERT_TRUE(VYXFileLoader::saveTGA(flarePath.c_str(), 64, 64, 4, glow.data()));
	KXBodyHalo flare(flarePath.c_str());
	missiles.setEngineFlare(&flare);

	// Launched along +x; after a second and a half it has burned for half a
	// second, trailing orange.
	missiles.launchMissile(0, {-20.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 90.0f, -1, -1, 1);
	for (int i = 0; i < 90; i++)
	{
		missiles.process(1000.0f / 60.0f);
		trails.process(1000.0f / 60.0f);
	}
	const point3df m = missiles.getMissilePos()[0];
	ASSERT_TRUE(missiles.getActive()[0]);

	auto* light = new VYXLight();
	light->setAttenuation(1.0f, 0.0f, 0.0f);
	light->setPos(m.x - 5.0f, m.y + 10.0f, m.z + 10.0f);
	scene.addLight(light);
	// From behind, to one side and above: the flare faces the eye.
	look({m.x - 5.0f, m.y + 2.0f, m.z + 2.5f}, 19.7f, 63.4f);
	clear();
	trails.draw();
	missiles.draw();
	std::vector<unsigned char> px = grab("missile");

	// The body: lit, not the background, near the missile's middle.
	const point3df body = project(m);
	int bodyPixels = 0;
	for (int dy = -6; dy <= 6; dy++)
	{
		for (int dx = -6; dx <= 6; dx++)
		{
			const RGB p = at(px, static_cast<int>(body.x) + dx, static_cast<int>(body.y) + dy);
			bodyPixels += p.r + p.g + p.b > 120 ? 1 : 0;
		}
	}
	EXPECT_GT(bodyPixels, 40);
	// The trail behind it: warm (its orange saturates where the flat and the
	// upright ribbon overlap).
	const point3df behind = project({m.x - 3.0f, m.y, m.z});
	int orange = 0;
	for (int dy = -4; dy <= 4; dy++)
	{
		const RGB p = at(px, static_cast<int>(behind.x), static_cast<int>(behind.y) + dy);
		orange += p.r > 150 && p.r > p.b + 100 ? 1 : 0;
	}
	EXPECT_GT(orange, 0);
	// The flare spreads sideways well past the body.
	int bright = 0;
	for (size_t i = 0; i + 2 < px.size(); i += 3)
	{
		bright += px[i] > 200 && px[i + 1] > 120 ? 1 : 0;
	}
	EXPECT_GT(bright, 400);
}

TEST_F(WeaponRenders, CoastingMissileShowsItsPaintedBody)
{
	KXMissileManager missiles(&scene);
	auto* light = new VYXLight();
	light->setAttenuation(1.0f, 0.0f, 0.0f);
	light->setPos(3.0f, 6.0f, 6.0f);
	scene.addLight(light);
	missiles.launchMissile(0, vec_zero, vec_zero, 90.0f, -1, -1, 1);
	missiles.process(100.0f);
	// Close, from ahead of its side and a little above: no trail or flare yet.
	look({0.9f, 0.48f, 1.2f}, 17.7f, -36.87f);
	clear();
	missiles.draw();
	std::vector<unsigned char> px = grab("missile-body");

	int covered = 0;
	int orange = 0;
	int light_ = 0;
	for (size_t i = 0; i + 2 < px.size(); i += 3)
	{
		const int r = px[i], g = px[i + 1], b = px[i + 2];
		if (r + g + b < 60)
		{
			continue;
		}
		covered++;
		orange += r > g + 40 && g > b + 20 ? 1 : 0;
		light_ += r > 150 && g > 150 && b > 150 ? 1 : 0;
	}
	EXPECT_GT(covered, WIDTH * HEIGHT / 50) << "the body fills a fair part of the view";
	EXPECT_GT(orange, 200) << "an orange warhead";
	EXPECT_GT(light_, 500) << "a light body";
}
