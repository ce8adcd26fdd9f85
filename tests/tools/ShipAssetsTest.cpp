// ShipAssetsTest.cpp
// The ship hulls, textures, glow maps and flames that tools/shipgen built
// from the ship files: closed outward-facing hulls with their mounts on them,
// pictures that are neither flat nor lit up where they should be dark, and the
// tool refusing a mount off the hull.
#include "Support/KeyFile.h"
#include "Support/texthelper.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "linuxhelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>

namespace
{
// One triangle's three corner positions, plus the normal stored for its first corner, which the
// tests treat as the face normal.
struct Tri
{
	point3df a, b, c, n;
};

// Looks each corner index up in the model's point list and keeps only the first corner's normal.
std::vector<Tri> triangles(const VYXModel& m)
{
	std::vector<Tri> out;
	for (int i = 0; i < m.getTriangles()->size(); i++)
	{
		const VYXTriangle* t = m.getTriangles()->getTriangle(i);
		out.push_back({m.getPoints()->getPoint(t->getPoints()[0]), m.getPoints()->getPoint(t->getPoints()[1]),
					   m.getPoints()->getPoint(t->getPoints()[2]), t->getNormals()[0]});
	}
	return out;
}

// Möller-Trumbore: the ray o + t d (t > 0) meets the triangle.
bool rayHits(point3df o, point3df d, const Tri& t)
{
	point3df e1 = t.b - t.a, e2 = t.c - t.a;
	point3df p = cross(d, e2);
	float det = dot(e1, p);
	// A determinant near zero means the ray runs parallel to the triangle's plane, so it counts as
	// no hit.
	if (std::fabs(det) < 1e-9f)
	{
		return false;
	}
	float inv = 1.0f / det;
	point3df s = o - t.a;
	float u = dot(s, p) * inv;
	// u and v are barycentric coordinates of the crossing point; outside 0..1, or with u + v over
	// 1, the point lies off the triangle.
	if (u < 0 || u > 1)
	{
		return false;
	}
	point3df q = cross(s, e1);
	float v = dot(d, q) * inv;
	if (v < 0 || u + v > 1)
	{
		return false;
	}
	// The distance along the ray must be positive past a small margin, so crossings at or behind
	// the start point are not counted.
	return dot(e2, q) * inv > 1e-6f;
}

// Connected parts: triangles that share a corner position.
std::vector<int> components(const std::vector<Tri>& tris)
{
	std::vector<int> parent(tris.size());
	std::iota(parent.begin(), parent.end(), 0);
	// Union-find with recursive path compression: each lookup re-points the chain straight at its
	// root.
	std::function<int(int)> find = [&](int i) { return parent[i] == i ? i : parent[i] = find(parent[i]); };
	std::map<std::tuple<long, long, long>, int> owner;
	// Positions are rounded to 1e-4 so corners that differ only by float error share a key, e.g. x
	// = 0.00004 and x = 0.00002 both become 0.
	auto key = [](point3df p)
	{ return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)); };
	for (size_t i = 0; i < tris.size(); i++)
	{
		for (point3df p : {tris[i].a, tris[i].b, tris[i].c})
		{
			auto it = owner.find(key(p));
			if (it == owner.end())
			{
				// The first triangle to touch a position owns it, and every later triangle
				// touching it is merged into the owner's set.
				owner[key(p)] = static_cast<int>(i);
			}
			else
			{
				parent[find(static_cast<int>(i))] = find(it->second);
			}
		}
	}
	std::vector<int> comp(tris.size());
	for (size_t i = 0; i < tris.size(); i++)
	{
		// Each entry is the root triangle's index, so equal values mean the same part; values are
		// not numbered 0..k.
		comp[i] = find(static_cast<int>(i));
	}
	return comp;
}

