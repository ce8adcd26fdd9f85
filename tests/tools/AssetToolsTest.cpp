// AssetToolsTest.cpp
// The build-time model and image tools, run as the build runs them, with
// their output read back by the engine's own loaders.
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
int runTool(const std::string& tool, const std::string& args)
{
	std::string command = std::string("'") + VANTREL_BINARY_DIR + "/tools/" + tool + "' " + args + " 2>/dev/null";
	return std::system(command.c_str());
}

std::unique_ptr<VYXModel> makeModel(const TempDir& dir, const std::string& args)
{
	std::string path = dir.path("m.vyx");
	if (runTool("vantrel_modelgen", "'" + path + "' " + args) != 0)
	{
		return nullptr;
	}
	return std::unique_ptr<VYXModel>(VYXFileLoader::loadVYX(path.c_str()));
}

// Every triangle with an area faces the way its corner normals point, so it
// is seen from that side (from outside, or from inside for the warp tube).
void expectOutwardWinding(VYXModel& m)
{
	for (int i = 0; i < m.getTriangles()->size(); i++)
	{
		const VYXTriangle* t = m.getTriangles()->getTriangle(i);
		point3df p1 = m.getPoints()->getPoint(t->getPoints()[0]);
		point3df p2 = m.getPoints()->getPoint(t->getPoints()[1]);
		point3df p3 = m.getPoints()->getPoint(t->getPoints()[2]);
		point3df face = cross(p2 - p1, p3 - p1);
		if (magnitude(face) < 1e-6f)
		{
			continue; // the pole triangles of a sphere have no area
		}
		for (int k = 0; k < 3; k++)
		{
			EXPECT_GT(dot(face, t->getNormals()[k]), 0.0f) << "triangle " << i << " corner " << k;
		}
	}
}

VYXImageData makeImage(const TempDir& dir, const std::string& args)
{
	std::string path = dir.path("i.tga");
	VYXImageData image;
	if (runTool("vantrel_imagegen", "'" + path + "' " + args) == 0)
	{
		VYXFileLoader::readTGA(path.c_str(), image);
	}
	return image;
}

int alphaAt(const VYXImageData& image, int x, int y)
{
	return image.pixels[(static_cast<size_t>(y) * image.width + x) * image.bpp + 3];
}

int countAlpha(const VYXImageData& image, int min);
} // namespace

TEST(AssetTools, ModelShapes)
{
	TempDir dir;
	std::unique_ptr<VYXModel> sphere = makeModel(dir, "sphere 2 6 12");
	ASSERT_TRUE(sphere);
	EXPECT_EQ(sphere->getTriangles()->size(), 6 * 12 * 2);
	for (int i = 0; i < sphere->getPoints()->size(); i++)
	{
		EXPECT_NEAR(magnitude(sphere->getPoints()->getPoint(i)), 2.0f, 1e-5f);
	}
	expectOutwardWinding(*sphere);

	std::unique_ptr<VYXModel> box = makeModel(dir, "box 2 4 6");
	ASSERT_TRUE(box);
	EXPECT_EQ(box->getTriangles()->size(), 12);
	box->computeMaxRadius();
	EXPECT_FLOAT_EQ(box->getMaxRadius(), std::sqrt(1.0f + 4.0f + 9.0f));
	expectOutwardWinding(*box);

	std::unique_ptr<VYXModel> ring = makeModel(dir, "ring 1 2 16");
	ASSERT_TRUE(ring);
	EXPECT_EQ(ring->getTriangles()->size(), 32);
	ring->computeMaxRadius();
	EXPECT_NEAR(ring->getMaxYRadius(), 2.0f, 1e-5f);
	expectOutwardWinding(*ring);

	std::unique_ptr<VYXModel> plane = makeModel(dir, "plane 10 4");
	ASSERT_TRUE(plane);
	EXPECT_EQ(plane->getTriangles()->size(), 2);
	expectOutwardWinding(*plane);

	// The planet ring: both faces drawn, u across the band from the inner edge.
	std::unique_ptr<VYXModel> band = makeModel(dir, "band 0.5 1 24");
	ASSERT_TRUE(band);
	EXPECT_EQ(band->getTriangles()->size(), 24 * 4);
	expectOutwardWinding(*band);
	int downward = 0;
	for (int i = 0; i < band->getTriangles()->size(); i++)
	{
		const VYXTriangle* t = band->getTriangles()->getTriangle(i);
		downward += t->getNormals()[0].y < 0.0f ? 1 : 0;
		for (int k = 0; k < 3; k++)
		{
			point3df p = band->getPoints()->getPoint(t->getPoints()[k]);
			float r = std::sqrt(p.x * p.x + p.z * p.z);
			EXPECT_NEAR(t->getTexPoints()[k].x, (r - 0.5f) / 0.5f, 1e-4f);
		}
	}
	EXPECT_EQ(downward, 24 * 2);

	// A rock reaches its radius exactly and stays well outside half of it.
	std::unique_ptr<VYXModel> rock = makeModel(dir, "rock 1 8 16 3 0.3");
	ASSERT_TRUE(rock);
	EXPECT_EQ(rock->getTriangles()->size(), 8 * 16 * 2);
	rock->computeMaxRadius();
	EXPECT_NEAR(rock->getMaxRadius(), 1.0f, 1e-5f);
	for (int i = 0; i < rock->getPoints()->size(); i++)
	{
		EXPECT_GT(magnitude(rock->getPoints()->getPoint(i)), 0.5f);
	}
	expectOutwardWinding(*rock);

	EXPECT_FALSE(makeModel(dir, "sphere 1 2"));
	EXPECT_FALSE(makeModel(dir, "teapot 1"));
}

