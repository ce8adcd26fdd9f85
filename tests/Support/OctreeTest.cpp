// OctreeTest.cpp
// The star octree over the generated galaxy, and the rules for small point sets.
#include "Support/Octree.h"

#include "KX/KXStarMapManager.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
struct TreeShape
{
	int nodes = 0;
	int depth = 0; // levels below the root
};

void measure(const Octree& node, int level, TreeShape& shape)
{
	++shape.nodes;
	shape.depth = std::max(shape.depth, level);
	for (const auto& child : node.getChildren())
	{
		if (child)
		{
			measure(*child, level + 1, shape);
		}
	}
}

// Builds quietly: the octree prints a line per node.
void build(Octree& tree, const std::vector<float>& xyz, int maxPoints)
{
	testing::internal::CaptureStdout();
	tree.subdividePoints(static_cast<int>(xyz.size() / 3), xyz.data(), maxPoints);
	testing::internal::GetCapturedStdout();
}

std::vector<int> leafPoints(const Octree& leaf)
{
	std::vector<int> points;
	for (int k = 0; k < leaf.getNumPoints(); ++k)
	{
		points.push_back(leaf.getPointIndex(k));
	}
	return points;
}
} // namespace

TEST(Octree, GalaxyTreeHasTheKnownShape)
{
	TempConfigHome home;
	testing::internal::CaptureStdout();
	KXStarMapManager galaxy(nullptr);
	testing::internal::GetCapturedStdout();
	std::vector<float> xyz;
	for (int i = 0; i < galaxy.getNumStars(); ++i)
	{
		point3df p = galaxy.getStarPosition(i);
		xyz.insert(xyz.end(), {p.x, p.y, p.z});
	}

	Octree tree;
	testing::internal::CaptureStdout();
	tree.subdividePoints(galaxy.getNumStars(), xyz.data(), 100);
	std::string output = testing::internal::GetCapturedStdout();

	EXPECT_NEAR(tree.getExtents().x, 498.946f, 0.001f);
	EXPECT_EQ(tree.getExtents().x, tree.getExtents().y);
	EXPECT_EQ(tree.getExtents().x, tree.getExtents().z);
	TreeShape shape;
	measure(tree, 0, shape);
	EXPECT_EQ(shape.nodes, 1129);
	EXPECT_EQ(shape.depth, 7);
	ASSERT_EQ(tree.getNumLeaves(), 452);
	const Octree& first = *tree.getLeaves()[0];
	EXPECT_NEAR(first.getCenterPoint().x, -374.210f, 0.001f);
	EXPECT_NEAR(first.getCenterPoint().y, 124.737f, 0.001f);
	EXPECT_NEAR(first.getCenterPoint().z, 374.210f, 0.001f);
	EXPECT_EQ(first.getNumPoints(), 31);
	EXPECT_NE(output.find("Extents are 498.946"), std::string::npos);
	EXPECT_NE(output.find("There are now 452 leaves.\n"), std::string::npos);

	// Every star lies in exactly one leaf, inside its cube; indices increase within a leaf.
	std::vector<int> owner(galaxy.getNumStars(), -1);
	for (int l = 0; l < tree.getNumLeaves(); ++l)
	{
		const Octree& leaf = *tree.getLeaves()[l];
		std::vector<int> points = leafPoints(leaf);
		ASSERT_FALSE(points.empty());
		ASSERT_TRUE(std::is_sorted(points.begin(), points.end()));
		for (int i : points)
		{
			ASSERT_EQ(owner[i], -1) << "star " << i << " in two leaves";
			owner[i] = l;
			point3df p = galaxy.getStarPosition(i), c = leaf.getCenterPoint(), e = leaf.getExtents();
			ASSERT_TRUE(p.x >= c.x - e.x && p.x < c.x + e.x && p.y >= c.y - e.y && p.y < c.y + e.y &&
						p.z >= c.z - e.z && p.z < c.z + e.z);
		}
	}
	EXPECT_EQ(std::count(owner.begin(), owner.end(), -1), 0);

	// A nearby-leaf walk visits, in leaf-list order, every leaf the plain test accepts.
	point3df probe = galaxy.getStarPosition(7056);
	std::vector<const Octree*> expected, visited;
	for (const Octree* leaf : tree.getLeaves())
	{
		if (leaf->getLinearExtent() + 10.0f >= distance(probe, leaf->getCenterPoint()))
		{
			expected.push_back(leaf);
		}
	}
	tree.visitLeavesNear(probe, 10.0f,
						 [&](const Octree& leaf)
						 {
							 if (leaf.getLinearExtent() + 10.0f >= distance(probe, leaf.getCenterPoint()))
							 {
								 visited.push_back(&leaf);
							 }
						 });
	EXPECT_FALSE(expected.empty());
	EXPECT_EQ(visited, expected);
}

