// KXMessageQueue.h
// The in-game message bus: pooled messages, a queue and the listeners.
#pragma once

#include "KX/KXMessage.h"

#include <array>
#include <memory>

class KXMessageListener;

// Lets one world manager tell others about an event without knowing them (the
// system ships announce destroyed ships; the kill and patrol objectives
// listen). The game manager owns the one bus. A sender takes a pooled message
// with getFreeMessage, fills it and queues it with sendMessage; at the very end
// of each world update process() hands every queued message, in sending order,
// to every listener, in registration order, then empties the queue and frees
// the pool. The pools are fixed: full pools drop requests, and nothing
// allocates after construction. Main thread only.
class KXMessageQueue
{
public:
	static constexpr int MAX_MESSAGES = 256;
	static constexpr int MAX_LISTENERS = 1024;

	KXMessageQueue();
	virtual ~KXMessageQueue();
	KXMessageQueue(const KXMessageQueue&) = delete;
	KXMessageQueue& operator=(const KXMessageQueue&) = delete;

	// The next pool message, cleared of blocks (owned by the bus); null when
	// all 256 have been handed out since the bus last delivered.
	KXMessage* getFreeMessage();
	// Queues a message for the next delivery; dropped when 256 are queued.
	void sendMessage(KXMessage* message);

	// Appends the listener (not owned) and gives it a fresh id; ignored when
	// 1024 listeners are held. The listener must be removed before it dies.
	void registerListener(KXMessageListener* listener);
	// A draw of the shared generator, repeated until it is non-zero and held by
	// no registered listener.
	int getFreeListenerID();
	// Removes the first listener holding that listener's id (or that id): its
	// id becomes 0 and it is no longer registered; nothing for an absent id.
	void removeListener(KXMessageListener* listener);
	void removeListener(int id);
	// Forgets every listener without touching them.
	void removeListeners();
	int getNumListeners() const { return numListeners; }

	// No messages queued and the whole pool free again.
	void clearQueue();
	// Delivers every queued message to every listener, then clearQueue. While
	// it delivers, registering, removing and sending are refused with a
	// message, so that no listener can miss a message. ms is not used.
	void process(float ms);

private:
	// True, after printing what was refused, while delivering.
	bool refuseWhileDelivering(const char* what) const;

	int numMessages = 0;
	std::array<KXMessage*, MAX_MESSAGES> messageQueue = {};
	int curPoolMessage = 0;
	std::unique_ptr<std::array<KXMessage, MAX_MESSAGES>> messagePool;
	int numListeners = 0;
	std::array<KXMessageListener*, MAX_LISTENERS> listeners = {};
	bool delivering = false;
};
