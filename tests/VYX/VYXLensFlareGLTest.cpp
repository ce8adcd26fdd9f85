// VYXLensFlareGLTest.cpp
// The lens flare's definition, fade, element placement and drawing.
#include "VYX.h"
#include "VYXLensFlare.h"
#include "support/Overlay2DTest.h"
#include "support/TempConfigHome.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// A flare over a scene the size of the test window, drawn in window pixels.
class LensFlareTest : public Overlay2DTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Overlay2DTest::SetUp());
		testing::internal::CaptureStdout();
		scene.reset(new VYX(WIDTH, HEIGHT));
		flare.reset(new VYXLensFlare(scene.get()));
		startupOutput = testing::internal::GetCapturedStdout();
	}

	void TearDown() override
	{
		flare.reset();
		testing::internal::CaptureStdout();
		scene.reset();
		testing::internal::GetCapturedStdout();
	}

	// Writes a definition file below the program's folder; returns its path
	// in the form the flare takes (relative to that folder).
	std::string writeDefinition(const std::string& text)
	{
		const std::string rel = "/test-lensflare-def.txt";
		EXPECT_TRUE(writeTextFile(std::string(VANTREL_BINARY_DIR) + rel, text));
		return rel;
	}

	std::unique_ptr<VYX> scene;
	std::unique_ptr<VYXLensFlare> flare;
	std::string startupOutput;
	const float cx = WIDTH / 2.0f;
	const float cy = HEIGHT / 2.0f;
};
} // namespace

TEST_F(LensFlareTest, GameDefinitionLoadsEveryElement)
{
	EXPECT_EQ(startupOutput, "");
	EXPECT_EQ(flare->getFlareImageIdx("glow"), 0);
	EXPECT_GE(flare->getFlareImageIdx("hexagon"), 0);
	EXPECT_EQ(flare->getFlareImageIdx("Glow"), -1);
	std::vector<VYXLensFlare::Sprite> sprites = flare->layout();
	ASSERT_GE(sprites.size(), 5u);
	// The sun's own glow comes first, on the light.
	flare->setPos(100, 200);
	EXPECT_EQ(flare->layout()[0].image, 0);
	EXPECT_EQ(flare->layout()[0].x, 100.0f);
	EXPECT_EQ(flare->layout()[0].y, 200.0f);
}

TEST_F(LensFlareTest, FadeMovesTwoUnitsPerSecondAndStopsAtTarget)
{
	EXPECT_EQ(flare->getFlareFade(), 0.0f);
	flare->setFlareFadeTo(1.0f);
	flare->process(100);
	EXPECT_FLOAT_EQ(flare->getFlareFade(), 0.2f);
	for (int i = 0; i < 4; ++i)
	{
		flare->process(100);
	}
	EXPECT_EQ(flare->getFlareFade(), 1.0f);
	flare->process(100);
	EXPECT_EQ(flare->getFlareFade(), 1.0f);

	flare->setFlareFadeTo(0.9f);
	flare->forceFade();
	EXPECT_EQ(flare->getFlareFade(), 0.9f);
	flare->setFlareFadeTo(0.0f);
	flare->process(1000);
	EXPECT_EQ(flare->getFlareFade(), 0.0f);
}

TEST_F(LensFlareTest, ElementsLieOnTheLineThroughTheCentre)
{
	flare->setFlareFadeTo(1.0f);
	flare->forceFade();
	flare->setFlareScale(2.0f);
	flare->setPos(cx + 128.0f, cy + 64.0f);
	size_t first = flare->layout().size();
	flare->addFlareElement(0, 1.0f, 0.5f, setColor(1, 1, 1, 0.8f));
	flare->addFlareElement(0, 0.0f, 1.0f, setColor(1, 1, 1, 0.8f));
	flare->addFlareElement(0, -1.0f, 1.0f, setColor(1, 1, 1, 0.8f));
	flare->addFlareElement(0, 0.75f, 1.0f, setColor(1, 0.5f, 0.25f, 0.8f));
	// No image of that index: never drawn.
	flare->addFlareElement(-1, 0.5f, 1.0f, setColor(1, 1, 1, 1));
	flare->addFlareElement(99, 0.5f, 1.0f, setColor(1, 1, 1, 1));

	std::vector<VYXLensFlare::Sprite> s = flare->layout();
	ASSERT_EQ(s.size(), first + 4);
	const VYXLensFlare::Sprite* e = &s[first];
	// On the light (and dimmed to nothing there, not being the first).
	EXPECT_EQ(e[0].x, cx + 128.0f);
	EXPECT_EQ(e[0].y, cy + 64.0f);
	EXPECT_EQ(e[0].scale, 1.0f);
	EXPECT_EQ(e[0].tint.a, 0.0f);
	// At the centre, and mirrored through it.
	EXPECT_EQ(e[1].x, cx);
	EXPECT_EQ(e[1].y, cy);
	EXPECT_EQ(e[1].tint.a, 0.8f);
	EXPECT_EQ(e[2].x, cx - 128.0f);
	EXPECT_EQ(e[2].y, cy - 64.0f);
	// Within 64 pixels of the light: alpha in proportion to the distance.
	float d = std::sqrt(32.0f * 32.0f + 16.0f * 16.0f);
	EXPECT_FLOAT_EQ(e[3].tint.a, 0.8f * (d / 64.0f));
	EXPECT_EQ(e[3].tint.g, 0.5f);
	EXPECT_EQ(e[3].tint.b, 0.25f);
}

