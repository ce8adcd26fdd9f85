// TQEventQueueTest.cpp
#include "Events/KeyEvent.h"
#include "Events/TQEventQueue.h"

#include <gtest/gtest.h>

namespace
{
// Counts its own destructions so the queue's ownership shows.
class CountedEvent : public GenericEvent
{
public:
	// Takes the counter by pointer so a destruction is still counted after the event is gone; the
	// tag goes into the base type field, which the tests read to check order.
	explicit CountedEvent(int* deaths, int tag)
		: deaths(deaths)
	{
		type = tag;
	}
	// A double delete or a leak would show as a wrong count.
	~CountedEvent() override { ++*deaths; }

private:
	int* deaths;
};
} // namespace

TEST(TQEventQueue, EmptyQueue)
{
	TQEventQueue queue;
	EXPECT_EQ(queue.getNumEvents(), 0);
	EXPECT_EQ(queue.topEvent(), nullptr);
	GenericEvent* ev = nullptr;
	// popEvent returns false when nothing is queued.
	EXPECT_FALSE(queue.popEvent(ev));
	queue.delTopEvent(); // harmless on an empty queue
}

TEST(TQEventQueue, FirstInFirstOutAndOwnership)
{
	int deaths = 0;
	TQEventQueue queue;
	queue.pushEvent(new CountedEvent(&deaths, 1));
	queue.pushEvent(new CountedEvent(&deaths, 2));
	queue.pushEvent(new CountedEvent(&deaths, 3));
	EXPECT_EQ(queue.getNumEvents(), 3);
	EXPECT_EQ(queue.topEvent()->type, 1);
	// delTopEvent destroys the front event, while popEvent hands it to the caller, who must delete
	// it.
	queue.delTopEvent();
	EXPECT_EQ(deaths, 1);
	EXPECT_EQ(queue.topEvent()->type, 2);

	GenericEvent* taken = nullptr;
	ASSERT_TRUE(queue.popEvent(taken));
	EXPECT_EQ(taken->type, 2);
	EXPECT_EQ(deaths, 1); // handed over, not deleted
	EXPECT_EQ(queue.topEvent()->type, 3);
	delete taken;
	EXPECT_EQ(deaths, 2);
}

TEST(TQEventQueue, DestroyingDeletesEachEventOnce)
{
	int deaths = 0;
	{
		TQEventQueue queue;
		for (int i = 0; i < 5; ++i)
		{
			queue.pushEvent(new CountedEvent(&deaths, i));
		}
	}
	// The queue's destructor deletes each of the five queued events exactly once.
	EXPECT_EQ(deaths, 5);
}

TEST(TQEventQueue, GlobalQueueAndLock)
{
	TQEventQueue* queue = getEventQueueAndInit();
	EXPECT_EQ(getEventQueue(), queue);
	std::mutex* lock = getSpinLockAndInit();
	EXPECT_EQ(getSpinLock(), lock);
	// The orientation lock is a different mutex from the event lock.
	EXPECT_NE(getOrientationSpinLock(), lock);
	// try_lock succeeding shows the init calls did not leave the lock held.
	EXPECT_TRUE(lock->try_lock());
	lock->unlock();
}
