// modelgen.cpp
// Build-time tool: builds a model from a procedural shape and writes it as a
// binary .vyx with the engine's own writer.
//
//   vantrel_modelgen <out.vyx> <shape> [<values>...]
//
// Shapes (sizes in model units, about the origin, y up; triangles wind
// counter-clockwise seen from outside, with their normals and UVs):
//   sphere radius rings segments    UV sphere, normals from the centre; u runs
//                                   once round the equator, v from the south pole (0) to the north (1)
//   box    sx sy sz                 a box of that size, flat normals, each face UV 0..1
//   ring   inner outer segments     a flat ring in the x-z plane facing +y; u runs round it,
//                                   v from the inner (0) to the outer edge (1)
//   plane  sx sz                    one quad in the x-z plane facing +y, UV 0..1
//   container sx sy sz bevel        a cargo box of that size with every edge and corner cut
//                                   off by bevel: each of the six faces is UV-mapped to the
//                                   whole image (v up the side faces), the cut edges and
//                                   corners to the image's bottom border strip
//   band   inner outer segments     a flat two-sided ring in the x-z plane: u runs from the
//                                   inner (0) to the outer edge (1), v once round; the upper
//                                   faces look up (+y), the lower ones down
//   rock   radius rings segments seed roughness
//                                   a lumpy rock on the sphere's layout (same UVs), smooth
//                                   normals, no point farther than radius from the centre
//   blob   radius rings segments roughness
//                                   a sphere whose surface swells and dips by up to
//                                   roughness x radius with the game's noise (a fireball)
//   pedestal radius height segments a projector stand turned about the y axis: a lens
//                                   in a dish at the top (the origin), a neck, a slim
//                                   column and a broad base height below; u runs round
//                                   it, v down its outline from the lens (0) to the
//                                   middle of the base's underside (1)
//   tube   radius length segments sections
//                                   an open tube along z from -length/2 to +length/2, seen
//                                   from inside: its triangles and normals face the axis;
//                                   u runs once round it, v along it from -z (0) to +z (1)
#include "Support/perlin.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "tools/common/ToolNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const double TWO_PI = 6.283185307179586;
const double HALF_PI = 1.5707963267948966;

// Adds a triangle of three new points with per-corner normals and UVs.
void addCorners(VYXModel& m, const point3df p[3], const point3df n[3], const point2df t[3])
{
	int base = m.getPoints()->size();
	for (int k = 0; k < 3; k++)
	{
		m.addPoint(p[k]);
	}
	auto tri = new VYXTriangle();
	tri->setPoints(base, base + 1, base + 2);
	tri->setNormals(n[0], n[1], n[2]);
	tri->setTexPoints(t[0], t[1], t[2]);
	m.addTriangle(tri);
}

// A quad a-b-c-d (counter-clockwise from the front) as two triangles.
void addQuad(VYXModel& m, const point3df p[4], const point3df n[4], const point2df t[4])
{
	const point3df p1[3] = {p[0], p[1], p[2]};
	const point3df n1[3] = {n[0], n[1], n[2]};
	const point2df t1[3] = {t[0], t[1], t[2]};
	addCorners(m, p1, n1, t1);
	const point3df p2[3] = {p[2], p[3], p[0]};
	const point3df n2[3] = {n[2], n[3], n[0]};
	const point2df t2[3] = {t[2], t[3], t[0]};
	addCorners(m, p2, n2, t2);
}

point3df spherePoint(double lat, double lon)
{
	return {static_cast<float>(std::cos(lat) * std::sin(lon)), static_cast<float>(std::sin(lat)),
			static_cast<float>(std::cos(lat) * std::cos(lon))};
}

// A UV sphere whose radius at each unit direction is given by radiusAt.
void sphereOf(VYXModel& m, int rings, int segments, const std::function<float(point3df)>& radiusAt)
{
	for (int i = 0; i < rings; i++)
	{
		double lat0 = -HALF_PI + M_PI * i / rings;
		double lat1 = -HALF_PI + M_PI * (i + 1) / rings;
		for (int j = 0; j < segments; j++)
		{
			double lon0 = TWO_PI * j / segments;
			double lon1 = TWO_PI * (j + 1) / segments;
			point3df n[4] = {spherePoint(lat0, lon0), spherePoint(lat0, lon1), spherePoint(lat1, lon1),
							 spherePoint(lat1, lon0)};
			point3df p[4];
			for (int k = 0; k < 4; k++)
			{
				p[k] = n[k] * radiusAt(n[k]);
			}
			float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
			float v0 = static_cast<float>(i) / rings, v1 = static_cast<float>(i + 1) / rings;
			point2df t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
			addQuad(m, p, n, t);
		}
	}
}

