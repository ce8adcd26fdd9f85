// VYXEventQueueTest.cpp
#include "VYX.h"
#include "VYXEventQueue.h"
#include "VYXObject.h"

#include <gtest/gtest.h>

namespace
{
// A scene with one named object, and a queue.
class EventQueueTest : public testing::Test
{
protected:
	EventQueueTest()
		: scene(640, 480)
	{
		// Stdout is captured from construction until destruction so that messages printed by the
		// scene or by events stay out of the test log.
		testing::internal::CaptureStdout();
		obj = new VYXObject();
		obj->setName("ship");
		scene.addObject(obj);
	}

	// This ends the capture begun in the constructor and throws the captured text away.
	~EventQueueTest() override { testing::internal::GetCapturedStdout(); }

	VYX scene;
	VYXObject* obj;
	VYXEventQueue queue;
};
} // namespace

TEST_F(EventQueueTest, MoveRunsForItsLifeAndEndsWithoutMoving)
{
	// The offset is a velocity per second and 1.0 is the life in seconds: 10 per second over 250
	// ms adds 2.5 per step. The step that uses up the life ends the event without moving it, so
	// the object stops at 7.5, not 10.
	queue.addEvent(VYXEventQueue::move_object_macro(&scene, obj, {10, 0, 0}, 1.0f));
	const float expected[] = {2.5f, 5.0f, 7.5f, 7.5f};
	for (float x : expected)
	{
		queue.process(250);
		EXPECT_EQ(obj->getPos()->x, x);
	}
	EXPECT_EQ(queue.size(), 0);
}

TEST_F(EventQueueTest, MoveCameraMovesTheSceneCamera)
{
	// Half the life at -4 per second moves the camera by -2, and the scene's object stays where it
	// was.
	queue.addEvent(VYXEventQueue::move_camera_macro(&scene, {0, 0, -4}, 1.0f));
	queue.process(500);
	EXPECT_EQ(scene.getCamera()->getPos()->z, -2.0f);
	EXPECT_EQ(obj->getPos()->z, 0.0f);
}

TEST_F(EventQueueTest, MoveToOvershootsOnceThenLandsOnTheSpot)
{
	// At 6 units per second, one 250 ms step moves the object 1.5 and past the target at 1; the
	// next step puts it exactly on the target and ends the event.
	queue.addEvent(VYXEventQueue::move_object_to_macro(&scene, obj, {1, 0, 0}, 6.0f));
	queue.process(250);
	EXPECT_EQ(obj->getPos()->x, 1.5f);
	EXPECT_EQ(queue.size(), 1);
	queue.process(250);
	EXPECT_EQ(obj->getPos()->x, 1.0f);
	EXPECT_EQ(queue.size(), 0);

	// Already there: ends at the first call.
	queue.addEvent(VYXEventQueue::move_object_to_macro(&scene, obj, {1, 0, 0}, 6.0f));
	queue.process(10);
	EXPECT_EQ(queue.size(), 0);
}

TEST_F(EventQueueTest, AlphaFadeWaitsOutItsOwnDelay)
{
	obj->setAlpha(0.7f);
	// Building the event sets alpha to 0 at once, replacing 0.7. The first 500 ms wait out the 0.5
	// s delay, the next step adds 2.0*0.25 = 0.5, and 300 ms more would reach 1.1, which stops at
	// 1 and ends the event.
	queue.addEvent(VYXEventQueue::alpha_obj_macro(&scene, "ship", 0.5f, 2.0f));
	EXPECT_EQ(obj->getAlpha(), 0.0f);
	queue.process(250);
	queue.process(250);
	EXPECT_EQ(obj->getAlpha(), 0.0f);
	queue.process(250);
	EXPECT_EQ(obj->getAlpha(), 0.5f);
	queue.process(300);
	EXPECT_EQ(obj->getAlpha(), 1.0f);
	EXPECT_EQ(queue.size(), 0);
}

TEST_F(EventQueueTest, AlphaWithNegativeRateEndsAtOnceOnOne)
{
	// A negative rate ends the event on its first step with alpha at 1.
	queue.addEvent(VYXEventQueue::alpha_obj_macro(&scene, "ship", 0.0f, -1.0f));
	EXPECT_EQ(obj->getAlpha(), 0.0f);
	queue.process(100);
	EXPECT_EQ(obj->getAlpha(), 1.0f);
	EXPECT_EQ(queue.size(), 0);
}

