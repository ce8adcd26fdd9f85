// perlin.h
// Improved Perlin noise and the noise images, masks and ramps that the
// procedural textures are built from. Main thread only: the permutation table
// is filled on first use without a guard.
#pragma once

// Improved Perlin noise at (x, y, z), about -1 to 1; zero on every lattice point.
double noise(double x, double y, double z);
// The noise's pieces: the fade curve 6t^5 - 15t^4 + 10t^3, a + t (b - a), and
// the dot product with the gradient picked by the low four bits of hash.
double fade(double t);
double lerp(double t, double a, double b);
double grad(int hash, double x, double y, double z);
// Fills the permutation table; noise() calls it the first time.
void init();
