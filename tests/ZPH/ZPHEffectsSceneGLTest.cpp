// ZPHEffectsSceneGLTest.cpp
// The flight scene's effects drawn in the flight manager's order under its
// camera: what shows where, and the depth-write hand-over from the sprite
// explosions to the shots.
#include "KX/KXShotManager.h"
#include "VYX.h"
#include "ZPH/ZPH3DExplosionManager.h"
#include "ZPH/ZPHBackgroundManager.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHParticleManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>

namespace
{
bool depthWrites()
{
	GLboolean mask = GL_FALSE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
	return mask == GL_TRUE;
}

// The flight manager's camera: the eye at (2, 10, 10), pitched 45 degrees
// down, looking at (2, 0, 0) in the middle of the window.
class ZPHEffectsSceneGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		scene = std::make_unique<VYX>(WIDTH, HEIGHT);
		scene->getCamera()->setPos(-2.0f, -10.0f, -10.0f);
		scene->getCamera()->setAngle(45.0f, 0.0f, 0.0f);
		testing::internal::CaptureStdout();
		background = std::make_unique<ZPHBackgroundManager>(scene.get());
		explosions = std::make_unique<ZPHExplosionManager>(scene.get());
		explosions->loadExplosions();
		models = std::make_unique<ZPH3DExplosionManager>(scene.get(), explosions->getParticleManager());
		models->loadExplosions();
		trails = std::make_unique<ZPHTrailManager>(scene.get());
		shots = std::make_unique<KXShotManager>(scene.get());
		testing::internal::GetCapturedStdout();
	}

	// Window pixel of a world point.
	RGB at(point3df p) const
	{
		point3df w = scene->getGLProject(p);
		return pixelAt(static_cast<int>(w.x), static_cast<int>(w.y));
	}

	std::unique_ptr<VYX> scene;
	std::unique_ptr<ZPHBackgroundManager> background;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<ZPH3DExplosionManager> models;
	std::unique_ptr<ZPHTrailManager> trails;
	std::unique_ptr<KXShotManager> shots;
};
} // namespace

TEST_F(ZPHEffectsSceneGLTest, EffectsShowInTheFlightOrderAndDepthWritesComeBack)
{
	// A blue engine trail along x behind the blast, a laser bolt heading +x,
	// a ship's blast a few frames in, and a slow fireball off to the side.
	int trail = trails->addTrail(0.0f);
	for (int i = 0; i < 10; i++)
	{
		trails->addToTrail(trail, 90.0f, 0.3f, {-6.0f + i, 0.0f, 3.0f}, vec_zero, 0.2f, 0.5f, 1.0f, 1.0f);
	}
	shots->addShot(0, 5.0f, {6.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.0f}, 90.0f, 1, 1);
	std::srand(3);
	explosions->addExplosion(0, 5.0f, 2.0f, 0.0f, 0.0f);
	for (int i = 0; i < 4; i++)
	{
		explosions->process(50.0f);
	}
	models->addExplosion(1, 0.8f, 7.0f, 0.0f, 2.5f, 0.0f);

	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	background->drawBGSphere();
	scene->draw(false);
	trails->draw();
	EXPECT_TRUE(depthWrites());
	explosions->draw();
	EXPECT_FALSE(depthWrites()) << "the sprite explosions leave depth writes off";
	shots->draw();
	EXPECT_TRUE(depthWrites()) << "the shots turn them back on";
	models->draw();
	EXPECT_TRUE(depthWrites());
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	// The blast faces the camera, white-hot at its centre and orange round it.
	RGB blast = at({2.0f, 0.0f, 0.0f});
	EXPECT_GT(blast.r, 200);
	EXPECT_GT(blast.g, 150);
	RGB fire = at({3.0f, 0.0f, 0.0f});
	EXPECT_GT(fire.r, 70);
	EXPECT_GT(fire.r, fire.b + 40);
	// The trail is blue, the bolt red, the fireball warm, the sky dark.
	RGB ribbon = at({-4.0f, 0.0f, 3.0f});
	EXPECT_GT(ribbon.b, 150);
	EXPECT_GT(ribbon.b, ribbon.r + 60);
	RGB bolt = at({6.0f, 0.0f, -2.0f});
	EXPECT_GT(bolt.r, 150);
	EXPECT_GE(bolt.r, bolt.b);
	RGB fireball = at({7.0f, 0.0f, 2.5f});
	EXPECT_GT(fireball.r, 120);
	EXPECT_GT(fireball.r, fireball.b);
	RGB sky = pixelAt(20, HEIGHT - 20);
	EXPECT_LT(sky.r + sky.g + sky.b, 120);
}
