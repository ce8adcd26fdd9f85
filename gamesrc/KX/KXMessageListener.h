// KXMessageListener.h
// The base of everything that listens on the message bus.
#pragma once

class KXMessage;

// A listener registers itself on the bus (KXMessageQueue::registerListener)
// when it starts listening, receives every delivered message through
// sendMessage, and removes itself from the bus before it is destroyed: its
// destructor does not. The bus gives it an id, 0 while not registered.
class KXMessageListener
{
public:
	KXMessageListener() = default;
	virtual ~KXMessageListener() = default;

	void setListenerID(int id) { listenerID = id; }
	int getListenerID() const { return listenerID; }
	void setListenerRegistered(bool registered) { listenerRegistered = registered; }
	bool getListenerRegistered() const { return listenerRegistered; }

	// Called by the bus for every message it delivers, at the end of the frame.
	// The message is valid only during the call. It must not register, remove
	// or send anything on the bus (the bus refuses it).
	virtual void sendMessage(KXMessage* message) {}

private:
	int listenerID = 0;
	bool listenerRegistered = false;
};
