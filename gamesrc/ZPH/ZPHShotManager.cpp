// ZPHShotManager.cpp
// Adding, moving, homing and drawing the arcade shots.
#include "ZPHShotManager.h"

#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/ZPHSpriteQuad.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cstdio>

namespace
{
// Over the last quarter second a shot's alpha falls with its life. Example: 0.1 s left gives 0.1 /
// 0.25 = 0.4.
const float FADE_SECONDS = 0.25f;
// Type 7 is enemy type 2 as given to addEnemyShot (5 + 2).
const int HOMING_TYPE = 7;
// Degrees a second a type-7 shot spins.
const float SPIN_RATE = 360.0f;
} // namespace

// The array of active flags is value-initialized, so every slot starts free. Each per-slot array
// has MAX_SHOTS entries, so any index in the pool can be read.
ZPHShotManager::ZPHShotManager(VYX* vyx_in)
	: vyx(vyx_in)
	, audio(effectAudio())
	, active(new bool[MAX_SHOTS]())
	, type(MAX_SHOTS, 0)
	, lifetime(MAX_SHOTS, 0.0f)
	, angle(MAX_SHOTS, 0.0f)
	, pos(MAX_SHOTS, vec_zero)
	, velocity(MAX_SHOTS, vec_zero)
	, tracking(MAX_SHOTS, nullptr)
{
	loadTextures();
}

ZPHShotManager::~ZPHShotManager() = default;

void ZPHShotManager::loadTextures()
{
	// Each sound is loaded once and may be shared: the plasma sound serves types 0 and 1, and the
	// enemy sound serves types 5 and 6.
	const int plasmaSound = loadEffectSound(audio, "/assets/sounds/plasmacannon.wav");
	const int gunSound = loadEffectSound(audio, "/assets/sounds/gunshot.wav");
	const int enemySound = loadEffectSound(audio, "/assets/sounds/enemy-shot-01.wav");
	const int pulseOldSound = loadEffectSound(audio, "/assets/sounds/pulse_old.wav");
	const int redPulseSound = loadEffectSound(audio, "/assets/sounds/redpulse.wav");
	// The order of these calls is the type number each shot uses.
	loadTexture("/assets/images/vfx/pulse.tga", 0.25f, 1.0f, 0.5f, plasmaSound);
	loadTexture("/assets/images/vfx/plasma.tga", 0.3f, 1.0f, 0.3f, plasmaSound);
	loadTexture("/assets/images/vfx/bullet.tga", 0.5f, 1.0f, 0.5f, gunSound);
	loadTexture("/assets/images/vfx/redpulse.tga", 0.5f, 1.0f, 1.0f, redPulseSound);
	// The big pulse has no sound. Its z scale of 18 stretches the quad far along its heading.
	loadTexture("/assets/images/vfx/bigpulse.tga", 2.0f, 1.0f, 18.0f, -1);
	loadTexture("/assets/images/vfx/round-green-shot.tga", 0.25f, 1.0f, 0.25f, enemySound);
	loadTexture("/assets/images/vfx/redshot.tga", 0.5f, 1.0f, 1.0f, enemySound);
	loadTexture("/assets/images/vfx/trishot2.tga", 1.5f, 1.0f, 1.5f, pulseOldSound);
}

// The texture may fail to load. The type is still appended so later indices keep their numbers.
void ZPHShotManager::loadTexture(const char* filename, float sx, float sy, float sz, int sfx)
{
	ShotType t;
	t.texture = loadEffectTexture(loadFromHomeDir(filename));
	t.sound = sfx;
	t.scale = {sx, sy, sz};
	types.push_back(std::move(t));
}

// The search always starts at slot 0, so a shot takes the lowest free slot. A full pool costs a
// scan of all 512 slots. The firing sound plays only once a slot is found. A target is stored for
// every type, but only type 7 follows it.
void ZPHShotManager::addShot(int t, float l, point3df p, point3df v, float a, VYXObject* tObj)
{
	if (t < 0 || t >= getNumTypes())
	{
		return;
	}
	int n = 0;
	while (n < MAX_SHOTS && active[n])
	{
		n++;
	}
	if (n == MAX_SHOTS)
	{
		std::printf("TOO MANY SHOTS!\n");
		return;
	}
	playFiringSound(t, p);
	active[n] = true;
	type[n] = t;
	pos[n] = p;
	velocity[n] = v;
	lifetime[n] = l;
	angle[n] = a;
	tracking[n] = tObj;
}

