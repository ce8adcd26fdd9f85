// VYXEventTest.cpp
#include "VYXEvent.h"
#include "primitives.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(VYXEvent, NewEventDefaults)
{
	VYXEvent ev;
	// The UID stays -1 until a queue assigns one.
	EXPECT_EQ(ev.getUID(), -1);
	EXPECT_EQ(ev.getType(), EV_NULL);
	EXPECT_EQ(ev.getDelay(), 0.0f);
	EXPECT_EQ(ev.getNumData(), 0);
	EXPECT_EQ(ev.getData(0), nullptr);
	ev.destroy();
}

TEST(VYXEvent, ItemsByPositionWithRangeChecks)
{
	VYXEvent ev;
	int borrowed = 0;
	float* f = new float(2.5f);
	// A VYX_OBJECT item is only borrowed, and destroy() leaves it alone, which is why a stack
	// address can be stored; the float item belongs to the event.
	ev.addData(&borrowed, VYX_OBJECT);
	ev.addData(f, VYX_FLOAT);
	EXPECT_EQ(ev.getNumData(), 2);
	EXPECT_EQ(ev.getData(0), &borrowed);
	EXPECT_EQ(ev.getData(1), f);
	EXPECT_EQ(ev.getDataType(1), VYX_FLOAT);
	EXPECT_EQ(ev.getData(2), nullptr);
	EXPECT_EQ(ev.getData(-1), nullptr);
	// A position out of range gives type 0.
	EXPECT_EQ(ev.getDataType(2), 0);
	EXPECT_EQ(ev.getDataType(-1), 0);
	ev.destroy();
	// destroy() also empties the item list, so a second call finds nothing to release.
	EXPECT_EQ(ev.getNumData(), 0);
	EXPECT_EQ(ev.getData(1), nullptr);
}

// Every owned item kind is released once, whether by destroy() or by the
// destructor alone (the sanitizer build reports leaks and double frees).
TEST(VYXEvent, OwnedItemsReleasedExactlyOnce)
{
	// The string is allocated with new[], as the event releases string items itself.
	char* text = new char[6];
	std::strcpy(text, "hello");
	{
		VYXEvent ev;
		ev.addData(new int(3), VYX_INTEGER);
		ev.addData(new float(1.0f), VYX_FLOAT);
		ev.addData(text, VYX_STRING);
		ev.addData(new point3df{1, 2, 3}, VYX_POINT3D);
		ev.destroy();
		ev.destroy();
	}

	testing::internal::CaptureStdout();
	{
		VYXEvent ev;
		ev.addData(new point3df{1, 2, 3}, VYX_POINT3D);
	}
	// If destroy() is skipped, the destructor prints this line and then releases the point itself.
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "NOT DESTROYED!\n");
}
