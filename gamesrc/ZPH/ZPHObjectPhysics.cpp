// ZPHObjectPhysics.cpp
// The Box2D world of the flight plane: ship bodies, station hitbox bodies, the
// fixed-step catch-up and the speed limits.
#include "ZPHObjectPhysics.h"

#include "VYXBox2DHitbox.h"
#include "VYXObject.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{
// One world step; the owed time and the step are both single precision, so a
// 50 ms frame runs two steps, not three.
const float STEP_SECONDS = 1.0f / 60.0f;
const int VELOCITY_ITERATIONS = 10;
const int POSITION_ITERATIONS = 8;
const float DENSITY = 1.0f;
const float FRICTION = 0.2f;
const float RESTITUTION = 0.2f;
const float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// Game units are Box2D metres: the flight plane's (x, z) is the world's (x, y).
b2Vec2 toWorld(float x, float z)
{
	return b2Vec2(x, z);
}

b2Vec2 toWorld(point2df p)
{
	return b2Vec2(p.x, p.y);
}

point3df fromWorldVelocity(const b2Vec2& v)
{
	return {v.x, 0.0f, v.y};
}

VYXObject* objectOf(b2Body* body)
{
	return reinterpret_cast<VYXObject*>(body->GetUserData().pointer);
}

float bodyAngle(float yawDegrees)
{
	return -yawDegrees * DEG_TO_RAD;
}

// Whether a plane position or vector can go to Box2D: finite, and within
// limit on both axes.
bool withinPlane(float x, float z, float limit)
{
	return std::fabs(x) <= limit && std::fabs(z) <= limit;
}

bool withinPlane(const point3df& p)
{
	return withinPlane(p.x, p.z, ZPHObjectPhysics::MAX_COORDINATE);
}

// Box2D's polygon needs three corners that do not weld together (closer than
// half a linear slop) and a hull with area.
bool isUsableQuad(const quad2df& q)
{
	const b2Vec2 corners[4] = {toWorld(q.v1), toWorld(q.v2), toWorld(q.v3), toWorld(q.v4)};
	for (const b2Vec2& c : corners)
	{
		if (!withinPlane(c.x, c.y, ZPHObjectPhysics::MAX_BODY_SIZE))
		{
			return false;
		}
	}
	const float weld = 0.5f * b2_linearSlop;
	int distinct = 0;
	for (int i = 0; i < 4; i++)
	{
		bool unique = true;
		for (int j = 0; j < i; j++)
		{
			if (b2DistanceSquared(corners[i], corners[j]) < weld * weld)
			{
				unique = false;
			}
		}
		distinct += unique ? 1 : 0;
	}
	float largestArea = 0.0f;
	for (int i = 0; i < 4; i++)
	{
		for (int j = i + 1; j < 4; j++)
		{
			for (int k = j + 1; k < 4; k++)
			{
				float area = 0.5f * std::fabs(b2Cross(corners[j] - corners[i], corners[k] - corners[i]));
				largestArea = std::fmax(largestArea, area);
			}
		}
	}
	return distinct >= 3 && largestArea > b2_linearSlop * b2_linearSlop;
}
} // namespace

ZPHObjectPhysics::ZPHObjectPhysics()
	: world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f)))
{
	world->SetAllowSleeping(true);
	world->SetContinuousPhysics(true);
	world->SetAutoClearForces(false);
}

// The world destroys every body with itself; the objects stay with their owners.
ZPHObjectPhysics::~ZPHObjectPhysics() = default;

b2Body* ZPHObjectPhysics::findBody(const VYXObject* o) const
{
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		if (objectOf(body) == o)
		{
			return body;
		}
	}
	return nullptr;
}

