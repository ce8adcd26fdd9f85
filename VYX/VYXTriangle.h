// VYXTriangle.h
// One triangle of a model: three point indices with a colour, normal and UV
// per corner.
#pragma once

#include "primitives.h"

// Corner k is the point named by entry k of getPoints(), with entry k of the
// colours, normals and UVs. The getters return pointers into the triangle
// (three entries each), through which loaders and normal generators write.
// Owned by its model's triangle list.
class VYXTriangle
{
public:
	VYXTriangle() = default;
	virtual ~VYXTriangle() = default;

	// Indices into the model's point list; -1 until set.
	void setPoints(int p1, int p2, int p3);
	int* getPoints() { return points; }
	const int* getPoints() const { return points; }
	void setTexPoints(point2df p1, point2df p2, point2df p3);
	point2df* getTexPoints() { return tex; }
	const point2df* getTexPoints() const { return tex; }
	// Corner colours r, g, b (drawn when the model has no texture).
	void setColors(point3df c1, point3df c2, point3df c3);
	point3df* getColors() { return color; }
	const point3df* getColors() const { return color; }
	void setNormals(point3df n1, point3df n2, point3df n3);
	// i from 0 to 2; other indices are ignored.
	void setNormal(int i, point3df n);
	point3df* getNormals() { return normals; }
	const point3df* getNormals() const { return normals; }

	// All three corners get the face normal of the corner positions v1, v2, v3
	// (counter-clockwise seen from the front).
	void computeDefaultNormals(point3df v1, point3df v2, point3df v3);
	// Each corner gets its direction from the model origin ((0, 0, 0) for a
	// corner at the origin).
	void computeSphericalNormals(point3df v1, point3df v2, point3df v3);

private:
	int points[3] = {-1, -1, -1};
	point3df color[3] = {};
	point3df normals[3] = {};
	point2df tex[3] = {};
};
