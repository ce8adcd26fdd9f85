// icongen.cpp
// Build-time tool: paints one 32 x 32 item or equipment icon and writes it
// as an RGBA TGA with the engine's own writer.
//
//   vantrel_icongen <out.tga> <pictogram> <tile r g b> <accent r g b> <tier>
//
// Every icon is a pictogram on a rounded dark-blue tile. The tile's rim and
// glow take the category colour (engines orange, shields cyan, ...), the
// pictogram's lit parts the accent colour, and a tier from 1 to 5 adds that
// many pips along the bottom edge (0: none). Colours are 0 to 1.
//
// Shapes are signed distance fields in pixel units (origin top left, y
// down), lit from the upper left with a bevel and a dark outline, and
// rendered with 4 x 4 samples a pixel so edges come out smooth.
#include "VYXFileLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int SIZE = 32;
constexpr int SUBSAMPLES = 4;
constexpr float PI = 3.14159265f;

struct Vec
{
	float x, y;
};

Vec operator+(Vec a, Vec b)
{
	return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b)
{
	return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, float s)
{
	return {a.x * s, a.y * s};
}
float dot(Vec a, Vec b)
{
	return a.x * b.x + a.y * b.y;
}
float length(Vec a)
{
	return std::sqrt(dot(a, a));
}

struct RGB
{
	float r, g, b;
};

