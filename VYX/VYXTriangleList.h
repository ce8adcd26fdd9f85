// VYXTriangleList.h
// A model's triangles, in drawing order.
#pragma once

#include "VYXOwningList.h"
#include "VYXTriangle.h"
#include "primitives.h"

// Owns its triangles; deleting one deletes it.
class VYXTriangleList
{
public:
	VYXTriangleList();
	virtual ~VYXTriangleList();

	// Takes ownership of tri.
	void addTriangle(VYXTriangle* tri) { triangles.add(tri); }
	// A new triangle of the points p1, p2, p3 with corner colours, or with UVs.
	void addTriangle(int p1, int p2, int p3, point3df c1, point3df c2, point3df c3);
	void addTriangle(int p1, int p2, int p3, point2df t1, point2df t2, point2df t3);
	int size() const { return triangles.size(); }
	// Null out of range.
	VYXTriangle* getTriangle(int n) const { return triangles.get(n); }
	// Deletes triangle n and closes the gap; nothing out of range.
	void delTriangle(int n) { triangles.erase(n); }
	// Puts tri (now owned by the list) in place n; the triangle that was there
	// is not deleted and goes back to the caller's keeping. Nothing out of range.
	void setTriangle(int n, VYXTriangle* tri) { triangles.replace(n, tri); }

private:
	VYXOwningList<VYXTriangle> triangles;
};
