// KXShipListGLTest.cpp
// The ship list loaded for real (textures upload): a fixture list with blank
// lines, a repeated name, a type without mounts, a two-point scale, a missing
// model, a missing key and a missing file; then the game's own list.
#include "KX/KXShip.h"
#include "KX/KXShipList.h"
#include "Support/KeyFile.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/ZPHAnimImage.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/GLTestWindow.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
class KXShipListTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
	}
};

std::string fixtures()
{
	return std::string(VANTREL_TEST_DATA_DIR) + "/ships";
}

bool isZero(point3df p)
{
	return p.x == 0 && p.y == 0 && p.z == 0;
}
} // namespace

TEST_F(KXShipListTest, FixtureListSkipsWhatCannotLoad)
{
	VYX scene(WIDTH, HEIGHT);
	testing::internal::CaptureStdout();
	KXShipList list(&scene, fixtures() + "/list.txt", fixtures());
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Error loading ship model."), std::string::npos);
	EXPECT_NE(out.find("lacks the key \"hull\""), std::string::npos);
	EXPECT_NE(out.find("missing.def"), std::string::npos);

	// good, dup, nomounts, twoscale: ids in list order, blank lines skipped
	ASSERT_EQ(list.getNumShips(), 4);
	EXPECT_EQ(scene.getModels()->size(), 4) << "nothing of a type that failed reaches the scene";
	for (int i = 0; i < 4; i++)
	{
		EXPECT_EQ(list.getShip(i)->getTypeID(), i);
	}
	EXPECT_EQ(list.getShip(-1), nullptr);
	EXPECT_EQ(list.getShip(4), nullptr);

	// names: exact, case-sensitive, first match wins
	EXPECT_EQ(list.getShipIdxByName("Alpha"), 0);
	EXPECT_EQ(list.getShipByName("Alpha"), list.getShip(0));
	EXPECT_EQ(list.getShipIdxByName("alpha"), -1);
	EXPECT_EQ(list.getShipByName("Ghost"), nullptr);
	EXPECT_EQ(list.getShipIdxByName("Bare"), 2);

	KXShip* good = list.getShip(0);
	EXPECT_EQ(good->getNumGuns(), 2);
	EXPECT_EQ(good->getNumLaunchers(), 1);
	EXPECT_EQ(good->getGunPos(1).x, -0.5f);
	EXPECT_TRUE(isZero(good->getGunPos(-1)));
	EXPECT_TRUE(isZero(good->getGunPos(2)));
	EXPECT_TRUE(isZero(good->getLauncherPos(1)));
	EXPECT_EQ(good->getEngineRate(), 7.0f);
	EXPECT_EQ(good->getNumModules(), 2);
	EXPECT_EQ(good->getScale().y, 2.0f);
	ASSERT_NE(good->getTexture(), nullptr);
	EXPECT_GE(good->getTexture()->getGLTexID(), 0) << "the texture is uploaded";
	ASSERT_NE(good->getGlowTexture(), nullptr);
	EXPECT_EQ(good->getModel()->getNumTextures(), 2);
	EXPECT_EQ(good->getObject()->getModel(), 0);
	ASSERT_NE(good->getNormalEngines(), nullptr);
	EXPECT_EQ(good->getNormalEngines()->getNumFrames(), 1);
	EXPECT_EQ(good->getNormalEngines()->getFrameRate(), 0.0f);
	// the hit radius is measured after scaling: twice the unscaled pod's
	KXShip* bare = list.getShip(2);
	EXPECT_NEAR(good->getModel()->getMaxRadius(), 2 * bare->getModel()->getMaxRadius(), 1e-4f);

	// optional keys left out
	EXPECT_EQ(bare->getNumGuns(), 0);
	EXPECT_EQ(bare->getNumLaunchers(), 0);
	EXPECT_EQ(bare->getEngineRate(), 0.0f);
	EXPECT_EQ(bare->getNumModules(), 0);
	EXPECT_EQ(bare->getGlowTexture(), nullptr);
	EXPECT_EQ(bare->getModel()->getNumTextures(), 1);

	// a single-vector key with two points stays zero
	KXShip* wide = list.getShip(3);
	EXPECT_TRUE(isZero(wide->getScale()));
	EXPECT_TRUE(isZero(wide->getEngineColor()));
	EXPECT_EQ(wide->getModel()->getMaxRadius(), 0.0f);
	EXPECT_EQ(wide->getObject()->getModel(), 3);
}

