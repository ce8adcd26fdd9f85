// uiimages.cpp
// Draws the GUI's images and writes them as TGA files: the pages' back and
// close buttons, the map buttons, the pictograms of the flight's radial menu
// and the touch overlay's trigger icons. Every shape is a signed distance field
// (negative inside, in pixels) rendered with 4 x 4 supersampling, so edges come
// out smooth at any size.
//
// Usage: vantrel_uiimages <output folder>
// Writes into <output folder> and its "radial-icons", "station-hub" and
// "equip-icons" folders, made when missing.
#include "VYXFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int SUBSAMPLES = 4; // per axis
constexpr float PI_F = 3.14159265f;

struct RGBA
{
	float r, g, b, a;
};

struct Vec
{
	float x, y;
};

// A shape: signed distance from a point (pixels, y up) to its edge.
using Shape = std::function<float(float x, float y)>;
// A whole image: the colour at one sample point.
using Sampler = std::function<RGBA(float x, float y)>;

RGBA mix(const RGBA& a, const RGBA& b, float t)
{
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

RGBA withAlpha(RGBA c, float a)
{
	c.a *= a;
	return c;
}

// Paints c over out (non-premultiplied colours).
void paint(RGBA& out, const RGBA& c)
{
	float a = c.a + out.a * (1.0f - c.a);
	if (a <= 0.0f)
	{
		return;
	}
	out.r = (c.r * c.a + out.r * out.a * (1.0f - c.a)) / a;
	out.g = (c.g * c.a + out.g * out.a * (1.0f - c.a)) / a;
	out.b = (c.b * c.a + out.b * out.a * (1.0f - c.a)) / a;
	out.a = a;
}

// ---- Distance fields ----

float length(float x, float y)
{
	return std::sqrt(x * x + y * y);
}

// Distance from p to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
	float dx = bx - ax;
	float dy = by - ay;
	float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
	t = std::clamp(t, 0.0f, 1.0f);
	return length(px - (ax + t * dx), py - (ay + t * dy));
}

