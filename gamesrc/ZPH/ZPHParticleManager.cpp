// ZPHParticleManager.cpp
// The particle pool, its bursts and hit sparks, and its one-call line draw.
#include "ZPHParticleManager.h"

#include "VYX.h"
#include "zphhelper.h"

#include <GL/gl.h>

// The "()" value-initialises every slot to inactive. The two draw buffers fit a full pool at two
// vertices per particle: 3 floats each in vectorBuf (6 per particle) and 4 in colorBuf (8 per
// particle).
ZPHParticleManager::ZPHParticleManager(VYX* c)
	: vyx(c)
	, active(new bool[MAX_PARTICLES]())
	, positions(MAX_PARTICLES, vec_zero)
	, velocities(MAX_PARTICLES, vec_zero)
	, length(MAX_PARTICLES, 0.0f)
	, colors(MAX_PARTICLES, color{0.0f, 0.0f, 0.0f, 0.0f})
	, colorBuf(MAX_PARTICLES * 8)
	, vectorBuf(MAX_PARTICLES * 6)
{
}

ZPHParticleManager::~ZPHParticleManager() = default;

void ZPHParticleManager::addParticle(point3df pt, point3df v, color c, float l)
{
	// Takes the lowest free slot by a linear scan. When all MAX_PARTICLES slots are live the
	// particle is dropped.
	for (int n = 0; n < MAX_PARTICLES; n++)
	{
		if (!active[n])
		{
			active[n] = true;
			positions[n] = pt;
			velocities[n] = v;
			colors[n] = c;
			length[n] = l;
			return;
		}
	}
}

void ZPHParticleManager::particleExplosionMacro(int num, point3df pt, float v, color c, float l)
{
	for (int i = 0; i < num; i++)
	{
		// Each axis maps randUnit() through 2r - 1 and the vector is normalised, so every particle
		// leaves at speed v whatever its direction.
		float x = 2.0f * randUnit() - 1.0f;
		float y = 2.0f * randUnit() - 1.0f;
		float z = 2.0f * randUnit() - 1.0f;
		addParticle(pt, normal3d({x, y, z}) * v, c, l);
	}
}

void ZPHParticleManager::particleHitMacro(point3df pt, float angle, float v, color c, float l)
{
	// One random offset turns both rings alike, so the sparks of a ring keep their spacing of 90
	// degrees (inner) and 45 degrees (outer, before jitter).
	const float offset = 360.0f * randp();
	const point3df forward = rotate(vec_z, vec_y, angle);
	addParticle(pt, forward * v, c, l);
	// The tilt off +z about x comes first and the heading turn second, so the cone's tilt is
	// measured from the forward spark.
	const point3df inner = rotate(rotate(vec_z, vec_x, 20.0f), vec_y, angle);
	for (int k = 0; k < 4; k++)
	{
		addParticle(pt, rotate(inner, forward, static_cast<float>(k) * 90.0f + offset) * v, c, l);
	}
	const point3df outer = rotate(rotate(vec_z, vec_x, 40.0f), vec_y, angle);
	for (int k = 0; k < 8; k++)
	{
		float jitter = 10.0f * randp() - 5.0f;
		addParticle(pt, rotate(outer, forward, static_cast<float>(k) * 45.0f + offset + jitter) * v, c, l);
	}
}

void ZPHParticleManager::process(float elapsed)
{
	// elapsed is in milliseconds. 16 ms gives dt = 0.016 s, which takes 0.008 alpha, so a particle
	// that starts at alpha 1 lives 2 s.
	const float dt = elapsed / 1000.0f;
	for (int n = 0; n < MAX_PARTICLES; n++)
	{
		if (!active[n])
		{
			continue;
		}
		positions[n] = positions[n] + velocities[n] * dt;
		colors[n].a -= ALPHA_RATE * dt;
		if (colors[n].a <= 0.0f)
		{
			active[n] = false;
			colors[n].a = 0.0f;
		}
	}
}

int ZPHParticleManager::getNumActive() const
{
	int live = 0;
	for (int n = 0; n < MAX_PARTICLES; n++)
	{
		live += active[n] ? 1 : 0;
	}
	return live;
}

int ZPHParticleManager::fillLines(float* vertices, float* lineColors) const
{
	// Callers must give room for 6 and 8 floats per live particle. v counts vertices, two per
	// particle, so 3 live particles return 6.
	int v = 0;
	for (int n = 0; n < MAX_PARTICLES; n++)
	{
		if (!active[n])
		{
			continue;
		}
		// The streak trails behind the particle's motion.
		const point3df tail = positions[n] + normal3d(velocities[n] * -1.0f) * length[n];
		const point3df ends[2] = {positions[n], tail};
		for (int k = 0; k < 2; k++, v++)
		{
			vertices[3 * v] = ends[k].x;
			vertices[3 * v + 1] = ends[k].y;
			vertices[3 * v + 2] = ends[k].z;
			lineColors[4 * v] = colors[n].r;
			lineColors[4 * v + 1] = colors[n].g;
			lineColors[4 * v + 2] = colors[n].b;
			// The head takes the particle's alpha and the tail 0, so each streak fades toward its
			// back end.
			lineColors[4 * v + 3] = k == 0 ? colors[n].a : 0.0f;
		}
	}
	return v;
}

void ZPHParticleManager::draw() const
{
	// Additive blending makes overlapping streaks brighten, and lighting is off so the colours
	// show as given.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glLoadIdentity();
	if (vyx)
	{
		vyx->cameraTransform();
	}
	glDisable(GL_LIGHTING);
	const int count = fillLines(vectorBuf.data(), colorBuf.data());
	if (count > 0)
	{
		glBindTexture(GL_TEXTURE_2D, 0);
		glDisableClientState(GL_NORMAL_ARRAY);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		glEnableClientState(GL_VERTEX_ARRAY);
		glEnableClientState(GL_COLOR_ARRAY);
		glVertexPointer(3, GL_FLOAT, 0, vectorBuf.data());
		glColorPointer(4, GL_FLOAT, 0, colorBuf.data());
		glDrawArrays(GL_LINES, 0, count);
		glDisableClientState(GL_COLOR_ARRAY);
	}
	// Puts back the identity matrix, lighting and the usual alpha blend for whatever draws next.
	glLoadIdentity();
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