// Enemy t must be 0 to 2. Anything that lands outside the table is dropped by addShot.
void ZPHShotManager::addEnemyShot(int t, float l, point3df p, point3df v, float a, VYXObject* tObj)
{
	addShot(NUM_FRIENDLY_SHOTS + t, l, p, v, a, tObj);
}

// A sound handle of 0 or below plays nothing.
void ZPHShotManager::playFiringSound(int t, point3df p) const
{
	if (!audio || types[t].sound <= 0)
	{
		return;
	}
	// Heard from the fighter, however far; without one the shot is near.
	float d = playerObject ? distance(*playerObject->getPos(), p) / SOUND_DIVISOR : 1.0f;
	d = d > 1.0f ? d : 1.0f;
	audio->playSound(static_cast<unsigned int>(types[t].sound), 1.0f, 1.0f / d);
}

void ZPHShotManager::process(float elapsed)
{
	const float dt = elapsed / 1000.0f;
	for (int n = 0; n < MAX_SHOTS; n++)
	{
		if (!active[n])
		{
			continue;
		}
		if (type[n] == HOMING_TYPE)
		{
			// At 360 degrees a second, a 1/60 s frame adds 6 degrees to the heading.
			angle[n] += SPIN_RATE * dt;
			if (angle[n] > 360.0f)
			{
				angle[n] -= 360.0f;
			}
			if (tracking[n])
			{
				// A shot already on its target keeps going as it was.
				const point3df to = *tracking[n]->getPos() - pos[n];
				const float d = magnitude(to);
				if (d > 0.0f)
				{
					// The shot is pointed straight at the target at HOMING_SPEED. Example: a
					// target 10 units along +x gives a velocity of (30, 0, 0). A distance of 0 is
					// skipped so there is no division by zero.
					velocity[n] = to * (HOMING_SPEED / d);
				}
			}
		}
		// The move uses the velocity just re-aimed, so a homing shot bends within the same frame.
		pos[n] = pos[n] + velocity[n] * dt;
		lifetime[n] -= dt;
		// A freed slot keeps its last values until addShot overwrites them. A shot added with no
		// life left still moves once before it is freed.
		if (lifetime[n] <= 0.0f)
		{
			active[n] = false;
		}
	}
}

float ZPHShotManager::getShotAngle(int n) const
{
	return inPool(n) ? angle[n] : 0.0f;
}

float ZPHShotManager::getShotLifetime(int n) const
{
	return inPool(n) ? lifetime[n] : 0.0f;
}

float ZPHShotManager::getShotAlpha(int n) const
{
	if (!inPool(n))
	{
		return 0.0f;
	}
	return lifetime[n] < FADE_SECONDS ? lifetime[n] / FADE_SECONDS : 1.0f;
}

point3df ZPHShotManager::getShotVelocity(int n) const
{
	return inPool(n) ? velocity[n] : vec_zero;
}

void ZPHShotManager::setShotInactive(int n)
{
	if (inPool(n))
	{
		active[n] = false;
	}
}

// A type without a texture is skipped. The matrix is rebuilt from the camera for each shot, then
// placed, turned about y to the heading and scaled. The quad lies flat in the x-z plane, and the
// alpha fades it through additive blending.
void ZPHShotManager::drawShot(int n) const
{
	const ShotType& t = types[type[n]];
	if (!t.texture)
	{
		return;
	}
	glColor4f(1.0f, 1.0f, 1.0f, getShotAlpha(n));
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t.texture->getGLTexID()));
	glLoadIdentity();
	vyx->cameraTransform();
	glTranslatef(pos[n].x, pos[n].y, pos[n].z);
	glRotatef(angle[n], 0.0f, 1.0f, 0.0f);
	glScalef(t.scale.x, t.scale.y, t.scale.z);
	ZPHSpriteQuad::draw();
}

// Depth testing is off and blending is additive, so overlapping shots add up whatever their order.
// Afterwards the standard alpha blending, depth testing and lighting are restored and the texture
// is unbound.
void ZPHShotManager::draw() const
{
	if (!vyx)
	{
		return;
	}
	glDisable(GL_DEPTH_TEST);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glLoadIdentity();
	vyx->cameraTransform();
	glDisable(GL_LIGHTING);
	for (int n = 0; n < MAX_SHOTS; n++)
	{
		if (active[n])
		{
			drawShot(n);
		}
	}
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_DEPTH_TEST);
}
