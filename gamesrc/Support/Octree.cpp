// Octree.cpp
// Building the point octree: sizing the root, sorting points into cubes and
// splitting full cubes in a fixed child order.
#include "Octree.h"

#include <cmath>
#include <cstdio>

namespace
{
// Signs of child k's centre offset on x, y and z.
const float CHILD_SIGNS[8][3] = {{-1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 1.0f},   {-1.0f, 1.0f, -1.0f},
								 {1.0f, 1.0f, -1.0f},   {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f},
								 {-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}};
} // namespace

Octree::Octree()
{
}

void Octree::setExtents(point3df ext)
{
	extents = ext;
	linearExtent = distance(vec_zero, ext);
}

void Octree::addLeaf(Octree* leaf)
{
	if (parent)
	{
		parent->addLeaf(leaf);
		return;
	}
	leafList.push_back(leaf);
	std::printf("There are now %i leaves.\n", static_cast<int>(leafList.size()));
}

void Octree::subdividePoints(int numPts, const float* xyz, int maxPoints)
{
	if (numPts < 0 || (numPts > 0 && !xyz))
	{
		numPts = 0;
	}
	if (!parent)
	{
		// The root cube holds every point with a margin of one unit.
		float largest = 0.0f;
		for (int i = 0; i < numPts * 3; ++i)
		{
			float a = std::fabs(xyz[i]);
			if (a > largest)
			{
				largest = a;
			}
		}
		float e = 1.0f + largest;
		centerPoint = vec_zero;
		setExtents({e, e, e});
	}
	std::vector<int> all(numPts);
	for (int i = 0; i < numPts; ++i)
	{
		all[i] = i;
	}
	int depth = 0;
	for (const Octree* node = parent; node; node = node->parent)
	{
		++depth;
	}
	subdivide(all, xyz, maxPoints, depth);
}

bool Octree::contains(const float* point) const
{
	// Lower faces belong to the cube, upper faces to its neighbour.
	return point[0] >= centerPoint.x - extents.x && point[0] < centerPoint.x + extents.x &&
		   point[1] >= centerPoint.y - extents.y && point[1] < centerPoint.y + extents.y &&
		   point[2] >= centerPoint.z - extents.z && point[2] < centerPoint.z + extents.z;
}

void Octree::subdivide(const std::vector<int>& candidates, const float* xyz, int maxPoints, int depth)
{
	std::printf("Extents are %f, %f, %f\n", extents.x, extents.y, extents.z);

	std::vector<int> inside;
	for (int index : candidates)
	{
		if (contains(xyz + 3 * index))
		{
			inside.push_back(index);
		}
	}
	int count = static_cast<int>(inside.size());
	if (count == 0)
	{
		return;
	}
	if (count <= maxPoints || depth >= MAX_DEPTH)
	{
		std::printf("Numpoints in volume = %i.\n", count);
		pointIndexes = std::move(inside);
		numPoints = count;
		addLeaf(this);
		return;
	}

	std::printf("%i points contained in volume, subdividing!\n", count);
	point3df half = {extents.x / 2.0f, extents.y / 2.0f, extents.z / 2.0f};
	for (int k = 0; k < 8; ++k)
	{
		// Each child is built completely before the next, so the leaf list
		// comes out in depth-first order.
		auto child = std::make_unique<Octree>();
		child->setParent(this);
		child->setExtents(half);
		child->setCenterPoint({centerPoint.x + CHILD_SIGNS[k][0] * half.x, centerPoint.y + CHILD_SIGNS[k][1] * half.y,
							   centerPoint.z + CHILD_SIGNS[k][2] * half.z});
		children[k] = std::move(child);
		children[k]->subdivide(inside, xyz, maxPoints, depth + 1);
	}
}
