// Overlay2DTest.cpp
#include "support/Overlay2DTest.h"

#include "glsetup.h"

#include <GL/glew.h>

void Overlay2DTest::SetUp()
{
	ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
	GL_Setup(WIDTH, HEIGHT);
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	// Texture unit 1 is switched off and unit 0 is left active and on, so later binds texture a
	// single unit.
	glActiveTexture(GL_TEXTURE1);
	glDisable(GL_TEXTURE_2D);
	glActiveTexture(GL_TEXTURE0);
	glEnable(GL_TEXTURE_2D);
	glEnable(GL_BLEND);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// One unit per window pixel with y growing upward; the wide z range keeps the overlay's
	// geometry from being clipped.
	glOrtho(0, WIDTH, 0, HEIGHT, -1000, 1000);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
}
