// ArcadeRendersGLTest.cpp
// Renders the built arcade fighters, the Riz Orer, the shield bubble and the
// projector stand into build/arcade-renders/ for a person to look at, and
// checks that each picture shows a whole, textured model.
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXLight.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "ZPH/ZPHPlayerShip.h"
#include "ZPH/arcadehelper.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test gets a window prepared for drawing and an output folder for the pictures.
class ArcadeRenders : public GLTest
{
protected:
	void SetUp() override
	{
		// If the window cannot be made, SetUp stops here, so no GL call runs without a context.
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		// This clear colour is about (5, 8, 15) out of 255. render() treats pixels below (12, 14,
		// 22) as background.
		glClearColor(0.02f, 0.03f, 0.06f, 1);
		std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/arcade-renders");
	}

	// Draws the object from a front three-quarter view, keeps the picture and
	// checks it: a model filling part of the frame in many colours.
	void render(VYX& scene, VYXObject* object, float radius, const std::string& name)
	{
		// The light's position scales with the model's radius, so its placement relative to the
		// model is the same for every model size.
		auto* light = new VYXLight();
		light->setAttenuation(1, 0, 0);
		light->setPos(radius * 2, radius * 4, radius * 3);
		scene.addLight(light);
		// A distance of radius / tan(22.5°) fits a sphere of that radius in the 45-degree view,
		// and the factor 1.1 adds a margin. For example, radius 10 gives about 26.6 units.
		scene.getCamera()->setPos(0, 0, -radius / std::tan(22.5f * 3.14159265f / 180) * 1.1f);
		object->setAngle(22, -35, 0);
		object->setPos(0, 0, 0);
		object->setVisible(true);
		scene.draw(true);
		std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
		int covered = 0;
		std::vector<int> seen;
		// The buffer is read three bytes per pixel, as RGB, the same layout passed to saveTGA
		// below.
		for (size_t i = 0; i + 2 < px.size(); i += 3)
		{
			if (px[i] < 12 && px[i + 1] < 14 && px[i + 2] < 22)
			{
				continue;
			}
			covered++;
			// Each channel is cut to 4 bits to form a 12-bit key, e.g. (200, 100, 50) becomes
			// 0xC63. At most 64 distinct keys are kept, which is more than the check below needs.
			int key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
			if (seen.size() < 64 && std::find(seen.begin(), seen.end(), key) == seen.end())
			{
				seen.push_back(key);
			}
		}
		// This is the share of non-background pixels. Under 4% means the model barely shows; over
		// 80% means it overflows the frame.
		float share = static_cast<float>(covered) / (px.size() / 3);
		EXPECT_GT(share, 0.04f) << name;
		EXPECT_LT(share, 0.8f) << name;
		EXPECT_GT(seen.size(), 12u) << name << ": a textured model shows many colours";
		std::string out = std::string(VANTREL_BINARY_DIR) + "/arcade-renders/" + name + ".tga";
		// The EXPECT checks do not stop the test, so the picture is saved even when a check
		// failed.
		VYXFileLoader::saveTGA(out.c_str(), WIDTH, HEIGHT, 3, px.data());
	}
};
} // namespace

TEST_F(ArcadeRenders, FightersFromTheirShipFiles)
{
	std::vector<std::string> files;
	ASSERT_TRUE(listArcadeShipFiles(files));
	ASSERT_EQ(files.size(), 3u);
	for (const std::string& file : files)
	{
		VYX scene(WIDTH, HEIGHT);
		ZPHPlayerShip ship;
		// Any line containing "Error" fails the test even when loadShip returns true.
		testing::internal::CaptureStdout();
		ASSERT_TRUE(ship.loadShip(&scene, file.c_str()));
		std::string out = testing::internal::GetCapturedStdout();
		EXPECT_EQ(out.find("Error"), std::string::npos) << out;
		ASSERT_NE(ship.getModel(), nullptr) << file;
		ASSERT_NE(ship.getTexture(), nullptr) << file;
		ship.placeInScene(&scene);
		render(scene, ship.getObject(), ship.getModel()->getMaxRadius(), ship.getShortName());
	}
}

TEST_F(ArcadeRenders, RizOrerShieldAndProjector)
{
	struct Model
	{
		const char* name;
		const char* model;
		const char* texture;
		const char* glow;
	};
	const Model models[] = {
		{"rizorer", "/assets/models/rizorer/rizorer.vyx", "/assets/models/rizorer/rizorer.tga",
		 "/assets/models/rizorer/rizorer-glow.tga"},
		{"shield", "/assets/models/shield/shield.vyx", "/assets/models/shield/shield.tga", nullptr},
		{"projector", "/assets/models/projector/projector.vyx", "/assets/models/projector/projector.tga", nullptr},
	};
	for (const Model& m : models)
	{
		VYX scene(WIDTH, HEIGHT);
		// When a glow map is given it becomes a second texture, so the count is 2 for the Riz Orer
		// and 1 for the others.
		std::unique_ptr<VYXModel> model = loadArcadeModel(m.model, m.texture, m.glow, "missing");
		ASSERT_NE(model, nullptr) << m.name;
		ASSERT_NE(model->getTexture(), nullptr) << m.name;
		EXPECT_EQ(model->getNumTextures(), m.glow ? 2 : 1) << m.name;
		// release() hands the model to the scene, so the unique_ptr will not delete it as well.
		VYXModel* raw = model.release();
		scene.addModel(raw);
		auto* object = new VYXObject();
		// The new object draws the model just added, which sits at index size() - 1.
		object->setModel(scene.getModels()->size() - 1);
		scene.addObject(object);
		render(scene, object, raw->getMaxRadius(), m.name);
	}
}