TEST_F(EventQueueTest, RotateWaitsThenTurnsForItsLife)
{
	// The arguments are the axis, 90 degrees per second, a 0.25 s delay and a 0.75 s life. The
	// delay takes the first step, each later step turns 22.5 degrees, and the step that uses up
	// the life ends the event without turning.
	queue.addEvent(VYXEventQueue::rotate_obj_macro(&scene, "ship", {0, 0, 1}, 90.0f, 0.25f, 0.75f));
	queue.process(250);
	EXPECT_EQ(obj->getAngle()->z, 0.0f);
	queue.process(250);
	queue.process(250);
	EXPECT_EQ(obj->getAngle()->z, 45.0f);
	EXPECT_EQ(queue.size(), 1);
	queue.process(250);
	EXPECT_EQ(obj->getAngle()->z, 45.0f);
	EXPECT_EQ(queue.size(), 0);
}

TEST_F(EventQueueTest, RotateToStopsAtItsEndAngle)
{
	// Each step turns y and z by 22.5 degrees; once z reaches the end angle of 45, the next call
	// ends the event without turning further.
	queue.addEvent(VYXEventQueue::rotate_obj_to_macro(&scene, obj, {0, 1, 1}, 90.0f, 45.0f));
	queue.process(250);
	queue.process(250);
	EXPECT_EQ(obj->getAngle()->z, 45.0f);
	EXPECT_EQ(obj->getAngle()->y, 45.0f);
	EXPECT_EQ(queue.size(), 1);
	queue.process(250);
	EXPECT_EQ(queue.size(), 0);
	EXPECT_EQ(obj->getAngle()->z, 45.0f);

	// With no positive z it never gets there and keeps turning.
	obj->setAngle(0, 0, 0);
	// Only x turns here, so z never reaches 45 and the event keeps going: 10 steps of 22.5 give
	// 225.
	queue.addEvent(VYXEventQueue::rotate_obj_to_macro(&scene, obj, {1, 0, 0}, 90.0f, 45.0f));
	for (int i = 0; i < 10; ++i)
	{
		queue.process(250);
	}
	EXPECT_EQ(obj->getAngle()->x, 225.0f);
	EXPECT_EQ(queue.size(), 1);
}

TEST_F(EventQueueTest, StartDelayTakesWholeStepsAndZeroTimeDoesNothing)
{
	VYXEvent* ev = VYXEventQueue::move_object_macro(&scene, obj, {4, 0, 0}, 10.0f);
	// A zero-length step leaves the delay untouched. Each step with time goes wholly to the delay
	// while it lasts, so two 250 ms steps use it up without moving, and the third moves 4*0.25 =
	// 1.
	ev->setDelay(0.5f);
	queue.addEvent(ev);
	queue.process(0);
	EXPECT_EQ(ev->getDelay(), 0.5f);
	queue.process(250);
	queue.process(250);
	EXPECT_EQ(obj->getPos()->x, 0.0f);
	queue.process(250);
	EXPECT_EQ(obj->getPos()->x, 1.0f);
}

TEST_F(EventQueueTest, EventsAfterAnEndedOneStillRunThatCall)
{
	VYXObject other;
	VYXObject third;
	queue.addEvent(VYXEventQueue::move_object_macro(&scene, obj, {4, 0, 0}, 0.1f));
	queue.addEvent(VYXEventQueue::move_object_macro(&scene, &other, {4, 0, 0}, 1.0f));
	queue.addEvent(VYXEventQueue::move_object_macro(&scene, &third, {4, 0, 0}, 1.0f));
	// The first event's 0.1 s life is used up by this step, so it ends without moving. The events
	// after it still run in the same call and keep their indices 1 and 2, while slot 0 becomes
	// null.
	queue.process(250);
	EXPECT_EQ(queue.size(), 2);
	EXPECT_EQ(obj->getPos()->x, 0.0f);
	EXPECT_EQ(other.getPos()->x, 1.0f);
	EXPECT_EQ(third.getPos()->x, 1.0f);
	EXPECT_EQ(queue.getEvent(0), nullptr);
	EXPECT_NE(queue.getEvent(2), nullptr);
}

