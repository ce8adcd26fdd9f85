// TQEventQueue.cpp
#include "TQEventQueue.h"

namespace
{
// This owns the one queue; getEventQueueAndInit replaces it, destroying any earlier queue and the
// events still in it.
std::unique_ptr<TQEventQueue> uiEventQueue;
std::mutex inputLock;
std::mutex orientationSpinLock;
} // namespace

void TQEventQueue::pushEvent(GenericEvent* ev)
{
	eventQueue.emplace_back(ev);
}

GenericEvent* TQEventQueue::topEvent() const
{
	return eventQueue.empty() ? nullptr : eventQueue.front().get();
}

void TQEventQueue::delTopEvent()
{
	if (!eventQueue.empty())
	{
		eventQueue.pop_front();
	}
}

bool TQEventQueue::popEvent(GenericEvent*& ev)
{
	if (eventQueue.empty())
	{
		return false;
	}
	// release takes ownership out before pop_front, so the pop destroys only an empty unique_ptr
	// and never the event.
	ev = eventQueue.front().release();
	eventQueue.pop_front();
	return true;
}

int TQEventQueue::getNumEvents() const
{
	return static_cast<int>(eventQueue.size());
}

TQEventQueue* getEventQueueAndInit()
{
	uiEventQueue = std::make_unique<TQEventQueue>();
	return uiEventQueue.get();
}

TQEventQueue* getEventQueue()
{
	return uiEventQueue.get();
}

// Both getters return the same static mutex, which needs no setup, so the Init variant does
// nothing more.
std::mutex* getSpinLockAndInit()
{
	return &inputLock;
}

std::mutex* getSpinLock()
{
	return &inputLock;
}

std::mutex* getOrientationSpinLock()
{
	return &orientationSpinLock;
}
