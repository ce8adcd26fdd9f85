// KXStarSystemBody.cpp
#include "KXStarSystemBody.h"

#include "KX/KXBodyHalo.h"
#include "KX/KXStarSystemManager.h"
#include "VYX.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"

#include <GL/gl.h>

KXStarSystemBody::KXStarSystemBody(VYX* vyx, KXStarSystemManager* systemManager)
	: vyx(vyx)
	, systemManager(systemManager)
{
}

KXStarSystemBody::~KXStarSystemBody() = default;

void KXStarSystemBody::setBodyObject(VYXObject* o)
{
	// reset deletes any object set before.
	bodyObject.reset(o);
}

VYXObject* KXStarSystemBody::getBodyObject()
{
	// Bound on every call because the models are shared between bodies and another body may have
	// bound its texture last.
	bindTexture(bodyObject.get(), bodyTexture);
	return bodyObject.get();
}

void KXStarSystemBody::setBodyObjectMedres(VYXObject* o)
{
	bodyObjectMedres.reset(o);
}

void KXStarSystemBody::setBodyObjectLowres(VYXObject* o)
{
	bodyObjectLowres.reset(o);
}

void KXStarSystemBody::setRingObject(VYXObject* o)
{
	ringObject.reset(o);
}

point3df KXStarSystemBody::getPosition() const
{
	// Before an object is set, the place is worked out from the stored offsets instead.
	return bodyObject ? *bodyObject->getPos() : bodyPos + origin;
}

KXStarSystemBody* KXStarSystemBody::getSubBody(int i) const
{
	return (i >= 0 && i < getNumSubBodies()) ? bodyList[i].get() : nullptr;
}

void KXStarSystemBody::addSubBody(KXStarSystemBody* moon)
{
	bodyList.emplace_back(moon);
}

void KXStarSystemBody::bindTexture(const VYXObject* o, VYXTexture* t) const
{
	if (!o || !t)
	{
		return;
	}
	// The model is found by the object's model id; with no such model nothing is bound.
	VYXModel* model = vyx->getModels()->getModel(o->getModel());
	if (model)
	{
		model->setTexture(t);
	}
}

void KXStarSystemBody::move(float dt)
{
	// dt is in seconds and the speeds are in degrees per second, so both angles advance by speed
	// times dt and stay wrapped by clampAngle.
	float travel = orbitalSpeed * dt;
	orbitalAngle = clampAngle(orbitalAngle + travel);
	float turn = rotationSpeed * dt;
	rotationAngle = clampAngle(rotationAngle + turn);
	// The point at radius orbit from origin, turned orbitalAngle about the vertical axis.
	point3df p = rotate({0.0f, 0.0f, orbit}, vec_y, orbitalAngle) + origin;
	point3df place = bodyPos + p;
	if (bodyObject)
	{
		bodyObject->getAngle()->y = rotationAngle;
		bodyObject->setPos(place);
	}
	if (ringObject)
	{
		// One face of the ring stays towards the orbit centre.
		ringObject->getAngle()->y = getAngleY(origin, place);
		ringObject->setPos(place);
	}
	for (auto& moon : bodyList)
	{
		// Moons take p, the orbit point without bodyPos, as their origin, so a moon adds only its
		// own bodyPos.
		moon->setOrigin(p);
		moon->move(dt);
	}
}

void KXStarSystemBody::process(float ms)
{
	move(ms / 1000.0f);
}

void KXStarSystemBody::advanceState(unsigned int seconds)
{
	move(static_cast<float>(seconds));
}

int KXStarSystemBody::getDetailLevel(point3df eye) const
{
	float d = distance(eye, getPosition());
	// Worked values: distance 1500 gives 1, 2500 gives 2, exactly 2000 gives 1 and exactly 1000
	// gives 0.
	if (d > MEDIUM_DETAIL_RANGE)
	{
		return 2;
	}
	return d > FULL_DETAIL_RANGE ? 1 : 0;
}

VYXObject* KXStarSystemBody::objectForLevel(int level) const
{
	// Level 0, or a missing detail object, falls back to the main object.
	VYXObject* detail = level == 2 ? bodyObjectLowres.get() : level == 1 ? bodyObjectMedres.get() : nullptr;
	if (!detail)
	{
		return bodyObject.get();
	}
	// Copies from the main object on every call, so the detail object is drawn with the state that
	// move gave the main object.
	detail->copyProperties(bodyObject.get());
	return detail;
}

