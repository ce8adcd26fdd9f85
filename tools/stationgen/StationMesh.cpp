// StationMesh.cpp
#include "StationMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
const double DEG = 3.141592653589793 / 180.0;

point3df unit(point3df v)
{
	float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
	// A zero-length vector comes back unchanged, so the division by m never sees zero.
	return m > 0.0f ? v * (1.0f / m) : v;
}

point3df crossOf(point3df a, point3df b)
{
	return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dotOf(point3df a, point3df b)
{
	return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A repeatable value in [0, 1) for each face number.
float faceHash(unsigned int n)
{
	n = (n ^ 61u) ^ (n >> 16);
	n *= 9u;
	n ^= n >> 4;
	n *= 0x27d4eb2du;
	n ^= n >> 15;
	// Only the low 16 bits are kept, so the largest result is 65535 / 65536 and the value stays
	// below 1.
	return static_cast<float>(n & 0xFFFFu) / 65536.0f;
}

point2df centreOf(const Outline& o)
{
	point2df c = {0.0f, 0.0f};
	for (const point2df& p : o)
	{
		c = c + p;
	}
	// This is the mean of the corners, not the area centroid; for a regular polygon the two
	// coincide at its centre.
	return c * (1.0f / static_cast<float>(o.size()));
}

// Places one coordinate span of a face inside a region of the given size:
// the factor that squeezes a span larger than the region, and the offset.
void fitSpan(float extent, float regionSize, float where, float& factor, float& offset)
{
	// A span wider than the region is squeezed to fit; otherwise where places the slack. Example:
	// extent 2, regionSize 4, where 0.5 gives factor 1 and offset 1. Extent 6 in 4 gives factor
	// 0.667 and offset 0.
	factor = extent > regionSize ? regionSize / extent : 1.0f;
	offset = (regionSize - extent * factor) * where;
}
} // namespace

Outline regularPolygon(int sides, float radius, float startDegrees, point2df centre)
{
	Outline o;
	for (int i = 0; i < sides; i++)
	{
		// Angles grow from +z towards +x: counter-clockwise seen from above.
		double a = (startDegrees + 360.0 * i / sides) * DEG;
		// Corner i sits at (sin a, cos a) times radius, so a startDegrees of 0 puts the first
		// corner on +z.
		o.push_back(
			{centre.x + radius * static_cast<float>(std::sin(a)), centre.y + radius * static_cast<float>(std::cos(a))});
	}
	return o;
}

Outline radialBox(float headingDegrees, float r0, float length, float width)
{
	double a = headingDegrees * DEG;
	point2df along = {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
	// At heading 0, along is (0, 1) and side is (1, 0). The corners then run (-h, r0), (-h, r0 +
	// l), (h, r0 + l), (h, r0).
	point2df side = {along.y, -along.x};
	float h = width / 2.0f;
	point2df near = along * r0;
	point2df far = along * (r0 + length);
	return {near - side * h, far - side * h, far + side * h, near + side * h};
}

Outline annulusSegment(int n, int k, float inner, float outer)
{
	// Segment k covers the angles 360k/n to 360(k+1)/n, so n = 8, k = 0 spans 0 to 45 degrees,
	// with the inner corners at both ends.
	double a0 = 360.0 * k / n * DEG;
	double a1 = 360.0 * (k + 1) / n * DEG;
	point2df d0 = {static_cast<float>(std::sin(a0)), static_cast<float>(std::cos(a0))};
	point2df d1 = {static_cast<float>(std::sin(a1)), static_cast<float>(std::cos(a1))};
	return {d0 * inner, d0 * outer, d1 * outer, d1 * inner};
}

void StationMesh::face(const std::vector<point3df>& corners, point3df n, const std::vector<point3df>& normals,
					   const AtlasRegion& region)
{
	// Face axes: caps map x and z; walls map along the wall and upwards.
	point3df a1, a2;
	// Faces whose normal is mostly vertical count as caps. There u follows x, and v follows -z on
	// top faces and +z underneath.
	if (std::fabs(n.y) > 0.6f)
	{
		a1 = {1.0f, 0.0f, 0.0f};
		a2 = {0.0f, 0.0f, n.y > 0.0f ? -1.0f : 1.0f};
	}
	else
	{
		// a1 is horizontal and perpendicular to n (their dot product cancels to zero). a2 is
		// flipped to point up, so v always rises with height on walls.
		a1 = unit({n.z, 0.0f, -n.x});
		a2 = unit(crossOf(n, a1));
		if (a2.y < 0.0f)
		{
			a2 = a2 * -1.0f;
		}
	}
	std::vector<point2df> st;
	float smin = 1e30f, smax = -1e30f, tmin = 1e30f, tmax = -1e30f;
	for (const point3df& p : corners)
	{
		point2df c = {dotOf(p, a1), dotOf(p, a2)};
		st.push_back(c);
		smin = std::min(smin, c.x);
		smax = std::max(smax, c.x);
		tmin = std::min(tmin, c.y);
		tmax = std::max(tmax, c.y);
	}
	// Each face gets a new id, and ids 2·id and 2·id + 1 hash to separate u and v offsets.
	// Neighbouring faces therefore show different parts of the region.
	unsigned int id = faceCounter++;
	float fu, ou, fv, ov;
	fitSpan(smax - smin, region.width, faceHash(2 * id), fu, ou);
	fitSpan(tmax - tmin, region.height, region.centreV ? 0.5f : faceHash(2 * id + 1), fv, ov);
	std::vector<point2df> uv;
	for (const point2df& c : st)
	{
		// Example: region width 4 and a face span of 2 with offset 1 give u from 0.25 to 0.75 of
		// the region, then scaled into u0..u1.
		float u = (ou + (c.x - smin) * fu) / region.width;
		float v = (ov + (c.y - tmin) * fv) / region.height;
		uv.push_back({region.u0 + u * (region.u1 - region.u0), region.v0 + v * (region.v1 - region.v0)});
	}

	// The fan from corner 0 makes size − 2 triangles; fewer than three corners add nothing.
	for (size_t k = 1; k + 1 < corners.size(); k++)
	{
		size_t idx[3] = {0, k, k + 1};
		point3df e1 = corners[idx[1]] - corners[idx[0]];
		point3df e2 = corners[idx[2]] - corners[idx[0]];
		// Winding is fixed per triangle, so corner order in the caller need not match n.
		if (dotOf(crossOf(e1, e2), n) < 0.0f)
		{
			std::swap(idx[1], idx[2]);
		}
		// Every triangle adds three new points, so per-corner normals and UVs of neighbouring
		// faces never share a vertex.
		int base = mesh.getPoints()->size();
		point3df nn[3];
		point2df tt[3];
		for (int c = 0; c < 3; c++)
		{
			mesh.addPoint(corners[idx[c]]);
			nn[c] = normals.empty() ? n : normals[idx[c]];
			tt[c] = uv[idx[c]];
		}
		auto tri = new VYXTriangle();
		tri->setPoints(base, base + 1, base + 2);
		tri->setNormals(nn[0], nn[1], nn[2]);
		tri->setTexPoints(tt[0], tt[1], tt[2]);
		mesh.addTriangle(tri);
	}
}

void StationMesh::cap(const Outline& o, float y, bool up, const AtlasRegion& region)
{
	std::vector<point3df> corners;
	for (const point2df& p : o)
	{
		corners.push_back({p.x, y, p.y});
	}
	face(corners, {0.0f, up ? 1.0f : -1.0f, 0.0f}, {}, region);
}

void StationMesh::loft(const Outline& lower, float y0, const Outline& upper, float y1,
					   const std::vector<AtlasRegion>& sides, bool smooth, bool inward)
{
	const size_t n = lower.size();
	point2df c = centreOf(lower);
	for (size_t i = 0; i < n; i++)
	{
		// The modulo closes the band with the edge from the last corner back to the first.
		size_t j = (i + 1) % n;
		std::vector<point3df> q = {{lower[i].x, y0, lower[i].y},
								   {lower[j].x, y0, lower[j].y},
								   {upper[j].x, y1, upper[j].y},
								   {upper[i].x, y1, upper[i].y}};
		// Outward: away from the outline's centre, tilted with the taper.
		point3df normal = unit(crossOf(q[1] - q[0], q[3] - q[0]));
		point3df mid = (q[0] + q[2]) * 0.5f;
		// The normal is flipped when its horizontal direction disagrees with the
		// centre-to-midpoint direction, reversed for inward walls.
		if ((dotOf(normal, {mid.x - c.x, 0.0f, mid.z - c.y}) < 0.0f) != inward)
		{
			normal = normal * -1.0f;
		}
		std::vector<point3df> normals;
		if (smooth)
		{
			// Each corner keeps the face's tilt and points horizontally away from the centre. It
			// is scaled by flat so the normal stays unit length.
			float rise = normal.y;
			for (const point3df& p : q)
			{
				point3df out = unit({p.x - c.x, 0.0f, p.z - c.y}) * (inward ? -1.0f : 1.0f);
				float flat = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
				normals.push_back({out.x * flat, rise, out.z * flat});
			}
		}
		// Per-edge regions are used only when their count equals the corner count; any other count
		// falls back to the first region.
		face(q, normal, normals, sides.size() == n ? sides[i] : sides[0]);
	}
}

void StationMesh::prism(const Outline& o, float y0, float y1, const std::vector<AtlasRegion>& sides,
						const AtlasRegion& top, const AtlasRegion& bottom, bool smooth)
{
	loft(o, y0, o, y1, sides, smooth);
	cap(o, y1, true, top);
	cap(o, y0, false, bottom);
}

void StationMesh::dome(point2df centre, float base, float radius, float height, const AtlasRegion& region)
{
	const int rings = 6;
	const int segments = 16;
	auto at = [&](int ring, int seg)
	{
		// Ring 0 lies on the base and ring 6 at the pole. Segment 16 wraps back onto segment 0.
		double lat = 90.0 * ring / rings * DEG;
		double lon = 360.0 * seg / segments * DEG;
		return point3df{centre.x + radius * static_cast<float>(std::cos(lat) * std::sin(lon)),
						base + height * static_cast<float>(std::sin(lat)),
						centre.y + radius * static_cast<float>(std::cos(lat) * std::cos(lon))};
	};
	auto normalAt = [&](point3df p) {
		return unit({(p.x - centre.x) / radius, (p.y - base) / height, (p.z - centre.y) / radius});
	};
	for (int r = 0; r < rings; r++)
	{
		for (int s = 0; s < segments; s++)
		{
			std::vector<point3df> q = {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)};
			if (r == rings - 1)
			{
				// All points of the top ring meet at the pole, so each quad there becomes a
				// triangle.
				q.pop_back(); // the top ring closes in one point
			}
			std::vector<point3df> normals;
			point3df sum = {0.0f, 0.0f, 0.0f};
			for (const point3df& p : q)
			{
				normals.push_back(normalAt(p));
				sum = sum + normals.back();
			}
			// The averaged corner normal sets the winding and the face axes for face.
			face(q, unit(sum), normals, region);
		}
	}
}

void StationMesh::addHitQuad(const Outline& quad)
{
	hits.push_back(quad);
}

void StationMesh::addHitOutline(const Outline& o)
{
	// Example, a hexagon: k = 1 gives corners 0,1,2,3 and k = 3 gives 0,3,4,5.
	for (size_t k = 1; k + 2 < o.size(); k += 2)
	{
		hits.push_back({o[0], o[k], o[k + 1], o[k + 2]});
	}
}

bool writeHitboxOBJ(const char* path, const std::vector<Outline>& quads, const std::string& title)
{
	std::FILE* f = std::fopen(path, "w");
	if (!f)
	{
		std::printf("stationgen: could not write %s\n", path);
		return false;
	}
	std::fprintf(f, "# %s: flat hitbox, one convex quad per face (x, z used)\n", title.c_str());
	for (const Outline& q : quads)
	{
		for (const point2df& p : q)
		{
			std::fprintf(f, "v %.4f 0 %.4f\n", p.x, p.y);
		}
	}
	for (size_t i = 0; i < quads.size(); i++)
	{
		// OBJ indices start at 1 and each outline wrote its corners in turn, so quad i refers to
		// vertices 4i + 1 to 4i + 4.
		int b = static_cast<int>(4 * i) + 1;
		std::fprintf(f, "f %d %d %d %d\n", b, b + 1, b + 2, b + 3);
	}
	return std::fclose(f) == 0;
}
