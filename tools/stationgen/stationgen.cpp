// stationgen.cpp
// Build-time tool: designs the game's station types and writes, for each, its
// model, texture atlas, glow map and flat hitbox below the asset folder:
//
//   vantrel_stationgen <asset folder>
//
// makes models/stations/<name>.vyx, <name>.tga, <name>-glow.tga and
// <name>-hitbox.obj for every design. Designs are in model units (the key
// files in assets/systemdata/stations scale them and name their launch bays,
// which sit on the rim at the outer face of each docking module); a station
// spins about its vertical axis only, so every part stands on the flight plane
// and the hitbox quads cover its outline seen from above.
#include "StationMesh.h"
#include "StationPaint.h"
#include "VYXFileLoader.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<AtlasRegion> all(StationMaterial m)
{
	return {atlasRegion(m)};
}

const AtlasRegion& at(StationMaterial m)
{
	return atlasRegion(m);
}

// A docking module along the heading from r0 to r1: trim walls, a hull roof,
// the bay mouth on its outer face, and lamps on its outer roof corners.
void dockModule(StationMesh& s, float heading, float r0, float r1, float width, float y0, float y1)
{
	Outline box = radialBox(heading, r0, r1 - r0, width);
	s.prism(box, y0, y1, {at(MAT_TRIM), at(MAT_BAY), at(MAT_TRIM), at(MAT_TRIM)}, at(MAT_HULL), at(MAT_HULL), false);
	for (float side : {-1.0f, 1.0f})
	{
		Outline lamp = radialBox(heading, r1 - 0.25f, 0.2f, 0.2f);
		point2df shift = {box[1].x - box[2].x, box[1].y - box[2].y};
		for (point2df& p : lamp)
		{
			p = p + shift * (0.4f * side);
		}
		s.prism(lamp, y1, y1 + 0.15f, all(MAT_LIGHT), at(MAT_LIGHT), at(MAT_LIGHT), false);
	}
	s.addHitQuad(box);
}

// A mast with a lamp on top.
void antenna(StationMesh& s, point2df base, float y0, float y1)
{
	s.prism(regularPolygon(4, 0.12f, 45.0f, base), y0, y1, all(MAT_TRIM), at(MAT_TRIM), at(MAT_TRIM), false);
	s.prism(regularPolygon(4, 0.2f, 45.0f, base), y1, y1 + 0.25f, all(MAT_LIGHT), at(MAT_LIGHT), at(MAT_LIGHT), false);
}

// The wheel: a hub with a tower, a beveled ring on four spokes and four
// docking modules on the ring's rim.
void tradeHub(StationMesh& s)
{
	s.prism(regularPolygon(16, 2.2f, 0, {0, 0}), -1.4f, 1.4f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), true);
	s.loft(regularPolygon(16, 2.2f, 0, {0, 0}), 1.4f, regularPolygon(16, 1.6f, 0, {0, 0}), 1.9f, all(MAT_TRIM), true);
	s.prism(regularPolygon(8, 1.0f, 22.5f, {0, 0}), 1.9f, 3.0f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
	s.cap(regularPolygon(16, 1.6f, 0, {0, 0}), 1.9f, true, at(MAT_DECK));
	antenna(s, {0.0f, 0.0f}, 3.0f, 4.2f);
	s.loft(regularPolygon(16, 2.2f, 0, {0, 0}), -1.4f, regularPolygon(16, 1.2f, 0, {0, 0}), -2.2f, all(MAT_TRIM), true);
	s.cap(regularPolygon(16, 1.2f, 0, {0, 0}), -2.2f, false, at(MAT_HULL));
	s.addHitOutline(regularPolygon(8, 2.4f, 22.5f, {0, 0}));

	// The ring's profile: window walls, beveled trim, a hull roof and floor.
	const int n = 24;
	Outline outer = regularPolygon(n, 8.4f, 0, {0, 0}), outerTop = regularPolygon(n, 8.0f, 0, {0, 0});
	Outline inner = regularPolygon(n, 6.6f, 0, {0, 0}), innerTop = regularPolygon(n, 6.9f, 0, {0, 0});
	s.loft(outer, -0.5f, outer, 0.5f, all(MAT_WINDOWS), true);
	s.loft(outer, 0.5f, outerTop, 0.8f, all(MAT_TRIM), true);
	s.loft(outer, -0.5f, outerTop, -0.8f, all(MAT_TRIM), true);
	s.loft(inner, -0.5f, inner, 0.5f, all(MAT_WINDOWS), true, true);
	s.loft(inner, 0.5f, innerTop, 0.8f, all(MAT_TRIM), true, true);
	s.loft(inner, -0.5f, innerTop, -0.8f, all(MAT_TRIM), true, true);
	for (int k = 0; k < n; k++)
	{
		Outline seg = {innerTop[k], outerTop[k], outerTop[(k + 1) % n], innerTop[(k + 1) % n]};
		s.cap(seg, 0.8f, true, at(k % 6 == 3 ? MAT_SOLAR : MAT_HULL));
		s.cap(seg, -0.8f, false, at(MAT_HULL));
	}
	for (int k = 0; k < 16; k++)
	{
		s.addHitQuad(annulusSegment(16, k, 6.6f, 8.55f));
	}

	for (float h : {45.0f, 135.0f, 225.0f, 315.0f})
	{
		Outline spoke = radialBox(h, 2.1f, 4.6f, 0.5f);
		s.prism(spoke, -0.25f, 0.25f, all(MAT_TRIM), at(MAT_HULL), at(MAT_HULL), false);
		s.prism(radialBox(h, 2.3f, 4.2f, 0.12f), 0.25f, 0.3f, all(MAT_LIGHT), at(MAT_LIGHT), at(MAT_LIGHT), false);
		s.addHitQuad(spoke);
	}
	for (float h : {0.0f, 90.0f, 180.0f, 270.0f})
	{
		dockModule(s, h, 8.2f, 9.0f, 1.8f, -0.9f, 0.9f);
	}
}

