// ZPH3DExplosionManager.cpp
// Loading, timing and drawing of the model explosions.
#include "ZPH3DExplosionManager.h"

#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPHParticleManager.h"
#include "linuxhelper.h"
#include "zphhelper.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

namespace
{
// The particle burst that comes with each explosion of type 0.
const int BURST_PARTICLES = 128;
const float BURST_SPEED = 21.0f;
const color BURST_COLOR = {1.0f, 0.541f, 0.0f, 1.0f};

// The path "/assets/models/<folder>/<name><extension>", resolved through loadFromHomeDir.
std::string modelFile(const char* folder, const char* name, const char* extension)
{
	return loadFromHomeDir((std::string("/assets/models/") + folder + "/" + name + extension).c_str());
}
} // namespace

ZPH3DExplosionManager::ZPH3DExplosionManager(VYX* c, ZPHParticleManager* pm)
	: vyx(c)
	, audio(effectAudio())
	, particles(pm)
{
}

ZPH3DExplosionManager::~ZPH3DExplosionManager() = default;

void ZPH3DExplosionManager::loadExplosions()
{
	const int sound = loadEffectSound(audio, "/assets/sounds/explosion-02.wav");
	// The order sets the indices: type 0 grows by 20 per second and is gone after 0.4 s (fade
	// 2.5), with culling and depth test; type 1 grows by 15 per second, lasts 2 s and draws
	// without depth test.
	addExplosionType("explosion", "explosion", "explosion-glow", sound, 20.0f, 2.5f, true, true);
	addExplosionType("explosion", "explosion", "explosion-glow", sound, 15.0f, 0.5f, true, false);
}

void ZPH3DExplosionManager::addExplosionType(const char* model, const char* texture, const char* glowtexture, int es,
											 float sr, float fdr, bool cbf, bool dpth)
{
	// model starts at -1, and addExplosion skips any type whose model stays -1.
	ExplosionType t = {-1, es, sr, fdr, cbf, dpth};
	std::unique_ptr<VYXModel> mesh(VYXFileLoader::loadVYX(modelFile(model, model, ".vyx").c_str()));
	if (!mesh)
	{
		std::printf("Error loading foe model.\n");
		if (glowtexture)
		{
			std::printf("Error loading foe model.\n");
		}
		// The type is kept even without a model, so the indices of the later types still match
		// their load order.
		types.push_back(t);
		return;
	}
	std::unique_ptr<VYXTexture> skin = loadEffectTexture(modelFile(model, texture, ".tga"));
	if (skin && vyx)
	{
		// Without its glow map the fireball still shows; without its skin it
		// would be a blank ball, so then the type has no model.
		std::unique_ptr<VYXTexture> glow =
			glowtexture ? loadEffectTexture(modelFile(model, glowtexture, ".tga")) : nullptr;
		mesh->setTexture(skin.release());
		if (glow)
		{
			mesh->addTexture(glow.release(), 1);
		}
		vyx->addModel(mesh.release());
		// The model was just appended, so its index is the last one in the engine's list.
		t.model = vyx->getModels()->size() - 1;
	}
	// When the skin or vyx is missing, the mesh is freed at scope end and the type keeps model -1.
	types.push_back(t);
}

int ZPH3DExplosionManager::getTypeModel(int t) const
{
	return t >= 0 && t < getNumExplosionTypes() ? types[t].model : -1;
}

const VYXObject* ZPH3DExplosionManager::getExplosionObject(int n) const
{
	return n >= 0 && n < static_cast<int>(explosions.size()) ? explosions[n].get() : nullptr;
}

