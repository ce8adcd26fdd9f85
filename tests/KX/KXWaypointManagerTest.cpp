// KXWaypointManagerTest.cpp
// Waypoint sets: deleting sets around the current one, points of the current
// set, and the "PlayerWaypoints" record with damaged copies of it.
#include "KX/KXWaypointManager.h"

#include "KX/ObjectBlob.h"
#include "support/MemoryLimit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Sets "A", "B", "C", each with one point named after it at x = 1, 2, 3.
struct ThreeSets
{
	KXWaypointManager w;
	int ids[3];
	ThreeSets()
	{
		const char* names[3] = {"A", "B", "C"};
		for (int i = 0; i < 3; i++)
		{
			ids[i] = w.addWaypointSet(names[i], i == 1);
			w.addWaypointToSet(ids[i], {static_cast<float>(i + 1), 0, 0}, names[i]);
		}
	}
	// The name of the current set's first point, or "-" with none.
	std::string currentName() const
	{
		const char* n = w.getWaypointName(0);
		return n ? n : "-";
	}
};
} // namespace

TEST(KXWaypointManager, DeletingKeepsTheCurrentIndexNotTheSet)
{
	struct Case
	{
		int current; // set made current (index), -1 none
		int deleted; // set deleted (index)
		const char* expected;
	};
	const Case cases[] = {
		{2, 0, "C"}, // C current, A deleted: index 2 is past the end and becomes the last, C
		{1, 0, "C"}, // B current, A deleted: index 1 now names the set after B
		{0, 2, "A"}, // a later set deleted: nothing moves
		{2, 2, "B"}, // the current set itself, last: the index falls back to the new last set
		{-1, 0, "-"},
	};
	for (const Case& c : cases)
	{
		ThreeSets t;
		if (c.current >= 0)
		{
			t.w.setWaypointSet(t.ids[c.current]);
		}
		t.w.delWaypointSet(t.ids[c.deleted]);
		EXPECT_EQ(t.w.getNumWaypointSets(), 2);
		EXPECT_EQ(t.currentName(), c.expected) << "current " << c.current << ", deleted " << c.deleted;
	}

	KXWaypointManager one;
	int only = one.addWaypointSet("only", false);
	one.setWaypointSet(only);
	one.delWaypointSet(only);
	EXPECT_EQ(one.getCurrentSetIdx(), -1);
	EXPECT_EQ(one.getWaypointName(0), nullptr);
	one.delWaypointSet(12345); // unknown: nothing
	EXPECT_EQ(one.getNumWaypointSets(), 0);
}

TEST(KXWaypointManager, LaterSetsKeepTheirData)
{
	ThreeSets t;
	t.w.addWaypointToSet(t.ids[2], {30, 0, 1}, "C2");
	t.w.delWaypointSet(t.ids[0]);
	EXPECT_EQ(t.w.getWaypointSetIdx(t.ids[1]), 0);
	EXPECT_TRUE(t.w.isWaypointSetLocked(t.ids[1]));
	EXPECT_FALSE(t.w.isWaypointSetLocked(t.ids[2]));
	EXPECT_EQ(t.w.getNumWaypoints(t.ids[2]), 2);
	EXPECT_EQ(t.w.getWaypointFromSet(t.ids[2], 1).x, 30);
	EXPECT_EQ(t.w.getWaypointFromSet(t.ids[1], 0).x, 2);
	t.w.setWaypointSet(t.ids[2]);
	EXPECT_STREQ(t.w.getWaypointName(1), "C2");
	EXPECT_TRUE(t.w.isWaypointSetLocked(t.ids[0])) << "an unknown id reads as locked";
}

TEST(KXWaypointManager, CurrentSetPoints)
{
	KXWaypointManager w;
	EXPECT_EQ(w.getWaypoint(0).x, 0);
	EXPECT_EQ(w.getWaypointName(0), nullptr);
	w.addWaypoint({1, 1, 1}, "lost"); // no current set: nothing
	int id = w.addWaypointSet("route", false);
	EXPECT_NE(id, 0);
	EXPECT_EQ(w.getNumWaypoints(), 0) << "adding a set does not make it current";
	w.setWaypointSet(id);
	const char* names[4] = {"p0", "p1", "p2", "p3"};
	for (int i = 0; i < 4; i++)
	{
		w.addWaypoint({static_cast<float>(i), 0, 0}, names[i]);
	}
	w.delWaypoint(1);
	ASSERT_EQ(w.getNumWaypoints(), 3);
	EXPECT_STREQ(w.getWaypointName(0), "p0");
	EXPECT_STREQ(w.getWaypointName(1), "p2");
	EXPECT_STREQ(w.getWaypointName(2), "p3");
	EXPECT_EQ(w.getWaypoint(1).x, 2);
	w.moveWaypoint(2, {9, 0, 9});
	EXPECT_EQ(w.getWaypoint(2).z, 9);
	w.delWaypoint(3); // out of range: nothing
	EXPECT_EQ(w.getNumWaypoints(), 3);
	EXPECT_EQ(w.getWaypoint(3).x, 0);
}

