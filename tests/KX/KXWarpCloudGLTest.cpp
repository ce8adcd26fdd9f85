// KXWarpCloudGLTest.cpp
// The warp tunnel drawn for real round a chase camera: the built tube and its
// streaks seen from inside as a blue tunnel (saved into build/warp-renders/),
// the copies' places along the heading, and a cloud whose model or texture is
// missing.
#include "KX/KXWarpCloud.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const char* const MODEL = "/assets/models/warpcloud/warpcloud.vyx";
const char* const TEXTURE = "/assets/models/warpcloud/warpcloud.tga";

class WarpCloud : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		std::filesystem::create_directories(std::string(VANTREL_BINARY_DIR) + "/warp-renders");
		// The chase camera at zoom 1 behind a ship at the origin heading +z:
		// about 8 units up, 18 back, pitched 18 degrees down.
		scene.getCamera()->setPos(0.0f, -8.06f, 18.14f);
		scene.getCamera()->setAngle(18.0f, 180.0f, 0.0f);
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	}

	std::vector<unsigned char> grab(const std::string& name) const
	{
		std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
		std::vector<unsigned char> copy = px;
		const std::string out = std::string(VANTREL_BINARY_DIR) + "/warp-renders/" + name + ".tga";
		VYXFileLoader::saveTGA(out.c_str(), WIDTH, HEIGHT, 3, copy.data());
		return px;
	}

	// Mean of each channel over the frame, and the share of lit pixels.
	struct Summary
	{
		double r, g, b;
		double lit;
	};
	static Summary summarise(const std::vector<unsigned char>& px)
	{
		Summary s = {0, 0, 0, 0};
		const size_t n = px.size() / 3;
		for (size_t i = 0; i < n; i++)
		{
			s.r += px[3 * i];
			s.g += px[3 * i + 1];
			s.b += px[3 * i + 2];
			s.lit += (px[3 * i] + px[3 * i + 1] + px[3 * i + 2]) > 30 ? 1 : 0;
		}
		return {s.r / n, s.g / n, s.b / n, s.lit / n};
	}

	VYX scene{WIDTH, HEIGHT};
	KXWarpCloud cloud;
};
} // namespace

TEST_F(WarpCloud, ATunnelOfBlueStreaksRoundTheCamera)
{
	testing::internal::CaptureStdout();
	ASSERT_TRUE(cloud.load(&scene, MODEL, TEXTURE, 3.0f));
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out.find("Error"), std::string::npos) << out;
	ASSERT_NE(cloud.getObject(), nullptr);
	const VYXModel* model = scene.getModels()->getModel(cloud.getObject()->getModel());
	ASSERT_NE(model, nullptr);
	EXPECT_EQ(model->getNumTextures(), 1);
	// 60 units long and 15 wide at the load scale: the camera 8 units off
	// the axis is inside even the copies narrowed to 0.8.
	EXPECT_NEAR(model->getMaxRadius(), std::sqrt(15.0f * 15.0f + 30.0f * 30.0f), 0.01f);

	cloud.draw({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, -10.0f, 20.0f, 3.0f);
	Summary s = summarise(grab("tunnel"));
	EXPECT_GT(s.lit, 0.5) << "the walls fill most of the view";
	EXPECT_GT(s.b, s.r * 1.5) << "tinted blue";
	EXPECT_GT(s.b, 20.0);
	// The normal state is back for whatever draws next.
	GLboolean depthWrites = GL_FALSE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
	EXPECT_EQ(depthWrites, GL_TRUE);
	GLint dst = 0;
	glGetIntegerv(GL_BLEND_DST, &dst);
	EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

	// Weaker boost, dimmer tunnel.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	cloud.draw({0.0f, 0.0f, 0.0f}, 0.0f, 0.3f, -10.0f, 20.0f, 3.0f);
	Summary weak = summarise(grab("tunnel-weak"));
	EXPECT_LT(weak.b, s.b * 0.6);
}

// The copies stand 60 units apart along the heading, the row slid back by
// the slide times the load scale.
TEST(KXWarpCloud, CopiesAlongTheHeading)
{
	const point3df p = {100.0f, 0.0f, 50.0f};
	for (int i = 0; i <= 4; i++)
	{
		point3df ahead = KXWarpCloud::copyPosition(i, p, 0.0f, -10.0f, 20.0f, 3.0f);
		EXPECT_NEAR(ahead.x, 100.0f, 1e-3f);
		EXPECT_NEAR(ahead.z, 50.0f - 30.0f + 60.0f * i, 1e-3f) << i;
		point3df turned = KXWarpCloud::copyPosition(i, p, 90.0f, 0.0f, 20.0f, 3.0f);
		EXPECT_NEAR(turned.x, 100.0f + 60.0f * i, 1e-3f) << i;
		EXPECT_NEAR(turned.z, 50.0f, 1e-3f) << i;
	}
}

TEST_F(WarpCloud, MissingModelLeavesNoCloud)
{
	testing::internal::CaptureStdout();
	EXPECT_FALSE(cloud.load(&scene, "/assets/models/warpcloud/none.vyx", TEXTURE, 3.0f));
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Error loading warp cloud model /assets/models/warpcloud/none.vyx"), std::string::npos) << out;
	EXPECT_EQ(cloud.getObject(), nullptr);
	EXPECT_EQ(scene.getModels()->size(), 0);
	cloud.draw({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, -10.0f, 20.0f, 3.0f);
	EXPECT_EQ(summarise(readPixels(0, 0, WIDTH, HEIGHT)).lit, 0.0);
}

TEST_F(WarpCloud, MissingTextureDrawsTheTintAlone)
{
	testing::internal::CaptureStdout();
	ASSERT_TRUE(cloud.load(&scene, MODEL, "/assets/models/warpcloud/none.tga", 3.0f));
	testing::internal::GetCapturedStdout();
	const VYXModel* model = scene.getModels()->getModel(cloud.getObject()->getModel());
	EXPECT_EQ(model->getNumTextures(), 0);
	cloud.draw({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, -10.0f, 20.0f, 3.0f);
	RGB side = pixelAt(10, HEIGHT / 2);
	EXPECT_GT(side.b, side.r + 40) << side.r << " " << side.g << " " << side.b;
	EXPECT_GT(side.g, side.r);
}
