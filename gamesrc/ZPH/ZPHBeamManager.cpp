// ZPHBeamManager.cpp
// Adding, feeding, fading and drawing the arcade beams and their sparks.
#include "ZPHBeamManager.h"

#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXTexture.h"
#include "ZPH/ZPHParticleManager.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace
{
// The flat half of a beam, from z 0 (the start) to z 1 (the far end); u runs
// across the beam, v along it.
const int BEAM_VERTICES = 6;
// Two triangles spanning x -0.5..0.5 and z 0..1 at y 0. draw() scales x by the current width and z
// by the length.
const float BEAM_QUAD[BEAM_VERTICES * 3] = {-0.5f, 0.0f, 1.0f, 0.5f,  0.0f, 1.0f, 0.5f,  0.0f, 0.0f,
											0.5f,  0.0f, 0.0f, -0.5f, 0.0f, 0.0f, -0.5f, 0.0f, 1.0f};
// v is 0 at the far end (z 1) and 1 at the start (z 0).
const float BEAM_UV[BEAM_VERTICES * 2] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// A beam widens by half a unit a second; a detached one fades in a quarter.
const float GROW_RATE = 0.5f;
// Alpha loss per second, so a detached beam goes from 1 to 0 in 0.25 s.
const float FADE_RATE = 4.0f;
const float SPIRAL_RATE = 360.0f;
const float SPARK_SPEED = 10.0f;
// The sparks' cone: 25 degrees about the beam's reverse direction.
const float SPARK_TILT = 155.0f;
// 16 sparks times 22.5 degrees is 360, so each spray is a full ring around the beam.
const float SPARK_STEP = 22.5f;
} // namespace

ZPHBeamManager::ZPHBeamManager(VYX* c, ZPHParticleManager* pm)
	: vyx(c)
	, audio(effectAudio())
	, particles(pm)
	, beamStartPt(MAX_BEAMS, vec_zero)
	, beamActive(new bool[MAX_BEAMS]())
	, beamHit(MAX_BEAMS, false)
	, beamLength(MAX_BEAMS, 0.0f)
	, beamSize(MAX_BEAMS, 0.0f)
	, beamCurSize(MAX_BEAMS, 0.0f)
	, beamTime(MAX_BEAMS, 0.0f)
	, beamAlpha(MAX_BEAMS, 0.0f)
	, beamAngle(MAX_BEAMS, 0.0f)
	, particleAngle(MAX_BEAMS, 0.0f)
	, particleTime(MAX_BEAMS, 0.0f)
	, beamSpeed(MAX_BEAMS, 0.0f)
{
	beamtex = loadEffectTexture(loadFromHomeDir("/assets/images/vfx/beamtex-purple.tga"));
	beamSound = loadEffectSound(audio, "/assets/sounds/enemy-beam.wav");
}

ZPHBeamManager::~ZPHBeamManager() = default;

point3df ZPHBeamManager::direction(float angle)
{
	const float a = angle * 3.1415927f / 180.0f;
	return {std::sin(a), 0.0f, std::cos(a)};
}

int ZPHBeamManager::addBeam(point3df o, float angle, float life, float speed, float size, color c)
{
	int n = 0;
	// Linear scan for the lowest free slot; freed slots are reused first.
	while (n < MAX_BEAMS && beamActive[n])
	{
		n++;
	}
	if (n == MAX_BEAMS)
	{
		std::printf("Couldn't add beam!\n");
		return -1;
	}
	// A sound id of 0 is treated like a missing sound.
	if (audio && beamSound > 0)
	{
		audio->playSound(static_cast<unsigned int>(beamSound), 1.0f);
	}
	beamActive[n] = true;
	beamHit[n] = false;
	beamStartPt[n] = o;
	beamAngle[n] = angle;
	beamAlpha[n] = 1.0f;
	beamSpeed[n] = speed;
	beamTime[n] = life;
	beamLength[n] = 0.0f;
	beamSize[n] = size;
	beamCurSize[n] = 0.0f;
	particleAngle[n] = 0.0f;
	particleTime[n] = 0.0f;
	return n;
}

void ZPHBeamManager::setBeamSpeed(int n, float speed)
{
	if (beamIsActive(n))
	{
		beamSpeed[n] = speed;
	}
}

void ZPHBeamManager::moveBeam(int idx, point3df o, float angle)
{
	if (beamIsActive(idx))
	{
		beamStartPt[idx] = o;
		beamAngle[idx] = angle;
	}
}

