// imagegen.cpp
// Build-time tool: draws a procedural image and writes it as a TGA with the
// engine's own writer.
//
//   vantrel_imagegen <out.tga> <shape> <width> <height> [<values>...]
//
// Shapes (colours are r g b from 0 to 1; sizes are fractions of the image's
// half-width, so a shape scales with the image):
//   solid    r g b a                   every pixel the colour, with alpha a
//   gradient r1 g1 b1 r2 g2 b2         opaque, r1.. at the bottom row to r2.. at the top
//   disc     r g b                     an anti-aliased filled circle filling the image
//   glow     r g b falloff             a round glow, alpha (1 - distance)^falloff
//   ring     r g b radius width        a soft ring of that radius and width
//   panel    r g b seed                an opaque cargo-container side: a steel frame with
//                                      rivets, ribbed sheet metal in the colour, a yellow and
//                                      black chevron band, an id plate and grime from the seed
//   rock     r g b seed                opaque cratered rock in colour r g b, laid out as
//                                      a sphere map (u round the equator, v pole to pole)
//   rocksprite r g b seed              a shaded rock whose rough silhouette fills about
//                                      two thirds of the half-width
//   beam     r g b                     a beam seen from the side: a white-hot core
//                                      along the middle column (u = 0.5) that
//                                      fades through the colour to transparent at
//                                      the left and right edges; every row alike
//   streaks  r g b seed                pale streaks of light running up the image (v), as on
//                                      the inside of a tunnel: each streak breaks into long
//                                      dashes, soft in alpha, over a faint haze; seamless
//                                      left to right and bottom to top, so it wraps round a
//                                      tube and copies of the tube join end to end
// All but gradient, rock and panel are RGBA with the shape in the alpha channel.
#include "VYXFileLoader.h"
#include "tools/common/ToolNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
struct Canvas
{
	int w = 0;
	int h = 0;
	int bpp = 4;
	std::vector<unsigned char> px;
};

unsigned char toByte(float v)
{
	if (v <= 0.0f)
	{
		return 0;
	}
	if (v >= 1.0f)
	{
		return 255;
	}
	return static_cast<unsigned char>(v * 255.0f + 0.5f);
}

// Distance of the centre of pixel (x, y) from the image centre, in units of
// the half-width (1 at the middle of the left and right edges).
float radius(const Canvas& c, int x, int y)
{
	float hx = static_cast<float>(c.w) / 2.0f;
	float hy = static_cast<float>(c.h) / 2.0f;
	float dx = (static_cast<float>(x) + 0.5f - hx) / hx;
	float dy = (static_cast<float>(y) + 0.5f - hy) / hy;
	return std::sqrt(dx * dx + dy * dy);
}

// Fills every pixel with colour (r, g, b) and the alpha the shape gives it.
void fillAlpha(Canvas& c, float r, float g, float b, const std::function<float(int, int)>& alpha)
{
	c.bpp = 4;
	c.px.resize(static_cast<size_t>(c.w) * c.h * 4);
	for (int y = 0; y < c.h; y++)
	{
		for (int x = 0; x < c.w; x++)
		{
			unsigned char* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
			p[0] = toByte(r);
			p[1] = toByte(g);
			p[2] = toByte(b);
			p[3] = toByte(alpha(x, y));
		}
	}
}

// Craters scattered over a unit sphere: centre directions and angular radii.
struct Crater
{
	point3df centre;
	float radius;
};

std::vector<Crater> scatterCraters(unsigned int seed, int count)
{
	std::vector<Crater> craters;
	for (int i = 0; i < count; i++)
	{
		float u = toolnoise::lattice(i, 1, 0, seed), v = toolnoise::lattice(i, 2, 0, seed);
		float lon = 6.2831853f * u, y = 2.0f * v - 1.0f, r = std::sqrt(1.0f - y * y);
		float size = 0.08f + 0.27f * toolnoise::lattice(i, 3, 0, seed) * toolnoise::lattice(i, 4, 0, seed);
		craters.push_back({{r * std::sin(lon), y, r * std::cos(lon)}, size});
	}
	return craters;
}

