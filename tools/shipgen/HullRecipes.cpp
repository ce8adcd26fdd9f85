// HullRecipes.cpp
// Six hulls, each built from lofted tubes, wing slabs, fins and boxes in model
// units (nose +z, up +y, origin at the centre), and a livery per hull.
#include "HullRecipes.h"

#include "ArcadeRecipes.h"
#include "MissileRecipe.h"

#include <cmath>

namespace
{
// ---------------------------------------------------------------- shapes

struct Station
{
	float z, cx, cy, w, h; // half-width and half-height
};

struct Section
{
	float x, cz, cy, chord, thick;
};

struct FinSection
{
	float y, cz, cx, chord, thick;
};

// Outlines, counter-clockwise, unit size.
const std::vector<point2df> FUSELAGE = {{1, 0.2f},  {0.7f, 0.8f},   {0.25f, 1},   {-0.25f, 1}, {-0.7f, 0.8f},
										{-1, 0.2f}, {-0.8f, -0.6f}, {-0.35f, -1}, {0.35f, -1}, {0.8f, -0.6f}};
const std::vector<point2df> BLADE = {{1, 0}, {0.35f, 0.6f}, {-0.35f, 0.6f}, {-1, 0}, {-0.35f, -0.45f}, {0.35f, -0.45f}};
const std::vector<point2df> ARMOUR = {{1, 0},  {0.62f, 0.75f},  {-0.62f, 0.75f},
									  {-1, 0}, {-0.62f, -0.6f}, {0.62f, -0.6f}};
const std::vector<point2df> DOME = {{1, 0}, {0.72f, 0.62f}, {0.3f, 0.95f}, {-0.3f, 0.95f}, {-0.72f, 0.62f}, {-1, 0}};
const std::vector<point2df> SQUARE = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
// A wing section across the span: u along the chord (-0.5 .. 0.5), v thickness.
const std::vector<point2df> AIRFOIL = {{0.5f, 0},  {0.22f, 0.5f},   {-0.3f, 0.42f},
									   {-0.5f, 0}, {-0.3f, -0.38f}, {0.22f, -0.45f}};

std::vector<point2df> octagon()
{
	return profilePolygon(8, 22.5f);
}

HullRing ringY(const std::vector<point2df>& profile, float y, float cz, float cx, float chord, float thick)
{
	HullRing r;
	for (const point2df& p : profile)
	{
		r.push_back({cx + p.y * thick, y, cz + p.x * chord});
	}
	return r;
}

// A tube along z from the first station (the front) to the last.
void tube(HullMesh& m, const std::vector<point2df>& profile, const std::vector<Station>& st, HullMaterial body,
		  HullMaterial front, HullMaterial back, const std::vector<HullMaterial>& bands = {})
{
	std::vector<HullRing> rings;
	for (const Station& s : st)
	{
		rings.push_back(ringZ(profile, s.cx, s.cy, s.z, s.w, s.h));
	}
	std::vector<HullMaterial> mats = bands;
	mats.resize(rings.size(), body);
	m.beginPart();
	m.loft(rings, mats, front, back);
	m.finishPart();
}

void wing(HullMesh& m, const std::vector<Section>& st, HullMaterial mat, HullMaterial tip)
{
	std::vector<HullRing> rings;
	for (const Section& s : st)
	{
		rings.push_back(ringX(AIRFOIL, s.x, s.cz, s.cy, s.chord, s.thick));
	}
	m.beginPart();
	m.loft(rings, std::vector<HullMaterial>(rings.size(), mat), mat, tip);
	m.finishPart();
}

void fin(HullMesh& m, const std::vector<FinSection>& st, HullMaterial mat, HullMaterial tip)
{
	std::vector<HullRing> rings;
	for (const FinSection& s : st)
	{
		rings.push_back(ringY(AIRFOIL, s.y, s.cz, s.cx, s.chord, s.thick));
	}
	m.beginPart();
	m.loft(rings, std::vector<HullMaterial>(rings.size(), mat), mat, tip);
	m.finishPart();
}

void box(HullMesh& m, point3df c, point3df half, HullMaterial mat, HullMaterial ends)
{
	tube(m, SQUARE, {{c.z + half.z, c.x, c.y, half.x, half.y}, {c.z - half.z, c.x, c.y, half.x, half.y}}, mat, ends,
		 ends);
}

// ---------------------------------------------------------------- paint helpers

float fract(float x)
{
	return x - std::floor(x);
}

float band(float x, float lo, float hi)
{
	return x >= lo && x <= hi ? 1.0f : 0.0f;
}

bool facesUp(const SurfacePoint& sp)
{
	return sp.n.y > 0.45f;
}

bool facesSide(const SurfacePoint& sp)
{
	return std::fabs(sp.n.x) > 0.55f;
}

// Text along a side of the hull: starts at zFront and reads towards the tail on
// either side, letters h units high with the baseline at y.
bool sideText(const SurfacePoint& sp, const std::string& text, float zFront, float y, float h)
{
	if (!facesSide(sp))
	{
		return false;
	}
	float unit = h / 7.0f;
	float u = sp.n.x > 0 ? (zFront - sp.p.z) / unit : (sp.p.z - (zFront - (text.size() * 6 - 1) * unit)) / unit;
	return stencilInk(text, u, (sp.p.y - y) / unit);
}

// Text on an upward face read from above with the nose up the page, centred
// on x = cx, bottom at z = zBase.
bool topText(const SurfacePoint& sp, const std::string& text, float cx, float zBase, float h)
{
	if (!facesUp(sp))
	{
		return false;
	}
	float unit = h / 7.0f;
	float width = (text.size() * 6 - 1) * unit;
	float u = (cx + width * 0.5f - sp.p.x) / unit;
	return stencilInk(text, u, (sp.p.z - zBase) / unit);
}

// Diagonal warning stripes.
bool hazard(const SurfacePoint& sp, float pitch)
{
	return fract((sp.p.x + sp.p.y + sp.p.z) / pitch) < 0.5f;
}

PaintSample plain(Rgb c, bool seams = true)
{
	PaintSample s;
	s.color = c;
	s.seams = seams;
	return s;
}

// ---------------------------------------------------------------- Escape Pod

void buildPod(HullMesh& m)
{
	tube(m, octagon(),
		 {{0.95f, 0, 0, 0.16f, 0.16f},
		  {0.82f, 0, 0, 0.38f, 0.38f},
		  {0.6f, 0, 0, 0.52f, 0.52f},
		  {-0.45f, 0, 0, 0.54f, 0.54f},
		  {-0.68f, 0, 0, 0.44f, 0.44f},
		  {-0.8f, 0, 0, 0.34f, 0.34f}},
		 MAT_PAINT, MAT_CANOPY, MAT_METAL);
	// a viewport bubble on top, looking forward
	tube(m, DOME,
		 {{0.62f, 0, 0.36f, 0.05f, 0.03f},
		  {0.45f, 0, 0.4f, 0.2f, 0.16f},
		  {0.1f, 0, 0.42f, 0.24f, 0.19f},
		  {-0.12f, 0, 0.42f, 0.16f, 0.1f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_METAL);
	// a dorsal stabiliser and two side ones
	fin(m, {{0.4f, -0.45f, 0, 0.5f, 0.07f}, {0.78f, -0.62f, 0, 0.3f, 0.04f}}, MAT_TRIM, MAT_TRIM);
	int side = m.partCount();
	wing(m, {{0.42f, -0.45f, 0, 0.5f, 0.07f}, {0.8f, -0.62f, 0, 0.3f, 0.04f}}, MAT_TRIM, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery podLivery()
{
	Livery lv;
	lv.paint = rgb(0.95f, 0.42f, 0.08f);
	lv.accent = rgb(0.92f, 0.92f, 0.88f);
	lv.trim = rgb(0.9f, 0.9f, 0.86f);
	lv.metal = rgb(0.3f, 0.32f, 0.36f);
	lv.panelSize = 0.22f;
	lv.wear = 0.12f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb orange = rgb(0.95f, 0.42f, 0.08f), white = rgb(0.92f, 0.92f, 0.88f);
		// a white belt with the pod's name, hazard bands fore and aft
		if (band(sp.p.z, -0.12f, 0.18f) > 0)
		{
			if (sideText(sp, "LIFEPOD", 0.15f, -0.04f, 0.1f) || topText(sp, "SOS", 0.0f, -0.07f, 0.12f))
			{
				return plain(rgb(0.08f, 0.08f, 0.1f), false);
			}
			return plain(white);
		}
		if (band(sp.p.z, -0.62f, -0.42f) > 0 || band(sp.p.z, 0.6f, 0.72f) > 0)
		{
			return plain(hazard(sp, 0.16f) ? rgb(0.95f, 0.78f, 0.1f) : rgb(0.08f, 0.08f, 0.1f), false);
		}
		return plain(orange);
	};
	lv.lamps = {{{0, 0.6f, -0.05f}, rgb(1.0f, 0.65f, 0.15f), 0.05f},
				{{0, 0.75f, -0.6f}, rgb(1.0f, 0.95f, 0.9f), 0.035f},
				{{0.76f, 0, -0.6f}, rgb(1.0f, 0.15f, 0.1f), 0.035f},
				{{-0.76f, 0, -0.6f}, rgb(0.1f, 1.0f, 0.3f), 0.035f}};
	return lv;
}

// ---------------------------------------------------------------- Shrike

void buildShrike(HullMesh& m)
{
	tube(m, FUSELAGE,
		 {{2.45f, 0, -0.05f, 0, 0},
		  {1.9f, 0, -0.04f, 0.2f, 0.14f},
		  {1.2f, 0, 0, 0.38f, 0.28f},
		  {0.4f, 0, 0.02f, 0.52f, 0.38f},
		  {-0.6f, 0, 0.02f, 0.58f, 0.4f},
		  {-1.5f, 0, 0, 0.52f, 0.36f},
		  {-1.95f, 0, 0, 0.42f, 0.3f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL);
	tube(m, DOME,
		 {{1.5f, 0, 0.2f, 0.03f, 0.02f},
		  {1.15f, 0, 0.24f, 0.2f, 0.18f},
		  {0.55f, 0, 0.33f, 0.26f, 0.24f},
		  {-0.1f, 0, 0.36f, 0.2f, 0.15f},
		  {-0.45f, 0, 0.37f, 0.1f, 0.05f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	// a dorsal spine behind the canopy
	tube(m, DOME, {{-0.3f, 0, 0.38f, 0.12f, 0.06f}, {-1.7f, 0, 0.3f, 0.16f, 0.12f}}, MAT_TRIM, MAT_TRIM, MAT_GRILLE);
	int side = m.partCount();
	wing(m,
		 {{0.4f, -0.5f, -0.02f, 1.5f, 0.14f},
		  {1.3f, -0.88f, -0.05f, 0.95f, 0.09f},
		  {2.05f, -1.2f, -0.08f, 0.55f, 0.05f}},
		 MAT_PAINT, MAT_TRIM);
	// wing-tip pods with the running lights
	tube(m, octagon(),
		 {{-0.7f, 2.08f, -0.08f, 0.02f, 0.02f},
		  {-0.9f, 2.08f, -0.08f, 0.07f, 0.07f},
		  {-1.5f, 2.08f, -0.08f, 0.07f, 0.07f}},
		 MAT_TRIM, MAT_TRIM, MAT_METAL);
	// engine nacelles with intakes at the front
	tube(m, octagon(),
		 {{0.1f, 0.68f, 0, 0.18f, 0.16f},
		  {-0.3f, 0.68f, 0, 0.25f, 0.23f},
		  {-1.6f, 0.68f, 0, 0.28f, 0.26f},
		  {-2.05f, 0.68f, 0, 0.26f, 0.24f}},
		 MAT_METAL, MAT_GRILLE, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_METAL});
	// canted twin fins
	fin(m, {{0.25f, -1.4f, 0.32f, 0.9f, 0.07f}, {0.95f, -1.78f, 0.52f, 0.42f, 0.04f}}, MAT_PAINT, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery shrikeLivery()
{
	Livery lv;
	lv.paint = rgb(0.80f, 0.82f, 0.84f);
	lv.accent = rgb(0.09f, 0.22f, 0.52f);
	lv.trim = rgb(0.12f, 0.25f, 0.55f);
	lv.metal = rgb(0.30f, 0.32f, 0.37f);
	lv.hot = rgb(1.0f, 0.55f, 0.18f);
	lv.grilleGlow = rgb(0.25f, 0.1f, 0.02f);
	lv.panelSize = 0.34f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb white = rgb(0.80f, 0.82f, 0.84f), blue = rgb(0.09f, 0.22f, 0.52f), orange = rgb(0.95f, 0.45f, 0.1f);
		float ax = std::fabs(sp.p.x);
		// registration on the nose sides, wing code on the starboard wing
		if (sideText(sp, "TS-117", 1.45f, -0.12f, 0.13f))
		{
			return plain(blue, false);
		}
		if (topText(sp, "117", -1.35f, -1.3f, 0.22f))
		{
			return plain(white, false);
		}
		// blue outer wing with an orange tip band
		if (ax > 1.25f && facesUp(sp))
		{
			return plain(ax > 1.8f ? orange : blue);
		}
		if (ax > 1.25f)
		{
			return plain(blue);
		}
		// a blue nose and a spine stripe with orange pinstripes
		if (sp.p.z > 1.75f)
		{
			return plain(blue);
		}
		if (sp.n.y > 0.3f && ax < 0.75f && sp.p.z < 1.75f)
		{
			if (ax > 0.2f && ax < 0.24f)
			{
				return plain(orange, false);
			}
		}
		// a dark belly
		if (sp.n.y < -0.5f)
		{
			return plain(rgb(0.32f, 0.35f, 0.42f));
		}
		return plain(white);
	};
	lv.lamps = {{{2.08f, -0.08f, -0.68f}, rgb(1.0f, 0.12f, 0.08f), 0.045f},
				{{-2.08f, -0.08f, -0.68f}, rgb(0.1f, 1.0f, 0.35f), 0.045f},
				{{0.52f, 0.95f, -1.95f}, rgb(1.0f, 1.0f, 1.0f), 0.03f},
				{{-0.52f, 0.95f, -1.95f}, rgb(1.0f, 1.0f, 1.0f), 0.03f}};
	return lv;
}

// ---------------------------------------------------------------- Kukri

void buildKukri(HullMesh& m)
{
	tube(m, BLADE,
		 {{2.3f, 0, -0.02f, 0, 0},
		  {1.4f, 0, 0, 0.3f, 0.16f},
		  {0.4f, 0, 0, 0.55f, 0.3f},
		  {-0.8f, 0, 0, 0.62f, 0.34f},
		  {-1.7f, 0, 0, 0.5f, 0.32f},
		  {-1.95f, 0, 0, 0.44f, 0.28f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL);
	// a low slit canopy
	tube(m, DOME,
		 {{1.2f, 0, 0.09f, 0.03f, 0.02f},
		  {0.85f, 0, 0.13f, 0.16f, 0.1f},
		  {0.2f, 0, 0.17f, 0.2f, 0.12f},
		  {-0.3f, 0, 0.18f, 0.08f, 0.04f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	// a dorsal blade and a ventral one
	fin(m, {{0.15f, -1.1f, 0, 1.1f, 0.08f}, {0.75f, -1.55f, 0, 0.35f, 0.03f}}, MAT_TRIM, MAT_TRIM);
	fin(m, {{-0.15f, -1.2f, 0, 0.9f, 0.08f}, {-0.6f, -1.0f, 0, 0.3f, 0.03f}}, MAT_TRIM, MAT_TRIM);
	int side = m.partCount();
	// forward-swept blades
	wing(m,
		 {{0.45f, -0.85f, 0, 1.45f, 0.12f}, {1.3f, -0.5f, -0.02f, 0.8f, 0.07f}, {1.92f, 0.05f, -0.03f, 0.42f, 0.05f}},
		 MAT_PAINT, MAT_METAL);
	// side intakes
	tube(m, octagon(),
		 {{0.2f, 0.5f, -0.08f, 0.12f, 0.1f}, {-0.6f, 0.56f, -0.08f, 0.16f, 0.13f}, {-1.4f, 0.5f, -0.08f, 0.14f, 0.12f}},
		 MAT_METAL, MAT_GRILLE, MAT_METAL);
	m.mirrorPartsFrom(side);
}

Livery kukriLivery()
{
	Livery lv;
	lv.paint = rgb(0.2f, 0.21f, 0.23f);
	lv.accent = rgb(0.7f, 0.08f, 0.06f);
	lv.trim = rgb(0.55f, 0.07f, 0.05f);
	lv.metal = rgb(0.36f, 0.34f, 0.33f);
	lv.hot = rgb(1.0f, 0.3f, 0.22f);
	lv.glass = rgb(0.12f, 0.03f, 0.02f);
	lv.canopyGlow = rgb(0.3f, 0.04f, 0.02f);
	lv.grilleGlow = rgb(0.3f, 0.05f, 0.02f);
	lv.panelSize = 0.3f;
	lv.wear = 0.22f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb dark = rgb(0.2f, 0.21f, 0.23f), red = rgb(0.7f, 0.08f, 0.06f), bone = rgb(0.78f, 0.74f, 0.64f);
		float ax = std::fabs(sp.p.x);
		// a painted jaw of teeth along the nose
		if (sp.p.z > 0.9f && sp.p.z < 2.2f)
		{
			float along = (2.2f - sp.p.z) / 0.18f;
			float tooth = std::fabs(fract(along) - 0.5f) * 2; // 0 at a point, 1 between
			float edge = sp.p.y + 0.04f;
			if (sp.n.y < 0.6f && edge < 0 && edge > -0.09f * (1 - tooth))
			{
				return plain(bone, false);
			}
			if (sp.n.y < 0.6f && edge < 0)
			{
				return plain(rgb(0.5f, 0.05f, 0.04f), false);
			}
		}
		// red slashes across the blades
		if (ax > 0.6f)
		{
			float slash = fract((sp.p.z * 1.2f + ax * 0.8f) / 0.55f);
			if (slash < 0.22f)
			{
				return plain(red);
			}
		}
		if (sideText(sp, "KUKRI", -0.25f, -0.02f, 0.12f))
		{
			return plain(bone, false);
		}
		if (sp.n.y < -0.5f)
		{
			return plain(rgb(0.14f, 0.14f, 0.16f));
		}
		return plain(dark);
	};
	lv.lamps = {{{0, 0.02f, 2.25f}, rgb(1.0f, 0.12f, 0.05f), 0.04f},
				{{1.92f, 0.0f, -0.12f}, rgb(1.0f, 0.12f, 0.08f), 0.035f},
				{{-1.92f, 0.0f, -0.12f}, rgb(1.0f, 0.12f, 0.08f), 0.035f}};
	return lv;
}

// ---------------------------------------------------------------- Orca

void buildOrca(HullMesh& m)
{
	// the cab, with the bridge windows in its face
	tube(m, FUSELAGE,
		 {{5.0f, 0, 0.25f, 0.5f, 0.35f},
		  {4.6f, 0, 0.2f, 0.95f, 0.72f},
		  {3.4f, 0, 0.2f, 1.1f, 0.8f},
		  {2.8f, 0, 0.2f, 0.9f, 0.7f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL, {MAT_PAINT, MAT_PAINT, MAT_METAL});
	// the spine that carries the containers
	tube(m, SQUARE, {{3.0f, 0, 0.05f, 0.42f, 0.4f}, {-3.0f, 0, 0.05f, 0.42f, 0.4f}}, MAT_METAL, MAT_METAL, MAT_METAL);
	// the engine block with radiator slats on top
	tube(m, ARMOUR,
		 {{-2.5f, 0, 0.1f, 1.2f, 0.85f},
		  {-2.9f, 0, 0.1f, 1.38f, 1.0f},
		  {-3.9f, 0, 0.1f, 1.42f, 1.02f},
		  {-4.4f, 0, 0.1f, 1.3f, 0.95f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_PAINT});
	box(m, {0, 0.95f, -3.4f}, {0.55f, 0.12f, 0.45f}, MAT_GRILLE, MAT_METAL);
	// a keel fin under the engine block
	fin(m, {{-0.6f, -3.5f, 0, 1.2f, 0.1f}, {-1.35f, -3.9f, 0, 0.6f, 0.06f}}, MAT_PAINT, MAT_TRIM);
	int side = m.partCount();
	// containers, three long and two high on each side
	const float zs[3] = {2.15f, 0.7f, -0.75f};
	for (float z : zs)
	{
		box(m, {0.98f, 0.38f, z - 0.62f}, {0.52f, 0.3f, 0.6f}, MAT_CARGO, MAT_CARGO);
		box(m, {0.98f, -0.26f, z - 0.62f}, {0.52f, 0.3f, 0.6f}, MAT_CARGO, MAT_CARGO);
	}
	// docking clamps fore and aft
	box(m, {0.55f, 0.05f, 2.4f}, {0.1f, 0.5f, 0.08f}, MAT_TRIM, MAT_TRIM);
	box(m, {0.55f, 0.05f, -2.3f}, {0.1f, 0.5f, 0.08f}, MAT_TRIM, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery orcaLivery()
{
	Livery lv;
	lv.paint = rgb(0.15f, 0.19f, 0.27f);
	lv.accent = rgb(0.88f, 0.88f, 0.86f);
	lv.trim = rgb(0.95f, 0.72f, 0.1f);
	lv.metal = rgb(0.34f, 0.35f, 0.38f);
	lv.cargo = {rgb(0.72f, 0.32f, 0.12f), rgb(0.12f, 0.45f, 0.5f), rgb(0.62f, 0.6f, 0.55f), rgb(0.2f, 0.3f, 0.55f),
				rgb(0.6f, 0.16f, 0.12f)};
	lv.glass = rgb(0.06f, 0.1f, 0.14f);
	lv.canopyGlow = rgb(0.35f, 0.3f, 0.18f);
	lv.grilleGlow = rgb(0.35f, 0.14f, 0.03f);
	lv.panelSize = 0.55f;
	lv.wear = 0.16f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb black = rgb(0.15f, 0.19f, 0.27f), white = rgb(0.88f, 0.88f, 0.86f), yellow = rgb(0.95f, 0.72f, 0.1f);
		// orca colours: white belly and a white patch behind the cab windows
		bool belly = sp.p.y < -0.05f + 0.12f * std::sin(sp.p.z * 1.4f);
		// a lit band of bridge windows round the cab's face
		if (sp.p.z > 4.3f && sp.n.z > 0.25f && std::fabs(sp.p.y - 0.42f) < 0.09f)
		{
			float mullion = std::fabs(std::fmod(sp.p.x + 10.0f, 0.28f) - 0.14f);
			PaintSample w = plain(mullion < 0.025f ? black : rgb(0.16f, 0.2f, 0.24f), false);
			if (mullion >= 0.025f)
			{
				w.glow = rgb(0.55f, 0.48f, 0.3f);
			}
			return w;
		}
		if (sideText(sp, "BH-4410", 4.3f, -0.15f, 0.26f))
		{
			return plain(belly ? black : white, false);
		}
		if (topText(sp, "ORCA", 0.0f, -3.7f, 0.42f))
		{
			return plain(white, false);
		}
		// hazard bands round the engine block's rim
		if (sp.p.z < -2.6f && sp.p.z > -2.95f)
		{
			return plain(hazard(sp, 0.3f) ? yellow : black, false);
		}
		return plain(belly ? white : black);
	};
	lv.lamps = {
		{{1.5f, 0.7f, 2.1f}, rgb(1.0f, 0.12f, 0.08f), 0.06f},  {{-1.5f, 0.7f, 2.1f}, rgb(0.1f, 1.0f, 0.3f), 0.06f},
		{{1.5f, 0.7f, -2.0f}, rgb(1.0f, 0.12f, 0.08f), 0.06f}, {{-1.5f, 0.7f, -2.0f}, rgb(0.1f, 1.0f, 0.3f), 0.06f},
		{{0, 1.07f, -3.4f}, rgb(1.0f, 0.8f, 0.3f), 0.05f},     {{0, -1.35f, -3.9f}, rgb(1.0f, 1.0f, 1.0f), 0.05f}};
	return lv;
}

// ---------------------------------------------------------------- Egret

void buildEgret(HullMesh& m)
{
	tube(m, octagon(),
		 {{2.9f, 0, -0.04f, 0, 0},
		  {2.0f, 0, -0.02f, 0.2f, 0.16f},
		  {0.8f, 0, 0, 0.36f, 0.3f},
		  {-0.8f, 0, 0, 0.4f, 0.32f},
		  {-2.0f, 0, 0, 0.3f, 0.26f},
		  {-2.4f, 0, 0, 0.24f, 0.2f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL);
	tube(m, DOME,
		 {{1.8f, 0, 0.1f, 0.03f, 0.02f},
		  {1.4f, 0, 0.16f, 0.16f, 0.16f},
		  {0.7f, 0, 0.24f, 0.2f, 0.17f},
		  {0.2f, 0, 0.27f, 0.12f, 0.06f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	// a tall single fin
	fin(m, {{0.22f, -1.55f, 0, 1.05f, 0.08f}, {1.15f, -2.1f, 0, 0.42f, 0.04f}}, MAT_PAINT, MAT_TRIM);
	int side = m.partCount();
	wing(m, {{0.3f, -0.6f, -0.02f, 1.6f, 0.11f}, {1.6f, -1.3f, 0.04f, 0.8f, 0.06f}, {2.7f, -1.9f, 0.1f, 0.34f, 0.03f}},
		 MAT_PAINT, MAT_TRIM);
	// slim engine pods under the wing roots
	tube(m, octagon(),
		 {{-0.2f, 0.62f, -0.14f, 0.06f, 0.06f},
		  {-0.55f, 0.62f, -0.14f, 0.16f, 0.16f},
		  {-2.0f, 0.62f, -0.14f, 0.18f, 0.18f},
		  {-2.35f, 0.62f, -0.14f, 0.16f, 0.16f}},
		 MAT_METAL, MAT_GRILLE, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_METAL});
	m.mirrorPartsFrom(side);
}

Livery egretLivery()
{
	Livery lv;
	lv.paint = rgb(0.9f, 0.9f, 0.88f);
	lv.accent = rgb(0.1f, 0.62f, 0.75f);
	lv.trim = rgb(0.85f, 0.65f, 0.25f);
	lv.metal = rgb(0.36f, 0.38f, 0.42f);
	lv.hot = rgb(0.45f, 0.75f, 1.0f);
	lv.grilleGlow = rgb(0.05f, 0.18f, 0.3f);
	lv.panelSize = 0.4f;
	lv.wear = 0.06f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb pearl = rgb(0.9f, 0.9f, 0.88f), teal = rgb(0.1f, 0.62f, 0.75f), gold = rgb(0.85f, 0.65f, 0.25f);
		float ax = std::fabs(sp.p.x);
		if (sideText(sp, "AV-09", 1.5f, -0.13f, 0.13f))
		{
			return plain(teal, false);
		}
		// a long teal sweep down each side, edged in gold
		float line = sp.p.y - (-0.05f + 0.06f * sp.p.z);
		if (ax > 0.1f && ax < 0.45f && sp.n.y < 0.5f && sp.n.y > -0.5f)
		{
			if (std::fabs(line) < 0.035f)
			{
				return plain(teal, false);
			}
			if (std::fabs(line) < 0.05f)
			{
				return plain(gold, false);
			}
		}
		// teal wing tips, a gold chevron on top of each wing
		if (ax > 2.1f)
		{
			return plain(teal);
		}
		if (facesUp(sp) && ax > 0.9f && ax < 2.0f)
		{
			float chevron = sp.p.z + 0.55f * ax;
			if (chevron > -0.2f && chevron < -0.08f)
			{
				return plain(gold, false);
			}
		}
		return plain(pearl);
	};
	lv.lamps = {{{2.7f, 0.1f, -1.75f}, rgb(1.0f, 0.12f, 0.08f), 0.04f},
				{{-2.7f, 0.1f, -1.75f}, rgb(0.1f, 1.0f, 0.35f), 0.04f},
				{{0, 1.16f, -2.0f}, rgb(1.0f, 1.0f, 1.0f), 0.035f}};
	return lv;
}

// ---------------------------------------------------------------- Kodiak

void buildKodiak(HullMesh& m)
{
	tube(m, ARMOUR,
		 {{3.9f, 0, -0.12f, 0.6f, 0.28f},
		  {3.1f, 0, -0.05f, 1.3f, 0.55f},
		  {0.5f, 0, 0, 1.72f, 0.75f},
		  {-2.2f, 0, 0, 1.72f, 0.75f},
		  {-3.3f, 0, 0, 1.4f, 0.65f}},
		 MAT_PAINT, MAT_TRIM, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_PAINT, MAT_PAINT});
	// the armoured bridge tower
	tube(m, DOME,
		 {{1.0f, 0, 0.45f, 0.35f, 0.1f},
		  {0.6f, 0, 0.5f, 0.62f, 0.32f},
		  {-0.9f, 0, 0.5f, 0.62f, 0.32f},
		  {-1.3f, 0, 0.5f, 0.4f, 0.15f}},
		 MAT_TRIM, MAT_CANOPY, MAT_TRIM);
	// dorsal armour ridge
	box(m, {0, 0.64f, -2.0f}, {0.22f, 0.18f, 0.75f}, MAT_TRIM, MAT_GRILLE);
	int side = m.partCount();
	// sponsons on stub wings
	tube(m, octagon(),
		 {{2.2f, 2.05f, 0, 0.32f, 0.3f},
		  {1.7f, 2.05f, 0, 0.46f, 0.44f},
		  {-2.6f, 2.05f, 0, 0.46f, 0.44f},
		  {-3.0f, 2.05f, 0, 0.38f, 0.36f}},
		 MAT_PAINT, MAT_METAL, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_METAL});
	wing(m, {{1.3f, -0.6f, 0, 2.6f, 0.22f}, {1.85f, -0.7f, 0, 2.3f, 0.2f}}, MAT_METAL, MAT_METAL);
	// armour plates on the flanks
	box(m, {1.45f, -0.05f, 1.4f}, {0.2f, 0.28f, 0.7f}, MAT_TRIM, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery kodiakLivery()
{
	Livery lv;
	lv.paint = rgb(0.36f, 0.43f, 0.52f);
	lv.accent = rgb(0.95f, 0.5f, 0.1f);
	lv.trim = rgb(0.22f, 0.25f, 0.3f);
	lv.metal = rgb(0.3f, 0.31f, 0.34f);
	lv.hot = rgb(0.55f, 0.7f, 1.0f);
	lv.canopyGlow = rgb(0.2f, 0.28f, 0.15f);
	lv.grilleGlow = rgb(0.32f, 0.12f, 0.03f);
	lv.panelSize = 0.5f;
	lv.wear = 0.18f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb steel = rgb(0.36f, 0.43f, 0.52f), orange = rgb(0.95f, 0.5f, 0.1f), white = rgb(0.86f, 0.86f, 0.84f),
			dark = rgb(0.12f, 0.13f, 0.15f);
		float ax = std::fabs(sp.p.x);
		if (sideText(sp, "OA-72", -0.2f, -0.28f, 0.3f))
		{
			return plain(white, false);
		}
		if (topText(sp, "72", 1.3f, -1.5f, 0.55f) || topText(sp, "72", -1.3f, -1.5f, 0.55f))
		{
			return plain(white, false);
		}
		// orange and black bands on the sponson noses
		if (ax > 1.6f && sp.p.z > 1.2f)
		{
			return plain(hazard(sp, 0.28f) ? orange : dark, false);
		}
		// an orange stripe across the hull behind the bridge
		if (facesUp(sp) && sp.p.z < -1.35f && sp.p.z > -1.6f && ax < 1.6f)
		{
			return plain(orange);
		}
		return plain(steel);
	};
	lv.lamps = {{{2.5f, 0.15f, -2.7f}, rgb(1.0f, 0.12f, 0.08f), 0.06f},
				{{-2.5f, 0.15f, -2.7f}, rgb(0.1f, 1.0f, 0.3f), 0.06f},
				{{0, 0.83f, -2.0f}, rgb(1.0f, 0.85f, 0.4f), 0.05f}};
	return lv;
}

const std::vector<HullRecipe> RECIPES = {
	{"escapepod", buildPod, podLivery, 512, 0.8f},
	{"shrike", buildShrike, shrikeLivery, 1024, 1.0f},
	{"kukri", buildKukri, kukriLivery, 1024, 1.0f},
	{"orca", buildOrca, orcaLivery, 1024, 1.6f},
	{"egret", buildEgret, egretLivery, 1024, 0.9f},
	{"kodiak", buildKodiak, kodiakLivery, 1024, 1.6f},
	{"missile", buildMissile, missileLivery, 256, 1.0f},
	// the arcade survival mode's fighters and its escaping liner
	{"halcyon", buildHalcyon, halcyonLivery, 512, 0.45f},
	{"starling", buildStarling, starlingLivery, 512, 0.45f},
	{"warden", buildWarden, wardenLivery, 512, 0.55f},
	{"rizorer", buildRizOrer, rizOrerLivery, 1024, 1.0f},
};
} // namespace

const std::vector<HullRecipe>& hullRecipes()
{
	return RECIPES;
}

const HullRecipe* findHullRecipe(const std::string& stem)
{
	for (const HullRecipe& r : RECIPES)
	{
		if (stem == r.stem)
		{
			return &r;
		}
	}
	return nullptr;
}

void addMountHardware(HullMesh& m, const HullMounts& mounts, float k)
{
	for (const point3df& g : mounts.guns)
	{
		// a housing on the mount and a barrel reaching forward
		box(m, {g.x, g.y, g.z - 0.08f * k}, {0.07f * k, 0.06f * k, 0.16f * k}, MAT_METAL, MAT_METAL);
		tube(m, octagon(),
			 {{g.z + 0.62f * k, g.x, g.y, 0.05f * k, 0.05f * k},
			  {g.z + 0.52f * k, g.x, g.y, 0.05f * k, 0.05f * k},
			  {g.z + 0.5f * k, g.x, g.y, 0.035f * k, 0.035f * k},
			  {g.z + 0.04f * k, g.x, g.y, 0.035f * k, 0.035f * k}},
			 MAT_METAL, MAT_HOT, MAT_METAL);
	}
	for (const point3df& l : mounts.launchers)
	{
		// a rack hanging off the hull with two missile noses showing
		float out = l.y >= 0 ? 1.0f : -1.0f;
		point3df c = {l.x, l.y + out * 0.07f * k, l.z};
		box(m, c, {0.2f * k, 0.07f * k, 0.38f * k}, MAT_METAL, MAT_GRILLE);
		for (float dx : {-0.1f, 0.1f})
		{
			tube(m, octagon(),
				 {{l.z + 0.58f * k, l.x + dx * k, c.y, 0, 0},
				  {l.z + 0.44f * k, l.x + dx * k, c.y, 0.05f * k, 0.05f * k},
				  {l.z + 0.3f * k, l.x + dx * k, c.y, 0.05f * k, 0.05f * k}},
				 MAT_TRIM, MAT_TRIM, MAT_METAL);
		}
	}
	for (const point3df& e : mounts.engines)
	{
		// a bell standing out behind the mount: casing reaching into the hull,
		// lip, and the hot throat recessed inside it
		float r = mounts.nozzleRadius;
		std::vector<HullRing> rings = {
			ringZ(octagon(), e.x, e.y, e.z + 0.2f * r, r * 0.92f, r * 0.92f),
			ringZ(octagon(), e.x, e.y, e.z - 0.45f * r, r, r),
			ringZ(octagon(), e.x, e.y, e.z - 0.45f * r, r * 0.8f, r * 0.8f),
			ringZ(octagon(), e.x, e.y, e.z - 0.12f * r, r * 0.55f, r * 0.55f),
		};
		m.beginPart();
		m.loft(rings, {MAT_METAL, MAT_METAL, MAT_HOT, MAT_HOT}, MAT_METAL, MAT_HOT);
		m.finishPart();
	}
}