RGB operator*(RGB c, float s)
{
	return {c.r * s, c.g * s, c.b * s};
}
RGB mix(RGB a, RGB b, float t)
{
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

const RGB WHITE = {1.0f, 1.0f, 1.0f};
const RGB STEEL = {0.62f, 0.67f, 0.74f};
const RGB DARK_STEEL = {0.36f, 0.40f, 0.47f};
const RGB GUNMETAL = {0.24f, 0.27f, 0.33f};

// A colour with straight alpha; layers are painted back to front over it.
struct Sample
{
	float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

void over(Sample& out, RGB c, float alpha)
{
	alpha = std::clamp(alpha, 0.0f, 1.0f);
	float a = alpha + out.a * (1.0f - alpha);
	if (a <= 0.0f)
	{
		return;
	}
	out.r = (c.r * alpha + out.r * out.a * (1.0f - alpha)) / a;
	out.g = (c.g * alpha + out.g * out.a * (1.0f - alpha)) / a;
	out.b = (c.b * alpha + out.b * out.a * (1.0f - alpha)) / a;
	out.a = a;
}

// --- Distance fields (negative inside) ---

float sdCircle(Vec p, Vec c, float r)
{
	return length(p - c) - r;
}

float sdBox(Vec p, Vec c, Vec half, float radius)
{
	Vec d = {std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
	Vec outside = {std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
	return length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float sdSegment(Vec p, Vec a, Vec b, float r)
{
	Vec pa = p - a;
	Vec ba = b - a;
	float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
	return length(pa - ba * h) - r;
}

float sdRing(Vec p, Vec c, float r, float width)
{
	return std::fabs(length(p - c) - r) - width / 2.0f;
}

template <size_t N> float sdPolygon(Vec p, const std::array<Vec, N>& v)
{
	float d = dot(p - v[0], p - v[0]);
	float s = 1.0f;
	for (size_t i = 0, j = N - 1; i < N; j = i, i++)
	{
		Vec e = v[j] - v[i];
		Vec w = p - v[i];
		Vec b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
		d = std::min(d, dot(b, b));
		bool c1 = p.y >= v[i].y;
		bool c2 = p.y < v[j].y;
		bool c3 = e.x * w.y > e.y * w.x;
		if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
		{
			s = -s;
		}
	}
	return s * std::sqrt(d);
}

// p turned by -degrees about c: shapes laid out along +x in the turned frame
// come out turned by degrees (clockwise on screen, y being down).
Vec turn(Vec p, Vec c, float degrees)
{
	float a = -degrees * PI / 180.0f;
	Vec d = p - c;
	return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

// --- Painting ---

// A solid part: shaded from a lit top to a darker bottom, a bevel catching
// the light from the upper left, and a dark outline.
template <typename F> void fill(Sample& out, Vec p, F sdf, RGB base, float alpha = 1.0f)
{
	float d = sdf(p);
	if (d > 0.0f)
	{
		return;
	}
	const float e = 0.35f;
	Vec n = {sdf({p.x + e, p.y}) - sdf({p.x - e, p.y}), sdf({p.x, p.y + e}) - sdf({p.x, p.y - e})};
	float nl = length(n);
	n = nl > 0.0f ? n * (1.0f / nl) : Vec{0.0f, 0.0f};
	float light = 0.72f + 0.42f * (1.0f - p.y / SIZE);
	const Vec toLight = {-0.6f, -0.8f};
	if (d > -2.4f)
	{
		light += 0.45f * dot(n, toLight) * (1.0f - (-d) / 2.4f);
	}
	RGB c = base * light;
	if (d > -0.8f)
	{
		c = base * 0.3f;
	}
	over(out, {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f)}, alpha);
}

// A flat part without shading (lines, lights).
template <typename F> void flat(Sample& out, Vec p, F sdf, RGB c, float alpha = 1.0f)
{
	if (sdf(p) <= 0.0f)
	{
		over(out, c, alpha);
	}
}

// A soft glow falling off over `width` pixels outside the shape.
template <typename F> void glow(Sample& out, Vec p, F sdf, RGB c, float width, float strength)
{
	float d = std::max(sdf(p), 0.0f);
	over(out, c, strength * std::exp(-d / width));
}

struct Style
{
	RGB tile;
	RGB accent;
	int tier;
};

RGB bright(RGB c)
{
	return mix(c, WHITE, 0.45f);
}

// The rounded tile every icon stands on.
void tile(Sample& out, Vec p, const Style& s)
{
	float d = sdBox(p, {16.0f, 16.0f}, {15.5f, 15.5f}, 5.0f);
	if (d > 0.0f)
	{
		return;
	}
	RGB bg = mix({0.12f, 0.17f, 0.30f}, {0.03f, 0.05f, 0.11f}, p.y / SIZE);
	float centre = std::max(0.0f, 1.0f - length(p - Vec{16.0f, 15.0f}) / 17.0f);
	bg = mix(bg, s.tile, 0.22f * centre * centre);
	if (d > -1.3f)
	{
		bg = mix(bg, s.tile, 0.8f);
	}
	else if (d > -2.4f && p.y < 10.0f)
	{
		bg = mix(bg, WHITE, 0.12f);
	}
	over(out, bg, 1.0f);
}

void tierPips(Sample& out, Vec p, const Style& s)
{
	for (int k = 0; k < s.tier; k++)
	{
		Vec c = {26.0f - 3.6f * static_cast<float>(k), 27.0f};
		flat(
			out, p, [c](Vec q) { return sdCircle(q, c, 1.75f); }, {0.02f, 0.03f, 0.06f}, 0.8f);
		flat(
			out, p, [c](Vec q) { return sdCircle(q, c, 1.15f); }, mix(s.tile, WHITE, 0.6f));
	}
}

// --- Pictograms ---

using Pictogram = std::function<void(Sample&, Vec, const Style&)>;

// Engine: housing, flared bell and the exhaust flame.
void nozzle(Sample& out, Vec p, const Style& s)
{
	auto flame = [](Vec q) { return sdSegment(q, {16.0f, 22.0f}, {16.0f, 27.5f}, 2.6f); };
	glow(out, p, flame, s.accent, 2.5f, 0.8f);
	flat(
		out, p,
		[](Vec q) {
			return sdSegment(q, {16.0f, 22.0f}, {16.0f, 26.0f}, 1.3f);
		},
		bright(s.accent));
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 8.5f}, {7.0f, 4.0f}, 1.5f);
		},
		STEEL);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 8.0f}, {4.0f, 1.0f}, 0.5f);
		},
		s.accent);
	fill(
		out, p,
		[](Vec q) {
			return sdPolygon<4>(q, {{{11.5f, 12.0f}, {20.5f, 12.0f}, {24.5f, 21.0f}, {7.5f, 21.0f}}});
		},
		DARK_STEEL);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 21.5f}, {9.5f, 1.4f}, 0.7f);
		},
		STEEL);
}

// Capacitor: a cell with a terminal and charge bars.
void cell(Sample& out, Vec p, const Style& s)
{
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 6.0f}, {3.0f, 2.0f}, 0.8f);
		},
		STEEL);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {7.0f, 9.5f}, 2.0f);
		},
		DARK_STEEL);
	for (int k = 0; k < 3; k++)
	{
		Vec c = {16.0f, 11.2f + 4.8f * static_cast<float>(k)};
		glow(
			out, p,
			[c](Vec q) {
				return sdBox(q, c, {4.0f, 1.5f}, 0.6f);
			},
			s.accent, 1.2f, 0.35f);
		fill(
			out, p,
			[c](Vec q) {
				return sdBox(q, c, {4.2f, 1.7f}, 0.6f);
			},
			k == 0 ? bright(s.accent) : s.accent);
	}
}

