// ZPHExplosionManager.h
// Sprite explosions: camera-facing flip-books that play once, grow and fade,
// with the particle pool they burst into.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class ZPHAnimImage;
class ZPHParticleManager;

// One instance for the whole run, made by the flight manager, loaded with its
// types and handed to the game manager (getExplosionManager). Destroyed ships,
// shot-apart rocks and junk add type 0, missiles types 2 and 3, smoking ships
// type 3. It owns the particle pool and processes and draws it after its own
// explosions. A fixed pool of 512: a full pool drops the request silently.
//
// Types (after loadExplosions): 0 ship explosion, 1 shock ring, 2 missile
// explosion, 3 smoke puff. An explosion lasts its flip-book's frames times
// its frame time; a type with no frames ends at its first frame change.
// Main thread only.
class ZPHExplosionManager
{
public:
	static const int MAX_EXPLOSIONS = 512;
	// Explosion sounds fall off as 1 / max(1, d / 10) and stop at d / 10 = 100.
	static constexpr float SOUND_DIVISOR = 10.0f;
	static constexpr float SOUND_CUTOFF = 100.0f;

	// c: the engine scene (camera), not owned. No types until loadExplosions.
	explicit ZPHExplosionManager(VYX* c);
	virtual ~ZPHExplosionManager();
	ZPHExplosionManager(const ZPHExplosionManager&) = delete;
	ZPHExplosionManager& operator=(const ZPHExplosionManager&) = delete;

	// Loads the explosion sound and adds the four types.
	void loadExplosions();
	// Appends a type: the flip-book of folder (below the executable's folder,
	// ending in "/") at fr seconds a frame, sound es (-1 none), scale growth sr
	// and alpha loss fdr per second.
	void addExplosionType(const char* folder, int es, float fr, float sr, float fdr);
	int getNumExplosionTypes() const { return static_cast<int>(types.size()); }

	// Starts an explosion of type t and size s (the quad's side) at (x, y, z);
	// a type outside the table is ignored. Type 0 also bursts into particles.
	void addExplosion(int t, float s, float x, float y, float z);
	// elapsed in milliseconds: at most one frame change per call; then the
	// particles.
	void process(float elapsed);
	// The explosions facing the camera, then the particles, additively. Depth
	// writes stay off: the shot pool, drawn next, turns them back on.
	void draw() const;

	ZPHParticleManager* getParticleManager() const { return particles.get(); }

	// For the tests: live explosions, and one slot's frame, size and alpha.
	int getNumActive() const;
	bool isActive(int n) const { return n >= 0 && n < MAX_EXPLOSIONS && active[n]; }
	int getFrame(int n) const { return curFrame[n]; }
	float getScale(int n) const { return curScale[n]; }
	float getAlpha(int n) const { return curAlpha[n]; }

private:
	struct ExplosionType
	{
		std::unique_ptr<ZPHAnimImage> frames;
		int sound;
		float scaleRate;
		float fadeRate;
	};

	void playSound(int t, point3df at) const;

	VYX* vyx;
	COAL* audio;
	std::vector<ExplosionType> types;
	std::unique_ptr<ZPHParticleManager> particles;
	std::unique_ptr<bool[]> active;
	std::vector<point3df> explosions;
	std::vector<int> type;
	std::vector<int> curFrame;
	std::vector<float> timeSinceLastFrame;
	std::vector<float> curScale;
	std::vector<float> curAlpha;
};
