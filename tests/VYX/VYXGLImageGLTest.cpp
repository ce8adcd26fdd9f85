// VYXGLImageGLTest.cpp
// Textured 2D images drawn and read back.
#include "VYXFileLoader.h"
#include "VYXGLImage.h"
#include "support/Overlay2DTest.h"
#include "support/TempConfigHome.h"
#include "support/TempDir.h"

#include <GL/gl.h>

#include <vector>

namespace
{
using VYXGLImageTest = Overlay2DTest;

// A w × h RGBA image in one colour.
std::vector<unsigned char> solid(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
	// Every pixel is fully opaque.
	std::vector<unsigned char> px;
	for (int i = 0; i < w * h; i++)
	{
		px.insert(px.end(), {r, g, b, 255});
	}
	return px;
}

// Any channel above half counts as lit, which tolerates filtered edge pixels.
bool lit(int x, int y)
{
	RGB p = pixelAt(x, y);
	return p.r > 127 || p.g > 127 || p.b > 127;
}
} // namespace

TEST_F(VYXGLImageTest, SizesScaleAndTruncate)
{
	VYXGLImage image;
	std::vector<unsigned char> px = solid(64, 32, 255, 255, 255);
	image.loadRGBAData(px.data(), 64, 32);
	image.setScale(1.5f);
	// 64 x 32 at scale 1.5 gives 96 x 48.
	EXPECT_EQ(image.getWidth(), 96);
	EXPECT_EQ(image.getHeight(), 48);
	EXPECT_EQ(image.getWidthf(), 96.0f);

	VYXGLImage wide;
	std::vector<unsigned char> row = solid(100, 1, 255, 255, 255);
	wide.loadRGBAData(row.data(), 100, 1);
	wide.setScale(0.53f);
	// 100 times 0.53f is 52.999996 in float, and getWidth truncates it to 52 rather than rounding.
	EXPECT_EQ(wide.getWidthf(), 52.999996f);
	EXPECT_EQ(wide.getWidth(), 52);
}

TEST_F(VYXGLImageTest, PlacedByCornerOrCentre)
{
	VYXGLImage image;
	std::vector<unsigned char> px = solid(64, 32, 255, 255, 255);
	image.loadRGBAData(px.data(), 64, 32);
	image.setPos(100, 100);
	image.draw();
	// At the corner (100, 100), the 64 x 32 image covers x 100 to 163 and y 100 to 131.
	EXPECT_TRUE(lit(100, 100));
	EXPECT_TRUE(lit(163, 131));
	EXPECT_FALSE(lit(99, 110));
	EXPECT_FALSE(lit(164, 110));
	EXPECT_FALSE(lit(120, 132));

	glClear(GL_COLOR_BUFFER_BIT);
	image.setCentered(true);
	image.draw();
	// Centred on (100, 100), it covers x 68 to 131 and y 84 to 115.
	EXPECT_TRUE(lit(68, 84));
	EXPECT_TRUE(lit(131, 115));
	EXPECT_FALSE(lit(67, 100));
	EXPECT_FALSE(lit(132, 100));
	EXPECT_FALSE(lit(100, 83));
	EXPECT_FALSE(lit(100, 116));
}

TEST_F(VYXGLImageTest, RGBDataGetsOpaqueAlphaAndBufferIsKept)
{
	unsigned char rgb[6] = {200, 0, 0, 0, 0, 200};
	VYXGLImage image;
	image.loadRGBData(rgb, 2, 1);
	// loadRGBData leaves the caller's buffer in its order, unlike saveTGA.
	EXPECT_EQ(rgb[0], 200);
	EXPECT_EQ(rgb[5], 200);
	image.setScale(10.0f);
	image.setPos(10, 10);
	image.draw();
	// Sampled near the texel centres, away from the filtered middle.
	RGB left = pixelAt(14, 15);
	RGB right = pixelAt(25, 15);
	EXPECT_GT(left.r, 180);
	EXPECT_LT(left.b, 20);
	EXPECT_GT(right.b, 180);
	EXPECT_LT(right.r, 20);
}

TEST_F(VYXGLImageTest, TGAFileDrawsBottomRowFirstAndAdjustSizeStretches)
{
	TempDir dir;
	std::string path = dir.path("two-rows.tga");
	// Bottom row red, top row blue, 2 pixels each.
	unsigned char px[2 * 2 * 3] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
	// The first row in the buffer is written first, and it is drawn as the bottom row.
	ASSERT_TRUE(VYXFileLoader::saveTGA(path.c_str(), 2, 2, 3, px));
	VYXGLImage image;
	image.loadTGA(path.c_str());
	ASSERT_EQ(image.getWidth(), 2);
	// At (20, 20), the stretched image covers x 20 to 147 and y 20 to 35. Row 24 is in the bottom
	// half and row 31 in the top half.
	image.adjustSize(128, 16);
	EXPECT_EQ(image.getWidth(), 128);
	EXPECT_EQ(image.getHeight(), 16);
	image.setPos(20, 20);
	image.draw();
	RGB bottom = pixelAt(80, 24);
	RGB top = pixelAt(80, 31);
	EXPECT_GT(bottom.r, 200);
	EXPECT_LT(bottom.b, 50);
	EXPECT_GT(top.b, 200);
	EXPECT_LT(top.r, 50);
	EXPECT_TRUE(lit(147, 24)) << "stretched to 128 pixels";
	EXPECT_FALSE(lit(148, 24));
}

TEST_F(VYXGLImageTest, DrawLeavesTintAndUnbindsTexture)
{
	VYXGLImage image;
	std::vector<unsigned char> px = solid(4, 4, 255, 255, 255);
	image.loadRGBAData(px.data(), 4, 4);
	image.drawColor(1, 0, 0, 0.5f);
	float c[4];
	glGetFloatv(GL_CURRENT_COLOR, c);
	EXPECT_EQ(c[0], 1.0f);
	EXPECT_EQ(c[1], 0.0f);
	EXPECT_EQ(c[2], 0.0f);
	EXPECT_EQ(c[3], 0.5f);
	GLint bound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(bound, 0);
}

TEST_F(VYXGLImageTest, ImageThatFailedToLoadIsEmptyAndDrawsNothing)
{
	TempDir dir;
	std::string path = dir.path("broken.tga");
	ASSERT_TRUE(writeTextFile(path, "not an image at all"));
	// Both an unreadable file and a missing one leave an empty image. Resizing it and both draw
	// calls then leave the window dark.
	for (const std::string& p : {path, dir.path("missing.tga")})
	{
		VYXGLImage image;
		image.loadTGA(p.c_str());
		EXPECT_EQ(image.getWidth(), 0);
		EXPECT_EQ(image.getHeightf(), 0.0f);
		image.adjustSize(50, 50);
		image.setPos(0, 0);
		image.draw();
		image.drawGL();
		EXPECT_FALSE(lit(10, 10));
	}
}
