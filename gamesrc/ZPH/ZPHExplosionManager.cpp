// ZPHExplosionManager.cpp
// The sprite explosion types, their pool, timing and drawing.
#include "ZPHExplosionManager.h"

#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPHAnimImage.h"
#include "ZPHParticleManager.h"
#include "linuxhelper.h"
#include "zphhelper.h"

#include <GL/gl.h>

namespace
{
// A ship's blast bursts into 128 orange streaks.
const int BURST_PARTICLES = 128;
const float BURST_SPEED = 10.0f;
const color BURST_COLOR = {1.0f, 0.541f, 0.0f, 1.0f};
} // namespace

// Every slot starts inactive, since the bool array is value-initialised. There are no types yet,
// so addExplosion ignores every request until loadExplosions or addExplosionType has run.
ZPHExplosionManager::ZPHExplosionManager(VYX* c)
	: vyx(c)
	, audio(effectAudio())
	, particles(std::make_unique<ZPHParticleManager>(c))
	, active(new bool[MAX_EXPLOSIONS]())
	, explosions(MAX_EXPLOSIONS, vec_zero)
	, type(MAX_EXPLOSIONS, 0)
	, curFrame(MAX_EXPLOSIONS, 0)
	, timeSinceLastFrame(MAX_EXPLOSIONS, 0.0f)
	, curScale(MAX_EXPLOSIONS, 0.0f)
	, curAlpha(MAX_EXPLOSIONS, 0.0f)
{
}

ZPHExplosionManager::~ZPHExplosionManager() = default;

void ZPHExplosionManager::loadExplosions()
{
	// Types 0 and 2 share this one sound. The two visual-only types pass -1, which playSound
	// skips.
	const int sound = loadEffectSound(audio, "/assets/sounds/explosion-01.wav");
	addExplosionType("/assets/images/vfx/ship-explosion02/", sound, 0.05f, 0.0f, 0.0f);
	// The shock ring grows by 5 units a second and loses 2 alpha a second. It turns invisible
	// after half a second, whatever its frame count.
	addExplosionType("/assets/images/vfx/explosion-ring-01/", -1, 1.0f, 5.0f, 2.0f);
	addExplosionType("/assets/images/vfx/missile-explosion/", sound, 0.05f, 0.0f, 0.0f);
	// Smoke runs at 30 frames a second and fades by only 0.5 a second.
	addExplosionType("/assets/images/vfx/ship-smoke/", -1, 1.0f / 30.0f, 0.0f, 0.5f);
}

void ZPHExplosionManager::addExplosionType(const char* folder, int es, float fr, float sr, float fdr)
{
	ExplosionType t;
	t.frames = std::make_unique<ZPHAnimImage>(loadFromHomeDir(folder).c_str(), fr);
	t.sound = es;
	t.scaleRate = sr;
	t.fadeRate = fdr;
	types.push_back(std::move(t));
}

void ZPHExplosionManager::addExplosion(int t, float s, float x, float y, float z)
{
	// A type without a flip-book has nothing to show or time.
	if (t < 0 || t >= getNumExplosionTypes())
	{
		return;
	}
	// The lowest free slot is taken. When every slot is live, the request is dropped without a
	// sound or particles.
	int n = 0;
	while (n < MAX_EXPLOSIONS && active[n])
	{
		n++;
	}
	if (n == MAX_EXPLOSIONS)
	{
		return;
	}
	const point3df at = {x, y, z};
	active[n] = true;
	if (t == 0)
	{
		// The particle burst is started at the same point as the sprite, before the slot's fields
		// are filled.
		particles->particleExplosionMacro(BURST_PARTICLES, at, BURST_SPEED, BURST_COLOR, 1.0f);
	}
	explosions[n] = at;
	type[n] = t;
	curFrame[n] = 0;
	// s is only the starting size. process adds scaleRate times the seconds passed.
	curScale[n] = s;
	timeSinceLastFrame[n] = 0.0f;
	curAlpha[n] = 1.0f;
	playSound(t, at);
}

void ZPHExplosionManager::playSound(int t, point3df at) const
{
	const VYXObject* player = effectPlayerObject();
	// The gain follows the header's falloff, 1 / max(1, d / 10). For example, d = 200 gives 0.05.
	// If there is no audio, no player or no sound, nothing plays.
	float gain = 0.0f;
	if (!audio || !player || types[t].sound < 0 ||
		!effectSoundGain(distance(*player->getPos(), at), SOUND_DIVISOR, SOUND_CUTOFF, &gain))
	{
		return;
	}
	audio->playSound(static_cast<unsigned int>(types[t].sound), 1.0f, gain);
}

void ZPHExplosionManager::process(float elapsed)
{
	const float dt = elapsed / 1000.0f;
	for (int n = 0; n < MAX_EXPLOSIONS; n++)
	{
		if (!active[n])
		{
			continue;
		}
		// type[n] is always a valid index here, because addExplosion rejects types outside the
		// table.
		const ExplosionType& t = types[type[n]];
		timeSinceLastFrame[n] += dt;
		curScale[n] += t.scaleRate * dt;
		curAlpha[n] -= t.fadeRate * dt;
		if (curAlpha[n] < 0.0f)
		{
			curAlpha[n] = 0.0f;
		}
		// One frame per call at most, however long the frame was.
		if (timeSinceLastFrame[n] >= t.frames->getFrameRate())
		{
			// The counter is reset rather than reduced, so leftover time is lost. With a 0.05 s
			// frame time and an 80 ms frame, 0.03 s is discarded.
			timeSinceLastFrame[n] = 0.0f;
			curFrame[n]++;
			// The slot is freed once the frame index passes the last frame, so draw never sees an
			// index past the flip-book.
			if (curFrame[n] >= t.frames->getNumFrames())
			{
				active[n] = false;
			}
		}
	}
	// The particles age even when no explosion is live.
	particles->process(elapsed);
}

int ZPHExplosionManager::getNumActive() const
{
	int live = 0;
	for (int n = 0; n < MAX_EXPLOSIONS; n++)
	{
		live += active[n] ? 1 : 0;
	}
	return live;
}

void ZPHExplosionManager::draw() const
{
	// The sprites are drawn additively and unlit, without writing depth, so overlapping blasts
	// brighten instead of hiding each other.
	glDepthMask(GL_FALSE);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	for (int n = 0; n < MAX_EXPLOSIONS && vyx; n++)
	{
		if (!active[n])
		{
			continue;
		}
		const point3df p = explosions[n];
		glColor4f(1.0f, 1.0f, 1.0f, curAlpha[n]);
		// Each sprite rebuilds its matrix from identity and the camera, so nothing carries over
		// from the previous slot.
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(p.x, p.y, p.z);
		vyx->billboardTransform(p * -1.0f);
		// The sprite quad lies in x-z: stand it up to face the camera.
		glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
		glScalef(curScale[n], curScale[n], curScale[n]);
		types[type[n]].frames->draw(curFrame[n]);
	}
	glLoadIdentity();
	// Lighting and normal alpha blending are restored before the particles draw. The depth mask
	// stays off.
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	particles->draw();
}