// A stroke of the given width along a polyline.
Shape stroke(std::vector<Vec> points, float width)
{
	return [points, width](float x, float y)
	{
		float d = 1e9f;
		for (size_t i = 0; i + 1 < points.size(); i++)
		{
			d = std::min(d, segmentDistance(x, y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
		}
		return d - width / 2.0f;
	};
}

Shape disc(float cx, float cy, float r)
{
	return [=](float x, float y) { return length(x - cx, y - cy) - r; };
}

Shape ring(float cx, float cy, float r, float width)
{
	return [=](float x, float y) { return std::fabs(length(x - cx, y - cy) - r) - width / 2.0f; };
}

// An arc of a circle from angle a0 to a1 (degrees, counter-clockwise from +x),
// stroked with round ends.
Shape arc(float cx, float cy, float r, float a0, float a1, float width)
{
	const float r0 = a0 * PI_F / 180.0f;
	const float r1 = a1 * PI_F / 180.0f;
	const Vec e0 = {cx + r * std::cos(r0), cy + r * std::sin(r0)};
	const Vec e1 = {cx + r * std::cos(r1), cy + r * std::sin(r1)};
	return [=](float x, float y)
	{
		float angle = std::atan2(y - cy, x - cx);
		if (angle < r0)
		{
			angle += 2.0f * PI_F;
		}
		float d = angle <= r1 ? std::fabs(length(x - cx, y - cy) - r)
							  : std::min(length(x - e0.x, y - e0.y), length(x - e1.x, y - e1.y));
		return d - width / 2.0f;
	};
}

// A filled polygon, any winding, convex or not.
Shape polygon(std::vector<Vec> v)
{
	return [v](float x, float y)
	{
		float d = 1e9f;
		bool inside = false;
		for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
		{
			d = std::min(d, segmentDistance(x, y, v[j].x, v[j].y, v[i].x, v[i].y));
			if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
			{
				inside = !inside;
			}
		}
		return inside ? -d : d;
	};
}

// A rectangle with rounded corners, from (x0, y0) to (x1, y1).
Shape roundedBox(float x0, float y0, float x1, float y1, float radius)
{
	return [=](float x, float y)
	{
		float cx = (x0 + x1) / 2.0f;
		float cy = (y0 + y1) / 2.0f;
		float qx = std::fabs(x - cx) - ((x1 - x0) / 2.0f - radius);
		float qy = std::fabs(y - cy) - ((y1 - y0) / 2.0f - radius);
		return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
	};
}

// Regular polygon corners about a centre, the first at angle start (degrees).
std::vector<Vec> regularPoints(float cx, float cy, float r, int n, float start)
{
	std::vector<Vec> v;
	for (int i = 0; i < n; i++)
	{
		float a = (start + 360.0f * i / n) * PI_F / 180.0f;
		v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
	}
	return v;
}

Shape unite(std::vector<Shape> shapes)
{
	return [shapes](float x, float y)
	{
		float d = 1e9f;
		for (const Shape& s : shapes)
		{
			d = std::min(d, s(x, y));
		}
		return d;
	};
}

// a with b cut out of it, leaving a gap of the given width around b.
Shape cut(Shape a, Shape b, float gap)
{
	return [a, b, gap](float x, float y) { return std::max(a(x, y), -(b(x, y) - gap)); };
}

// ---- Rendering ----

// The image, bottom row first, 4 bytes a pixel, averaging premultiplied
// colour over the sub-samples.
std::vector<unsigned char> render(int width, int height, const Sampler& sample)
{
	std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
	for (int py = 0; py < height; py++)
	{
		for (int px = 0; px < width; px++)
		{
			float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
			for (int sy = 0; sy < SUBSAMPLES; sy++)
			{
				for (int sx = 0; sx < SUBSAMPLES; sx++)
				{
					RGBA s = sample(px + (sx + 0.5f) / SUBSAMPLES, py + (sy + 0.5f) / SUBSAMPLES);
					r += s.r * s.a;
					g += s.g * s.a;
					b += s.b * s.a;
					a += s.a;
				}
			}
			const float n = SUBSAMPLES * SUBSAMPLES;
			unsigned char* out = &pixels[(static_cast<size_t>(py) * width + px) * 4];
			out[0] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? r / a : 0.0f)));
			out[1] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? g / a : 0.0f)));
			out[2] = static_cast<unsigned char>(std::lround(255.0f * (a > 0.0f ? b / a : 0.0f)));
			out[3] = static_cast<unsigned char>(std::lround(255.0f * std::min(1.0f, a / n)));
		}
	}
	return pixels;
}

// A round button in the pages' style: a glassy disc shaded top to bottom, a
// rim, and the glyph on top.
struct DiscStyle
{
	RGBA fillTop, fillBottom;
	RGBA ring;
	RGBA glyph;
};

Sampler discButton(int size, const DiscStyle& style, Shape glyph)
{
	const float c = size / 2.0f;
	const float rimRadius = c - 2.0f;
	const float rimHalfWidth = size / 32.0f;
	return [=](float x, float y)
	{
		float radius = length(x - c, y - c);
		RGBA out = {0.0f, 0.0f, 0.0f, 0.0f};
		if (radius <= c - 1.0f)
		{
			paint(out, mix(style.fillBottom, style.fillTop, y / size));
		}
		if (std::fabs(radius - rimRadius) <= rimHalfWidth)
		{
			paint(out, style.ring);
		}
		if (glyph(x, y) <= 0.0f)
		{
			paint(out, style.glyph);
		}
		return out;
	};
}

// A tall button in the same style: a rounded panel shaded top to bottom,
// the rim and the glyph.
Sampler panelButton(int width, int height, const DiscStyle& style, Shape glyph)
{
	const float rimHalfWidth = 1.0f;
	const Shape panel = roundedBox(1.0f, 1.0f, width - 1.0f, height - 1.0f, 7.0f);
	return [=](float x, float y)
	{
		const float d = panel(x, y);
		RGBA out = {0.0f, 0.0f, 0.0f, 0.0f};
		if (d <= 0.0f)
		{
			paint(out, mix(style.fillBottom, style.fillTop, y / height));
		}
		if (std::fabs(d + 1.5f) <= rimHalfWidth)
		{
			paint(out, style.ring);
		}
		if (glyph(x, y) <= 0.0f)
		{
			paint(out, style.glyph);
		}
		return out;
	};
}