// Brightness of rock at point p of the unit sphere, around 1: mottled
// fractal noise, dark cracks, and craters with dark floors and bright rims.
float rockShade(point3df p, const std::vector<Crater>& craters, unsigned int seed)
{
	float mottle = toolnoise::fractal3(p.x * 3.0f + 7.0f, p.y * 3.0f, p.z * 3.0f, 5, seed);
	float shade = 0.68f + 0.6f * mottle;
	float crack = 1.0f - std::fabs(2.0f * toolnoise::fractal3(p.x * 5.0f, p.y * 5.0f, p.z * 5.0f, 3, seed + 9) - 1.0f);
	if (crack > 0.975f)
	{
		shade *= 0.7f + 12.0f * (1.0f - crack);
	}
	for (const Crater& c : craters)
	{
		float cosine = p.x * c.centre.x + p.y * c.centre.y + p.z * c.centre.z;
		float t = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) / c.radius;
		if (t < 0.85f)
		{
			shade *= 0.72f + 0.28f * (t / 0.85f) * (t / 0.85f);
		}
		else if (t < 1.15f)
		{
			shade *= 1.0f + 0.18f * (1.0f - std::fabs(t - 1.0f) / 0.15f);
		}
	}
	// Fine grain.
	shade *= 0.9f + 0.2f * toolnoise::value3(p.x * 40.0f, p.y * 40.0f, p.z * 40.0f, seed + 5);
	return shade;
}

// Rock colour: the base colour, a little warmer where the second noise is high.
point3df rockColour(point3df base, point3df p, unsigned int seed)
{
	float warm = toolnoise::fractal3(p.x * 2.0f, p.y * 2.0f + 3.0f, p.z * 2.0f, 3, seed + 17);
	return {base.x * (0.9f + 0.25f * warm), base.y * (0.92f + 0.12f * warm), base.z * (0.98f - 0.1f * warm)};
}

// The beam profile at a distance d from the middle column (0) to the left
// or right edge (1): the white share of the colour and the alpha.
void beamProfile(float d, float* white, float* alpha)
{
	float core = std::exp(-(d / 0.12f) * (d / 0.12f));
	float glow = (1.0f - d) * (1.0f - d);
	*white = core;
	*alpha = std::fmin(1.0f, core + 0.85f * glow * (1.0f - d));
}

struct RGBf
{
	float r, g, b;
};

