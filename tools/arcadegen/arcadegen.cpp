// arcadegen.cpp
// Build-time tool: paints the arcade survival mode's images with the game's
// own Perlin noise and writes them as TGA files with the engine's writer.
//
//   arcadegen <out.tga> <image>
//   arcadegen <out folder> <flip-book>      (one frame, "frame-01.tga")
//
// Images: plasma, redpulse, round-green-shot, redshot, trishot2 (the shots:
// RGBA, u across, v along the flight with the front at v = 1), energy (the
// pickup), shield (the bubble's hexagon weave, RGB, u round the sphere, v pole
// to pole), projector (the stand's paint, RGB, u round it, v from the lens
// down to the base), instructions and instructions-2x (the instruction pages'
// background, RGB, 640 and 1280 square).
// Flip-books: red-nova-engine (a flame lying along u, its nozzle at u = 0.5
// and its plume towards u = 1), black-hole (a dark core in a bright accretion
// ring, transparent beyond it).
//
// The shots, the pickup and the flame are drawn additively: black adds
// nothing, so they fade to black at their edges and carry that as alpha too.
#include "Support/perlin.h"
#include "VYXFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Fractal Perlin noise, about -1 to 1.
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
	void set(int x, int y, RGB c, float a)
	{
		float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
		p[0] = c.r;
		p[1] = c.g;
		p[2] = c.b;
		p[3] = a;
	}
	// Calls f(u, v) for every pixel centre, u and v from 0 to 1.
	void paint(const std::function<void(int x, int y, float u, float v)>& f)
	{
		for (int y = 0; y < h; y++)
		{
			for (int x = 0; x < w; x++)
			{
				f(x, y, (static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h);
			}
		}
	}
};

// How an image's alpha is written: from its brightness (additive effects,
// black is clear), as painted, or not at all (RGB).
enum class AlphaMode
{
	Glow,
	Painted,
	Opaque
};

bool writeImage(const std::string& path, const Image& img, AlphaMode mode)
{
	const int bpp = mode == AlphaMode::Opaque ? 3 : 4;
	std::vector<unsigned char> bytes(static_cast<size_t>(img.w) * img.h * bpp);
	for (size_t i = 0, n = static_cast<size_t>(img.w) * img.h; i < n; i++)
	{
		const float* p = &img.px[i * 4];
		float a = p[3];
		if (mode == AlphaMode::Glow)
		{
			a = std::min(a, clamp01(std::max(p[0], std::max(p[1], p[2])) * 3.0f));
		}
		const float channels[4] = {p[0], p[1], p[2], a};
		for (int c = 0; c < bpp; c++)
		{
			bytes[i * bpp + c] = static_cast<unsigned char>(clamp01(channels[c]) * 255.0f + 0.5f);
		}
	}
	return VYXFileLoader::saveTGA(path.c_str(), img.w, img.h, bpp, bytes.data());
}

// ---- Shots -------------------------------------------------------------------

// A round glowing ball: white-hot core, coloured glow, a swirl of noise.
Image orb(int size, RGB core, RGB glow, float coreWidth, float glowWidth, float seed)
{
	Image img(size, size);
	img.paint(
		[&](int x, int y, float u, float v)
		{
			float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
			float r = std::sqrt(dx * dx + dy * dy);
			float swirl = fbm(dx * 2.5f, dy * 2.5f, seed, 3);
			RGB c = core * gauss(r, coreWidth) + glow * (gauss(r, glowWidth * (1.0f + 0.15f * swirl)));
			img.set(x, y, c * smoothstep(1.0f, 0.85f, r), 1.0f);
		});
	return img;
}

// An elongated bolt: a core along the middle, brightest near the front, with
// a glow that trails back along v.
Image bolt(int w, int h, RGB core, RGB glow, float head, float tail, float seed)
{
	Image img(w, h);
	img.paint(
		[&](int x, int y, float u, float v)
		{
			float du = u * 2.0f - 1.0f;
			float along;
			if (v >= head)
			{
				float d = (v - head) / (1.0f - head);
				along = std::sqrt(std::max(0.0f, 1.0f - d * d));
			}
			else
			{
				float back = (head - v) / tail;
				along = std::exp(-back * back * 2.0f);
			}
			float ripple = 1.0f + 0.25f * fbm(du * 1.5f, v * 12.0f, seed, 2);
			float width = 0.3f + 0.7f * along;
			RGB c = core * gauss(du, 0.2f * width) + glow * (gauss(du, 0.55f * width) * ripple);
			img.set(x, y, c * along * smoothstep(1.0f, 0.8f, std::fabs(du)), 1.0f);
		});
	return img;
}