// A pale pictogram with a thin dark edge, so it reads on the radial menu's
// grey backing disc over any scene and still at half strength.
Sampler pictogram(int size, Shape glyph)
{
	const RGBA top = {0.95f, 0.98f, 1.00f, 1.0f};
	const RGBA bottom = {0.70f, 0.84f, 0.97f, 1.0f};
	const RGBA edge = {0.02f, 0.05f, 0.10f, 0.65f};
	return [=](float x, float y)
	{
		float d = glyph(x, y);
		RGBA out = {0.0f, 0.0f, 0.0f, 0.0f};
		if (d <= 1.2f)
		{
			paint(out, edge);
		}
		if (d <= 0.0f)
		{
			paint(out, mix(bottom, top, y / size));
		}
		return out;
	};
}

// A glowing icon for additive drawing: a bright core and a soft halo that
// fades out well inside the image's edges.
Sampler glowIcon(Shape glyph, RGBA core, RGBA halo, float haloWidth)
{
	return [=](float x, float y)
	{
		float d = glyph(x, y);
		RGBA out = {0.0f, 0.0f, 0.0f, 0.0f};
		if (d > 0.0f)
		{
			float t = d / haloWidth;
			paint(out, withAlpha(halo, std::exp(-t * t * 2.5f)));
		}
		else
		{
			paint(out, core);
		}
		return out;
	};
}

// ---- The images ----

// The pages' disc colours at rest and pressed.
const DiscStyle BUTTON_UP = {{0.10f, 0.14f, 0.20f, 0.90f},
							 {0.03f, 0.05f, 0.09f, 0.90f},
							 {0.40f, 0.70f, 0.92f, 1.00f},
							 {0.86f, 0.93f, 1.00f, 1.00f}};
const DiscStyle BUTTON_DOWN = {{0.18f, 0.42f, 0.62f, 0.95f},
							   {0.08f, 0.24f, 0.40f, 0.95f},
							   {0.70f, 0.90f, 1.00f, 1.00f},
							   {1.00f, 1.00f, 1.00f, 1.00f}};

// A left-pointing arrow on the 32-pixel back button, pushed down by drop.
Shape backArrow(float drop)
{
	const float tipX = 9.0f;
	const float midY = 16.0f - drop;
	return unite({stroke({{tipX, midY}, {23.0f, midY}}, 3.2f), stroke({{tipX, midY}, {15.5f, midY + 6.5f}}, 3.2f),
				  stroke({{tipX, midY}, {15.5f, midY - 6.5f}}, 3.2f)});
}

// A bold chevron on a 32-pixel disc, pointing right or left: the arcade
// fighter selection's arrows.
Shape chevron(bool right)
{
	const float back = right ? 12.5f : 19.5f;
	const float tip = right ? 20.5f : 11.5f;
	return unite({stroke({{back, 8.5f}, {tip, 16.0f}}, 3.6f), stroke({{tip, 16.0f}, {back, 23.5f}}, 3.6f)});
}

Shape closeCross()
{
	return unite({stroke({{10.5f, 10.5f}, {21.5f, 21.5f}}, 3.2f), stroke({{10.5f, 21.5f}, {21.5f, 10.5f}}, 3.2f)});
}

// A magnifying glass over a small star system.
Shape systemInspector()
{
	const float lx = 21.0f, ly = 27.0f;
	return unite({ring(lx, ly, 10.5f, 2.4f), stroke({{lx + 8.0f, ly - 8.0f}, {35.5f, 12.5f}}, 4.2f), disc(lx, ly, 2.8f),
				  ring(lx, ly, 6.5f, 1.1f), disc(lx + 4.6f, ly + 4.6f, 1.7f)});
}