void ZPH3DExplosionManager::addExplosion(int t, float s, float x, float y, float z, float angle)
{
	if (getTypeModel(t) < 0)
	{
		return;
	}
	const point3df at = {x, y, z};
	if (t == 0 && particles)
	{
		particles->particleExplosionMacro(BURST_PARTICLES, at, BURST_SPEED, BURST_COLOR, 1.0f);
	}
	numExplosions++;
	// The first numExplosions slots are live. A new slot is added only when all of them are in
	// use; otherwise the spent object parked after the live ones is reused.
	if (numExplosions > static_cast<int>(explosions.size()))
	{
		explosions.push_back(std::make_unique<VYXObject>());
		type.push_back(0);
		curScale.push_back(0.0f);
		curAlpha.push_back(0.0f);
	}
	const int n = numExplosions - 1;
	VYXObject* o = explosions[n].get();
	o->setPos(at);
	o->setAlpha(1.0f);
	o->setScale(s, s, s);
	o->setVisible(true);
	o->setModel(types[t].model);
	o->setAngle(0.0f, angle, 0.0f);
	// The fireball glows by itself: the scene's lights must not shade it.
	o->setIgnoreLights(true);
	// type, curScale and curAlpha run in parallel with explosions and share its indices.
	type[n] = t;
	curScale[n] = s;
	curAlpha[n] = 1.0f;
	playSound(t, at);
}

void ZPH3DExplosionManager::playSound(int t, point3df at) const
{
	const VYXObject* player = effectPlayerObject();
	float gain = 0.0f;
	// No sound plays without audio, without a player object, for a type with no sound, or when
	// effectSoundGain turns down the distance.
	if (!audio || !player || types[t].sound < 0 ||
		!effectSoundGain(distance(*player->getPos(), at), SOUND_DIVISOR, SOUND_CUTOFF, &gain))
	{
		return;
	}
	audio->playSound(static_cast<unsigned int>(types[t].sound), 1.0f, gain);
}

// Requires n < numExplosions. The later live explosions move down one place in order, and the
// spent object is parked just past them for reuse.
void ZPH3DExplosionManager::removeExplosion(int n)
{
	std::unique_ptr<VYXObject> spent = std::move(explosions[n]);
	spent->setVisible(false);
	for (int i = n; i < numExplosions - 1; i++)
	{
		explosions[i] = std::move(explosions[i + 1]);
		curScale[i] = curScale[i + 1];
		type[i] = type[i + 1];
		curAlpha[i] = curAlpha[i + 1];
	}
	explosions[numExplosions - 1] = std::move(spent);
	numExplosions--;
}

void ZPH3DExplosionManager::process(float elapsed)
{
	// elapsed is in milliseconds and the rates are per second.
	const float dt = elapsed / 1000.0f;
	int n = 0;
	while (n < numExplosions)
	{
		const ExplosionType& t = types[type[n]];
		curScale[n] += t.scaleRate * dt;
		curAlpha[n] -= t.fadeRate * dt;
		VYXObject* o = explosions[n].get();
		// Opaque for the first half of its alpha, then fading out.
		if (curAlpha[n] <= 0.5f)
		{
			// For example, curAlpha 0.25 gives an opacity of 0.5.
			o->setAlpha(2.0f * curAlpha[n]);
		}
		o->setScale(curScale[n], curScale[n], curScale[n]);
		if (curAlpha[n] <= 0.0f)
		{
			removeExplosion(n);
			// No n++ here: the removal moved the next explosion into slot n.
			continue;
		}
		n++;
	}
}

void ZPH3DExplosionManager::draw() const
{
	// Additive blending, so overlapping fireballs add up to a brighter glow.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	// Nothing is drawn when vyx is null.
	for (int n = 0; n < numExplosions && vyx; n++)
	{
		const ExplosionType& t = types[type[n]];
		if (!t.depth)
		{
			glDisable(GL_DEPTH_TEST);
		}
		if (explosions[n]->isVisible())
		{
			vyx->drawObject(explosions[n].get(), true, t.cull);
		}
		if (!t.depth)
		{
			glEnable(GL_DEPTH_TEST);
		}
	}
	// Lighting and ordinary alpha blending are turned back on after the explosions are drawn.
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