TEST(KXWaypointManager, RecordRoundTripWithAnEmptySet)
{
	ThreeSets t;
	int empty = t.w.addWaypointSet("empty", false);
	t.w.setWaypointSet(t.ids[1]);
	ObjectBlob record;
	t.w.saveState(&record);
	EXPECT_EQ(record.getDataLength("waypoints3"), 0) << "an empty set still writes its item";

	// through the byte image, as a save file carries it
	std::vector<char> image = record.saveBlob();
	ObjectBlob copy;
	ASSERT_TRUE(copy.loadBlob(image.data(), static_cast<int>(image.size())));
	KXWaypointManager w;
	w.addWaypointSet("stale", false);
	w.loadState(&copy);
	ASSERT_EQ(w.getNumWaypointSets(), 4);
	EXPECT_EQ(w.getCurrentSetIdx(), 1);
	EXPECT_STREQ(w.getWaypointName(0), "B");
	EXPECT_TRUE(w.isWaypointSetLocked(t.ids[1]));
	EXPECT_EQ(w.getNumWaypoints(empty), 0);
	EXPECT_EQ(w.getWaypointSetIdx(empty), 3);
	EXPECT_EQ(w.getWaypointFromSet(t.ids[2], 0).x, 3);
}

TEST(KXWaypointManager, DamagedRecordsAreRefusedOrClamped)
{
	auto base = [](ObjectBlob& r, int n, int cur, const std::vector<int>& counts)
	{
		std::vector<int> ids;
		std::vector<char> locked;
		for (int i = 0; i < static_cast<int>(counts.size()); i++)
		{
			ids.push_back(100 + i);
			locked.push_back(0);
		}
		r.addData("numWaypointSets", &n, D_INT, 1);
		r.addData("curWaypointSet", &cur, D_INT, 1);
		r.addData("waypointSetID", ids.data(), D_INT, static_cast<int>(ids.size()));
		r.addData("waypointSetLocked", locked.data(), D_BOOL, static_cast<int>(locked.size()));
		r.addData("numWaypoints", counts.data(), D_INT, static_cast<int>(counts.size()));
	};
	const point3df pts[2] = {{1, 0, 0}, {2, 0, 0}};

	{ // three sets claimed, arrays of two
		ObjectBlob r;
		base(r, 3, 0, {0, 0});
		KXWaypointManager w;
		w.loadState(&r);
		EXPECT_EQ(w.getNumWaypointSets(), 0);
	}
	{ // a set claims two points and holds one
		ObjectBlob r;
		base(r, 1, 0, {2});
		r.addData("waypoints0", pts, D_POINT3DF, 1);
		KXWaypointManager w;
		w.loadState(&r);
		EXPECT_EQ(w.getNumWaypointSets(), 0);
	}
	{ // a negative point count
		ObjectBlob r;
		base(r, 1, 0, {-1});
		r.addData("waypoints0", pts, D_POINT3DF, 0);
		KXWaypointManager w;
		w.loadState(&r);
		EXPECT_EQ(w.getNumWaypointSets(), 0);
	}
	{ // a negative set count
		ObjectBlob r;
		base(r, -4, 0, {});
		KXWaypointManager w;
		w.loadState(&r);
		EXPECT_EQ(w.getNumWaypointSets(), 0);
		EXPECT_EQ(w.getCurrentSetIdx(), -1);
	}
	{ // the current index past the end is clamped, names without NUL read empty
		ObjectBlob r;
		base(r, 1, 7, {2});
		r.addData("waypoints0", pts, D_POINT3DF, 2);
		r.addData("waypointSetName0", "abc", D_CHAR, 3);
		r.addData("waypointNames0-0", "p0", D_CHAR, 3);
		r.addData("waypointNames0-1", "xy", D_CHAR, 2);
		KXWaypointManager w;
		w.loadState(&r);
		ASSERT_EQ(w.getNumWaypointSets(), 1);
		EXPECT_EQ(w.getCurrentSetIdx(), 0);
		EXPECT_STREQ(w.getWaypointName(0), "p0");
		EXPECT_STREQ(w.getWaypointName(1), "");
		EXPECT_EQ(w.getWaypoint(1).x, 2);
	}
	{ // a current index below -1
		ObjectBlob r;
		base(r, 1, -9, {0});
		r.addData("waypoints0", pts, D_POINT3DF, 0);
		KXWaypointManager w;
		w.loadState(&r);
		EXPECT_EQ(w.getNumWaypointSets(), 1);
		EXPECT_EQ(w.getCurrentSetIdx(), -1);
	}
}

// A set count taken from the file allocates nothing before the arrays are
// found to hold that many sets: in a child limited to 1 GiB of address
// space, an allocation for 2^31 - 1 sets would fail.
TEST(KXWaypointManager, AHugeSetCountAllocatesNothing)
{
	EXPECT_TRUE(passesUnderMemoryLimit(
		[]
		{
			int n = INT_MAX, cur = 0;
			ObjectBlob r;
			r.addData("numWaypointSets", &n, D_INT, 1);
			r.addData("curWaypointSet", &cur, D_INT, 1);
			r.addData("waypointSetID", &cur, D_INT, 1);
			KXWaypointManager w;
			testing::internal::CaptureStdout();
			w.loadState(&r);
			testing::internal::GetCapturedStdout();
			return w.getNumWaypointSets() == 0;
		}));
}