// A reticle: the map turns back to its centre.
Shape recenterReticle()
{
	const float c = 24.0f;
	return unite({ring(c, c, 9.0f, 2.2f), disc(c, c, 2.6f), stroke({{c, c + 12.0f}, {c, c + 17.0f}}, 2.4f),
				  stroke({{c, c - 12.0f}, {c, c - 17.0f}}, 2.4f), stroke({{c + 12.0f, c}, {c + 17.0f, c}}, 2.4f),
				  stroke({{c - 12.0f, c}, {c - 17.0f, c}}, 2.4f)});
}

// Price bars under a rising trend arrow.
Shape marketChart()
{
	return unite({roundedBox(13.0f, 12.0f, 18.0f, 20.0f, 1.0f), roundedBox(21.5f, 12.0f, 26.5f, 24.0f, 1.0f),
				  roundedBox(30.0f, 12.0f, 35.0f, 28.0f, 1.0f), stroke({{11.0f, 10.0f}, {37.0f, 10.0f}}, 1.6f),
				  stroke({{12.0f, 26.0f}, {20.0f, 31.0f}, {25.0f, 28.5f}, {33.5f, 36.0f}}, 2.0f),
				  polygon({{36.5f, 38.5f}, {29.5f, 37.0f}, {35.0f, 31.5f}})});
}

// ---- Radial menu pictograms (48 x 48, centred) ----

Shape shipGlyph()
{
	return polygon({{24.0f, 41.0f}, {35.0f, 10.0f}, {24.0f, 17.0f}, {13.0f, 10.0f}});
}

Shape systemGlyph()
{
	const float c = 24.0f;
	Shape orbits = unite({ring(c, c, 10.0f, 1.4f), ring(c, c, 17.0f, 1.4f)});
	Shape planets = unite({disc(c + 7.07f, c + 7.07f, 2.8f), disc(c - 14.7f, c - 8.5f, 3.4f)});
	return unite({disc(c, c, 5.0f), cut(orbits, planets, 1.4f), planets});
}

// Two spiral arms about a bright core.
Shape galaxyGlyph()
{
	std::vector<Vec> arm;
	for (int i = 0; i <= 40; i++)
	{
		float t = i / 40.0f;
		float angle = t * 1.35f * 2.0f * PI_F;
		float r = 3.0f + 15.0f * t;
		arm.push_back({r * std::cos(angle), r * std::sin(angle)});
	}
	return [arm, core = disc(24.0f, 24.0f, 4.2f)](float x, float y)
	{
		float d = core(x, y);
		for (int side = 0; side < 2; side++)
		{
			float s = side == 0 ? 1.0f : -1.0f;
			for (size_t i = 0; i + 1 < arm.size(); i++)
			{
				// The arm thins toward its tip.
				float width = 3.2f - 2.0f * i / (arm.size() - 1);
				float seg = segmentDistance(x, y, 24.0f + s * arm[i].x, 24.0f + s * arm[i].y, 24.0f + s * arm[i + 1].x,
											24.0f + s * arm[i + 1].y);
				d = std::min(d, seg - width / 2.0f);
			}
		}
		return d;
	};
}

// A ring station seen from above: the ring, four spokes and the hub.
Shape stationGlyph()
{
	const float c = 24.0f;
	return unite({ring(c, c, 14.0f, 4.0f), disc(c, c, 4.5f), stroke({{c - 13.0f, c}, {c + 13.0f, c}}, 1.8f),
				  stroke({{c, c - 13.0f}, {c, c + 13.0f}}, 1.8f)});
}

// An emitter sending three waves up and to the right.
Shape commsGlyph()
{
	const float ox = 14.0f, oy = 14.0f;
	return unite({disc(ox, oy, 3.6f), arc(ox, oy, 9.0f, 0.0f, 90.0f, 2.6f), arc(ox, oy, 15.5f, 0.0f, 90.0f, 2.6f),
				  arc(ox, oy, 22.0f, 5.0f, 85.0f, 2.6f)});
}

// Two chevrons: onward, fast.
Shape jumpGlyph()
{
	return unite({stroke({{13.0f, 13.0f}, {24.0f, 24.0f}, {35.0f, 13.0f}}, 3.8f),
				  stroke({{13.0f, 24.5f}, {24.0f, 35.5f}, {35.0f, 24.5f}}, 3.8f)});
}