// The refinery: an octagonal core with a processing stack, four arms lined
// with storage tanks, and a docking module at the end of each arm.
void refinery(StationMesh& s)
{
	Outline core = regularPolygon(8, 2.6f, 22.5f, {0, 0});
	s.prism(core, -1.3f, 1.3f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
	s.loft(core, 1.3f, regularPolygon(8, 2.0f, 22.5f, {0, 0}), 1.8f, all(MAT_TRIM), false);
	s.cap(regularPolygon(8, 2.0f, 22.5f, {0, 0}), 1.8f, true, at(MAT_HULL));
	s.loft(core, -1.3f, regularPolygon(8, 1.6f, 22.5f, {0, 0}), -2.0f, all(MAT_TRIM), false);
	s.cap(regularPolygon(8, 1.6f, 22.5f, {0, 0}), -2.0f, false, at(MAT_HULL));
	s.addHitOutline(core);

	// The stack, its glowing furnace ring and two flare masts.
	Outline stack = regularPolygon(12, 0.9f, 0, {0, 0});
	s.loft(stack, 1.8f, stack, 3.6f, all(MAT_HULL), true);
	s.loft(stack, 3.6f, regularPolygon(12, 1.1f, 0, {0, 0}), 3.8f, all(MAT_LIGHT), true);
	s.cap(regularPolygon(12, 1.1f, 0, {0, 0}), 3.8f, true, at(MAT_TRIM));
	antenna(s, {1.4f, 1.4f}, 1.8f, 3.0f);
	antenna(s, {-1.4f, -1.4f}, 1.8f, 3.0f);

	for (float h : {0.0f, 90.0f, 180.0f, 270.0f})
	{
		Outline arm = radialBox(h, 2.4f, 5.0f, 1.1f);
		s.prism(arm, -0.45f, 0.45f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
		s.addHitQuad(arm);
		// Tanks in pairs on both sides of the arm.
		point2df along = {arm[1].x - arm[0].x, arm[1].y - arm[0].y};
		along = along * (1.0f / 5.0f);
		point2df side = {arm[3].x - arm[0].x, arm[3].y - arm[0].y};
		side = side * (1.0f / 1.1f);
		for (float d : {4.0f, 5.6f})
		{
			for (float o : {-1.15f, 1.15f})
			{
				point2df c = along * d + side * o;
				Outline tank = regularPolygon(12, 0.55f, 0, c);
				s.loft(tank, -0.8f, tank, 0.8f, all(MAT_HULL), true);
				s.loft(tank, 0.8f, regularPolygon(12, 0.3f, 0, c), 1.0f, all(MAT_TRIM), true);
				s.cap(regularPolygon(12, 0.3f, 0, c), 1.0f, true, at(MAT_TRIM));
				s.loft(tank, -0.8f, regularPolygon(12, 0.3f, 0, c), -1.0f, all(MAT_TRIM), true);
				s.cap(regularPolygon(12, 0.3f, 0, c), -1.0f, false, at(MAT_TRIM));
			}
		}
		s.addHitQuad(radialBox(h, 3.35f, 2.9f, 3.5f));
		dockModule(s, h, 7.2f, 8.4f, 2.2f, -0.8f, 0.8f);
	}
}

// The orbital city: a saucer with a lit deck of towers, glass domes and a
// central spire, and three hangars on its rim.
void orbitalCity(StationMesh& s)
{
	const float a = 11.25f;
	s.cap(regularPolygon(16, 5.0f, a, {0, 0}), -1.2f, false, at(MAT_HULL));
	s.loft(regularPolygon(16, 5.0f, a, {0, 0}), -1.2f, regularPolygon(16, 7.6f, a, {0, 0}), -0.3f, all(MAT_HULL),
		   false);
	s.loft(regularPolygon(16, 7.6f, a, {0, 0}), -0.3f, regularPolygon(16, 7.6f, a, {0, 0}), 0.2f, all(MAT_WINDOWS),
		   false);
	s.loft(regularPolygon(16, 7.6f, a, {0, 0}), 0.2f, regularPolygon(16, 7.0f, a, {0, 0}), 0.5f, all(MAT_TRIM), false);
	s.cap(regularPolygon(16, 7.0f, a, {0, 0}), 0.5f, true, at(MAT_DECK));
	s.addHitOutline(regularPolygon(16, 7.7f, a, {0, 0}));

	// Towers on two rings, their heights falling towards the rim.
	const float towerHeights[] = {2.4f, 1.8f, 2.9f, 1.5f, 2.2f, 1.9f};
	for (int i = 0; i < 6; i++)
	{
		float h = 30.0f + 60.0f * i;
		Outline t = radialBox(h, 2.4f, 1.1f, 1.0f);
		s.prism(t, 0.5f, 0.5f + towerHeights[i], all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
	}
	for (int i = 0; i < 9; i++)
	{
		float h = 20.0f + 40.0f * i;
		if (i % 3 == 1)
		{
			continue; // room for the domes
		}
		Outline t = radialBox(h, 4.6f, 0.8f, 0.9f);
		s.prism(t, 0.5f, 0.5f + 0.7f + 0.25f * (i % 4), all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
	}
	for (int i = 0; i < 3; i++)
	{
		float h = (60.0f + 120.0f * i) * 3.1415927f / 180.0f;
		s.dome({4.9f * std::sin(h), 4.9f * std::cos(h)}, 0.5f, 1.0f, 0.7f, at(MAT_GLASS));
	}
	// The spire.
	s.loft(regularPolygon(8, 1.4f, 22.5f, {0, 0}), 0.5f, regularPolygon(8, 0.9f, 22.5f, {0, 0}), 3.2f, all(MAT_WINDOWS),
		   false);
	s.loft(regularPolygon(8, 0.9f, 22.5f, {0, 0}), 3.2f, regularPolygon(8, 0.3f, 22.5f, {0, 0}), 4.4f, all(MAT_TRIM),
		   false);
	s.cap(regularPolygon(8, 0.3f, 22.5f, {0, 0}), 4.4f, true, at(MAT_TRIM));
	antenna(s, {0.0f, 0.0f}, 4.4f, 5.0f);

	for (float h : {0.0f, 120.0f, 240.0f})
	{
		dockModule(s, h, 7.2f, 8.6f, 2.0f, -0.6f, 0.5f);
	}
}

// The outpost: a hexagonal core with a command tower, three armed spurs that
// end in hangars, and three solar wings between them.
void outpost(StationMesh& s)
{
	Outline core = regularPolygon(6, 2.2f, 0, {0, 0});
	s.prism(core, -1.1f, 1.1f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
	s.loft(core, 1.1f, regularPolygon(6, 1.6f, 0, {0, 0}), 1.6f, all(MAT_TRIM), false);
	s.cap(regularPolygon(6, 1.6f, 0, {0, 0}), 1.6f, true, at(MAT_HULL));
	s.loft(core, -1.1f, regularPolygon(6, 1.4f, 0, {0, 0}), -1.7f, all(MAT_TRIM), false);
	s.cap(regularPolygon(6, 1.4f, 0, {0, 0}), -1.7f, false, at(MAT_HULL));
	s.prism(regularPolygon(6, 0.9f, 30, {0, 0}), 1.6f, 2.8f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
	antenna(s, {0.3f, 0.0f}, 2.8f, 3.9f);
	s.addHitOutline(core);

	for (float h : {0.0f, 120.0f, 240.0f})
	{
		Outline arm = radialBox(h, 2.0f, 4.4f, 1.3f);
		s.prism(arm, -0.5f, 0.5f, all(MAT_WINDOWS), at(MAT_HULL), at(MAT_HULL), false);
		s.addHitQuad(arm);
		// Two turrets on each spur.
		for (float d : {3.4f, 5.0f})
		{
			double r = h * 3.1415927 / 180.0;
			point2df c = {d * static_cast<float>(std::sin(r)), d * static_cast<float>(std::cos(r))};
			s.prism(regularPolygon(8, 0.4f, 22.5f, c), 0.5f, 0.8f, all(MAT_TRIM), at(MAT_HULL), at(MAT_HULL), false);
			Outline barrel = radialBox(h + 90.0f, 0.0f, 0.7f, 0.12f);
			for (point2df& p : barrel)
			{
				p = p + c;
			}
			s.prism(barrel, 0.6f, 0.72f, all(MAT_TRIM), at(MAT_TRIM), at(MAT_TRIM), false);
		}
		dockModule(s, h, 6.2f, 7.6f, 2.4f, -0.9f, 0.9f);
	}
	for (float h : {60.0f, 180.0f, 300.0f})
	{
		s.prism(radialBox(h, 2.0f, 5.2f, 0.25f), -0.2f, 0.2f, all(MAT_TRIM), at(MAT_TRIM), at(MAT_TRIM), false);
		Outline wing = radialBox(h, 2.6f, 4.4f, 2.8f);
		s.prism(wing, -0.06f, 0.06f, all(MAT_TRIM), at(MAT_SOLAR), at(MAT_SOLAR), false);
		s.addHitQuad(wing);
	}
}

struct Design
{
	const char* name;
	std::function<void(StationMesh&)> build;
	StationPalette palette;
};

const Design DESIGNS[] = {
	{"tradehub",
	 tradeHub,
	 {{0.62f, 0.66f, 0.72f},
	  {0.2f, 0.25f, 0.33f},
	  {0.95f, 0.55f, 0.15f},
	  {1.0f, 0.82f, 0.5f},
	  {0.65f, 0.82f, 1.0f},
	  {0.35f, 0.6f, 0.85f},
	  {1.0f, 0.65f, 0.25f},
	  0.55f,
	  101}},
	{"refinery",
	 refinery,
	 {{0.6f, 0.57f, 0.52f},
	  {0.22f, 0.2f, 0.19f},
	  {0.95f, 0.78f, 0.2f},
	  {1.0f, 0.78f, 0.45f},
	  {0.8f, 0.85f, 0.95f},
	  {0.5f, 0.55f, 0.5f},
	  {1.0f, 0.7f, 0.25f},
	  0.4f,
	  202}},
	{"orbitalcity",
	 orbitalCity,
	 {{0.78f, 0.8f, 0.84f},
	  {0.24f, 0.3f, 0.4f},
	  {0.2f, 0.75f, 0.95f},
	  {1.0f, 0.88f, 0.6f},
	  {0.6f, 0.85f, 1.0f},
	  {0.4f, 0.75f, 0.95f},
	  {0.45f, 0.85f, 1.0f},
	  0.7f,
	  303}},
	{"outpost",
	 outpost,
	 {{0.47f, 0.51f, 0.54f},
	  {0.16f, 0.18f, 0.2f},
	  {0.85f, 0.22f, 0.15f},
	  {1.0f, 0.75f, 0.45f},
	  {0.7f, 0.8f, 0.95f},
	  {0.3f, 0.45f, 0.55f},
	  {1.0f, 0.35f, 0.2f},
	  0.35f,
	  404}},
};

bool writeDesign(const std::string& dir, const Design& d)
{
	StationMesh mesh;
	d.build(mesh);
	StationAtlas atlas = paintStationAtlas(d.palette);
	std::string base = dir + "/" + d.name;
	bool ok = VYXFileLoader::saveVYX((base + ".vyx").c_str(), &mesh.model());
	ok = VYXFileLoader::saveTGA((base + ".tga").c_str(), ATLAS_SIZE, ATLAS_SIZE, 3, atlas.base.data()) && ok;
	ok = VYXFileLoader::saveTGA((base + "-glow.tga").c_str(), ATLAS_SIZE, ATLAS_SIZE, 3, atlas.glow.data()) && ok;
	ok = writeHitboxOBJ((base + "-hitbox.obj").c_str(), mesh.hitQuads(), d.name) && ok;
	return ok;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s <asset folder>\n", argv[0]);
		return 2;
	}
	std::string dir = std::string(argv[1]) + "/models/stations";
	bool ok = true;
	for (const Design& d : DESIGNS)
	{
		ok = writeDesign(dir, d) && ok;
	}
	return ok ? 0 : 1;
}
