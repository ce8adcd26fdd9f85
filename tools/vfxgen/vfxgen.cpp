// vfxgen.cpp
// Build-time tool: paints the flight effects' images with the game's own
// Perlin noise and writes them as TGA files with the engine's writer.
//
//   vfxgen <out.tga> <image>
//   vfxgen <out folder> <flip-book> <frames>
//
// Images: redlaser, pulse, bullet, bigpulse (RGBA bolts: u across the bolt, v
// along its flight, v 1 at the front), starfield (a seamless RGB tile of
// stars), explosion-skin and explosion-glow (the fireball model's texture and
// its glow map, seamless round the sphere).
// Flip-books (frames "frame-01.tga" ... in the folder, which must exist):
// ship-explosion, missile-explosion, shock-ring, smoke.
//
// Effects are drawn additively, so black adds nothing: every image fades to
// black at its edges and the explosions burn out to black by themselves.
#include "Support/perlin.h"
#include "VYXFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const float PI_F = 3.14159265f;
const float TWO_PI_F = 2.0f * PI_F;

struct RGB
{
	float r, g, b;
};

RGB operator*(RGB c, float s)
{
	return {c.r * s, c.g * s, c.b * s};
}

RGB operator+(RGB a, RGB b)
{
	return {a.r + b.r, a.g + b.g, a.b + b.b};
}

RGB mix(RGB a, RGB b, float t)
{
	return a * (1.0f - t) + b * t;
}

float clamp01(float v)
{
	return std::min(1.0f, std::max(0.0f, v));
}

float smoothstep(float e0, float e1, float x)
{
	float t = clamp01((x - e0) / (e1 - e0));
	return t * t * (3.0f - 2.0f * t);
}

float gauss(float x, float width)
{
	return std::exp(-(x * x) / (width * width));
}

// A small deterministic generator: the same images on every build.
class Rng
{
public:
	explicit Rng(uint32_t seed)
		: state(seed * 2654435761u + 1u)
	{
	}
	float uniform()
	{
		state ^= state << 13;
		state ^= state >> 17;
		state ^= state << 5;
		return static_cast<float>(state >> 8) / 16777216.0f;
	}
	float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
	uint32_t state;
};

// Float RGBA pixels, row 0 at the bottom as the TGA stores them.
struct Image
{
	int w, h;
	std::vector<float> px;
	Image(int width, int height)
		: w(width)
		, h(height)
		, px(static_cast<size_t>(width) * height * 4, 0.0f)
	{
	}
	float* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
	void set(int x, int y, RGB c, float a)
	{
		float* p = at(x, y);
		p[0] = c.r;
		p[1] = c.g;
		p[2] = c.b;
		p[3] = a;
	}
	// Adds light at a pixel, wrapping round the edges (for seamless tiles).
	void addWrapped(int x, int y, RGB c)
	{
		float* p = at(((x % w) + w) % w, ((y % h) + h) % h);
		p[0] += c.r;
		p[1] += c.g;
		p[2] += c.b;
	}
};

bool writeImage(const std::string& path, const Image& img, int bpp)
{
	std::vector<unsigned char> bytes(static_cast<size_t>(img.w) * img.h * bpp);
	for (size_t i = 0, n = static_cast<size_t>(img.w) * img.h; i < n; i++)
	{
		const float* p = &img.px[i * 4];
		// Black adds nothing when drawn additively; its alpha is 0 too, so the
		// image also looks right over other blending.
		const float a = std::min(p[3], clamp01(std::max(p[0], std::max(p[1], p[2])) * 3.0f));
		const float channels[4] = {p[0], p[1], p[2], a};
		for (int c = 0; c < bpp; c++)
		{
			bytes[i * bpp + c] = static_cast<unsigned char>(clamp01(channels[c]) * 255.0f + 0.5f);
		}
	}
	return VYXFileLoader::saveTGA(path.c_str(), img.w, img.h, bpp, bytes.data());
}