// An octagonal stop sign with a bar.
Shape allStopGlyph()
{
	std::vector<Vec> corners = regularPoints(24.0f, 24.0f, 16.5f, 8, 22.5f);
	corners.push_back(corners.front());
	return unite({stroke(corners, 2.6f), roundedBox(15.0f, 21.0f, 33.0f, 27.0f, 1.5f)});
}

// ---- Station hub buttons (48 x 48, on the hub's grey buttons) ----

// A ship with a coin beside it: ships bought and sold.
Shape shipDealerGlyph()
{
	Shape ship = polygon({{19.0f, 40.0f}, {29.0f, 12.0f}, {19.0f, 18.0f}, {9.0f, 12.0f}});
	return unite({ship, ring(34.0f, 30.0f, 6.5f, 2.2f), stroke({{34.0f, 26.5f}, {34.0f, 33.5f}}, 1.8f)});
}

// A ship parked between the two walls of a bay, with the floor below.
Shape dockingBayGlyph()
{
	return unite({stroke({{10.0f, 38.0f}, {10.0f, 10.0f}, {38.0f, 10.0f}, {38.0f, 38.0f}}, 2.6f),
				  polygon({{24.0f, 35.0f}, {31.0f, 15.0f}, {24.0f, 19.0f}, {17.0f, 15.0f}})});
}

// A clipboard with its clip and three lines of orders.
Shape missionOfficeGlyph()
{
	Shape board = roundedBox(13.0f, 8.0f, 35.0f, 38.0f, 2.0f);
	Shape lines = unite({roundedBox(17.0f, 27.0f, 31.0f, 29.0f, 0.8f), roundedBox(17.0f, 21.0f, 31.0f, 23.0f, 0.8f),
						 roundedBox(17.0f, 15.0f, 27.0f, 17.0f, 0.8f)});
	return unite({cut(board, lines, 0.0f), roundedBox(19.0f, 35.0f, 29.0f, 41.0f, 1.5f)});
}

// Three dots: a room not yet open.
Shape undefinedGlyph()
{
	return unite({disc(14.0f, 24.0f, 3.2f), disc(24.0f, 24.0f, 3.2f), disc(34.0f, 24.0f, 3.2f)});
}

// A ship climbing out over the station's rim.
Shape launchGlyph()
{
	Shape ship = polygon({{24.0f, 42.0f}, {32.0f, 20.0f}, {24.0f, 25.0f}, {16.0f, 20.0f}});
	return unite({ship, arc(24.0f, -2.0f, 18.0f, 35.0f, 145.0f, 2.6f), stroke({{24.0f, 19.0f}, {24.0f, 13.0f}}, 2.0f)});
}

// ---- Docking bay (48 x 48 discs, 32 x 64 arrows) ----

// A ship seen from above: a dart with swept wings and twin engines.
Shape shipFromAbove()
{
	Shape hull = polygon({{24.0f, 40.0f},
						  {28.0f, 26.0f},
						  {37.0f, 14.0f},
						  {28.0f, 16.0f},
						  {24.0f, 12.0f},
						  {20.0f, 16.0f},
						  {11.0f, 14.0f},
						  {20.0f, 26.0f}});
	return unite({hull, roundedBox(19.0f, 9.0f, 22.0f, 14.0f, 1.0f), roundedBox(26.0f, 9.0f, 29.0f, 14.0f, 1.0f)});
}

// A gun barrel sliding into a slot's frame.
Shape weaponEquip()
{
	Shape frame = cut(roundedBox(10.0f, 10.0f, 30.0f, 30.0f, 3.0f), roundedBox(13.0f, 13.0f, 27.0f, 27.0f, 1.5f), 0.0f);
	Shape gun = unite({roundedBox(17.0f, 17.0f, 29.0f, 23.0f, 1.5f), roundedBox(29.0f, 18.5f, 39.0f, 21.5f, 1.0f),
					   roundedBox(19.0f, 12.0f, 23.0f, 17.5f, 1.0f)});
	return unite({frame, gun});
}

