// VYXOpenGLGLTest.cpp
// The 2D drawing calls and texture upload, drawn and read back.
#include "VYXOpenGL.h"
#include "VYXTexture.h"
#include "support/Overlay2DTest.h"

#include <GL/glew.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Window-pixel drawing in plain white: no lighting, texturing, blending or
// depth test left over from other tests.
class VYXOpenGLTest : public Overlay2DTest
{
protected:
	// Turns off state left by earlier tests so plain white drawing lights pixels at full red.
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Overlay2DTest::SetUp());
		glDisable(GL_BLEND);
		glDisable(GL_TEXTURE_2D);
		glColor4f(1, 1, 1, 1);
	}

	// A pixel counts as lit when its red channel is above half.
	static bool lit(int x, int y) { return pixelAt(x, y).r > 127; }

	static bool modelviewIsIdentity()
	{
		float m[16];
		glGetFloatv(GL_MODELVIEW_MATRIX, m);
		for (int i = 0; i < 16; i++)
		{
			// In the column-major 4×4 matrix the diagonal entries are indices 0, 5, 10 and 15, the
			// ones divisible by 5.
			if (m[i] != ((i % 5 == 0) ? 1.0f : 0.0f))
			{
				return false;
			}
		}
		return true;
	}

	// A malloc'd w x h image of bpp bytes with every pixel set to px.
	static unsigned char* image(int w, int h, int bpp, const unsigned char* px)
	{
		unsigned char* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * bpp));
		for (int i = 0; i < w * h; i++)
		{
			std::memcpy(data + i * bpp, px, static_cast<size_t>(bpp));
		}
		return data;
	}

	// Draws the texture over the rectangle (x, y, w, h), texture unit 0 only.
	static void drawTextured(int id, int x, int y, int w, int h)
	{
		glEnable(GL_TEXTURE_2D);
		glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
		glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
		// Two triangles cover the rectangle, with texture corner (0,0) at (x, y), so the first
		// image row lands at the bottom.
		const float uv[12] = {0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 1};
		const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
		const float x1 = static_cast<float>(x + w), y1 = static_cast<float>(y + h);
		const float v[12] = {x0, y0, x0, y1, x1, y0, x1, y1, x1, y0, x0, y1};
		glDisableClientState(GL_COLOR_ARRAY);
		glEnableClientState(GL_VERTEX_ARRAY);
		glVertexPointer(2, GL_FLOAT, 0, v);
		glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		glTexCoordPointer(2, GL_FLOAT, 0, uv);
		glDrawArrays(GL_TRIANGLES, 0, 6);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		glDisable(GL_TEXTURE_2D);
	}
};
} // namespace

TEST_F(VYXOpenGLTest, RectangleCoversItsPixels)
{
	// The rectangle fills x 10 to 39 and y 20 to 59: the start is included, x + w and y + h are
	// not.
	drawRectangle(10, 20, 30, 40);
	EXPECT_TRUE(lit(10, 20));
	EXPECT_TRUE(lit(39, 59));
	EXPECT_TRUE(lit(25, 40));
	EXPECT_FALSE(lit(9, 30));
	EXPECT_FALSE(lit(40, 30));
	EXPECT_FALSE(lit(25, 60));
	EXPECT_FALSE(lit(25, 19));
}