// The cargo container: six faces, twelve cut edges and eight cut corners, all
// within the box, each face showing the whole image and the cuts its border.
TEST(AssetTools, ContainerShape)
{
	TempDir dir;
	std::unique_ptr<VYXModel> crate = makeModel(dir, "container 8 6 4 0.5");
	ASSERT_TRUE(crate);
	EXPECT_EQ(crate->getTriangles()->size(), 6 * 2 + 12 * 2 + 8);
	expectOutwardWinding(*crate);
	crate->computeMaxRadius();
	// The farthest points lie where a corner was cut: (4, 2.5, 1.5) and alike.
	EXPECT_FLOAT_EQ(crate->getMaxRadius(), std::sqrt(16.0f + 6.25f + 2.25f));
	float uMin = 1, uMax = 0;
	for (int i = 0; i < crate->getTriangles()->size(); i++)
	{
		for (int k = 0; k < 3; k++)
		{
			point2df t = crate->getTriangles()->getTriangle(i)->getTexPoints()[k];
			uMin = std::min(uMin, t.x);
			uMax = std::max(uMax, t.x);
			EXPECT_TRUE(t.y >= 0.0f && t.y <= 1.0f) << "triangle " << i;
		}
	}
	EXPECT_EQ(uMin, 0.0f);
	EXPECT_EQ(uMax, 1.0f);
}

