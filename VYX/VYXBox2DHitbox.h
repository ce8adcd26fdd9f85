// VYXBox2DHitbox.h
// The collision shape of a station type on the flight plane.
#pragma once

#include "primitives.h"

#include <vector>

// A list of quadrilaterals in the station model's own space, with the model's
// x in each corner's x and its z in y. Read from an OBJ file by
// VYXFileLoader::loadOBJAsHitbox, scaled and re-wound once by the station
// assets (which own it for the whole run), then only read: the physics glue
// makes static bodies of the quads and the station manager tests points and
// segments against them, placed at a station's position and yaw.
class VYXBox2DHitbox
{
public:
	VYXBox2DHitbox() = default;
	virtual ~VYXBox2DHitbox() = default;

	// Appends a copy of q; quads are never removed.
	void addQuad(quad2df q);
	int getNumQuads() const;
	// Quad n as stored; the all-zero quad when n is out of range.
	quad2df getQuad(int n) const;
	// Quad n turned by r degrees about the vertical axis and moved by t; the
	// all-zero quad when n is out of range.
	quad2df getQuad(int n, point2df t, float r) const;

	// Multiplies every corner's x by x and y by y.
	void scaleQuads(float x, float y);
	// Reverses corners 2 to 4 of every quad that is not counter-clockwise.
	void fixWinding();

	// True when (pt.x, pt.z) lies inside a quad placed at (t.x, t.z) with yaw r.
	bool checkPointHit(point3df pt, point3df t, float r) const;
	// The crossing of the segment pt1-pt2 with the placed quads nearest pt1:
	// true and closest's x and z set (its y untouched), or false and closest
	// untouched. closest must not be null.
	bool checkSegmentHit(point3df pt1, point3df pt2, point3df t, float r, point3df* closest) const;

private:
	std::vector<quad2df> quads;
};
