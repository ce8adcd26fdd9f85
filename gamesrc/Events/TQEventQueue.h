// TQEventQueue.h
// The first-in first-out queue of input events, and the input lock that guards
// it. The main loop pushes under the lock; the frame drains under the lock.
// Both run on the main thread: nothing that runs during a drain may take the
// lock again (it is not recursive).
#pragma once

#include "Events/GenericEvent.h"

#include <deque>
#include <memory>
#include <mutex>

class TQEventQueue
{
public:
	TQEventQueue() = default;
	virtual ~TQEventQueue() = default;

	// Takes ownership of ev and queues it as the newest event.
	void pushEvent(GenericEvent* ev);
	// The oldest event, still owned by the queue; null when empty.
	GenericEvent* topEvent() const;
	// Deletes the oldest event; does nothing when the queue is empty.
	void delTopEvent();
	// Hands the oldest event to the caller, who then owns it; false when empty.
	bool popEvent(GenericEvent*& ev);
	int getNumEvents() const;
	void doneBlocking() {}

private:
	std::deque<std::unique_ptr<GenericEvent>> eventQueue; // front is the oldest
};

// The one global queue; created once at start-up.
TQEventQueue* getEventQueueAndInit();
// The global queue, or null before getEventQueueAndInit().
TQEventQueue* getEventQueue();
// The input lock (and the unused orientation lock), ready for use.
std::mutex* getSpinLockAndInit();
std::mutex* getSpinLock();
std::mutex* getOrientationSpinLock();
