// HullMesh.cpp
#include "HullMesh.h"

#include "VYXModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
// Tolerance in plane units: addFace merges corners closer than this, and polygonDistance lets a
// point lie this far outside a fan-triangle edge and still count as inside it.
const float EPS = 1e-5f;

// The Newell sum points along the normal of the corner order, and its length is twice the
// polygon's area. For example, the square (0,0,0),(1,0,0),(1,1,0),(0,1,0) gives (0,0,2).
point3df faceNormal(const std::vector<point3df>& c)
{
	// Newell's method: robust for any flat polygon.
	point3df n = {0, 0, 0};
	for (size_t i = 0; i < c.size(); i++)
	{
		const point3df& a = c[i];
		const point3df& b = c[(i + 1) % c.size()];
		n.x += (a.y - b.y) * (a.z + b.z);
		n.y += (a.z - b.z) * (a.x + b.x);
		n.z += (a.x - b.x) * (a.y + b.y);
	}
	return n;
}

// A polygon counts as flat when every corner lies within 1e-4 of the plane through its first
// corner.
bool isFlat(const std::vector<point3df>& c, point3df unitNormal)
{
	for (const point3df& p : c)
	{
		if (std::fabs(dot(p - c[0], unitNormal)) > 1e-4f)
		{
			return false;
		}
	}
	return true;
}

// The projection parameter is clamped to 0..1, so the nearest point stays on the segment. A
// zero-length segment measures to a.
float segmentDistance(point3df p, point3df a, point3df b)
{
	point3df ab = b - a;
	float len2 = dot(ab, ab);
	float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
	return magnitude(p - (a + ab * t));
}

// Distance from p to a flat convex-or-not polygon with unit normal n.
float polygonDistance(point3df p, const HullFace& f)
{
	// h is p's signed height above the face plane. Subtracting n*h drops p onto the plane.
	const point3df n = f.normal;
	float h = dot(p - f.corners[0], n);
	point3df q = p - n * h;
	// q, the foot on the plane, is inside when one of the polygon's fan
	// triangles holds it.
	bool inside = false;
	size_t count = f.corners.size();
	// The fan is built from corner 0, as in toModel. q is inside a triangle when it lies on the
	// inner side of all three edges, measured against n.
	for (size_t i = 0; i + 2 < count && !inside; i++)
	{
		const point3df& a = f.corners[0];
		const point3df& b = f.corners[i + 1];
		const point3df& c = f.corners[i + 2];
		if (dot(cross(b - a, q - a), n) >= -EPS && dot(cross(c - b, q - b), n) >= -EPS &&
			dot(cross(a - c, q - c), n) >= -EPS)
		{
			inside = true;
		}
	}
	if (inside)
	{
		return std::fabs(h);
	}
	// When the foot falls outside, the nearest point lies on one of the boundary edges, including
	// the closing edge back to corner 0.
	float best = 1e30f;
	for (size_t i = 0; i < count; i++)
	{
		best = std::min(best, segmentDistance(p, f.corners[i], f.corners[(i + 1) % count]));
	}
	return best;
}
} // namespace

// Faces from this index up to the end of the list form the part that is still open.
void HullMesh::beginPart()
{
	partStart = faces.size();
}

// The sum of c0·(ck×ck+1) over every fan triangle is six times the signed volume. Only its sign is
// used: a negative sum means the part's faces point inward, so all of them are flipped. The part
// then takes the number parts, and the counter moves on.
void HullMesh::finishPart()
{
	// A closed part has a positive volume when its faces point outward.
	double volume = 0;
	for (size_t i = partStart; i < faces.size(); i++)
	{
		const auto& c = faces[i].corners;
		for (size_t k = 1; k + 1 < c.size(); k++)
		{
			volume += dot(c[0], cross(c[k], c[k + 1]));
		}
	}
	for (size_t i = partStart; i < faces.size(); i++)
	{
		faces[i].part = parts;
		if (volume < 0)
		{
			std::reverse(faces[i].corners.begin(), faces[i].corners.end());
			faces[i].normal = faces[i].normal * -1.0f;
		}
	}
	parts++;
	partStart = faces.size();
}

// The corners are first deduplicated against their predecessor, so a repeated point cannot form a
// zero-length edge.
void HullMesh::addFace(const std::vector<point3df>& cornersIn, HullMaterial material)
{
	std::vector<point3df> c;
	for (const point3df& p : cornersIn)
	{
		if (c.empty() || magnitude(p - c.back()) > EPS)
		{
			c.push_back(p);
		}
	}
	// A closing corner that repeats the first one is dropped, and the polygon wraps on its own.
	while (c.size() > 1 && magnitude(c.front() - c.back()) <= EPS)
	{
		c.pop_back();
	}
	if (c.size() < 3)
	{
		return;
	}
	point3df n = faceNormal(c);
	float len = magnitude(n);
	// A normal of near-zero length means a polygon with no area, such as collinear corners.
	if (len < 1e-7f)
	{
		return;
	}
	n = n * (1.0f / len);
	if (!isFlat(c, n))
	{
		// Each fan triangle goes back through addFace. A triangle is always flat, so the recursion
		// stops there.
		for (size_t k = 1; k + 1 < c.size(); k++)
		{
			addFace({c[0], c[k], c[k + 1]}, material);
		}
		return;
	}
	HullFace f;
	f.corners = c;
	f.material = material;
	f.normal = n;
	faces.push_back(f);
}