// Fractal noise of a few octaves, about -1 to 1.
float fbm(float x, float y, float z, int octaves)
{
	float sum = 0.0f;
	float amp = 1.0f;
	float norm = 0.0f;
	for (int o = 0; o < octaves; o++)
	{
		sum += amp * static_cast<float>(noise(x, y, z));
		norm += amp;
		x *= 2.0f;
		y *= 2.0f;
		z *= 2.0f;
		amp *= 0.5f;
	}
	return sum / norm * 1.6f;
}

// Fire from black through red, orange and yellow to white as heat rises 0..1.
RGB fireColour(float heat)
{
	const RGB stops[] = {{0.0f, 0.0f, 0.0f},   {0.35f, 0.05f, 0.02f}, {0.85f, 0.22f, 0.04f},
						 {1.0f, 0.55f, 0.12f}, {1.0f, 0.85f, 0.42f},  {1.0f, 0.97f, 0.85f}};
	const int n = sizeof(stops) / sizeof(stops[0]);
	float t = clamp01(heat) * static_cast<float>(n - 1);
	int i = std::min(n - 2, static_cast<int>(t));
	return mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

// ---- Bolts -----------------------------------------------------------------

struct BoltStyle
{
	int w, h;
	RGB core;
	RGB glow;
	float coreWidth; // across, as a fraction of the half-width
	float glowWidth;
	float head;      // v of the brightest point
	float tail;      // how far back (in v) the light trails off
	float headRound; // length of the rounded cap in front of the head
	float shimmer;   // noise along the bolt
	float seed;
};

// Light of a bolt at (u across -1..1, v along 0..1).
RGB boltLight(const BoltStyle& s, float u, float v)
{
	float along;
	float widthScale = 1.0f;
	if (v >= s.head)
	{
		// The rounded front cap.
		float d = (v - s.head) / s.headRound;
		along = d >= 1.0f ? 0.0f : std::sqrt(1.0f - d * d);
		widthScale = std::max(0.05f, along);
	}
	else
	{
		float back = (s.head - v) / s.tail;
		along = std::exp(-back * back * 2.2f) * smoothstep(0.0f, 0.06f, v);
		widthScale = 0.6f + 0.4f * along;
	}
	float wobble = 1.0f + s.shimmer * static_cast<float>(noise(u * 1.5f, v * 24.0f, s.seed));
	float core = gauss(u, s.coreWidth * widthScale);
	float glow = gauss(u, s.glowWidth * widthScale);
	return (s.core * core + s.glow * (glow * wobble)) * along;
}

Image bolt(const BoltStyle& s)
{
	Image img(s.w, s.h);
	for (int y = 0; y < s.h; y++)
	{
		for (int x = 0; x < s.w; x++)
		{
			float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s.w) * 2.0f - 1.0f;
			float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s.h);
			RGB c = boltLight(s, u, v);
			// Fade to black at the sides so the quad's edge never shows.
			c = c * smoothstep(1.0f, 0.8f, std::fabs(u));
			img.set(x, y, c, 1.0f);
		}
	}
	return img;
}

// A ball of plasma with a wispy tail: the pulse cannon's shot.
Image plasmaPulse()
{
	const int w = 32, h = 128;
	const float aspect = 0.35f / 1.25f; // the shot's width over its length
	Image img(w, h);
	const RGB core = {0.85f, 1.0f, 0.95f};
	const RGB glow = {0.15f, 1.0f, 0.7f};
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			float u = (static_cast<float>(x) + 0.5f) / w * 2.0f - 1.0f;
			float v = (static_cast<float>(y) + 0.5f) / h;
			// Distance from the ball's centre in half-widths.
			float du = u;
			float dv = (v - 0.78f) / (aspect * 0.5f);
			float r = std::sqrt(du * du + dv * dv);
			float swirl = fbm(u * 2.0f, v * 8.0f, 3.7f, 3);
			float ball = gauss(r, 0.55f + 0.1f * swirl);
			float hot = gauss(r, 0.22f);
			float behind = v < 0.78f ? (0.78f - v) / 0.7f : 1.0f;
			float tail = v < 0.78f ? std::exp(-behind * 3.0f) * gauss(u, 0.35f * (1.0f - 0.6f * behind)) *
										 (0.7f + 0.5f * swirl) * smoothstep(0.0f, 0.1f, v)
								   : 0.0f;
			RGB c = core * hot + glow * (ball + 0.8f * std::max(0.0f, tail));
			c = c * smoothstep(1.0f, 0.8f, std::fabs(u));
			img.set(x, y, c, 1.0f);
		}
	}
	return img;
}