TEST_F(VYXOpenGLTest, CornerColoursLandOnTheirCorners)
{
	// With y counted upward, the first colour lands top-left at (x, y + h), the second top-right,
	// the third at (x, y) and the fourth bottom-right. The colour array stays enabled after the
	// call.
	const color corners[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
	drawRectangle(100, 100, 200, 100, corners);
	RGB topLeft = pixelAt(100, 199);
	RGB topRight = pixelAt(299, 199);
	RGB bottomLeft = pixelAt(100, 100);
	RGB bottomRight = pixelAt(299, 100);
	EXPECT_GT(topLeft.r, 240);
	EXPECT_LT(topLeft.g + topLeft.b, 20);
	EXPECT_GT(topRight.g, 240);
	EXPECT_LT(topRight.r + topRight.b, 20);
	EXPECT_GT(bottomLeft.b, 240);
	EXPECT_LT(bottomLeft.r + bottomLeft.g, 20);
	EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 720);
	EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(VYXOpenGLTest, OutlinesDrawOnPixelCentresAndResetTheModelview)
{
	// The earlier translate does not move the outline, which lights column 9 and row 29 and leaves
	// the inside dark. The modelview is identity afterwards.
	glTranslatef(100, 100, 0);
	drawRectangleOutline(10, 10, 20, 20);
	EXPECT_TRUE(modelviewIsIdentity());
	EXPECT_TRUE(lit(9, 15));
	EXPECT_TRUE(lit(15, 29));
	EXPECT_FALSE(lit(15, 15));

	glTranslatef(5, 5, 0);
	// The arms are 10 long: (104,99) and (99,104) lie at the lower-left corner, and (195,149) and
	// (199,145) at the upper-right. (115,99), past the arm, and the middles of the edges stay
	// dark.
	drawTargetBox(100, 100, 100, 50, 10);
	EXPECT_TRUE(modelviewIsIdentity());
	// Each corner has its two arms; the middle of each edge stays dark.
	EXPECT_TRUE(lit(104, 99));
	EXPECT_TRUE(lit(99, 104));
	EXPECT_TRUE(lit(195, 149));
	EXPECT_TRUE(lit(199, 145));
	EXPECT_FALSE(lit(150, 99));
	EXPECT_FALSE(lit(99, 125));
	EXPECT_FALSE(lit(115, 99));
}

TEST_F(VYXOpenGLTest, RoundedRectangleRoundsOnlyItsCorners)
{
	// With radius 20, (101,101) falls outside the rounded corner while (106,106) and the
	// straight-edge pixel (120,101) are inside. At radius 0, both corners (100,100) and (299,199)
	// are lit.
	drawRoundedRectangle(100, 100, 200, 100, 20);
	EXPECT_TRUE(lit(200, 150));
	EXPECT_TRUE(lit(101, 150));
	EXPECT_TRUE(lit(200, 198));
	EXPECT_TRUE(lit(120, 101));
	EXPECT_TRUE(lit(106, 106));
	EXPECT_FALSE(lit(101, 101));
	EXPECT_FALSE(lit(298, 198));

	// With no radius it is the plain rectangle, square corners included.
	glClear(GL_COLOR_BUFFER_BIT);
	drawRoundedRectangle(100, 100, 200, 100, 0);
	EXPECT_TRUE(lit(100, 100));
	EXPECT_TRUE(lit(299, 199));
	EXPECT_FALSE(lit(300, 150));
}

TEST_F(VYXOpenGLTest, CirclesAndDiscs)
{
	// For radius 50, (200,248) is inside and (200,252) outside, and (240,240), about 56.6 away, is
	// outside too. The outline leaves the centre dark and lights some row between 245 and 252.
	drawCircleFilled(200, 200, 50);
	EXPECT_TRUE(lit(200, 200));
	EXPECT_TRUE(lit(200, 248));
	EXPECT_TRUE(lit(152, 200));
	EXPECT_FALSE(lit(200, 252));
	EXPECT_FALSE(lit(240, 240));

	glClear(GL_COLOR_BUFFER_BIT);
	drawCircle(200, 200, 50);
	EXPECT_FALSE(lit(200, 200));
	int rim = 0;
	for (int y = 245; y <= 252; y++)
	{
		rim += lit(200, y) ? 1 : 0;
	}
	EXPECT_GT(rim, 0);
}

TEST_F(VYXOpenGLTest, UnitShapesDrawInTheCallersModelview)
{
	// Viewed from above, the unit circle (x-z plane) is scaled to radius 100.
	glTranslatef(320, 240, 0);
	// The 90-degree turn about x lays the x-z circle flat on the screen. Then (320,335) is 95 from
	// the centre and inside, while (400,320), about 113 away, is outside.
	glRotatef(90, 1, 0, 0);
	glScalef(100, 100, 100);
	drawUnitCircleFilled();
	EXPECT_TRUE(lit(320, 240));
	EXPECT_TRUE(lit(320, 335));
	EXPECT_FALSE(lit(320, 345));
	EXPECT_FALSE(lit(400, 320));

	glClear(GL_COLOR_BUFFER_BIT);
	drawUnitCircle();
	EXPECT_FALSE(lit(320, 240));
	int rim = 0;
	for (int x = 416; x <= 424; x++)
	{
		rim += lit(x, 240) ? 1 : 0;
	}
	EXPECT_GT(rim, 0);

	glClear(GL_COLOR_BUFFER_BIT);
	glLoadIdentity();
	glTranslatef(320.5f, 240.5f, 0);
	glScalef(100, 100, 100);
	// The unit cube scaled by 100 lights x 370, 50 from the centre, and leaves the centre dark, so
	// only its edges are drawn. The cross then lights the centre and reaches at least x 410.
	drawUnitCube();
	EXPECT_TRUE(lit(370, 240));
	EXPECT_FALSE(lit(320, 240));
	draw3DCross();
	EXPECT_TRUE(lit(320, 240));
	EXPECT_TRUE(lit(410, 240));
}

TEST_F(VYXOpenGLTest, UploadsUnalignedRGBAndAlphaRows)
{
	// Three-pixel rows are 9 bytes: they only come out right when the upload
	// unpacks tightly packed rows.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	unsigned char* data = static_cast<unsigned char*>(std::malloc(3 * 3 * 3));
	for (int row = 0; row < 3; row++)
	{
		for (int x = 0; x < 3; x++)
		{
			unsigned char* p = data + (row * 3 + x) * 3;
			p[0] = row == 0 ? 255 : 0;
			p[1] = row == 1 ? 255 : 0;
			p[2] = row == 2 ? 255 : 0;
		}
	}
	// The rows are red, green and blue in memory order; on the screen red is at the bottom because
	// of how drawTextured maps UVs.
	int id = genGLTexture(3, 3, 3, data);
	ASSERT_GT(id, 0);
	drawTextured(id, 0, 0, 300, 300);
	RGB bottom = pixelAt(250, 50), middle = pixelAt(250, 150), top = pixelAt(250, 250);
	EXPECT_GT(bottom.r, 200);
	EXPECT_LT(bottom.g + bottom.b, 60);
	EXPECT_GT(middle.g, 200);
	EXPECT_LT(middle.r + middle.b, 60);
	EXPECT_GT(top.b, 200);
	EXPECT_LT(top.r + top.g, 60);

	const unsigned char half = 128;
	// One byte per pixel uploads as GL_ALPHA. The 5×3 image has 15 bytes, and with pack alignment
	// 1, back[14] is the last one.
	int alpha = genGLTexture(5, 3, 1, image(5, 3, 1, &half));
	ASSERT_GT(alpha, 0);
	GLint format = 0;
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(alpha));
	glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
	EXPECT_EQ(format, GL_ALPHA);
	unsigned char back[16] = {};
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, back);
	EXPECT_EQ(back[14], 128);
	glBindTexture(GL_TEXTURE_2D, 0);
	GLuint names[2] = {static_cast<GLuint>(id), static_cast<GLuint>(alpha)};
	glDeleteTextures(2, names);
}

