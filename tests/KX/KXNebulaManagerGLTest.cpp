// KXNebulaManagerGLTest.cpp
// Nebulae drawn for real: one ahead of the camera shows at the centre of the
// view and one behind it is not drawn, as the camera turns.
#include "KX/KXNebulaManager.h"
#include "Support/rnghelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/TempConfigHome.h"

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class KXNebulaManagerGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		glMatrixMode(GL_MODELVIEW);
		glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

		// One uniform grey image below the build folder, listed alone.
		std::string pattern = std::string(VANTREL_BINARY_DIR) + "/nebula-gl-XXXXXX";
		std::vector<char> buffer(pattern.begin(), pattern.end());
		buffer.push_back('\0');
		ASSERT_NE(mkdtemp(buffer.data()), nullptr);
		folder = buffer.data();
		relative = folder.substr(folder.rfind('/')) + "/";
		std::vector<unsigned char> px(8 * 8 * 3, 160);
		ASSERT_TRUE(VYXFileLoader::saveTGA((folder + "/grey.tga").c_str(), 8, 8, 3, px.data()));
		ASSERT_TRUE(writeTextFile(folder + "/list.txt", "grey.tga\n"));
	}

	void TearDown() override
	{
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}

	// Clears the frame and draws the set with the camera at that y angle.
	void drawWithCameraY(const KXNebulaManager& nebulae, float yAngle)
	{
		scene.getCamera()->getAngle()->y = yAngle;
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		// Lighting left on by earlier drawing (no lights shine) must not
		// darken the nebulae.
		glEnable(GL_LIGHTING);
		nebulae.draw();
	}

	VYX scene{WIDTH, HEIGHT};
	std::string folder;
	std::string relative;
};
} // namespace

TEST_F(KXNebulaManagerGLTest, DrawnAheadAndNotBehind)
{
	// A star with a single nebula.
	int star = 0;
	while (true)
	{
		seedRNG(static_cast<unsigned int>(star));
		if (getRNG() % 10 == 1)
		{
			break;
		}
		++star;
	}
	KXNebulaManager nebulae(&scene);
	testing::internal::CaptureStdout();
	nebulae.initCached(star, (relative + "list.txt").c_str(), relative.c_str());
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(nebulae.getNumNebula(), 1);
	float a = nebulae.getNebulaAngle(0);

	// Straight ahead: the quad, 3.5 units away and at least 2 wide, covers
	// the centre with the image's grey added to black.
	const float ahead = 180.0f - a;
	drawWithCameraY(nebulae, ahead);
	RGB c = pixelAt(WIDTH / 2, HEIGHT / 2);
	EXPECT_GT(c.r, 100);
	EXPECT_EQ(c.r, c.b);
	// The draw leaves depth testing on, lighting as it was and normal blending.
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
	GLint dst = 0;
	glGetIntegerv(GL_BLEND_DST, &dst);
	EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

	// Turned more than 90 degrees away it is not drawn at all.
	const float away[] = {ahead + 91.0f, ahead + 180.0f, ahead - 91.0f};
	for (float yAngle : away)
	{
		drawWithCameraY(nebulae, yAngle);
		std::vector<unsigned char> frame = readPixels(0, 0, WIDTH, HEIGHT);
		bool black = true;
		for (unsigned char v : frame)
		{
			black = black && v == 0;
		}
		EXPECT_TRUE(black) << "camera y " << yAngle;
	}
}
