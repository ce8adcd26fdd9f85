// ZPHControlsManagerGLTest.cpp
// The touch overlay drawn and read back, with the real trigger icons.
#include "VYX.h"
#include "ZPH/ZPHControlsManager.h"
#include "support/Overlay2DTest.h"

#include <GL/gl.h>

#include <vector>

namespace
{
using ZPHControlsManagerGLTest = Overlay2DTest;

// Pixels of the rectangle with any channel above 40.
int litPixels(int x, int y, int w, int h)
{
	std::vector<unsigned char> rgb = readPixels(x, y, w, h);
	int lit = 0;
	for (size_t i = 0; i + 2 < rgb.size(); i += 3)
	{
		if (rgb[i] > 40 || rgb[i + 1] > 40 || rgb[i + 2] > 40)
		{
			lit++;
		}
	}
	return lit;
}
} // namespace

TEST_F(ZPHControlsManagerGLTest, DrawsStickTriggerIconsAndRing)
{
	VYX scene(WIDTH, HEIGHT);
	ZPHControlsManager controls(&scene);
	controls.draw();
	EXPECT_EQ(litPixels(0, 0, WIDTH, HEIGHT), 0) << "nothing held, nothing drawn";

	// Stick centred at (100, 100), dragged 100 up: the knob sits 50 up.
	controls.touchDown(100, 100, 1);
	controls.touchMove(100, 200, 1);
	controls.draw();
	EXPECT_NEAR(pixelAt(100, 70).r, 32, 3) << "the base: grey at a quarter";
	EXPECT_NEAR(pixelAt(100, 140).r, 75, 3) << "the knob over the base";
	EXPECT_EQ(pixelAt(100, 40).r, 0);
	EXPECT_EQ(pixelAt(100, 180).r, 0);

	// Trigger at (480, 100): its 64-pixel icon fades in; the missile icon
	// (left of it) and the special icon (above it) show only once it has
	// faded back.
	glClear(GL_COLOR_BUFFER_BIT);
	controls.touchUp(100, 200, 1);
	controls.touchDown(480, 100, 2);
	controls.process(100.0f);
	controls.draw();
	const int triggerLit = litPixels(448, 68, 64, 64);
	EXPECT_GT(triggerLit, 200);
	EXPECT_EQ(litPixels(384, 68, 64, 64), 0);
	EXPECT_EQ(litPixels(448, 132, 64, 64), 0);
	GLint src = 0, dst = 0;
	glGetIntegerv(GL_BLEND_SRC, &src);
	glGetIntegerv(GL_BLEND_DST, &dst);
	EXPECT_EQ(src, GL_SRC_ALPHA);
	EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

	glClear(GL_COLOR_BUFFER_BIT);
	controls.process(150.0f);
	controls.draw();
	EXPECT_GT(litPixels(384, 68, 64, 64), 150);
	EXPECT_GT(litPixels(448, 132, 64, 64), 150);

	// The slipstream ring: an outline about its corner centre.
	glClear(GL_COLOR_BUFFER_BIT);
	controls.touchUp(480, 100, 2);
	controls.setSlipstreamActive(true);
	controls.process(1000.0f);
	controls.draw();
	EXPECT_GT(litPixels(123, HEIGHT - 52, 4, 4), 0);
	EXPECT_GT(litPixels(48, HEIGHT - 50 - 77, 4, 4), 0);
	EXPECT_EQ(litPixels(30, HEIGHT - 70, 40, 40), 0) << "an outline, not a disc";
}
