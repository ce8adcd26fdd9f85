// StationMesh.h
// Builds a station hull out of stacked flight-plane shapes (prisms, tapered
// lofts and domes) with texture-atlas UVs, and collects the convex quads of
// its flat hitbox beside it.
#pragma once

#include "VYXModel.h"
#include "primitives.h"

#include <string>
#include <vector>

// A rectangle of the texture atlas (UV 0 to 1, v = 0 at the bottom row) and
// the size in model units that its whole width and height stand for, so that
// every face shows the paint at the same density. A face larger than the
// region is squeezed into it. centreV keeps a side face's rows centred on the
// region's middle (window bands stay at mid-height on every deck).
struct AtlasRegion
{
	float u0, v0, u1, v1;
	float width, height;
	bool centreV;
};

// A convex polygon on the flight plane, corners counter-clockwise seen from
// above, as (x, z).
using Outline = std::vector<point2df>;

// Outlines of the usual parts.
Outline regularPolygon(int sides, float radius, float startDegrees, point2df centre);
// A w × l rectangle whose length runs along the heading (degrees: 0 along +z,
// 90 along +x), from distance r0 to r0 + l out from the origin.
Outline radialBox(float headingDegrees, float r0, float length, float width);
// Segment k of an n-sided annulus between the two radii.
Outline annulusSegment(int n, int k, float inner, float outer);

class StationMesh
{
public:
	// The mesh under construction; handed to the writer when done.
	VYXModel& model() { return mesh; }

	// A vertical prism of the outline from y0 to y1: sides in the side regions
	// (one for all, or one per edge, edge k running from corner k to k + 1),
	// top cap in the top region, bottom cap in the bottom region. smooth: the
	// side normals run out from the outline's centre (round parts).
	void prism(const Outline& o, float y0, float y1, const std::vector<AtlasRegion>& sides, const AtlasRegion& top,
			   const AtlasRegion& bottom, bool smooth);
	// A band of side faces between two outlines of the same corner count at
	// heights y0 and y1 (a tapered rim); no caps. inward: the faces look
	// towards the outline's centre (the inner wall of a ring).
	void loft(const Outline& lower, float y0, const Outline& upper, float y1, const std::vector<AtlasRegion>& sides,
			  bool smooth, bool inward = false);
	// A flat cap of the outline at height y, facing up or down.
	void cap(const Outline& o, float y, bool up, const AtlasRegion& region);
	// A half sphere standing on the plane y = base.
	void dome(point2df centre, float base, float radius, float height, const AtlasRegion& region);

	// The hitbox: convex quads in model units.
	void addHitQuad(const Outline& quad);
	// A convex outline with an even number of corners split into quads that
	// share its first corner.
	void addHitOutline(const Outline& o);
	const std::vector<Outline>& hitQuads() const { return hits; }

private:
	// One planar face (convex, corners in order): fan triangles wound to face
	// along n, UVs mapped into the region. normals: per corner, or empty for
	// the flat normal n.
	void face(const std::vector<point3df>& corners, point3df n, const std::vector<point3df>& normals,
			  const AtlasRegion& region);

	VYXModel mesh;
	std::vector<Outline> hits;
	// Counts faces so that each takes its own place in its atlas region.
	unsigned int faceCounter = 0;
};

// Writes the quads as a Wavefront OBJ (x, 0, z vertices, one four-corner face
// each). False, with a message, when the file cannot be written.
bool writeHitboxOBJ(const char* path, const std::vector<Outline>& quads, const std::string& title);