void HullMesh::loft(const std::vector<HullRing>& rings, const std::vector<HullMaterial>& bandMaterials,
					HullMaterial capStart, HullMaterial capEnd)
{
	if (rings.size() < 2)
	{
		return;
	}
	// Every ring must have as many points as the first. The band quads join point k and point k+1
	// (wrapping at n) on ring i to the same points on ring i+1.
	const size_t n = rings[0].size();
	for (size_t i = 0; i + 1 < rings.size(); i++)
	{
		for (size_t k = 0; k < n; k++)
		{
			size_t k1 = (k + 1) % n;
			// bandMaterials[i] colours the band between ring i and ring i+1, so the last entry is
			// never read. A ring shrunk to a point makes its quads collapse to triangles through
			// addFace's deduplication.
			addFace({rings[i][k], rings[i][k1], rings[i + 1][k1], rings[i + 1][k]}, bandMaterials[i]);
		}
	}
	// The start cap runs against the ring order, the end cap with it, so each
	// cap edge is shared with a band edge running the other way.
	HullRing start(rings.front().rbegin(), rings.front().rend());
	// A ring shrunk to a point yields a cap with a single distinct corner, which addFace skips.
	addFace(start, capStart);
	addFace(rings.back(), capEnd);
}

// Copies are gathered in a separate list because appending to faces inside the loop would
// invalidate the range-for. They get new part numbers after the existing ones. For example, with
// parts 0..4 and firstPart 2, the copies become parts 5..7 and parts becomes 8.
void HullMesh::mirrorPartsFrom(int firstPart)
{
	std::vector<HullFace> copies;
	int lastPart = parts - 1;
	for (const HullFace& f : faces)
	{
		if (f.part < firstPart)
		{
			continue;
		}
		HullFace m = f;
		for (point3df& p : m.corners)
		{
			p.x = -p.x;
		}
		// Negating x turns the winding around, so reversing the corners keeps the mirrored faces
		// outward.
		std::reverse(m.corners.begin(), m.corners.end());
		m.normal.x = -m.normal.x;
		m.part = f.part + (lastPart - firstPart + 1);
		copies.push_back(m);
	}
	faces.insert(faces.end(), copies.begin(), copies.end());
	parts += lastPart - firstPart + 1;
	partStart = faces.size();
}

float HullMesh::layoutCharts(int size, int padding)
{
	// Plane basis per face: u along its longest edge.
	struct Flat
	{
		point3df origin, u, v;
		std::vector<point2df> pts;
		float w, h;
	};
	std::vector<Flat> flats;
	for (const HullFace& f : faces)
	{
		size_t longest = 0;
		float best = -1;
		for (size_t i = 0; i < f.corners.size(); i++)
		{
			float l = magnitude(f.corners[(i + 1) % f.corners.size()] - f.corners[i]);
			if (l > best)
			{
				best = l;
				longest = i;
			}
		}
		Flat fl;
		// u runs along the longest edge, which keeps the bounding rectangle tight for long, thin
		// faces. v = n×u completes a right-handed plane basis.
		fl.u = normal3d(f.corners[(longest + 1) % f.corners.size()] - f.corners[longest]);
		fl.v = normal3d(cross(f.normal, fl.u));
		float minU = 1e30f, minV = 1e30f, maxU = -1e30f, maxV = -1e30f;
		for (const point3df& p : f.corners)
		{
			float a = dot(p, fl.u), b = dot(p, fl.v);
			minU = std::min(minU, a);
			maxU = std::max(maxU, a);
			minV = std::min(minV, b);
			maxV = std::max(maxV, b);
		}
		// origin: the plane point at (minU, minV)
		float h = dot(f.corners[0], f.normal);
		// Adding f.normal*h lifts the corner of the 2D bounding box back onto the face's own
		// plane.
		fl.origin = fl.u * minU + fl.v * minV + f.normal * h;
		for (const point3df& p : f.corners)
		{
			fl.pts.push_back({dot(p, fl.u) - minU, dot(p, fl.v) - minV});
		}
		fl.w = maxU - minU;
		fl.h = maxV - minV;
		flats.push_back(fl);
	}

	std::vector<size_t> order(flats.size());
	std::iota(order.begin(), order.end(), 0);
	// Placing the tallest faces first means each shelf's height is set by its first chart.
	std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return flats[a].h > flats[b].h; });

	// Shelf packing at a given density; false when it overflows.
	auto pack = [&](float density, std::vector<HullChart>* out)
	{
		int x = 0, y = 0, shelf = 0;
		if (out)
		{
			out->assign(flats.size(), HullChart());
		}
		for (size_t idx : order)
		{
			const Flat& fl = flats[idx];
			// Each chart reserves padding texels on both sides. A chart wider than the atlas fails
			// at any shelf position.
			int w = static_cast<int>(std::ceil(fl.w * density)) + 2 * padding;
			int h = static_cast<int>(std::ceil(fl.h * density)) + 2 * padding;
			if (w > size)
			{
				return false;
			}
			if (x + w > size)
			{
				x = 0;
				y += shelf;
				shelf = 0;
			}
			if (y + h > size)
			{
				return false;
			}
			if (out)
			{
				HullChart& c = (*out)[idx];
				c.x0 = x;
				c.y0 = y;
				c.width = w;
				c.height = h;
				c.axisU = fl.u;
				c.axisV = fl.v;
				// texel (x0, y0) lies padding texels before the face's corner
				float back = padding / density;
				c.origin = fl.origin - fl.u * back - fl.v * back;
				for (const point2df& p : fl.pts)
				{
					c.outline.push_back({p.x + back, p.y + back});
				}
			}
			x += w;
			shelf = std::max(shelf, h);
		}
		return true;
	};

	// The binary search on density moves lo only to values that packed. After 40 halvings of the
	// 1..4096 span, the interval is far below one texel per unit.
	float lo = 1.0f, hi = 4096.0f;
	for (int i = 0; i < 40; i++)
	{
		float mid = 0.5f * (lo + hi);
		if (pack(mid, nullptr))
		{
			lo = mid;
		}
		else
		{
			hi = mid;
		}
	}
	pack(lo, &charts);
	texelsPerUnit = lo;
	return lo;
}

