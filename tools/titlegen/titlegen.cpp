// titlegen.cpp
// Build-time tool: renders a wordmark with FreeType into a 32-bit TGA with
// alpha: letters filled with a chrome gradient (pale ice above a horizon line,
// deep blue running down into engine orange below it), a thin dark outline and
// a soft blue glow, on a transparent background.
//
//   vantrel_titlegen <out.tga> <font file> <width> <height> <text>
//
// The text is set as large as fits (capitals about 55% of the height), with
// open letter spacing, centred on its ink. Work is done at twice the size and
// averaged down, so edges are smooth.
#include "VYXFileLoader.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int SCALE = 2;                   // work at twice the output size
constexpr float CAP_SHARE = 0.55f;         // capitals' share of the image height
constexpr float TRACKING = 0.07f;          // extra space between letters, in ems
constexpr float SIDE_MARGIN_SHARE = 0.06f; // of the width, kept clear each side
constexpr float OUTLINE_PX = 2.2f;         // outline width in output pixels
constexpr float GLOW_PX = 11.0f;           // glow fall-off in output pixels
constexpr float FAR = 1e20f;

struct RGBA
{
	float r, g, b, a;
};

RGBA mix(const RGBA& a, const RGBA& b, float t)
{
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void paint(RGBA& out, const RGBA& c)
{
	float a = c.a + out.a * (1.0f - c.a);
	if (a <= 0.0f)
	{
		return;
	}
	out.r = (c.r * c.a + out.r * out.a * (1.0f - c.a)) / a;
	out.g = (c.g * c.a + out.g * out.a * (1.0f - c.a)) / a;
	out.b = (c.b * c.a + out.b * out.a * (1.0f - c.a)) / a;
	out.a = a;
}

// Coverage 0..1, row 0 at the top, and the ink's bounds.
struct Mask
{
	int w = 0, h = 0;
	std::vector<float> cov;
	int inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;
};

// Sets the text at em pixels per em with the pen starting at (0, baseline)
// into a mask of w x h; returns false when a glyph cannot be rendered.
bool setText(FT_Face face, const std::string& text, int em, int w, int h, int baseline, int penX, Mask& mask)
{
	if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0)
	{
		return false;
	}
	mask.w = w;
	mask.h = h;
	mask.cov.assign(static_cast<size_t>(w) * h, 0.0f);
	mask.inkLeft = w;
	mask.inkRight = -1;
	mask.inkTop = h;
	mask.inkBottom = -1;
	int pen = penX;
	const int tracking = static_cast<int>(std::lround(TRACKING * em));
	for (char ch : text)
	{
		if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER) != 0)
		{
			std::fprintf(stderr, "titlegen: the font cannot render '%c'\n", ch);
			return false;
		}
		const FT_GlyphSlot slot = face->glyph;
		const FT_Bitmap& bm = slot->bitmap;
		const int left = pen + slot->bitmap_left;
		const int top = baseline - slot->bitmap_top;
		for (int y = 0; y < static_cast<int>(bm.rows); y++)
		{
			for (int x = 0; x < static_cast<int>(bm.width); x++)
			{
				const int cx = left + x;
				const int cy = top + y;
				const float c = bm.buffer[y * bm.pitch + x] / 255.0f;
				if (c <= 0.0f || cx < 0 || cy < 0 || cx >= w || cy >= h)
				{
					continue;
				}
				float& dst = mask.cov[static_cast<size_t>(cy) * w + cx];
				dst = std::min(1.0f, dst + c);
				mask.inkLeft = std::min(mask.inkLeft, cx);
				mask.inkRight = std::max(mask.inkRight, cx);
				mask.inkTop = std::min(mask.inkTop, cy);
				mask.inkBottom = std::max(mask.inkBottom, cy);
			}
		}
		pen += static_cast<int>((slot->advance.x + 32) >> 6) + tracking;
	}
	return mask.inkRight >= 0;
}