TEST_F(LensFlareTest, HalfAlphaThirtyTwoPixelsFromTheLightButNotTheFirst)
{
	flare->setFlareFadeTo(0.5f);
	flare->forceFade();
	flare->setPos(cx + 128.0f, cy);
	size_t first = flare->layout().size();
	flare->addFlareElement(0, 0.75f, 1.0f, setColor(1, 1, 1, 1));
	std::vector<VYXLensFlare::Sprite> s = flare->layout();
	ASSERT_EQ(s.size(), first + 1);
	EXPECT_EQ(s[first].tint.a, 0.25f);

	// The light at the centre: everything sits there, and only the first
	// element keeps its alpha.
	flare->setPos(cx, cy);
	s = flare->layout();
	EXPECT_GT(s[0].tint.a, 0.0f);
	for (size_t n = 1; n < s.size(); ++n)
	{
		EXPECT_EQ(s[n].x, cx);
		EXPECT_EQ(s[n].tint.a, 0.0f) << n;
	}
}

TEST_F(LensFlareTest, DefinitionFilesAddToWhatIsHeld)
{
	size_t before = flare->layout().size();
	std::string path = writeDefinition("flareimage = dot ;/assets/images/vfx/lensflare/disc.tga\n"
									   "flareelement=ghost;0.5;1;1,1,1,1\n"
									   "flareelement=dot;0.5;1;1,1,1,1\n"
									   "flareelement = dot ;0.5;1;1,1,1\n"
									   "flareimage=ghost;/assets/images/vfx/lensflare/disc.tga\n");
	testing::internal::CaptureStdout();
	flare->init(path.c_str());
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("ghost"), std::string::npos) << out;
	EXPECT_GE(flare->getFlareImageIdx("dot "), 0);
	EXPECT_EQ(flare->getFlareImageIdx("dot"), -1);
	EXPECT_GE(flare->getFlareImageIdx("ghost"), 0);
	EXPECT_EQ(flare->layout().size(), before);

	writeDefinition("flareelement=glow;0.5;1;1,1,1,1\n");
	flare->init(path.c_str());
	EXPECT_EQ(flare->layout().size(), before + 1);

	// Missing or empty files add nothing.
	writeDefinition("");
	flare->init(path.c_str());
	testing::internal::CaptureStdout();
	flare->init("/no-such-folder/flaredef.txt");
	out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("flaredef.txt"), std::string::npos) << out;
	EXPECT_EQ(flare->layout().size(), before + 1);
	std::remove((std::string(VANTREL_BINARY_DIR) + path).c_str());
}

TEST_F(LensFlareTest, DrawsAdditivelyAndRestoresBlending)
{
	flare->setPos(160, 120);
	glBlendFunc(GL_ONE, GL_ZERO);
	flare->draw();
	// Faded out: nothing shows.
	EXPECT_EQ(pixelAt(160, 120).r, 0);
	GLint src = 0;
	GLint dst = 0;
	glGetIntegerv(GL_BLEND_SRC, &src);
	glGetIntegerv(GL_BLEND_DST, &dst);
	EXPECT_EQ(src, GL_SRC_ALPHA);
	EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

	flare->setFlareFadeTo(1.0f);
	flare->forceFade();
	flare->draw();
	RGB light = pixelAt(160, 120);
	EXPECT_GT(light.r, 200);
	EXPECT_GT(light.g, 200);
	// Ghosts across the centre, on the far side from the light.
	int lit = 0;
	std::vector<unsigned char> px = readPixels(WIDTH / 2, 0, WIDTH / 2, HEIGHT / 2);
	for (unsigned char v : px)
	{
		lit += v > 8 ? 1 : 0;
	}
	EXPECT_GT(lit, 1000);
	glGetIntegerv(GL_BLEND_DST, &dst);
	EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}
