// VYXEventQueue.h
// Timed events that move, turn and fade scene objects and the camera.
#pragma once

#include "VYXEvent.h"
#include "primitives.h"

#include <memory>
#include <vector>

class VYX;
class VYXObject;

// Capacity steps of the event list.
constexpr int VYX_EVENTS_MALLOC_INCR = 128;

// Owns the events added to it (with their value items) and advances them all
// from the frame time; an event that ends is removed at once. Main thread only.
//
// The items each kind carries, after the scene object (VYX_OBJECT) first:
//   EV_OBJECT_MOVE       velocity (point3df, units/s), life (float s)
//   EV_OBJECT_ROTATE     axis vector (point3df), rate (float), own delay (float s), life (float s)
//   EV_OBJECT_ALPHA      end alpha (float), rate (float alpha/s), own delay (float s)
//   EV_OBJECT_MOVE_TO    destination (point3df), speed (float units/s)
//   EV_OBJECT_ROTATE_TO  axis vector (point3df), rate (float), end z angle (float degrees), increment (float)
// An event of these kinds without those items is left untouched by process.
class VYXEventQueue
{
public:
	VYXEventQueue();
	virtual ~VYXEventQueue();
	VYXEventQueue(const VYXEventQueue&) = delete;
	VYXEventQueue& operator=(const VYXEventQueue&) = delete;

	// Takes ownership of ev and gives it the next uid (0, 1, 2 ... per queue).
	void addEvent(VYXEvent* ev);
	// The queued event with that uid, or null.
	VYXEvent* getEvent(int uid) const;
	// Deletes the queued event with that uid; the rest keep their order.
	void delEvent(int uid);
	// Deletes every event; uids start again from 0.
	void clearEvents();
	int size() const;

	// Advances every event by elapsed milliseconds; nothing at all for 0.
	void process(int elapsed);

	// Event builders: each returns a new event for the caller to queue with
	// addEvent. The scene is used only to find the camera or the named object;
	// the builders that take a name return null when the scene has no object
	// of that name. Angles in degrees, rates per second, times in seconds.
	static VYXEvent* move_camera_macro(VYX* scene, point3df vel, float moveLife);
	static VYXEvent* move_object_macro(VYX* scene, VYXObject* obj, point3df vel, float moveLife);
	static VYXEvent* move_object_to_macro(VYX* scene, VYXObject* obj, point3df dest, float velocity);
	static VYXEvent* rotate_obj_to_macro(VYX* scene, VYXObject* obj, point3df vec, float angleRate, float end);
	static VYXEvent* rotate_obj_macro(VYX* scene, VYXObject* obj, point3df vec, float angleRate, float del,
									  float lif);
	static VYXEvent* rotate_obj_macro(VYX* scene, const char* name, point3df vec, float angleRate, float del,
									  float lif);
	// Sets the named object's alpha to 0 at once; the event fades it up to 1
	// at alpharate per second after del seconds.
	static VYXEvent* alpha_obj_macro(VYX* scene, const char* name, float del, float alpharate);

private:
	// Destroys and deletes the event at index i, closing the gap.
	void removeAt(size_t i);

	std::vector<std::unique_ptr<VYXEvent>> eventList;
	int curUID;
};