// Jump drive: a warp ring around a bright core.
void warpRing(Sample& out, Vec p, const Style& s)
{
	const Vec c = {16.0f, 15.0f};
	glow(
		out, p, [c](Vec q) { return sdCircle(q, c, 3.0f); }, s.accent, 3.5f, 0.9f);
	flat(
		out, p, [c](Vec q) { return sdCircle(q, c, 2.0f); }, bright(bright(s.accent)));
	fill(
		out, p, [c](Vec q) { return sdRing(q, c, 9.0f, 3.2f); }, STEEL);
	for (int k = 0; k < 4; k++)
	{
		float a = (45.0f + 90.0f * static_cast<float>(k)) * PI / 180.0f;
		Vec n = {c.x + 9.0f * std::cos(a), c.y + 9.0f * std::sin(a)};
		fill(
			out, p, [n](Vec q) { return sdCircle(q, n, 2.0f); }, s.accent);
	}
}

// Armour: a plate with seams and rivets.
void plates(Sample& out, Vec p, const Style& s)
{
	auto plate = [](Vec q) {
		return sdPolygon<5>(q, {{{7.5f, 5.5f}, {24.5f, 5.5f}, {24.5f, 15.5f}, {16.0f, 26.5f}, {7.5f, 15.5f}}});
	};
	fill(out, p, plate, STEEL);
	auto inner = [](Vec q) {
		return sdPolygon<5>(q, {{{10.5f, 8.5f}, {21.5f, 8.5f}, {21.5f, 15.0f}, {16.0f, 22.5f}, {10.5f, 15.0f}}});
	};
	fill(out, p, inner, mix(STEEL, s.accent, 0.45f));
	flat(
		out, p,
		[](Vec q) {
			return sdSegment(q, {10.5f, 12.5f}, {21.5f, 12.5f}, 0.45f);
		},
		GUNMETAL, 0.8f);
	for (Vec r : {Vec{9.5f, 7.5f}, Vec{22.5f, 7.5f}, Vec{9.5f, 14.5f}, Vec{22.5f, 14.5f}})
	{
		flat(
			out, p, [r](Vec q) { return sdCircle(q, r, 0.8f); }, GUNMETAL);
	}
}

// Shields: a glowing bubble around a small ship.
void bubble(Sample& out, Vec p, const Style& s)
{
	const Vec c = {16.0f, 15.5f};
	glow(
		out, p, [c](Vec q) { return sdRing(q, c, 10.0f, 0.5f); }, s.accent, 1.5f, 0.5f);
	flat(
		out, p, [c](Vec q) { return sdCircle(q, c, 10.0f); }, s.accent, 0.22f);
	fill(
		out, p,
		[](Vec q) {
			return sdPolygon<4>(q, {{{16.0f, 9.5f}, {21.0f, 21.5f}, {16.0f, 19.0f}, {11.0f, 21.5f}}});
		},
		STEEL);
	flat(
		out, p, [c](Vec q) { return sdRing(q, c, 10.0f, 1.3f); }, bright(s.accent));
	auto highlight = [c](Vec q)
	{
		float d = sdRing(q, c, 7.5f, 1.1f);
		return q.x < 14.0f && q.y < 13.0f ? d : 1.0f;
	};
	flat(out, p, highlight, WHITE, 0.75f);
}

// Module and electronics: a chip with pins and a lit die.
void chip(Sample& out, Vec p, const Style& s)
{
	for (int k = 0; k < 4; k++)
	{
		float t = 10.0f + 4.0f * static_cast<float>(k);
		for (Vec pin : {Vec{t, 6.0f}, Vec{t, 26.0f}, Vec{6.0f, t}, Vec{26.0f, t}})
		{
			fill(
				out, p,
				[pin](Vec q) {
					return sdBox(q, pin, {1.1f, 1.1f}, 0.3f);
				},
				STEEL);
		}
	}
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {8.5f, 8.5f}, 1.5f);
		},
		GUNMETAL);
	glow(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {3.5f, 3.5f}, 0.8f);
		},
		s.accent, 1.5f, 0.5f);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {4.0f, 4.0f}, 0.8f);
		},
		s.accent);
	flat(
		out, p,
		[](Vec q) {
			return sdCircle(q, {10.5f, 10.5f}, 0.9f);
		},
		bright(s.accent));
}