float pointTriangleDistance(point3df p, const Tri& t)
{
	// nearest point on the triangle (Ericson's region test, simplified by
	// sampling edges when the projection falls outside)
	point3df n = normal3d(cross(t.b - t.a, t.c - t.a));
	// h is the signed distance from the plane along the unit normal, and q is p projected onto
	// that plane.
	float h = dot(p - t.a, n);
	point3df q = p - n * h;
	auto inside = [&](point3df x)
	{
		// q is inside when it lies on the inner side of all three edges; n comes from the same
		// winding, so the signs agree.
		return dot(cross(t.b - t.a, x - t.a), n) >= 0 && dot(cross(t.c - t.b, x - t.b), n) >= 0 &&
			   dot(cross(t.a - t.c, x - t.c), n) >= 0;
	};
	if (inside(q))
	{
		// When the projection lands on the triangle, the plane distance is the answer.
		return std::fabs(h);
	}
	float best = 1e30f;
	for (auto [a, b] : {std::make_pair(t.a, t.b), std::make_pair(t.b, t.c), std::make_pair(t.c, t.a)})
	{
		point3df ab = b - a;
		// k is the projection of p onto the edge, clamped to the segment; the smallest of the
		// three edge distances wins.
		float k = std::fmax(0.0f, std::fmin(1.0f, dot(p - a, ab) / dot(ab, ab)));
		best = std::fmin(best, magnitude(p - (a + ab * k)));
	}
	return best;
}

struct ShipFile
{
	std::string entry;
	KeyFile keys;
};

std::vector<ShipFile> shipFiles()
{
	std::string list;
	loadTextFile("/assets/ships/ships.txt", list);
	std::vector<ShipFile> out;
	for (const std::string& entry : splitString(list.c_str(), "\n"))
	{
		ShipFile f;
		f.entry = entry;
		f.keys.load(loadFromHomeDir(("/assets/ships/" + entry).c_str()).c_str());
		out.push_back(std::move(f));
	}
	return out;
}

// Returns an empty list when the key is absent.
std::vector<point3df> points(const KeyFile& keys, const char* key)
{
	std::vector<point3df> pts;
	if (keys.getValue(key))
	{
		loadPoint3DList(keys.getValue(key), pts);
	}
	return pts;
}
} // namespace

TEST(ShipAssets, HullsAreClosedFacingOutwardWithTheMountsOnThem)
{
	std::vector<ShipFile> files = shipFiles();
	ASSERT_EQ(files.size(), 6u);
	for (const ShipFile& f : files)
	{
		SCOPED_TRACE(f.entry);
		std::unique_ptr<VYXModel> model(VYXFileLoader::loadVYX(loadFromHomeDir(f.keys.getValue("model")).c_str()));
		ASSERT_TRUE(model);
		std::vector<Tri> tris = triangles(*model);
		EXPECT_GE(tris.size(), 150u) << "a few hundred flat-shaded triangles";
		EXPECT_LE(tris.size(), 2500u);

		// every triangle's normal agrees with its winding, and a ray leaving it
		// along the normal crosses its own part an even number of times
		std::vector<int> comp = components(tris);
		int inward = 0;
		for (size_t i = 0; i < tris.size(); i++)
		{
			const Tri& t = tris[i];
			point3df face = cross(t.b - t.a, t.c - t.a);
			ASSERT_GT(dot(face, t.n), 0.0f) << "triangle " << i;
			point3df centre = (t.a + t.b + t.c) * (1.0f / 3);
			// The direction is nudged off the normal so the ray is less likely to graze shared
			// edges or vertices, where a crossing could be counted twice or missed.
			point3df dir = normal3d(t.n + point3df{1.3e-3f, 0.7e-3f, 1.1e-3f});
			// Starting just above the face and skipping triangle i keeps the ray from hitting its
			// own triangle.
			point3df start = centre + t.n * 1e-4f;
			int hits = 0;
			for (size_t j = 0; j < tris.size(); j++)
			{
				// Only the triangle's own part is counted, so a separate piece cannot flip the
				// parity; an odd count means the face points into its solid.
				if (j != i && comp[j] == comp[i] && rayHits(start, dir, tris[j]))
				{
					hits++;
				}
			}
			inward += hits % 2;
		}
		EXPECT_EQ(inward, 0) << "triangles facing into their part";

		// gun, launcher and engine mounts sit on the model's surface
		point3df scale = points(f.keys, "scale")[0];
		for (const char* key : {"gunpos", "launcherpos", "enginepos"})
		{
			for (point3df p : points(f.keys, key))
			{
				// Mounts are written in scaled units, so they are divided by the ship's scale to
				// compare them with the model's coordinates.
				point3df m = {p.x / scale.x, p.y / scale.y, p.z / scale.z};
				float best = 1e30f;
				for (const Tri& t : tris)
				{
					best = std::fmin(best, pointTriangleDistance(m, t));
				}
				EXPECT_LT(best, 0.08f) << key << " " << p.x << "," << p.y << "," << p.z;
			}
		}
	}
}