TEST_F(VYXOpenGLTest, RefusesUnknownPixelSizes)
{
	const unsigned char px[2] = {1, 2};
	testing::internal::CaptureStdout();
	// Two bytes per pixel is refused with texture id 0 and a printed message naming genGLTexture.
	EXPECT_EQ(genGLTexture(4, 4, 2, image(4, 4, 2, px)), 0);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("genGLTexture"), std::string::npos);
}

TEST_F(VYXOpenGLTest, TextureDeletesItsUploadedSlots)
{
	const unsigned char px[4] = {255, 0, 0, 255};
	GLuint uploaded = 0;
	{
		VYXTexture tex;
		tex.setDimensions(2, 2, 4);
		unsigned char* red = image(2, 2, 4, px);
		tex.setData(red);
		std::free(red);
		// addTexture opens a second slot, which needs its own dimensions before its upload.
		tex.addTexture();
		tex.setDimensions(2, 2, 4);
		int id = genGLTexture(tex.w(), tex.h(), tex.bpp(), tex.getData());
		tex.setGLTexID(id);
		// Once a GL id is set on slot 1, that slot's data pointer reads null.
		EXPECT_EQ(tex.getData(), nullptr);
		uploaded = static_cast<GLuint>(id);
		EXPECT_TRUE(glIsTexture(uploaded));
		// Slot 0 was never uploaded: its buffer is ours to free.
		tex.setTexture(0);
		std::free(tex.getData());
	}
	// Destroying the VYXTexture deletes the GL texture of its uploaded slot.
	EXPECT_FALSE(glIsTexture(uploaded));
}