TEST(AssetTools, ImageShapes)
{
	TempDir dir;
	VYXImageData glow = makeImage(dir, "glow 32 32 1 0.5 0 2");
	ASSERT_EQ(glow.bpp, 4);
	ASSERT_EQ(glow.width, 32);
	EXPECT_GT(alphaAt(glow, 16, 16), 200);
	EXPECT_EQ(alphaAt(glow, 0, 0), 0);
	EXPECT_EQ(glow.pixels[1], 128);

	VYXImageData disc = makeImage(dir, "disc 16 16 1 1 1");
	ASSERT_EQ(disc.bpp, 4);
	EXPECT_EQ(alphaAt(disc, 8, 8), 255);
	EXPECT_EQ(alphaAt(disc, 0, 0), 0);

	VYXImageData ring = makeImage(dir, "ring 64 64 1 1 1 0.5 0.2");
	ASSERT_EQ(ring.bpp, 4);
	EXPECT_EQ(alphaAt(ring, 32, 32), 0);
	EXPECT_GT(alphaAt(ring, 48, 32), 200);

	VYXImageData gradient = makeImage(dir, "gradient 4 8 1 0 0 0 0 1");
	ASSERT_EQ(gradient.bpp, 3);
	EXPECT_EQ(gradient.pixels[0], 255);
	EXPECT_EQ(gradient.pixels[2], 0);
	EXPECT_EQ(gradient.pixels[gradient.pixels.size() - 1], 255);
	EXPECT_EQ(gradient.pixels[gradient.pixels.size() - 3], 0);

	// The container side: opaque, a dark steel frame round a panel in the
	// paint colour, and the same seed drawing the same grime.
	VYXImageData panel = makeImage(dir, "panel 64 64 0.9 0.4 0.1 3");
	ASSERT_EQ(panel.bpp, 3);
	auto pixel = [&](int x, int y) { return &panel.pixels[(static_cast<size_t>(y) * 64 + x) * 3]; };
	EXPECT_LT(pixel(2, 32)[0], 140) << "frame";
	EXPECT_GT(pixel(30, 20)[0], pixel(30, 20)[2] + 60) << "orange paint";
	EXPECT_EQ(makeImage(dir, "panel 64 64 0.9 0.4 0.1 3").pixels, panel.pixels);
	VYXImageData rock = makeImage(dir, "rock 64 32 0.4 0.4 0.3 5");
	ASSERT_EQ(rock.bpp, 3);
	ASSERT_EQ(rock.width, 64);
	// A sphere map: the first and last columns lie side by side on the rock.
	int seam = 0;
	for (int y = 0; y < 32; y++)
	{
		for (int ch = 0; ch < 3; ch++)
		{
			seam = std::max(seam, std::abs(rock.pixels[(y * 64) * 3 + ch] - rock.pixels[(y * 64 + 63) * 3 + ch]));
		}
	}
	EXPECT_LT(seam, 40);

	// The far-asteroid billboard: a rock across about two thirds of the
	// half-width, clear at the corners.
	VYXImageData sprite = makeImage(dir, "rocksprite 64 64 0.4 0.4 0.3 5");
	ASSERT_EQ(sprite.bpp, 4);
	EXPECT_EQ(alphaAt(sprite, 32, 32), 255);
	EXPECT_EQ(alphaAt(sprite, 0, 0), 0);
	int covered = 0;
	for (int y = 0; y < 64; y++)
	{
		for (int x = 0; x < 64; x++)
		{
			covered += alphaAt(sprite, x, y) > 127 ? 1 : 0;
		}
	}
	const float share = 3.14159f * (2.0f / 3.0f) * (2.0f / 3.0f) / 4.0f;
	EXPECT_NEAR(covered / 4096.0f, share, 0.25f * share);

	// A beam: white and opaque along the middle column, the colour towards the
	// edges, clear at them, every row alike.
	VYXImageData beam = makeImage(dir, "beam 64 8 1 0 0");
	ASSERT_EQ(beam.bpp, 4);
	auto px = [&](int x, int y, int ch) { return static_cast<int>(beam.pixels[(y * 64 + x) * 4 + ch]); };
	EXPECT_GT(alphaAt(beam, 31, 0), 250);
	EXPECT_GT(px(31, 0, 1), 200) << "a white-hot core";
	EXPECT_GT(alphaAt(beam, 16, 0), 20);
	EXPECT_LT(px(16, 0, 1), 40) << "the colour away from the core";
	EXPECT_EQ(alphaAt(beam, 0, 0), 0);
	EXPECT_EQ(alphaAt(beam, 63, 0), 0);
	for (int x = 0; x < 64; x++)
	{
		EXPECT_EQ(alphaAt(beam, x, 7), alphaAt(beam, x, 0));
	}

	EXPECT_EQ(makeImage(dir, "solid 2 2 1 1 1").bpp, 0) << "a missing value is refused";
	EXPECT_EQ(makeImage(dir, "stripes 2 2").bpp, 0);
}

// The warp tunnel: an open tube facing its axis, u round and v along it, its
// two end circles alike so that copies laid end to end join.
TEST(AssetTools, TubeFacesItsAxis)
{
	TempDir dir;
	std::unique_ptr<VYXModel> tube = makeModel(dir, "tube 5 20 16 4");
	ASSERT_TRUE(tube);
	EXPECT_EQ(tube->getTriangles()->size(), 16 * 4 * 2);
	expectOutwardWinding(*tube);
	float zMin = 100.0f, zMax = -100.0f;
	for (int i = 0; i < tube->getTriangles()->size(); i++)
	{
		const VYXTriangle* t = tube->getTriangles()->getTriangle(i);
		for (int k = 0; k < 3; k++)
		{
			point3df p = tube->getPoints()->getPoint(t->getPoints()[k]);
			point3df n = t->getNormals()[k];
			point2df uv = t->getTexPoints()[k];
			EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 5.0f, 1e-4f);
			EXPECT_NEAR(n.x * p.x + n.y * p.y, -5.0f, 1e-3f) << "the normal points at the axis";
			EXPECT_NEAR(uv.y, (p.z + 10.0f) / 20.0f, 1e-5f);
			EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f);
			zMin = std::min(zMin, p.z);
			zMax = std::max(zMax, p.z);
		}
	}
	EXPECT_FLOAT_EQ(zMin, -10.0f);
	EXPECT_FLOAT_EQ(zMax, 10.0f);
	EXPECT_FALSE(makeModel(dir, "tube 5 20 16"));
}

