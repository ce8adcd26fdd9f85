// perlin.cpp
// Improved Perlin noise over the reference permutation, so the same
// coordinates give the same value on every build.
#include "perlin.h"

#include <cmath>
#include <cstdio>

namespace
{
// The reference permutation of 0..255 of improved noise.
const int PERLIN_PERMUTATION[256] = {
	151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
	8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
	117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
	71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
	55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
	18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
	124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
	28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
	129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
	242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
	181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
	67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The permutation twice over, so p_[i + 1] never needs a wrap.
int p_[512];
// noise checks this flag and fills p_ on its first call.
bool perlin_init = false;

// fl & 255 for a whole number fl (a floored coordinate). Octave sums reach
// coordinates far past the range of int, where converting to int first is
// undefined: wider ones go through a 64-bit integer or, past that, fmod.
int latticeCell(double fl)
{
	// Values inside this range fit in long long, and & 255 on two's complement gives the floored
	// modulo directly. For example, fl = -1 gives 255.
	if (fl > -9.2e18 && fl < 9.2e18)
	{
		return static_cast<int>(static_cast<long long>(fl) & 255);
	}
	// fmod keeps the sign of fl, so a negative remainder is shifted into 0..255. For example,
	// -1e19 gives a cell in that range.
	double cell = std::fmod(fl, 256.0);
	if (cell < 0.0)
	{
		cell += 256.0;
	}
	return static_cast<int>(cell);
}

// The gradient pick of grad() without branches, which the random hashes would
// mispredict: u is coordinate GRAD_U[h], v is GRAD_V[h], each times +1 or -1.
const int GRAD_U[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
// Entries 12 and 14 select x, matching the h == 12 || h == 14 case in grad.
const int GRAD_V[16] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 0, 2};
const double GRAD_SIGN_U[16] = {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1};
const double GRAD_SIGN_V[16] = {1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1};

inline double gradFast(int hash, double x, double y, double z)
{
	// Only the low four bits of the hash select one of 16 gradients.
	int h = hash & 15;
	const double c[3] = {x, y, z};
	return GRAD_SIGN_U[h] * c[GRAD_U[h]] + GRAD_SIGN_V[h] * c[GRAD_V[h]];
}
} // namespace

void init()
{
	for (int i = 0; i < 256; ++i)
	{
		p_[i] = PERLIN_PERMUTATION[i];
		// Repeating the permutation keeps every index in range. A = p_[X] + Y is at most 510, so A
		// + 1, AA + 1 and BB + 1 stay below 512.
		p_[256 + i] = PERLIN_PERMUTATION[i];
	}
	perlin_init = true;
}

double fade(double t)
{
	// The curve 6t^5 - 15t^4 + 10t^3 is 0 at t = 0, 1 at t = 1 and 0.5 at t = 0.5, with zero slope
	// at both ends, so cells join smoothly.
	return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double t, double a, double b)
{
	return a + t * (b - a);
}

double grad(int hash, double x, double y, double z)
{
	int h = hash & 15;
	double u = h < 8 ? x : y;
	double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
	return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

double noise(double x, double y, double z)
{
	if (!perlin_init)
	{
		init();
	}
	double fx = std::floor(x);
	double fy = std::floor(y);
	double fz = std::floor(z);
	// Each lattice cell is taken modulo 256, so the noise repeats every 256 units on each axis.
	int X = latticeCell(fx);
	int Y = latticeCell(fy);
	int Z = latticeCell(fz);
	// After flooring, x, y and z are the fractions in [0, 1) inside the cell. For example, x = 2.3
	// gives cell 2 and fraction 0.3.
	x -= fx;
	y -= fy;
	z -= fz;
	double u = fade(x);
	double v = fade(y);
	double w = fade(z);

	// Hash the eight corners of the unit cube around the point.
	int A = p_[X] + Y;
	int AA = p_[A] + Z;
	int AB = p_[A + 1] + Z;
	int B = p_[X + 1] + Y;
	int BA = p_[B] + Z;
	int BB = p_[B + 1] + Z;

	// The eight corner gradients are blended along x first, then y, then z. Each corner's gradient
	// is taken against the offset from that corner.
	return lerp(w,
				lerp(v, lerp(u, gradFast(p_[AA], x, y, z), gradFast(p_[BA], x - 1, y, z)),
					 lerp(u, gradFast(p_[AB], x, y - 1, z), gradFast(p_[BB], x - 1, y - 1, z))),
				lerp(v, lerp(u, gradFast(p_[AA + 1], x, y, z - 1), gradFast(p_[BA + 1], x - 1, y, z - 1)),
					 lerp(u, gradFast(p_[AB + 1], x, y - 1, z - 1), gradFast(p_[BB + 1], x - 1, y - 1, z - 1))));
}

namespace
{
double clampUnit(double v)
{
	return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

unsigned char noiseByte(double v)
{
	// Maps noise in [-1, 1] onto 0..255 and clamps values outside that range. For example, 0 gives
	// 127 after truncation and 1 gives 255.
	return static_cast<unsigned char>(255.0 * clampUnit((v + 1.0) * 0.5));
}

// The noise of one pixel by type; octave k samples at 2^k times the point.
double octaveNoise(int type, int detail, double x, double y, double z, double marbleAxis)
{
	// Any type outside PERLIN_SUM..PERLIN_MARBLE gets one plain sample and ignores detail.
	if (type < PERLIN_SUM || type > PERLIN_MARBLE)
	{
		return noise(x, y, z);
	}
	double sum = 0.0;
	double freq = 1.0;
	for (int k = 0; k < detail; ++k)
	{
		double n = noise(freq * x, freq * y, freq * z);
		// Each octave doubles the frequency and halves the weight. For detail 3 the sum is n0 +
		// n1/2 + n2/4. PERLIN_SUM keeps the signed values; the other types in the range add
		// absolute values.
		sum += (type == PERLIN_SUM ? n : std::fabs(n)) / freq;
		freq *= 2.0;
	}
	// With detail of 0 or less, the sum is 0, so marble gives sin(marbleAxis) and the other types
	// give 0.
	return type == PERLIN_MARBLE ? std::sin(marbleAxis + sum) : sum;
}

bool validImageSize(int w, int h, const char* what)
{
	// Rejecting zero and negative sizes keeps the buffer size and the divisions by w and h valid.
	if (w > 0 && h > 0)
	{
		return true;
	}
	std::printf("%s: no image of %i x %i pixels\n", what, w, h);
	return false;
}
} // namespace

std::vector<unsigned char> perlin2d(int w, int h, int type, int detail, double dz, double scale)
{
	if (!validImageSize(w, h, "perlin2d"))
	{
		return {};
	}
	std::vector<unsigned char> out(static_cast<size_t>(w) * h);
	for (int y = 0; y < h; ++y)
	{
		// The image spans 0 to scale on each axis, excluding the far edge. Dividing by h and w
		// stretches the noise to the image's aspect ratio.
		double ny = scale * y / h;
		for (int x = 0; x < w; ++x)
		{
			double nx = scale * x / w;
			// The x coordinate also drives marble, so its stripes run across the image.
			out[static_cast<size_t>(y) * w + x] = noiseByte(octaveNoise(type, detail, nx, ny, dz, nx));
		}
	}
	return out;
}

std::vector<unsigned char> perlin3d(int w, int h, int type, int detail, double radius)
{
	if (!validImageSize(w, h, "perlin3d"))
	{
		return {};
	}
	const double pi = 3.14159265358979323846;
	std::vector<unsigned char> out(static_cast<size_t>(w) * h);
	for (int y = 0; y < h; ++y)
	{
		// Rows run from pole to pole (theta 0 to pi) and columns run once around (phi 0 to 2pi).
		// Sampling on a sphere of this radius makes the left and right edges meet without a seam.
		double theta = pi * y / h;
		for (int x = 0; x < w; ++x)
		{
			double phi = 2.0 * pi * x / w;
			double px = radius * std::sin(theta) * std::cos(phi);
			double py = radius * std::sin(theta) * std::sin(phi);
			double pz = radius * std::cos(theta);
			// For marble, the axis is pz, so the stripes run around the sphere's poles.
			out[static_cast<size_t>(y) * w + x] = noiseByte(octaveNoise(type, detail, px, py, pz, pz));
		}
	}
	return out;
}

unsigned char* applyCircularMask(unsigned char* data, int w, int h)
{
	// The circle is centred on the image but sized from the width only.
	int r = w / 2;
	for (int y = 0; y < h; ++y)
	{
		int dy = y - h / 2;
		for (int x = 0; x < w; ++x)
		{
			int dx = x - w / 2;
			// A canvas too narrow for a circle has no inside.
			double f = r > 0 ? 1.0 - std::sqrt(static_cast<double>(dx * dx + dy * dy)) / r : 0.0;
			// Pixels within half the radius keep full brightness. From there to the edge the
			// factor falls linearly to 0, and outside the circle it is 0. For example, with r =
			// 50, a distance of 40 gives f = 0.2 and a factor of 0.4.
			if (f >= 0.5)
			{
				f = 1.0;
			}
			else
			{
				f = f < 0.0 ? 0.0 : 2.0 * f;
			}
			unsigned char& b = data[static_cast<size_t>(y) * w + x];
			b = static_cast<unsigned char>(b * f);
		}
	}
	return data;
}

unsigned char* applyBitmapMask(unsigned char* data, const unsigned char* mask, int w, int h, int bpp)
{
	for (int i = 0; i < w * h; ++i)
	{
		// mask holds one byte per pixel, while data holds bpp bytes per pixel. Every channel of
		// pixel i is scaled by mask[i] / 255, so 128 turns 200 into 100.
		double m = mask[i] / 255.0;
		for (int c = 0; c < bpp; ++c)
		{
			unsigned char& b = data[static_cast<size_t>(i) * bpp + c];
			b = static_cast<unsigned char>(b * m);
		}
	}
	return data;
}

unsigned char* addData(unsigned char* data, double mod, int w, int h, int bpp)
{
	for (size_t i = 0; i < static_cast<size_t>(w) * h * bpp; ++i)
	{
		// Each byte becomes data * (1 + mod), clamped to 0..255 and truncated. With mod 0.5, 200
		// becomes 255; with mod -1, every byte becomes 0.
		double v = data[i] + data[i] * mod;
		data[i] = static_cast<unsigned char>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
	}
	return data;
}

unsigned char* applyLinearRamp(unsigned char* data, double m, double b, int w, int h)
{
	for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
	{
		// The byte is mapped to 0..1, then through m*t + b, then clamped back. With m = 2 and b =
		// -0.5, 255 stays 255 and 64 becomes 0.
		data[i] = static_cast<unsigned char>(255.0 * clampUnit(m * data[i] / 255.0 + b));
	}
	return data;
}