// Three glowing lobes round a hot centre: the enemies' spinning tri-shot.
Image triShot()
{
	const int size = 64;
	Image img(size, size);
	const RGB core = {1.0f, 0.95f, 1.0f};
	const RGB glow = {1.0f, 0.25f, 0.85f};
	const RGB rim = {1.0f, 0.6f, 0.15f};
	img.paint(
		[&](int x, int y, float u, float v)
		{
			float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
			float r = std::sqrt(dx * dx + dy * dy);
			float light = gauss(r, 0.18f);
			float lobes = 0.0f;
			for (int k = 0; k < 3; k++)
			{
				float a = TWO_PI_F * static_cast<float>(k) / 3.0f + PI_F / 2.0f;
				float lx = dx - 0.5f * std::cos(a), ly = dy - 0.5f * std::sin(a);
				lobes += gauss(std::sqrt(lx * lx + ly * ly), 0.2f);
			}
			// a faint ring joining the lobes
			float ring = gauss(r - 0.5f, 0.06f) * 0.5f;
			RGB c = core * (light + 0.6f * lobes * gauss(r - 0.5f, 0.1f)) + glow * (lobes + 0.35f * light) + rim * ring;
			img.set(x, y, c * smoothstep(1.0f, 0.85f, r), 1.0f);
		});
	return img;
}

// The energy pickup: a four-pointed spark inside a thin ring, gold and green.
Image energy()
{
	const int size = 64;
	Image img(size, size);
	const RGB core = {1.0f, 1.0f, 0.85f};
	const RGB glow = {0.55f, 1.0f, 0.3f};
	const RGB ringColour = {1.0f, 0.8f, 0.25f};
	img.paint(
		[&](int x, int y, float u, float v)
		{
			float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
			float r = std::sqrt(dx * dx + dy * dy);
			float spark = gauss(dx, 0.06f) * gauss(dy, 0.55f) + gauss(dy, 0.06f) * gauss(dx, 0.55f);
			float ring = gauss(r - 0.62f, 0.05f);
			RGB c = core * (gauss(r, 0.16f) + 0.8f * spark) + glow * gauss(r, 0.42f) + ringColour * ring;
			img.set(x, y, c * smoothstep(1.0f, 0.85f, r), 1.0f);
		});
	return img;
}

// ---- Models' paint ------------------------------------------------------------

// Distance to the nearest edge of a hexagon grid of cells cell wide, in cells.
float hexEdge(float x, float y, float cell)
{
	const float s = std::sqrt(3.0f);
	x /= cell;
	y /= cell;
	// The two offset rectangular lattices of hexagon centres.
	float ax = x - std::round(x), ay = y / s - std::round(y / s);
	float bx = x - 0.5f - std::round(x - 0.5f), by = (y / s - 0.5f) - std::round(y / s - 0.5f);
	ay *= s;
	by *= s;
	float da = ax * ax + ay * ay, db = bx * bx + by * by;
	float px = da < db ? ax : bx, py = da < db ? ay : by;
	// Distance from the centre to the hexagon's border along the nearest axis.
	px = std::fabs(px);
	py = std::fabs(py);
	float d = std::max(px * 0.5f + py * s * 0.5f, px);
	return 0.5f - d;
}

// The shield bubble: a weave of glowing hexagons on deep blue, brighter round
// the equator, seamless round the sphere (u wraps).
Image shield()
{
	const int w = 512, h = 256;
	Image img(w, h);
	const RGB deep = {0.02f, 0.08f, 0.2f};
	const RGB line = {0.45f, 0.9f, 1.0f};
	img.paint(
		[&](int x, int y, float u, float v)
		{
			// 24 cells round: the grid repeats exactly across the seam.
			float edge = hexEdge(u * 24.0f, v * 12.0f * std::sqrt(3.0f) / 1.5f, 1.0f);
			float glowLine = gauss(edge, 0.05f);
			float shimmer =
				0.6f + 0.4f * fbm(std::cos(u * TWO_PI_F) * 2.0f, std::sin(u * TWO_PI_F) * 2.0f, v * 6.0f, 3);
			float band = 0.55f + 0.45f * std::sin(v * PI_F);
			RGB c = deep * (0.6f + 0.4f * shimmer) + line * (glowLine * shimmer * band);
			img.set(x, y, c, 1.0f);
		});
	return img;
}