// The warp streaks: soft alpha along the image, bright threads and dark gaps
// across it, wrapping both ways; the seed decides the pattern.
TEST(AssetTools, StreaksWrapBothWays)
{
	TempDir dir;
	VYXImageData streaks = makeImage(dir, "streaks 128 128 0.9 0.95 1 5");
	ASSERT_EQ(streaks.bpp, 4);
	ASSERT_EQ(streaks.width, 128);
	// Mean alpha change between neighbouring rows (or columns) a and b.
	auto rowChange = [&](int a, int b)
	{
		double sum = 0;
		for (int x = 0; x < 128; x++)
		{
			sum += std::abs(alphaAt(streaks, x, a) - alphaAt(streaks, x, b));
		}
		return sum / 128;
	};
	auto colChange = [&](int a, int b)
	{
		double sum = 0;
		for (int y = 0; y < 128; y++)
		{
			sum += std::abs(alphaAt(streaks, a, y) - alphaAt(streaks, b, y));
		}
		return sum / 128;
	};
	double rowStep = 0, colStep = 0;
	for (int i = 0; i < 127; i++)
	{
		rowStep += rowChange(i, i + 1) / 127;
		colStep += colChange(i, i + 1) / 127;
	}
	// Across a seam the image changes about as much as between inner neighbours.
	EXPECT_LT(rowChange(127, 0), 2.0 * rowStep + 1.0);
	EXPECT_LT(colChange(127, 0), 2.0 * colStep + 1.0);
	EXPECT_LT(rowStep * 3, colStep) << "the streaks run along v";
	EXPECT_GT(countAlpha(streaks, 200), 128 * 128 / 50) << "bright threads";
	EXPECT_GT(128 * 128 - countAlpha(streaks, 40), 128 * 128 / 4) << "dark gaps";
	EXPECT_EQ(makeImage(dir, "streaks 128 128 0.9 0.95 1 5").pixels, streaks.pixels);
	EXPECT_NE(makeImage(dir, "streaks 128 128 0.9 0.95 1 6").pixels, streaks.pixels);
}

TEST(AssetTools, BlobStaysWithinItsRoughness)
{
	TempDir dir;
	std::unique_ptr<VYXModel> blob = makeModel(dir, "blob 2 8 16 0.2");
	ASSERT_TRUE(blob);
	EXPECT_EQ(blob->getTriangles()->size(), 8 * 16 * 2);
	float lo = 10.0f, hi = 0.0f;
	for (int i = 0; i < blob->getPoints()->size(); i++)
	{
		float r = magnitude(blob->getPoints()->getPoint(i));
		lo = std::fmin(lo, r);
		hi = std::fmax(hi, r);
	}
	// Noise of about -1.5 to 1.5 at 20 % of the radius, and it does vary.
	EXPECT_GT(lo, 2.0f * (1.0f - 0.2f * 1.6f));
	EXPECT_LT(hi, 2.0f * (1.0f + 0.2f * 1.6f));
	EXPECT_GT(hi - lo, 0.2f);
	EXPECT_EQ(makeModel(dir, "blob 2 8 16"), nullptr);
}

