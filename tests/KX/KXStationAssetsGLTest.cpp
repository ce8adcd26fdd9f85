// KXStationAssetsGLTest.cpp
// The station types loaded for real (textures uploaded), and key files with
// parts missing: each type keeps its number, and a station of a broken type
// is neither drawn nor solid.
#include "KX/KXStationAssets.h"
#include "KX/KXStationManager.h"
#include "VYX.h"
#include "VYXBox2DHitbox.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/HomeTempDir.h"

#include <string>

namespace
{
// Fixture for drawing tests: the GL base setup runs first, then the window and its projection are
// set up at WIDTH x HEIGHT so the station textures have a context to upload into.
class StationAssetsTest : public GLTest
{
protected:
	void SetUp() override
	{
		// ASSERT_NO_FATAL_FAILURE returns from SetUp if the base setup failed, so GL_Setup never
		// runs without a window.
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
	}
	// Built with the fixture, before SetUp runs; the station assets load their models into this
	// VYX, and its model list is what the test reads back.
	VYX vyx{WIDTH, HEIGHT};
};

// Every key of a working station file except model and hitbox, so each broken file below differs
// from a good one in a single part; the two launch bays are separated by ';'.
const char* const GOOD_KEYS = "texture=tradehub.tga\n"
							  "glowtexture=tradehub-glow.tga\n"
							  "stationscale=5\n"
							  "rotationspeed=0,4,0\n"
							  "launchbays=0,0,9;9,0,0\n";
} // namespace

TEST_F(StationAssetsTest, TheStationListLoads)
{
	// The constructor's output is captured so that any "Could not open" message about a listed
	// file fails the test.
	testing::internal::CaptureStdout();
	KXStationAssets assets(&vyx);
	std::string said = testing::internal::GetCapturedStdout();
	EXPECT_EQ(said.find("Could not open"), std::string::npos) << said;
	ASSERT_GE(assets.getNumStationTypes(), 4);
	for (int t = 0; t < assets.getNumStationTypes(); t++)
	{
		// Each loaded type needs a model, a texture plus a glow map in mode 1, an uploaded
		// texture, at least one launch bay and a hitbox with quads.
		ASSERT_GE(assets.getStationModel(t), 0) << t;
		VYXModel* model = vyx.getModels()->getModel(assets.getStationModel(t));
		EXPECT_EQ(model->getNumTextures(), 2) << "a texture and its glow map";
		EXPECT_EQ(model->getTextureMode(1), 1);
		EXPECT_GE(model->getTexture(0)->getGLTexID(), 0);
		EXPECT_FLOAT_EQ(assets.getMaxRadius(t), model->getMaxYRadius());
		EXPECT_GT(assets.getNumLaunchBays(t), 0);
		ASSERT_NE(assets.getLaunchBays(t), nullptr);
		ASSERT_NE(assets.getHitBox(t), nullptr);
		EXPECT_GT(assets.getHitBox(t)->getNumQuads(), 0);
	}
	const int n = assets.getNumStationTypes();
	// Out-of-range type numbers, both n and -1, give neutral values (model -1, radius 0, no bays,
	// null pointers, zero spin) instead of failing.
	EXPECT_EQ(assets.getStationModel(n), -1);
	EXPECT_EQ(assets.getMaxRadius(-1), 0.0f);
	EXPECT_EQ(assets.getNumLaunchBays(n), 0);
	EXPECT_EQ(assets.getLaunchBays(n), nullptr);
	EXPECT_EQ(assets.getHitBox(n), nullptr);
	EXPECT_EQ(assets.getRotationSpeed(n).y, 0.0f);
	// Type 0 is the trade hub: its first bay is the slot at +z, 9 model units
	// out, scaled by 5 and a fifth more.
	EXPECT_FLOAT_EQ(assets.getLaunchBays(0)[0].z, 9.0f * 5.0f * 1.2f);
}

