// VYXEventQueue.cpp
// Running timed events: moves, turns, fades and their delays.
#include "VYXEventQueue.h"

#include "VYX.h"
#include "VYXObject.h"

namespace
{
// The item types each kind must carry, in order.
struct Layout
{
	int kind;
	std::vector<int> types;
};

// isRunnable checks an event against this table by position; an event may carry more items than
// its row lists but not fewer.
const Layout LAYOUTS[] = {
	{EV_OBJECT_MOVE, {VYX_OBJECT, VYX_POINT3D, VYX_FLOAT}},
	{EV_OBJECT_ROTATE, {VYX_OBJECT, VYX_POINT3D, VYX_FLOAT, VYX_FLOAT, VYX_FLOAT}},
	{EV_OBJECT_ALPHA, {VYX_OBJECT, VYX_FLOAT, VYX_FLOAT, VYX_FLOAT}},
	{EV_OBJECT_MOVE_TO, {VYX_OBJECT, VYX_POINT3D, VYX_FLOAT}},
	{EV_OBJECT_ROTATE_TO, {VYX_OBJECT, VYX_POINT3D, VYX_FLOAT, VYX_FLOAT, VYX_FLOAT}},
};

// True when ev is of a kind the queue runs and carries that kind's items.
bool isRunnable(const VYXEvent& ev)
{
	for (const Layout& layout : LAYOUTS)
	{
		if (layout.kind != ev.getType())
		{
			continue;
		}
		if (ev.getNumData() < static_cast<int>(layout.types.size()))
		{
			return false;
		}
		for (size_t i = 0; i < layout.types.size(); ++i)
		{
			// Items must also be non-null, so the item helpers below can dereference them without
			// checks.
			if (ev.getDataType(static_cast<int>(i)) != layout.types[i] || !ev.getData(static_cast<int>(i)))
			{
				return false;
			}
		}
		return true;
	}
	return false;
}

VYXObject* objectItem(const VYXEvent& ev)
{
	return static_cast<VYXObject*>(ev.getData(0));
}

// Returns a reference into the event's own float item, so the run functions count life and delays
// down in place even through a const event.
float& floatItem(const VYXEvent& ev, int n)
{
	return *static_cast<float*>(ev.getData(n));
}

point3df& pointItem(const VYXEvent& ev, int n)
{
	return *static_cast<point3df*>(ev.getData(n));
}

// Counts a delay down by s seconds, never below 0; true while it was running.
bool waitOut(float& delay, float s)
{
	// With delay 0.01 and s 0.016 the delay becomes 0 and this call still returns true, so the
	// kind's work starts on the next step.
	if (delay <= 0.0f)
	{
		return false;
	}
	delay = maxf(delay - s, 0.0f);
	return true;
}

// Each kind below runs one step and returns true when the event has ended.

bool runMove(const VYXEvent& ev, int elapsed, float s)
{
	// Life is counted down before moving, so the step that runs it out ends the event without
	// moving the object.
	float& life = floatItem(ev, 2);
	life -= s;
	if (life <= 0.0f)
	{
		return true;
	}
	const point3df& vel = pointItem(ev, 1);
	point3df* pos = objectItem(ev)->getPos();
	float ms = static_cast<float>(elapsed);
	// Movement is velocity times seconds: vel.x 50 and elapsed 20 ms add 1 unit to x.
	pos->x += ms * vel.x / 1000.0f;
	pos->y += ms * vel.y / 1000.0f;
	pos->z += ms * vel.z / 1000.0f;
	return false;
}

bool runRotate(const VYXEvent& ev, int elapsed, float s)
{
	// This delay is the event's own item, separate from the queue's start delay, and is counted
	// down only after that one has run out.
	if (waitOut(floatItem(ev, 3), s))
	{
		return false;
	}
	float& life = floatItem(ev, 4);
	life -= s;
	if (life <= 0.0f)
	{
		return true;
	}
	const point3df& vec = pointItem(ev, 1);
	float rate = floatItem(ev, 2);
	point3df* angle = objectItem(ev)->getAngle();
	float ms = static_cast<float>(elapsed);
	// The axis vector scales the rate per axis: vec (0, 1, 0), rate 90 and elapsed 500 ms add 45
	// to y only.
	angle->x += ms * (vec.x * rate) / 1000.0f;
	angle->y += ms * (vec.y * rate) / 1000.0f;
	angle->z += ms * (vec.z * rate) / 1000.0f;
	return false;
}

bool runAlpha(const VYXEvent& ev, int elapsed, float s)
{
	if (waitOut(floatItem(ev, 3), s))
	{
		return false;
	}
	float end = floatItem(ev, 1);
	float rate = floatItem(ev, 2);
	VYXObject* obj = objectItem(ev);
	float alpha = obj->getAlpha() + static_cast<float>(elapsed) * rate / 1000.0f;
	obj->setAlpha(alpha);
	// The sign of the rate picks the direction: rate 0.5, alpha 0.9 and elapsed 400 ms give 1.1,
	// which passes end 1, so alpha is clamped to 1 and the event ends.
	if ((rate > 0.0f && alpha >= end) || (rate <= 0.0f && alpha <= end))
	{
		obj->setAlpha(end);
		return true;
	}
	return false;
}

bool runMoveTo(const VYXEvent& ev, float s)
{
	point3df* pos = objectItem(ev)->getPos();
	const point3df& dest = pointItem(ev, 1);
	float speed = floatItem(ev, 2);
	float d = distance(*pos, dest);
	// An object already at the destination ends the event before any step is taken.
	if (d == 0.0f)
	{
		return true;
	}
	// The step is s times speed toward dest: with d 1, speed 10 and s 0.2 the step is 2 long and
	// would leave the object 1 away, no nearer, so it lands on dest.
	point3df step = normal3d(dest - *pos) * (s * speed);
	// A step that would not bring the object nearer lands it on the spot.
	if (distance(*pos + step, dest) >= d)
	{
		*pos = dest;
		return true;
	}
	*pos = *pos + step;
	return false;
}

bool runRotateTo(const VYXEvent& ev, float s)
{
	const point3df& vec = pointItem(ev, 1);
	float rate = floatItem(ev, 2);
	float end = floatItem(ev, 3);
	float& increment = floatItem(ev, 4);
	// The increment is recomputed as rate times seconds on every step and written back to item 4;
	// its stored start value is never used.
	increment = rate * s;
	point3df* angle = objectItem(ev)->getAngle();
	// Only z is compared with end, and before turning, so the step that passes end still turns:
	// rate 90, s 0.1 and z 85 give z 94, and the next step ends.
	if (angle->z >= end)
	{
		return true;
	}
	angle->x += increment * vec.x;
	angle->y += increment * vec.y;
	angle->z += increment * vec.z;
	return false;
}

bool runEvent(const VYXEvent& ev, int elapsed, float s)
{
	switch (ev.getType())
	{
	case EV_OBJECT_MOVE:
		return runMove(ev, elapsed, s);
	case EV_OBJECT_ROTATE:
		return runRotate(ev, elapsed, s);
	case EV_OBJECT_ALPHA:
		return runAlpha(ev, elapsed, s);
	case EV_OBJECT_MOVE_TO:
		return runMoveTo(ev, s);
	case EV_OBJECT_ROTATE_TO:
		return runRotateTo(ev, s);
	// Kinds outside LAYOUTS fail isRunnable, so process never sends them here.
	default:
		return false;
	}
}

VYXEvent* makeEvent(int kind, VYXObject* obj)
{
	VYXEvent* ev = new VYXEvent();
	ev->setType(kind);
	// The object goes first, as every row of LAYOUTS expects; the builders append the rest in
	// table order.
	ev->addData(obj, VYX_OBJECT);
	return ev;
}

void addPoint(VYXEvent* ev, point3df p)
{
	ev->addData(new point3df(p), VYX_POINT3D);
}

void addFloat(VYXEvent* ev, float f)
{
	ev->addData(new float(f), VYX_FLOAT);
}
} // namespace

