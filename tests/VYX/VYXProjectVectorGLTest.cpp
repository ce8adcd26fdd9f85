// VYXProjectVectorGLTest.cpp
#include "VYXProjectVector.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

using VYXProjectVectorGLTest = GLTest;

TEST_F(VYXProjectVectorGLTest, IdentityKeepsThePoint)
{
	// Both matrices are reset to identity, so the point must come back unchanged and can be
	// compared exactly.
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	point3df p = vyxProjectVector({1.5f, -2.0f, 3.25f});
	EXPECT_EQ(p.x, 1.5f);
	EXPECT_EQ(p.y, -2.0f);
	EXPECT_EQ(p.z, 3.25f);
}

// Modelview first, then projection; the result is not divided by w.
TEST_F(VYXProjectVectorGLTest, ModelviewThenProjectionWithoutDivide)
{
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glScalef(2.0f, 3.0f, 4.0f);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	glTranslatef(1.0f, 0.0f, 0.0f);
	// The modelview translation comes first, giving (2, 1, 1), and the projection scale then gives
	// (4, 3, 4). The other order would give (3, 3, 4).
	point3df p = vyxProjectVector({1.0f, 1.0f, 1.0f});
	EXPECT_EQ(p.x, 4.0f);
	EXPECT_EQ(p.y, 3.0f);
	EXPECT_EQ(p.z, 4.0f);

	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// With near 1, this frustum makes w equal to -z, so w is 2 for the point below.
	glFrustum(-1, 1, -1, 1, 1, 10);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	p = vyxProjectVector({0.5f, 0.0f, -2.0f});
	// Clip x stays 0.5 (divided by w = 2 it would be 0.25).
	EXPECT_FLOAT_EQ(p.x, 0.5f);
	// Reset both matrices and leave modelview current, so later tests in the same context start
	// from identity.
	glLoadIdentity();
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glMatrixMode(GL_MODELVIEW);
}
