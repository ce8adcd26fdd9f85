// HullPainter.cpp
#include "HullPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

Rgb rgb(float r, float g, float b)
{
	return {r, g, b};
}

// t is not clamped: t = 0 gives a, t = 1 gives b, and values outside 0..1 extrapolate.
Rgb mix(Rgb a, Rgb b, float t)
{
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(Rgb a, float k)
{
	return {a.r * k, a.g * k, a.b * k};
}

Rgb add(Rgb a, Rgb b)
{
	return {a.r + b.r, a.g + b.g, a.b + b.b};
}

namespace
{
// t is clamped to 0..1 and eased with 3t²−2t³. For example, x halfway between e0 and e1 gives 0.5.
// Reversed edges make the curve fall instead of rise.
float smoothstep(float e0, float e1, float x)
{
	float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
	return t * t * (3.0f - 2.0f * t);
}

// The result is always in 0..1, including for negatives. For example, -0.25 gives 0.75.
float fract(float x)
{
	return x - std::floor(x);
}

// Xor-shifts and multiplies scramble the bits. The result depends only on the input, so every
// texel painted from the same cell gets the same value on every run.
uint32_t mixBits(uint32_t h)
{
	h ^= h >> 16;
	h *= 0x7feb352du;
	h ^= h >> 15;
	h *= 0x846ca68bu;
	return h ^ (h >> 16);
}

// Each coordinate is folded in through another mixBits round, so cells that differ by one in any
// axis get unrelated hashes.
uint32_t hash3(int x, int y, int z)
{
	uint32_t h = mixBits(static_cast<uint32_t>(x) + 0x9e3779b9u);
	h = mixBits(h ^ static_cast<uint32_t>(y));
	return mixBits(h ^ static_cast<uint32_t>(z));
}

// The low 24 bits are divided by 2^24−1, giving a value in 0..1 inclusive that a float holds
// exactly.
float hashUnit(int x, int y, int z)
{
	return (hash3(x, y, z) & 0xFFFFFF) / 16777215.0f;
}

// 5 x 7 stencil glyphs, top row first, '#' inked.
const std::map<char, const char*> GLYPHS = {
	{'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
	{'2', ".###.#...#....#...#...#...#...#####"}, {'3', "####.....#...#..###.....#....#####."},
	{'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
	{'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
	{'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
	{'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
	{'C', ".###.#...##....#....#....#...#.###."}, {'D', "###..#..#.#...##...##...##..#.###.."},
	{'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
	{'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
	{'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#....#.#..#..##.."},
	{'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
	{'M', "#...###.###.#.##.#.##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
	{'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
	{'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
	{'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
	{'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
	{'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
	{'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
	{'-', "...............#####..............."}, {' ', "..................................."},
};
} // namespace

// Value noise: lattice values from hashUnit at the eight cell corners are blended trilinearly. The
// result stays in 0..1 and is continuous across cell borders.
float valueNoise(point3df p)
{
	int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y)),
		z0 = static_cast<int>(std::floor(p.z));
	float fx = p.x - x0, fy = p.y - y0, fz = p.z - z0;
	// The 3t²−2t³ fade has zero slope at the lattice points, which hides the cell grid that plain
	// linear weights would show.
	fx = fx * fx * (3 - 2 * fx);
	fy = fy * fy * (3 - 2 * fy);
	fz = fz * fz * (3 - 2 * fz);
	float c[2][2][2];
	for (int i = 0; i < 2; i++)
	{
		for (int j = 0; j < 2; j++)
		{
			for (int k = 0; k < 2; k++)
			{
				c[i][j][k] = hashUnit(x0 + i, y0 + j, z0 + k);
			}
		}
	}
	auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
	float x00 = lerp(c[0][0][0], c[1][0][0], fx), x10 = lerp(c[0][1][0], c[1][1][0], fx);
	float x01 = lerp(c[0][0][1], c[1][0][1], fx), x11 = lerp(c[0][1][1], c[1][1][1], fx);
	return lerp(lerp(x00, x10, fy), lerp(x01, x11, fy), fz);
}

// Text is laid out in glyph units: each character takes 6 columns (5 inked plus a gap) and 7 rows.
// For example, u = 7.5, v = 6.2 gives character 1, column 1, row 0 (the top row). Points outside
// the string, in the gap, or on a character with no glyph get no ink.
bool stencilInk(const std::string& text, float u, float v)
{
	if (u < 0 || v < 0 || v >= 7)
	{
		return false;
	}
	size_t index = static_cast<size_t>(u / 6.0f);
	if (index >= text.size())
	{
		return false;
	}
	float gx = u - index * 6.0f;
	if (gx >= 5)
	{
		return false;
	}
	auto it = GLYPHS.find(text[index]);
	if (it == GLYPHS.end())
	{
		return false;
	}
	int col = static_cast<int>(gx);
	int row = 6 - static_cast<int>(v); // v grows upward, rows run downward
	size_t at = static_cast<size_t>(row * 5 + col);
	const char* g = it->second;
	// The length check keeps a glyph string shorter than 35 characters from being read past its
	// end.
	return at < std::char_traits<char>::length(g) && g[at] == '#';
}

namespace
{
// Seam darkness (0..1) of the plate layout at a point: plates in strips
// across the surface's two main directions, staggered per strip, with the
// odd hatch inset.
float seamMask(const SurfacePoint& sp, float plate, float texel)
{
	// The 2D plate coordinates are chosen by the dominant normal axis: tops and bottoms use (x,
	// z), sides use (y, z), and front and back faces use (x, y).
	point3df n = sp.n;
	float a, b;
	float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
	if (ay >= ax && ay >= az)
	{
		a = sp.p.x;
		b = sp.p.z;
	}
	else if (ax >= az)
	{
		a = sp.p.y;
		b = sp.p.z;
	}
	else
	{
		a = sp.p.x;
		b = sp.p.y;
	}
	// Plates are longer along b (the ship's length for tops and sides).
	float ga = plate, gb = plate * 1.7f;
	int strip = static_cast<int>(std::floor(a / ga));
	// Each strip shifts its seams along b by its own hashed amount, so cross seams do not line up
	// from strip to strip.
	float offset = hashUnit(strip, 7, 3) * gb;
	float bb = b + offset;
	int cell = static_cast<int>(std::floor(bb / gb));
	float distA = fract(a / ga);
	// distA and distB are the world distances to the nearest seam across a and along b.
	distA = std::min(distA, 1.0f - distA) * ga;
	float distB = std::fabs(fract(bb / gb));
	distB = std::min(distB, 1.0f - distB) * gb;
	float width = 0.010f;
	float aa = texel * 0.8f;
	// line is 1 within 0.010 units of a seam and fades to 0 over about 0.8 texel, which
	// antialiases the seam.
	float line = 1.0f - smoothstep(width, width + aa, std::min(distA, distB));
	// Hatches: a smaller inset outline in some plates.
	if (hashUnit(strip, cell, 11) < 0.22f)
	{
		float ua = fract(a / ga), ub = fract(bb / gb);
		float inset = 0.22f;
		if (ua > inset && ua < 1 - inset && ub > inset && ub < 1 - inset)
		{
			float ea = std::min(ua - inset, 1 - inset - ua) * ga;
			float eb = std::min(ub - inset, 1 - inset - ub) * gb;
			float e = std::min(ea, eb);
			line = std::max(line, 0.7f * (1.0f - smoothstep(width * 0.7f, width * 0.7f + aa, e)));
		}
	}
	return line;
}

// The studio light: a warm key from above, front and the right, a cool fill
// from below behind, a little sky from above.
float studioLight(point3df n)
{
	// Lighting weights are 0.4 ambient, plus 0.5 key, 0.1 fill and 0.1 sky. For example, an upward
	// normal gives about 0.91, and a downward one about 0.43.
	const point3df key = normal3d({0.45f, 0.82f, 0.38f});
	const point3df fill = normal3d({-0.55f, -0.25f, -0.45f});
	float k = std::max(0.0f, dot(n, key));
	float f = std::max(0.0f, dot(n, fill));
	float sky = 0.5f + 0.5f * n.y;
	return 0.40f + 0.50f * k + 0.10f * f + 0.10f * sky;
}

// Returns the base colour. glow and seams come in preset by paintHull, and each case may overwrite
// them. Paint defers to the livery's pattern callback when one is set, including its glow and
// seams.
Rgb materialColor(const SurfacePoint& sp, const Livery& lv, float texel, Rgb& glow, bool& seams)
{
	const point3df& p = sp.p;
	switch (sp.material)
	{
	case MAT_PAINT:
	{
		if (lv.pattern)
		{
			PaintSample s = lv.pattern(sp);
			glow = s.glow;
			seams = s.seams;
			return s.color;
		}
		return lv.paint;
	}
	case MAT_TRIM:
		return lv.trim;
	case MAT_METAL:
	{
		// brushed: fine streaks along the ship
		float streak = valueNoise({p.x * 40, p.y * 40, p.z * 2});
		return scale(lv.metal, 0.9f + 0.2f * streak);
	}
	case MAT_CANOPY:
	{
		seams = false;
		// dark glass with a soft sky reflection and a bright diagonal glint
		float sky = 0.5f + 0.5f * sp.n.y;
		Rgb c = mix(lv.glass, rgb(0.25f, 0.42f, 0.6f), 0.45f * sky);
		// glint is near 0 in the middle of each period of a slanted coordinate, which gives a thin
		// bright diagonal stripe repeating across the glass.
		float glint = std::fabs(fract((p.z * 0.9f + p.y * 1.6f + p.x * 0.3f) * 1.3f) - 0.5f);
		c = add(c, scale(rgb(0.6f, 0.75f, 0.85f), 0.35f * (1 - smoothstep(0.03f, 0.09f, glint))));
		// window frames across the canopy
		float frame = std::fabs(fract(p.z / 0.42f) - 0.5f) * 0.42f;
		if (frame > 0.21f - 0.018f - texel * 0.5f)
		{
			c = scale(lv.metal, 0.8f);
		}
		glow = lv.canopyGlow;
		return c;
	}
	case MAT_HOT:
	{
		seams = false;
		glow = lv.hot;
		return mix(lv.hot, rgb(1, 1, 1), 0.3f);
	}
	case MAT_GRILLE:
	{
		seams = false;
		// Slats repeat every 0.09 units, tilted by y. The dark gaps carry the grille glow, and the
		// open parts show metal.
		float slat = std::fabs(fract((p.z + p.y * 0.3f) / 0.09f) - 0.5f);
		float open = smoothstep(0.18f, 0.26f, slat);
		glow = scale(lv.grilleGlow, 1 - open);
		return mix(rgb(0.05f, 0.05f, 0.06f), scale(lv.metal, 0.9f), open);
	}
	case MAT_CARGO:
	{
		// The colour is picked by hashing the part number, so a whole container part keeps one
		// colour. An empty cargo list falls back to trim.
		Rgb c = lv.cargo.empty() ? lv.trim : lv.cargo[hash3(sp.part, 5, 9) % lv.cargo.size()];
		// corrugation ribs across the container
		float rib = std::fabs(fract(p.z / 0.16f) - 0.5f);
		c = scale(c, 0.88f + 0.18f * smoothstep(0.1f, 0.4f, rib));
		return c;
	}
	default:
		return lv.paint;
	}
}

Rgb clampRgb(Rgb c)
{
	return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

void store(std::vector<unsigned char>& buf, int size, int x, int y, Rgb c)
{
	c = clampRgb(c);
	// Pixels are RGB triplets, row-major. Each channel is clamped to 0..1 and then rounded to
	// 0..255.
	size_t at = (static_cast<size_t>(y) * size + x) * 3;
	buf[at] = static_cast<unsigned char>(std::lround(c.r * 255));
	buf[at + 1] = static_cast<unsigned char>(std::lround(c.g * 255));
	buf[at + 2] = static_cast<unsigned char>(std::lround(c.b * 255));
}

// Signed distance to a polygon outline (positive inside).
float outlineDistance(const std::vector<point2df>& poly, point2df q)
{
	float best = 1e30f;
	bool inside = false;
	// j trails i, so the first edge pair is (last, first) and the outline closes. Each edge
	// crossed by a ray along +x from q toggles inside, following the even-odd rule.
	for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
	{
		point2df a = poly[j], b = poly[i];
		if (((b.y > q.y) != (a.y > q.y)) && (q.x < (a.x - b.x) * (q.y - b.y) / (a.y - b.y) + b.x))
		{
			inside = !inside;
		}
		point2df ab = b - a;
		float len2 = dot(ab, ab);
		float t = len2 > 0 ? std::clamp(dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
		point2df d = q - (a + ab * t);
		best = std::min(best, std::sqrt(dot(d, d)));
	}
	return inside ? best : -best;
}

SurfacePoint pointAt(const HullFace& f, const HullChart& c, float density, float tx, float ty, int part)
{
	// The texel position is converted to plane units from the chart origin, which is the same
	// frame as the outline. Padding texels therefore get points on the face's plane just beyond
	// its edge, with a negative edgeDistance.
	float a = (tx - c.x0) / density, b = (ty - c.y0) / density;
	SurfacePoint sp;
	sp.p = c.origin + c.axisU * a + c.axisV * b;
	sp.n = f.normal;
	sp.material = f.material;
	sp.part = part;
	sp.edgeDistance = outlineDistance(c.outline, {a, b});
	return sp;
}
} // namespace

void paintHull(const HullMesh& mesh, const Livery& lv, int size, std::vector<unsigned char>& texture, int glowSize,
			   std::vector<unsigned char>& glow)
{
	// Unused texels stay a dark neutral so filtering at chart edges never
	// pulls in a bright colour.
	texture.assign(static_cast<size_t>(size) * size * 3, 20);
	glow.assign(static_cast<size_t>(glowSize) * glowSize * 3, 0);
	const float density = mesh.getTexelsPerUnit();
	const float texel = 1.0f / density;
	const auto& faces = mesh.getFaces();
	const auto& charts = mesh.getCharts();
	// glowRatio maps texture texels onto the glow map. With a smaller glow map, several texels
	// land on each glow texel.
	const float glowRatio = static_cast<float>(glowSize) / size;

	for (size_t i = 0; i < faces.size(); i++)
	{
		const HullFace& f = faces[i];
		const HullChart& c = charts[i];
		// The loop covers the padding too, so texels just outside a face carry that face's colour.
		for (int y = c.y0; y < c.y0 + c.height; y++)
		{
			for (int x = c.x0; x < c.x0 + c.width; x++)
			{
				SurfacePoint sp = pointAt(f, c, density, x + 0.5f, y + 0.5f, f.part);
				Rgb g = {0, 0, 0};
				// Seams default to on for paint, trim and cargo. materialColor can still turn them
				// off.
				bool seams = sp.material == MAT_PAINT || sp.material == MAT_TRIM || sp.material == MAT_CARGO;
				Rgb col = materialColor(sp, lv, texel, g, seams);
				if (seams)
				{
					float s = seamMask(sp, lv.panelSize, texel);
					// Seams darken the colour by up to 38%.
					col = scale(col, 1.0f - 0.38f * s);
				}
				// wear: broad blotches and fine speckle
				float grime = valueNoise(sp.p * 2.3f) * 0.6f + valueNoise(sp.p * 11.0f) * 0.4f;
				col = scale(col, 1.0f - lv.wear * grime);
				// chamfered edges catch the light
				float bevel = 0.035f;
				// The brightening grows toward the edge over 0.035 units. For example, an
				// edgeDistance of 0.0175 gives t = 0.5, a 27.5% blend. Padding texels, with
				// negative distance, take the full blend.
				if (sp.edgeDistance < bevel && sp.material != MAT_HOT)
				{
					float t = 1.0f - std::max(0.0f, sp.edgeDistance) / bevel;
					col = mix(col, add(scale(col, 1.25f), rgb(0.05f, 0.05f, 0.06f)), 0.55f * t);
				}
				for (const HullLamp& lamp : lv.lamps)
				{
					float d = magnitude(sp.p - lamp.pos);
					if (d < lamp.radius * 2.5f)
					{
						// A lamp is full strength within half its radius and fades out by its
						// radius. Its halo adds 35% glow out to 2.5 radii.
						float core = 1.0f - smoothstep(lamp.radius * 0.5f, lamp.radius, d);
						float halo = 1.0f - smoothstep(lamp.radius, lamp.radius * 2.5f, d);
						col = mix(col, mix(lamp.color, rgb(1, 1, 1), 0.5f), core);
						g = add(g, add(scale(lamp.color, core), scale(lamp.color, 0.35f * halo)));
					}
				}
				// MAT_HOT keeps light 1 so nozzles look the same from every side.
				float light = sp.material == MAT_HOT ? 1.0f : studioLight(sp.n);
				store(texture, size, x, y, scale(col, light));
				// Keeping the per-channel maximum stops a dim texel from dulling a bright one that
				// already landed on the same glow texel.
				int gx = static_cast<int>(x * glowRatio), gy = static_cast<int>(y * glowRatio);
				if (gx < glowSize && gy < glowSize && (g.r > 0 || g.g > 0 || g.b > 0))
				{
					size_t at = (static_cast<size_t>(gy) * glowSize + gx) * 3;
					Rgb prev = {glow[at] / 255.0f, glow[at + 1] / 255.0f, glow[at + 2] / 255.0f};
					store(glow, glowSize, gx, gy,
						  {std::max(prev.r, g.r), std::max(prev.g, g.g), std::max(prev.b, g.b)});
				}
			}
		}
	}
}

// Fills an RGBA image. v runs from 0 at the tip to 1 at the nozzle end, which is the last row.
std::vector<unsigned char> paintFlame(Rgb engine, int width, int height)
{
	std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4, 0);
	for (int y = 0; y < height; y++)
	{
		for (int x = 0; x < width; x++)
		{
			float v = (y + 0.5f) / height;        // 1 at the nozzle
			float u = (x + 0.5f) / width * 2 - 1; // -1 .. 1 across
			// the plume narrows from the nozzle to a point at the tip
			float halfWidth = 0.12f + 0.78f * std::pow(v, 0.8f);
			float r = std::fabs(u) / halfWidth;
			float body = std::exp(-r * r * 2.2f) * std::pow(v, 1.6f);
			// a white-hot core close to the nozzle with shock diamonds
			float coreWidth = 0.35f * halfWidth;
			// The core is a narrower Gaussian that appears only for v above about 0.35. Over its
			// length, cos² brings seven bright bands, scaling it between 0.75 and 1.
			float core = std::exp(-(u * u) / (coreWidth * coreWidth)) * smoothstep(0.35f, 0.95f, v);
			float diamonds = 0.75f + 0.25f * std::pow(std::cos(v * 3.14159265f * 7.0f), 2.0f);
			core *= diamonds;
			// soften the very edge of the quad at the nozzle
			float lip = 1.0f - smoothstep(0.97f, 1.0f, v) * 0.5f;
			Rgb c = add(scale(engine, body * 1.1f), scale(mix(engine, rgb(1, 1, 1), 0.75f), core));
			// Alpha is the brightest channel. The colour is then divided by that channel so it
			// peaks at 1, and the 1e-4 floor keeps a black texel from dividing by zero.
			float a = std::clamp(std::max({c.r, c.g, c.b}) * lip, 0.0f, 1.0f);
			float m = std::max({c.r, c.g, c.b, 1e-4f});
			Rgb n = scale(c, 1.0f / m); // colour at full strength; alpha carries the intensity
			size_t at = (static_cast<size_t>(y) * width + x) * 4;
			px[at] = static_cast<unsigned char>(std::lround(std::clamp(n.r, 0.0f, 1.0f) * 255));
			px[at + 1] = static_cast<unsigned char>(std::lround(std::clamp(n.g, 0.0f, 1.0f) * 255));
			px[at + 2] = static_cast<unsigned char>(std::lround(std::clamp(n.b, 0.0f, 1.0f) * 255));
			px[at + 3] = static_cast<unsigned char>(std::lround(a * 255));
		}
	}
	return px;
}