VYXEventQueue::VYXEventQueue()
	: curUID(0)
{
	eventList.reserve(VYX_EVENTS_MALLOC_INCR);
}

VYXEventQueue::~VYXEventQueue()
{
	clearEvents();
}

void VYXEventQueue::addEvent(VYXEvent* ev)
{
	// uids only grow until clearEvents, so each is unique within the queue.
	ev->setUID(curUID++);
	if (eventList.size() == eventList.capacity())
	{
		// Capacity grows by a fixed step, for example from 128 to 256 when the 129th event
		// arrives.
		eventList.reserve(eventList.capacity() + VYX_EVENTS_MALLOC_INCR);
	}
	eventList.emplace_back(ev);
}

VYXEvent* VYXEventQueue::getEvent(int uid) const
{
	if (uid < 0)
	{
		return nullptr;
	}
	for (const std::unique_ptr<VYXEvent>& ev : eventList)
	{
		if (ev->getUID() == uid)
		{
			return ev.get();
		}
	}
	return nullptr;
}

void VYXEventQueue::delEvent(int uid)
{
	if (uid < 0)
	{
		return;
	}
	for (size_t i = 0; i < eventList.size(); ++i)
	{
		if (eventList[i]->getUID() == uid)
		{
			removeAt(i);
			return;
		}
	}
}

