// ShipRendersGLTest.cpp
// Renders every built ship type from four sides, lit as in flight and unlit
// as the dealer shows it, into build/ship-renders/ for a person to look at,
// and checks that each picture shows a whole, textured ship.
#include "Support/KeyFile.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXOpenGL.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
struct View
{
	const char* name;
	point3df angle;
};

// Front three-quarter from above, side, top (nose up), rear three-quarter.
const View VIEWS[] = {{"front", {22, -35, 0}}, {"side", {0, 90, 0}}, {"top", {90, 180, 0}}, {"rear", {18, 145, 0}}};

VYXTexture* uploaded(const std::string& assetPath)
{
	VYXTexture* t = VYXFileLoader::loadTGA(loadFromHomeDir(assetPath.c_str()).c_str());
	if (t)
	{
		t->setGLTexID(genGLTexture(t->w(), t->h(), t->bpp(), t->getData()));
	}
	return t;
}

class ShipRenders : public GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		glClearColor(0.02f, 0.03f, 0.06f, 1);
		std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/ship-renders");
	}

	// Share of the frame that is not background, and whether the ship pixels
	// hold more than one colour.
	static void coverage(const std::vector<unsigned char>& px, float& share, int& distinct)
	{
		int covered = 0;
		std::vector<int> seen;
		for (size_t i = 0; i + 2 < px.size(); i += 3)
		{
			bool bg = px[i] < 12 && px[i + 1] < 14 && px[i + 2] < 22;
			if (!bg)
			{
				covered++;
				int key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
				if (seen.size() < 64 && std::find(seen.begin(), seen.end(), key) == seen.end())
				{
					seen.push_back(key);
				}
			}
		}
		share = static_cast<float>(covered) / (px.size() / 3);
		distinct = static_cast<int>(seen.size());
	}
};
} // namespace

TEST_F(ShipRenders, EveryTypeFromFourSidesLitAndUnlit)
{
	std::string list;
	ASSERT_TRUE(loadTextFile("/assets/ships/ships.txt", list));
	std::vector<std::string> files = splitString(list.c_str(), "\n");
	ASSERT_EQ(files.size(), 6u);
	for (const std::string& entry : files)
	{
		KeyFile file;
		ASSERT_TRUE(file.load(loadFromHomeDir(("/assets/ships/" + entry).c_str()).c_str()));
		VYX scene(WIDTH, HEIGHT);
		VYXModel* model = VYXFileLoader::loadVYX(loadFromHomeDir(file.getValue("model")).c_str());
		ASSERT_NE(model, nullptr) << entry;
		model->setTexture(uploaded(file.getValue("texture")));
		model->addTexture(uploaded(file.getValue("glowtexture")), 1);
		scene.addModel(model);
		float radius = model->getMaxRadius();
		auto* ship = new VYXObject();
		ship->setModel(scene.getModels()->size() - 1);
		scene.addObject(ship);
		// a light like a ship's own: above and ahead, at full strength
		auto* light = new VYXLight();
		light->setAttenuation(1, 0, 0);
		light->setPos(radius * 2, radius * 4, radius * 3);
		scene.addLight(light);
		scene.getCamera()->setPos(0, 0, -radius / std::tan(22.5f * 3.14159265f / 180) * 1.1f);

		for (const View& view : VIEWS)
		{
			for (bool lit : {true, false})
			{
				ship->setAngle(view.angle);
				ship->setIgnoreLights(!lit);
				scene.draw(true);
				std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
				float share;
				int distinct;
				coverage(px, share, distinct);
				std::string label = entry + " " + view.name + (lit ? " lit" : " unlit");
				EXPECT_GT(share, 0.04f) << label;
				EXPECT_LT(share, 0.8f) << label;
				EXPECT_GT(distinct, 12) << label << ": a textured ship shows many colours";
				std::string out = std::string(VANTREL_BINARY_DIR) + "/ship-renders/" +
								  std::filesystem::path(entry).stem().string() + "-" + view.name +
								  (lit ? "-lit" : "-unlit") + ".tga";
				VYXFileLoader::saveTGA(out.c_str(), WIDTH, HEIGHT, 3, px.data());
			}
		}
	}
}