void ZPHBeamManager::process(float elapsed)
{
	const float dt = elapsed / 1000.0f;
	for (int n = 0; n < MAX_BEAMS; n++)
	{
		if (!beamActive[n])
		{
			continue;
		}
		// Length keeps growing at speed even after detaching. Width approaches size at GROW_RATE:
		// size 2 takes 4 s.
		beamLength[n] += beamSpeed[n] * dt;
		particleTime[n] += dt;
		beamTime[n] -= dt;
		if (beamCurSize[n] < beamSize[n])
		{
			beamCurSize[n] = std::fmin(beamCurSize[n] + GROW_RATE * dt, beamSize[n]);
		}
		// Once it is no longer fed the beam flies off its start and fades.
		if (beamTime[n] <= 0.0f)
		{
			// The start advances by the same distance the length grows this call.
			beamStartPt[n] = beamStartPt[n] + direction(beamAngle[n]) * (beamSpeed[n] * dt);
			beamAlpha[n] -= FADE_RATE * dt;
			if (beamAlpha[n] <= 0.0f)
			{
				// continue skips the spark spray for the slot just freed.
				beamActive[n] = false;
				continue;
			}
		}
		particleAngle[n] += SPIRAL_RATE * dt;
		if (particleAngle[n] > 360.0f)
		{
			particleAngle[n] -= 360.0f;
		}
		// At most one spray per call, and the leftover time is dropped. At 60 calls a second with
		// a 1/30 s interval, every other call sprays.
		if (particleTime[n] >= SPIRAL_INTERVAL)
		{
			particleTime[n] = 0.0f;
			spraySparks(n);
		}
	}
}

void ZPHBeamManager::spraySparks(int n) const
{
	if (!particles)
	{
		return;
	}
	const point3df dir = direction(beamAngle[n]);
	// A SPARK_SPEED velocity along z, tilted about x, then turned to the beam's heading.
	point3df w = rotate({0.0f, 0.0f, SPARK_SPEED}, {1.0f, 0.0f, 0.0f}, SPARK_TILT);
	w = rotate(w, {0.0f, 1.0f, 0.0f}, beamAngle[n]);
	// Sparks leave from the current far end, the same point getBeamEnd returns.
	const point3df tip = beamStartPt[n] + dir * beamLength[n];
	for (int k = 0; k < SPIRAL_SPARKS; k++)
	{
		// Each spark turns about the beam axis by the spiral phase plus its own step. The
		// advancing phase makes successive rings twist.
		const point3df v = rotate(w, dir, particleAngle[n] + static_cast<float>(k) * SPARK_STEP);
		particles->addParticle(tip, v, {1.0f, 1.0f, 1.0f, 0.5f}, 0.5f);
	}
}

bool ZPHBeamManager::beamIsActive(int n) const
{
	return inPool(n) && beamActive[n];
}

point3df ZPHBeamManager::getBeamStart(int n) const
{
	return inPool(n) ? beamStartPt[n] : vec_zero;
}

point3df ZPHBeamManager::getBeamEnd(int n) const
{
	return inPool(n) ? beamStartPt[n] + direction(beamAngle[n]) * beamLength[n] : vec_zero;
}

void ZPHBeamManager::setBeamHit(int n)
{
	if (inPool(n))
	{
		beamHit[n] = true;
	}
}

bool ZPHBeamManager::isBeamHit(int n) const
{
	return inPool(n) ? static_cast<bool>(beamHit[n]) : true;
}

float ZPHBeamManager::getBeamLength(int n) const
{
	return inPool(n) ? beamLength[n] : 0.0f;
}

float ZPHBeamManager::getBeamWidth(int n) const
{
	return inPool(n) ? beamCurSize[n] : 0.0f;
}

float ZPHBeamManager::getBeamAlpha(int n) const
{
	return inPool(n) ? beamAlpha[n] : 0.0f;
}

float ZPHBeamManager::getSpiralPhase(int n) const
{
	return inPool(n) ? particleAngle[n] : 0.0f;
}

void ZPHBeamManager::draw() const
{
	if (!vyx)
	{
		return;
	}
	// Depth test off and additive blending, so beams glow over everything. Both are restored after
	// the loop, and lighting is switched on whatever it was before.
	glDisable(GL_DEPTH_TEST);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glLoadIdentity();
	vyx->cameraTransform();
	glDisable(GL_LIGHTING);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	// Without the texture the loop draws nothing, but the GL state is still set and restored.
	for (int n = 0; n < MAX_BEAMS && beamtex; n++)
	{
		if (!beamActive[n])
		{
			continue;
		}
		glColor4f(1.0f, 1.0f, 1.0f, beamAlpha[n]);
		glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(beamtex->getGLTexID()));
		// The matrix is rebuilt per beam so one beam's transforms do not stack onto the next.
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(beamStartPt[n].x, beamStartPt[n].y, beamStartPt[n].z);
		glRotatef(beamAngle[n], 0.0f, 1.0f, 0.0f);
		// A new beam has length and width 0 and so draws as nothing until it grows.
		glScalef(beamCurSize[n], 1.0f, beamLength[n]);
		glVertexPointer(3, GL_FLOAT, 0, BEAM_QUAD);
		glTexCoordPointer(2, GL_FLOAT, 0, BEAM_UV);
		glDrawArrays(GL_TRIANGLES, 0, BEAM_VERTICES);
	}
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_DEPTH_TEST);
}
