// uiimages.cpp
// Draws the GUI's button images and writes them as TGA files: the pages'
// back button at rest and pressed. Shapes are described by distance fields
// and rendered with 4 x 4 supersampling, so edges come out smooth.
//
// Usage: vantrel_uiimages <output folder>
#include "VYXFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int SIZE = 32;      // the back button is a 32 x 32 image
constexpr int SUBSAMPLES = 4; // per axis

struct RGBA
{
	float r, g, b, a;
};

// Distance from p to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
	float dx = bx - ax;
	float dy = by - ay;
	float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
	t = std::clamp(t, 0.0f, 1.0f);
	float ex = px - (ax + t * dx);
	float ey = py - (ay + t * dy);
	return std::sqrt(ex * ex + ey * ey);
}

// How the button looks in one state.
struct BackButtonStyle
{
	RGBA fillTop, fillBottom; // the disc, shaded top to bottom
	RGBA ring;
	RGBA arrow;
	float arrowDrop; // pixels the arrow is pushed down
};

// The layers at one sample point, painted back to front.
RGBA backButtonSample(const BackButtonStyle& style, float x, float y)
{
	const float cx = SIZE / 2.0f;
	const float cy = SIZE / 2.0f;
	float radius = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
	RGBA out = {0.0f, 0.0f, 0.0f, 0.0f};
	auto paint = [&out](const RGBA& c)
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
	};
	if (radius <= 15.0f)
	{
		float t = y / SIZE; // 0 at the bottom, 1 at the top
		RGBA fill = {style.fillBottom.r + (style.fillTop.r - style.fillBottom.r) * t,
					 style.fillBottom.g + (style.fillTop.g - style.fillBottom.g) * t,
					 style.fillBottom.b + (style.fillTop.b - style.fillBottom.b) * t,
					 style.fillBottom.a + (style.fillTop.a - style.fillBottom.a) * t};
		paint(fill);
	}
	if (std::fabs(radius - 14.0f) <= 1.0f)
	{
		paint(style.ring);
	}
	// A left-pointing arrow: a shaft and two arms meeting at the tip.
	float tipX = 9.0f;
	float midY = cy - style.arrowDrop;
	float arrow =
		std::min({segmentDistance(x, y, tipX, midY, 23.0f, midY), segmentDistance(x, y, tipX, midY, 15.5f, midY + 6.5f),
				  segmentDistance(x, y, tipX, midY, 15.5f, midY - 6.5f)});
	if (arrow <= 1.6f)
	{
		paint(style.arrow);
	}
	return out;
}

// The image, bottom row first, 4 bytes a pixel.
std::vector<unsigned char> renderBackButton(const BackButtonStyle& style)
{
	std::vector<unsigned char> pixels(SIZE * SIZE * 4);
	for (int py = 0; py < SIZE; py++)
	{
		for (int px = 0; px < SIZE; px++)
		{
			// Average premultiplied colour over the sub-samples.
			float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
			for (int sy = 0; sy < SUBSAMPLES; sy++)
			{
				for (int sx = 0; sx < SUBSAMPLES; sx++)
				{
					float x = px + (sx + 0.5f) / SUBSAMPLES;
					float y = py + (sy + 0.5f) / SUBSAMPLES;
					RGBA s = backButtonSample(style, x, y);
					r += s.r * s.a;
					g += s.g * s.a;
					b += s.b * s.a;
					a += s.a;
				}
			}
			const float n = SUBSAMPLES * SUBSAMPLES;
			unsigned char* out = &pixels[(py * SIZE + px) * 4];
			float alpha = a / n;
			out[0] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? r / a : 0.0f)));
			out[1] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? g / a : 0.0f)));
			out[2] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? b / a : 0.0f)));
			out[3] = static_cast<unsigned char>(std::lround(255.0f * alpha));
		}
	}
	return pixels;
}

bool writeImage(const std::string& path, std::vector<unsigned char> pixels)
{
	return VYXFileLoader::saveTGA(path.c_str(), SIZE, SIZE, 4, pixels.data());
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
		return 1;
	}
	std::string folder = argv[1];
	// At rest: a dark glassy disc with a cool blue rim and a pale arrow.
	BackButtonStyle up = {{0.10f, 0.14f, 0.20f, 0.90f},
						  {0.03f, 0.05f, 0.09f, 0.90f},
						  {0.40f, 0.70f, 0.92f, 1.00f},
						  {0.86f, 0.93f, 1.00f, 1.00f},
						  0.0f};
	// Pressed: the disc lights up in blue and the arrow sinks a pixel.
	BackButtonStyle down = {{0.18f, 0.42f, 0.62f, 0.95f},
							{0.08f, 0.24f, 0.40f, 0.95f},
							{0.70f, 0.90f, 1.00f, 1.00f},
							{1.00f, 1.00f, 1.00f, 1.00f},
							1.0f};
	if (!writeImage(folder + "/button-back.tga", renderBackButton(up)) ||
		!writeImage(folder + "/button-back-down.tga", renderBackButton(down)))
	{
		return 1;
	}
	return 0;
}
