// primitives.cpp
// Vector maths and flight-plane geometry. Every float expression is written so
// that each operation rounds once, in the order given; do not "simplify".
#include "primitives.h"

#include "Support/rnghelper.h"

#include <climits>
#include <cmath>

const float PI = 3.1415927f;
const point3df vec_zero = {0.0f, 0.0f, 0.0f};
const point3df vec_x = {1.0f, 0.0f, 0.0f};
const point3df vec_y = {0.0f, 1.0f, 0.0f};
const point3df vec_z = {0.0f, 0.0f, 1.0f};
const quad2df quad_zero = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

namespace
{
// The root is taken in double and rounded once to float.
float sqrtf_d(float v)
{
	return static_cast<float>(std::sqrt(static_cast<double>(v)));
}

// Nearest point of segment p1-p2 to c on the plane.
point2df closestOnSegment(point2df c, point2df p1, point2df p2)
{
	point2df s = p2 - p1;
	float ss = dot(s, s);
	float t = 0.0f;
	if (ss != 0.0f)
	{
		// t is the projection along s: 0 at p1, 1 at p2. A zero-length segment keeps t at 0 and
		// returns p1. Example c (2, 5), p1 (0, 0), p2 (4, 0): t = 8 / 16 = 0.5, giving (2, 0).
		t = dot(c - p1, s) / ss;
	}
	if (t < 0.0f)
	{
		t = 0.0f;
	}
	if (t > 1.0f)
	{
		t = 1.0f;
	}
	point2df ts = s * t;
	return p1 + ts;
}

point2df flat(point3df p)
{
	return {p.x, p.z};
}

// Shared tail of the three angle functions.
float angleFromDifferences(float p, float q)
{
	// t is atan2(p, q) minus 90 degrees, lying in (-270, 90]; the result is 90 minus atan2, folded
	// into [0, 360). Example p 0, q 1 gives t -90 and returns 90; p 0, q -1 gives t 90 and returns
	// 270; p 1, q 0 returns 0.
	double t = (std::atan2(static_cast<double>(p), static_cast<double>(q)) - M_PI / 2.0) * 180.0 / M_PI;
	float tf = static_cast<float>(t);
	if (tf <= 0.0f)
	{
		return -tf;
	}
	float rest = 90.0f - tf;
	return 270.0f + rest;
}
} // namespace

color setColor(float r, float g, float b, float a)
{
	return {r, g, b, a};
}

float minf(float a, float b)
{
	// Any NaN makes the compare false, so minf and maxf both return b; ties return a.
	return (b >= a) ? a : b;
}

float maxf(float a, float b)
{
	return (a >= b) ? a : b;
}

point3df operator+(point3df a, point3df b)
{
	return {a.x + b.x, a.y + b.y, a.z + b.z};
}

point3df operator-(point3df a, point3df b)
{
	return {a.x - b.x, a.y - b.y, a.z - b.z};
}

point3df operator*(point3df a, float s)
{
	return {a.x * s, a.y * s, a.z * s};
}

point3df operator*(float s, point3df a)
{
	return a * s;
}

point3df operator+(point3df a, float s)
{
	return {a.x + s, a.y + s, a.z + s};
}

point2df operator+(point2df a, point2df b)
{
	return {a.x + b.x, a.y + b.y};
}

point2df operator-(point2df a, point2df b)
{
	return {a.x - b.x, a.y - b.y};
}

point2df operator*(point2df a, float s)
{
	return {a.x * s, a.y * s};
}

point2df operator*(float s, point2df a)
{
	return a * s;
}

bool operator!=(point3df a, point3df b)
{
	// Negated == makes a point with a NaN component differ even from itself.
	return !(a.x == b.x) || !(a.y == b.y) || !(a.z == b.z);
}

float dot(point3df a, point3df b)
{
	float xx = a.x * b.x;
	float yy = a.y * b.y;
	float zz = a.z * b.z;
	float sum = xx + yy;
	return sum + zz;
}

float dot(point2df a, point2df b)
{
	float xx = a.x * b.x;
	float yy = a.y * b.y;
	return xx + yy;
}

point3df cross(point3df a, point3df b)
{
	float x1 = a.y * b.z;
	float x2 = a.z * b.y;
	float y1 = a.z * b.x;
	float y2 = a.x * b.z;
	float z1 = a.x * b.y;
	float z2 = a.y * b.x;
	return {x1 - x2, y1 - y2, z1 - z2};
}

float magnitude(point3df a)
{
	return sqrtf_d(dot(a, a));
}

float distance(point3df a, point3df b)
{
	point3df d = a - b;
	return sqrtf_d(dot(d, d));
}

float distance(point2df a, point2df b)
{
	float dx = a.x - b.x;
	float dy = a.y - b.y;
	float xx = dx * dx;
	float yy = dy * dy;
	return sqrtf_d(xx + yy);
}

point3df normal3d(point3df n)
{
	float len = magnitude(n);
	// A zero vector comes back as zero instead of being divided by zero; (3, 0, 4) has length 5
	// and gives (0.6, 0, 0.8).
	if (len == 0.0f)
	{
		return vec_zero;
	}
	return {n.x / len, n.y / len, n.z / len};
}

