// flaregen.cpp
// Paints the lens-flare images as 32-bit TGA files: the sun's glow with its
// starburst, thin rings, a rainbow halo, aperture hexagons and soft discs.
// The flare draws them additively, tinted per element, so each image holds
// its light as colour times alpha.
//
// It also paints the ships' effects: the jump-out glow, the jump-in bubble,
// the engine flare and the 32 frames of the shield's impact ripple.
//
// Usage: flaregen <output folder>           the lens flare
//        flaregen ship <effects folder>     warpcharge, jumpbubble, engineflare/engineflare
//        flaregen shieldhit <folder>        00001.tga ... 00032.tga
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

// A picture of emitted light, one value per channel in 0 .. 1, bottom row
// first.
struct Picture
{
	int width;
	int height;
	std::vector<Light> px;

	Picture(int w, int h)
		: width(w)
		, height(h)
		, px(static_cast<size_t>(w) * h, Light{0, 0, 0})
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

// Fills a picture of w x h pixels by sampling shade(u, v) on a grid of n x n
// points per pixel; u and v run from 0 to 1 across and up the picture (a
// texture's own coordinates).
template <typename Shade> Picture paintUV(int w, int h, int n, Shade shade)
{
	Picture pic(w, h);
	for (int py = 0; py < h; ++py)
	{
		for (int px = 0; px < w; ++px)
		{
			Light sum = {0, 0, 0};
			for (int sy = 0; sy < n; ++sy)
			{
				for (int sx = 0; sx < n; ++sx)
				{
					Light l = shade((px + (sx + 0.5) / n) / w, (py + (sy + 0.5) / n) / h);
					sum.r += l.r;
					sum.g += l.g;
					sum.b += l.b;
				}
			}
			double k = 1.0 / (n * n);
			pic.px[static_cast<size_t>(py) * w + px] = {sum.r * k, sum.g * k, sum.b * k};
		}
	}
	return pic;
}

// Fills a picture by sampling shade(x, y) on a grid of n x n points per pixel;
// x and y run from -1 to 1 across the picture.
template <typename Shade> Picture paint(int size, int n, Shade shade)
{
	Picture pic(size, size);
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

// ---- Ship effects ----------------------------------------------------------

Light tint(Light c, double k)
{
	return {c.r * k, c.g * k, c.b * k};
}

Light operator+(Light a, Light b)
{
	return {a.r + b.r, a.g + b.g, a.b + b.b};
}

// The jump-out glow: a white-hot core in a blue-white glow with twelve rays,
// long and short in turn, the whole fading out before the picture's edge.
Light warpCharge(double x, double y)
{
	double r = std::sqrt(x * x + y * y);
	double edge = 1.0 - smoothstep(0.72, 1.0, r);
	double theta = std::atan2(y, x);
	double rays = 0.0;
	for (int k = 0; k < 12; ++k)
	{
		double a = theta - (k * 30.0 + 7.0) * PI_D / 180.0;
		double along = r * std::cos(a);
		if (along > 0.0)
		{
			double across = r * std::fabs(std::sin(a));
			double length = (k % 2 == 0) ? 0.98 : 0.62;
			rays += 0.55 * gauss(across, 0.008 + 0.018 * r) * std::pow(std::max(0.0, 1.0 - r / length), 1.3);
		}
	}
	Light l = tint({1.0, 1.0, 1.0}, 1.1 * gauss(r, 0.09));
	l = l + tint({0.72, 0.86, 1.0}, 0.65 * gauss(r, 0.24));
	l = l + tint({0.25, 0.45, 1.0}, 0.3 * gauss(r, 0.52));
	l = l + tint({0.75, 0.88, 1.0}, rays);
	return tint(l, edge);
}

// The jump-in bubble: a thin bright shell seen from outside, so brightest at
// its rim and faint across its face (the light of a shell grows with the
// slant depth through it).
Light jumpBubble(double x, double y)
{
	const double shell = 0.84;
	double r = std::sqrt(x * x + y * y);
	double edge = 1.0 - smoothstep(0.9, 1.0, r);
	double q = r / shell;
	double face = q < 1.0 ? 0.1 / std::sqrt(std::max(1.0 - q * q, 0.04)) : 0.0;
	double theta = std::atan2(y, x);
	double rim = gauss(r - shell, 0.022) * (0.85 + 0.15 * std::sin(5.0 * theta + 1.3));
	double haze = 0.25 * gauss(r - shell, 0.07);
	Light l = tint({0.55, 0.82, 1.0}, face + haze);
	l = l + tint({0.85, 0.95, 1.0}, 0.95 * rim);
	return tint(l, edge);
}

// An engine's flare: a soft white glow with a hot centre. The ship draws it
// stretched four to one, once white and once in the engine's colour.
Light engineFlare(double x, double y)
{
	double r = std::sqrt(x * x + y * y);
	double edge = 1.0 - smoothstep(0.75, 1.0, r);
	double v = 0.9 * gauss(r, 0.1) + 0.45 * gauss(r, 0.3) + 0.15 * gauss(r, 0.62);
	return tint({1.0, 0.96, 0.9}, v * edge);
}

// The edge distance of a point in a tiling of hexagons of apothem 0.5: 0 on
// an edge, 0.5 at a cell's centre.
double hexEdge(double x, double y)
{
	const double rx = 1.0, ry = std::sqrt(3.0);
	auto wrap = [](double v, double period) { return v - period * std::floor(v / period) - 0.5 * period; };
	double ax = wrap(x, rx), ay = wrap(y, ry);
	double bx = wrap(x - 0.5 * rx, rx), by = wrap(y - 0.5 * ry, ry);
	double gx = ax, gy = ay;
	if (bx * bx + by * by < ax * ax + ay * ay)
	{
		gx = bx;
		gy = by;
	}
	gx = std::fabs(gx);
	gy = std::fabs(gy);
	double d = std::max(gx, 0.5 * gx + 0.8660254037844386 * gy);
	return 0.5 - d;
}

// One frame of the shield's impact ripple on the sphere's texture: a flash
// where the sphere's +z axis leaves it, and a ring that spreads from there
// over the shield's cells and fades to black by the last frame. The light is
// worked out from the direction of each texel, so it runs across the u seam
// (which lies at +z) without a break.
Light shieldRipple(double u, double v, int frame, int frames)
{
	double lon = 2.0 * PI_D * u;
	double lat = -0.5 * PI_D + PI_D * v;
	double dx = std::cos(lat) * std::sin(lon);
	double dy = std::sin(lat);
	double dz = std::cos(lat) * std::cos(lon);
	double theta = std::acos(std::clamp(dz, -1.0, 1.0));
	double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;

	double ringAt = 0.1 + 1.25 * (1.0 - (1.0 - t) * (1.0 - t));
	double ringWidth = 0.06 + 0.1 * t;
	double fade = std::pow(1.0 - t, 1.25);
	double front = smoothstep(0.0, 0.2, dz);

	double ring = 1.2 * gauss(theta - ringAt, ringWidth) * fade;
	double flash = 1.2 * gauss(theta, 0.1 + 0.15 * t) * std::pow(1.0 - t, 3.0);
	double cells = gauss(hexEdge(dx * 7.0, dy * 7.0), 0.07) * gauss(theta - ringAt, 3.0 * ringWidth) * 0.9 * fade;
	double inside = theta < ringAt ? 0.2 * fade * (1.0 - theta / ringAt) : 0.0;

	Light l = tint({0.85, 0.95, 1.0}, flash);
	l = l + tint({0.35, 0.75, 1.0}, ring);
	l = l + tint({0.2, 0.5, 1.0}, cells);
	l = l + tint({0.1, 0.3, 0.9}, inside);
	return tint(l, front);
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
	header[12] = static_cast<unsigned char>(pic.width & 255);
	header[13] = static_cast<unsigned char>(pic.width >> 8);
	header[14] = static_cast<unsigned char>(pic.height & 255);
	header[15] = static_cast<unsigned char>(pic.height >> 8);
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

// The lens flare's five images into dir.
bool lensFlare(const std::string& dir)
{
	bool ok = writeTGA(dir + "/glow.tga", paint(256, 3, sunGlow));
	ok = writeTGA(dir + "/ring.tga", paint(256, 3, thinRing)) && ok;
	ok = writeTGA(dir + "/halo.tga", paint(256, 3, rainbowHalo)) && ok;
	ok = writeTGA(dir + "/hexagon.tga", paint(128, 4, apertureHexagon)) && ok;
	ok = writeTGA(dir + "/disc.tga", paint(128, 4, softDisc)) && ok;
	return ok;
}

// The ships' billboards into the effects folder dir (whose "engineflare"
// folder must exist).
bool shipBillboards(const std::string& dir)
{
	bool ok = writeTGA(dir + "/warpcharge.tga", paint(256, 3, warpCharge));
	ok = writeTGA(dir + "/jumpbubble.tga", paint(256, 3, jumpBubble)) && ok;
	ok = writeTGA(dir + "/engineflare/engineflare.tga", paint(128, 3, engineFlare)) && ok;
	return ok;
}

// The shield-hit flip-book "00001.tga" ... into dir: 2:1 maps of the sphere.
bool shieldHits(const std::string& dir, int frames)
{
	bool ok = true;
	for (int f = 0; f < frames; ++f)
	{
		char name[32];
		std::snprintf(name, sizeof(name), "/%05i.tga", f + 1);
		Picture pic = paintUV(256, 128, 2, [f, frames](double u, double v) { return shieldRipple(u, v, f, frames); });
		ok = writeTGA(dir + name, pic) && ok;
	}
	return ok;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 2)
	{
		return lensFlare(argv[1]) ? 0 : 1;
	}
	if (argc == 3 && std::string(argv[1]) == "ship")
	{
		return shipBillboards(argv[2]) ? 0 : 1;
	}
	if (argc == 3 && std::string(argv[1]) == "shieldhit")
	{
		return shieldHits(argv[2], 32) ? 0 : 1;
	}
	std::printf("usage: flaregen <output folder> | flaregen ship <effects folder> | flaregen shieldhit <folder>\n");
	return 1;
}
