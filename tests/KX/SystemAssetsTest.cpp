// SystemAssetsTest.cpp
// The built assets of star systems meet what the game relies on: station
// types with docking slots on their rims and hitboxes clear of the bays'
// approach, unit planet spheres at three levels of detail with one UV layout,
// the ring annulus, and the asteroid rock and its billboard.
#include "KX/KXStationAssets.h"
#include "Support/texthelper.h"
#include "VYXFileLoader.h"
#include "linuxhelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace
{
std::unique_ptr<VYXModel> loadModel(const char* relative)
{
	return std::unique_ptr<VYXModel>(VYXFileLoader::loadVYX(loadFromHomeDir(relative).c_str()));
}

float cross2(point2df o, point2df a, point2df b)
{
	return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A quad whose four turns all go the same way and that has an area.
bool isConvex(const quad2df& q)
{
	const point2df c[4] = {q.v1, q.v2, q.v3, q.v4};
	int positive = 0, negative = 0;
	for (int k = 0; k < 4; k++)
	{
		float t = cross2(c[k], c[(k + 1) % 4], c[(k + 2) % 4]);
		positive += t > 1e-4f ? 1 : 0;
		negative += t < -1e-4f ? 1 : 0;
	}
	return positive == 4 || negative == 4;
}
} // namespace

TEST(SystemAssets, StationTypesDockOnTheirRims)
{
	std::string list;
	ASSERT_TRUE(loadTextFile("/assets/systemdata/stations.txt", list));
	std::vector<std::string> lines = splitString(list.c_str(), "\n");
	ASSERT_GE(lines.size(), 4u);
	std::set<int> faceCounts;
	for (std::string line : lines)
	{
		trimStr(line);
		ASSERT_NE(line[0], '#') << "every line of the list is a type";
		SCOPED_TRACE(line);
		KXStationTypeFile t;
		testing::internal::CaptureStdout();
		KXStationAssets::readStationType(("/assets/systemdata/stations/" + line).c_str(), t);
		std::string said = testing::internal::GetCapturedStdout();
		EXPECT_NE(said.find("Station has "), std::string::npos);
		EXPECT_NE(said.find("Loaded rotation speed: 1 points."), std::string::npos);
		EXPECT_EQ(said.find("Could not open"), std::string::npos);
		ASSERT_TRUE(t.complete);
		ASSERT_TRUE(t.model && t.texture && t.glowTexture && t.hitbox);
		faceCounts.insert(t.model->getTriangles()->size());
		EXPECT_EQ(t.rotationSpeed.x, 0.0f);
		EXPECT_EQ(t.rotationSpeed.z, 0.0f);
		EXPECT_NE(t.rotationSpeed.y, 0.0f);

		// Sized for ships a few units long.
		t.model->computeMaxRadius();
		const float radius = t.model->getMaxYRadius();
		EXPECT_GT(radius, 25.0f);
		EXPECT_LT(radius, 60.0f);

		for (int q = 0; q < t.hitbox->getNumQuads(); q++)
		{
			EXPECT_TRUE(isConvex(t.hitbox->getQuad(q))) << "quad " << q;
		}
		ASSERT_FALSE(t.launchBays.empty());
		const point3df centre = {0, 0, 0};
		for (const point3df& bay : t.launchBays)
		{
			EXPECT_EQ(bay.y, 0.0f) << "in the flight plane";
			// On the rim before the fifth is added: just inside the hull there,
			// outside it at the bay, and nothing further out along the radial.
			const point3df rim = bay * (1.0f / 1.2f);
			const point3df dir = normal3d(bay);
			EXPECT_TRUE(t.hitbox->checkPointHit(rim - dir * 0.5f, centre, 0)) << bay.x << "," << bay.z;
			EXPECT_FALSE(t.hitbox->checkPointHit(bay, centre, 0));
			point3df hit = {0, 0, 0};
			EXPECT_FALSE(t.hitbox->checkSegmentHit(bay, dir * (3.0f * radius), centre, 0, &hit));
			EXPECT_LT(magnitude(rim), radius + 0.5f);
			EXPECT_GT(magnitude(bay) - magnitude(rim), 5.0f) << "room for a ship's hit radius";
		}
	}
	EXPECT_EQ(faceCounts.size(), lines.size()) << "distinct designs";
}

TEST(SystemAssets, PlanetsAreUnitSpheresWithOneUVLayout)
{
	const char* files[] = {"/assets/models/planet/planet.vyx", "/assets/models/planet/planet-medres.vyx",
						   "/assets/models/planet/planet-lowres.vyx"};
	int lastCount = 1 << 30;
	for (const char* file : files)
	{
		SCOPED_TRACE(file);
		std::unique_ptr<VYXModel> m = loadModel(file);
		ASSERT_TRUE(m);
		const int count = m->getTriangles()->size();
		EXPECT_LT(count, lastCount) << "less detail each level";
		lastCount = count;
		for (int i = 0; i < count; i++)
		{
			const VYXTriangle* t = m->getTriangles()->getTriangle(i);
			for (int k = 0; k < 3; k++)
			{
				point3df p = m->getPoints()->getPoint(t->getPoints()[k]);
				point2df uv = t->getTexPoints()[k];
				ASSERT_NEAR(magnitude(p), 1.0f, 1e-4f);
				// v from the south pole to the north, u once round from +z.
				ASSERT_NEAR(uv.y, std::asin(std::fmax(-1.0f, std::fmin(1.0f, p.y))) / 3.1415927f + 0.5f, 1e-3f);
				if (std::fabs(p.y) < 0.999f)
				{
					float u = std::atan2(p.x, p.z) / 6.2831853f;
					u = u < -1e-4f ? u + 1.0f : u;
					ASSERT_TRUE(std::fabs(uv.x - u) < 1e-3f || std::fabs(uv.x - u - 1.0f) < 1e-3f) << uv.x << " " << u;
				}
			}
		}
	}
}

TEST(SystemAssets, TheRingIsATwoSidedAnnulusWithBandsAcross)
{
	std::unique_ptr<VYXModel> ring = loadModel("/assets/models/ring/ring.vyx");
	ASSERT_TRUE(ring);
	ring->computeMaxRadius();
	EXPECT_NEAR(ring->getMaxRadius(), 1.0f, 1e-5f);
	int down = 0;
	float inner = 1.0f;
	for (int i = 0; i < ring->getTriangles()->size(); i++)
	{
		const VYXTriangle* t = ring->getTriangles()->getTriangle(i);
		down += t->getNormals()[0].y < 0.0f ? 1 : 0;
		for (int k = 0; k < 3; k++)
		{
			point3df p = ring->getPoints()->getPoint(t->getPoints()[k]);
			float r = std::sqrt(p.x * p.x + p.z * p.z);
			inner = std::fmin(inner, r);
			EXPECT_EQ(p.y, 0.0f);
			EXPECT_NEAR(t->getTexPoints()[k].x, (r - 0.55f) / 0.45f, 1e-3f);
		}
	}
	EXPECT_NEAR(inner, 0.55f, 1e-4f);
	EXPECT_EQ(down * 2, ring->getTriangles()->size()) << "as many faces below as above";
	// Fine enough that the 30-degree lit arc has a smooth edge.
	EXPECT_GE(ring->getTriangles()->size() / 4, 72);
}

TEST(SystemAssets, TheAsteroidRockAndItsBillboard)
{
	std::unique_ptr<VYXModel> rock = loadModel("/assets/models/asteroid/asteroid.vyx");
	ASSERT_TRUE(rock);
	rock->computeMaxRadius();
	EXPECT_NEAR(rock->getMaxRadius(), 1.0f, 0.05f);
	VYXImageData texture;
	ASSERT_TRUE(VYXFileLoader::readTGA(loadFromHomeDir("/assets/models/asteroid/asteroid.tga").c_str(), texture));
	EXPECT_EQ(texture.width, 2 * texture.height);

	// The billboard's rock reaches about two thirds of the half-width, like
	// the 5 × scale model under the 7.5 × scale quad.
	VYXImageData billboard;
	ASSERT_TRUE(VYXFileLoader::readTGA(loadFromHomeDir("/assets/images/asteroid/asteroid.tga").c_str(), billboard));
	ASSERT_EQ(billboard.bpp, 4);
	const int w = billboard.width, h = billboard.height;
	int first = -1, last = -1;
	const int y = h / 2;
	for (int x = 0; x < w; x++)
	{
		if (billboard.pixels[(y * w + x) * 4 + 3] > 127)
		{
			first = first < 0 ? x : first;
			last = x;
		}
	}
	ASSERT_GE(first, 0);
	EXPECT_NEAR((last - first + 1) / 2.0 / (w / 2.0), 2.0 / 3.0, 0.15);
	EXPECT_EQ(billboard.pixels[3], 0) << "clear corners";
}

TEST(SystemAssets, BodyImagesInEntryOrder)
{
	std::string text;
	ASSERT_TRUE(loadTextFile("/assets/systemdata/bodies.txt", text));
	std::vector<std::string> lines = splitString(text.c_str(), "\n");
	ASSERT_GE(lines.size(), 11u);
	std::vector<std::string> types;
	for (const std::string& line : lines)
	{
		SCOPED_TRACE(line);
		std::vector<std::string> f = splitString(line.c_str(), ";");
		ASSERT_EQ(f.size(), 3u);
		// Every image loads: a missing one would move every later entry up.
		VYXImageData image;
		ASSERT_TRUE(VYXFileLoader::readTGA(loadFromHomeDir(("/assets/images/planets/" + f[0]).c_str()).c_str(), image));
		EXPECT_EQ(image.width, 2 * image.height) << "a sphere map";
		types.push_back(f[1]);
		std::vector<std::string> rgb = splitString(f[2].c_str(), ",");
		ASSERT_EQ(rgb.size(), 3u);
		for (const std::string& c : rgb)
		{
			float v = static_cast<float>(std::atof(c.c_str()));
			EXPECT_GT(v, 0.0f);
			EXPECT_LE(v, 1.0f);
		}
	}
	EXPECT_EQ(types[10], "STAR");
	int rocky = 0, gas = 0;
	for (int e = 0; e < 10; e++)
	{
		rocky += types[e] == "ROCKY" ? 1 : 0;
		gas += types[e] == "GAS" ? 1 : 0;
	}
	EXPECT_EQ(rocky + gas, 10);
	EXPECT_GT(rocky, 0);
	EXPECT_GT(gas, 0);
	ASSERT_GT(types.size(), 11u);
	for (size_t e = 11; e < types.size(); e++)
	{
		EXPECT_EQ(types[e], "MOON");
	}
}

TEST(SystemAssets, HalosGlowAtTheLimb)
{
	std::string text;
	ASSERT_TRUE(loadTextFile("/assets/systemdata/halos.txt", text));
	EXPECT_EQ(text.find('\r'), std::string::npos) << "LF lines: the flag must be exactly \"yes\"";
	std::vector<std::string> lines = splitString(text.c_str(), "\n");
	ASSERT_GE(lines.size(), 2u);
	std::vector<std::string> corona = splitString(lines[0].c_str(), ",");
	std::vector<std::string> rim = splitString(lines[1].c_str(), ",");
	ASSERT_EQ(corona.size(), 3u);
	ASSERT_EQ(rim.size(), 3u);
	EXPECT_EQ(corona[2], "yes");
	EXPECT_EQ(rim[2], "no");

	auto load = [](const std::string& name, VYXImageData& image) {
		return VYXFileLoader::readTGA(loadFromHomeDir(("/assets/images/planets/halos/" + name).c_str()).c_str(), image);
	};
	// The brightness (alpha) along the row through the centre, at a fraction
	// of the half-width out from the centre.
	auto alphaAtRadius = [](const VYXImageData& image, float fraction)
	{
		int x = image.width / 2 + static_cast<int>(fraction * (image.width / 2));
		return static_cast<int>(image.pixels[((image.height / 2) * image.width + x) * 4 + 3]);
	};

	VYXImageData star;
	ASSERT_TRUE(load(corona[0], star));
	ASSERT_EQ(star.bpp, 4);
	const float starLimb = 1.0f / static_cast<float>(std::atof(corona[1].c_str()));
	EXPECT_GT(alphaAtRadius(star, starLimb), 200) << "brightest at the star's limb";
	EXPECT_LT(alphaAtRadius(star, 0.0f), alphaAtRadius(star, starLimb));
	EXPECT_EQ(star.pixels[3], 0) << "nothing in the corners";

	VYXImageData planet;
	ASSERT_TRUE(load(rim[0], planet));
	ASSERT_EQ(planet.bpp, 4);
	const float limb = 1.0f / (1.04f * static_cast<float>(std::atof(rim[1].c_str())));
	EXPECT_GT(alphaAtRadius(planet, limb), 200) << "the rim on the limb";
	// Black where nothing shows: the colour-multiplying pass ignores alpha.
	const int centre = ((planet.height / 2) * planet.width + planet.width / 2) * 4;
	EXPECT_EQ(planet.pixels[centre] + planet.pixels[centre + 1] + planet.pixels[centre + 2], 0);
	EXPECT_EQ(planet.pixels[0] + planet.pixels[1] + planet.pixels[2], 0);
	EXPECT_LT(alphaAtRadius(planet, 0.98f), 20);
}
