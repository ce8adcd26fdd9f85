// KXMessageQueueTest.cpp
// The message bus: pool and queue limits, blocks, listener ids, delivery
// order, and changes to the bus during delivery refused.
#include "KX/KXMessageQueue.h"

#include "KX/KXMessage.h"
#include "KX/KXMessageListener.h"
#include "Support/rnghelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Records every delivery as "<listener>:<first int block>" into a shared log,
// and runs an optional action on each delivery.
class RecordingListener : public KXMessageListener
{
public:
	RecordingListener(int name, std::vector<std::string>* log)
		: name(name)
		, log(log)
	{
	}
	void sendMessage(KXMessage* message) override
	{
		int value = -1;
		message->getBlock(0, &value);
		log->push_back(std::to_string(name) + ":" + std::to_string(value));
		if (onMessage)
		{
			onMessage();
		}
	}
	std::function<void()> onMessage;

private:
	int name;
	std::vector<std::string>* log;
};

void sendInt(KXMessageQueue& bus, int value)
{
	KXMessage* m = bus.getFreeMessage();
	ASSERT_NE(m, nullptr);
	m->setType(MESSAGE_SHIP_DESTROYED);
	m->setOwner("SystemShips");
	m->addBlock(&value, M_INT, 1);
	bus.sendMessage(m);
}
} // namespace

TEST(KXMessage, BlocksPackAndStopAtTheLimits)
{
	KXMessage m;
	EXPECT_EQ(m.getType(), -1);
	double d = 2.5;
	float p[3] = {1, 2, 3};
	EXPECT_TRUE(m.addBlock(&d, M_DOUBLE, 1));
	EXPECT_TRUE(m.addBlock(p, M_POINT3DF, 1));
	EXPECT_TRUE(m.addBlock(p, 9, 5)) << "an unknown type adds a block of no bytes";
	EXPECT_EQ(m.getNumBlocks(), 3);
	EXPECT_EQ(m.getBlockLength(2), 5);
	EXPECT_EQ(m.getBlockLength(3), 0);
	float q[3] = {};
	m.getBlock(1, q);
	EXPECT_EQ(q[2], 3.0f);

	// 20 bytes used: 492 more fit, 493 do not, and the earlier blocks stay.
	char bytes[512] = {};
	EXPECT_FALSE(m.addBlock(bytes, M_CHAR, 493));
	EXPECT_EQ(m.getNumBlocks(), 3);
	EXPECT_TRUE(m.addBlock(bytes, M_CHAR, 492));
	EXPECT_FALSE(m.addBlock(bytes, M_BOOL, 1));
	double back = 0;
	m.getBlock(0, &back);
	EXPECT_EQ(back, 2.5);

	// At most 128 blocks, even of no bytes.
	m.clear();
	EXPECT_EQ(m.getNumBlocks(), 0);
	for (int i = 0; i < 128; ++i)
	{
		ASSERT_TRUE(m.addBlock(nullptr, M_INT, 0));
	}
	EXPECT_FALSE(m.addBlock(nullptr, M_INT, 0));
	EXPECT_EQ(KXMessage::getTypeSize(M_POINT3DF), 12);
	EXPECT_EQ(KXMessage::getTypeSize(-1), 0);
}

TEST(KXMessageQueue, PoolAndQueueHold256)
{
	KXMessageQueue bus;
	std::vector<std::string> log;
	RecordingListener listener(1, &log);
	bus.registerListener(&listener);
	for (int i = 0; i < 256; ++i)
	{
		sendInt(bus, i);
	}
	EXPECT_EQ(bus.getFreeMessage(), nullptr) << "the 257th free message";

	// A 257th queued message is dropped: send one of the pool again.
	KXMessage extra;
	int value = 999;
	extra.addBlock(&value, M_INT, 1);
	bus.sendMessage(&extra);
	bus.process(16.0f);
	ASSERT_EQ(log.size(), 256u);
	EXPECT_EQ(log.back(), "1:255");
	EXPECT_NE(bus.getFreeMessage(), nullptr) << "the pool is free again after delivery";
}