RGBf mix(RGBf a, RGBf b, float t)
{
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

RGBf shade(RGBf c, float k)
{
	return {c.r * k, c.g * k, c.b * k};
}

float smoothStep(float e0, float e1, float x)
{
	float t = std::min(1.0f, std::max(0.0f, (x - e0) / (e1 - e0)));
	return t * t * (3.0f - 2.0f * t);
}

// The colour of one point (u, v in 0..1, v up) of the container side.
RGBf panelColour(float u, float v, RGBf paint, unsigned int seed)
{
	const RGBf steel = {0.30f, 0.33f, 0.38f};
	const RGBf stripeYellow = {0.96f, 0.76f, 0.16f};
	const RGBf stripeBlack = {0.10f, 0.10f, 0.12f};
	const float frame = 0.085f;
	// Distance inside the frame's inner edge (negative on the frame itself).
	float inner = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)) - frame;
	RGBf c;
	if (inner < 0.0f)
	{
		// The frame: lit along its outer rim and its upper and left sides.
		float rim = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
		c = shade(steel, rim < 0.012f ? 1.35f : 1.0f);
		// Rivets at the corners and the middles of the frame.
		for (float ru : {frame / 2, 0.5f, 1.0f - frame / 2})
		{
			for (float rv : {frame / 2, 0.5f, 1.0f - frame / 2})
			{
				float du = u - ru, dv = v - rv;
				float d = std::sqrt(du * du + dv * dv);
				if (d < 0.018f)
				{
					c = shade(steel, 1.5f + 14.0f * (dv - du));
				}
			}
		}
	}
	else
	{
		// Sheet metal between the frame: vertical ribs catching the light on one side.
		float pu = (u - frame) / (1.0f - 2.0f * frame);
		float rib = std::sin(pu * 7.0f * 6.2831853f);
		c = shade(paint, 0.86f + 0.14f * rib);
		// A groove where the sheet meets the frame.
		c = shade(c, 0.45f + 0.55f * smoothStep(0.0f, 0.015f, inner));
		// The chevron band across the middle, outlined in black.
		float band = std::fabs(v - 0.5f);
		if (band < 0.1f)
		{
			float phase = pu * 6.0f + std::fabs(v - 0.5f) * 5.0f;
			c = (phase - std::floor(phase)) < 0.5f ? stripeYellow : stripeBlack;
			if (band > 0.088f)
			{
				c = stripeBlack;
			}
		}
		// An id plate in the upper left with three lines of stencilled marks.
		float pu0 = 0.16f, pu1 = 0.44f, pv0 = 0.70f, pv1 = 0.84f;
		if (u > pu0 && u < pu1 && v > pv0 && v < pv1)
		{
			c = {0.82f, 0.82f, 0.78f};
			float line = (v - pv0) / (pv1 - pv0) * 3.0f;
			float lf = line - std::floor(line);
			float mark = std::sin(u * 180.0f) * std::sin(u * 47.0f);
			if (lf > 0.35f && lf < 0.7f && mark > -0.2f && u < pu1 - 0.02f && u > pu0 + 0.02f)
			{
				c = {0.15f, 0.15f, 0.17f};
			}
		}
	}
	// Grime: blotches of dark brown, heavier towards the bottom and the edges,
	// and fine speckles of worn paint.
	const RGBf dirt = {0.20f, 0.16f, 0.12f};
	float blotch = toolnoise::fractal3(u * 7.0f, v * 7.0f, 0.5f, 3, seed);
	float edge = 1.0f - std::min(1.0f, 8.0f * std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)));
	float grime = smoothStep(0.45f, 0.8f, blotch + 0.35f * (1.0f - v) * (1.0f - v) + 0.2f * edge) * 0.45f;
	c = mix(c, dirt, grime);
	float speck = toolnoise::lattice(static_cast<int>(u * 512.0f), static_cast<int>(v * 512.0f), 0, seed + 7);
	if (speck > 0.985f)
	{
		c = shade(c, 1.3f);
	}
	return c;
}

void drawPanel(Canvas& c, const std::vector<float>& v)
{
	c.bpp = 3;
	c.px.resize(static_cast<size_t>(c.w) * c.h * 3);
	RGBf paint = {v[0], v[1], v[2]};
	unsigned int seed = static_cast<unsigned int>(v[3]);
	for (int y = 0; y < c.h; y++)
	{
		for (int x = 0; x < c.w; x++)
		{
			float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w);
			float vv = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h);
			RGBf col = panelColour(u, vv, paint, seed);
			unsigned char* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 3];
			p[0] = toByte(col.r);
			p[1] = toByte(col.g);
			p[2] = toByte(col.b);
		}
	}
}

