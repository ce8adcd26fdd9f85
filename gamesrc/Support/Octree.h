// Octree.h
// A point octree over a caller's array of 3D points (the star positions).
#pragma once

#include "primitives.h"

#include <array>
#include <memory>
#include <vector>

// Splits space into cubes until no cube holds more than a given number of
// points, and keeps the non-empty final cubes (the leaves) in one list on the
// root, in depth-first order over the child order below. Built once over a
// fixed point array; the tree stores only indices into that array, so the
// array must not change while the tree is used. Children belong to their
// parent; the root's leaf list points into the tree.
class Octree
{
public:
	// Subdivision stops at this depth below the root even when a cube still
	// holds too many points (many points at one position); such a cube
	// becomes one large leaf.
	static constexpr int MAX_DEPTH = 24;

	Octree();
	virtual ~Octree() = default;
	Octree(const Octree&) = delete;
	Octree& operator=(const Octree&) = delete;

	// Fills this node and its subtree with the numPoints points of xyz (three
	// floats each), at most maxPoints per leaf. On the root (no parent) the
	// cube is first sized to hold every point. Prints one line per node.
	void subdividePoints(int numPoints, const float* xyz, int maxPoints);

	// Registers a leaf with the root (a non-root node passes it up).
	void addLeaf(Octree* leaf);
	// The root's leaves, in the order they were made.
	int getNumLeaves() const { return static_cast<int>(leafList.size()); }
	const std::vector<Octree*>& getLeaves() const { return leafList; }

	// Points held by a leaf: their indices into the point array, increasing.
	int getNumPoints() const { return numPoints; }
	int getPointIndex(int i) const { return pointIndexes[i]; }

	point3df getCenterPoint() const { return centerPoint; }
	// Half the cube's size on each axis.
	point3df getExtents() const { return extents; }
	// Distance from the centre to a corner.
	float getLinearExtent() const { return linearExtent; }
	void setCenterPoint(point3df center) { centerPoint = center; }
	// Also sets the linear extent.
	void setExtents(point3df ext);

	void setParent(Octree* p) { parent = p; }
	Octree* getParent() const { return parent; }
	// Eight children, all null unless the node was split. Child k lies on the
	// side (x, y, z) of: 0 (-, +, +); 1 (+, +, +); 2 (-, +, -); 3 (+, +, -);
	// 4 (-, -, +); 5 (+, -, +); 6 (-, -, -); 7 (+, -, -).
	const std::array<std::unique_ptr<Octree>, 8>& getChildren() const { return children; }

	// Calls visit(const Octree& leaf) for every leaf of this subtree whose cube
	// may lie within radius of p, in leaf-list order. Every leaf with
	// linearExtent + radius >= distance(p, centre) is visited (others may be
	// too), so the caller applies its own exact test to each leaf; whole
	// subtrees far from p are skipped.
	template <typename Visit> void visitLeavesNear(point3df p, float radius, Visit&& visit) const
	{
		if (numPoints > 0)
		{
			visit(*this);
			return;
		}
		// A leaf inside this cube is never farther from p than this cube's
		// reach; the margin absorbs rounding so no qualifying leaf is missed.
		float reach = linearExtent + radius;
		if (distance(p, centerPoint) > reach + reach * 1e-4f + 1e-3f)
		{
			return;
		}
		for (const std::unique_ptr<Octree>& child : children)
		{
			if (child)
			{
				child->visitLeavesNear(p, radius, visit);
			}
		}
	}

private:
	// Keeps the candidates inside this cube, then becomes a leaf or splits,
	// passing its own points down to the children.
	void subdivide(const std::vector<int>& candidates, const float* xyz, int maxPoints, int depth);
	bool contains(const float* point) const;

	Octree* parent = nullptr;
	std::array<std::unique_ptr<Octree>, 8> children;
	int numPoints = 0;
	std::vector<int> pointIndexes;
	point3df centerPoint = {0.0f, 0.0f, 0.0f};
	point3df extents = {0.0f, 0.0f, 0.0f};
	float linearExtent = 0.0f;
	std::vector<Octree*> leafList;
};