int ZPHObjectPhysics::findEntry(const VYXObject* o) const
{
	for (size_t i = 0; i < entries.size(); i++)
	{
		if (entries[i].obj == o)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

void ZPHObjectPhysics::addObject(VYXObject* o, point3df v, point3df a, float maxv, float radius, float mass)
{
	if (!o)
	{
		return;
	}
	if (!withinPlane(*o->getPos()) || !(radius > 0.0f && radius <= MAX_BODY_SIZE))
	{
		std::printf("addObject: a ship at (%g, %g) of radius %g is outside the flight plane, left out\n",
					o->getPos()->x, o->getPos()->z, radius);
		return;
	}
	// A second body for the same object would outlive delObject and keep
	// pointing at the object after its owner deleted it.
	if (b2Body* old = findBody(o))
	{
		old->GetUserData().pointer = 0;
		world->DestroyBody(old);
	}
	const Entry entry = {o, a, false, maxv};
	int existing = findEntry(o);
	if (existing >= 0)
	{
		entries[existing] = entry;
	}
	else
	{
		entries.push_back(entry);
	}

	b2BodyDef def;
	def.type = b2_dynamicBody;
	def.position = toWorld(o->getPos()->x, o->getPos()->z);
	def.userData.pointer = reinterpret_cast<std::uintptr_t>(o);
	b2Body* body = world->CreateBody(&def);

	b2CircleShape circle;
	circle.m_radius = radius;
	b2FixtureDef fixture;
	fixture.shape = &circle;
	fixture.density = DENSITY;
	fixture.friction = FRICTION;
	fixture.restitution = RESTITUTION;
	body->CreateFixture(&fixture);
}

void ZPHObjectPhysics::delObject(VYXObject* o)
{
	if (b2Body* body = findBody(o))
	{
		body->GetUserData().pointer = 0;
		world->DestroyBody(body);
	}
	int n = findEntry(o);
	if (n >= 0)
	{
		entries.erase(entries.begin() + n);
	}
}

void ZPHObjectPhysics::addStaticHitbox(const VYXBox2DHitbox* hitbox, VYXObject* o, float angle, point3df pos,
									   bool isDynamic)
{
	if (!hitbox)
	{
		return;
	}
	std::printf("Adding Static Hitbox : %i quads\n", hitbox->getNumQuads());
	if (!withinPlane(pos) || !std::isfinite(angle))
	{
		std::printf("addStaticHitbox: a station at (%g, %g) turned %g degrees is outside the flight plane, left out\n",
					pos.x, pos.z, angle);
		return;
	}
	for (int n = 0; n < hitbox->getNumQuads(); n++)
	{
		const quad2df q = hitbox->getQuad(n);
		if (!isUsableQuad(q))
		{
			std::printf("addStaticHitbox: quad %i has no area or a corner out of reach, skipped\n", n);
			continue;
		}
		b2BodyDef def;
		def.type = isDynamic ? b2_dynamicBody : b2_staticBody;
		def.position = toWorld(pos.x, pos.z);
		def.angle = bodyAngle(angle);
		def.fixedRotation = true;
		def.userData.pointer = reinterpret_cast<std::uintptr_t>(o);
		b2Body* body = world->CreateBody(&def);

		const b2Vec2 corners[4] = {toWorld(q.v1), toWorld(q.v2), toWorld(q.v3), toWorld(q.v4)};
		b2PolygonShape polygon;
		polygon.Set(corners, 4);
		b2FixtureDef fixture;
		fixture.shape = &polygon;
		fixture.density = DENSITY;
		fixture.friction = FRICTION;
		fixture.restitution = RESTITUTION;
		body->CreateFixture(&fixture);
	}
}

void ZPHObjectPhysics::delStaticHitbox(VYXObject* o)
{
	b2Body* body = world->GetBodyList();
	while (body)
	{
		b2Body* next = body->GetNext();
		if (objectOf(body) == o)
		{
			body->GetUserData().pointer = 0;
			world->DestroyBody(body);
		}
		body = next;
	}
}

void ZPHObjectPhysics::updateStaticHitbox(VYXObject* o)
{
	// Called every frame: an object out of the plane would print every frame.
	if (!o || !withinPlane(*o->getPos()) || !std::isfinite(o->getAngle()->y))
	{
		return;
	}
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		if (objectOf(body) == o)
		{
			body->SetTransform(toWorld(o->getPos()->x, o->getPos()->z), bodyAngle(o->getAngle()->y));
		}
	}
}

void ZPHObjectPhysics::updateObjectPosition(VYXObject* o)
{
	if (!o || !withinPlane(*o->getPos()))
	{
		std::printf("updateObjectPosition: (%g, %g) is outside the flight plane, the body stays\n",
					o ? o->getPos()->x : 0.0f, o ? o->getPos()->z : 0.0f);
		return;
	}
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		if (objectOf(body) == o)
		{
			body->SetTransform(toWorld(o->getPos()->x, o->getPos()->z), body->GetAngle());
		}
	}
}

