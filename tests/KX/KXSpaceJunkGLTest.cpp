// KXSpaceJunkGLTest.cpp
// A cargo container and an ore chunk as the scene draws them in flight: lit,
// textured and turned by their spin. Set VANTREL_TEST_SHOTS to a folder to
// keep the picture (junk.tga) for a look.
#include "KX/KXSpaceJunkManager.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXLight.h"
#include "ZPH/ZPHExplosionManager.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
const int CRATE[4] = {0, 5, 0, 5};
const int ORE[4] = {2, 0, 0, 1};

// The eye 4 units above and behind the origin, pitched 45 degrees down; a
// warm white light above and to the right.
class KXSpaceJunkGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		scene = std::make_unique<VYX>(WIDTH, HEIGHT);
		scene->getCamera()->setPos(0.0f, -3.0f, -3.0f);
		scene->getCamera()->setAngle(45.0f, 0.0f, 0.0f);
		auto* light = new VYXLight();
		light->setPos(4.0f, 6.0f, 4.0f);
		light->setColor(1.0f, 0.95f, 0.85f);
		light->setAttenuation(1.0f, 0.0f, 0.0f);
		scene->addLight(light);
		testing::internal::CaptureStdout();
		explosions = std::make_unique<ZPHExplosionManager>(scene.get());
		junk = std::make_unique<KXSpaceJunkManager>(scene.get(), explosions.get());
		output = testing::internal::GetCapturedStdout();
	}

	RGB at(point3df p) const
	{
		point3df w = scene->getGLProject(p);
		return pixelAt(static_cast<int>(w.x), static_cast<int>(w.y));
	}

	std::unique_ptr<VYX> scene;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<KXSpaceJunkManager> junk;
	std::string output;
};
} // namespace

TEST_F(KXSpaceJunkGLTest, ContainerAndOreChunkDrawLitTexturedAndSpinning)
{
	EXPECT_EQ(output.find("Error loading foe model."), std::string::npos) << output;
	const point3df cratePos = {-0.9f, 0.0f, 0.0f}, orePos = {0.9f, 0.0f, 0.0f};
	junk->addItem(0, CRATE, cratePos, {0.0f, 0.0f, 0.0f}, {20.0f, 35.0f, 10.0f}, 100.0f);
	junk->addItem(1, ORE, orePos, {0.0f, 0.0f, 0.0f}, {30.0f, -25.0f, 15.0f}, 100.0f);
	junk->process(1000.0f);
	EXPECT_FLOAT_EQ(junk->getItemObject(0)->getAngle()->y, 35.0f);

	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	scene->draw(true);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	// The crate shows its orange paint, the rock its grey-brown, the sky stays black.
	RGB crate = at(cratePos);
	EXPECT_GT(crate.r, 60);
	EXPECT_GT(crate.r, crate.b + 30);
	RGB ore = at(orePos);
	EXPECT_GT(ore.r + ore.g + ore.b, 60);
	EXPECT_LT(std::abs(ore.r - ore.b), 80) << "no paint on the rock";
	RGB sky = pixelAt(10, HEIGHT - 10);
	EXPECT_EQ(sky.r + sky.g + sky.b, 0);

	// A quarter turn later the crate shows another side.
	std::vector<unsigned char> before = readPixels(0, 0, WIDTH, HEIGHT);
	junk->process(2500.0f);
	scene->draw(true);
	EXPECT_NE(readPixels(0, 0, WIDTH, HEIGHT), before);

	if (const char* dir = std::getenv("VANTREL_TEST_SHOTS"))
	{
		std::vector<unsigned char> shot = readPixels(0, 0, WIDTH, HEIGHT);
		VYXFileLoader::saveTGA((std::string(dir) + "/junk.tga").c_str(), WIDTH, HEIGHT, 3, shot.data());
	}
}
