// flaregen.cpp
// Paints the lens-flare images as 32-bit TGA files: the sun's glow with its
// starburst, thin rings, a rainbow halo, aperture hexagons and soft discs.
// The flare draws them additively, tinted per element, so each image holds
// its light as colour times alpha.
//
// Usage: flaregen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const double PI_D = 3.14159265358979323846;

struct Light
{
	double r, g, b;
};

// A square picture of emitted light, one value per channel in 0 .. 1.
struct Picture
{
	int size;
	std::vector<Light> px;

	explicit Picture(int s)
		: size(s)
		, px(static_cast<size_t>(s) * s, Light{0, 0, 0})
	{
	}
};

double smoothstep(double e0, double e1, double x)
{
	double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
	return t * t * (3.0 - 2.0 * t);
}

double gauss(double x, double width)
{
	return std::exp(-(x * x) / (width * width));
}

// Fills a picture by sampling shade(x, y) on a grid of n x n points per pixel;
// x and y run from -1 to 1 across the picture.
template <typename Shade> Picture paint(int size, int n, Shade shade)
{
	Picture pic(size);
	for (int py = 0; py < size; ++py)
	{
		for (int px = 0; px < size; ++px)
		{
			Light sum = {0, 0, 0};
			for (int sy = 0; sy < n; ++sy)
			{
				for (int sx = 0; sx < n; ++sx)
				{
					double x = ((px + (sx + 0.5) / n) / size) * 2.0 - 1.0;
					double y = ((py + (sy + 0.5) / n) / size) * 2.0 - 1.0;
					Light l = shade(x, y);
					sum.r += l.r;
					sum.g += l.g;
					sum.b += l.b;
				}
			}
			double k = 1.0 / (n * n);
			pic.px[static_cast<size_t>(py) * size + px] = {sum.r * k, sum.g * k, sum.b * k};
		}
	}
	return pic;
}

// The light of a wavelength-like position t in 0 .. 1, red through yellow,
// green and blue to violet, a little washed out as real fringes are.
Light spectrum(double t)
{
	double h = std::clamp(t, 0.0, 1.0) * 4.5;
	auto channel = [h](double centre) { return std::clamp(2.0 - std::fabs(h - centre), 0.0, 1.0); };
	double r = std::max(channel(0.0), 0.5 * channel(4.6));
	double g = channel(2.0);
	double b = channel(4.0);
	const double white = 0.25;
	return {white + (1.0 - white) * r, white + (1.0 - white) * g, white + (1.0 - white) * b};
}

// The sun: a hot white core in a warm glow, six thin rays and a faint
// horizontal streak, all fading out before the picture's edge.
Light sunGlow(double x, double y)
{
	double r = std::sqrt(x * x + y * y);
	double edge = 1.0 - smoothstep(0.7, 1.0, r);
	double core = gauss(r, 0.07);
	double glow = 0.5 * gauss(r, 0.24) + 0.14 * gauss(r, 0.55);

	double theta = std::atan2(y, x);
	double rays = 0.0;
	for (int k = 0; k < 6; ++k)
	{
		double a = theta - (k * 60.0 + 15.0) * PI_D / 180.0;
		double across = r * std::fabs(std::sin(a));
		double along = r * std::cos(a);
		if (along > 0.0)
		{
			double length = (k % 2 == 0) ? 0.95 : 0.7;
			rays += 0.45 * gauss(across, 0.006 + 0.01 * r) * std::pow(std::max(0.0, 1.0 - r / length), 1.6);
		}
	}
	double streak = 0.35 * gauss(y, 0.012) * std::pow(std::max(0.0, 1.0 - std::fabs(x)), 2.0);

	double white = core + rays;
	double warm = glow;
	return {edge * (white + warm + 0.8 * streak), edge * (white + 0.9 * warm + 0.9 * streak),
			edge * (white + 0.7 * warm + streak)};
}

