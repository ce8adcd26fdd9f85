// spacegen.cpp
// Build-time tool: paints the game's space imagery with the game's own
// procedural texture code and writes it below the asset folder.
//
//   vantrel_spacegen <out> <recipe> [<values>...]
//
// Recipes:
//   nebula <seed>        a 512 x 512 RGB nebula: the generator seeded with
//                        <seed>, then the game's nebulatex(512, 512, 0)
//   list <name>...       a text file of the names, one a line (LF)
//
// Planet and star surfaces: w x h RGB sphere maps (x round the equator, y
// from pole to pole, wrapping horizontally), from the game's surface
// generators or from recipes of their own over its spherical noise; <size>
// is the noise sphere's radius (larger: finer features).
//   earth <w> <h>        the game's earthtex: oceans, continents and clouds
//   mars <w> <h>         the game's marstex: a dusty red world
//   gas <w> <h>          the game's gastex: cream and rust bands
//   ice <w> <h> <size>   glaciers with deep blue crevasses
//   lava <w> <h> <size>  black basalt split by glowing rivers of lava
//   jungle <w> <h> <size> teal seas, green and ochre land under thin cloud
//   bands <w> <h> <size> <r g b> x3  a gas giant in three colours, the bands
//                        stirred by turbulence
//   star <w> <h> <size>  a star's glowing granulated surface
//   moon <w> <h> <seed> <r g b>  grey dust with craters, tinted r g b
// Halos: <size> x <size> RGBA images drawn over a body on a camera-facing
// quad. The body's limb lies at 1 / <reach> of the half-width.
//   corona <size> <reach> <r g b>  a star's glow: bright at the limb, fading
//                        outward in uneven streamers; dimmer over the disc
//   rim <size> <reach>   an atmosphere's rim: a thin white band at the limb,
//                        black (no light added) over the disc and outside
#include "Support/perlin.h"
#include "Support/proctex.h"
#include "Support/rnghelper.h"
#include "VYXFileLoader.h"
#include "primitives.h"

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
using Args = std::vector<std::string>;

struct Recipe
{
	// Number of values the recipe takes; -1 for one or more.
	int values;
	std::function<bool(const char* out, const Args& values)> make;
};

bool parseSeed(const std::string& text, unsigned int& seed)
{
	char* end = nullptr;
	unsigned long v = std::strtoul(text.c_str(), &end, 10);
	if (text.empty() || *end != '\0' || v > 0xFFFFFFFFul)
	{
		std::fprintf(stderr, "spacegen: \"%s\" is not a seed\n", text.c_str());
		return false;
	}
	seed = static_cast<unsigned int>(v);
	return true;
}

bool makeNebula(const char* out, const Args& values)
{
	unsigned int seed = 0;
	if (!parseSeed(values[0], seed))
	{
		return false;
	}
	seedRNG(seed);
	std::vector<unsigned char> rgb = nebulatex(512, 512, 0);
	return !rgb.empty() && VYXFileLoader::saveTGA(out, 512, 512, 3, rgb.data());
}

bool makeList(const char* out, const Args& values)
{
	FILE* file = std::fopen(out, "wb");
	if (!file)
	{
		std::fprintf(stderr, "spacegen: could not write %s\n", out);
		return false;
	}
	for (const std::string& name : values)
	{
		std::fprintf(file, "%s\n", name.c_str());
	}
	return std::fclose(file) == 0;
}

bool parseNumbers(const Args& values, size_t first, std::vector<float>& out)
{
	for (size_t i = first; i < values.size(); i++)
	{
		char* end = nullptr;
		double v = std::strtod(values[i].c_str(), &end);
		if (values[i].empty() || *end != '\0' || !(v > -1e6 && v < 1e6))
		{
			std::fprintf(stderr, "spacegen: \"%s\" is not a number\n", values[i].c_str());
			return false;
		}
		out.push_back(static_cast<float>(v));
	}
	return true;
}

// An image size from the first values; false unless both are from 8 to 4096.
bool parseSize(const Args& values, int& w, int& h)
{
	w = std::atoi(values[0].c_str());
	h = std::atoi(values[1].c_str());
	if (w < 8 || h < 8 || w > 4096 || h > 4096)
	{
		std::fprintf(stderr, "spacegen: %s x %s is not an image size\n", values[0].c_str(), values[1].c_str());
		return false;
	}
	return true;
}

