// perlin.cpp
// Improved Perlin noise over the reference permutation, so the same
// coordinates give the same value on every build.
#include "perlin.h"

#include <cmath>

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
bool perlin_init = false;

// floor(v) & 255, reduced in floating point first: octave sums reach
// coordinates far past the range of int, where converting first is undefined.
int latticeCell(double v)
{
	double cell = std::fmod(std::floor(v), 256.0);
	if (cell < 0.0)
	{
		cell += 256.0;
	}
	return (int)cell;
}
} // namespace

void init()
{
	for (int i = 0; i < 256; ++i)
	{
		p_[i] = PERLIN_PERMUTATION[i];
		p_[256 + i] = PERLIN_PERMUTATION[i];
	}
	perlin_init = true;
}

double fade(double t)
{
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
	int X = latticeCell(x);
	int Y = latticeCell(y);
	int Z = latticeCell(z);
	x -= std::floor(x);
	y -= std::floor(y);
	z -= std::floor(z);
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

	return lerp(w,
				lerp(v, lerp(u, grad(p_[AA], x, y, z), grad(p_[BA], x - 1, y, z)),
					 lerp(u, grad(p_[AB], x, y - 1, z), grad(p_[BB], x - 1, y - 1, z))),
				lerp(v, lerp(u, grad(p_[AA + 1], x, y, z - 1), grad(p_[BA + 1], x - 1, y, z - 1)),
					 lerp(u, grad(p_[AB + 1], x, y - 1, z - 1), grad(p_[BB + 1], x - 1, y - 1, z - 1))));
}