// A thin ring with a slight colour fringe: red outside, blue inside.
Light thinRing(double x, double y)
{
	double r = std::sqrt(x * x + y * y);
	double base = 0.82;
	double w = 0.045;
	double fill = 0.06 * (1.0 - smoothstep(0.6, base, r));
	return {0.9 * gauss(r - base - 0.02, w) + fill, 0.9 * gauss(r - base, w) + fill,
			0.9 * gauss(r - base + 0.02, w) + fill};
}

// A wide, faint rainbow halo.
Light rainbowHalo(double x, double y)
{
	double r = std::sqrt(x * x + y * y);
	double band = smoothstep(0.66, 0.74, r) * (1.0 - smoothstep(0.86, 0.96, r));
	Light s = spectrum((r - 0.68) / 0.26);
	double k = 0.55 * band;
	return {s.r * k, s.g * k, s.b * k};
}

// The distance outside a regular hexagon of the given apothem (negative
// inside), with flat top and bottom edges.
double hexDistance(double x, double y, double apothem)
{
	double d = -1e9;
	for (int k = 0; k < 6; ++k)
	{
		double a = (k * 60.0 + 90.0) * PI_D / 180.0;
		d = std::max(d, x * std::cos(a) + y * std::sin(a) - apothem);
	}
	return d;
}

// An aperture ghost: a flat hexagon with a brighter rim and soft edges.
Light apertureHexagon(double x, double y)
{
	double d = hexDistance(x, y, 0.84);
	double inside = 1.0 - smoothstep(-0.03, 0.03, d);
	double rim = gauss(d + 0.06, 0.07);
	double v = inside * (0.45 + 0.4 * rim);
	return {v, v, v};
}

// A soft round ghost, a little brighter towards its edge.
Light softDisc(double x, double y)
{
	double r = std::sqrt(x * x + y * y);
	double inside = 1.0 - smoothstep(0.78, 0.95, r);
	double v = inside * (0.35 + 0.35 * smoothstep(0.3, 0.85, r));
	return {v, v, v};
}

unsigned char toByte(double v)
{
	return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// Writes the picture as an uncompressed 32-bit TGA, bottom row first. The
// light is stored as colour and alpha: alpha is the brightest channel and the
// colour the light divided by it, so colour x alpha gives the light back.
bool writeTGA(const std::string& path, const Picture& pic)
{
	FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		std::printf("flaregen: could not write %s\n", path.c_str());
		return false;
	}
	unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	header[12] = static_cast<unsigned char>(pic.size & 255);
	header[13] = static_cast<unsigned char>(pic.size >> 8);
	header[14] = header[12];
	header[15] = header[13];
	header[16] = 32;
	header[17] = 8;
	std::vector<unsigned char> bytes(header, header + 18);
	for (const Light& l : pic.px)
	{
		double r = std::clamp(l.r, 0.0, 1.0);
		double g = std::clamp(l.g, 0.0, 1.0);
		double b = std::clamp(l.b, 0.0, 1.0);
		double a = std::max({r, g, b});
		double k = a > 0.0 ? 1.0 / a : 0.0;
		bytes.push_back(toByte(b * k));
		bytes.push_back(toByte(g * k));
		bytes.push_back(toByte(r * k));
		bytes.push_back(toByte(a));
	}
	bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	ok = std::fclose(f) == 0 && ok;
	if (!ok)
	{
		std::printf("flaregen: could not write %s\n", path.c_str());
	}
	return ok;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::printf("usage: flaregen <output folder>\n");
		return 1;
	}
	const std::string dir = argv[1];
	bool ok = writeTGA(dir + "/glow.tga", paint(256, 3, sunGlow));
	ok = writeTGA(dir + "/ring.tga", paint(256, 3, thinRing)) && ok;
	ok = writeTGA(dir + "/halo.tga", paint(256, 3, rainbowHalo)) && ok;
	ok = writeTGA(dir + "/hexagon.tga", paint(128, 4, apertureHexagon)) && ok;
	ok = writeTGA(dir + "/disc.tga", paint(128, 4, softDisc)) && ok;
	return ok ? 0 : 1;
}