void VYXEventQueue::clearEvents()
{
	for (std::unique_ptr<VYXEvent>& ev : eventList)
	{
		// Each event is destroyed before the list deletes it, so its destructor finds it marked
		// and prints no warning.
		ev->destroy();
	}
	eventList.clear();
	eventList.shrink_to_fit();
	eventList.reserve(VYX_EVENTS_MALLOC_INCR);
	curUID = 0;
}

int VYXEventQueue::size() const
{
	return static_cast<int>(eventList.size());
}

void VYXEventQueue::process(int elapsed)
{
	// A zero step changes nothing: no delay, life or position moves.
	if (elapsed == 0)
	{
		return;
	}
	float s = static_cast<float>(elapsed) / 1000.0f;
	size_t i = 0;
	while (i < eventList.size())
	{
		VYXEvent& ev = *eventList[i];
		// A start delay takes the whole step, even the one that runs it out.
		if (ev.getDelay() > 0.0f)
		{
			// The delay may go below 0: 0.01 minus a 0.016 step is -0.006, and the event runs from
			// the next step on.
			ev.setDelay(ev.getDelay() - s);
			++i;
			continue;
		}
		// An ended event's place is taken by the next one, visited next.
		if (isRunnable(ev) && runEvent(ev, elapsed, s))
		{
			removeAt(i);
			continue;
		}
		++i;
	}
}

void VYXEventQueue::removeAt(size_t i)
{
	// Destroyed before erasing, for the same reason as in clearEvents.
	eventList[i]->destroy();
	eventList.erase(eventList.begin() + static_cast<long>(i));
}

VYXEvent* VYXEventQueue::move_camera_macro(VYX* scene, point3df vel, float moveLife)
{
	return move_object_macro(scene, scene->getCamera(), vel, moveLife);
}

VYXEvent* VYXEventQueue::move_object_macro(VYX* scene, VYXObject* obj, point3df vel, float moveLife)
{
	VYXEvent* ev = makeEvent(EV_OBJECT_MOVE, obj);
	addPoint(ev, vel);
	addFloat(ev, moveLife);
	return ev;
}

VYXEvent* VYXEventQueue::move_object_to_macro(VYX* scene, VYXObject* obj, point3df dest, float velocity)
{
	VYXEvent* ev = makeEvent(EV_OBJECT_MOVE_TO, obj);
	addPoint(ev, dest);
	addFloat(ev, velocity);
	return ev;
}

VYXEvent* VYXEventQueue::rotate_obj_to_macro(VYX* scene, VYXObject* obj, point3df vec, float angleRate, float end)
{
	VYXEvent* ev = makeEvent(EV_OBJECT_ROTATE_TO, obj);
	addPoint(ev, vec);
	addFloat(ev, angleRate);
	addFloat(ev, end);
	// A placeholder for the increment, which runRotateTo overwrites on every step.
	addFloat(ev, 0.0f);
	return ev;
}

VYXEvent* VYXEventQueue::rotate_obj_macro(VYX* scene, VYXObject* obj, point3df vec, float angleRate, float del,
										  float lif)
{
	VYXEvent* ev = makeEvent(EV_OBJECT_ROTATE, obj);
	addPoint(ev, vec);
	addFloat(ev, angleRate);
	addFloat(ev, del);
	addFloat(ev, lif);
	return ev;
}

VYXEvent* VYXEventQueue::rotate_obj_macro(VYX* scene, const char* name, point3df vec, float angleRate, float del,
										  float lif)
{
	VYXObject* obj = scene->getObjects()->getObject(name);
	if (!obj)
	{
		return nullptr;
	}
	return rotate_obj_macro(scene, obj, vec, angleRate, del, lif);
}

VYXEvent* VYXEventQueue::alpha_obj_macro(VYX* scene, const char* name, float del, float alpharate)
{
	VYXObject* obj = scene->getObjects()->getObject(name);
	if (!obj)
	{
		return nullptr;
	}
	// Alpha is set at build time, before the event is queued or its delay has started.
	obj->setAlpha(0.0f);
	VYXEvent* ev = makeEvent(EV_OBJECT_ALPHA, obj);
	addFloat(ev, 1.0f);
	addFloat(ev, alpharate);
	addFloat(ev, del);
	return ev;
}
