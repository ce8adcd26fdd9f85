// proctex.cpp
// The texture generators: each stacks layers in an ImageCompositor, shapes
// them with noise images, masks and ramps, and returns the flattened colours.
#include "proctex.h"

#include "ImageCompositor.h"
#include "Support/rnghelper.h"
#include "perlin.h"
#include "primitives.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::vector<color> nebulaColors[numNebulaTypes];
bool nebula_init = false;

// The red, green and blue bytes of an RGBA composite.
std::vector<unsigned char> compositeRGB(ImageCompositor& ic)
{
	const unsigned char* rgba = ic.getComposite();
	size_t pixels = static_cast<size_t>(ic.getWidth()) * ic.getHeight();
	std::vector<unsigned char> rgb(pixels * 3);
	for (size_t i = 0; i < pixels; ++i)
	{
		rgb[i * 3] = rgba[i * 4];
		rgb[i * 3 + 1] = rgba[i * 4 + 1];
		rgb[i * 3 + 2] = rgba[i * 4 + 2];
	}
	return rgb;
}

// Adds a layer of 4 bytes per pixel and returns its index.
int addRGBALayer(ImageCompositor& ic, int mode)
{
	ic.addLayer(4, mode);
	return ic.getNumLayers() - 1;
}

void applyPaletteColor(ImageCompositor& ic, int idx, const color& c)
{
	ic.applyColor(idx, c.r, c.g, c.b);
}

// Writes a ring pixel, skipping any that falls off a too-small canvas.
void setRingPixel(ImageCompositor& ic, int x, int y, float r, float g, float b, float a)
{
	if (x >= 0 && x < ic.getWidth())
	{
		ic.setLayerPixel(0, x, y, r, g, b, a);
	}
}

// The alpha profile of a band or gap: flat over its inner half, then falling
// to about half at its edge.
float bandFalloff(int k, int hw, float a)
{
	float d = k - hw * 0.5f;
	if (d < 0.0f)
	{
		d = 0.0f;
	}
	return (1.0f - d / hw) * a;
}

// The remainder of a draw by n, kept defined for an n of 0 or below.
unsigned int drawBelow(int n)
{
	return getRNG() % static_cast<unsigned int>(std::max(n, 1));
}
} // namespace

void addNebulaColor(int type, float r, float g, float b)
{
	if (type < 0 || type >= numNebulaTypes)
	{
		return;
	}
	nebulaColors[type].push_back(setColor(r, g, b, 1.0f));
}

void addNebulaColor_uc(int type, unsigned char r, unsigned char g, unsigned char b)
{
	addNebulaColor(type, r / 255.0f, g / 255.0f, b / 255.0f);
}

int getNumNebulaColors(int type)
{
	return type >= 0 && type < numNebulaTypes ? static_cast<int>(nebulaColors[type].size()) : 0;
}

void initNebulaColors()
{
	if (nebula_init)
	{
		return;
	}
	addNebulaColor(0, 1.0f, 0.5f, 0.5f);
	addNebulaColor(0, 0.5f, 0.3f, 0.75f);
	addNebulaColor_uc(1, 38, 189, 242);
	addNebulaColor_uc(1, 28, 111, 83);
	addNebulaColor_uc(1, 17, 67, 74);
	addNebulaColor_uc(2, 148, 182, 246);
	addNebulaColor_uc(2, 168, 86, 72);
	addNebulaColor_uc(3, 131, 42, 44);
	addNebulaColor_uc(3, 255, 193, 96);
	addNebulaColor_uc(3, 93, 171, 219);
	addNebulaColor_uc(4, 173, 57, 121);
	addNebulaColor_uc(4, 53, 103, 119);
	addNebulaColor_uc(5, 199, 116, 0);
	addNebulaColor_uc(5, 234, 220, 243);
	addNebulaColor_uc(5, 191, 121, 145);
	addNebulaColor_uc(6, 109, 68, 64);
	addNebulaColor_uc(6, 136, 112, 160);
	addNebulaColor_uc(6, 159, 183, 207);
	nebula_init = true;
}