TEST(Octree, SmallPointSets)
{
	// Root extents are 1 + the largest coordinate: 3 here, so the children
	// meet at 0 and a point on a face belongs to the child on its positive side.
	{
		std::vector<float> xyz = {0.0f, 0.0f, 0.0f, -2.0f, 1.0f, -1.0f, 2.0f, -2.0f, 1.0f};
		Octree tree;
		build(tree, xyz, 1);
		EXPECT_EQ(tree.getExtents().x, 3.0f);
		EXPECT_EQ(tree.getLinearExtent(), distance(vec_zero, {3.0f, 3.0f, 3.0f}));
		ASSERT_EQ(tree.getNumLeaves(), 3);
		// Leaves come in child order: (-,+,-) holds point 1, (+,+,+) point 0, (+,-,+) point 2.
		EXPECT_EQ(leafPoints(*tree.getLeaves()[0]), std::vector<int>({0}));
		EXPECT_EQ(leafPoints(*tree.getLeaves()[1]), std::vector<int>({1}));
		EXPECT_EQ(leafPoints(*tree.getLeaves()[2]), std::vector<int>({2}));
		EXPECT_EQ(tree.getChildren()[1].get(), tree.getLeaves()[0]);
		EXPECT_EQ(tree.getChildren()[2].get(), tree.getLeaves()[1]);
		EXPECT_EQ(tree.getChildren()[5].get(), tree.getLeaves()[2]);
		// Empty children exist but are neither split nor leaves.
		const Octree& empty = *tree.getChildren()[0];
		EXPECT_EQ(empty.getNumPoints(), 0);
		EXPECT_EQ(empty.getParent(), &tree);
		EXPECT_EQ(empty.getChildren()[0], nullptr);
		EXPECT_EQ(tree.getNumPoints(), 0);
	}
	// A cube holding exactly the maximum is a leaf; one point more splits it.
	for (int count : {4, 5})
	{
		std::vector<float> xyz;
		for (int i = 0; i < count; ++i)
		{
			xyz.insert(xyz.end(), {static_cast<float>(i), 0.5f, -0.5f});
		}
		Octree tree;
		build(tree, xyz, 4);
		EXPECT_EQ(tree.getNumLeaves(), count == 4 ? 1 : 2) << count << " points";
		EXPECT_EQ(tree.getNumPoints(), count == 4 ? 4 : 0) << count << " points";
	}
	// Many points at one position end as one leaf instead of splitting forever.
	{
		std::vector<float> xyz;
		for (int i = 0; i < 150; ++i)
		{
			xyz.insert(xyz.end(), {12.5f, -3.0f, 7.0f});
		}
		xyz.insert(xyz.end(), {-40.0f, 0.0f, 0.0f});
		Octree tree;
		build(tree, xyz, 100);
		ASSERT_EQ(tree.getNumLeaves(), 2);
		EXPECT_EQ(tree.getLeaves()[0]->getNumPoints(), 1);
		EXPECT_EQ(tree.getLeaves()[1]->getNumPoints(), 150);
		TreeShape shape;
		measure(tree, 0, shape);
		EXPECT_EQ(shape.depth, Octree::MAX_DEPTH);
	}
	// No points at all: nothing to hold.
	{
		Octree tree;
		build(tree, {}, 100);
		EXPECT_EQ(tree.getNumLeaves(), 0);
		EXPECT_EQ(tree.getExtents().x, 1.0f);
	}
}
