// ZPH3DExplosionManager.h
// Model explosions: a glowing fireball model that swells and fades.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class VYXObject;
class ZPHParticleManager;

// One instance for the whole run, made by the flight manager with the sprite
// explosions' particle pool, loaded, processed and drawn every frame (nothing
// in the game adds one yet). Live explosions occupy entries 0 .. count - 1;
// their scene objects are owned here (not added to the scene's objects) and
// reused, so the list grows only to the most ever live at once.
//
// Types (after loadExplosions): 0 a fast fireball drawn with depth, 1 a slow
// one drawn over everything. A type whose model or image could not be loaded
// has no model and adds nothing. Main thread only.
class ZPH3DExplosionManager
{
public:
	// Sounds fall off as 1 / max(1, d / 20) and stop at d / 20 = 50.
	static constexpr float SOUND_DIVISOR = 20.0f;
	static constexpr float SOUND_CUTOFF = 50.0f;

	// c: the scene, pm: the particle pool; neither owned.
	ZPH3DExplosionManager(VYX* c, ZPHParticleManager* pm);
	virtual ~ZPH3DExplosionManager();
	ZPH3DExplosionManager(const ZPH3DExplosionManager&) = delete;
	ZPH3DExplosionManager& operator=(const ZPH3DExplosionManager&) = delete;

	// Loads the sound and adds the two types.
	void loadExplosions();
	// Loads "/assets/models/<model>/<model>.vyx" with "<texture>.tga" and, when
	// glowtexture is given, "<glowtexture>.tga" from the same folder, adds the
	// model to the scene and appends a type: sound es (-1 none), scale growth
	// sr and alpha loss fdr per second, back faces culled (cbf), depth test
	// (dpth).
	void addExplosionType(const char* model, const char* texture, const char* glowtexture, int es, float sr, float fdr,
						  bool cbf, bool dpth);
	int getNumExplosionTypes() const { return static_cast<int>(types.size()); }
	// The scene model of type t; -1 when it has none.
	int getTypeModel(int t) const;

	// A fireball of type t and size s at (x, y, z) turned by angle about y.
	void addExplosion(int t, float s, float x, float y, float z, float angle);
	// elapsed in milliseconds: grows and fades every explosion; a spent one
	// leaves the list, the later ones moving down in order.
	void process(float elapsed);
	void draw() const;

	// For the tests: live explosions and entry n's object, type and alpha.
	int getNumExplosions() const { return numExplosions; }
	const VYXObject* getExplosionObject(int n) const;
	int getExplosionType(int n) const { return type[n]; }
	float getExplosionAlpha(int n) const { return curAlpha[n]; }

private:
	struct ExplosionType
	{
		int model;
		int sound;
		float scaleRate;
		float fadeRate;
		bool cull;
		bool depth;
	};

	void playSound(int t, point3df at) const;
	// Drops entry n, moving the later ones down and keeping its object for reuse.
	void removeExplosion(int n);

	VYX* vyx;
	COAL* audio;
	ZPHParticleManager* particles;
	std::vector<ExplosionType> types;
	std::vector<std::unique_ptr<VYXObject>> explosions;
	std::vector<int> type;
	std::vector<float> curScale;
	std::vector<float> curAlpha;
	int numExplosions = 0;
};