std::vector<unsigned char> nebulatex(int w, int h, int seed)
{
	if (w <= 0 || h <= 0)
	{
		std::printf("nebulatex: no image of %i x %i pixels\n", w, h);
		return {};
	}
	initNebulaColors();
	const std::vector<color>& palette = nebulaColors[getRNG() % numNebulaTypes];
	ImageCompositor ic;
	ic.setSize(w, h);

	// A white cloud, bump-shaded by its own noise and cut to a soft disc.
	float u1 = randp();
	float u2 = randp();
	float u3 = randp();
	std::vector<unsigned char> cloud = perlin2d(w, h, PERLIN_SUM, (int)(10 + 30 * u3), 2 + 10 * u2, 2 + 5 * u1);
	int white = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(white, 1.0, 1.0, 1.0);
	ic.applyBumpMap(white, cloud.data(), 10.0, 10.0);
	applyCircularMask(cloud.data(), w, h);
	ic.setLayerChannel(white, 3, cloud.data());

	// Tinted by the palette's first colour.
	int tint = addRGBALayer(ic, ImageCompositor::MODE_MULTIPLY);
	applyPaletteColor(ic, tint, palette[0]);
	ic.applyBumpMap(tint, cloud.data(), 20.0, 20.0);
	ic.setLayerChannel(tint, 3, static_cast<unsigned char>(255));

	// A glow of the second colour.
	float u4 = randp();
	float u5 = randp();
	std::vector<unsigned char> glow = perlin2d(w, h, PERLIN_SUM, 20, 1 + 15 * u5, 1 + 8 * u4);
	int glowLayer = addRGBALayer(ic, ImageCompositor::MODE_ADD);
	applyPaletteColor(ic, glowLayer, palette[1]);
	ic.setLayerChannel(glowLayer, 3, applyCircularMask(glow.data(), w, h));

	// Sometimes dark dust in front.
	if (randp() >= 0.75f)
	{
		float u7 = randp();
		float u8 = randp();
		std::vector<unsigned char> dust = perlin2d(w, h, PERLIN_SUM, 20, 1 + 15 * u8, 1 + 15 * u7);
		int dustLayer = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
		ic.setLayerChannel(dustLayer, 3, applyCircularMask(dust.data(), w, h));
	}

	// Palettes of three colours add a shaded third.
	if (palette.size() > 2)
	{
		float u9 = randp();
		float u10 = randp();
		std::vector<unsigned char> third = perlin2d(w, h, PERLIN_SUM, 20, 1 + 15 * u10, 1 + 15 * u9);
		int thirdLayer = addRGBALayer(ic, ImageCompositor::MODE_ADD);
		applyPaletteColor(ic, thirdLayer, palette[2]);
		ic.applyBumpMap(thirdLayer, third.data(), 5.0, 5.0);
		ic.setLayerChannel(thirdLayer, 3, applyCircularMask(third.data(), w, h));
	}

	std::vector<unsigned char> rgb = compositeRGB(ic);

	// Carve it with fine turbulence (twice, for deeper holes), brighten it,
	// then shade it with broad soft noise.
	float u11 = randp();
	float u12 = randp();
	std::vector<unsigned char> carve = perlin2d(w, h, PERLIN_TURBULENCE, 50, 1000 * u12, 1 + 10 * u11);
	applyLinearRamp(carve.data(), 1.25, -0.25, w, h);
	applyBitmapMask(rgb.data(), carve.data(), w, h, 3);
	applyBitmapMask(rgb.data(), carve.data(), w, h, 3);
	addData(rgb.data(), 1.0, w, h, 3);

	float u13 = randp();
	float u14 = randp();
	std::vector<unsigned char> shade = perlin2d(w, h, PERLIN_SUM, 2, 1000 * u14, 1 + 5 * u13);
	applyLinearRamp(shade.data(), 1.25, 0.0, w, h);
	addData(shade.data(), 0.5, w, h, 1);
	applyBitmapMask(rgb.data(), shade.data(), w, h, 3);
	applyBitmapMask(rgb.data(), shade.data(), w, h, 3);
	return rgb;
}

