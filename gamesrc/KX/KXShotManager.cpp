// KXShotManager.cpp
// Adding, moving, drawing and saving the shots of the shot pool.
#include "KXShotManager.h"

#include "KX/ObjectBlob.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/ZPHSpriteQuad.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

namespace
{
// A shot fades out over its last quarter second.
const float FADE_SECONDS = 0.25f;

// Copies a saved array over the pool's, when it holds exactly one element of
// the field's size per slot.
template <typename T> void loadArray(const ObjectBlob& state, const char* key, T* dest)
{
	// want is the whole pool's byte size for T, e.g. 1024 × 4 = 4096 bytes for a 4-byte int; the
	// saved item must match it exactly or the array keeps its current values.
	const int want = KXShotManager::MAX_SHOTS * static_cast<int>(sizeof(T));
	const int size = state.getDataSize(key);
	// The product is taken in long so that a large size times a large length cannot overflow int
	// before it is compared.
	const long bytes = static_cast<long>(size) * state.getDataLength(key);
	// A negative size skips this check and leaves the key to getData, as the comment below
	// describes.
	if (size >= 0 && bytes != want)
	{
		std::printf("Shots: item '%s' holds %ld bytes instead of %i, skipped\n", key, bytes, want);
		return;
	}
	// A missing item is reported by the record and leaves the array as it was.
	state.getData(key, dest, want);
}
} // namespace

// The empty () value-initialises the bool array, so every slot starts free; the other arrays start
// zeroed but are only meaningful for live slots.
KXShotManager::KXShotManager(VYX* vyx_in)
	: vyx(vyx_in)
	, audio(effectAudio())
	, active(new bool[MAX_SHOTS]())
	, type(MAX_SHOTS, 0)
	, damage(MAX_SHOTS, 0)
	, lifetime(MAX_SHOTS, 0.0f)
	, angle(MAX_SHOTS, 0.0f)
	, pos(MAX_SHOTS, vec_zero)
	, lastPos(MAX_SHOTS, vec_zero)
	, velocity(MAX_SHOTS, vec_zero)
	, owner(MAX_SHOTS, 0)
{
	// The order of the addShotType calls in loadTextures fixes each type's index, and guns refer
	// to types by that index.
	loadTextures();
}

KXShotManager::~KXShotManager() = default;

void KXShotManager::loadTextures()
{
	const int plasmaSound = loadEffectSound(audio, "/assets/sounds/plasmacannon.wav");
	const int gunSound = loadEffectSound(audio, "/assets/sounds/gunshot.wav");
	const int laserSound = loadEffectSound(audio, "/assets/sounds/enemy-shot-01.wav");
	// Arguments after the name are the x, y and z scale of the unit quad. jumpfx passes -1 as its
	// sound, so playFiringSound stays silent for it.
	addShotType("/assets/images/vfx/redlaser.tga", "laser", 0.5f, 1.0f, 3.0f, laserSound);
	addShotType("/assets/images/vfx/pulse.tga", "plasma", 0.35f, 1.0f, 1.25f, plasmaSound);
	addShotType("/assets/images/vfx/bullet.tga", "bullet", 0.5f, 1.0f, 3.0f, gunSound);
	addShotType("/assets/images/vfx/bigpulse.tga", "jumpfx", 2.0f, 1.0f, 18.0f, -1);
}

void KXShotManager::addShotType(const char* filename, const char* typeName_in, float sx, float sy, float sz, int sfx)
{
	ShotType t;
	// A null name is stored as an empty string.
	t.name = typeName_in ? typeName_in : "";
	// A failed load leaves texture null; the type keeps its index and drawShot skips it.
	t.texture = loadEffectTexture(loadFromHomeDir(filename));
	t.sound = sfx;
	t.scale = {sx, sy, sz};
	types.push_back(std::move(t));
}

int KXShotManager::getTypeIdxFromName(const char* name) const
{
	// A null name never enters the loop. With duplicate names, the lowest index wins.
	for (size_t i = 0; name && i < types.size(); i++)
	{
		if (types[i].name == name)
		{
			return static_cast<int>(i);
		}
	}
	// Not found and "laser" both give 0, so a caller cannot tell them apart.
	return 0;
}

void KXShotManager::addShot(int t, float l, point3df p, point3df v, float a, int ownerID, int dmg)
{
	// Checked first because playFiringSound indexes types[t] without a check.
	if (t < 0 || t >= getNumTypes())
	{
		return;
	}
	// A linear scan for the lowest free slot, so freed slots are reused before higher ones.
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
	// The sound is played only once a slot is secured, so a shot dropped by a full pool is silent.
	playFiringSound(t, p);
	active[n] = true;
	type[n] = t;
	damage[n] = dmg;
	pos[n] = p;
	// lastPos starts at p, so the step from lastPos to pos has no length until the first process()
	// call rather than reaching back to the slot's earlier shot.
	lastPos[n] = p;
	velocity[n] = v;
	lifetime[n] = l;
	angle[n] = a;
	owner[n] = ownerID;
}

void KXShotManager::playFiringSound(int t, point3df p) const
{
	const VYXObject* player = effectPlayerObject();
	float gain = 0.0f;
	// No audio, no player ship, a type with no sound, or effectSoundGain returning false each
	// leave the shot silent.
	if (!audio || !player || types[t].sound < 0 ||
		!effectSoundGain(distance(*player->getPos(), p), SOUND_DIVISOR, SOUND_CUTOFF, &gain))
	{
		return;
	}
	audio->playSound(static_cast<unsigned int>(types[t].sound), 1.0f, gain);
}

