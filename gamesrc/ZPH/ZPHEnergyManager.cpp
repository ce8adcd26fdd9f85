// ZPHEnergyManager.cpp
// Attracting, catching, ageing and drawing the energy pickups.
#include "ZPHEnergyManager.h"

#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/ZPHShipManager.h"
#include "ZPH/ZPHSpriteQuad.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

namespace
{
// Pickups fade out over their last quarter second of lifetime.
const float FADE_SECONDS = 0.25f;
// Pickups fly at this many times the fighter's top speed.
const float PULL_FACTOR = 1.5f;
} // namespace

// The () value-initialises every active flag to false.
ZPHEnergyManager::ZPHEnergyManager(VYX* vyx_in, ZPHShipManager* ship_in)
	: vyx(vyx_in)
	, ship(ship_in)
	, audio(effectAudio())
	, active(new bool[MAX_ENERGY]())
	, type(MAX_ENERGY, 0)
	, lifetime(MAX_ENERGY, 0.0f)
	, pos(MAX_ENERGY, vec_zero)
	, velocity(MAX_ENERGY, vec_zero)
{
	// process plays the pickup sound only when this id is above 0.
	energySound = loadEffectSound(audio, "/assets/sounds/energy-pickup.wav");
	loadTextures();
}

ZPHEnergyManager::~ZPHEnergyManager() = default;

void ZPHEnergyManager::loadTextures()
{
	loadTexture("/assets/images/vfx/energy.tga", 0.4f, 1.0f, 0.4f);
}

void ZPHEnergyManager::loadTexture(const char* filename, float sx, float sy, float sz)
{
	// Each texture and its scale are appended together, so a type index picks matching entries
	// from both.
	textures.push_back(loadEffectTexture(loadFromHomeDir(filename)));
	scale.push_back({sx, sy, sz});
}

void ZPHEnergyManager::addEnergy(int t, float l, point3df p, point3df v)
{
	// The first free slot takes the pickup; when the pool is full the pickup is dropped.
	for (int n = 0; n < MAX_ENERGY; n++)
	{
		if (!active[n])
		{
			active[n] = true;
			type[n] = t;
			lifetime[n] = l;
			pos[n] = p;
			velocity[n] = v;
			return;
		}
	}
}

void ZPHEnergyManager::process(float elapsed)
{
	const float dt = elapsed / 1000.0f;
	const VYXObject* fighter = ship ? ship->getShipObject() : nullptr;
	for (int n = 0; n < MAX_ENERGY; n++)
	{
		if (!active[n])
		{
			continue;
		}
		// room is true only with a fighter whose energy is below its maximum. Otherwise the pickup
		// stops and cannot be caught.
		bool room = false;
		float d = 0.0f;
		point3df to = vec_zero;
		if (fighter)
		{
			to = *fighter->getPos() - pos[n];
			d = magnitude(to);
			room = ship->getCurEnergy() < ship->getMaxEnergy();
		}
		if (room && d < ATTRACT_RANGE)
		{
			// A pickup right on the fighter keeps its velocity; it is caught below.
			if (d > 0.0f)
			{
				// The velocity is the unit direction to the fighter times 1.5 times its top speed;
				// a top speed of 20 gives 30. It is recomputed each step, so the pickup homes in.
				velocity[n] = to * (ship->getMaxVelocity() * PULL_FACTOR / d);
			}
		}
		else
		{
			velocity[n] = vec_zero;
		}
		// The catch test uses the distance from before this step's move.
		if (room && d < ship->getHitRadius())
		{
			ship->setCurEnergy(ship->getCurEnergy() + 1);
			active[n] = false;
			if (audio && energySound > 0)
			{
				audio->playSound(static_cast<unsigned int>(energySound), 1.0f);
			}
			continue;
		}
		// The pickup moves first and then ages; lifetime counts seconds.
		pos[n] = pos[n] + velocity[n] * dt;
		lifetime[n] -= dt;
		if (lifetime[n] <= 0.0f)
		{
			active[n] = false;
		}
	}
}

point3df ZPHEnergyManager::getVelocity(int n) const
{
	return inPool(n) ? velocity[n] : vec_zero;
}

float ZPHEnergyManager::getLifetime(int n) const
{
	return inPool(n) ? lifetime[n] : 0.0f;
}

void ZPHEnergyManager::setEnergyInactive(int n)
{
	if (inPool(n))
	{
		active[n] = false;
	}
}

void ZPHEnergyManager::draw() const
{
	if (!vyx)
	{
		return;
	}
	// Additive blending with the depth test off lets glows overlap. Both settings are restored
	// after the loop.
	glDisable(GL_DEPTH_TEST);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glLoadIdentity();
	vyx->cameraTransform();
	glDisable(GL_LIGHTING);
	for (int n = 0; n < MAX_ENERGY; n++)
	{
		// Slots with a type outside the loaded textures, or a null texture, are skipped.
		if (!active[n] || type[n] < 0 || type[n] >= getNumTypes() || !textures[type[n]])
		{
			continue;
		}
		// A lifetime of 0.1 seconds gives alpha 0.1 / 0.25 = 0.4.
		const float alpha = lifetime[n] < FADE_SECONDS ? lifetime[n] / FADE_SECONDS : 1.0f;
		const point3df s = scale[type[n]];
		glColor4f(1.0f, 1.0f, 1.0f, alpha);
		glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures[type[n]]->getGLTexID()));
		// The matrix is reset for each pickup so that translations and scales do not pile up.
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(pos[n].x, pos[n].y, pos[n].z);
		glScalef(s.x, s.y, s.z);
		ZPHSpriteQuad::draw();
	}
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_DEPTH_TEST);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