std::vector<unsigned char> ringtex(int w, int h, int seed)
{
	if (w <= 0 || h <= 0)
	{
		std::printf("ringtex: no image of %i x %i pixels\n", w, h);
		return {};
	}
	ImageCompositor ic;
	ic.setSize(w, h);
	addRGBALayer(ic, ImageCompositor::MODE_NORMAL);

	// Bands, evenly spaced, of random width, opacity and pale tint.
	int n = static_cast<int>(getRNG() % 10);
	if (n == 0)
	{
		n = 1;
	}
	int step = w / (n + 1);
	for (int i = 0; i < n; ++i)
	{
		int c = step * (i + 1);
		int bw = 3 + static_cast<int>(drawBelow(step - 3));
		int hw = (bw + 1) / 2;
		float a = randp();
		float r = 1 - 0.3f * randp();
		float g = 1 - 0.3f * randp();
		float b = 1 - 0.3f * randp();
		for (int k = 0; k < hw; ++k)
		{
			float f = bandFalloff(k, hw, a);
			if (f == 1.0f)
			{
				f = 0.9f;
			}
			for (int y = 0; y < h; ++y)
			{
				setRingPixel(ic, c + k, y, r, g, b, f);
				setRingPixel(ic, c - k, y, r, g, b, f);
			}
		}
	}

	// Thin gaps cut across the bands.
	int m = static_cast<int>(getRNG() % 50);
	for (int i = 0; i < m; ++i)
	{
		int gw = 2 + static_cast<int>(getRNG() % 3);
		int x0 = 5 + static_cast<int>(drawBelow(w - 10));
		int hw = (gw + 1) / 2;
		float a = randp();
		for (int k = 0; k < hw; ++k)
		{
			float f = bandFalloff(k, hw, a);
			for (int y = 0; y < h; ++y)
			{
				setRingPixel(ic, x0 + k, y, 1.0f, 1.0f, 1.0f, 1.0f - f);
				setRingPixel(ic, x0 - k, y, 1.0f, 1.0f, 1.0f, 1.0f - f);
			}
		}
	}

	// A faint sharp copy over a softened original.
	ic.duplicateLayer(0);
	ic.multiplyChannel(1, 3, 0.25);
	ic.blurLayer(0, 1);

	const unsigned char* rgba = ic.getComposite();
	std::vector<unsigned char> out(rgba, rgba + static_cast<size_t>(w) * h * 4);
	for (size_t i = 0; i < out.size(); i += 4)
	{
		out[i + 3] = static_cast<unsigned char>(out[i + 3] * 0.6);
	}
	return out;
}

namespace
{
// A layer of one grey noise image in red, green and blue.
int addGreyLayer(ImageCompositor& ic, int mode, const std::vector<unsigned char>& grey)
{
	int idx = addRGBALayer(ic, mode);
	ic.setLayerRGB(idx, grey.data());
	return idx;
}

// Zero below `from`, then a straight rise to 255 over `span` grey levels.
void thresholdRamp(std::vector<unsigned char>& data, int from, double span)
{
	for (unsigned char& v : data)
	{
		v = v < from ? 0 : static_cast<unsigned char>(std::min((v - from) / span * 255.0, 255.0));
	}
}

// A black cloud shadow offset by (5, 3) under white clouds, both with the
// cloud cover as alpha at three quarters.
void addClouds(ImageCompositor& ic, const std::vector<unsigned char>& cover)
{
	int shadow = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(shadow, 1.0, 1.0, 1.0);
	ic.invertLayer(shadow);
	ic.setLayerChannel(shadow, 3, cover.data());
	ic.shiftLayer(shadow, 5, 3);
	ic.multiplyChannel(shadow, 3, 0.75);

	int clouds = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(clouds, 1.0, 1.0, 1.0);
	ic.setLayerChannel(clouds, 3, cover.data());
	ic.multiplyChannel(clouds, 3, 0.75);
}

bool startSurface(ImageCompositor& ic, int w, int h, const char* what)
{
	if (w <= 0 || h <= 0)
	{
		std::printf("%s: no image of %i x %i pixels\n", what, w, h);
		return false;
	}
	ic.setSize(w, h);
	return true;
}
} // namespace