// The streaks image: every streak sits at a random column with its own width
// and brightness; its dashes come from noise sampled round a circle as v runs
// from 0 to 1, so the bottom and top rows meet. Distances across wrap too.
void drawStreaks(Canvas& c, const std::vector<float>& v)
{
	const unsigned int seed = static_cast<unsigned int>(v[3]);
	const int count = 40;
	struct Streak
	{
		float u, width, bright, phase;
	};
	std::vector<Streak> streaks;
	for (int i = 0; i < count; i++)
	{
		// Mostly fine threads, a few broad soft bands.
		float k = toolnoise::lattice(i, 2, 1, seed);
		float w = 0.004f + (k > 0.85f ? 0.03f : 0.008f) * toolnoise::lattice(i, 3, 1, seed);
		streaks.push_back({toolnoise::lattice(i, 1, 1, seed), w, 0.35f + 0.65f * toolnoise::lattice(i, 4, 1, seed),
						   40.0f * toolnoise::lattice(i, 5, 1, seed)});
	}
	std::vector<float> light(static_cast<size_t>(c.w) * c.h, 0.0f);
	for (int y = 0; y < c.h; y++)
	{
		float a = 6.2831853f * (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h);
		float cy = std::cos(a), sy = std::sin(a);
		for (const Streak& s : streaks)
		{
			// Dashes: long bright runs and dim gaps along the streak.
			float n = toolnoise::fractal3(cy * 0.9f + s.phase, sy * 0.9f, s.phase, 2, seed + 31);
			float dash = 0.1f + 0.9f * smoothStep(0.4f, 0.65f, n);
			for (int x = 0; x < c.w; x++)
			{
				float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w);
				float d = std::fabs(u - s.u);
				d = std::min(d, 1.0f - d) / s.width;
				if (d < 4.0f)
				{
					light[static_cast<size_t>(y) * c.w + x] += s.bright * dash * std::exp(-d * d);
				}
			}
		}
	}
	c.bpp = 4;
	c.px.resize(static_cast<size_t>(c.w) * c.h * 4);
	for (int y = 0; y < c.h; y++)
	{
		float a = 6.2831853f * (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h);
		for (int x = 0; x < c.w; x++)
		{
			float u = 6.2831853f * (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w);
			// A faint haze, wrapped in both directions by sampling on a torus.
			float haze = toolnoise::fractal3(std::cos(u) * 2.0f + std::cos(a) * 0.8f, std::sin(u) * 2.0f,
											 std::sin(a) * 0.8f + 5.0f, 3, seed + 7);
			float l = light[static_cast<size_t>(y) * c.w + x];
			float alpha = std::min(1.0f, 0.9f * l + 0.12f * haze);
			// The brightest cores run whiter than the colour.
			float white = std::min(1.0f, std::max(0.0f, l - 0.8f));
			unsigned char* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
			p[0] = toByte(v[0] + (1.0f - v[0]) * white);
			p[1] = toByte(v[1] + (1.0f - v[1]) * white);
			p[2] = toByte(v[2] + (1.0f - v[2]) * white);
			p[3] = toByte(alpha);
		}
	}
}

using Shape = std::function<void(Canvas&, const std::vector<float>&)>;

struct ShapeInfo
{
	size_t values;
	Shape draw;
};