// ---- Explosions ------------------------------------------------------------

struct BlastStyle
{
	float radius; // final radius of the fireball, in half-widths of the frame
	float heat;   // how white-hot it starts
	int debris;   // glints flying out
	float seed;
	float turbulence;
};

// One frame of a fireball at time t (0..1 of its life): a white flash that
// swells into billowing orange fire, cools to dull red embers and burns out
// to black by the last frame.
Image blastFrame(const BlastStyle& s, int size, float t)
{
	Image img(size, size);
	float grow = 1.0f - std::pow(1.0f - t, 2.5f);
	float radius = s.radius * (0.3f + 0.7f * grow);
	float life = 1.0f - std::pow(t, 1.4f);
	float flash = std::exp(-t * 12.0f);
	for (int y = 0; y < size; y++)
	{
		for (int x = 0; x < size; x++)
		{
			float px = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
			float py = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
			float r = std::sqrt(px * px + py * py);
			// Billows that drift outward as the ball grows.
			float sx = px / (0.4f + grow), sy = py / (0.4f + grow);
			float shape = fbm(sx * 2.2f, sy * 2.2f, s.seed + t * 0.9f, 3);
			float billow = fbm(sx * 5.0f, sy * 5.0f, s.seed + 20.0f + t * 2.0f, 4);
			float edge = radius * (1.0f + s.turbulence * shape);
			float depth = clamp01(1.0f - r / std::max(edge, 1e-3f));
			if (depth <= 0.0f && flash < 0.01f)
			{
				continue;
			}
			// Late on the fire breaks into glowing patches with dark gaps.
			float patches = clamp01((0.5f + 0.5f * billow) * 1.6f - 0.9f * t * t);
			float body = std::pow(depth, 0.4f) * (0.25f + 0.75f * patches * patches);
			float heat = s.heat * (1.0f - 0.75f * t) * (0.4f + 0.6f * depth) + 0.3f * billow * (1.0f - 0.5f * t);
			RGB c = fireColour(heat) * (body * life * (1.4f - 0.4f * t));
			// The first frames flare white at the centre.
			c = c + RGB{1.0f, 0.95f, 0.85f} * (flash * 1.3f * gauss(r, radius * 0.7f));
			img.set(x, y, c, 1.0f);
		}
	}
	// Debris glints: hot fragments flung outward that dim and flicker.
	Rng rng(static_cast<uint32_t>(s.seed * 1000.0f));
	for (int i = 0; i < s.debris; i++)
	{
		float angle = rng.range(0.0f, TWO_PI_F);
		float speed = rng.range(0.55f, 1.0f);
		float life = rng.range(0.45f, 1.0f);
		float phase = rng.range(0.0f, 6.0f);
		if (t > life)
		{
			continue;
		}
		float travel = s.radius * 1.25f * speed * (1.0f - std::pow(1.0f - t / life, 2.0f)) + 0.1f;
		float bright = std::pow(1.0f - t / life, 1.5f) * (0.75f + 0.25f * std::sin(phase + t * 40.0f));
		float cx = std::cos(angle) * travel;
		float cy = std::sin(angle) * travel;
		// A short streak pointing back to the centre.
		for (int k = 0; k < 6; k++)
		{
			float back = static_cast<float>(k) * 0.012f;
			float sx = (cx - std::cos(angle) * back + 1.0f) * 0.5f * size;
			float sy = (cy - std::sin(angle) * back + 1.0f) * 0.5f * size;
			float fall = bright * (1.0f - static_cast<float>(k) / 6.0f);
			for (int dy = -2; dy <= 2; dy++)
			{
				for (int dx = -2; dx <= 2; dx++)
				{
					int qx = static_cast<int>(sx) + dx, qy = static_cast<int>(sy) + dy;
					if (qx < 0 || qy < 0 || qx >= size || qy >= size)
					{
						continue;
					}
					float d = std::hypot(static_cast<float>(qx) + 0.5f - sx, static_cast<float>(qy) + 0.5f - sy);
					float* p = img.at(qx, qy);
					RGB glint = RGB{1.0f, 0.85f, 0.55f} * (fall * gauss(d, 1.1f));
					p[0] += glint.r;
					p[1] += glint.g;
					p[2] += glint.b;
					p[3] = 1.0f;
				}
			}
		}
	}
	return img;
}