TEST_F(StationAssetsTest, BrokenTypesKeepTheirNumbers)
{
	HomeTempDir dir;
	ASSERT_TRUE(dir.write("nomodel.txt", std::string("texture=tradehub.tga\nstationscale=5\nrotationspeed=0,4,0\n"
													 "launchbays=0,0,9\nhitbox=tradehub-hitbox.obj\n")));
	ASSERT_TRUE(
		dir.write("missingmodel.txt", std::string("model=nosuch.vyx\n") + GOOD_KEYS + "hitbox=tradehub-hitbox.obj\n"));
	ASSERT_TRUE(dir.write("missingobj.txt", std::string("model=tradehub.vyx\n") + GOOD_KEYS + "hitbox=nosuch.obj\n"));
	ASSERT_TRUE(dir.write("nospin.txt", "model=outpost.vyx\ntexture=outpost.tga\nstationscale=5\nrotationspeed=\n"
										"launchbays=0,0,7.6\n"));

	// With false the constructor loads no list: all five types counted below come from the
	// loadStation calls, in call order.
	KXStationAssets assets(&vyx, false);
	testing::internal::CaptureStdout();
	assets.loadStation(dir.rel("nomodel.txt").c_str());
	std::string said = testing::internal::GetCapturedStdout();
	EXPECT_NE(said.find("\"model\""), std::string::npos) << said;
	testing::internal::CaptureStdout();
	assets.loadStation(dir.rel("missingmodel.txt").c_str());
	said = testing::internal::GetCapturedStdout();
	EXPECT_NE(said.find("not drawn"), std::string::npos) << said;
	testing::internal::CaptureStdout();
	assets.loadStation(dir.rel("missingobj.txt").c_str());
	said = testing::internal::GetCapturedStdout();
	EXPECT_NE(said.find("no hitbox"), std::string::npos) << said;
	testing::internal::CaptureStdout();
	assets.loadStation(dir.rel("nospin.txt").c_str());
	said = testing::internal::GetCapturedStdout();
	EXPECT_NE(said.find("Loaded rotation speed: 0 points."), std::string::npos) << said;
	testing::internal::CaptureStdout();
	// Even a file that cannot be opened adds a type, so the types after it keep their numbers.
	assets.loadStation(dir.rel("absent.txt").c_str());
	testing::internal::GetCapturedStdout();

	ASSERT_EQ(assets.getNumStationTypes(), 5);
	EXPECT_EQ(assets.getStationModel(0), -1);
	EXPECT_EQ(assets.getNumLaunchBays(0), 0);
	EXPECT_EQ(assets.getHitBox(0), nullptr);
	EXPECT_EQ(assets.getStationModel(1), -1);
	EXPECT_EQ(assets.getMaxRadius(1), 0.0f);
	EXPECT_EQ(assets.getHitBox(1), nullptr);
	EXPECT_GE(assets.getStationModel(2), 0);
	EXPECT_EQ(assets.getHitBox(2), nullptr);
	// The failed hitbox does not cost this type its two bays from GOOD_KEYS.
	EXPECT_EQ(assets.getNumLaunchBays(2), 2);
	EXPECT_GE(assets.getStationModel(3), 0);
	EXPECT_EQ(assets.getRotationSpeed(3).y, 0.0f);
	EXPECT_EQ(assets.getStationModel(4), -1);

	// Stations of every one of them process, draw and save without trouble.
	KXStationManager stations(&vyx, nullptr, &assets);
	// One station of each type, the broken ones included, must survive process, draw and the hit
	// and docking queries.
	for (int t = 0; t < 5; t++)
	{
		stations.addStation(t, nullptr, 100, 1, assets.getRotationSpeed(t), "Station");
	}
	EXPECT_EQ(stations.getNumStations(), 5);
	stations.process(16);
	stations.drawSpaceflight();
	EXPECT_FALSE(stations.checkPointHit(1, {0, 0, 100}));
	EXPECT_EQ(stations.requestDockingBay(0, 1), -1);
	// Type 2 has two empty bays, so the tie goes to the later bay, 1.
	EXPECT_EQ(stations.requestDockingBay(2, 1), 1);
}