// The projector stand: a glowing lens in a dark dish with cyan rings, a
// steel lip, a gunmetal neck and column with light strips, a steel collar and
// a broad steel base with amber marker lamps. v runs down the stand's outline
// (modelgen's pedestal of radius 1.2 and height 2); the bands end where its
// outline turns.
Image projector()
{
	const int size = 256;
	Image img(size, size);
	const RGB steel = {0.55f, 0.58f, 0.64f};
	const RGB gunmetal = {0.16f, 0.18f, 0.22f};
	const RGB cyan = {0.35f, 0.9f, 1.0f};
	const RGB amber = {1.0f, 0.65f, 0.2f};
	const float LENS = 0.077f, DISH = 0.144f, LIP = 0.229f, COLUMN_TOP = 0.37f, COLUMN_FOOT = 0.575f, COLLAR = 0.619f,
				BASE_TOP = 0.758f, BASE_EDGE = 0.795f;
	img.paint(
		[&](int x, int y, float u, float t)
		{
			float brushed = 0.9f + 0.1f * fbm(u * 40.0f, t * 2.0f, 1.3f, 2);
			RGB c;
			if (t < LENS)
			{
				// the lens: white at the centre into cyan
				c = mix(RGB{1.0f, 1.0f, 1.0f}, cyan, smoothstep(0.0f, LENS, t));
			}
			else if (t < DISH)
			{
				// the dish: dark with three glowing rings
				float ring = 0.5f + 0.5f * std::cos((t - LENS) / (DISH - LENS) * TWO_PI_F * 3.0f);
				c = gunmetal * 0.6f + cyan * (std::pow(ring, 10.0f) * 0.9f);
			}
			else if (t < LIP)
			{
				c = steel * brushed;
			}
			else if (t < COLUMN_FOOT)
			{
				// the neck and column: gunmetal, four cyan strips down the column
				float strip = t > COLUMN_TOP ? gauss(std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f), 0.035f) : 0.0f;
				c = gunmetal * brushed + cyan * (strip * 0.8f);
			}
			else if (t < COLLAR)
			{
				c = steel * (brushed * 0.8f);
			}
			else if (t < BASE_TOP)
			{
				// the base's top: brushed steel with a ring of amber lamps
				float mid = 0.5f * (COLLAR + BASE_TOP);
				float lamp = gauss(std::fabs(std::fmod(u * 12.0f, 1.0f) - 0.5f), 0.06f) * gauss(t - mid, 0.012f);
				c = steel * brushed + amber * (lamp * 1.5f);
			}
			else if (t < BASE_EDGE)
			{
				c = steel * 0.6f;
			}
			else
			{
				c = gunmetal * 0.7f;
			}
			img.set(x, y, c, 1.0f);
		});
	return img;
}

// ---- The instruction pages' background ---------------------------------------