// Weapon: a gun turned up and to the right, its muzzle lit.
void barrel(Sample& out, Vec p, const Style& s)
{
	const Vec c = {15.0f, 17.0f};
	auto local = [c](auto shape) { return [c, shape](Vec r) { return shape(turn(r, c, -40.0f)); }; };
	glow(out, p, local([](Vec r) { return sdCircle(r, {12.5f, 0.0f}, 1.5f); }), s.accent, 1.8f, 0.9f);
	fill(out, p, local([](Vec r) { return sdBox(r, {-5.0f, 0.5f}, {5.0f, 3.6f}, 1.2f); }), DARK_STEEL);
	fill(out, p, local([](Vec r) { return sdBox(r, {-7.0f, 4.5f}, {2.0f, 3.0f}, 0.8f); }), GUNMETAL);
	fill(out, p, local([](Vec r) { return sdSegment(r, {0.0f, -0.3f}, {10.0f, -0.3f}, 1.7f); }), STEEL);
	fill(out, p, local([](Vec r) { return sdBox(r, {10.0f, -0.3f}, {1.4f, 2.4f}, 0.6f); }), DARK_STEEL);
	fill(out, p, local([](Vec r) { return sdBox(r, {-4.5f, 0.0f}, {2.2f, 1.3f}, 0.5f); }), s.accent);
	flat(out, p, local([](Vec r) { return sdCircle(r, {12.5f, -0.3f}, 1.1f); }), bright(s.accent));
}

// Launcher: a pod of four tubes with missile tips.
void rack(Sample& out, Vec p, const Style& s)
{
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {9.5f, 9.0f}, 2.0f);
		},
		DARK_STEEL);
	for (Vec t : {Vec{11.8f, 11.8f}, Vec{20.2f, 11.8f}, Vec{11.8f, 20.2f}, Vec{20.2f, 20.2f}})
	{
		flat(out, p, [t](Vec q) { return sdCircle(q, t, 3.2f); }, {0.05f, 0.06f, 0.09f});
		fill(
			out, p,
			[t](Vec q) {
				return sdCircle(q, t + Vec{-0.4f, -0.4f}, 1.9f);
			},
			s.accent);
	}
}

// Missile ammunition: a missile turned up and to the right.
void missile(Sample& out, Vec p, const Style& s)
{
	const Vec c = {16.0f, 16.0f};
	auto local = [c](auto shape) { return [c, shape](Vec r) { return shape(turn(r, c, -45.0f)); }; };
	glow(out, p, local([](Vec r) { return sdCircle(r, {-11.5f, 0.0f}, 1.0f); }), s.accent, 1.6f, 0.9f);
	fill(out, p,
		 local(
			 [](Vec r) {
				 return sdPolygon<3>(r, {{{-9.5f, -1.0f}, {-12.5f, -5.5f}, {-6.0f, -1.0f}}});
			 }),
		 s.accent);
	fill(out, p,
		 local(
			 [](Vec r) {
				 return sdPolygon<3>(r, {{{-9.5f, 1.0f}, {-12.5f, 5.5f}, {-6.0f, 1.0f}}});
			 }),
		 s.accent);
	fill(out, p, local([](Vec r) { return sdSegment(r, {-9.5f, 0.0f}, {6.0f, 0.0f}, 2.3f); }), STEEL);
	fill(out, p,
		 local(
			 [](Vec r) {
				 return sdPolygon<3>(r, {{{5.5f, -2.3f}, {12.0f, 0.0f}, {5.5f, 2.3f}}});
			 }),
		 s.accent);
	flat(out, p, local([](Vec r) { return sdSegment(r, {-2.0f, -2.4f}, {-2.0f, 2.4f}, 0.45f); }), GUNMETAL);
}