// The effects are drawn additively: black adds nothing, so each image must
// fade to black where its quad ends, and the explosions must burn out.
TEST(AssetTools, EffectImagesFadeToBlackAtTheirEdges)
{
	const std::string root = std::string(VANTREL_BINARY_DIR) + "/assets/";
	auto peak = [](const VYXImageData& img, int x0, int x1, int y0, int y1)
	{
		int best = 0;
		for (int y = y0; y < y1; y++)
		{
			for (int x = x0; x < x1; x++)
			{
				const unsigned char* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * img.bpp];
				best = std::max({best, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
			}
		}
		return best;
	};
	for (const char* bolt : {"redlaser", "pulse", "bullet", "bigpulse"})
	{
		VYXImageData img;
		ASSERT_TRUE(VYXFileLoader::readTGA((root + "images/vfx/" + bolt + ".tga").c_str(), img)) << bolt;
		EXPECT_EQ(img.bpp, 4);
		int w = img.width, h = img.height;
		EXPECT_LE(peak(img, 0, 1, 0, h), 8) << bolt << " left side";
		EXPECT_LE(peak(img, w - 1, w, 0, h), 8) << bolt << " right side";
		EXPECT_LE(peak(img, 0, w, h - 1, h), 8) << bolt << " front end";
		// The bright head is in the front half (v 1 at the front).
		EXPECT_GT(peak(img, 0, w, h / 2, h), peak(img, 0, w, 0, h / 4)) << bolt;
	}
	for (const char* last : {"ship-explosion02/frame-24.tga", "missile-explosion/frame-16.tga"})
	{
		VYXImageData first, end;
		std::string folder = std::string(last).substr(0, std::string(last).find('/') + 1);
		ASSERT_TRUE(VYXFileLoader::readTGA((root + "images/vfx/" + folder + "frame-01.tga").c_str(), first));
		ASSERT_TRUE(VYXFileLoader::readTGA((root + "images/vfx/" + last).c_str(), end));
		EXPECT_GT(peak(first, 0, first.width, 0, first.height), 200) << last;
		EXPECT_LE(peak(end, 0, end.width, 0, end.height), 12) << last;
	}
}

namespace
{
// Pixels of an RGBA image with alpha at least min.
int countAlpha(const VYXImageData& image, int min)
{
	int n = 0;
	for (int y = 0; y < image.height; y++)
	{
		for (int x = 0; x < image.width; x++)
		{
			n += alphaAt(image, x, y) >= min ? 1 : 0;
		}
	}
	return n;
}
} // namespace

TEST(AssetTools, TitleWordmark)
{
	TempDir dir;
	const std::string path = dir.path("t.tga");
	const std::string font = "'/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf'";
	ASSERT_EQ(runTool("vantrel_titlegen", "'" + path + "' " + font + " 512 128 VANTREL"), 0);
	VYXImageData image;
	ASSERT_TRUE(VYXFileLoader::readTGA(path.c_str(), image));
	ASSERT_EQ(image.bpp, 4);
	ASSERT_EQ(image.width, 512);
	ASSERT_EQ(image.height, 128);
	// Solid letters inside a soft glow, on a clear background with clear margins.
	for (int y = 0; y < 128; y++)
	{
		EXPECT_EQ(alphaAt(image, 0, y), 0);
		EXPECT_EQ(alphaAt(image, 511, y), 0);
	}
	const int solid = countAlpha(image, 255);
	const int touched = countAlpha(image, 1);
	EXPECT_GT(solid, 512 * 128 / 20);
	EXPECT_GT(touched - solid, solid / 2) << "a glow around the letters";
	EXPECT_LT(touched, 512 * 128 * 3 / 4);

	EXPECT_NE(runTool("vantrel_titlegen", "'" + path + "' " + font + " 0 128 VANTREL"), 0);
	EXPECT_NE(runTool("vantrel_titlegen", "'" + path + "' '" + dir.path("none.otf") + "' 512 128 VANTREL"), 0);
}

// The title screen draws the wordmark from the bottom edge up, and "Main"
// puts its lowest button, "Options" (32 px high), centred a quarter of the
// window's height up: in the default 1280 x 720 window the picture must end
// below that button's lower edge, or the button's text crosses the letters.
TEST(AssetTools, TheWordmarkStaysUnderTheMainMenu)
{
	VYXImageData image;
	ASSERT_TRUE(VYXFileLoader::readTGA(
		(std::string(VANTREL_BINARY_DIR) + "/assets/images/titles/title-vantrel.tga").c_str(), image));
	EXPECT_LE(image.height, 720 / 4 - 32 / 2);
	EXPECT_GT(countAlpha(image, 255), image.width * image.height / 20) << "solid letters";
}

TEST(AssetTools, UIImages)
{
	TempDir dir;
	const std::string folder = dir.path("ui");
	ASSERT_EQ(runTool("vantrel_uiimages", "'" + folder + "'"), 0);
	const struct
	{
		const char* name;
		int size;
	} images[] = {{"button-back", 32},          {"button-back-down", 32},    {"button-close", 32},
				  {"system-inspector", 48},     {"recenter-starmap", 48},    {"market-inspector", 48},
				  {"right-trigger", 64},        {"missile-trigger", 64},     {"special-trigger", 64},
				  {"radial-icons/ship", 48},    {"radial-icons/system", 48}, {"radial-icons/galaxy", 48},
				  {"radial-icons/station", 48}, {"radial-icons/comms", 48},  {"radial-icons/jump", 48},
				  {"radial-icons/allstop", 48}};
	for (const auto& expected : images)
	{
		SCOPED_TRACE(expected.name);
		VYXImageData image;
		ASSERT_TRUE(VYXFileLoader::readTGA((folder + "/" + expected.name + ".tga").c_str(), image));
		ASSERT_EQ(image.bpp, 4);
		EXPECT_EQ(image.width, expected.size);
		EXPECT_EQ(image.height, expected.size);
		EXPECT_EQ(alphaAt(image, 0, 0), 0);
		EXPECT_EQ(alphaAt(image, expected.size - 1, expected.size - 1), 0);
		EXPECT_GT(countAlpha(image, 128), expected.size * expected.size / 20);
	}
}