std::vector<unsigned char> earthtex(int w, int h)
{
	ImageCompositor ic;
	if (!startSurface(ic, w, h, "earthtex"))
	{
		return {};
	}
	int ocean = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(ocean, 0.2, 0.4, 0.8);
	ic.setLayerChannel(ocean, 3, static_cast<unsigned char>(255));

	// Green land wherever the height is above sea level (128).
	std::vector<unsigned char> height = perlin3d(w, h, PERLIN_SUM, 10, 1.0);
	std::vector<unsigned char> peaks = height;
	int land = addGreyLayer(ic, ImageCompositor::MODE_NORMAL, height);
	ic.applyBumpMap(land, height.data(), 10.0, 10.0);
	ic.applyColorCast(land, 0.2, 0.7, 0.3);
	for (unsigned char& v : height)
	{
		if (v > 128 && v < 160)
		{
			v = static_cast<unsigned char>(v + 32);
		}
		if (v >= 160)
		{
			v = 255;
		}
	}
	ic.setLayerChannel(land, 3, height.data());

	// Bare grey mountains on the highest ground.
	int mountains = addGreyLayer(ic, ImageCompositor::MODE_NORMAL, peaks);
	ic.applyBumpMap(mountains, peaks.data(), 20.0, 20.0);
	thresholdRamp(peaks, 170, 20.0);
	ic.setLayerChannel(mountains, 3, peaks.data());

	std::vector<unsigned char> cover = perlin3d(w, h, PERLIN_SUM, 5, 2.5);
	thresholdRamp(cover, 128, 128.0);
	addClouds(ic, cover);
	return compositeRGB(ic);
}

std::vector<unsigned char> gastex(int w, int h)
{
	ImageCompositor ic;
	if (!startSurface(ic, w, h, "gastex"))
	{
		return {};
	}
	struct Band
	{
		int mode;
		int type;
		double radius;
		unsigned char alpha;
		double r, g, b;
	};
	const Band bands[] = {
		{ImageCompositor::MODE_NORMAL, PERLIN_TURBULENCE, 12.0, 255, 1.0, 0.92549, 0.8},
		{ImageCompositor::MODE_NORMAL, PERLIN_MARBLE, 16.0, 128, 0.5843, 0.3176, 0.2275},
		{ImageCompositor::MODE_SCREEN, PERLIN_MARBLE, 30.0, 128, 1.0, 0.92549, 0.8},
		{ImageCompositor::MODE_ADD, PERLIN_MARBLE, 45.0, 128, 0.5843, 0.3176, 0.2275},
	};
	for (const Band& band : bands)
	{
		int idx = addGreyLayer(ic, band.mode, perlin3d(w, h, band.type, 10, band.radius));
		ic.setLayerChannel(idx, 3, band.alpha);
		ic.applyColorCast(idx, band.r, band.g, band.b);
	}
	return compositeRGB(ic);
}

std::vector<unsigned char> suntex(int w, int h)
{
	ImageCompositor ic;
	if (!startSurface(ic, w, h, "suntex"))
	{
		return {};
	}
	int white = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(white, 1.0, 1.0, 1.0);
	ic.setLayerChannel(white, 3, static_cast<unsigned char>(255));
	int cells = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(cells, 0.5, 0.5, 1.0);
	ic.setLayerChannel(cells, 3, perlin3d(w, h, PERLIN_TURBULENCE, 30, 20.0).data());
	return compositeRGB(ic);
}

std::vector<unsigned char> marstex(int w, int h)
{
	ImageCompositor ic;
	if (!startSurface(ic, w, h, "marstex"))
	{
		return {};
	}
	const double kr = 171 / 255.0, kg = 114 / 255.0, kb = 79 / 255.0;
	int ground = addRGBALayer(ic, ImageCompositor::MODE_NORMAL);
	ic.applyColor(ground, kr, kg, kb);
	ic.setLayerChannel(ground, 3, static_cast<unsigned char>(255));

	std::vector<unsigned char> relief = perlin3d(w, h, PERLIN_SUM, 10, 1.0);
	int hills = addGreyLayer(ic, ImageCompositor::MODE_NORMAL, relief);
	ic.applyBumpMap(hills, relief.data(), 15.0, 15.0);
	ic.applyColorCast(hills, kr, kg, kb);
	ic.setLayerChannel(hills, 3, relief.data());
	ic.addChannel(hills, 3, 0.25);

	std::vector<unsigned char> dust = perlin3d(w, h, PERLIN_TURBULENCE, 40, 1.5);
	int dustLayer = addGreyLayer(ic, ImageCompositor::MODE_ADD, dust);
	ic.applyBumpMap(dustLayer, dust.data(), 15.0, 15.0);
	ic.applyColorCast(dustLayer, kr, kg, kb);
	ic.setLayerChannel(dustLayer, 3, dust.data());

	std::vector<unsigned char> cover = perlin3d(w, h, PERLIN_SUM, 5, 2.5);
	thresholdRamp(cover, 191, 191.0);
	addClouds(ic, cover);
	return compositeRGB(ic);
}