// Slug ammunition: three standing rounds.
void shells(Sample& out, Vec p, const Style& s)
{
	const RGB brass = {0.85f, 0.66f, 0.3f};
	for (float x : {10.0f, 16.0f, 22.0f})
	{
		fill(
			out, p,
			[x](Vec q) {
				return sdBox(q, {x, 19.5f}, {2.4f, 6.0f}, 0.6f);
			},
			brass);
		fill(
			out, p,
			[x](Vec q) {
				return sdBox(q, {x, 25.0f}, {2.8f, 0.9f}, 0.4f);
			},
			brass * 0.8f);
		fill(
			out, p,
			[x](Vec q) {
				return std::min(sdCircle(q, {x, 11.5f}, 2.4f), sdBox(q, {x, 12.8f}, {2.4f, 1.4f}, 0.0f));
			},
			s.accent);
	}
}

// Goods: a braced crate.
void crate(Sample& out, Vec p, const Style& s)
{
	auto box = [](Vec q) { return sdBox(q, {16.0f, 17.0f}, {9.5f, 8.5f}, 1.5f); };
	fill(out, p, box, s.accent);
	auto panel = [](Vec q) { return sdBox(q, {16.0f, 17.0f}, {6.5f, 5.5f}, 0.5f); };
	fill(out, p, panel, s.accent * 0.85f);
	auto brace = [](Vec q) { return sdSegment(q, {10.0f, 22.0f}, {22.0f, 12.0f}, 1.1f); };
	fill(
		out, p, [&](Vec q) { return std::max(brace(q), panel(q)); }, s.accent * 1.05f);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 8.5f}, {10.5f, 1.6f}, 0.8f);
		},
		STEEL);
}

// Medical goods: a white crate with a red cross.
void medCrate(Sample& out, Vec p, const Style& s)
{
	fill(out, p, [](Vec q) { return sdBox(q, {16.0f, 17.0f}, {9.5f, 8.5f}, 1.5f); }, {0.88f, 0.9f, 0.93f});
	auto cross = [](Vec q) {
		return std::min(sdBox(q, {16.0f, 17.0f}, {1.8f, 5.0f}, 0.3f), sdBox(q, {16.0f, 17.0f}, {5.0f, 1.8f}, 0.3f));
	};
	fill(out, p, cross, s.accent);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 8.5f}, {10.5f, 1.6f}, 0.8f);
		},
		STEEL);
}

// Water and other liquids: a droplet with a highlight.
void droplet(Sample& out, Vec p, const Style& s)
{
	auto drop = [](Vec q)
	{
		return std::min(sdCircle(q, {16.0f, 19.0f}, 7.0f),
						sdPolygon<3>(q, {{{16.0f, 4.0f}, {22.3f, 16.0f}, {9.7f, 16.0f}}}));
	};
	fill(out, p, drop, s.accent);
	flat(
		out, p,
		[](Vec q) {
			return sdSegment(q, {12.5f, 17.0f}, {13.5f, 21.5f}, 1.0f);
		},
		WHITE, 0.7f);
}

// Machinery: a gear.
void gear(Sample& out, Vec p, const Style& s)
{
	const Vec c = {16.0f, 16.0f};
	auto wheel = [c](Vec q)
	{
		Vec d = q - c;
		float a = std::atan2(d.y, d.x);
		float tooth = std::clamp(std::cos(8.0f * a) * 3.0f, -1.0f, 1.0f);
		float outer = length(d) - (9.0f + 1.6f * tooth);
		return std::max(outer, -(length(d) - 3.2f));
	};
	fill(out, p, wheel, s.accent);
	flat(
		out, p, [c](Vec q) { return sdRing(q, c, 5.6f, 0.7f); }, s.accent * 0.6f, 0.8f);
}

// Gems and luxuries: a cut stone with facets.
void gem(Sample& out, Vec p, const Style& s)
{
	auto stone = [](Vec q) {
		return sdPolygon<5>(q, {{{10.5f, 8.0f}, {21.5f, 8.0f}, {26.5f, 13.5f}, {16.0f, 26.5f}, {5.5f, 13.5f}}});
	};
	glow(out, p, stone, s.accent, 2.0f, 0.35f);
	fill(out, p, stone, s.accent);
	auto left = [](Vec q) { return sdPolygon<3>(q, {{{5.5f, 13.5f}, {13.0f, 13.5f}, {16.0f, 26.5f}}}); };
	flat(out, p, left, WHITE, 0.22f);
	auto table = [](Vec q) {
		return sdPolygon<4>(q, {{{12.0f, 9.0f}, {20.0f, 9.0f}, {19.0f, 12.5f}, {13.0f, 12.5f}}});
	};
	flat(out, p, table, WHITE, 0.35f);
	for (auto seg :
		 {std::array<Vec, 2>{{{6.0f, 13.5f}, {26.0f, 13.5f}}}, std::array<Vec, 2>{{{13.0f, 13.5f}, {16.0f, 26.0f}}},
		  std::array<Vec, 2>{{{19.0f, 13.5f}, {16.0f, 26.0f}}}})
	{
		flat(
			out, p, [seg](Vec q) { return sdSegment(q, seg[0], seg[1], 0.35f); }, s.accent * 0.5f, 0.8f);
	}
}

