// StationPaint.cpp
#include "StationPaint.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// Pixel rectangles of the materials (x, y from the bottom left, width,
// height) and the model units each one spans.
struct PixelRegion
{
	int x, y, w, h;
	float width, height;
	bool centreV;
};

const PixelRegion PIXEL_REGIONS[MAT_COUNT] = {
	{0, 256, 256, 256, 4.0f, 4.0f, false},  // hull plating
	{256, 384, 256, 128, 4.0f, 2.0f, true}, // trim with a hazard band
	{256, 256, 256, 128, 4.0f, 2.0f, true}, // window band
	{0, 0, 256, 256, 3.0f, 3.0f, false},    // solar cells
	{256, 0, 256, 128, 4.0f, 2.0f, false},  // city deck
	{256, 128, 128, 128, 2.0f, 2.0f, true}, // launch-bay mouth
	{384, 192, 128, 64, 2.0f, 1.0f, true},  // light strip
	{384, 128, 128, 64, 2.0f, 1.0f, false}, // dome glass
};

// Linear filtering reads neighbouring texels: keep UVs two texels inside.
AtlasRegion toAtlas(const PixelRegion& p)
{
	const float s = static_cast<float>(ATLAS_SIZE);
	return {(p.x + 2) / s, (p.y + 2) / s, (p.x + p.w - 2) / s, (p.y + p.h - 2) / s, p.width, p.height, p.centreV};
}

struct Random
{
	unsigned int state;
	unsigned int next()
	{
		state ^= state << 13;
		state ^= state >> 17;
		state ^= state << 5;
		return state;
	}
	float unit() { return static_cast<float>(next() & 0xFFFFFFu) / 16777216.0f; }
	int below(int n) { return static_cast<int>(next() % static_cast<unsigned int>(n)); }
};

float latticeValue(int x, int y, unsigned int seed)
{
	unsigned int n = static_cast<unsigned int>(x) * 374761393u + static_cast<unsigned int>(y) * 668265263u + seed;
	n = (n ^ (n >> 13)) * 1274126177u;
	return static_cast<float>((n ^ (n >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise in [0, 1] with cells of the given size in pixels.
float valueNoise(float x, float y, float cell, unsigned int seed)
{
	float fx = x / cell, fy = y / cell;
	int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
	float tx = fx - ix, ty = fy - iy;
	tx = tx * tx * (3 - 2 * tx);
	ty = ty * ty * (3 - 2 * ty);
	float a = latticeValue(ix, iy, seed), b = latticeValue(ix + 1, iy, seed);
	float c = latticeValue(ix, iy + 1, seed), d = latticeValue(ix + 1, iy + 1, seed);
	return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Float RGB canvases for the base and the glow map.
struct Canvas
{
	std::vector<point3df> base = std::vector<point3df>(ATLAS_SIZE * ATLAS_SIZE, point3df{0, 0, 0});
	std::vector<point3df> glow = std::vector<point3df>(ATLAS_SIZE * ATLAS_SIZE, point3df{0, 0, 0});
	point3df& at(int x, int y) { return base[y * ATLAS_SIZE + x]; }
	point3df& glowAt(int x, int y) { return glow[y * ATLAS_SIZE + x]; }
};

// Calls f(x, y, localX, localY) for every pixel of the rectangle.
void eachPixel(int x0, int y0, int w, int h, const std::function<void(int, int, int, int)>& f)
{
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			f(x0 + x, y0 + y, x, y);
		}
	}
}

// Grime: large soft blotches and fine grain, around 1.
float grime(int x, int y, unsigned int seed)
{
	return 0.88f + 0.14f * valueNoise(x, y, 24.0f, seed) + 0.06f * valueNoise(x, y, 3.0f, seed + 7);
}

// Splits a rectangle into plates, each a little lighter or darker, with a
// dark seam below and left and a bright edge above and right.
void plates(Canvas& c, const PixelRegion& r, point3df colour, Random& rnd, int x0, int y0, int w, int h, int depth)
{
	if (depth > 0 && (w > 40 || h > 40) && rnd.unit() < 0.92f)
	{
		bool vertical = w > h ? rnd.unit() < 0.8f : rnd.unit() < 0.2f;
		int span = vertical ? w : h;
		int cut = span / 4 + rnd.below(std::max(1, span / 2));
		cut = (cut / 8) * 8;
		if (cut >= 8 && cut <= span - 8)
		{
			if (vertical)
			{
				plates(c, r, colour, rnd, x0, y0, cut, h, depth - 1);
				plates(c, r, colour, rnd, x0 + cut, y0, w - cut, h, depth - 1);
			}
			else
			{
				plates(c, r, colour, rnd, x0, y0, w, cut, depth - 1);
				plates(c, r, colour, rnd, x0, y0 + cut, w, h - cut, depth - 1);
			}
			return;
		}
	}
	float shade = 0.9f + 0.16f * rnd.unit();
	bool rivets = rnd.unit() < 0.5f;
	eachPixel(x0, y0, w, h,
			  [&](int x, int y, int lx, int ly)
			  {
				  float k = shade * grime(x, y, 11);
				  if (lx == 0 || ly == 0)
				  {
					  k *= 0.55f;
				  }
				  else if (lx == w - 1 || ly == h - 1)
				  {
					  k *= 1.12f;
				  }
				  else if (rivets && (lx == 3 || lx == w - 4) && ly % 8 == 4)
				  {
					  k *= 0.7f;
				  }
				  c.at(x, y) = colour * k;
			  });
}

void paintHull(Canvas& c, const StationPalette& pal, Random& rnd)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_HULL];
	plates(c, r, pal.hull, rnd, r.x, r.y, r.w, r.h, 6);
	// A few plates carry the station's accent markings.
	for (int i = 0; i < 5; i++)
	{
		int w = 24 + rnd.below(40), h = 6 + rnd.below(6);
		int x0 = r.x + 8 + rnd.below(r.w - w - 16), y0 = r.y + 8 + rnd.below(r.h - h - 16);
		eachPixel(x0, y0, w, h,
				  [&](int x, int y, int lx, int ly)
				  {
					  bool gap = (lx / 6) % 4 == 3;
					  if (!gap)
					  {
						  c.at(x, y) = pal.accent * (0.85f * grime(x, y, 5));
					  }
				  });
	}
}

void paintTrim(Canvas& c, const StationPalette& pal)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_TRIM];
	// The hazard band runs near the top edge: walls of full height show it,
	// the narrow bevels (mapped to the middle of the region) show ribs only.
	const int band = r.h - 18;
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  point3df col = pal.trim * grime(x, y, 3);
				  if (ly % 16 == 0)
				  {
					  col = col * 0.6f;
				  }
				  else if (ly % 16 == 1)
				  {
					  col = col * 1.25f;
				  }
				  if (std::abs(ly - band) < 7)
				  {
					  bool stripe = ((lx + ly) / 8) % 2 == 0;
					  col = (stripe ? pal.accent : point3df{0.08f, 0.08f, 0.09f}) * grime(x, y, 9);
				  }
				  else if (std::abs(ly - band) < 9)
				  {
					  col = point3df{0.05f, 0.05f, 0.06f};
				  }
				  c.at(x, y) = col;
			  });
}