struct Rgb
{
	float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t)
{
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb a, float k)
{
	return {a.r * k, a.g * k, a.b * k};
}

// A colour ramp: stops at increasing positions from 0 to 1.
struct Stop
{
	float at;
	Rgb colour;
};

Rgb ramp(const std::vector<Stop>& stops, float t)
{
	if (t <= stops.front().at)
	{
		return stops.front().colour;
	}
	for (size_t i = 1; i < stops.size(); i++)
	{
		if (t <= stops[i].at)
		{
			float f = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
			return mix(stops[i - 1].colour, stops[i].colour, f);
		}
	}
	return stops.back().colour;
}

float smoothstep(float e0, float e1, float x)
{
	float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
	return t * t * (3.0f - 2.0f * t);
}

// Near 1 along the noise's zero crossings (value 0.5): thin winding lines,
// as wide as the band from lo to hi leaves them.
float ridge(float v, float lo, float hi)
{
	return smoothstep(lo, hi, 1.0f - std::fabs(2.0f * v - 1.0f));
}

// Spherical noise as values from 0 to 1.
std::vector<float> sphereNoise(int w, int h, int type, int detail, double radius)
{
	std::vector<unsigned char> bytes = perlin3d(w, h, type, detail, radius);
	std::vector<float> out(bytes.size());
	for (size_t i = 0; i < bytes.size(); i++)
	{
		out[i] = bytes[i] / 255.0f;
	}
	return out;
}

// The point of the unit sphere that pixel (x, y) shows, as perlin3d maps it.
point3df spherePoint(int x, int y, int w, int h)
{
	double theta = 3.14159265358979 * y / h;
	double phi = 2.0 * 3.14159265358979 * x / w;
	return {static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::sin(theta) * std::sin(phi)),
			static_cast<float>(std::cos(theta))};
}

bool saveRgb(const char* out, int w, int h, const std::vector<Rgb>& image)
{
	std::vector<unsigned char> bytes(image.size() * 3);
	for (size_t i = 0; i < image.size(); i++)
	{
		bytes[3 * i] = static_cast<unsigned char>(std::clamp(image[i].r, 0.0f, 1.0f) * 255.0f + 0.5f);
		bytes[3 * i + 1] = static_cast<unsigned char>(std::clamp(image[i].g, 0.0f, 1.0f) * 255.0f + 0.5f);
		bytes[3 * i + 2] = static_cast<unsigned char>(std::clamp(image[i].b, 0.0f, 1.0f) * 255.0f + 0.5f);
	}
	return VYXFileLoader::saveTGA(out, w, h, 3, bytes.data());
}

// One of the game's own surface generators.
bool makeSurface(const char* out, const Args& values, std::vector<unsigned char> (*generate)(int, int))
{
	int w, h;
	if (!parseSize(values, w, h))
	{
		return false;
	}
	std::vector<unsigned char> rgb = generate(w, h);
	return !rgb.empty() && VYXFileLoader::saveTGA(out, w, h, 3, rgb.data());
}

// A surface painted pixel by pixel from its noise layers.
bool makePainted(const char* out, const Args& values, size_t numbers,
				 const std::function<bool(int, int, const std::vector<float>&, std::vector<Rgb>&)>& paint)
{
	int w, h;
	std::vector<float> v;
	if (!parseSize(values, w, h) || !parseNumbers(values, 2, v) || v.size() != numbers)
	{
		return false;
	}
	std::vector<Rgb> image(static_cast<size_t>(w) * h);
	return paint(w, h, v, image) && saveRgb(out, w, h, image);
}

bool paintIce(int w, int h, const std::vector<float>& v, std::vector<Rgb>& image)
{
	std::vector<float> snow = sphereNoise(w, h, PERLIN_SUM, 8, v[0]);
	std::vector<float> cracks = sphereNoise(w, h, PERLIN_SUM, 6, v[0] * 2.5);
	const std::vector<Stop> stops = {
		{0.35f, {0.62f, 0.72f, 0.82f}}, {0.5f, {0.84f, 0.9f, 0.95f}}, {0.65f, {0.97f, 0.98f, 1.0f}}};
	for (size_t i = 0; i < image.size(); i++)
	{
		Rgb c = ramp(stops, snow[i]);
		image[i] = mix(c, {0.1f, 0.28f, 0.55f}, 0.75f * ridge(cracks[i], 0.9f, 0.97f));
	}
	return true;
}