// Antimatter and other charged goods: a canister with a glowing core.
void canister(Sample& out, Vec p, const Style& s)
{
	glow(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {3.0f, 6.0f}, 1.0f);
		},
		s.accent, 3.5f, 0.7f);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {6.0f, 9.5f}, 2.0f);
		},
		GUNMETAL);
	glow(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {2.5f, 5.5f}, 1.0f);
		},
		bright(s.accent), 1.2f, 0.8f);
	flat(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {3.2f, 6.2f}, 1.2f);
		},
		s.accent);
	flat(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 16.0f}, {1.4f, 4.6f}, 0.7f);
		},
		bright(bright(s.accent)));
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 6.5f}, {7.0f, 1.6f}, 0.8f);
		},
		STEEL);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 25.5f}, {7.0f, 1.6f}, 0.8f);
		},
		STEEL);
}

// Ore: a lumpy rock with bright veins of its mineral.
void rock(Sample& out, Vec p, const Style& s)
{
	const Vec c = {16.0f, 16.5f};
	auto stone = [c](Vec q)
	{
		Vec d = q - c;
		float a = std::atan2(d.y, d.x);
		float r =
			9.0f + 1.5f * std::sin(3.0f * a + 1.0f) + 0.8f * std::sin(5.0f * a + 2.0f) + 0.4f * std::sin(9.0f * a);
		return length(d) - r;
	};
	fill(out, p, stone, mix({0.42f, 0.4f, 0.38f}, s.accent, 0.45f));
	for (Vec v : {Vec{12.5f, 13.0f}, Vec{18.5f, 11.5f}, Vec{20.0f, 19.0f}, Vec{13.5f, 20.5f}, Vec{16.5f, 16.0f}})
	{
		auto speck = [v](Vec q) { return sdCircle(q, v, 1.8f); };
		fill(
			out, p, [&](Vec q) { return std::max(speck(q), stone(q) + 1.0f); }, bright(s.accent));
	}
}

// Metals: three stacked ingots.
void ingot(Sample& out, Vec p, const Style& s)
{
	for (Vec b : {Vec{9.5f, 21.5f}, Vec{22.5f, 21.5f}, Vec{16.0f, 13.0f}})
	{
		auto bar = [b](Vec q)
		{
			return sdPolygon<4>(q, {{{b.x - 4.8f, b.y - 3.6f},
									 {b.x + 4.8f, b.y - 3.6f},
									 {b.x + 6.3f, b.y + 3.6f},
									 {b.x - 6.3f, b.y + 3.6f}}});
		};
		fill(out, p, bar, s.accent);
	}
}

// Sealed cargo: a case with a handle and clasp.
void caseIcon(Sample& out, Vec p, const Style& s)
{
	fill(
		out, p,
		[](Vec q) {
			return std::max(sdRing(q, {16.0f, 11.5f}, 4.2f, 2.6f), q.y - 11.5f);
		},
		STEEL);
	fill(
		out, p,
		[](Vec q) {
			return sdBox(q, {16.0f, 18.5f}, {10.5f, 7.5f}, 2.0f);
		},
		s.accent);
	flat(
		out, p,
		[](Vec q) {
			return sdSegment(q, {6.0f, 16.0f}, {26.0f, 16.0f}, 0.45f);
		},
		s.accent * 0.45f);
	fill(out, p, [](Vec q) { return sdBox(q, {16.0f, 16.0f}, {2.2f, 1.8f}, 0.5f); }, {0.95f, 0.8f, 0.35f});
}

// An empty equipment slot: a dashed frame around a faint cross.
void emptySlot(Sample& out, Vec p, const Style& s)
{
	auto frame = [](Vec q)
	{
		float d = std::fabs(sdBox(q, {16.0f, 16.0f}, {10.0f, 10.0f}, 3.0f)) - 0.6f;
		float along = q.x + q.y;
		return std::fmod(along + 64.0f, 5.0f) < 2.5f ? d : 1.0f;
	};
	flat(out, p, frame, s.accent, 0.85f);
	auto plus = [](Vec q) {
		return std::min(sdBox(q, {16.0f, 16.0f}, {0.7f, 4.0f}, 0.3f), sdBox(q, {16.0f, 16.0f}, {4.0f, 0.7f}, 0.3f));
	};
	flat(out, p, plus, s.accent, 0.5f);
}

