// ZPHTrailManager.cpp
// Trail points, their fading and drift, and the two ribbons drawn per trail.
#include "ZPHTrailManager.h"

#include "VYX.h"

#include <GL/gl.h>

#include <cstdlib>

namespace
{
const float FADE_SECONDS = 5.0f;
} // namespace

// The scratch buffers hold two vertices per point of the longest trail: 2 x 64 x 3 floats of
// position and 2 x 64 x 4 of colour. They are never resized, so the data pointers draw hands to GL
// stay valid.
ZPHTrailManager::ZPHTrailManager(VYX* c)
	: vyx(c)
	, ptBuffer(2 * MAX_TRAIL_LENGTH * 3)
	, colorBuffer(2 * MAX_TRAIL_LENGTH * 4)
{
}

ZPHTrailManager::~ZPHTrailManager() = default;

int ZPHTrailManager::findSlot(int uid) const
{
	// -1 marks a free slot, so it must never match a slot.
	if (uid == -1)
	{
		return -1;
	}
	for (size_t i = 0; i < trails.size(); i++)
	{
		if (trails[i].uid == uid)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

ZPHTrailManager::Trail* ZPHTrailManager::find(int uid)
{
	int n = findSlot(uid);
	return n >= 0 ? &trails[n] : nullptr;
}

const ZPHTrailManager::Trail* ZPHTrailManager::find(int uid) const
{
	int n = findSlot(uid);
	return n >= 0 ? &trails[n] : nullptr;
}

int ZPHTrailManager::addTrail(float alphaDelta)
{
	// Draws again until rand gives an id that no live slot holds. rand never returns a negative
	// value, so the id cannot be the free-slot marker -1.
	int uid = std::rand();
	while (findSlot(uid) >= 0)
	{
		uid = std::rand();
	}
	Trail* slot = nullptr;
	// The first freed slot is reused before the vector grows, so the vector never shrinks.
	for (Trail& trail : trails)
	{
		if (trail.uid == -1)
		{
			slot = &trail;
			break;
		}
	}
	if (!slot)
	{
		trails.emplace_back();
		slot = &trails.back();
	}
	// A reused slot keeps its old points; its length of 0 hides them.
	slot->uid = uid;
	slot->length = 0;
	slot->alphaDelta = alphaDelta;
	slot->visible = true;
	slot->fadeTimer = -1.0f;
	return uid;
}

void ZPHTrailManager::addToTrail(int t, float a, float w, point3df pt, point3df pv, point3df cl, float al)
{
	Trail* trail = find(t);
	if (!trail)
	{
		return;
	}
	// Once the trail is full, length stays at 64 and the shift below overwrites the oldest point.
	if (trail->length < MAX_TRAIL_LENGTH)
	{
		trail->length++;
	}
	// Moves every point one place towards the tail. It starts from the tail end so each copy reads
	// a value that has not yet been overwritten.
	for (int i = trail->length - 1; i >= 1; i--)
	{
		trail->color[i] = trail->color[i - 1];
		trail->pos[i] = trail->pos[i - 1];
		trail->angle[i] = trail->angle[i - 1];
		trail->width[i] = trail->width[i - 1];
		trail->alpha[i] = trail->alpha[i - 1];
		trail->vel[i] = trail->vel[i - 1];
	}
	trail->color[0] = cl;
	trail->pos[0] = pt;
	trail->angle[0] = a;
	trail->width[0] = w;
	trail->alpha[0] = al;
	trail->vel[0] = pv;
}

void ZPHTrailManager::addToTrail(int t, float a, float w, point3df p, point3df pv, float r, float g, float b, float al)
{
	addToTrail(t, a, w, p, pv, point3df{r, g, b}, al);
}

void ZPHTrailManager::setTrailVisible(int t, bool v)
{
	if (Trail* trail = find(t))
	{
		trail->visible = v;
	}
}

void ZPHTrailManager::clearTrail(int uid)
{
	if (Trail* trail = find(uid))
	{
		trail->length = 0;
	}
}

void ZPHTrailManager::fadeTrail(int uid)
{
	if (Trail* trail = find(uid))
	{
		// A second call restarts the countdown from 5 s.
		trail->fadeTimer = FADE_SECONDS;
	}
}

void ZPHTrailManager::delTrail(int uid)
{
	if (Trail* trail = find(uid))
	{
		trail->length = 0;
		trail->visible = false;
		trail->uid = -1;
	}
}

int ZPHTrailManager::getTrailLength(int uid) const
{
	const Trail* trail = find(uid);
	return trail ? trail->length : 0;
}

void ZPHTrailManager::process(float elapsed)
{
	// elapsed arrives in milliseconds. For example, alphaDelta 0.5 over 16 ms takes 0.008 alpha
	// off each point.
	const float dt = elapsed / 1000.0f;
	for (Trail& trail : trails)
	{
		if (trail.uid == -1)
		{
			continue;
		}
		// A negative timer means no fade is pending. When the timer runs out the trail is emptied,
		// but it keeps its id and slot.
		if (trail.fadeTimer >= 0.0f)
		{
			trail.fadeTimer -= dt;
			if (trail.fadeTimer <= 0.0f)
			{
				trail.fadeTimer = -1.0f;
				trail.length = 0;
			}
		}
		// From the tail, so every faded point at the tail goes in one pass.
		for (int i = trail.length - 1; i >= 0; i--)
		{
			trail.alpha[i] -= trail.alphaDelta * dt;
			trail.pos[i] = trail.pos[i] + trail.vel[i] * dt;
			// Only the current last point can be removed. A faded point with a brighter one behind
			// it stays until the points behind it have gone.
			if (trail.alpha[i] <= 0.0f && i == trail.length - 1)
			{
				trail.length--;
			}
		}
	}
}

int ZPHTrailManager::fillRibbon(int uid, bool upright, float* pts, float* colors) const
{
	const Trail* trail = find(uid);
	return trail ? fillRibbon(*trail, upright, pts, colors) : 0;
}

int ZPHTrailManager::fillRibbon(const Trail& trail, bool upright, float* pts, float* colors) const
{
	if (!trail.visible || trail.length < 2)
	{
		return 0;
	}
	for (int i = 0; i < trail.length; i++)
	{
		// The upright ribbon spreads along world y. The flat one turns a half-width on the z axis
		// about y by the point's heading.
		const point3df side = upright ? point3df{0.0f, trail.width[i], 0.0f}
									  : rotate({0.0f, 0.0f, trail.width[i]}, vec_y, trail.angle[i]);
		const point3df a = trail.pos[i] + side;
		const point3df b = trail.pos[i] - side;
		// Both corners take the point's colour and alpha. Interleaving them alternates the two
		// sides, so a triangle strip forms a band.
		const point3df corners[2] = {a, b};
		for (int k = 0; k < 2; k++)
		{
			const int v = 2 * i + k;
			pts[3 * v] = corners[k].x;
			pts[3 * v + 1] = corners[k].y;
			pts[3 * v + 2] = corners[k].z;
			colors[4 * v] = trail.color[i].x;
			colors[4 * v + 1] = trail.color[i].y;
			colors[4 * v + 2] = trail.color[i].z;
			colors[4 * v + 3] = trail.alpha[i];
		}
	}
	// For example, 3 points fill 6 vertices and draw 4, which leaves the oldest pair undrawn.
	return 2 * (trail.length - 1);
}

void ZPHTrailManager::draw() const
{
	// Additive blending with depth writes off lets overlapping ribbons brighten rather than hide
	// each other. The end of draw restores lighting, normal blending and depth writes.
	glDepthMask(GL_FALSE);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glLoadIdentity();
	if (vyx)
	{
		vyx->cameraTransform();
	}
	glDisable(GL_LIGHTING);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glBindTexture(GL_TEXTURE_2D, 0);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	// The pointers are set once. Each fillRibbon call then rewrites the same storage before its
	// glDrawArrays call.
	glVertexPointer(3, GL_FLOAT, 0, ptBuffer.data());
	glColorPointer(4, GL_FLOAT, 0, colorBuffer.data());
	for (const Trail& trail : trails)
	{
		if (trail.uid == -1)
		{
			continue;
		}
		// Every live trail is filled twice, flat first and then upright, and each ribbon is drawn
		// when it has 2 points or more.
		for (bool upright : {false, true})
		{
			int count = fillRibbon(trail, upright, ptBuffer.data(), colorBuffer.data());
			if (count > 0)
			{
				glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
			}
		}
	}
	glDisableClientState(GL_COLOR_ARRAY);
	glLoadIdentity();
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glDepthMask(GL_TRUE);
}