void KXShotManager::process(float elapsed)
{
	// Milliseconds to seconds: 16 ms gives dt 0.016, so a velocity of 100 units/s moves the shot
	// 1.6 units.
	const float dt = elapsed / 1000.0f;
	for (int n = 0; n < MAX_SHOTS; n++)
	{
		if (!active[n])
		{
			continue;
		}
		// The previous position is kept before moving, and getPreviousShots hands it out together
		// with the new one.
		lastPos[n] = pos[n];
		pos[n] = pos[n] + velocity[n] * dt;
		lifetime[n] -= dt;
		// The shot still moves in the frame it expires: lifetime 0.01 with dt 0.016 drops to
		// -0.006 and the slot is freed.
		if (lifetime[n] <= 0.0f)
		{
			active[n] = false;
		}
	}
}

// Only the flags are reset; the other arrays keep stale values until addShot overwrites them.
void KXShotManager::clear()
{
	for (int n = 0; n < MAX_SHOTS; n++)
	{
		active[n] = false;
	}
}

float KXShotManager::getShotAngle(int n) const
{
	// inPool checks bounds only, not liveness, so a free slot returns its last values.
	return inPool(n) ? angle[n] : 0.0f;
}

int KXShotManager::getShotDamage(int n) const
{
	return inPool(n) ? damage[n] : 0;
}

float KXShotManager::getShotLifetime(int n) const
{
	return inPool(n) ? lifetime[n] : 0.0f;
}

float KXShotManager::getShotAlpha(int n) const
{
	if (!inPool(n))
	{
		return 0.0f;
	}
	// With lifetime 0.1 the alpha is 0.1 / 0.25 = 0.4; from 0.25 seconds left upward it is 1.
	return lifetime[n] < FADE_SECONDS ? lifetime[n] / FADE_SECONDS : 1.0f;
}

void KXShotManager::setShotInactive(int n)
{
	if (inPool(n))
	{
		active[n] = false;
	}
}

void KXShotManager::drawShot(int n) const
{
	// Relies on every live slot having a type inside the table, which addShot and loadState
	// enforce.
	const ShotType& t = types[type[n]];
	if (!t.texture)
	{
		return;
	}
	glColor4f(1.0f, 1.0f, 1.0f, getShotAlpha(n));
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t.texture->getGLTexID()));
	// Two crossed quads along the heading: flat in the flight plane, and upright.
	for (bool upright : {false, true})
	{
		// Each quad rebuilds its matrix from identity and the camera, so the second pass does not
		// compound the first one's rotation.
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(pos[n].x, pos[n].y, pos[n].z);
		glRotatef(angle[n], 0.0f, 1.0f, 0.0f);
		if (upright)
		{
			// The extra 90° about z turns the flat quad upright about its length.
			glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
		}
		glScalef(t.scale.x, t.scale.y, t.scale.z);
		ZPHSpriteQuad::draw();
	}
}

void KXShotManager::draw() const
{
	// Additive blending without depth writes lets overlapping glows add up instead of hiding one
	// another.
	glDepthMask(GL_FALSE);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	// With no scene nothing is drawn, but the GL state below is still restored.
	for (int n = 0; n < MAX_SHOTS && vyx; n++)
	{
		if (active[n])
		{
			drawShot(n);
		}
	}
	// The sprite explosions drawn before leave depth writes off: they come back
	// on here.
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glDepthMask(GL_TRUE);
}

void KXShotManager::saveState(ObjectBlob* state) const
{
	if (!state)
	{
		return;
	}
	// Every array is written with all 1024 slots, free ones included, which is the size loadArray
	// demands back.
	state->addData("active", active.get(), D_BOOL, MAX_SHOTS);
	state->addData("type", type.data(), D_INT, MAX_SHOTS);
	state->addData("damage", damage.data(), D_INT, MAX_SHOTS);
	state->addData("lifetime", lifetime.data(), D_FLOAT, MAX_SHOTS);
	state->addData("angle", angle.data(), D_FLOAT, MAX_SHOTS);
	state->addData("pos", pos.data(), D_POINT3DF, MAX_SHOTS);
	state->addData("lastPos", lastPos.data(), D_POINT3DF, MAX_SHOTS);
	state->addData("velocity", velocity.data(), D_POINT3DF, MAX_SHOTS);
	state->addData("owner", owner.data(), D_INT, MAX_SHOTS);
}

void KXShotManager::loadState(ObjectBlob* state)
{
	// Clearing first means a null record leaves an empty pool.
	clear();
	if (!state)
	{
		return;
	}
	loadArray(*state, "active", active.get());
	loadArray(*state, "type", type.data());
	loadArray(*state, "damage", damage.data());
	loadArray(*state, "lifetime", lifetime.data());
	loadArray(*state, "angle", angle.data());
	loadArray(*state, "pos", pos.data());
	loadArray(*state, "lastPos", lastPos.data());
	loadArray(*state, "velocity", velocity.data());
	loadArray(*state, "owner", owner.data());
	for (int n = 0; n < MAX_SHOTS; n++)
	{
		// A saved byte other than 0 or 1 is still a live shot, read as a bool.
		unsigned char raw;
		// The stored byte is copied out rather than read as a bool, so values other than 0 and 1
		// are normalised.
		std::memcpy(&raw, &active[n], 1);
		active[n] = raw != 0;
		// A type outside the table would be drawn from outside it.
		if (active[n] && (type[n] < 0 || type[n] >= getNumTypes()))
		{
			active[n] = false;
		}
	}
}