// One-dimensional squared distance transform of f (n values, stride apart),
// in place: the lower envelope of the parabolas rooted at each value.
void distance1D(float* f, int n, int stride, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z)
{
	auto intersection = [f, stride](int q, int p)
	{ return ((f[q * stride] + q * q) - (f[p * stride] + p * p)) / (2.0f * q - 2.0f * p); };
	int k = 0;
	v[0] = 0;
	z[0] = -FAR;
	z[1] = FAR;
	for (int q = 1; q < n; q++)
	{
		float s = intersection(q, v[k]);
		while (s <= z[k])
		{
			k--;
			s = intersection(q, v[k]);
		}
		k++;
		v[k] = q;
		z[k] = s;
		z[k + 1] = FAR;
	}
	k = 0;
	for (int q = 0; q < n; q++)
	{
		while (z[k + 1] < q)
		{
			k++;
		}
		const int p = v[k];
		d[q] = static_cast<float>((q - p) * (q - p)) + f[p * stride];
	}
	for (int q = 0; q < n; q++)
	{
		f[q * stride] = d[q];
	}
}

// Euclidean distance from every pixel to the nearest pixel where seed is true.
std::vector<float> distanceTo(const std::vector<bool>& seed, int w, int h)
{
	std::vector<float> f(seed.size());
	for (size_t i = 0; i < seed.size(); i++)
	{
		f[i] = seed[i] ? 0.0f : FAR;
	}
	const int n = std::max(w, h);
	std::vector<float> d(n);
	std::vector<int> v(n);
	std::vector<float> z(n + 1);
	for (int x = 0; x < w; x++)
	{
		distance1D(&f[x], h, w, d, v, z);
	}
	for (int y = 0; y < h; y++)
	{
		distance1D(&f[static_cast<size_t>(y) * w], w, 1, d, v, z);
	}
	for (float& value : f)
	{
		value = std::sqrt(value);
	}
	return f;
}

// Signed distance to the letters' edge in work pixels (negative inside):
// exact across the anti-aliased edge pixels, from the distance transforms
// further away.
std::vector<float> signedDistance(const Mask& mask)
{
	std::vector<bool> inside(mask.cov.size());
	std::vector<bool> outside(mask.cov.size());
	for (size_t i = 0; i < mask.cov.size(); i++)
	{
		inside[i] = mask.cov[i] >= 0.5f;
		outside[i] = !inside[i];
	}
	std::vector<float> toInside = distanceTo(inside, mask.w, mask.h);
	std::vector<float> toOutside = distanceTo(outside, mask.w, mask.h);
	std::vector<float> sd(mask.cov.size());
	for (size_t i = 0; i < sd.size(); i++)
	{
		const float c = mask.cov[i];
		if (c > 0.0f && c < 1.0f)
		{
			sd[i] = 0.5f - c;
		}
		else
		{
			sd[i] = inside[i] ? -(toOutside[i] - 0.5f) : toInside[i] - 0.5f;
		}
	}
	return sd;
}

// The letters' fill at height t (0 at the bottom of the capitals, 1 at the top).
RGBA fillColour(float t)
{
	const RGBA ice = {0.97f, 0.99f, 1.00f, 1.0f};
	const RGBA sky = {0.60f, 0.79f, 1.00f, 1.0f};
	const RGBA deep = {0.16f, 0.33f, 0.78f, 1.0f};
	const RGBA engine = {1.00f, 0.60f, 0.20f, 1.0f};
	const float horizon = 0.47f;
	t = std::clamp(t, 0.0f, 1.0f);
	if (t >= horizon)
	{
		return mix(sky, ice, (t - horizon) / (1.0f - horizon));
	}
	float u = t / horizon; // 0 at the bottom, 1 just under the horizon
	return mix(engine, deep, std::pow(u, 0.7f));
}

