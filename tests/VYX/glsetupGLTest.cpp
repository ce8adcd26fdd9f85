// glsetupGLTest.cpp
// The GL state that GL_Setup leaves and the projections.
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>

#include <cmath>

namespace
{
// GL returns the matrix column-major, so m[14] is the z translation term.
void projection(float m[16])
{
	glGetFloatv(GL_PROJECTION_MATRIX, m);
}
} // namespace

TEST_F(GLTest, SetupLeavesTheDrawingState)
{
	// GL_Setup sets the viewport to the full given size, switches on the listed capabilities and
	// leaves modelview current with texture unit 0 active.
	GL_Setup(800, 600);
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(viewport[2], 800);
	EXPECT_EQ(viewport[3], 600);
	const GLenum on[] = {GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_COLOR_MATERIAL, GL_RESCALE_NORMAL, GL_TEXTURE_2D};
	for (GLenum cap : on)
	{
		EXPECT_TRUE(glIsEnabled(cap)) << cap;
	}
	EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
	GLint active = 0, mode = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE0);
	glGetIntegerv(GL_MATRIX_MODE, &mode);
	EXPECT_EQ(mode, GL_MODELVIEW);
	// Unit 1 must also have 2D texturing on. Unit 0 is restored afterwards so later tests see the
	// state GL_Setup left.
	glActiveTexture(GL_TEXTURE1);
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
	glActiveTexture(GL_TEXTURE0);

	// 45 degrees, aspect 4:3, near 0.1, far 1000.
	float m[16];
	projection(m);
	// For a perspective matrix, m[5] is cot(fov / 2) and m[0] is that divided by the aspect (600 /
	// 800 = 0.75). m[14] is 2 * far * near / (near - far).
	const float f = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
	EXPECT_NEAR(m[5], f, 1e-5);
	EXPECT_NEAR(m[0], f * 0.75f, 1e-5);
	EXPECT_NEAR(m[14], 2.0f * 1000.0f * 0.1f / (0.1f - 1000.0f), 1e-5);
	// Put the window's own size back for the tests that follow.
	GL_Setup(WIDTH, HEIGHT);
}

TEST_F(GLTest, DefaultProjection)
{
	GL_Setup(WIDTH, HEIGHT);
	// The default for 800 x 600 must match 45 degrees, aspect 4/3, near 1 and far 50000 exactly.
	// Then m[10] = (far + near) / (near - far) = -50001 / 49999.
	setDefaultProjectionMatrix(800, 600);
	float def[16];
	projection(def);
	GLint mode = 0;
	glGetIntegerv(GL_MATRIX_MODE, &mode);
	EXPECT_EQ(mode, GL_MODELVIEW);

	setProjectionMatrix(45, 1.3333334f, 1, 50000);
	float given[16];
	projection(given);
	for (int i = 0; i < 16; i++)
	{
		EXPECT_EQ(def[i], given[i]) << i;
	}
	EXPECT_NEAR(def[10], -50001.0f / 49999.0f, 1e-6);
	EXPECT_NEAR(def[14], -100000.0f / 49999.0f, 1e-5);

	setOrientation(90);
	EXPECT_EQ(getOrientation(), 0.0f);
}