bool paintLava(int w, int h, const std::vector<float>& v, std::vector<Rgb>& image)
{
	std::vector<float> rock = sphereNoise(w, h, PERLIN_SUM, 8, v[0]);
	std::vector<float> flow = sphereNoise(w, h, PERLIN_SUM, 7, v[0] * 1.5);
	const std::vector<Stop> basalt = {
		{0.35f, {0.08f, 0.07f, 0.07f}}, {0.6f, {0.22f, 0.18f, 0.16f}}, {0.75f, {0.35f, 0.3f, 0.27f}}};
	const std::vector<Stop> lava = {
		{0.0f, {0.5f, 0.06f, 0.0f}}, {0.5f, {1.0f, 0.4f, 0.05f}}, {1.0f, {1.0f, 0.85f, 0.35f}}};
	for (size_t i = 0; i < image.size(); i++)
	{
		float river = ridge(flow[i], 0.86f, 0.97f);
		image[i] = mix(ramp(basalt, rock[i]), ramp(lava, river), river);
	}
	return true;
}

bool paintJungle(int w, int h, const std::vector<float>& v, std::vector<Rgb>& image)
{
	std::vector<float> height = sphereNoise(w, h, PERLIN_SUM, 9, v[0]);
	std::vector<float> wet = sphereNoise(w, h, PERLIN_SUM, 5, v[0] * 2.0);
	std::vector<float> cloud = sphereNoise(w, h, PERLIN_SUM, 6, v[0] * 2.7);
	const std::vector<Stop> sea = {{0.3f, {0.02f, 0.18f, 0.25f}}, {0.5f, {0.05f, 0.38f, 0.42f}}};
	const std::vector<Stop> land = {{0.5f, {0.75f, 0.7f, 0.45f}},
									{0.54f, {0.2f, 0.45f, 0.12f}},
									{0.7f, {0.1f, 0.3f, 0.08f}},
									{0.8f, {0.45f, 0.4f, 0.3f}}};
	for (size_t i = 0; i < image.size(); i++)
	{
		Rgb c = height[i] < 0.5f ? ramp(sea, height[i]) : ramp(land, height[i]);
		if (height[i] >= 0.5f)
		{
			// Dry country turns ochre.
			c = mix(c, {0.6f, 0.5f, 0.25f}, 0.6f * smoothstep(0.5f, 0.35f, wet[i]));
		}
		image[i] = mix(c, {0.95f, 0.97f, 1.0f}, 0.85f * smoothstep(0.55f, 0.72f, cloud[i]));
	}
	return true;
}

bool paintBands(int w, int h, const std::vector<float>& v, std::vector<Rgb>& image)
{
	std::vector<float> wide = sphereNoise(w, h, PERLIN_MARBLE, 6, v[0]);
	std::vector<float> fine = sphereNoise(w, h, PERLIN_MARBLE, 8, v[0] * 2.3);
	std::vector<float> swirl = sphereNoise(w, h, PERLIN_TURBULENCE, 6, v[0] * 1.7);
	const Rgb a = {v[1], v[2], v[3]}, b = {v[4], v[5], v[6]}, c = {v[7], v[8], v[9]};
	const std::vector<Stop> stops = {{0.1f, a}, {0.45f, b}, {0.6f, b}, {0.9f, c}};
	for (size_t i = 0; i < image.size(); i++)
	{
		float t = 0.65f * wide[i] + 0.35f * fine[i];
		Rgb col = ramp(stops, t);
		image[i] = scaled(col, 0.85f + 0.3f * swirl[i]);
	}
	return true;
}

bool paintStar(int w, int h, const std::vector<float>& v, std::vector<Rgb>& image)
{
	std::vector<float> cells = sphereNoise(w, h, PERLIN_TURBULENCE, 8, v[0]);
	std::vector<float> spots = sphereNoise(w, h, PERLIN_SUM, 4, v[0] * 0.4);
	const std::vector<Stop> stops = {{0.0f, {1.0f, 0.62f, 0.2f}},
									 {0.35f, {1.0f, 0.8f, 0.38f}},
									 {0.7f, {1.0f, 0.93f, 0.7f}},
									 {1.0f, {1.0f, 1.0f, 0.92f}}};
	for (size_t i = 0; i < image.size(); i++)
	{
		// Granules bright at their centres, with darker faculae here and there.
		float t = 1.0f - cells[i] * 1.6f + 0.3f;
		Rgb col = ramp(stops, std::clamp(t, 0.0f, 1.0f));
		image[i] = scaled(col, 1.0f - 0.2f * smoothstep(0.68f, 0.8f, spots[i]));
	}
	return true;
}