const std::map<std::string, ShapeInfo>& shapes()
{
	static const std::map<std::string, ShapeInfo> table = {
		{"solid",
		 {4, [](Canvas& c, const std::vector<float>& v)
		  { fillAlpha(c, v[0], v[1], v[2], [&](int, int) { return v[3]; }); }}},
		{"gradient",
		 {6,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  c.bpp = 3;
			  c.px.resize(static_cast<size_t>(c.w) * c.h * 3);
			  for (int y = 0; y < c.h; y++)
			  {
				  float t = c.h > 1 ? static_cast<float>(y) / static_cast<float>(c.h - 1) : 0.0f;
				  for (int x = 0; x < c.w; x++)
				  {
					  for (int ch = 0; ch < 3; ch++)
					  {
						  c.px[(static_cast<size_t>(y) * c.w + x) * 3 + ch] = toByte(v[ch] + (v[ch + 3] - v[ch]) * t);
					  }
				  }
			  }
		  }}},
		{"disc",
		 {3,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  // One pixel of soft edge at the rim.
			  float edge = 2.0f / static_cast<float>(c.w);
			  fillAlpha(c, v[0], v[1], v[2], [&](int x, int y) { return (1.0f - radius(c, x, y)) / edge + 0.5f; });
		  }}},
		{"glow",
		 {4,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  fillAlpha(c, v[0], v[1], v[2],
						[&](int x, int y)
						{
							float d = 1.0f - radius(c, x, y);
							return d <= 0.0f ? 0.0f : std::pow(d, v[3]);
						});
		  }}},
		{"ring",
		 {5,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  fillAlpha(c, v[0], v[1], v[2],
						[&](int x, int y)
						{
							float d = std::fabs(radius(c, x, y) - v[3]) / (v[4] / 2.0f);
							return d >= 1.0f ? 0.0f : 0.5f + 0.5f * std::cos(d * 3.14159265f);
						});
		  }}},
		{"rock",
		 {4,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  // Each pixel samples the sphere point it is mapped to, so the
			  // left and right edges meet without a seam.
			  unsigned int seed = static_cast<unsigned int>(v[3]);
			  std::vector<Crater> craters = scatterCraters(seed, 22);
			  c.bpp = 3;
			  c.px.resize(static_cast<size_t>(c.w) * c.h * 3);
			  for (int y = 0; y < c.h; y++)
			  {
				  float lat = 3.1415927f * ((static_cast<float>(y) + 0.5f) / static_cast<float>(c.h)) - 1.5707963f;
				  for (int x = 0; x < c.w; x++)
				  {
					  float lon = 6.2831853f * (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w);
					  point3df p = {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
					  point3df col = rockColour({v[0], v[1], v[2]}, p, seed) * rockShade(p, craters, seed);
					  unsigned char* out = &c.px[(static_cast<size_t>(y) * c.w + x) * 3];
					  out[0] = toByte(col.x);
					  out[1] = toByte(col.y);
					  out[2] = toByte(col.z);
				  }
			  }
		  }}},
		{"rocksprite",
		 {4,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  unsigned int seed = static_cast<unsigned int>(v[3]);
			  std::vector<Crater> craters = scatterCraters(seed, 14);
			  c.bpp = 4;
			  c.px.resize(static_cast<size_t>(c.w) * c.h * 4);
			  float edge = 3.0f / static_cast<float>(c.w);
			  for (int y = 0; y < c.h; y++)
			  {
				  for (int x = 0; x < c.w; x++)
				  {
					  float px = 2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w) - 1.0f;
					  float py = 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h) - 1.0f;
					  float rho = std::sqrt(px * px + py * py);
					  float theta = std::atan2(py, px);
					  // The outline wanders around two thirds of the half-width.
					  float lump = toolnoise::fractal3(std::cos(theta) * 1.6f, std::sin(theta) * 1.6f, 0.3f, 4, seed);
					  float outline = 0.667f * (0.7f + 0.6f * lump);
					  float alpha = (outline - rho) / edge + 0.5f;
					  float t = std::fmin(rho / outline, 1.0f);
					  float z = std::sqrt(std::fmax(0.0f, 1.0f - t * t));
					  point3df p = normal3d({px / outline, py / outline, z});
					  // Limb darkening, and a soft light from the upper left.
					  float light = 0.45f + 0.45f * z + 0.2f * (p.y - p.x) * 0.5f;
					  point3df col = rockColour({v[0], v[1], v[2]}, p, seed) * (light * rockShade(p, craters, seed));
					  unsigned char* out = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
					  out[0] = toByte(col.x);
					  out[1] = toByte(col.y);
					  out[2] = toByte(col.z);
					  out[3] = toByte(alpha);
				  }
			  }
		  }}},
		{"beam",
		 {3,
		  [](Canvas& c, const std::vector<float>& v)
		  {
			  c.bpp = 4;
			  c.px.resize(static_cast<size_t>(c.w) * c.h * 4);
			  for (int x = 0; x < c.w; x++)
			  {
				  float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w);
				  float white = 0.0f;
				  float alpha = 0.0f;
				  beamProfile(std::fabs(u - 0.5f) * 2.0f, &white, &alpha);
				  for (int y = 0; y < c.h; y++)
				  {
					  unsigned char* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
					  for (int ch = 0; ch < 3; ch++)
					  {
						  p[ch] = toByte(v[ch] + (1.0f - v[ch]) * white);
					  }
					  p[3] = toByte(alpha);
				  }
			  }
		  }}},
		{"panel", {4, drawPanel}},
		{"streaks", {4, drawStreaks}},
	};
	return table;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc < 5 || shapes().count(argv[2]) == 0)
	{
		std::fprintf(
			stderr,
			"usage: %s <out.tga> <solid|gradient|disc|glow|ring|rock|rocksprite|beam|panel|streaks> <width> <height> "
			"[<values>...]\n",
			argv[0]);
		return 2;
	}
	const ShapeInfo& shape = shapes().at(argv[2]);
	Canvas canvas;
	canvas.w = std::atoi(argv[3]);
	canvas.h = std::atoi(argv[4]);
	std::vector<float> values;
	for (int i = 5; i < argc; i++)
	{
		values.push_back(static_cast<float>(std::atof(argv[i])));
	}
	if (canvas.w <= 0 || canvas.h <= 0 || values.size() != shape.values)
	{
		std::fprintf(stderr, "imagegen: %s needs a positive size and %zu values\n", argv[2], shape.values);
		return 2;
	}
	shape.draw(canvas, values);
	return VYXFileLoader::saveTGA(argv[1], canvas.w, canvas.h, canvas.bpp, canvas.px.data()) ? 0 : 1;
}
