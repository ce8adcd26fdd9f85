// ZPHBackgroundGLTest.cpp
// The starfield from the built assets, drawn round the camera as the flight
// scene draws it.
#include "VYX.h"
#include "ZPH/ZPHBackgroundManager.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

TEST_F(GLTest, StarfieldShowsVariedStarsOnADarkSkyFromAnyView)
{
	GL_Setup(WIDTH, HEIGHT);
	setDefaultProjectionMatrix(WIDTH, HEIGHT);
	VYX scene(WIDTH, HEIGHT);
	// Stdout is captured while the manager is built, so the load output can be printed if no
	// starfield was made and checked for the binary-load message.
	testing::internal::CaptureStdout();
	ZPHBackgroundManager background(&scene);
	std::string out = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(background.hasStarfield()) << out;
	EXPECT_NE(out.find("Loading Binary VYX file ("), std::string::npos);

	// The flight camera far from the origin, and turned the other way.
	const point3df positions[] = {{-2.0f, -10.0f, -10.0f}, {3000.0f, -10.0f, -4000.0f}};
	// The second view yaws 200 degrees, so the camera faces away from where the first view looked.
	const point3df angles[] = {{45.0f, 0.0f, 0.0f}, {30.0f, 200.0f, 0.0f}};
	for (int view = 0; view < 2; view++)
	{
		scene.getCamera()->setPos(positions[view]);
		scene.getCamera()->setAngle(angles[view]);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		background.drawBGSphere();
		EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
		EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

		// readPixels gives three bytes per pixel, so the loop steps by 3; one pixel may count as
		// both bright and warm or cool.
		std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
		int dark = 0, bright = 0, warm = 0, cool = 0;
		for (size_t i = 0; i < px.size(); i += 3)
		{
			int r = px[i], g = px[i + 1], b = px[i + 2];
			int peak = std::max(r, std::max(g, b));
			dark += peak < 30 ? 1 : 0;
			bright += peak > 110 ? 1 : 0;
			// Warm needs red above blue by more than 25 and cool needs blue above red by more than
			// 15, each only on pixels whose peak passes 60.
			warm += peak > 60 && r > b + 25 ? 1 : 0;
			cool += peak > 60 && b > r + 15 ? 1 : 0;
		}
		const int total = WIDTH * HEIGHT;
		EXPECT_GT(dark, total * 85 / 100) << "view " << view;
		EXPECT_GT(bright, 150) << "view " << view;
		EXPECT_GT(warm, 5) << "view " << view;
		EXPECT_GT(cool, 5) << "view " << view;
	}
}