bool makeMoon(const char* out, const Args& values)
{
	int w, h;
	std::vector<float> v;
	if (!parseSize(values, w, h) || !parseNumbers(values, 2, v) || v.size() != 4)
	{
		return false;
	}
	seedRNG(static_cast<unsigned int>(v[0]));
	std::vector<float> dust = sphereNoise(w, h, PERLIN_SUM, 8, 2.0 + 0.1 * v[0]);
	std::vector<float> maria = sphereNoise(w, h, PERLIN_SUM, 3, 1.2 + 0.1 * v[0]);
	struct Crater
	{
		point3df centre;
		float radius;
	};
	std::vector<Crater> craters;
	for (int i = 0; i < 40; i++)
	{
		float z = 2.0f * randp() - 1.0f, a = 6.2831853f * randp(), s = std::sqrt(1.0f - z * z);
		float r = 0.03f + 0.22f * randp() * randp();
		craters.push_back({{s * std::cos(a), s * std::sin(a), z}, r});
	}
	std::vector<Rgb> image(static_cast<size_t>(w) * h);
	const Rgb tint = {v[1], v[2], v[3]};
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			size_t i = static_cast<size_t>(y) * w + x;
			point3df p = spherePoint(x, y, w, h);
			float shade = 0.55f + 0.5f * dust[i] - 0.25f * smoothstep(0.5f, 0.65f, maria[i]);
			for (const Crater& c : craters)
			{
				float d = std::acos(std::clamp(dot(p, c.centre), -1.0f, 1.0f)) / c.radius;
				if (d < 0.85f)
				{
					shade *= 0.8f + 0.2f * d * d;
				}
				else if (d < 1.3f)
				{
					shade *= 1.0f + 0.1f * (1.0f - std::fabs(d - 1.05f) / 0.25f);
				}
			}
			image[i] = scaled(tint, shade);
		}
	}
	return saveRgb(out, w, h, image);
}

// Halo images: distance of pixel (x, y) from the centre in half-widths.
float haloRadius(int x, int y, int size)
{
	float half = size / 2.0f;
	float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
	return std::sqrt(dx * dx + dy * dy);
}

bool saveRgba(const char* out, int size, const std::vector<Rgb>& colour, const std::vector<float>& alpha)
{
	std::vector<unsigned char> bytes(colour.size() * 4);
	for (size_t i = 0; i < colour.size(); i++)
	{
		bytes[4 * i] = static_cast<unsigned char>(std::clamp(colour[i].r, 0.0f, 1.0f) * 255.0f + 0.5f);
		bytes[4 * i + 1] = static_cast<unsigned char>(std::clamp(colour[i].g, 0.0f, 1.0f) * 255.0f + 0.5f);
		bytes[4 * i + 2] = static_cast<unsigned char>(std::clamp(colour[i].b, 0.0f, 1.0f) * 255.0f + 0.5f);
		bytes[4 * i + 3] = static_cast<unsigned char>(std::clamp(alpha[i], 0.0f, 1.0f) * 255.0f + 0.5f);
	}
	return VYXFileLoader::saveTGA(out, size, size, 4, bytes.data());
}

bool parseHalo(const Args& values, size_t numbers, int& size, std::vector<float>& v)
{
	size = std::atoi(values[0].c_str());
	if (size < 8 || size > 4096 || !parseNumbers(values, 1, v) || v.size() != numbers || v[0] < 1.0f)
	{
		std::fprintf(stderr, "spacegen: a halo needs a size from 8 to 4096 and a reach of 1 or more\n");
		return false;
	}
	return true;
}