TEST(KXMessageQueue, DeliversInSendingThenRegistrationOrder)
{
	KXMessageQueue bus;
	std::vector<std::string> log;
	RecordingListener a(1, &log), b(2, &log), c(3, &log);
	bus.registerListener(&a);
	bus.registerListener(&b);
	bus.registerListener(&c);
	bus.removeListener(&b);
	EXPECT_EQ(b.getListenerID(), 0);
	EXPECT_FALSE(b.getListenerRegistered());
	bus.registerListener(&b);
	sendInt(bus, 10);
	sendInt(bus, 20);
	bus.process(0.0f);
	EXPECT_EQ(log, (std::vector<std::string>{"1:10", "3:10", "2:10", "1:20", "3:20", "2:20"}));

	// Removing an id nobody holds changes nothing.
	bus.removeListener(12345);
	bus.removeListener(0);
	EXPECT_EQ(bus.getNumListeners(), 3);
	EXPECT_TRUE(a.getListenerRegistered());

	// After removeListeners and clearQueue nothing is delivered.
	sendInt(bus, 30);
	bus.removeListeners();
	bus.clearQueue();
	log.clear();
	bus.process(0.0f);
	EXPECT_TRUE(log.empty());
}

// Ids are draws of the shared generator, non-zero and unique; the 1025th
// listener is not taken.
TEST(KXMessageQueue, ListenerIdsAreSharedDrawsNonZeroAndUnique)
{
	seedRNG(77);
	int firstDraw = static_cast<int>(getRNG());
	seedRNG(77);
	KXMessageQueue bus;
	std::vector<std::string> log;
	std::vector<std::unique_ptr<RecordingListener>> listeners;
	std::set<int> ids;
	for (int i = 0; i < 1025; ++i)
	{
		listeners.push_back(std::make_unique<RecordingListener>(i, &log));
		bus.registerListener(listeners.back().get());
	}
	EXPECT_EQ(listeners[0]->getListenerID(), firstDraw);
	for (int i = 0; i < 1024; ++i)
	{
		ASSERT_TRUE(listeners[static_cast<size_t>(i)]->getListenerRegistered());
		ids.insert(listeners[static_cast<size_t>(i)]->getListenerID());
	}
	EXPECT_EQ(ids.size(), 1024u);
	EXPECT_EQ(ids.count(0), 0u);
	EXPECT_EQ(listeners[1024]->getListenerID(), 0);
	EXPECT_FALSE(listeners[1024]->getListenerRegistered());
	EXPECT_EQ(bus.getNumListeners(), 1024);

	// The stream restarted: the next listener's first draw is taken, so it
	// gets the draw after it.
	KXMessageQueue small;
	RecordingListener a(1, &log), b(2, &log);
	seedRNG(5);
	unsigned int first = getRNG();
	unsigned int second = getRNG();
	seedRNG(5);
	small.registerListener(&a);
	seedRNG(5);
	small.registerListener(&b);
	EXPECT_EQ(a.getListenerID(), static_cast<int>(first));
	EXPECT_EQ(b.getListenerID(), static_cast<int>(second));
}

// A listener that registers, removes or sends while a message is delivered is
// refused, so every listener still receives every message.
TEST(KXMessageQueue, ChangesDuringDeliveryAreRefused)
{
	KXMessageQueue bus;
	std::vector<std::string> log;
	RecordingListener a(1, &log), b(2, &log), late(3, &log);
	bus.registerListener(&a);
	bus.registerListener(&b);
	a.onMessage = [&]()
	{
		bus.removeListener(&a);
		bus.removeListener(&b);
		bus.registerListener(&late);
		KXMessage* reply = bus.getFreeMessage();
		if (reply)
		{
			bus.sendMessage(reply);
		}
	};
	sendInt(bus, 5);
	sendInt(bus, 6);
	testing::internal::CaptureStdout();
	bus.process(0.0f);
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_EQ(log, (std::vector<std::string>{"1:5", "2:5", "1:6", "2:6"}));
	EXPECT_TRUE(a.getListenerRegistered());
	EXPECT_TRUE(b.getListenerRegistered());
	EXPECT_FALSE(late.getListenerRegistered());
	EXPECT_NE(printed.find("refused to register a listener while delivering"), std::string::npos) << printed;
	EXPECT_NE(printed.find("refused to send a message while delivering"), std::string::npos);

	// Once delivery is over the bus takes changes again.
	a.onMessage = nullptr;
	bus.removeListener(&a);
	EXPECT_FALSE(a.getListenerRegistered());
	log.clear();
	bus.process(0.0f);
	EXPECT_TRUE(log.empty()) << "the refused reply was never queued";
}
