// KXMessageQueue.cpp
#include "KXMessageQueue.h"

#include "KX/KXMessageListener.h"
#include "Support/rnghelper.h"

#include <cstdio>

// All 256 pool messages are made here at once; afterwards getFreeMessage only hands out pointers
// into this array.
KXMessageQueue::KXMessageQueue()
	: messagePool(std::make_unique<std::array<KXMessage, MAX_MESSAGES>>())
{
}

KXMessageQueue::~KXMessageQueue() = default;

bool KXMessageQueue::refuseWhileDelivering(const char* what) const
{
	if (delivering)
	{
		std::printf("Message bus: refused to %s while delivering.\n", what);
	}
	return delivering;
}

KXMessage* KXMessageQueue::getFreeMessage()
{
	// Messages are handed out strictly in order and reused only after clearQueue resets the
	// counter, so a pointer stays valid until the next delivery ends.
	if (curPoolMessage >= MAX_MESSAGES)
	{
		return nullptr;
	}
	KXMessage* message = &(*messagePool)[static_cast<size_t>(curPoolMessage++)];
	// clear() keeps type and owner from the message's last use, so a sender sets both again.
	message->clear();
	return message;
}

void KXMessageQueue::sendMessage(KXMessage* message)
{
	if (!message || refuseWhileDelivering("send a message") || numMessages >= MAX_MESSAGES)
	{
		return;
	}
	// Only the pointer is queued, so the message is not copied; changes made before process() are
	// what listeners see.
	messageQueue[static_cast<size_t>(numMessages++)] = message;
}

void KXMessageQueue::registerListener(KXMessageListener* listener)
{
	if (!listener || refuseWhileDelivering("register a listener") || numListeners >= MAX_LISTENERS)
	{
		return;
	}
	listener->setListenerID(getFreeListenerID());
	listener->setListenerRegistered(true);
	listeners[static_cast<size_t>(numListeners++)] = listener;
}

int KXMessageQueue::getFreeListenerID()
{
	// Every draw moves the shared stream, so the draws are kept as they are.
	for (;;)
	{
		int id = static_cast<int>(getRNG());
		// 0 is skipped because it marks a listener that is not registered.
		if (id == 0)
		{
			continue;
		}
		bool taken = false;
		for (int i = 0; i < numListeners && !taken; ++i)
		{
			taken = listeners[static_cast<size_t>(i)]->getListenerID() == id;
		}
		if (!taken)
		{
			return id;
		}
	}
}

void KXMessageQueue::removeListener(KXMessageListener* listener)
{
	if (listener)
	{
		// Uses the listener's current id; an unregistered listener holds 0, which no registered
		// listener has, so nothing is removed.
		removeListener(listener->getListenerID());
	}
}

void KXMessageQueue::removeListener(int id)
{
	if (refuseWhileDelivering("remove a listener"))
	{
		return;
	}
	for (int i = 0; i < numListeners; ++i)
	{
		KXMessageListener* listener = listeners[static_cast<size_t>(i)];
		if (listener->getListenerID() != id)
		{
			continue;
		}
		listener->setListenerID(0);
		listener->setListenerRegistered(false);
		// Shifting rather than swapping in the last entry keeps registration order, which
		// process() delivers in.
		for (int j = i + 1; j < numListeners; ++j)
		{
			listeners[static_cast<size_t>(j - 1)] = listeners[static_cast<size_t>(j)];
		}
		// Clears the slot vacated at the end.
		listeners[static_cast<size_t>(--numListeners)] = nullptr;
		return;
	}
}

void KXMessageQueue::removeListeners()
{
	if (refuseWhileDelivering("remove the listeners"))
	{
		return;
	}
	// The listeners are not told: each keeps its id and registered flag.
	listeners.fill(nullptr);
	numListeners = 0;
}

void KXMessageQueue::clearQueue()
{
	if (refuseWhileDelivering("clear the queue"))
	{
		return;
	}
	numMessages = 0;
	curPoolMessage = 0;
}

void KXMessageQueue::process(float ms)
{
	if (refuseWhileDelivering("deliver again"))
	{
		return;
	}
	// Set for the whole delivery so that any bus call from inside a listener's sendMessage is
	// refused.
	delivering = true;
	for (int m = 0; m < numMessages; ++m)
	{
		for (int l = 0; l < numListeners; ++l)
		{
			listeners[static_cast<size_t>(l)]->sendMessage(messageQueue[static_cast<size_t>(m)]);
		}
	}
	delivering = false;
	// Called only after the flag is reset; otherwise clearQueue would refuse itself and the queue
	// and pool would never empty.
	clearQueue();
}
