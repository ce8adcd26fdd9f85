// WindowGLTest.cpp
// The GL test window itself: a cleared colour reads back.
#include "support/GLTestWindow.h"

#include <GL/gl.h>

TEST_F(GLTest, ClearedColourReadsBack)
{
	glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	RGB p = pixelAt(WIDTH / 2, HEIGHT / 2);
	EXPECT_EQ(p.r, 255);
	EXPECT_EQ(p.g, 0);
	EXPECT_EQ(p.b, 0);
}