float KXStarSystemBody::getHaloSize(point3df eye, float cameraAngleX) const
{
	if (!bodyHalo || !bodyObject)
	{
		return 0.0f;
	}
	const point3df scale = *bodyObject->getScale();
	if (bodyType == BODY_STAR)
	{
		// A star's halo is its halo scale times its z scale, with neither the rim widening nor the
		// 1.04 factor.
		return scale.z * bodyHalo->getHaloScale();
	}
	// Big bodies seen from low over the plane get a wider rim, so that their
	// glow still clears the limb when the eye looks along the surface.
	float extra = 0.0f;
	if (scale.x > 50.0f)
	{
		point3df pos = getPosition();
		// Horizontal distance from the eye to the body, ignoring height.
		float h = distance(eye, {pos.x, eye.y, pos.z});
		float a = getAngleX({0.0f, 0.0f, -h}, {0.0f, pos.y, 0.0f});
		if (a > 180.0f)
		{
			a = 360.0f - a;
		}
		// With a = 30 and cameraAngleX = 10, extra is 0.55 × 20 / 90, about 0.12.
		a = 90.0f - a;
		if (a > cameraAngleX)
		{
			extra = 0.55f * ((a - cameraAngleX) / 90.0f);
		}
	}
	float size = bodyHalo->getHaloScale() + extra;
	return 1.04f * size * scale.z;
}

void KXStarSystemBody::drawHalo(point3df eye) const
{
	const point3df pos = getPosition();
	const float s = getHaloSize(eye, vyx->getCamera()->getAngle()->x);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	// Starts from identity and the camera alone, so the halo is placed in world space whatever the
	// current modelview holds.
	glLoadIdentity();
	vyx->cameraTransform();
	glTranslatef(pos.x, pos.y, pos.z);
	vyx->billboardTransform(pos * -1.0f);
	glScalef(s, s, s);
	if (bodyHalo->isGlowHalo())
	{
		glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		bodyHalo->draw();
	}
	else
	{
		glColor4f(albedoColor.r, albedoColor.g, albedoColor.b, 0.25f);
		glBlendFunc(GL_DST_COLOR, GL_ONE);
		bodyHalo->draw();
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		bodyHalo->draw();
	}
	// Puts back the usual blending, lighting and depth test for the draws that follow.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
}

void KXStarSystemBody::drawSpaceFlight()
{
	if (bodyObject)
	{
		// The eye is the camera position negated.
		const point3df eye = *vyx->getCamera()->getPos() * -1.0f;
		VYXObject* drawn = objectForLevel(getDetailLevel(eye));
		bindTexture(drawn, bodyTexture);
		vyx->drawObject(drawn, true);
		if (bodyHalo)
		{
			drawHalo(eye);
		}
		if (ringObject)
		{
			ringObject->setIgnoreLights(false);
			bindTexture(ringObject.get(), ringTexture);
			vyx->drawObject(ringObject.get(), true);
		}
	}
	for (auto& moon : bodyList)
	{
		moon->drawSpaceFlight();
	}
}

void KXStarSystemBody::drawSystemMap()
{
	// Bodies with no orbit radius, such as a star at the centre, get no orbit line.
	if (orbit > 0.0f)
	{
		glLoadIdentity();
		systemManager->mapTransform();
		glDisable(GL_LIGHTING);
		glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
		// The circle is centred on the origin, lifted to the body's bodyPos height.
		glTranslatef(origin.x, bodyPos.y + origin.y, origin.z);
		glScalef(orbit, orbit, orbit);
		drawUnitCircle();
		glEnable(GL_LIGHTING);
	}
	if (bodyObject)
	{
		// Uses the medium object when there is one, otherwise the main object.
		VYXObject* drawn = bodyObjectMedres ? objectForLevel(1) : bodyObject.get();
		bindTexture(drawn, bodyTexture);
		glLoadIdentity();
		systemManager->mapTransform();
		vyx->drawObject(drawn, false);
		if (ringObject)
		{
			ringObject->setIgnoreLights(false);
			bindTexture(ringObject.get(), ringTexture);
			// Each draw starts again from identity and the map transform.
			glLoadIdentity();
			systemManager->mapTransform();
			vyx->drawObject(ringObject.get(), false);
		}
	}
	for (auto& moon : bodyList)
	{
		moon->drawSystemMap();
	}
}
