// VYXEvent.h
// One timed engine event: a kind, a start delay and a list of typed items.
#pragma once

#include <vector>

// Event kinds.
constexpr int EV_NULL = 0;
constexpr int EV_OBJECT_MOVE = 1;
constexpr int EV_OBJECT_ROTATE = 2;
constexpr int EV_OBJECT_ALPHA = 3;
constexpr int EV_OBJECT_MOVE_TO = 4;
constexpr int EV_OBJECT_ROTATE_TO = 5;

// Item type codes.
constexpr int VYX_INTEGER = 1;
constexpr int VYX_FLOAT = 2;
constexpr int VYX_STRING = 3;
constexpr int VYX_POINT3D = 4;
constexpr int VYX_OBJECT = 5;

// An event of a VYXEventQueue, which owns it once it is queued. Its items are
// the values the queue reads by position for its kind (see VYXEventQueue).
//
// Item ownership: a VYX_OBJECT item is a scene object, borrowed from its scene.
// Every other item belongs to the event and is deleted exactly once, by
// destroy() or else by the destructor; it must be made with new as the type its
// code names: int (VYX_INTEGER), float (VYX_FLOAT), point3df (VYX_POINT3D), or
// new char[] (VYX_STRING). Items with any other code are borrowed.
class VYXEvent
{
public:
	VYXEvent();
	virtual ~VYXEvent();
	VYXEvent(const VYXEvent&) = delete;
	VYXEvent& operator=(const VYXEvent&) = delete;

	void setType(int tp);
	int getType() const;
	// Seconds before the queue starts running the event.
	void setDelay(float d);
	float getDelay() const;
	// -1 until the queue gives the event its uid.
	void setUID(int id);
	int getUID() const;

	// Appends an item with its type code (ownership as above).
	void addData(void* indata, int dataType);
	// The n-th item, or null outside 0 .. numData - 1.
	void* getData(int n) const;
	// The n-th item's type code, or 0 outside that range.
	int getDataType(int n) const;
	int getNumData() const;

	// Marks the event destroyed and releases its items.
	void destroy();

private:
	struct Item
	{
		void* data;
		int type;
	};

	void releaseItems();

	int uid;
	int type;
	std::vector<Item> items;
	float delay;
	bool destroyed;
};