void matmul()
{
}

float randpFromDraw(unsigned int v)
{
	// Each 16-bit half converts to float exactly, and the sum rounds once. Example 0x80000000
	// gives 2^31 / 2^32 = 0.5. The top 128 draws round to 2^32 and give exactly 1.0.
	float hi = static_cast<float>(v >> 16);
	float lo = static_cast<float>(v & 0xFFFFu);
	float scaled = hi * 65536.0f;
	float s = scaled + lo;
	return s / 4294967296.0f;
}

float randp()
{
	return randpFromDraw(getRNG());
}

point3df rotate(point3df pt, point3df vc, float ad)
{
	// This is the axis-angle turn about vc through the origin, for a unit-length vc. Example pt
	// (1, 0, 0), vc (0, 1, 0), ad 90: d 0, xr = c ≈ 0, zr = -s = -1, giving about (0, 0, -1).
	float product = PI * ad;
	float theta = product / 180.0f;
	float s = static_cast<float>(std::sin(static_cast<double>(theta)));
	float c = static_cast<float>(std::cos(static_cast<double>(theta)));
	float x = pt.x, y = pt.y, z = pt.z;
	float u = vc.x, v = vc.y, w = vc.z;
	float ux = u * x, vy = v * y, wz = w * z;
	float d = (ux + vy) + wz;
	float uu = u * u, vv = v * v, ww = w * w;

	float xr = (u * d + (x * (vv + ww) - u * (vy + wz)) * c) + (v * z - w * y) * s;
	float yr = (v * d + (y * (uu + ww) - v * (ux + wz)) * c) + (w * x - u * z) * s;
	float zr = (w * d + (z * (uu + vv) - w * (ux + vy)) * c) + (u * y - v * x) * s;
	return {xr, yr, zr};
}

point2df rotate(point2df pt, float ad)
{
	// The 2D point is placed in the x-z plane; (1, 0) turned by 90 gives about (0, -1).
	point3df r = rotate(point3df{pt.x, 0.0f, pt.y}, vec_y, ad);
	return {r.x, r.z};
}

float getAngleX(point3df a, point3df b)
{
	// The result is 0 when a lies along the positive axis of the first difference from b, and 90
	// when it lies along the second. For getAngleY, a straight +z of b gives 0 and +x gives 90.
	return angleFromDifferences(a.y - b.y, a.z - b.z);
}

float getAngleY(point3df a, point3df b)
{
	return angleFromDifferences(a.z - b.z, a.x - b.x);
}

float getAngleZ(point3df a, point3df b)
{
	return angleFromDifferences(a.y - b.y, a.x - b.x);
}

float clampAngle(float a)
{
	// NaN passes through and infinity becomes 0. The loops leave the angle in [0, 360] and keep
	// 360 itself. Example -30 gives 330 and 725 gives 5.
	if (std::isnan(a))
	{
		return a;
	}
	if (std::isinf(a))
	{
		return 0.0f;
	}
	// Past 2^24 a float holds no fraction of a turn worth keeping, and past
	// 2^33 stepping by 360 stops changing it: reduce such inputs in one go.
	if (std::fabs(a) >= 16777216.0f)
	{
		a = static_cast<float>(std::fmod(static_cast<double>(a), 360.0));
	}
	while (a > 360.0f)
	{
		a -= 360.0f;
	}
	while (a < 0.0f)
	{
		a += 360.0f;
	}
	return a;
}

int truncateToInt(float v)
{
	// NaN gives 0, and values outside the int range saturate; other values truncate toward zero.
	if (std::isnan(v))
	{
		return 0;
	}
	if (v >= 2147483648.0f)
	{
		return INT_MAX;
	}
	if (v < -2147483648.0f)
	{
		return INT_MIN;
	}
	return static_cast<int>(v);
}

bool quadIsCCW(quad2df q)
{
	// Sums (x2 - x1)(y1 + y2) over the four edges, which is minus twice the signed area, so a
	// negative sum means counter-clockwise with y up. Example (0,0),(1,0),(1,1),(0,1): only the
	// third edge adds (0 - 1)(1 + 1) = -2, giving true. Each partial sum is truncated toward zero.
	const point2df corners[4] = {q.v1, q.v2, q.v3, q.v4};
	int s = 0;
	for (int i = 0; i < 4; ++i)
	{
		point2df a = corners[i];
		point2df b = corners[(i + 1) % 4];
		float dx = b.x - a.x;
		float sy = a.y + b.y;
		float term = dx * sy;
		// The sum is kept in whole numbers; one past the int range stays at
		// its end, and a corner that is not a number has no winding.
		float sum = term + static_cast<float>(s);
		if (std::isnan(sum))
		{
			return false;
		}
		s = truncateToInt(sum);
	}
	return s < 0;
}

