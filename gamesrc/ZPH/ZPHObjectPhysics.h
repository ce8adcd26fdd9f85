// ZPHObjectPhysics.h
// The physics glue: one Box2D world in which the ships of the current star
// system fly and bump into each other and into the station hitboxes.
#pragma once

#include "primitives.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class VYXBox2DHitbox;
class VYXObject;

// Created once by the flight manager and handed to the game manager
// (getPhysicsManager). process() runs every frame in which the world runs and
// steps the world in fixed 1/60 s steps; ships hand in their thrust as an
// acceleration each frame, and everything that needs a ship's velocity reads
// it here.
//
// The flight plane is the world's x-z plane: a body at (x, y) is the object at
// (x, <its own y>, z). Every body carries the VYXObject it moves as its user
// data; objects are borrowed and stay with their owners. A registered object
// (a ship) has one dynamic circle body and an entry holding its acceleration
// and speed limit. A station is not registered: each quad of its hitbox is a
// body of its own carrying the station's object, with speed limit 0.
// Main thread only.
class ZPHObjectPhysics
{
public:
	// The flight plane's extent: no body lies further from the star than this
	// on either axis (units). Positions, speeds and accelerations beyond it,
	// or not finite, never reach Box2D.
	static constexpr float MAX_COORDINATE = 1.0e7f;
	// The largest ship radius and hitbox corner offset, in units.
	static constexpr float MAX_BODY_SIZE = 1.0e5f;

	// Gravity (0, 0), sleeping allowed, continuous physics on, forces kept
	// until process() clears them.
	ZPHObjectPhysics();
	virtual ~ZPHObjectPhysics();
	ZPHObjectPhysics(const ZPHObjectPhysics&) = delete;
	ZPHObjectPhysics& operator=(const ZPHObjectPhysics&) = delete;

	// Registers a ship: a dynamic circle body of the given radius (density 1,
	// friction 0.2, restitution 0.2) at rest at (o.x, o.z), acceleration a and
	// speed limit maxv (units/s). v and mass are not used: the body starts at
	// rest and its mass follows from its area. An object that already has a
	// body loses that body, and its entry is replaced in place. An object
	// outside the flight plane (or not finite), or a radius outside 0 to
	// MAX_BODY_SIZE, is left out with a message: no body, no entry.
	void addObject(VYXObject* o, point3df v, point3df a, float maxv, float radius, float mass);
	// Destroys o's body and drops its entry (later entries keep their order).
	void delObject(VYXObject* o);

	// One body per quad of the hitbox, all at (pos.x, pos.z) turned by -angle
	// degrees, fixed rotation, carrying o; static, or dynamic with isDynamic.
	// A quad with fewer than three distinct corners or no area is skipped with
	// a message, and so is a quad with a corner beyond MAX_BODY_SIZE; a
	// position outside the flight plane leaves the whole hitbox out.
	void addStaticHitbox(const VYXBox2DHitbox* hitbox, VYXObject* o, float angle, point3df pos, bool isDynamic);
	// Destroys every body that carries o.
	void delStaticHitbox(VYXObject* o);
	// Moves every body of o to (o.x, o.z) turned by -(o's y angle) degrees;
	// bodies stay where they are while o lies outside the flight plane.
	void updateStaticHitbox(VYXObject* o);
	// Moves every body of o to (o.x, o.z), keeping each body's angle; bodies
	// stay where they are, with a message, while o lies outside the plane.
	void updateObjectPosition(VYXObject* o);

	// Stores a for a registered o and, once per step period, applies it as a
	// force that accelerates the body by exactly (a.x, a.z) (waking it). An
	// acceleration that is not finite or beyond MAX_COORDINATE is refused.
	void setObjectAcceleration(VYXObject* o, point3df a);
	// Velocities in units/s as (vx, 0, vz); without a body: nothing, the zero
	// vector, 0. A velocity that is not finite or beyond MAX_COORDINATE is
	// refused with a message.
	void setObjectVelocity(VYXObject* o, point3df v);
	point3df getObjectVelocity(const VYXObject* o) const;
	float getObjectVelocityLength(const VYXObject* o) const;
	// The stored acceleration and speed limit; zero when o is not registered.
	point3df getObjectAcceleration(const VYXObject* o) const;
	void setObjectMaxVelocity(VYXObject* o, float v);
	float getObjectMaxVelocity(const VYXObject* o) const;

	// elapsed in milliseconds. Runs as many 1/60 s steps as the owed time
	// allows (none under 1/60 s), writes the bodies' positions back to their
	// objects and clamps every body to its speed limit after each step, then
	// clears the forces.
	void process(float elapsed);

	// Registered objects, and all bodies of the world.
	int getNumObjects() const { return static_cast<int>(entries.size()); }
	int getNumBodies() const { return world->GetBodyCount(); }

private:
	struct Entry
	{
		VYXObject* obj;
		point3df accel;
		bool accelApplied;
		float maxvel;
	};

	// The first body of the world's list carrying o, or null.
	b2Body* findBody(const VYXObject* o) const;
	// The entry index of o, or -1.
	int findEntry(const VYXObject* o) const;
	// Writes each body's position to its object and applies the speed limits.
	void syncBodies();

	std::unique_ptr<b2World> world;
	std::vector<Entry> entries;
	float timeSinceLastSimulation = 0.0f;
};