TEST_F(KXShipListTest, BuiltListLoadsSixTypesWithoutError)
{
	std::string list;
	ASSERT_TRUE(loadTextFile("/assets/ships/ships.txt", list));
	EXPECT_EQ(list.find('\r'), std::string::npos) << "the list is written with LF line ends";

	VYX scene(WIDTH, HEIGHT);
	testing::internal::CaptureStdout();
	KXShipList ships(&scene);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out.find("Error"), std::string::npos) << out;
	EXPECT_EQ(out.find("annot"), std::string::npos) << out;
	EXPECT_EQ(out.find("Could not"), std::string::npos) << out;

	const char* names[] = {"Escape Pod", "Shrike", "Kukri", "Orca", "Egret", "Kodiak"};
	ASSERT_EQ(ships.getNumShips(), 6);
	std::vector<std::string> files = splitString(list.c_str(), "\n");
	for (int i = 0; i < 6; i++)
	{
		const KXShip* s = ships.getShip(i);
		SCOPED_TRACE(names[i]);
		EXPECT_STREQ(s->getName(), names[i]);
		EXPECT_EQ(std::string(files[i]).find(".ship"), std::string::npos) << "the arcade loader would take it";
		KeyFile file;
		ASSERT_TRUE(file.load(loadFromHomeDir(("/assets/ships/" + files[i]).c_str()).c_str()));
		std::string flames = file.getValue("enginetexture");
		EXPECT_EQ(flames.back(), '/');
		EXPECT_EQ(s->getNormalEngines()->getNumFrames(), 1);
		ASSERT_NE(s->getGlowTexture(), nullptr);

		// every base value the docking bay divides by is above 0
		EXPECT_GT(s->getMaxVelocity(), 0);
		EXPECT_LT(s->getMaxVelocity(), 75.0f) << "missiles must be faster";
		EXPECT_GT(s->getMaxAcceleration(), 0);
		EXPECT_GT(s->getMaxTurnRate(), 0);
		EXPECT_GT(s->getMaxShields(), 0);
		EXPECT_GT(s->getMaxHull(), 0);
		EXPECT_GE(s->getMaxEnergy(), 10);
		EXPECT_GT(s->getWeightCapacity(), 0);
		EXPECT_GT(s->getEngineRate(), 0);
		EXPECT_GT(s->getLength(), 0);
		EXPECT_GT(s->getWingspan(), 0);
		EXPECT_NE(std::strcmp(s->getManufacturer(), ""), 0);
		if (i == 0)
		{
			EXPECT_EQ(s->getPrice(), 0);
			continue;
		}
		EXPECT_GT(s->getPrice(), 0);
		EXPECT_GE(s->getNumGuns(), 1) << "the AI fires only gun slot 0";
		// the chase camera sits 10-20 units behind: small ships stay small
		if (s->getPrice() < 80000)
		{
			EXPECT_LT(s->getModel()->getMaxRadius(), 4.0f);
		}
		// a launch offset is not turned with the ship: racks sit on the centre line
		for (int l = 0; l < s->getNumLaunchers(); l++)
		{
			EXPECT_LT(std::fabs(s->getLauncherPos(l).x), 0.25f);
		}
	}
	for (const char* armed : {"Shrike", "Orca", "Kodiak"})
	{
		EXPECT_GE(ships.getShipByName(armed)->getNumLaunchers(), 1) << armed;
	}
	EXPECT_EQ(ships.getShipIdxByName("Escape Pod"), 0);
}