void sphere(VYXModel& m, const std::vector<float>& v)
{
	float r = v[0];
	sphereOf(m, static_cast<int>(v[1]), static_cast<int>(v[2]), [r](point3df) { return r; });
}

// The noise is sampled at the direction itself, so the seam and the poles
// close without cracks; normals stay those of the sphere, which is drawn
// unlit.
void blob(VYXModel& m, const std::vector<float>& v)
{
	float r = v[0];
	float roughness = v[3];
	sphereOf(m, static_cast<int>(v[1]), static_cast<int>(v[2]),
			 [r, roughness](point3df d)
			 {
				 double n = noise(d.x * 2.2 + 7.1, d.y * 2.2 + 3.3, d.z * 2.2 + 5.7) +
							0.5 * noise(d.x * 4.4 + 1.9, d.y * 4.4 + 8.2, d.z * 4.4 + 2.6);
				 return r * (1.0f + roughness * static_cast<float>(n));
			 });
}

void box(VYXModel& m, const std::vector<float>& v)
{
	float x = v[0] / 2, y = v[1] / 2, z = v[2] / 2;
	// Each face: its normal and its corners counter-clockwise seen from outside.
	struct Face
	{
		point3df n;
		point3df c[4];
	};
	const Face faces[6] = {
		{{0, 0, 1}, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}},
		{{0, 0, -1}, {{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}}},
		{{1, 0, 0}, {{x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}}},
		{{-1, 0, 0}, {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}}},
		{{0, 1, 0}, {{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}}},
		{{0, -1, 0}, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}}},
	};
	const point2df t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (const Face& f : faces)
	{
		const point3df n[4] = {f.n, f.n, f.n, f.n};
		addQuad(m, f.c, n, t);
	}
}