bool makeCorona(const char* out, const Args& values)
{
	int size;
	std::vector<float> v;
	if (!parseHalo(values, 4, size, v))
	{
		return false;
	}
	const float limb = 1.0f / v[0];
	const Rgb tint = {v[1], v[2], v[3]};
	std::vector<Rgb> colour(static_cast<size_t>(size) * size);
	std::vector<float> alpha(colour.size());
	for (int y = 0; y < size; y++)
	{
		for (int x = 0; x < size; x++)
		{
			size_t i = static_cast<size_t>(y) * size + x;
			float r = haloRadius(x, y, size);
			float angle = std::atan2(y + 0.5f - size / 2.0f, x + 0.5f - size / 2.0f);
			// Streamers: the fall-off stretched unevenly round the disc.
			float streak = 0.5f + 0.5f * static_cast<float>(noise(std::cos(angle) * 3.0, std::sin(angle) * 3.0, 0.5));
			streak += 0.25f * static_cast<float>(noise(std::cos(angle) * 9.0, std::sin(angle) * 9.0, 2.5));
			float a;
			if (r < limb)
			{
				a = 0.3f + 0.7f * std::pow(r / limb, 6.0f);
			}
			else
			{
				float out = (r - limb) / (1.0f - limb);
				float reach = 0.12f + 0.25f * std::clamp(streak, 0.0f, 1.5f);
				a = std::exp(-out / reach) * (1.0f - smoothstep(0.8f, 1.0f, r));
			}
			colour[i] = mix({1.0f, 1.0f, 1.0f}, tint, std::clamp(r / limb - 0.8f, 0.0f, 1.0f));
			alpha[i] = a;
		}
	}
	return saveRgba(out, size, colour, alpha);
}

bool makeRim(const char* out, const Args& values)
{
	int size;
	std::vector<float> v;
	if (!parseHalo(values, 1, size, v))
	{
		return false;
	}
	const float limb = 1.0f / v[0];
	std::vector<Rgb> colour(static_cast<size_t>(size) * size);
	std::vector<float> alpha(colour.size());
	for (int y = 0; y < size; y++)
	{
		for (int x = 0; x < size; x++)
		{
			size_t i = static_cast<size_t>(y) * size + x;
			float r = haloRadius(x, y, size);
			// A haze just inside the limb, the brightest line on it, and a
			// fall to nothing well inside the quad's edge.
			float inside = smoothstep(limb * 0.86f, limb, r);
			float outside = 1.0f - smoothstep(limb, limb + (1.0f - limb) * 0.8f, r);
			float k = r < limb ? inside * inside : outside * outside;
			colour[i] = {k, k, k};
			alpha[i] = k;
		}
	}
	return saveRgba(out, size, colour, alpha);
}

const std::map<std::string, Recipe>& recipes()
{
	static const std::map<std::string, Recipe> table = {
		{"nebula", {1, makeNebula}},
		{"list", {-1, makeList}},
		{"earth", {2, [](const char* out, const Args& v) { return makeSurface(out, v, earthtex); }}},
		{"mars", {2, [](const char* out, const Args& v) { return makeSurface(out, v, marstex); }}},
		{"gas", {2, [](const char* out, const Args& v) { return makeSurface(out, v, gastex); }}},
		{"ice", {3, [](const char* out, const Args& v) { return makePainted(out, v, 1, paintIce); }}},
		{"lava", {3, [](const char* out, const Args& v) { return makePainted(out, v, 1, paintLava); }}},
		{"jungle", {3, [](const char* out, const Args& v) { return makePainted(out, v, 1, paintJungle); }}},
		{"bands", {12, [](const char* out, const Args& v) { return makePainted(out, v, 10, paintBands); }}},
		{"star", {3, [](const char* out, const Args& v) { return makePainted(out, v, 1, paintStar); }}},
		{"moon", {6, makeMoon}},
		{"corona", {5, makeCorona}},
		{"rim", {2, makeRim}},
	};
	return table;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc < 3 || recipes().count(argv[2]) == 0)
	{
		std::fprintf(stderr, "usage: %s <out> <recipe> [<values>...] (recipes: see spacegen.cpp)\n", argv[0]);
		return 2;
	}
	const Recipe& recipe = recipes().at(argv[2]);
	Args values(argv + 3, argv + argc);
	if (recipe.values >= 0 ? static_cast<int>(values.size()) != recipe.values : values.empty())
	{
		std::fprintf(stderr, "spacegen: %s takes %s\n", argv[2],
					 recipe.values >= 0 ? std::to_string(recipe.values).c_str() : "one or more values");
		return 2;
	}
	return recipe.make(argv[1], values) ? 0 : 1;
}
