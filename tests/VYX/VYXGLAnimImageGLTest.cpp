// VYXGLAnimImageGLTest.cpp
// Flip-book frames: loading, timing and drawing, read back from the window.
#include "VYXGLAnimImage.h"
#include "support/Overlay2DTest.h"
#include "support/TempConfigHome.h"

#include <GL/glew.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Window-pixel drawing with texturing on and blending off.
class AnimImageTest : public Overlay2DTest
{
protected:
	// With blending off, a drawn frame replaces the pixels below it, so readbacks come out exactly
	// 255 or 0.
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Overlay2DTest::SetUp());
		glDisable(GL_BLEND);
	}

	// Three 4 x 2 frames: red, green, blue.
	void addColourFrames(VYXGLAnimImage& anim)
	{
		// Frame f sets channel f to 255 in every pixel, giving frames 0, 1 and 2 in red, green and
		// blue, all fully opaque.
		for (int f = 0; f < 3; ++f)
		{
			std::vector<unsigned char> px(4 * 2 * 4, 0);
			for (size_t i = 0; i < px.size(); i += 4)
			{
				px[i + f] = 255;
				px[i + 3] = 255;
			}
			// Each call appends one frame.
			anim.loadRGBAData(px.data(), 4, 2);
		}
	}
};

// A solid 24-bit TGA of w x h pixels.
void writeSolidTGA(const std::string& path, int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
	// Only the low byte of the width and height is written, so w and h must be below 256. The
	// pixels follow in B, G, R order.
	unsigned char header[18] = {0, 0, 2};
	header[12] = static_cast<unsigned char>(w);
	header[14] = static_cast<unsigned char>(h);
	header[16] = 24;
	FILE* f = std::fopen(path.c_str(), "wb");
	// A failed ASSERT here returns from this helper only, not from the test.
	ASSERT_NE(f, nullptr) << path;
	std::fwrite(header, 1, sizeof(header), f);
	for (int i = 0; i < w * h; ++i)
	{
		const unsigned char bgr[3] = {b, g, r};
		std::fwrite(bgr, 1, 3, f);
	}
	std::fclose(f);
}
} // namespace

TEST_F(AnimImageTest, NewImageIsEmptyAndVisibleAtOrigin)
{
	VYXGLAnimImage anim;
	EXPECT_EQ(anim.getNumFrames(), 0);
	EXPECT_EQ(anim.getCurrentFrame(), 0);
	EXPECT_EQ(anim.getFPS(), 0.0f);
	EXPECT_EQ(anim.getWidth(), 0);
	EXPECT_EQ(anim.getPos().x, 0);
	EXPECT_EQ(anim.getuid(), 0);
	anim.draw();
	EXPECT_EQ(pixelAt(0, 0).r, 0);
}

// At 10 fps a frame lasts 100 ms, so two 50 ms steps make one advance.
TEST_F(AnimImageTest, AdvancesOneFrameAtATimeAndWraps)
{
	VYXGLAnimImage anim;
	addColourFrames(anim);
	ASSERT_EQ(anim.getNumFrames(), 3);
	EXPECT_EQ(anim.getWidth(), 4);
	EXPECT_EQ(anim.getHeight(), 2);
	anim.setFPS(10.0f);

	anim.process(50);
	EXPECT_EQ(anim.getCurrentFrame(), 0);
	anim.process(50);
	EXPECT_EQ(anim.getCurrentFrame(), 1);
	// A long step advances one frame only, and the fraction starts over.
	anim.process(250);
	EXPECT_EQ(anim.getCurrentFrame(), 2);
	anim.process(50);
	EXPECT_EQ(anim.getCurrentFrame(), 2);
	anim.process(50);
	EXPECT_EQ(anim.getCurrentFrame(), 0);

	// Frozen at 0 fps; the fraction is kept, and reset keeps it too.
	anim.process(50);
	anim.setFPS(0.0f);
	anim.process(1000);
	EXPECT_EQ(anim.getCurrentFrame(), 0);
	anim.setFPS(10.0f);
	anim.process(50);
	EXPECT_EQ(anim.getCurrentFrame(), 1);
	anim.process(50);
	anim.reset();
	EXPECT_EQ(anim.getCurrentFrame(), 0);
	anim.process(50);
	EXPECT_EQ(anim.getCurrentFrame(), 1);
}

