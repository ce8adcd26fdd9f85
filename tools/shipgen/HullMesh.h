// HullMesh.h
// The geometry kit of the ship generator: closed parts built from lofted
// rings, wing slabs and prisms, flat-shaded polygons tagged with a material,
// an atlas that gives every polygon its own patch of texture, and the export
// to an engine model.
#pragma once

#include "primitives.h"

#include <cstddef>
#include <vector>

class VYXModel;

// What a polygon is made of; the painter picks colours and glow by it.
enum HullMaterial
{
	MAT_PAINT,  // livery paint, patterned by the ship's recipe
	MAT_TRIM,   // the recipe's second colour: armour plates, wing tips
	MAT_METAL,  // bare gunmetal: barrels, housings, engine casings
	MAT_CANOPY, // glass
	MAT_HOT,    // the glowing inside of a nozzle or a vent
	MAT_GRILLE, // dark intakes and radiator slats
	MAT_CARGO,  // freight containers
	MAT_COUNT
};

// One flat polygon, corners counter-clockwise seen from outside.
struct HullFace
{
	std::vector<point3df> corners;
	HullMaterial material = MAT_PAINT;
	int part = 0;
	point3df normal = {0, 0, 1};
};

// Where a face lies in the texture: its plane basis and its rectangle.
struct HullChart
{
	point3df origin; // 3D point at texel (x0, y0)
	point3df axisU;  // unit vectors of the plane
	point3df axisV;
	int x0 = 0, y0 = 0; // texel rectangle (padding included)
	int width = 0, height = 0;
	std::vector<point2df> outline; // the face in plane units, from origin
};

// A ring of points around a loft axis, one ring per station.
using HullRing = std::vector<point3df>;

class HullMesh
{
public:
	// Starts a new closed part; every face added until the next call belongs to
	// it. finishPart turns the part outward when it came out inside-out.
	void beginPart();
	void finishPart();

	// Adds a polygon (3 or more corners); corners that repeat their neighbour
	// are dropped, a polygon that is not flat is split into a triangle fan
	// around its first corner, and one without area is skipped.
	void addFace(const std::vector<point3df>& corners, HullMaterial material);

	// Joins consecutive rings (all of the same size) with quads and closes
	// both ends with flat caps (a ring shrunk to a point needs none). Each
	// ring may use a material of its own for the band that leaves it.
	void loft(const std::vector<HullRing>& rings, const std::vector<HullMaterial>& bandMaterials, HullMaterial capStart,
			  HullMaterial capEnd);
	void loft(const std::vector<HullRing>& rings, HullMaterial material)
	{
		loft(rings, std::vector<HullMaterial>(rings.size(), material), material, material);
	}

	// A copy of every face of the parts from firstPart on, mirrored in x.
	void mirrorPartsFrom(int firstPart);
	int partCount() const { return parts; }

	const std::vector<HullFace>& getFaces() const { return faces; }
	std::vector<HullFace>& getFaces() { return faces; }

	// Lays every face out in a size x size texture, padding texels apart, at
	// the highest common texel density that fits. Returns texels per unit.
	float layoutCharts(int size, int padding);
	const std::vector<HullChart>& getCharts() const { return charts; }
	float getTexelsPerUnit() const { return texelsPerUnit; }

	// The triangles (fans of each face) with flat normals and the chart UVs.
	// Needs layoutCharts first; the caller owns the model.
	VYXModel* toModel(int textureSize) const;

	// Nearest distance from p to any face of the given parts (all when
	// lastPart is negative).
	float distanceToSurface(point3df p, int firstPart, int lastPart) const;

private:
	std::vector<HullFace> faces;
	std::vector<HullChart> charts;
	float texelsPerUnit = 0;
	int parts = 0;
	size_t partStart = 0;
};

// Ring helpers. A profile is a convex outline of unit size in the plane
// across the loft axis, counter-clockwise.
std::vector<point2df> profilePolygon(int sides, float startDegrees);
// A ring across the z axis at z: profile points scaled by (w, h) about (cx, cy).
HullRing ringZ(const std::vector<point2df>& profile, float cx, float cy, float z, float w, float h);
// A ring across the x axis at x: profile (u along z, v along y) about (cz, cy).
HullRing ringX(const std::vector<point2df>& profile, float x, float cz, float cy, float lenZ, float h);