// Glow, outline and fill at one work pixel; d in output pixels.
RGBA layers(float d, float t)
{
	const RGBA glow = {0.28f, 0.58f, 1.00f, 1.0f};
	const RGBA outline = {0.02f, 0.05f, 0.13f, 1.0f};
	RGBA out = {0.0f, 0.0f, 0.0f, 0.0f};
	const float beyond = std::max(0.0f, d - OUTLINE_PX);
	RGBA g = glow;
	g.a = 0.7f * std::exp(-(beyond / GLOW_PX) * (beyond / GLOW_PX));
	paint(out, g);
	RGBA o = outline;
	o.a = std::clamp(OUTLINE_PX + 0.5f - d, 0.0f, 1.0f);
	paint(out, o);
	RGBA f = fillColour(t);
	f.a = std::clamp(0.5f - d, 0.0f, 1.0f);
	paint(out, f);
	return out;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 6)
	{
		std::fprintf(stderr, "usage: %s <out.tga> <font file> <width> <height> <text>\n", argv[0]);
		return 2;
	}
	const char* outPath = argv[1];
	const int width = std::atoi(argv[3]);
	const int height = std::atoi(argv[4]);
	const std::string text = argv[5];
	if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || text.empty())
	{
		std::fprintf(stderr, "titlegen: bad size %s x %s or empty text\n", argv[3], argv[4]);
		return 2;
	}
	FT_Library library;
	FT_Face face;
	if (FT_Init_FreeType(&library) != 0)
	{
		std::fprintf(stderr, "titlegen: FreeType did not start\n");
		return 1;
	}
	if (FT_New_Face(library, argv[2], 0, &face) != 0)
	{
		std::fprintf(stderr, "titlegen: could not load %s\n", argv[2]);
		FT_Done_FreeType(library);
		return 1;
	}

	// Size the text so its capitals take their share of the height, then
	// shrink it until it fits between the side margins.
	const int w = width * SCALE;
	const int h = height * SCALE;
	Mask mask;
	int em = static_cast<int>(CAP_SHARE * h / 0.7f);
	bool ok = false;
	for (int tries = 0; tries < 20 && em > 4; tries++)
	{
		ok = setText(face, text, em, w * 2, h * 2, h, w / 2, mask);
		if (!ok)
		{
			break;
		}
		const int inkW = mask.inkRight - mask.inkLeft + 1;
		const int inkH = mask.inkBottom - mask.inkTop + 1;
		const float room = w * (1.0f - 2.0f * SIDE_MARGIN_SHARE);
		if (inkW <= room && inkH <= CAP_SHARE * h * 1.05f)
		{
			break;
		}
		em = static_cast<int>(em * std::min(room / inkW, CAP_SHARE * h / inkH) * 0.98f);
	}
	if (!ok)
	{
		std::fprintf(stderr, "titlegen: could not set \"%s\" in %s\n", text.c_str(), argv[2]);
		FT_Done_Face(face);
		FT_Done_FreeType(library);
		return 1;
	}
	// Set it again, centred on its ink.
	const int inkCentreX = (mask.inkLeft + mask.inkRight) / 2;
	const int inkCentreY = (mask.inkTop + mask.inkBottom) / 2;
	ok = setText(face, text, em, w, h, h + (h / 2 - inkCentreY), w / 2 + (w / 2 - inkCentreX), mask);
	FT_Done_Face(face);
	FT_Done_FreeType(library);
	if (!ok)
	{
		std::fprintf(stderr, "titlegen: could not set \"%s\" in %s\n", text.c_str(), argv[2]);
		return 1;
	}

	std::vector<float> sd = signedDistance(mask);
	const float capTop = static_cast<float>(mask.inkTop);
	const float capBottom = static_cast<float>(mask.inkBottom);
	std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
	for (int oy = 0; oy < height; oy++)
	{
		for (int ox = 0; ox < width; ox++)
		{
			// Average premultiplied colour over the work pixels; output rows
			// run bottom first, the mask's top first.
			float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
			for (int sy = 0; sy < SCALE; sy++)
			{
				for (int sx = 0; sx < SCALE; sx++)
				{
					const int x = ox * SCALE + sx;
					const int y = (height - 1 - oy) * SCALE + sy;
					const float t = (capBottom - y) / (capBottom - capTop);
					RGBA c = layers(sd[static_cast<size_t>(y) * w + x] / SCALE, t);
					r += c.r * c.a;
					g += c.g * c.a;
					b += c.b * c.a;
					a += c.a;
				}
			}
			unsigned char* out = &pixels[(static_cast<size_t>(oy) * width + ox) * 4];
			out[0] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? r / a : 0.0f)));
			out[1] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? g / a : 0.0f)));
			out[2] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? b / a : 0.0f)));
			out[3] = static_cast<unsigned char>(std::lround(255.0f * a / (SCALE * SCALE)));
		}
	}
	if (!VYXFileLoader::saveTGA(outPath, width, height, 4, pixels.data()))
	{
		return 1;
	}
	std::printf("titlegen: %s: \"%s\" at %i pixels per em\n", outPath, text.c_str(), em / SCALE);
	return 0;
}
