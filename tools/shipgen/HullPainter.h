// HullPainter.h
// Paints a hull's texture and glow map through its chart atlas: every texel
// is traced back to its point on the hull, where the recipe's livery, the
// panel seams, wear and a fixed studio light are worked out. The ships are
// drawn unlit in the dealer and the bay, so the light is baked in.
#pragma once

#include "HullMesh.h"

#include <functional>
#include <string>
#include <vector>

struct Rgb
{
	float r, g, b;
};

Rgb rgb(float r, float g, float b);
Rgb mix(Rgb a, Rgb b, float t);
Rgb scale(Rgb a, float k);
Rgb add(Rgb a, Rgb b);

// What the painter knows about one texel.
struct SurfacePoint
{
	point3df p; // on the hull, model units
	point3df n; // the face's outward normal
	HullMaterial material;
	int part;
	float edgeDistance; // to the face's outline, units; negative outside it
};

// The recipe's answer for a point: colour, whether seams show there, glow.
struct PaintSample
{
	Rgb color;
	Rgb glow = {0, 0, 0};
	bool seams = true;
};

// A lamp on the hull: a bright lens in the texture and a spot in the glow map.
struct HullLamp
{
	point3df pos;
	Rgb color;
	float radius;
};

struct Livery
{
	Rgb paint, accent, trim, metal;
	Rgb glass = {0.05f, 0.10f, 0.18f};
	Rgb hot = {1.0f, 0.55f, 0.2f};
	Rgb canopyGlow = {0.04f, 0.16f, 0.22f};
	Rgb grilleGlow = {0, 0, 0};
	std::vector<Rgb> cargo;
	float panelSize = 0.45f; // seam spacing, units
	float wear = 0.10f;      // grime strength
	// Colour of paint (MAT_PAINT) at a point: stripes, bands, markings. The
	// default is the plain paint colour.
	std::function<PaintSample(const SurfacePoint&)> pattern;
	std::vector<HullLamp> lamps;
};

// Writes the texture (RGB) and glow map (RGB) of mesh, whose charts were laid
// out for textureSize; the glow map may be smaller (same UVs). Buffers are
// rows bottom first, as saveTGA takes them.
void paintHull(const HullMesh& mesh, const Livery& livery, int textureSize, std::vector<unsigned char>& texture,
			   int glowSize, std::vector<unsigned char>& glow);

// A registration or name stencil: true when the point (u, v) in glyph units
// (one unit a glyph cell of 6 x 8, text starting at u = 0, baseline v = 0)
// is inked for text.
bool stencilInk(const std::string& text, float u, float v);

// The engine flame: RGBA, u across the flame, v along it, hot and white at
// v = 1 (the nozzle), fading through the engine colour to nothing at v = 0.
std::vector<unsigned char> paintFlame(Rgb engine, int width, int height);

// Smooth value noise in 0..1.
float valueNoise(point3df p);
