// ZPHDustManager.cpp
// Dust motes: their streaks, spawning and drawing.
#include "ZPHDustManager.h"

#include "VYX.h"
#include "VYXObject.h"
#include "ZPHObjectPhysics.h"
#include "zphhelper.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Greatest distance from the ship, on the flight plane, at which a mote spawns.
const float SPAWN_RADIUS = 35.0f;
const float START_ALPHA = 0.65f;
} // namespace

// The strip buffers hold one mote of up to 8 points. The segment buffers hold all 128 motes at 14
// segment ends each.
ZPHDustManager::ZPHDustManager(VYX* c, ZPHObjectPhysics* op)
	: vyx(c)
	, physics(op)
	, motes(NUM_MOTES)
	, stripPoints(MOTE_MAX_LENGTH * 3)
	, stripColours(MOTE_MAX_LENGTH * 4)
	, ptBuffer(NUM_MOTES * SEGMENT_POINTS * 3)
	, colorBuffer(NUM_MOTES * SEGMENT_POINTS * 4)
{
}

ZPHDustManager::~ZPHDustManager() = default;

void ZPHDustManager::process(float elapsed)
{
	processAround(effectPlayerObject(), elapsed);
}

void ZPHDustManager::processAround(const VYXObject* player, float elapsed)
{
	const float dt = elapsed / 1000.0f;
	// The dust drifts against the ship's motion.
	const point3df m = player && physics ? physics->getObjectVelocity(player) * -1.0f : vec_zero;
	for (Mote& mote : motes)
	{
		if (!mote.active)
		{
			continue;
		}
		// A new mote gains one point per processing until it reaches 8, so its tail grows over its
		// first steps.
		if (mote.length < MOTE_MAX_LENGTH)
		{
			mote.length += 1.0f;
		}
		// The head is worked out before the shift. The shift then copies from the tail toward the
		// head, so each point is read before it is overwritten. With length 3: points[2] takes
		// points[1], points[1] takes points[0], then points[0] takes the new head.
		const point3df head = mote.points[0] + m * dt;
		for (int j = static_cast<int>(mote.length) - 1; j >= 1; j--)
		{
			mote.points[j] = mote.points[j - 1];
		}
		mote.points[0] = head;
		// alpha falls by rate per second. At START_ALPHA 0.65 and rate 1, a mote lives 0.65
		// seconds.
		mote.alpha -= mote.rate * dt;
		if (mote.alpha <= 0.0f)
		{
			mote.active = false;
		}
	}
	if (player)
	{
		spawn(player);
	}
}

void ZPHDustManager::spawn(const VYXObject* player)
{
	// Between 1 and 10 motes are wanted. The scan takes the first free slots, so fewer spawn when
	// fewer slots are free.
	const int wanted = std::rand() % 10 + 1;
	int made = 0;
	for (int i = 0; i < NUM_MOTES && made < wanted; i++)
	{
		Mote& mote = motes[i];
		if (mote.active)
		{
			continue;
		}
		float r1 = randUnit();
		float r2 = randUnit();
		// Two random values mapped onto x and z with y 0 give a direction on the flight plane.
		const point3df direction = normal3d({2.0f * r1 - 1.0f, 0.0f, 2.0f * r2 - 1.0f});
		point3df at = *player->getPos() + direction * (SPAWN_RADIUS * randUnit());
		// An absolute height, wherever the ship flies.
		at.y = 20.0f * randUnit() - 10.0f;
		mote.active = true;
		// The mote restarts as a single point, and older points past length are not read.
		mote.length = 1.0f;
		mote.points[0] = at;
		mote.alpha = START_ALPHA;
		mote.rate = 0.25f + randUnit();
		made++;
	}
}

float ZPHDustManager::getAlphaMod(const VYXObject* player) const
{
	if (!player || !physics)
	{
		return 0.0f;
	}
	const float limit = physics->getObjectMaxVelocity(player);
	// For example, a speed of 30 against a limit of 60 gives 0.5.
	return limit > 0.0f ? physics->getObjectVelocityLength(player) / limit : 0.0f;
}

int ZPHDustManager::fillMote(int i, float alphaMod, float* pts, float* colors) const
{
	if (!isMoteActive(i))
	{
		return 0;
	}
	const Mote& mote = motes[i];
	const int length = static_cast<int>(mote.length);
	for (int j = 0; j < length; j++)
	{
		pts[3 * j] = mote.points[j].x;
		pts[3 * j + 1] = mote.points[j].y;
		pts[3 * j + 2] = mote.points[j].z;
		colors[4 * j] = 1.0f;
		colors[4 * j + 1] = 1.0f;
		colors[4 * j + 2] = 1.0f;
		// Opacity fades toward the tail. With length 4, point 0 gets 1 and point 3 gets 0.25, each
		// times the mote's alpha and alphaMod.
		colors[4 * j + 3] = (mote.length - static_cast<float>(j)) / mote.length * mote.alpha * alphaMod;
	}
	return length;
}

void ZPHDustManager::draw() const
{
	const VYXObject* player = effectPlayerObject();
	if (!player || !vyx)
	{
		return;
	}
	const float alphaMod = getAlphaMod(player);
	glLoadIdentity();
	vyx->cameraTransform();
	glDisable(GL_LIGHTING);
	glBindTexture(GL_TEXTURE_2D, 0);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	// Every streak's segments in one draw: each point pair of a mote's strip
	// becomes a line of its own, which covers the same pixels.
	int points = 0;
	for (int i = 0; i < NUM_MOTES; i++)
	{
		// The strip buffers are refilled for each mote; fillMote writes nothing for a free one.
		const int count = fillMote(i, alphaMod, stripPoints.data(), stripColours.data());
		// A strip of count points yields count - 1 segments, each copying both ends. So 8 points
		// give 14 entries, with the inner points written twice.
		for (int j = 0; j + 1 < count; j++)
		{
			for (int end = j; end <= j + 1; end++)
			{
				std::copy_n(&stripPoints[3 * end], 3, &ptBuffer[3 * points]);
				std::copy_n(&stripColours[4 * end], 4, &colorBuffer[4 * points]);
				points++;
			}
		}
	}
	glVertexPointer(3, GL_FLOAT, 0, ptBuffer.data());
	glColorPointer(4, GL_FLOAT, 0, colorBuffer.data());
	// With no live segments the draw call is skipped.
	if (points > 0)
	{
		glDrawArrays(GL_LINES, 0, points);
	}
	glDisableClientState(GL_COLOR_ARRAY);
	glLoadIdentity();
	glEnable(GL_LIGHTING);
}
