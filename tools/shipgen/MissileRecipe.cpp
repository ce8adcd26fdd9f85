// MissileRecipe.cpp
// Shape and paint of the missile.
#include "MissileRecipe.h"

#include <cmath>
#include <vector>

namespace
{
// Body radius, and where the nose cone and the tail begin.
const float BODY_R = 0.12f;
const float NOSE_Z = 0.62f;
const float TAIL_Z = -1.0f;

// A wing section: u along the chord (-0.5 .. 0.5), v the thickness.
const std::vector<point2df> FIN_SECTION = {{0.5f, 0},  {0.2f, 0.5f},   {-0.3f, 0.4f},
										   {-0.5f, 0}, {-0.3f, -0.4f}, {0.2f, -0.5f}};

struct Station
{
	float z, r;
};

// A round tube along z, stations from the front to the back.
void tube(HullMesh& m, const std::vector<Station>& st, const std::vector<HullMaterial>& bands, HullMaterial front,
		  HullMaterial back)
{
	const std::vector<point2df> round = profilePolygon(12, 15.0f);
	std::vector<HullRing> rings;
	for (const Station& s : st)
	{
		rings.push_back(ringZ(round, 0.0f, 0.0f, s.z, s.r, s.r));
	}
	m.beginPart();
	m.loft(rings, bands, front, back);
	m.finishPart();
}

// One fin from the body out along the unit direction (dx, dy) in the x-y
// plane, swept back towards the tail.
void fin(HullMesh& m, float dx, float dy)
{
	struct Section
	{
		float out, cz, chord, thick;
	};
	const Section sections[] = {{BODY_R * 0.8f, -0.74f, 0.46f, 0.035f}, {0.4f, -0.9f, 0.2f, 0.016f}};
	std::vector<HullRing> rings;
	for (const Section& s : sections)
	{
		HullRing r;
		for (const point2df& p : FIN_SECTION)
		{
			// The thickness lies across the fin, at right angles to (dx, dy).
			r.push_back({dx * s.out - dy * p.y * s.thick, dy * s.out + dx * p.y * s.thick, s.cz + p.x * s.chord});
		}
		rings.push_back(r);
	}
	m.beginPart();
	m.loft(rings, {MAT_TRIM, MAT_TRIM}, MAT_TRIM, MAT_TRIM);
	m.finishPart();
}

float band(float x, float lo, float hi)
{
	return x >= lo && x <= hi ? 1.0f : 0.0f;
}

PaintSample plain(Rgb c, bool seams)
{
	PaintSample s;
	s.color = c;
	s.seams = seams;
	return s;
}
} // namespace

void buildMissile(HullMesh& m)
{
	// Nose cone to body to a tapered tail.
	tube(m,
		 {{1.2f, 0.0f},
		  {1.12f, 0.035f},
		  {1.0f, 0.07f},
		  {0.82f, 0.1f},
		  {NOSE_Z, BODY_R},
		  {-0.8f, BODY_R},
		  {TAIL_Z, 0.1f}},
		 std::vector<HullMaterial>(7, MAT_PAINT), MAT_PAINT, MAT_METAL);
	// The nozzle flares out behind the tail; its open end glows.
	tube(m, {{TAIL_Z + 0.02f, 0.085f}, {-1.1f, 0.095f}, {-1.2f, 0.125f}}, std::vector<HullMaterial>(3, MAT_METAL),
		 MAT_METAL, MAT_HOT);
	// Four fins in a cross.
	fin(m, 1.0f, 0.0f);
	fin(m, -1.0f, 0.0f);
	fin(m, 0.0f, 1.0f);
	fin(m, 0.0f, -1.0f);
}

Livery missileLivery()
{
	Livery lv;
	lv.paint = rgb(0.86f, 0.87f, 0.88f);
	lv.accent = rgb(1.0f, 0.54f, 0.05f);
	lv.trim = rgb(0.2f, 0.3f, 0.44f);
	lv.metal = rgb(0.3f, 0.32f, 0.36f);
	lv.hot = rgb(1.0f, 0.6f, 0.2f);
	lv.panelSize = 0.3f;
	lv.wear = 0.08f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		const Rgb white = rgb(0.86f, 0.87f, 0.88f);
		const Rgb orange = rgb(1.0f, 0.54f, 0.05f);
		const Rgb dark = rgb(0.08f, 0.09f, 0.12f);
		const Rgb yellow = rgb(0.95f, 0.78f, 0.1f);
		const float z = sp.p.z;
		// The warhead, and a dark band where it meets the body.
		if (z > 0.74f)
		{
			return plain(orange, false);
		}
		if (band(z, 0.62f, 0.74f) > 0)
		{
			return plain(dark, false);
		}
		// An arming band of yellow and black chevrons ahead of the fins.
		if (band(z, -0.42f, -0.3f) > 0)
		{
			const float around = std::atan2(sp.p.y, sp.p.x) / 6.2831853f;
			const float stripe = around * 12.0f + (z + 0.42f) * 8.0f;
			return plain(stripe - std::floor(stripe) < 0.5f ? yellow : dark, false);
		}
		// A thin orange line along the top, for reading the heading.
		if (sp.p.y > 0.1f && std::fabs(sp.p.x) < 0.03f && z < 0.6f && z > -0.3f)
		{
			return plain(orange, false);
		}
		return plain(white, true);
	};
	return lv;
}