TEST(ShipAssets, TexturesAreLiveriesAndGlowMapsAreMostlyDark)
{
	for (const ShipFile& f : shipFiles())
	{
		SCOPED_TRACE(f.entry);
		VYXImageData tex, glow;
		ASSERT_TRUE(VYXFileLoader::readTGA(loadFromHomeDir(f.keys.getValue("texture")).c_str(), tex));
		ASSERT_TRUE(VYXFileLoader::readTGA(loadFromHomeDir(f.keys.getValue("glowtexture")).c_str(), glow));
		EXPECT_GE(tex.width, 512);
		EXPECT_EQ(tex.width, tex.height);
		// a livery: colourful texels, not a grey fill
		size_t coloured = 0, texels = tex.pixels.size() / tex.bpp;
		for (size_t i = 0; i < texels; i++)
		{
			const unsigned char* p = &tex.pixels[i * tex.bpp];
			int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
			// A texel counts as coloured when its channels spread by more than 40; more than one
			// in fifty texels must qualify.
			coloured += hi - lo > 40;
		}
		EXPECT_GT(coloured, texels / 50);
		// glow: dark but for canopy, lights and vents
		size_t lit = 0, glowTexels = glow.pixels.size() / glow.bpp;
		for (size_t i = 0; i < glowTexels; i++)
		{
			const unsigned char* p = &glow.pixels[i * glow.bpp];
			// A glow texel is lit when its brightest channel exceeds 24; there must be more than
			// 20 such texels, and fewer than a quarter of them all.
			lit += std::max({p[0], p[1], p[2]}) > 24;
		}
		EXPECT_GT(lit, 20u);
		EXPECT_LT(lit, glowTexels / 4);
	}
}

TEST(ShipAssets, FlamesAreHotAtTheNozzle)
{
	std::map<std::string, bool> seen;
	for (const ShipFile& f : shipFiles())
	{
		std::string folder = f.keys.getValue("enginetexture");
		// Ships can share an engine folder, so each flame is checked once; the map's default of
		// false marks an unseen folder.
		if (seen[folder])
		{
			continue;
		}
		seen[folder] = true;
		SCOPED_TRACE(folder);
		VYXImageData flame;
		ASSERT_TRUE(VYXFileLoader::readTGA(loadFromHomeDir((folder + "flame.tga").c_str()).c_str(), flame));
		ASSERT_EQ(flame.bpp, 4);
		auto rowAlpha = [&](int y)
		{
			long sum = 0;
			for (int x = 0; x < flame.width; x++)
			{
				// The alpha byte is at offset 3, which relies on the 4-byte check above.
				sum += flame.pixels[(static_cast<size_t>(y) * flame.width + x) * 4 + 3];
			}
			return sum;
		};
		// rows run from v = 0 (the tip) to v = 1 (the nozzle)
		EXPECT_GT(rowAlpha(flame.height * 9 / 10), 4 * rowAlpha(flame.height / 10));
		EXPECT_EQ(rowAlpha(0), 0);
	}
}

TEST(ShipAssets, ShipgenRefusesAMountOffTheHull)
{
	TempDir dir;
	std::string source = std::string(VANTREL_BINARY_DIR) + "/assets/ships/shrike.def";
	std::ifstream in(source);
	std::ofstream out(dir.path("shrike.def"));
	std::string line;
	while (std::getline(in, line))
	{
		// Every line is copied unchanged except the gunpos line, which becomes a list of two
		// mounts.
		out << (line.rfind("gunpos=", 0) == 0 ? "gunpos=0.45,-0.02,0.6;3,0,0" : line) << "\n";
	}
	out.close();
	// The list names only the edited ship, so the tool builds just that one.
	std::ofstream(dir.path("ships.txt")) << "shrike.def\n";
	// Paths are quoted, and both stdout and stderr go to the log so the error text can be
	// searched.
	std::string command = std::string("'") + VANTREL_BINARY_DIR + "/tools/vantrel_shipgen' '" + dir.path("") + "' '" +
						  dir.path("out") + "' > '" + dir.path("log") + "' 2>&1";
	// The tool must fail, and its log must name the offending gun mount.
	EXPECT_NE(std::system(command.c_str()), 0);
	std::ifstream log(dir.path("log"));
	std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
	EXPECT_NE(text.find("gun mount 1"), std::string::npos) << text;
}
