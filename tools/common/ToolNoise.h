// ToolNoise.h
// Smooth value noise for the asset tools (rock shapes, rock and hull paint).
// Build-time only: the game's own generators use the Perlin noise of the
// texture generators, which must reproduce draw for draw; these need not.
#pragma once

#include <cmath>

namespace toolnoise
{
// A repeatable value in [0, 1] for a lattice point.
inline float lattice(int x, int y, int z, unsigned int seed)
{
	unsigned int n = static_cast<unsigned int>(x) * 374761393u + static_cast<unsigned int>(y) * 668265263u +
					 static_cast<unsigned int>(z) * 2147483647u + seed * 3266489917u;
	n = (n ^ (n >> 13)) * 1274126177u;
	return static_cast<float>((n ^ (n >> 16)) & 0xFFFFu) / 65535.0f;
}

inline float smooth(float t)
{
	return t * t * (3.0f - 2.0f * t);
}

// Value noise in [0, 1] with lattice cells of size 1.
inline float value3(float x, float y, float z, unsigned int seed)
{
	int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
		iz = static_cast<int>(std::floor(z));
	float tx = smooth(x - ix), ty = smooth(y - iy), tz = smooth(z - iz);
	float c[2][2][2];
	for (int a = 0; a < 2; a++)
	{
		for (int b = 0; b < 2; b++)
		{
			for (int d = 0; d < 2; d++)
			{
				c[a][b][d] = lattice(ix + a, iy + b, iz + d, seed);
			}
		}
	}
	auto mix = [](float p, float q, float t) { return p + (q - p) * t; };
	float x00 = mix(c[0][0][0], c[1][0][0], tx), x10 = mix(c[0][1][0], c[1][1][0], tx);
	float x01 = mix(c[0][0][1], c[1][0][1], tx), x11 = mix(c[0][1][1], c[1][1][1], tx);
	return mix(mix(x00, x10, ty), mix(x01, x11, ty), tz);
}

inline float value2(float x, float y, unsigned int seed)
{
	return value3(x, y, 0.5f, seed);
}

// Octaves of value3, each twice the frequency and half the weight of the
// last; the result stays in [0, 1].
inline float fractal3(float x, float y, float z, int octaves, unsigned int seed)
{
	float sum = 0.0f, weight = 1.0f, total = 0.0f, f = 1.0f;
	for (int o = 0; o < octaves; o++)
	{
		sum += weight * value3(x * f, y * f, z * f, seed + 101u * o);
		total += weight;
		weight *= 0.5f;
		f *= 2.0f;
	}
	return sum / total;
}
} // namespace toolnoise