// A cargo crate: a box with a braced face and a lid.
Shape crate()
{
	Shape box = cut(roundedBox(12.0f, 11.0f, 36.0f, 33.0f, 2.0f), roundedBox(15.0f, 14.0f, 33.0f, 30.0f, 1.0f), 0.0f);
	Shape braces =
		unite({stroke({{15.5f, 14.5f}, {32.5f, 29.5f}}, 2.2f), stroke({{15.5f, 29.5f}, {32.5f, 14.5f}}, 2.2f)});
	return unite({box, braces, roundedBox(10.0f, 33.0f, 38.0f, 37.0f, 1.5f)});
}

// A tall chevron on the 32 x 64 browse arrows, pushed down by drop.
Shape bigChevron(bool right, float drop)
{
	const float back = right ? 11.0f : 21.0f;
	const float tip = right ? 21.5f : 10.5f;
	const float mid = 32.0f - drop;
	return unite({stroke({{back, mid - 13.0f}, {tip, mid}}, 4.0f), stroke({{tip, mid}, {back, mid + 13.0f}}, 4.0f)});
}

// ---- Touch overlay trigger icons (64 x 64, drawn added onto the scene) ----

Shape triggerGlyph()
{
	const float c = 32.0f;
	return unite({ring(c, c, 15.0f, 2.6f), disc(c, c, 3.4f), stroke({{c, c + 19.0f}, {c, c + 24.0f}}, 2.6f),
				  stroke({{c, c - 19.0f}, {c, c - 24.0f}}, 2.6f), stroke({{c + 19.0f, c}, {c + 24.0f, c}}, 2.6f),
				  stroke({{c - 19.0f, c}, {c - 24.0f, c}}, 2.6f)});
}

// A missile flying left, out of the trigger's side.
Shape missileGlyph()
{
	const float cy = 32.0f;
	Shape body = polygon({{9.0f, cy}, {17.0f, cy + 4.0f}, {47.0f, cy + 4.0f}, {47.0f, cy - 4.0f}, {17.0f, cy - 4.0f}});
	Shape finUp = polygon({{37.0f, cy + 3.0f}, {49.0f, cy + 12.0f}, {53.0f, cy + 12.0f}, {49.0f, cy + 3.0f}});
	Shape finDown = polygon({{37.0f, cy - 3.0f}, {49.0f, cy - 3.0f}, {53.0f, cy - 12.0f}, {49.0f, cy - 12.0f}});
	return unite({body, finUp, finDown, roundedBox(46.0f, cy - 2.5f, 51.0f, cy + 2.5f, 0.5f)});
}

// A four-pointed spark.
Shape specialGlyph()
{
	std::vector<Vec> star;
	for (int i = 0; i < 8; i++)
	{
		float a = (90.0f + 45.0f * i) * PI_F / 180.0f;
		float r = (i % 2 == 0) ? 22.0f : 6.0f;
		star.push_back({32.0f + r * std::cos(a), 32.0f + r * std::sin(a)});
	}
	return unite({polygon(star), ring(32.0f, 32.0f, 11.0f, 1.6f)});
}

