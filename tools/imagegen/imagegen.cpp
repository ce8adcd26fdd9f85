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
//   beam     r g b                     a beam seen from the side: a white-hot core
//                                      along the middle column (u = 0.5) that
//                                      fades through the colour to transparent at
//                                      the left and right edges; every row alike
// All but gradient are RGBA with the shape in the alpha channel.
#include "VYXFileLoader.h"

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

// The beam profile at a distance d from the middle column (0) to the left
// or right edge (1): the white share of the colour and the alpha.
void beamProfile(float d, float* white, float* alpha)
{
	float core = std::exp(-(d / 0.12f) * (d / 0.12f));
	float glow = (1.0f - d) * (1.0f - d);
	*white = core;
	*alpha = std::fmin(1.0f, core + 0.85f * glow * (1.0f - d));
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
	};
	return table;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc < 5 || shapes().count(argv[2]) == 0)
	{
		std::fprintf(stderr,
					 "usage: %s <out.tga> <solid|gradient|disc|glow|ring|beam> <width> <height> [<values>...]\n",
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