// The shock ring: a thin, bright, slightly broken ring of blue-white light.
Image shockRing(int size)
{
	Image img(size, size);
	for (int y = 0; y < size; y++)
	{
		for (int x = 0; x < size; x++)
		{
			float px = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
			float py = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
			float r = std::sqrt(px * px + py * py);
			float a = std::atan2(py, px);
			float n = fbm(std::cos(a) * 3.0f, std::sin(a) * 3.0f, 7.3f, 3);
			float ring = gauss(r - 0.8f, 0.045f + 0.02f * n) * (0.75f + 0.35f * n);
			float haze = gauss(r - 0.7f, 0.18f) * 0.18f;
			RGB c = RGB{0.75f, 0.88f, 1.0f} * ring + RGB{0.3f, 0.45f, 0.9f} * haze;
			c = c * smoothstep(1.0f, 0.93f, r);
			img.set(x, y, c, 1.0f);
		}
	}
	return img;
}

// A puff of grey smoke that billows out and thins over its life.
Image smokePuff(int size, float t)
{
	Image img(size, size);
	float radius = 0.45f + 0.45f * (1.0f - std::pow(1.0f - t, 2.0f));
	float density = 0.75f * (1.0f - 0.85f * t);
	for (int y = 0; y < size; y++)
	{
		for (int x = 0; x < size; x++)
		{
			float px = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
			float py = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
			float r = std::sqrt(px * px + py * py);
			float n = fbm(px * 2.2f, py * 2.2f, 11.0f + t * 0.8f, 4);
			float body = smoothstep(radius * (1.0f + 0.3f * n), radius * 0.3f, r);
			float v = body * density * (0.65f + 0.35f * n);
			RGB c = RGB{0.52f, 0.53f, 0.56f} * v;
			img.set(x, y, c, 1.0f);
		}
	}
	return img;
}

// ---- Starfield -------------------------------------------------------------

// A star's tint, mostly white and blue-white, a few warm ones.
RGB starTint(Rng& rng)
{
	float k = rng.uniform();
	if (k < 0.30f)
	{
		return {0.72f, 0.83f, 1.0f};
	}
	if (k < 0.70f)
	{
		return {0.95f, 0.96f, 1.0f};
	}
	if (k < 0.85f)
	{
		return {1.0f, 0.94f, 0.78f};
	}
	if (k < 0.95f)
	{
		return {1.0f, 0.78f, 0.55f};
	}
	return {1.0f, 0.6f, 0.5f};
}

// A round star of the given peak brightness and size (pixels), wrapped.
void paintStar(Image& img, float cx, float cy, RGB tint, float peak, float sigma)
{
	int reach = static_cast<int>(std::ceil(sigma * 3.0f));
	for (int dy = -reach; dy <= reach; dy++)
	{
		for (int dx = -reach; dx <= reach; dx++)
		{
			int x = static_cast<int>(std::floor(cx)) + dx;
			int y = static_cast<int>(std::floor(cy)) + dy;
			float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
			img.addWrapped(x, y, tint * (peak * std::exp(-(d * d) / (2.0f * sigma * sigma))));
		}
	}
}