// A deep-blue nebula behind a faint diagram of the arcade screen: the four
// quarters split by a thin cross, and in each corner the control it holds
// (shield and hull bars top left, the energy counter top right, the steering
// ring bottom left, the fire button bottom right), with a dark panel in the
// middle for the text.
Image instructions(int size)
{
	Image img(size, size);
	const float k = static_cast<float>(size) / 640.0f;
	const RGB space = {0.01f, 0.02f, 0.05f};
	const RGB nebula = {0.12f, 0.22f, 0.5f};
	const RGB dust = {0.45f, 0.2f, 0.35f};
	const RGB ink = {0.35f, 0.7f, 0.95f};
	const RGB warm = {1.0f, 0.6f, 0.2f};
	img.paint(
		[&](int x, int y, float u, float v)
		{
			// The nebula: two layers of noise, one cool and one warm.
			float cloud = clamp01(0.5f + 0.5f * fbm(u * 3.0f, v * 3.0f, 0.7f, 5));
			float wisp = clamp01(0.5f + 0.5f * fbm(u * 5.0f + 3.0f, v * 5.0f, 2.1f, 4));
			RGB c = space + nebula * (std::pow(cloud, 3.0f) * 0.8f) + dust * (std::pow(wisp, 4.0f) * 0.5f);
			// Stars.
			float star = static_cast<float>(noise(u * 420.0f, v * 420.0f, 9.5));
			c = c + RGB{0.9f, 0.95f, 1.0f} * smoothstep(0.62f, 0.8f, star);

			// The diagram, in pixels of a 640 frame.
			float px = u * 640.0f, py = v * 640.0f;
			float lineW = 1.2f / k + 0.6f;
			float cross = std::max(gauss(px - 320.0f, lineW), gauss(py - 320.0f, lineW)) * 0.35f;
			// top left: the shield and hull bars
			float bars = 0.0f;
			for (int b = 0; b < 2; b++)
			{
				float by = 590.0f - 22.0f * b;
				bool inside = px > 30.0f && px < 230.0f && std::fabs(py - by) < 7.0f;
				bool onEdge = inside && (px < 32.0f || px > 228.0f || std::fabs(py - by) > 5.0f);
				bars += onEdge ? 0.7f : (inside && px < 60.0f + 110.0f * b ? 0.35f : 0.0f);
			}
			// top right: the energy counter, a ring of ticks
			float ex = px - 540.0f, ey = py - 540.0f;
			float er = std::sqrt(ex * ex + ey * ey);
			float ticks = gauss(er - 55.0f, 2.0f) *
						  (std::fmod(std::atan2(ey, ex) / TWO_PI_F * 24.0f + 24.0f, 1.0f) < 0.5f ? 0.8f : 0.2f);
			// bottom left: the steering ring with its thumb pad
			float sx = px - 110.0f, sy = py - 110.0f;
			float sr = std::sqrt(sx * sx + sy * sy);
			float steer = gauss(sr - 70.0f, 2.0f) * 0.7f + gauss(sr - 22.0f, 2.0f) * 0.5f;
			// bottom right: the fire button
			float fx = px - 530.0f, fy = py - 110.0f;
			float fr = std::sqrt(fx * fx + fy * fy);
			float fire = gauss(fr - 50.0f, 2.5f) * 0.8f + gauss(fr - 40.0f, 1.5f) * 0.4f;
			c = c + ink * (cross + bars + ticks + steer) + warm * fire;

			// The text panel: darker, with a soft edge.
			float panel = smoothstep(0.0f, 12.0f,
									 std::min(std::min(px - 110.0f, 530.0f - px), std::min(py - 190.0f, 420.0f - py)));
			c = c * (1.0f - 0.6f * panel);
			img.set(x, y, c, 1.0f);
		});
	return img;
}

// ---- Flip-books ---------------------------------------------------------------

// The liner's engine flame lying along u: a white-hot knot at the nozzle
// (u = 0.5) that streams out towards u = 1 through orange into deep red, and
// fades quickly the other way (inside the engine).
Image redNovaEngine()
{
	const int w = 128, h = 64;
	Image img(w, h);
	const RGB white = {1.0f, 0.95f, 0.9f};
	const RGB orange = {1.0f, 0.45f, 0.12f};
	const RGB red = {0.75f, 0.06f, 0.08f};
	img.paint(
		[&](int x, int y, float u, float v)
		{
			float dv = v * 2.0f - 1.0f;
			float out = (u - 0.5f) * 2.0f; // 0 at the nozzle, 1 at the plume's end
			float length = out >= 0.0f ? std::exp(-out * 2.2f) : std::exp(out * 9.0f);
			float width = out >= 0.0f ? 0.35f + 0.25f * out : 0.35f;
			float flicker = 1.0f + 0.3f * fbm(u * 6.0f, dv * 2.0f, 4.4f, 3);
			float body = gauss(dv, width) * length * flicker;
			float knot = gauss(dv, 0.12f) * gauss(out, 0.12f);
			RGB c = red * body + orange * (gauss(dv, width * 0.6f) * length) + white * (knot * 1.4f);
			c = c * smoothstep(1.0f, 0.85f, std::fabs(dv)) * smoothstep(1.0f, 0.9f, u);
			img.set(x, y, c, 1.0f);
		});
	return img;
}

