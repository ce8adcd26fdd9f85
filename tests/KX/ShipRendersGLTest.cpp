// ShipRendersGLTest.cpp
// Renders every built ship type from four sides, lit as in flight and unlit
// as the dealer shows it, into build/ship-renders/ for a person to look at,
// and checks that each picture shows a whole, textured ship.
#include "KX/KXShip.h"
#include "KX/KXShipList.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>

#include <algorithm>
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

class ShipRenders : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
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
	VYX scene(WIDTH, HEIGHT);
	KXShipList ships(&scene);
	ASSERT_EQ(ships.getNumShips(), 6);
	// a light like a ship's own: above and ahead, at full strength
	auto* light = new VYXLight();
	light->setAttenuation(1, 0, 0);
	scene.addLight(light);
	for (int i = 0; i < ships.getNumShips(); i++)
	{
		const KXShip* type = ships.getShip(i);
		auto* ship = new VYXObject();
		ship->copyObjectProperties(type->getObject());
		scene.addObject(ship);
		float radius = type->getModel()->getMaxRadius();
		light->setPos(radius * 2, radius * 4, radius * 3);
		scene.getCamera()->setPos(0, 0, -radius / std::tan(22.5f * 3.14159265f / 180) * 1.1f);
		std::string name = type->getShortName();
		std::transform(name.begin(), name.end(), name.begin(), ::tolower);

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
				std::string label = name + " " + view.name + (lit ? " lit" : " unlit");
				EXPECT_GT(share, 0.04f) << label;
				EXPECT_LT(share, 0.8f) << label;
				EXPECT_GT(distinct, 12) << label << ": a textured ship shows many colours";
				std::string out = std::string(VANTREL_BINARY_DIR) + "/ship-renders/" + name + "-" + view.name +
								  (lit ? "-lit" : "-unlit") + ".tga";
				VYXFileLoader::saveTGA(out.c_str(), WIDTH, HEIGHT, 3, px.data());
			}
		}
		ship->setVisible(false);
	}
}