// Noise that tiles across a w x h image: the corners' samples blended.
float tiledNoise(float x, float y, float w, float h, float scale, float z)
{
	float fx = x / w, fy = y / h;
	auto n = [&](float ox, float oy) { return fbm((x + ox) * scale, (y + oy) * scale, z, 4); };
	return n(0, 0) * (1 - fx) * (1 - fy) + n(-w, 0) * fx * (1 - fy) + n(0, -h) * (1 - fx) * fy + n(-w, -h) * fx * fy;
}

// The sky tile: the sphere repeats it 8 times round and 8 times pole to pole,
// so 1024 x 512 keeps a texel as tall as it is wide on the sky.
Image starfield()
{
	const int w = 1024, h = 512;
	Image img(w, h);
	// A faint blue haze, computed coarse and spread bilinearly.
	const int cw = 128, ch = 64;
	std::vector<float> haze(cw * ch), clusters(cw * ch);
	for (int y = 0; y < ch; y++)
	{
		for (int x = 0; x < cw; x++)
		{
			haze[y * cw + x] = tiledNoise(static_cast<float>(x), static_cast<float>(y), cw, ch, 0.06f, 2.5f);
			clusters[y * cw + x] = tiledNoise(static_cast<float>(x), static_cast<float>(y), cw, ch, 0.11f, 9.1f);
		}
	}
	auto coarse = [&](const std::vector<float>& grid, float x, float y)
	{
		float gx = x / w * cw, gy = y / h * ch;
		int x0 = static_cast<int>(gx), y0 = static_cast<int>(gy);
		float tx = gx - x0, ty = gy - y0;
		auto g = [&](int ix, int iy) { return grid[(iy % ch) * cw + (ix % cw)]; };
		return (g(x0, y0) * (1 - tx) + g(x0 + 1, y0) * tx) * (1 - ty) +
			   (g(x0, y0 + 1) * (1 - tx) + g(x0 + 1, y0 + 1) * tx) * ty;
	};
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			float n = coarse(haze, static_cast<float>(x), static_cast<float>(y));
			float glow = clamp01(0.5f + 0.5f * n);
			RGB c =
				RGB{0.006f, 0.008f, 0.022f} + mix(RGB{0.010f, 0.012f, 0.035f}, RGB{0.028f, 0.018f, 0.05f}, glow) * glow;
			img.set(x, y, c, 1.0f);
		}
	}

	Rng rng(2024);
	// Many faint specks, thicker where the cluster noise rises.
	for (int placed = 0; placed < 5200;)
	{
		float x = rng.range(0.0f, w), y = rng.range(0.0f, h);
		float density = 0.55f + 0.45f * coarse(clusters, x, y);
		if (rng.uniform() > density)
		{
			continue;
		}
		placed++;
		float b = rng.uniform();
		paintStar(img, x, y, starTint(rng), 0.12f + 0.35f * b * b, 0.45f + 0.1f * rng.uniform());
	}
	// Fewer medium stars.
	for (int i = 0; i < 520; i++)
	{
		float x = rng.range(0.0f, w), y = rng.range(0.0f, h);
		paintStar(img, x, y, starTint(rng), rng.range(0.45f, 0.85f), rng.range(0.6f, 0.85f));
	}
	// A handful of bright ones with a soft halo.
	for (int i = 0; i < 34; i++)
	{
		float x = rng.range(0.0f, w), y = rng.range(0.0f, h);
		RGB tint = starTint(rng);
		paintStar(img, x, y, tint, 1.0f, rng.range(0.9f, 1.2f));
		paintStar(img, x, y, tint, 0.07f, rng.range(3.0f, 4.5f));
	}
	return img;
}

// ---- The fireball model's textures ------------------------------------------

// Noise round a cylinder, so u wraps without a seam: u and v in 0..1.
float wrappedNoise(float u, float v, float scale, float z, int octaves)
{
	float a = u * TWO_PI_F;
	float r = scale / TWO_PI_F * 2.0f;
	return fbm(std::cos(a) * r, std::sin(a) * r, v * scale + z, octaves);
}