void ring(VYXModel& m, const std::vector<float>& v)
{
	float inner = v[0], outer = v[1];
	int segments = static_cast<int>(v[2]);
	const point3df n[4] = {vec_y, vec_y, vec_y, vec_y};
	for (int j = 0; j < segments; j++)
	{
		double a0 = TWO_PI * j / segments;
		double a1 = TWO_PI * (j + 1) / segments;
		point3df d0 = {static_cast<float>(std::sin(a0)), 0, static_cast<float>(std::cos(a0))};
		point3df d1 = {static_cast<float>(std::sin(a1)), 0, static_cast<float>(std::cos(a1))};
		float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
		// Seen from above (+y) the angle grows counter-clockwise, so the outer
		// edge comes first to face up.
		const point3df p[4] = {d0 * outer, d1 * outer, d1 * inner, d0 * inner};
		const point2df t[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
		addQuad(m, p, n, t);
	}
}

void plane(VYXModel& m, const std::vector<float>& v)
{
	float x = v[0] / 2, z = v[1] / 2;
	const point3df p[4] = {{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}};
	const point3df n[4] = {vec_y, vec_y, vec_y, vec_y};
	const point2df t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	addQuad(m, p, n, t);
}

void band(VYXModel& m, const std::vector<float>& v)
{
	float inner = v[0], outer = v[1];
	int segments = static_cast<int>(v[2]);
	const point3df up[4] = {vec_y, vec_y, vec_y, vec_y};
	const point3df down = {0.0f, -1.0f, 0.0f};
	const point3df dn[4] = {down, down, down, down};
	for (int j = 0; j < segments; j++)
	{
		double a0 = TWO_PI * j / segments;
		double a1 = TWO_PI * (j + 1) / segments;
		point3df d0 = {static_cast<float>(std::sin(a0)), 0, static_cast<float>(std::cos(a0))};
		point3df d1 = {static_cast<float>(std::sin(a1)), 0, static_cast<float>(std::cos(a1))};
		float v0 = static_cast<float>(j) / segments, v1 = static_cast<float>(j + 1) / segments;
		const point3df top[4] = {d0 * outer, d1 * outer, d1 * inner, d0 * inner};
		const point2df ttop[4] = {{1, v0}, {1, v1}, {0, v1}, {0, v0}};
		addQuad(m, top, up, ttop);
		const point3df bottom[4] = {d0 * inner, d1 * inner, d1 * outer, d0 * outer};
		const point2df tbottom[4] = {{0, v0}, {0, v1}, {1, v1}, {1, v0}};
		addQuad(m, bottom, dn, tbottom);
	}
}

void rock(VYXModel& m, const std::vector<float>& v)
{
	float r = v[0];
	int rings = static_cast<int>(v[1]);
	int segments = static_cast<int>(v[2]);
	unsigned int seed = static_cast<unsigned int>(v[3]);
	float rough = v[4];
	// The displaced grid, one point per ring and segment corner; the seam
	// column repeats the first, so the two sides meet exactly.
	std::vector<point3df> grid((rings + 1) * (segments + 1));
	float farthest = 0.0f;
	for (int i = 0; i <= rings; i++)
	{
		for (int j = 0; j <= segments; j++)
		{
			point3df d = spherePoint(-HALF_PI + M_PI * i / rings, TWO_PI * (j % segments) / segments);
			if (i == 0 || i == rings)
			{
				d = {0.0f, i == 0 ? -1.0f : 1.0f, 0.0f};
			}
			float lumps = 2.0f * toolnoise::fractal3(d.x * 1.6f + 3.0f, d.y * 1.6f, d.z * 1.6f, 4, seed) - 1.0f;
			float dents = 2.0f * toolnoise::value3(d.x * 4.5f, d.y * 4.5f, d.z * 4.5f, seed + 7) - 1.0f;
			float chips = 2.0f * toolnoise::value3(d.x * 9.0f, d.y * 9.0f, d.z * 9.0f, seed + 13) - 1.0f;
			float k = 1.0f + rough * lumps + 0.4f * rough * dents + 0.15f * rough * chips;
			point3df p = {d.x * k * 1.15f, d.y * k * 0.82f, d.z * k};
			grid[i * (segments + 1) + j] = p;
			farthest = std::max(farthest, magnitude(p));
		}
	}
	for (point3df& p : grid)
	{
		p = p * (r / farthest);
	}
	auto at = [&](int i, int j) { return grid[i * (segments + 1) + j]; };
	// Smooth normals from the neighbours across and along the grid.
	auto normalAt = [&](int i, int j)
	{
		if (i == 0 || i == rings)
		{
			return normal3d(at(i, j));
		}
		int jl = (j + segments - 1) % segments, jr = (j + 1) % segments;
		point3df n = normal3d(cross(at(i, jr) - at(i, jl), at(i + 1, j) - at(i - 1, j)));
		return dot(n, at(i, j)) < 0.0f ? n * -1.0f : n;
	};
	for (int i = 0; i < rings; i++)
	{
		for (int j = 0; j < segments; j++)
		{
			const point3df p[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
			const point3df n[4] = {normalAt(i, j), normalAt(i, j + 1), normalAt(i + 1, j + 1), normalAt(i + 1, j)};
			float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
			float v0 = static_cast<float>(i) / rings, v1 = static_cast<float>(i + 1) / rings;
			const point2df t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
			addQuad(m, p, n, t);
		}
	}
}

// Appends a flat polygon (3 or 4 corners) with one normal, turned so that it
// winds counter-clockwise seen from the side the normal points to.
void addFacet(VYXModel& m, std::vector<point3df> p, point3df n, std::vector<point2df> t)
{
	if (dot(cross(p[1] - p[0], p[2] - p[0]), n) < 0.0f)
	{
		std::reverse(p.begin(), p.end());
		std::reverse(t.begin(), t.end());
	}
	const point3df nn[4] = {n, n, n, n};
	if (p.size() == 3)
	{
		addCorners(m, p.data(), nn, t.data());
	}
	else
	{
		addQuad(m, p.data(), nn, t.data());
	}
}

// A point given per axis: component a of the result is v[a].
point3df axes(float v0, float v1, float v2)
{
	return {v0, v1, v2};
}

void container(VYXModel& m, const std::vector<float>& v)
{
	const float h[3] = {v[0] / 2, v[1] / 2, v[2] / 2};
	const float b = std::min({v[3], h[0], h[1], h[2]});
	// Half sizes of the flat part of each face.
	const float f[3] = {h[0] - b, h[1] - b, h[2] - b};
	// The across and up axes of the faces on each axis: side faces run v up y,
	// the top and bottom run v along z.
	const int across[3] = {2, 0, 0};
	const int up[3] = {1, 2, 1};
	for (int a = 0; a < 3; a++)
	{
		for (float s : {-1.0f, 1.0f})
		{
			std::vector<point3df> p;
			std::vector<point2df> t;
			for (int k = 0; k < 4; k++)
			{
				float cu = (k == 1 || k == 2) ? 1.0f : -1.0f;
				float cv = (k >= 2) ? 1.0f : -1.0f;
				float c[3];
				c[a] = s * h[a];
				c[across[a]] = cu * f[across[a]];
				c[up[a]] = cv * f[up[a]];
				p.push_back(axes(c[0], c[1], c[2]));
				// u runs to the right seen from outside: along +z on the -x face,
				// along +x on the +z face, and mirrored on the opposite faces.
				float turn = a == 0 ? -s : (a == 2 ? s : 1.0f);
				t.push_back({(cu * turn + 1.0f) / 2.0f, (cv + 1.0f) / 2.0f});
			}
			float n[3] = {0, 0, 0};
			n[a] = s;
			addFacet(m, p, axes(n[0], n[1], n[2]), t);
		}
	}
	// The cut edges: one strip along each of the twelve edges.
	const float strip = 0.03f;
	for (int c = 0; c < 3; c++)
	{
		int a = (c + 1) % 3, d = (c + 2) % 3;
		for (float sa : {-1.0f, 1.0f})
		{
			for (float sd : {-1.0f, 1.0f})
			{
				std::vector<point3df> p;
				for (float sc : {-1.0f, 1.0f})
				{
					float q1[3], q2[3];
					q1[c] = q2[c] = sc * f[c];
					q1[a] = sa * h[a];
					q1[d] = sd * f[d];
					q2[a] = sa * f[a];
					q2[d] = sd * h[d];
					p.push_back(axes(q1[0], q1[1], q1[2]));
					p.push_back(axes(q2[0], q2[1], q2[2]));
				}
				std::swap(p[2], p[3]);
				float n[3];
				n[c] = 0.0f;
				n[a] = sa * 0.70710678f;
				n[d] = sd * 0.70710678f;
				addFacet(m, p, axes(n[0], n[1], n[2]), {{0, 0}, {0, strip}, {1, strip}, {1, 0}});
			}
		}
	}
	// The cut corners: one triangle at each of the eight corners.
	for (float sx : {-1.0f, 1.0f})
	{
		for (float sy : {-1.0f, 1.0f})
		{
			for (float sz : {-1.0f, 1.0f})
			{
				std::vector<point3df> p = {{sx * h[0], sy * f[1], sz * f[2]},
										   {sx * f[0], sy * h[1], sz * f[2]},
										   {sx * f[0], sy * f[1], sz * h[2]}};
				point3df n = normal3d({sx, sy, sz});
				addFacet(m, p, n, {{0, 0}, {strip, 0}, {0, strip}});
			}
		}
	}
}

// The stand's outline as (distance from the axis, height) in units of its
// radius and height, from the lens's centre down to the base's underside.
const point2df PEDESTAL_OUTLINE[] = {{0.0f, -0.02f},  {0.3f, 0.0f},  {0.55f, 0.04f}, {0.62f, 0.02f},  {0.46f, -0.1f},
									 {0.14f, -0.18f}, {0.1f, -0.3f}, {0.1f, -0.78f}, {0.24f, -0.84f}, {0.76f, -0.93f},
									 {0.82f, -0.97f}, {0.8f, -1.0f}, {0.0f, -1.0f}};

void pedestal(VYXModel& m, const std::vector<float>& v)
{
	const float radius = v[0];
	const float height = v[1];
	const int segments = std::max(3, static_cast<int>(v[2]));
	const int count = static_cast<int>(sizeof(PEDESTAL_OUTLINE) / sizeof(PEDESTAL_OUTLINE[0]));
	std::vector<float> along(count, 0.0f);
	for (int i = 1; i < count; i++)
	{
		const float dr = (PEDESTAL_OUTLINE[i].x - PEDESTAL_OUTLINE[i - 1].x) * radius;
		const float dy = (PEDESTAL_OUTLINE[i].y - PEDESTAL_OUTLINE[i - 1].y) * height;
		along[i] = along[i - 1] + std::sqrt(dr * dr + dy * dy);
	}
	for (int i = 0; i + 1 < count; i++)
	{
		const point2df a = {PEDESTAL_OUTLINE[i].x * radius, PEDESTAL_OUTLINE[i].y * height};
		const point2df b = {PEDESTAL_OUTLINE[i + 1].x * radius, PEDESTAL_OUTLINE[i + 1].y * height};
		// The band's outward normal in the outline's plane: round about the
		// axis, flat along the outline.
		float nr = -(b.y - a.y);
		float ny = b.x - a.x;
		const float len = std::sqrt(nr * nr + ny * ny);
		if (len <= 0.0f)
		{
			continue;
		}
		nr /= len;
		ny /= len;
		const float v0 = along[i] / along[count - 1];
		const float v1 = along[i + 1] / along[count - 1];
		for (int j = 0; j < segments; j++)
		{
			const double t0 = TWO_PI * j / segments;
			const double t1 = TWO_PI * (j + 1) / segments;
			auto at = [](point2df q, double t) {
				return point3df{static_cast<float>(q.x * std::sin(t)), q.y, static_cast<float>(q.x * std::cos(t))};
			};
			auto normalAt = [nr, ny](double t) {
				return point3df{static_cast<float>(nr * std::sin(t)), ny, static_cast<float>(nr * std::cos(t))};
			};
			const float u0 = static_cast<float>(j) / segments;
			const float u1 = static_cast<float>(j + 1) / segments;
			// Seen from outside: a at the top of the band, b below it.
			const point3df p[4] = {at(a, t0), at(b, t0), at(b, t1), at(a, t1)};
			const point3df n[4] = {normalAt(t0), normalAt(t0), normalAt(t1), normalAt(t1)};
			const point2df t[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
			addQuad(m, p, n, t);
		}
	}
}

// The warp tunnel: drawn with back faces culled around a camera inside it,
// so every face looks inward. The first and last columns share their points,
// and both ends are plain circles, so copies laid end to end join.
void tube(VYXModel& m, const std::vector<float>& v)
{
	float r = v[0], half = v[1] / 2;
	int segments = static_cast<int>(v[2]);
	int sections = static_cast<int>(v[3]);
	for (int j = 0; j < segments; j++)
	{
		double a0 = TWO_PI * j / segments;
		double a1 = TWO_PI * ((j + 1) % segments) / segments;
		point3df d0 = {static_cast<float>(std::sin(a0)), static_cast<float>(std::cos(a0)), 0.0f};
		point3df d1 = {static_cast<float>(std::sin(a1)), static_cast<float>(std::cos(a1)), 0.0f};
		float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
		for (int i = 0; i < sections; i++)
		{
			float v0 = static_cast<float>(i) / sections, v1 = static_cast<float>(i + 1) / sections;
			float z0 = -half + 2.0f * half * v0, z1 = -half + 2.0f * half * v1;
			point3df p[4] = {d0 * r + point3df{0, 0, z0}, d1 * r + point3df{0, 0, z0}, d1 * r + point3df{0, 0, z1},
							 d0 * r + point3df{0, 0, z1}};
			point3df n[4] = {d0 * -1.0f, d1 * -1.0f, d1 * -1.0f, d0 * -1.0f};
			point2df t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
			// Wind the quad counter-clockwise as seen from the axis.
			if (dot(cross(p[1] - p[0], p[2] - p[0]), n[0] + n[1]) < 0.0f)
			{
				std::swap(p[1], p[3]);
				std::swap(n[1], n[3]);
				std::swap(t[1], t[3]);
			}
			addQuad(m, p, n, t);
		}
	}
}

struct ShapeInfo
{
	size_t values;
	std::function<void(VYXModel&, const std::vector<float>&)> build;
};

const std::map<std::string, ShapeInfo> SHAPES = {
	{"sphere", {3, sphere}},    {"box", {3, box}},   {"ring", {3, ring}}, {"plane", {2, plane}},
	{"band", {3, band}},        {"rock", {5, rock}}, {"blob", {4, blob}}, {"container", {4, container}},
	{"pedestal", {3, pedestal}}, {"tube", {4, tube}}};
} // namespace

int main(int argc, char** argv)
{
	if (argc < 3 || SHAPES.count(argv[2]) == 0)
	{
		std::fprintf(stderr,
					 "usage: %s <out.vyx> <sphere|box|ring|plane|band|rock|blob|container|pedestal|tube> [<values>...]\n",
					 argv[0]);
		return 2;
	}
	const ShapeInfo& shape = SHAPES.at(argv[2]);
	std::vector<float> values;
	for (int i = 3; i < argc; i++)
	{
		values.push_back(static_cast<float>(std::atof(argv[i])));
	}
	if (values.size() != shape.values)
	{
		std::fprintf(stderr, "modelgen: %s needs %zu values\n", argv[2], shape.values);
		return 2;
	}
	VYXModel model;
	shape.build(model, values);
	return VYXFileLoader::saveVYX(argv[1], &model) ? 0 : 1;
}