// No picture for the item: a question mark.
void noIcon(Sample& out, Vec p, const Style& s)
{
	auto arc = [](Vec q)
	{
		float d = sdRing(q, {16.0f, 12.0f}, 4.5f, 2.2f);
		// Open at the lower left, where the stem comes down.
		return (q.y > 12.0f && q.x < 16.5f) ? 1.0f : d;
	};
	fill(out, p, arc, s.accent);
	fill(
		out, p,
		[](Vec q) {
			return sdSegment(q, {16.0f, 16.5f}, {16.0f, 19.0f}, 1.1f);
		},
		s.accent);
	fill(
		out, p,
		[](Vec q) {
			return sdCircle(q, {16.0f, 23.5f}, 1.5f);
		},
		s.accent);
}

const std::map<std::string, Pictogram>& pictograms()
{
	static const std::map<std::string, Pictogram> table = {
		{"nozzle", nozzle},   {"cell", cell},     {"warpring", warpRing}, {"plates", plates},
		{"bubble", bubble},   {"chip", chip},     {"barrel", barrel},     {"rack", rack},
		{"missile", missile}, {"shells", shells}, {"crate", crate},       {"medcrate", medCrate},
		{"droplet", droplet}, {"gear", gear},     {"gem", gem},           {"canister", canister},
		{"rock", rock},       {"ingot", ingot},   {"case", caseIcon},     {"emptyslot", emptySlot},
		{"noicon", noIcon},
	};
	return table;
}

unsigned char toByte(float v)
{
	return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Paints the icon into RGBA bytes, bottom row first as the TGA holds them.
std::vector<unsigned char> paint(const Pictogram& pictogram, const Style& style)
{
	std::vector<unsigned char> pixels(SIZE * SIZE * 4);
	for (int y = 0; y < SIZE; y++)
	{
		for (int x = 0; x < SIZE; x++)
		{
			// Premultiplied sums of the samples, so soft edges keep their colour.
			float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
			for (int sy = 0; sy < SUBSAMPLES; sy++)
			{
				for (int sx = 0; sx < SUBSAMPLES; sx++)
				{
					Vec p = {static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SUBSAMPLES,
							 static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SUBSAMPLES};
					Sample sample;
					tile(sample, p, style);
					float tileAlpha = sample.a;
					pictogram(sample, p, style);
					tierPips(sample, p, style);
					// Nothing is drawn outside the tile's rounded corners.
					sample.a = std::min(sample.a, tileAlpha);
					r += std::min(sample.r, 1.0f) * sample.a;
					g += std::min(sample.g, 1.0f) * sample.a;
					b += std::min(sample.b, 1.0f) * sample.a;
					a += sample.a;
				}
			}
			unsigned char* out = &pixels[((SIZE - 1 - y) * SIZE + x) * 4];
			float n = SUBSAMPLES * SUBSAMPLES;
			out[0] = a > 0.0f ? toByte(r / a) : 0;
			out[1] = a > 0.0f ? toByte(g / a) : 0;
			out[2] = a > 0.0f ? toByte(b / a) : 0;
			out[3] = toByte(a / n);
		}
	}
	return pixels;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 10 || pictograms().count(argv[2]) == 0)
	{
		std::string names;
		for (const auto& entry : pictograms())
		{
			names += " " + entry.first;
		}
		std::fprintf(stderr, "usage: %s <out.tga> <pictogram> <tile r g b> <accent r g b> <tier 0-5>\npictograms:%s\n",
					 argv[0], names.c_str());
		return 2;
	}
	auto value = [argv](int i) { return static_cast<float>(std::atof(argv[i])); };
	Style style = {
		{value(3), value(4), value(5)}, {value(6), value(7), value(8)}, std::clamp(std::atoi(argv[9]), 0, 5)};
	std::vector<unsigned char> pixels = paint(pictograms().at(argv[2]), style);
	return VYXFileLoader::saveTGA(argv[1], SIZE, SIZE, 4, pixels.data()) ? 0 : 1;
}