Image explosionSkin()
{
	const int w = 256, h = 128;
	Image img(w, h);
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
			float n = wrappedNoise(u, v, 6.0f, 1.3f, 5);
			float heat = clamp01(0.55f + 0.55f * n);
			img.set(x, y, fireColour(0.25f + 0.7f * heat) * (0.55f + 0.45f * heat), 1.0f);
		}
	}
	return img;
}

// Hot veins that the model adds over its skin.
Image explosionGlow()
{
	const int w = 256, h = 128;
	Image img(w, h);
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
			float n = wrappedNoise(u, v, 8.0f, 5.9f, 4);
			float vein = std::pow(clamp01(1.0f - std::fabs(n) * 1.8f), 5.0f);
			img.set(x, y, RGB{1.0f, 0.8f, 0.45f} * vein, 1.0f);
		}
	}
	return img;
}

// ---- Command line ------------------------------------------------------------

bool writeFrames(const std::string& folder, int frames, const std::function<Image(float)>& frame)
{
	for (int f = 0; f < frames; f++)
	{
		char name[32];
		std::snprintf(name, sizeof(name), "/frame-%02d.tga", f + 1);
		float t = frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f;
		if (!writeImage(folder + name, frame(t), 4))
		{
			return false;
		}
	}
	return true;
}

const std::map<std::string, std::function<Image()>> IMAGES = {
	{"redlaser",
	 [] {
		 return bolt(
			 {32, 128, {1.0f, 0.85f, 0.8f}, {1.0f, 0.1f, 0.05f}, 0.12f, 0.45f, 0.9f, 0.75f, 0.08f, 0.15f, 1.1f});
	 }},
	{"bullet",
	 [] {
		 return bolt({32, 128, {1.0f, 1.0f, 0.9f}, {1.0f, 0.7f, 0.2f}, 0.1f, 0.3f, 0.86f, 0.55f, 0.1f, 0.0f, 2.2f});
	 }},
	{"bigpulse",
	 [] {
		 return bolt(
			 {32, 256, {0.9f, 0.95f, 1.0f}, {0.45f, 0.65f, 1.0f}, 0.18f, 0.55f, 0.82f, 0.7f, 0.14f, 0.35f, 3.3f});
	 }},
	{"pulse", plasmaPulse},
	{"starfield", starfield},
	{"explosion-skin", explosionSkin},
	{"explosion-glow", explosionGlow},
};

const std::map<std::string, std::function<Image(float)>> FLIP_BOOKS = {
	{"ship-explosion",
	 [](float t) {
		 return blastFrame({0.78f, 1.0f, 26, 4.2f, 0.22f}, 256, t);
	 }},
	{"missile-explosion",
	 [](float t) {
		 return blastFrame({0.62f, 1.15f, 10, 8.7f, 0.18f}, 128, t);
	 }},
	{"shock-ring", [](float) { return shockRing(256); }},
	{"smoke", [](float t) { return smokePuff(64, t); }},
};
} // namespace

int main(int argc, char** argv)
{
	if (argc == 3 && IMAGES.count(argv[2]))
	{
		// The starfield is opaque RGB; the effects carry alpha.
		int bpp = std::string(argv[2]) == "starfield" || std::string(argv[2]).rfind("explosion-", 0) == 0 ? 3 : 4;
		return writeImage(argv[1], IMAGES.at(argv[2])(), bpp) ? 0 : 1;
	}
	if (argc == 4 && FLIP_BOOKS.count(argv[2]) && std::atoi(argv[3]) > 0)
	{
		return writeFrames(argv[1], std::atoi(argv[3]), FLIP_BOOKS.at(argv[2])) ? 0 : 1;
	}
	std::fprintf(stderr, "usage: vfxgen <out.tga> <image> | vfxgen <folder> <flip-book> <frames>\n");
	return 2;
}