// The black hole: a black core, a thin blue-white photon ring at its edge and
// a swirling orange accretion disc round it; the disc thins out to clear
// before the frame's edge. Drawn with ordinary blending, so its alpha matters.
Image blackHole()
{
	const int size = 256;
	Image img(size, size);
	const RGB white = {1.0f, 0.97f, 0.9f};
	const RGB blue = {0.6f, 0.8f, 1.0f};
	const RGB orange = {1.0f, 0.5f, 0.12f};
	const RGB deepRed = {0.5f, 0.08f, 0.06f};
	const float core = 0.28f;
	img.paint(
		[&](int x, int y, float u, float v)
		{
			float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
			float r = std::sqrt(dx * dx + dy * dy);
			float a = std::atan2(dy, dx);
			// The disc's spiral arms: noise sampled along a twisted angle.
			float twist = a + 3.0f / (r + 0.15f);
			float swirl = 0.5f + 0.5f * fbm(std::cos(twist) * 2.0f, std::sin(twist) * 2.0f, r * 4.0f, 4);
			float disc = smoothstep(core, core + 0.05f, r) * std::exp(-(r - core) * 3.2f) * (0.5f + swirl);
			float photon = gauss(r - core - 0.02f, 0.025f);
			RGB c = mix(deepRed, orange, clamp01(disc * 1.2f)) * disc + white * (disc * disc * 0.4f) + blue * photon;
			float alpha = r < core ? 1.0f : clamp01(disc * 1.5f + photon) * smoothstep(1.0f, 0.75f, r);
			img.set(x, y, r < core ? RGB{0.0f, 0.0f, 0.0f} : c, alpha);
		});
	return img;
}

const std::map<std::string, std::pair<std::function<Image()>, AlphaMode>> IMAGES = {
	{"plasma",
	 {[] {
		  return orb(64, {0.9f, 1.0f, 1.0f}, {0.2f, 1.0f, 0.75f}, 0.2f, 0.5f, 2.3f);
	  },
	  AlphaMode::Glow}},
	{"redpulse",
	 {[] {
		  return bolt(32, 64, {1.0f, 0.9f, 0.85f}, {1.0f, 0.12f, 0.06f}, 0.72f, 0.5f, 5.1f);
	  },
	  AlphaMode::Glow}},
	{"round-green-shot",
	 {[] {
		  return orb(32, {0.9f, 1.0f, 0.8f}, {0.3f, 1.0f, 0.2f}, 0.22f, 0.5f, 6.7f);
	  },
	  AlphaMode::Glow}},
	{"redshot",
	 {[] {
		  return bolt(32, 64, {1.0f, 0.85f, 0.6f}, {1.0f, 0.3f, 0.05f}, 0.65f, 0.45f, 8.9f);
	  },
	  AlphaMode::Glow}},
	{"trishot2", {triShot, AlphaMode::Glow}},
	{"energy", {energy, AlphaMode::Glow}},
	{"shield", {shield, AlphaMode::Opaque}},
	{"projector", {projector, AlphaMode::Opaque}},
	{"instructions", {[] { return instructions(640); }, AlphaMode::Opaque}},
	{"instructions-2x", {[] { return instructions(1280); }, AlphaMode::Opaque}},
};

const std::map<std::string, std::pair<std::function<Image()>, AlphaMode>> FLIP_BOOKS = {
	{"red-nova-engine", {redNovaEngine, AlphaMode::Glow}},
	{"black-hole", {blackHole, AlphaMode::Painted}},
};
} // namespace

int main(int argc, char** argv)
{
	if (argc == 3 && IMAGES.count(argv[2]))
	{
		const auto& image = IMAGES.at(argv[2]);
		return writeImage(argv[1], image.first(), image.second) ? 0 : 1;
	}
	if (argc == 3 && FLIP_BOOKS.count(argv[2]))
	{
		const auto& book = FLIP_BOOKS.at(argv[2]);
		return writeImage(std::string(argv[1]) + "/frame-01.tga", book.first(), book.second) ? 0 : 1;
	}
	std::fprintf(stderr, "usage: arcadegen <out.tga> <image> | arcadegen <folder> <flip-book>\n");
	return 2;
}