TEST_F(EventQueueTest, UidsCountFromZeroPerQueueAndDeleteKeepsOrder)
{
	for (int i = 0; i < 3; ++i)
	{
		queue.addEvent(VYXEventQueue::move_object_macro(&scene, obj, {1, 0, 0}, 1.0f));
	}
	// UIDs follow the order of adding, starting at 0 for each queue.
	EXPECT_EQ(queue.getEvent(0)->getUID(), 0);
	EXPECT_EQ(queue.getEvent(1)->getUID(), 1);
	EXPECT_EQ(queue.getEvent(-1), nullptr);
	// Deleting leaves a null slot and the later events keep their indices; indices out of range
	// are ignored.
	queue.delEvent(1);
	queue.delEvent(-1);
	queue.delEvent(7);
	EXPECT_EQ(queue.size(), 2);
	EXPECT_EQ(queue.getEvent(1), nullptr);
	EXPECT_NE(queue.getEvent(2), nullptr);

	// Clearing also restarts the UID count at 0.
	queue.clearEvents();
	EXPECT_EQ(queue.size(), 0);
	VYXEvent* ev = VYXEventQueue::move_object_macro(&scene, obj, {1, 0, 0}, 1.0f);
	queue.addEvent(ev);
	EXPECT_EQ(ev->getUID(), 0);
}

TEST_F(EventQueueTest, QueueGrowsPastItsFirstCapacity)
{
	// The check below shows this count is 261, which is more than two growth steps.
	for (int i = 0; i < VYX_EVENTS_MALLOC_INCR * 2 + 5; ++i)
	{
		queue.addEvent(VYXEventQueue::move_object_macro(&scene, obj, {1, 0, 0}, 100.0f));
	}
	EXPECT_EQ(queue.size(), 261);
	EXPECT_EQ(queue.getEvent(260)->getUID(), 260);
	// Each event moves 1 unit per second for one second, so the 261 events add up to 261.
	queue.process(1000);
	EXPECT_EQ(obj->getPos()->x, 261.0f);
}

TEST_F(EventQueueTest, EventsWithoutTheirItemsAreLeftAlone)
{
	// Events that lack the items their type needs, have an item of the wrong type, or name a null
	// object are skipped without moving anything, and they stay in the queue.
	VYXEvent* bare = new VYXEvent();
	bare->setType(EV_OBJECT_MOVE);
	bare->addData(obj, VYX_OBJECT);
	queue.addEvent(bare);
	VYXEvent* wrongType = new VYXEvent();
	wrongType->setType(EV_OBJECT_MOVE_TO);
	wrongType->addData(obj, VYX_OBJECT);
	wrongType->addData(new float(1.0f), VYX_FLOAT);
	wrongType->addData(new float(1.0f), VYX_FLOAT);
	queue.addEvent(wrongType);
	queue.addEvent(VYXEventQueue::move_object_macro(&scene, nullptr, {1, 0, 0}, 1.0f));

	queue.process(250);
	EXPECT_EQ(queue.size(), 3);
	EXPECT_EQ(obj->getPos()->x, 0.0f);
}

TEST_F(EventQueueTest, BuildersByNameNeedTheObject)
{
	// Builders that find their object by name return null when the scene has no object with that
	// name.
	EXPECT_EQ(VYXEventQueue::alpha_obj_macro(&scene, "nobody", 0.0f, 1.0f), nullptr);
	EXPECT_EQ(VYXEventQueue::rotate_obj_macro(&scene, "nobody", {0, 0, 1}, 1.0f, 0.0f, 1.0f), nullptr);

	VYXEvent* ev = VYXEventQueue::rotate_obj_macro(&scene, "ship", {0, 0, 1}, 30.0f, 0.5f, 2.0f);
	ASSERT_NE(ev, nullptr);
	EXPECT_EQ(ev->getType(), EV_OBJECT_ROTATE);
	// A rotate event holds five items in order: object, axis, rate, delay and life.
	ASSERT_EQ(ev->getNumData(), 5);
	EXPECT_EQ(ev->getData(0), obj);
	EXPECT_EQ(ev->getDataType(1), VYX_POINT3D);
	EXPECT_EQ(*static_cast<float*>(ev->getData(2)), 30.0f);
	EXPECT_EQ(*static_cast<float*>(ev->getData(3)), 0.5f);
	EXPECT_EQ(*static_cast<float*>(ev->getData(4)), 2.0f);
	// An event that was never added to a queue is the caller's to release, with destroy() for its
	// items and then delete.
	ev->destroy();
	delete ev;
}