VYXModel* HullMesh::toModel(int textureSize) const
{
	auto* model = new VYXModel();
	const float size = static_cast<float>(textureSize);
	// charts must be index-aligned with faces, so layoutCharts has to run after the last face is
	// added. Each face gets points of its own, so flat normals and per-face UVs never get shared.
	for (size_t i = 0; i < faces.size(); i++)
	{
		const HullFace& f = faces[i];
		const HullChart& c = charts[i];
		int base = model->getPoints()->size();
		std::vector<point2df> uv;
		for (const point3df& p : f.corners)
		{
			model->addPoint(p);
			// The corner's plane position in texels, over the texture size.
			point3df d = p - c.origin;
			// The UV is the chart's texel corner plus the plane offset in texels, divided by the
			// texture size. For example, x0 = 100 and an offset of 0.5 units at 64 texels per unit
			// in a 1024 texture give u = 132/1024.
			uv.push_back(
				{(c.x0 + dot(d, c.axisU) * texelsPerUnit) / size, (c.y0 + dot(d, c.axisV) * texelsPerUnit) / size});
		}
		for (size_t k = 1; k + 1 < f.corners.size(); k++)
		{
			auto* tri = new VYXTriangle();
			tri->setPoints(base, base + static_cast<int>(k), base + static_cast<int>(k) + 1);
			tri->setNormals(f.normal, f.normal, f.normal);
			tri->setTexPoints(uv[0], uv[k], uv[k + 1]);
			model->addTriangle(tri);
		}
	}
	return model;
}

float HullMesh::distanceToSurface(point3df p, int firstPart, int lastPart) const
{
	float best = 1e30f;
	for (const HullFace& f : faces)
	{
		// A negative lastPart lifts the upper bound. With no matching face, the result stays at
		// 1e30.
		if (f.part < firstPart || (lastPart >= 0 && f.part > lastPart))
		{
			continue;
		}
		best = std::min(best, polygonDistance(p, f));
	}
	return best;
}

std::vector<point2df> profilePolygon(int sides, float startDegrees)
{
	std::vector<point2df> pts;
	for (int i = 0; i < sides; i++)
	{
		// The points lie on the unit circle, counter-clockwise from startDegrees. For example, 4
		// sides from 45 degrees give the corners (±0.707, ±0.707) of a diamond-free square.
		double a = (startDegrees + 360.0 * i / sides) * M_PI / 180.0;
		pts.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
	}
	return pts;
}

HullRing ringZ(const std::vector<point2df>& profile, float cx, float cy, float z, float w, float h)
{
	HullRing r;
	for (const point2df& p : profile)
	{
		r.push_back({cx + p.x * w, cy + p.y * h, z});
	}
	return r;
}

HullRing ringX(const std::vector<point2df>& profile, float x, float cz, float cy, float lenZ, float h)
{
	HullRing r;
	for (const point2df& p : profile)
	{
		// The profile's x runs along z and its y along y, so the ring lies in the plane x = const.
		r.push_back({x, cy + p.y * h, cz + p.x * lenZ});
	}
	return r;
}