void ZPHObjectPhysics::setObjectAcceleration(VYXObject* o, point3df a)
{
	if (!withinPlane(a))
	{
		return;
	}
	int n = findEntry(o);
	if (n >= 0)
	{
		entries[n].accel = a;
	}
	b2Body* body = findBody(o);
	if (!body || n < 0 || entries[n].accelApplied)
	{
		return;
	}
	// The first acceleration of a step period holds until the forces are
	// cleared; a sleeping ship must wake to feel it.
	entries[n].accelApplied = true;
	const float m = body->GetMass();
	body->ApplyForce(b2Vec2(a.x * m, a.z * m), body->GetWorldCenter(), true);
}

void ZPHObjectPhysics::setObjectVelocity(VYXObject* o, point3df v)
{
	if (!withinPlane(v))
	{
		std::printf("setObjectVelocity: (%g, %g) is not a speed, refused\n", v.x, v.z);
		return;
	}
	if (b2Body* body = findBody(o))
	{
		body->SetLinearVelocity(toWorld(v.x, v.z));
	}
}

point3df ZPHObjectPhysics::getObjectVelocity(const VYXObject* o) const
{
	const b2Body* body = findBody(o);
	return body ? fromWorldVelocity(body->GetLinearVelocity()) : vec_zero;
}

float ZPHObjectPhysics::getObjectVelocityLength(const VYXObject* o) const
{
	const b2Body* body = findBody(o);
	return body ? body->GetLinearVelocity().Length() : 0.0f;
}

point3df ZPHObjectPhysics::getObjectAcceleration(const VYXObject* o) const
{
	int n = findEntry(o);
	return n >= 0 ? entries[n].accel : vec_zero;
}

void ZPHObjectPhysics::setObjectMaxVelocity(VYXObject* o, float v)
{
	int n = findEntry(o);
	if (n >= 0)
	{
		entries[n].maxvel = v;
	}
}

float ZPHObjectPhysics::getObjectMaxVelocity(const VYXObject* o) const
{
	int n = findEntry(o);
	return n >= 0 ? entries[n].maxvel : 0.0f;
}

void ZPHObjectPhysics::process(float elapsed)
{
	timeSinceLastSimulation += elapsed / 1000.0f;
	if (timeSinceLastSimulation < STEP_SECONDS)
	{
		return;
	}
	while (timeSinceLastSimulation >= STEP_SECONDS)
	{
		world->Step(STEP_SECONDS, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
		timeSinceLastSimulation -= STEP_SECONDS;
		syncBodies();
	}
	// The forces of this frame acted through all of its steps; the ships set
	// them again next frame.
	world->ClearForces();
	for (Entry& entry : entries)
	{
		entry.accelApplied = false;
	}
}

void ZPHObjectPhysics::syncBodies()
{
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		VYXObject* o = objectOf(body);
		if (!o)
		{
			continue;
		}
		const b2Vec2 p = body->GetPosition();
		o->setPos(p.x, o->getPos()->y, p.y);
		// Hitbox bodies have no entry, so a limit of 0 stops a pushed station.
		const b2Vec2 v = body->GetLinearVelocity();
		const float speed = v.Length();
		const float limit = getObjectMaxVelocity(o);
		if (speed > limit)
		{
			body->SetLinearVelocity((limit / speed) * v);
		}
	}
}
