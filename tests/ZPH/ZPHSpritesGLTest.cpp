// ZPHSpritesGLTest.cpp
// The flat textured effects drawn for real: the halo quad plain and lit, and
// flip-book frames on the unit sprite quad.
#include "KX/KXBodyHalo.h"
#include "VYXFileLoader.h"
#include "ZPH/ZPHAnimImage.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/TempDir.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace
{
// An 8 x 8 RGBA image of one colour.
std::string writeImage(const TempDir& dir, const std::string& name, unsigned char r, unsigned char g, unsigned char b)
{
	std::vector<unsigned char> px(8 * 8 * 4);
	for (size_t i = 0; i < px.size(); i += 4)
	{
		px[i] = r;
		px[i + 1] = g;
		px[i + 2] = b;
		px[i + 3] = 255;
	}
	std::string path = dir.path(name);
	EXPECT_TRUE(VYXFileLoader::saveTGA(path.c_str(), 8, 8, 4, px.data()));
	return path;
}

// The eye at the origin looking down -z; the quads are drawn 5 units ahead.
class ZPHSpritesGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
		glTranslatef(0.0f, 0.0f, -5.0f);
		glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	}

	void TearDown() override
	{
		glDisable(GL_LIGHT0);
		glEnable(GL_LIGHTING);
	}

	// A red light at (0, 0, z) in the quad's frame (the quad is at z 0).
	static void redLightAt(float z)
	{
		glEnable(GL_LIGHTING);
		for (int i = 0; i < 8; i++)
		{
			glDisable(GL_LIGHT0 + i);
		}
		const GLfloat pos[4] = {0.0f, 0.0f, z, 1.0f};
		const GLfloat red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
		const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
		glLightfv(GL_LIGHT0, GL_POSITION, pos);
		glLightfv(GL_LIGHT0, GL_DIFFUSE, red);
		glLightfv(GL_LIGHT0, GL_AMBIENT, none);
		glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
		glEnable(GL_LIGHT0);
	}

	static RGB centre() { return pixelAt(WIDTH / 2, HEIGHT / 2); }

	TempDir dir;
};
} // namespace

TEST_F(ZPHSpritesGLTest, HaloDrawIsUnshadedAndDrawLightingIsShaded)
{
	KXBodyHalo halo(writeImage(dir, "white.tga", 255, 255, 255).c_str());
	EXPECT_EQ(halo.getHaloScale(), 1.0f);
	EXPECT_FALSE(halo.isGlowHalo());

	glDisable(GL_LIGHTING);
	halo.draw();
	RGB plain = centre();
	EXPECT_GT(plain.r, 240);
	EXPECT_GT(plain.g, 240);
	// The quad spans -1..1: 5 units away that is about 116 pixels each way.
	EXPECT_GT(pixelAt(WIDTH / 2 + 100, HEIGHT / 2).g, 240);
	EXPECT_EQ(pixelAt(WIDTH / 2 + 140, HEIGHT / 2).g, 0);

	// The lit quad faces -z: a red light behind it lights it red, one in front
	// leaves it dark.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	redLightAt(-3.0f);
	halo.drawLighting();
	RGB lit = centre();
	EXPECT_GT(lit.r, 150);
	EXPECT_LT(lit.g, 20);

	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	redLightAt(3.0f);
	halo.drawLighting();
	RGB dark = centre();
	EXPECT_LT(dark.r, 20);
	EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GL_FALSE);
}

TEST_F(ZPHSpritesGLTest, HaloWithoutItsImageDrawsNothing)
{
	testing::internal::CaptureStdout();
	KXBodyHalo halo(dir.path("missing.tga").c_str());
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Could not open"), std::string::npos) << out;
	glDisable(GL_LIGHTING);
	halo.draw();
	halo.drawLighting();
	RGB c = centre();
	EXPECT_EQ(c.r + c.g + c.b, 0);
}

TEST_F(ZPHSpritesGLTest, FlipBookDrawsTheChosenFrameOnTheSpriteQuad)
{
	writeImage(dir, "f1.tga", 255, 0, 0);
	writeImage(dir, "f2.tga", 0, 255, 0);
	writeImage(dir, "f10.tga", 0, 0, 255);
	ZPHAnimImage anim(dir.path("").c_str(), 0.05f);
	ASSERT_EQ(anim.getNumFrames(), 3);
	glDisable(GL_LIGHTING);
	// The sprite quad lies in the x-z plane: turn it to face the eye.
	glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
	glScalef(2.0f, 2.0f, 2.0f);

	const RGB expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
	for (int frame = 0; frame < 3; frame++)
	{
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		anim.draw(frame);
		RGB c = centre();
		EXPECT_NEAR(c.r, expected[frame].r, 8) << "frame " << frame;
		EXPECT_NEAR(c.g, expected[frame].g, 8) << "frame " << frame;
		EXPECT_NEAR(c.b, expected[frame].b, 8) << "frame " << frame;
	}
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	anim.draw(3);
	anim.draw(-1);
	RGB none = centre();
	EXPECT_EQ(none.r + none.g + none.b, 0);
	anim.draw();
	EXPECT_GT(centre().r, 240);
}
