// ArcadeRecipes.cpp
// The arcade hulls in model units (nose +z, up +y, origin at the centre) and
// their liveries, built with the hull kit like the ship types.
#include "ArcadeRecipes.h"

#include <cmath>
#include <string>
#include <vector>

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
// A wing section: u along the chord (-0.5 .. 0.5), v the thickness.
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

bool facesUp(const SurfacePoint& sp)
{
	return sp.n.y > 0.45f;
}

bool facesSide(const SurfacePoint& sp)
{
	return std::fabs(sp.n.x) > 0.55f;
}

// Text along a side of the hull, read towards the tail from zFront, letters h
// units high with the baseline at y.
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

// Text on an upward face, nose up the page, centred on x = cx from z = zBase.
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
} // namespace

// ---------------------------------------------------------------- Halcyon

void buildHalcyon(HullMesh& m)
{
	tube(m, FUSELAGE,
		 {{1.35f, 0, 0, 0, 0},
		  {1.0f, 0, 0, 0.1f, 0.08f},
		  {0.5f, 0, 0, 0.2f, 0.15f},
		  {-0.3f, 0, 0, 0.26f, 0.18f},
		  {-0.9f, 0, 0, 0.24f, 0.17f},
		  {-1.15f, 0, 0, 0.2f, 0.15f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL);
	tube(m, DOME,
		 {{0.78f, 0, 0.09f, 0.02f, 0.01f},
		  {0.55f, 0, 0.11f, 0.11f, 0.09f},
		  {0.15f, 0, 0.15f, 0.13f, 0.11f},
		  {-0.2f, 0, 0.16f, 0.07f, 0.03f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	fin(m, {{0.12f, -0.78f, 0, 0.55f, 0.04f}, {0.52f, -1.02f, 0, 0.22f, 0.02f}}, MAT_PAINT, MAT_TRIM);
	int side = m.partCount();
	// a thin delta from the cockpit back to the tail
	wing(m,
		 {{0.2f, -0.4f, -0.02f, 1.25f, 0.07f},
		  {0.75f, -0.72f, -0.03f, 0.6f, 0.04f},
		  {1.2f, -0.95f, -0.04f, 0.2f, 0.025f}},
		 MAT_PAINT, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery halcyonLivery()
{
	Livery lv;
	lv.paint = rgb(0.88f, 0.9f, 0.92f);
	lv.accent = rgb(0.05f, 0.62f, 0.66f);
	lv.trim = rgb(0.05f, 0.55f, 0.6f);
	lv.metal = rgb(0.3f, 0.33f, 0.37f);
	lv.hot = rgb(0.4f, 0.95f, 1.0f);
	lv.canopyGlow = rgb(0.05f, 0.25f, 0.28f);
	lv.panelSize = 0.22f;
	lv.wear = 0.06f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb white = rgb(0.88f, 0.9f, 0.92f), teal = rgb(0.05f, 0.62f, 0.66f), navy = rgb(0.08f, 0.14f, 0.3f);
		float ax = std::fabs(sp.p.x);
		if (sideText(sp, "HX-3", 0.42f, -0.07f, 0.09f))
		{
			return plain(navy, false);
		}
		// teal chevrons on the wings, pointing forward
		if (ax > 0.3f && facesUp(sp) && fract((sp.p.z + ax * 0.9f) / 0.5f) < 0.22f)
		{
			return plain(teal);
		}
		// a teal nose and a thin spine line
		if (sp.p.z > 1.0f)
		{
			return plain(teal);
		}
		if (sp.n.y > 0.5f && ax < 0.025f && sp.p.z < 0.7f)
		{
			return plain(teal, false);
		}
		if (sp.n.y < -0.5f)
		{
			return plain(rgb(0.36f, 0.4f, 0.46f));
		}
		return plain(white);
	};
	lv.lamps = {{{1.2f, -0.04f, -0.95f}, rgb(1.0f, 0.12f, 0.08f), 0.03f},
				{{-1.2f, -0.04f, -0.95f}, rgb(0.1f, 1.0f, 0.35f), 0.03f},
				{{0, 0.52f, -1.02f}, rgb(1.0f, 1.0f, 1.0f), 0.02f}};
	return lv;
}

// ---------------------------------------------------------------- Starling

void buildStarling(HullMesh& m)
{
	tube(m, BLADE,
		 {{1.4f, 0, 0, 0, 0},
		  {1.0f, 0, 0, 0.14f, 0.08f},
		  {0.3f, 0, 0, 0.24f, 0.14f},
		  {-0.5f, 0, 0, 0.26f, 0.15f},
		  {-1.1f, 0, 0, 0.2f, 0.12f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL);
	tube(m, DOME,
		 {{0.85f, 0, 0.06f, 0.02f, 0.01f},
		  {0.6f, 0, 0.08f, 0.1f, 0.08f},
		  {0.2f, 0, 0.1f, 0.12f, 0.09f},
		  {-0.2f, 0, 0.1f, 0.06f, 0.03f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	int side = m.partCount();
	// forward-swept wings, their tips ahead of their roots
	wing(m, {{0.22f, -0.35f, 0, 0.8f, 0.07f}, {0.7f, -0.12f, 0.01f, 0.55f, 0.05f}, {1.1f, 0.05f, 0.02f, 0.4f, 0.04f}},
		 MAT_PAINT, MAT_TRIM);
	// engine pods at the wing roots, open at the back
	tube(m, octagon(),
		 {{0.1f, 0.42f, -0.05f, 0.05f, 0.05f},
		  {-0.1f, 0.42f, -0.05f, 0.12f, 0.12f},
		  {-1.0f, 0.42f, -0.05f, 0.13f, 0.13f},
		  {-1.2f, 0.42f, -0.05f, 0.12f, 0.12f}},
		 MAT_METAL, MAT_GRILLE, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_METAL});
	// canted tail fins on the pods
	fin(m, {{0.05f, -0.85f, 0.42f, 0.4f, 0.03f}, {0.42f, -1.02f, 0.5f, 0.18f, 0.015f}}, MAT_TRIM, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery starlingLivery()
{
	Livery lv;
	lv.paint = rgb(0.8f, 0.8f, 0.84f);
	lv.accent = rgb(0.42f, 0.18f, 0.62f);
	lv.trim = rgb(0.38f, 0.16f, 0.58f);
	lv.metal = rgb(0.32f, 0.32f, 0.36f);
	lv.hot = rgb(0.8f, 0.5f, 1.0f);
	lv.glass = rgb(0.08f, 0.05f, 0.14f);
	lv.canopyGlow = rgb(0.18f, 0.08f, 0.3f);
	lv.grilleGlow = rgb(0.18f, 0.06f, 0.25f);
	lv.panelSize = 0.24f;
	lv.wear = 0.1f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb grey = rgb(0.8f, 0.8f, 0.84f), violet = rgb(0.42f, 0.18f, 0.62f), gold = rgb(0.9f, 0.72f, 0.3f);
		float ax = std::fabs(sp.p.x);
		if (sideText(sp, "ST-22", 0.9f, -0.06f, 0.08f))
		{
			return plain(violet, false);
		}
		// violet outer wings with a gold edge line
		if (ax > 0.75f)
		{
			return plain(ax > 1.02f ? gold : violet);
		}
		if (ax > 0.3f && facesUp(sp) && sp.p.z > -0.1f && sp.p.z < 0.0f)
		{
			return plain(gold, false);
		}
		// a violet nose cone with a gold ring behind it
		if (sp.p.z > 1.05f)
		{
			return plain(violet);
		}
		if (sp.p.z > 0.98f)
		{
			return plain(gold, false);
		}
		if (sp.n.y < -0.5f)
		{
			return plain(rgb(0.3f, 0.27f, 0.36f));
		}
		return plain(grey);
	};
	lv.lamps = {{{1.1f, 0.02f, 0.25f}, rgb(1.0f, 0.12f, 0.08f), 0.03f},
				{{-1.1f, 0.02f, 0.25f}, rgb(0.1f, 1.0f, 0.35f), 0.03f}};
	return lv;
}

// ---------------------------------------------------------------- Warden

void buildWarden(HullMesh& m)
{
	tube(m, ARMOUR,
		 {{1.3f, 0, 0, 0.18f, 0.12f},
		  {1.1f, 0, 0, 0.36f, 0.22f},
		  {0.2f, 0, 0.02f, 0.46f, 0.28f},
		  {-0.9f, 0, 0.02f, 0.46f, 0.28f},
		  {-1.2f, 0, 0, 0.4f, 0.24f}},
		 MAT_PAINT, MAT_METAL, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_PAINT, MAT_PAINT});
	tube(m, DOME,
		 {{0.75f, 0, 0.18f, 0.03f, 0.02f},
		  {0.55f, 0, 0.2f, 0.16f, 0.12f},
		  {0.1f, 0, 0.24f, 0.2f, 0.14f},
		  {-0.25f, 0, 0.25f, 0.12f, 0.06f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	// a radiator block on the spine
	box(m, {0, 0.3f, -0.65f}, {0.22f, 0.06f, 0.3f}, MAT_GRILLE, MAT_METAL);
	int side = m.partCount();
	// stub wings to the nacelles
	wing(m, {{0.3f, -0.2f, 0, 0.9f, 0.1f}, {0.95f, -0.3f, 0, 0.6f, 0.07f}}, MAT_PAINT, MAT_TRIM);
	// the heavy nacelles, open at the front for the guns
	tube(m, octagon(),
		 {{0.6f, 0.62f, 0, 0.14f, 0.14f},
		  {0.4f, 0.62f, 0, 0.2f, 0.2f},
		  {-1.2f, 0.62f, 0, 0.22f, 0.22f},
		  {-1.35f, 0.62f, 0, 0.2f, 0.2f}},
		 MAT_PAINT, MAT_METAL, MAT_METAL, {MAT_TRIM, MAT_PAINT, MAT_METAL});
	// armour plates on the flanks
	box(m, {0.5f, 0, 0.35f}, {0.03f, 0.16f, 0.35f}, MAT_TRIM, MAT_TRIM);
	m.mirrorPartsFrom(side);
}

Livery wardenLivery()
{
	Livery lv;
	lv.paint = rgb(0.33f, 0.38f, 0.26f);
	lv.accent = rgb(0.95f, 0.62f, 0.12f);
	lv.trim = rgb(0.24f, 0.27f, 0.2f);
	lv.metal = rgb(0.32f, 0.31f, 0.3f);
	lv.hot = rgb(1.0f, 0.62f, 0.2f);
	lv.grilleGlow = rgb(0.35f, 0.16f, 0.03f);
	lv.panelSize = 0.2f;
	lv.wear = 0.24f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb olive = rgb(0.33f, 0.38f, 0.26f), amber = rgb(0.95f, 0.62f, 0.12f), dark = rgb(0.1f, 0.1f, 0.09f);
		float ax = std::fabs(sp.p.x);
		if (sideText(sp, "WD-07", 0.05f, -0.1f, 0.1f))
		{
			return plain(amber, false);
		}
		if (topText(sp, "07", 0.0f, -1.05f, 0.2f))
		{
			return plain(amber, false);
		}
		// hazard bands round the nacelle intakes and on the nose
		if ((ax > 0.38f && sp.p.z > 0.3f) || sp.p.z > 1.15f)
		{
			return plain(hazard(sp, 0.12f) ? amber : dark, false);
		}
		// a dark camouflage blotch pattern
		float blot = valueNoise({sp.p.x * 3.0f, sp.p.y * 3.0f, sp.p.z * 3.0f});
		if (blot > 0.62f)
		{
			return plain(rgb(0.22f, 0.25f, 0.18f));
		}
		if (sp.n.y < -0.5f)
		{
			return plain(rgb(0.42f, 0.44f, 0.38f));
		}
		return plain(olive);
	};
	lv.lamps = {{{0.62f, 0.23f, -0.7f}, rgb(1.0f, 0.12f, 0.08f), 0.03f},
				{{-0.62f, 0.23f, -0.7f}, rgb(0.1f, 1.0f, 0.35f), 0.03f},
				{{0, 0.37f, -0.65f}, rgb(1.0f, 0.7f, 0.2f), 0.025f}};
	return lv;
}

// ---------------------------------------------------------------- Riz Orer

void buildRizOrer(HullMesh& m)
{
	tube(m, FUSELAGE,
		 {{5.0f, 0, 0, 0, 0},
		  {4.4f, 0, 0.02f, 0.42f, 0.3f},
		  {3.2f, 0, 0.05f, 0.88f, 0.62f},
		  {0.8f, 0, 0.08f, 1.08f, 0.78f},
		  {-2.2f, 0, 0.08f, 1.05f, 0.76f},
		  {-3.3f, 0, 0.05f, 0.86f, 0.62f}},
		 MAT_PAINT, MAT_PAINT, MAT_METAL);
	// the bridge, a long glass dome over the forward hull
	tube(m, DOME,
		 {{3.6f, 0, 0.45f, 0.05f, 0.02f},
		  {3.1f, 0, 0.55f, 0.42f, 0.26f},
		  {2.2f, 0, 0.68f, 0.52f, 0.32f},
		  {1.4f, 0, 0.74f, 0.36f, 0.2f}},
		 MAT_CANOPY, MAT_CANOPY, MAT_PAINT);
	// a dorsal spine with radiators, and a tall swept fin at the back
	tube(m, DOME, {{1.2f, 0, 0.76f, 0.3f, 0.1f}, {-2.8f, 0, 0.7f, 0.34f, 0.14f}}, MAT_TRIM, MAT_TRIM, MAT_GRILLE);
	fin(m, {{0.75f, -2.2f, 0, 1.5f, 0.12f}, {2.0f, -3.1f, 0, 0.7f, 0.06f}}, MAT_PAINT, MAT_TRIM);
	int side = m.partCount();
	// short swept wings with pods at the tips
	wing(m, {{0.9f, -1.3f, -0.2f, 2.0f, 0.16f}, {2.1f, -2.1f, -0.3f, 0.9f, 0.08f}}, MAT_PAINT, MAT_TRIM);
	tube(m, octagon(),
		 {{-1.2f, 2.15f, -0.3f, 0.03f, 0.03f}, {-1.45f, 2.15f, -0.3f, 0.1f, 0.1f}, {-2.4f, 2.15f, -0.3f, 0.1f, 0.1f}},
		 MAT_TRIM, MAT_TRIM, MAT_METAL);
	// the two engine pods low at the back; their nozzles glow
	tube(m, octagon(),
		 {{-2.4f, 0.6f, -0.3f, 0.28f, 0.28f},
		  {-2.8f, 0.6f, -0.3f, 0.42f, 0.42f},
		  {-3.8f, 0.6f, -0.3f, 0.42f, 0.42f},
		  {-4.0f, 0.6f, -0.3f, 0.36f, 0.36f}},
		 MAT_METAL, MAT_PAINT, MAT_HOT, {MAT_PAINT, MAT_TRIM, MAT_METAL, MAT_METAL});
	m.mirrorPartsFrom(side);
}

Livery rizOrerLivery()
{
	Livery lv;
	lv.paint = rgb(0.9f, 0.87f, 0.8f);
	lv.accent = rgb(0.85f, 0.64f, 0.22f);
	lv.trim = rgb(0.78f, 0.58f, 0.2f);
	lv.metal = rgb(0.34f, 0.34f, 0.37f);
	lv.hot = rgb(0.45f, 0.85f, 1.0f);
	lv.glass = rgb(0.05f, 0.1f, 0.16f);
	lv.canopyGlow = rgb(0.35f, 0.4f, 0.45f);
	lv.grilleGlow = rgb(0.1f, 0.3f, 0.45f);
	lv.panelSize = 0.6f;
	lv.wear = 0.08f;
	lv.pattern = [](const SurfacePoint& sp)
	{
		Rgb ivory = rgb(0.9f, 0.87f, 0.8f), gold = rgb(0.85f, 0.64f, 0.22f), blue = rgb(0.1f, 0.2f, 0.42f);
		float ax = std::fabs(sp.p.x);
		if (sideText(sp, "RIZ ORER", 2.6f, -0.32f, 0.32f))
		{
			return plain(blue, false);
		}
		// a row of lit cabin windows along each flank
		if (facesSide(sp) && std::fabs(sp.p.y - 0.28f) < 0.07f && sp.p.z < 2.9f && sp.p.z > -2.6f)
		{
			float pane = fract((sp.p.z + 10.0f) / 0.32f);
			PaintSample w = plain(pane < 0.3f ? ivory : rgb(0.15f, 0.18f, 0.22f), false);
			if (pane >= 0.3f)
			{
				w.glow = rgb(0.95f, 0.82f, 0.5f);
			}
			return w;
		}
		// gold cheat lines along the hull and a blue belly
		if (facesSide(sp) && std::fabs(sp.p.y + 0.05f) < 0.05f)
		{
			return plain(gold, false);
		}
		if (sp.n.y < -0.4f)
		{
			return plain(blue);
		}
		if (ax > 1.3f && facesUp(sp))
		{
			return plain(fract(sp.p.z / 0.6f) < 0.5f ? gold : ivory);
		}
		return plain(ivory);
	};
	lv.lamps = {{{2.15f, -0.3f, -1.25f}, rgb(1.0f, 0.12f, 0.08f), 0.07f},
				{{-2.15f, -0.3f, -1.25f}, rgb(0.1f, 1.0f, 0.35f), 0.07f},
				{{0, 2.0f, -3.1f}, rgb(1.0f, 1.0f, 1.0f), 0.06f},
				{{0, 0.05f, 4.97f}, rgb(1.0f, 0.85f, 0.4f), 0.05f}};
	return lv;
}