// At 1 fps, 1000 ms moves to frame 1, which is green. The 4 x 2 frame at (100, 50) covers x 100 to
// 103 and y 50 to 51, so columns 99 and 104 and row 52 stay dark.
TEST_F(AnimImageTest, DrawsTheCurrentFrameAtItsCorner)
{
	VYXGLAnimImage anim;
	addColourFrames(anim);
	anim.setPos(100, 50);
	anim.setFPS(1.0f);
	anim.process(1000);
	anim.draw();
	RGB inside = pixelAt(101, 51);
	EXPECT_EQ(inside.g, 255);
	EXPECT_EQ(inside.r, 0);
	EXPECT_EQ(pixelAt(103, 51).g, 255);
	EXPECT_EQ(pixelAt(104, 51).g, 0);
	EXPECT_EQ(pixelAt(101, 52).g, 0);
	EXPECT_EQ(pixelAt(99, 51).g, 0);

	GLint bound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(bound, 0);
	GLfloat colour[4];
	anim.drawColor(1.0f, 0.0f, 0.0f, 0.5f);
	glGetFloatv(GL_CURRENT_COLOR, colour);
	EXPECT_EQ(colour[0], 1.0f);
	EXPECT_EQ(colour[1], 0.0f);
	EXPECT_EQ(colour[3], 0.5f);
}

TEST_F(AnimImageTest, HiddenImageDrawsNothingButSetsColour)
{
	VYXGLAnimImage anim;
	addColourFrames(anim);
	anim.setPos(10, 10);
	anim.setVisible(false);
	// A hidden image draws no pixels, but the colour with its alpha is still set.
	anim.drawAlpha(0.25f);
	EXPECT_EQ(pixelAt(11, 11).r, 0);
	GLfloat colour[4];
	glGetFloatv(GL_CURRENT_COLOR, colour);
	EXPECT_EQ(colour[3], 0.25f);
	anim.setVisible(true);
	anim.draw();
	EXPECT_EQ(pixelAt(11, 11).r, 255);
}

TEST_F(AnimImageTest, LoadsFramesFromItsFolderInNameOrder)
{
	TempConfigHome home;
	const std::string dir = home.root();
	writeSolidTGA(dir + "/frame2.tga", 2, 2, 0, 255, 0);
	writeSolidTGA(dir + "/frame10.tga", 2, 2, 0, 0, 255);
	writeSolidTGA(dir + "/frame1.tga", 2, 2, 255, 0, 0);
	// The expected colours are red, green, blue, then nothing. That matches sorting the names with
	// frame2 before frame10, with missing.tga last, not the order listed. The CR after frame10.tga
	// does not stop it from loading.
	ASSERT_TRUE(writeTextFile(dir + "/animinfo.txt",
							  "fps=4\nnumframes=4\nframe10.tga\r\nframe2.tga\nmissing.tga\nframe1.tga\n"));

	VYXGLAnimImage anim;
	testing::internal::CaptureStdout();
	anim.loadAnim(dir.c_str());
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("missing.tga"), std::string::npos) << out;
	EXPECT_EQ(anim.getFPS(), 4.0f);
	// A frame that could not be read keeps its place and draws nothing.
	ASSERT_EQ(anim.getNumFrames(), 4);

	const int expectedRed[4] = {255, 0, 0, 0};
	const int expectedGreen[4] = {0, 255, 0, 0};
	const int expectedBlue[4] = {0, 0, 255, 0};
	// At 4 fps a frame lasts 250 ms, so each process(250) steps one frame.
	for (int f = 0; f < 4; ++f)
	{
		// The unreadable frame draws nothing, so without this clear the blue of the previous frame
		// would still be read back.
		glClear(GL_COLOR_BUFFER_BIT);
		anim.draw();
		RGB p = pixelAt(0, 0);
		EXPECT_EQ(p.r, expectedRed[f]) << "frame " << f;
		EXPECT_EQ(p.g, expectedGreen[f]) << "frame " << f;
		EXPECT_EQ(p.b, expectedBlue[f]) << "frame " << f;
		anim.process(250);
	}
}

TEST_F(AnimImageTest, BadFrameListsAddNothing)
{
	TempConfigHome home;
	const std::string dir = home.root();
	VYXGLAnimImage anim;

	testing::internal::CaptureStdout();
	anim.loadAnim(dir.c_str());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading animinfo file!\n");

	// "frames=" is not "numframes=". The fps line before it is still applied, but no frames are
	// added.
	ASSERT_TRUE(writeTextFile(dir + "/animinfo.txt", "fps=12\nframes=1\na.tga\n"));
	testing::internal::CaptureStdout();
	anim.loadAnim(dir.c_str());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Incorrectly formated animinfo.\n");
	EXPECT_EQ(anim.getFPS(), 12.0f);
	EXPECT_EQ(anim.getNumFrames(), 0);
}