void paintWindows(Canvas& c, const StationPalette& pal, Random& rnd)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_WINDOWS];
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  point3df col = pal.trim * (1.1f * grime(x, y, 21));
				  if (ly % 32 == 0)
				  {
					  col = col * 0.6f;
				  }
				  c.at(x, y) = col;
			  });
	// Rows of windows 8 pixels apart across the band, a ship-deck every 32 rows.
	for (int row = 0; row < r.h / 32; row++)
	{
		int wy = r.y + row * 32 + 12;
		for (int wx = r.x + 2; wx + 5 < r.x + r.w; wx += 8)
		{
			float roll = rnd.unit();
			bool lit = roll < pal.litShare;
			point3df lightCol = rnd.unit() < 0.7f ? pal.warmWindow : pal.coolWindow;
			float bright = 0.75f + 0.25f * rnd.unit();
			eachPixel(wx, wy, 5, 9,
					  [&](int x, int y, int lx, int ly)
					  {
						  if (lit)
						  {
							  float edge = (lx == 0 || lx == 4 || ly == 0 || ly == 8) ? 0.7f : 1.0f;
							  c.at(x, y) = lightCol * (bright * edge);
							  c.glowAt(x, y) = lightCol * (0.85f * bright * edge);
						  }
						  else
						  {
							  c.at(x, y) = point3df{0.06f, 0.08f, 0.13f} + pal.glass * (0.12f * (ly / 8.0f));
						  }
					  });
		}
	}
}

void paintSolar(Canvas& c, const StationPalette& pal)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_SOLAR];
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  int cx = lx % 16, cy = ly % 16;
				  point3df col;
				  if (cx == 0 || cy == 0)
				  {
					  col = point3df{0.55f, 0.58f, 0.62f};
				  }
				  else
				  {
					  // Cells catch the light along one diagonal.
					  float sheen = 0.5f + 0.5f * std::sin((lx + ly) * 0.035f);
					  col = point3df{0.06f, 0.12f, 0.34f} + point3df{0.08f, 0.12f, 0.22f} * sheen;
					  if (cx == 8 || cy == 8)
					  {
						  col = col * 1.2f;
					  }
				  }
				  c.at(x, y) = col * grime(x, y, 17);
			  });
}