bool pnpoly(quad2df q, point2df p)
{
	const point2df v[4] = {q.v1, q.v2, q.v3, q.v4};
	bool inside = false;
	// Even-odd ray cast toward +x: each edge spanning p.y that crosses the ray to the right of p
	// flips inside. The two endpoints' y differ there, so the divisor is never zero.
	for (int i = 0, j = 3; i < 4; j = i++)
	{
		if ((v[i].y > p.y) != (v[j].y > p.y))
		{
			float num = (p.y - v[i].y) * (v[j].x - v[i].x);
			float x = v[i].x + num / (v[j].y - v[i].y);
			if (x > p.x)
			{
				inside = !inside;
			}
		}
	}
	return inside;
}

bool segmentSegmentIntersect(point2df a1, point2df a2, point2df b1, point2df b2, point2df* intersect)
{
	float x1 = a1.x, y1 = a1.y, x2 = a2.x, y2 = a2.y;
	float x3 = b1.x, y3 = b1.y, x4 = b2.x, y4 = b2.y;
	// d is zero for parallel lines, collinear ones included, which report no crossing. Example
	// (0,0)-(2,2) and (0,2)-(2,0): d = -8, crossing at (1, 1). intersect is left unwritten on
	// false.
	float d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
	if (d == 0.0f)
	{
		return false;
	}
	float e = x1 * y2 - y1 * x2;
	float f = x3 * y4 - y3 * x4;
	float xi = (e * (x3 - x4) - (x1 - x2) * f) / d;
	float yi = (e * (y3 - y4) - (y1 - y2) * f) / d;

	// The crossing must lie on both segments, judged along x. A segment along
	// z has no x extent to judge by, so it is judged along y instead. Only that
	// one axis is used per segment: the computed crossing of a segment along x
	// can miss its exact y by a rounding step, and must still count.
	auto within = [](float v, float a, float b) { return v >= minf(a, b) && v <= maxf(a, b); };
	auto onSegment = [&within, xi, yi](float xa, float ya, float xb, float yb)
	{ return xa != xb ? within(xi, xa, xb) : within(yi, ya, yb); };
	if (!onSegment(x1, y1, x2, y2) || !onSegment(x3, y3, x4, y4))
	{
		return false;
	}
	*intersect = {xi, yi};
	return true;
}

bool polySegmentIntersect(quad2df q, point2df a1, point2df a2, point2df* result)
{
	const point2df v[4] = {q.v1, q.v2, q.v3, q.v4};
	// Only crossings no farther than a2 replace the start, and on equal distance the later edge
	// wins. A crossing exactly at a2 gives false.
	point2df best = a2;
	float bestDist = distance(a1, a2);
	for (int i = 0; i < 4; ++i)
	{
		point2df hit;
		if (segmentSegmentIntersect(a1, a2, v[i], v[(i + 1) % 4], &hit))
		{
			float dist = distance(a1, hit);
			if (bestDist >= dist)
			{
				bestDist = dist;
				best = hit;
			}
		}
	}
	if (best.x == a2.x && best.y == a2.y)
	{
		return false;
	}
	*result = best;
	return true;
}

point2df getPointOnSegmentClosestToPoint(point2df c, point2df p1, point2df p2)
{
	return closestOnSegment(c, p1, p2);
}

point3df getPointOnSegmentClosestToPoint(point3df c, point3df p1, point3df p2)
{
	point2df q = closestOnSegment(flat(c), flat(p1), flat(p2));
	// The result's y is always 0.
	return {q.x, 0.0f, q.y};
}

bool circleSegmentIntersect(point2df c, float r, point2df p1, point2df p2, point2df* cl)
{
	// cl gets the nearest point whether or not the circle reaches it; a distance equal to r counts
	// as a hit.
	point2df q = closestOnSegment(c, p1, p2);
	if (cl)
	{
		*cl = q;
	}
	point2df d = c - q;
	return r * r >= dot(d, d);
}

bool circleSegmentIntersect(point2df c, float r, point2df p1, point2df p2)
{
	return circleSegmentIntersect(c, r, p1, p2, nullptr);
}

bool circleSegmentIntersect(point3df c, float r, point3df p1, point3df p2)
{
	return circleSegmentIntersect(flat(c), r, flat(p1), flat(p2), nullptr);
}

bool circleSegmentIntersect(point3df c, float r, point3df p1, point3df p2, point3df* cl)
{
	point2df q;
	bool hit = circleSegmentIntersect(flat(c), r, flat(p1), flat(p2), &q);
	*cl = {q.x, 0.0f, q.y};
	return hit;
}

bool circleRibbonIntersect(point3df c, float r, point3df p1, point3df p2, float w)
{
	// Tests the centre line and the lines offset w to each side in x-z. Direction (0, 0, 1) turns
	// to (1, 0, 0), so side is (w, 0, 0).
	point3df n = normal3d(p2 - p1);
	point3df side = rotate(n, vec_y, 90.0f) * w;
	return circleSegmentIntersect(c, r, p1, p2) || circleSegmentIntersect(c, r, p1 + side, p2 + side) ||
		   circleSegmentIntersect(c, r, p1 - side, p2 - side);
}
