// VYXPointList.h
// A model's points, which its triangles name by index.
#pragma once

#include "primitives.h"

#include <vector>

class VYXPointList
{
public:
	VYXPointList() = default;
	virtual ~VYXPointList() = default;

	void addPoint(point3df p) { points.push_back(p); }
	void addPoint(float x, float y, float z) { points.push_back({x, y, z}); }
	int size() const { return static_cast<int>(points.size()); }
	// (0, 0, 0) out of range.
	point3df getPoint(int n) const { return inRange(n) ? points[n] : vec_zero; }
	// Both do nothing out of range; delPoint closes the gap.
	void delPoint(int n);
	void setPoint(int n, point3df p);

private:
	bool inRange(int n) const { return n >= 0 && n < size(); }

	std::vector<point3df> points;
};