void paintDeck(Canvas& c, const StationPalette& pal, Random& rnd)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_DECK];
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  point3df col = pal.hull * (0.55f * grime(x, y, 23));
				  // Walkways in a grid of blocks.
				  if (lx % 32 < 3 || ly % 32 < 3)
				  {
					  col = pal.trim * 0.8f;
					  if (lx % 32 == 1 || ly % 32 == 1)
					  {
						  c.glowAt(x, y) = pal.light * 0.35f;
						  col = pal.light * 0.5f;
					  }
				  }
				  c.at(x, y) = col;
			  });
	// Lit skylights scattered over the blocks.
	for (int i = 0; i < 260; i++)
	{
		int x0 = r.x + 4 + rnd.below(r.w - 8), y0 = r.y + 4 + rnd.below(r.h - 8);
		if ((x0 - r.x) % 32 < 4 || (y0 - r.y) % 32 < 4)
		{
			continue;
		}
		point3df col = rnd.unit() < 0.7f ? pal.warmWindow : pal.coolWindow;
		c.at(x0, y0) = col;
		c.glowAt(x0, y0) = col * 0.9f;
		c.at(x0 + 1, y0) = col * 0.8f;
		c.glowAt(x0 + 1, y0) = col * 0.6f;
	}
}

void paintBay(Canvas& c, const StationPalette& pal)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_BAY];
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  float dx = std::fabs(lx - r.w / 2.0f) / (r.w / 2.0f);
				  float dy = std::fabs(ly - r.h / 2.0f) / (r.h / 2.0f);
				  float edge = std::max(dx, dy);
				  point3df col = point3df{0.03f, 0.035f, 0.05f} * (0.6f + 0.8f * edge);
				  point3df glow = {0, 0, 0};
				  // The frame: trim with a lit rim, guide chevrons either side.
				  if (edge > 0.86f)
				  {
					  col = pal.trim * 0.9f;
				  }
				  else if (edge > 0.8f)
				  {
					  col = pal.light;
					  glow = pal.light;
				  }
				  else if (dx > 0.45f && dx < 0.7f && ((ly + static_cast<int>(dx * 40)) / 10) % 2 == 0)
				  {
					  col = pal.accent * 0.9f;
					  glow = pal.accent * 0.6f;
				  }
				  c.at(x, y) = col;
				  c.glowAt(x, y) = glow;
			  });
}

void paintLight(Canvas& c, const StationPalette& pal)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_LIGHT];
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  float core = 1.0f - std::fabs(ly - r.h / 2.0f) / (r.h / 2.0f);
				  c.at(x, y) = pal.light * (0.35f + 0.25f * core);
				  c.glowAt(x, y) = pal.light * (0.3f + 0.45f * core);
			  });
}

// Glass panes in a light frame, brighter towards the top of a dome, with a
// faint glow from the lit interior.
void paintGlass(Canvas& c, const StationPalette& pal)
{
	const PixelRegion& r = PIXEL_REGIONS[MAT_GLASS];
	eachPixel(r.x, r.y, r.w, r.h,
			  [&](int x, int y, int lx, int ly)
			  {
				  bool frame = lx % 32 == 0 || ly % 16 == 0;
				  float up = static_cast<float>(ly) / r.h;
				  point3df col =
					  frame ? pal.hull * 0.7f : pal.glass * (0.45f + 0.35f * up + 0.08f * valueNoise(x, y, 12.0f, 41));
				  c.at(x, y) = col;
				  if (!frame)
				  {
					  c.glowAt(x, y) = pal.glass * (0.12f + 0.1f * valueNoise(x, y, 8.0f, 43));
				  }
			  });
}

unsigned char toByte(float v)
{
	v = std::min(1.0f, std::max(0.0f, v));
	return static_cast<unsigned char>(v * 255.0f + 0.5f);
}
} // namespace

const AtlasRegion& atlasRegion(StationMaterial m)
{
	static const AtlasRegion regions[MAT_COUNT] = {
		toAtlas(PIXEL_REGIONS[0]), toAtlas(PIXEL_REGIONS[1]), toAtlas(PIXEL_REGIONS[2]), toAtlas(PIXEL_REGIONS[3]),
		toAtlas(PIXEL_REGIONS[4]), toAtlas(PIXEL_REGIONS[5]), toAtlas(PIXEL_REGIONS[6]), toAtlas(PIXEL_REGIONS[7]),
	};
	return regions[m];
}

StationAtlas paintStationAtlas(const StationPalette& palette)
{
	Canvas c;
	Random rnd{palette.seed | 1u};
	paintHull(c, palette, rnd);
	paintTrim(c, palette);
	paintWindows(c, palette, rnd);
	paintSolar(c, palette);
	paintDeck(c, palette, rnd);
	paintBay(c, palette);
	paintLight(c, palette);
	paintGlass(c, palette);

	StationAtlas out;
	out.base.resize(ATLAS_SIZE * ATLAS_SIZE * 3);
	out.glow.resize(ATLAS_SIZE * ATLAS_SIZE * 3);
	for (size_t i = 0; i < c.base.size(); i++)
	{
		out.base[3 * i] = toByte(c.base[i].x);
		out.base[3 * i + 1] = toByte(c.base[i].y);
		out.base[3 * i + 2] = toByte(c.base[i].z);
		out.glow[3 * i] = toByte(c.glow[i].x);
		out.glow[3 * i + 1] = toByte(c.glow[i].y);
		out.glow[3 * i + 2] = toByte(c.glow[i].z);
	}
	return out;
}