bool writeImage(const std::string& path, int width, int height, const Sampler& sample)
{
	std::vector<unsigned char> pixels = render(width, height, sample);
	return VYXFileLoader::saveTGA(path.c_str(), width, height, 4, pixels.data());
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
		return 1;
	}
	const std::string folder = argv[1];
	const std::string radial = folder + "/radial-icons";
	const std::string hub = folder + "/station-hub";
	const std::string equip = folder + "/equip-icons";
	for (const std::string& dir : {radial, hub, equip})
	{
		std::error_code error;
		std::filesystem::create_directories(dir, error);
		if (error)
		{
			std::fprintf(stderr, "uiimages: could not make %s: %s\n", dir.c_str(), error.message().c_str());
			return 1;
		}
	}

	const RGBA triggerCore = {0.88f, 0.96f, 1.00f, 1.0f};
	const RGBA triggerHalo = {0.25f, 0.60f, 1.00f, 0.75f};
	const RGBA missileCore = {1.00f, 0.86f, 0.62f, 1.0f};
	const RGBA missileHalo = {1.00f, 0.45f, 0.12f, 0.80f};
	const RGBA specialCore = {1.00f, 0.97f, 0.82f, 1.0f};
	const RGBA specialHalo = {1.00f, 0.74f, 0.28f, 0.75f};

	struct Output
	{
		std::string path;
		int size;
		Sampler sample;
		int height = 0; // square when 0
	};
	const std::vector<Output> outputs = {
		{folder + "/button-back.tga", 32, discButton(32, BUTTON_UP, backArrow(0.0f))},
		{folder + "/button-back-down.tga", 32, discButton(32, BUTTON_DOWN, backArrow(1.0f))},
		{folder + "/button-close.tga", 32, discButton(32, BUTTON_UP, closeCross())},
		{folder + "/button-arrow-right.tga", 32, discButton(32, BUTTON_UP, chevron(true))},
		{folder + "/button-arrow-left.tga", 32, discButton(32, BUTTON_UP, chevron(false))},
		{folder + "/system-inspector.tga", 48, discButton(48, BUTTON_UP, systemInspector())},
		{folder + "/recenter-starmap.tga", 48, discButton(48, BUTTON_UP, recenterReticle())},
		{folder + "/market-inspector.tga", 48, discButton(48, BUTTON_UP, marketChart())},
		{radial + "/ship.tga", 48, pictogram(48, shipGlyph())},
		{radial + "/system.tga", 48, pictogram(48, systemGlyph())},
		{radial + "/galaxy.tga", 48, pictogram(48, galaxyGlyph())},
		{radial + "/station.tga", 48, pictogram(48, stationGlyph())},
		{radial + "/comms.tga", 48, pictogram(48, commsGlyph())},
		{radial + "/jump.tga", 48, pictogram(48, jumpGlyph())},
		{radial + "/allstop.tga", 48, pictogram(48, allStopGlyph())},
		{hub + "/stock-market.tga", 48, pictogram(48, marketChart())},
		{hub + "/ship-dealer.tga", 48, pictogram(48, shipDealerGlyph())},
		{hub + "/docking-bay.tga", 48, pictogram(48, dockingBayGlyph())},
		{hub + "/mission-office.tga", 48, pictogram(48, missionOfficeGlyph())},
		{hub + "/undefined.tga", 48, pictogram(48, undefinedGlyph())},
		{hub + "/launch.tga", 48, pictogram(48, launchGlyph())},
		{folder + "/equip-ship.tga", 48, discButton(48, BUTTON_UP, shipFromAbove())},
		{equip + "/weapon-equip.tga", 48, discButton(48, BUTTON_UP, weaponEquip())},
		{equip + "/noicon.tga", 48, discButton(48, BUTTON_UP, crate())},
		{folder + "/arrow-big-left.tga", 32, panelButton(32, 64, BUTTON_UP, bigChevron(false, 0.0f)), 64},
		{folder + "/arrow-big-left-down.tga", 32, panelButton(32, 64, BUTTON_DOWN, bigChevron(false, 1.0f)), 64},
		{folder + "/arrow-big-right.tga", 32, panelButton(32, 64, BUTTON_UP, bigChevron(true, 0.0f)), 64},
		{folder + "/arrow-big-right-down.tga", 32, panelButton(32, 64, BUTTON_DOWN, bigChevron(true, 1.0f)), 64},
		{folder + "/right-trigger.tga", 64, glowIcon(triggerGlyph(), triggerCore, triggerHalo, 6.0f)},
		{folder + "/missile-trigger.tga", 64, glowIcon(missileGlyph(), missileCore, missileHalo, 6.0f)},
		{folder + "/special-trigger.tga", 64, glowIcon(specialGlyph(), specialCore, specialHalo, 6.0f)},
	};
	for (const Output& out : outputs)
	{
		if (!writeImage(out.path, out.size, out.height > 0 ? out.height : out.size, out.sample))
		{
			return 1;
		}
	}
	return 0;
}
