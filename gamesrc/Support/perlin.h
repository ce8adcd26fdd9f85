// perlin.h
// Improved Perlin noise and the noise images, masks and ramps that the
// procedural textures are built from. Main thread only: the permutation table
// is filled on first use without a guard.
#pragma once

#include <vector>

// Improved Perlin noise at (x, y, z), about -1 to 1; zero on every lattice point.
double noise(double x, double y, double z);
// The noise's pieces: the fade curve 6t^5 - 15t^4 + 10t^3, a + t (b - a), and
// the dot product with the gradient picked by the low four bits of hash.
double fade(double t);
double lerp(double t, double a, double b);
double grad(int hash, double x, double y, double z);
// Fills the permutation table; noise() calls it the first time.
void init();

// Noise images: w x h bytes, pixel (x, y) at y * w + x, each
// (int)(255 x clamp((v + 1) / 2, 0, 1)) of a noise value v.
// Types: 1 sums `detail` octaves (octave k at 2^k times the frequency and
// 1 / 2^k the weight), 2 sums their magnitudes (turbulence), 3 is marble
// (sin of the coordinate plus the turbulence), any other one plain noise.
enum PerlinType
{
	PERLIN_NOISE = 0,
	PERLIN_SUM = 1,
	PERLIN_TURBULENCE = 2,
	PERLIN_MARBLE = 3
};

// A slice of 3D noise: pixel (x, y) samples (scale x / w, scale y / h, dz).
std::vector<unsigned char> perlin2d(int w, int h, int type, int detail, double dz, double scale);
// Noise over a sphere of that radius: x is the longitude, y the latitude,
// so the image wraps around horizontally as a planet's surface does.
std::vector<unsigned char> perlin3d(int w, int h, int type, int detail, double radius);

// In-place edits; each returns data.
// Keeps a one-byte-per-pixel image at full strength within half the radius
// (w / 2) of its centre, fading linearly to 0 at the radius and beyond.
unsigned char* applyCircularMask(unsigned char* data, int w, int h);
// Multiplies every channel of each pixel by the mask byte of that pixel / 255.
unsigned char* applyBitmapMask(unsigned char* data, const unsigned char* mask, int w, int h, int bpp);
// Every byte b becomes b + b x mod, clamped to 0..255.
unsigned char* addData(unsigned char* data, double mod, int w, int h, int bpp);
// Every byte v of a one-byte-per-pixel image becomes 255 x clamp(m v / 255 + b, 0, 1).
unsigned char* applyLinearRamp(unsigned char* data, double m, double b, int w, int h);
