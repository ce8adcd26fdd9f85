// ZPHBeamManager.h
// The arcade survival mode's enemy beams: they grow from their start, detach
// and fade, and spray a turning spiral of sparks from their tips.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class VYXTexture;
class ZPHParticleManager;

// Made by the caller of a survival game with its scene and particle manager
// (both borrowed); nothing in the game makes one. A fixed pool of 128 slots:
// a beam takes the lowest free slot, and a full pool prints "Couldn't add
// beam!". Hits are the caller's business. Not saved. Main thread, GL context
// current.
class ZPHBeamManager
{
public:
	static const int MAX_BEAMS = 128;
	// Sparks per spiral, and spirals per second.
	static const int SPIRAL_SPARKS = 16;
	static constexpr float SPIRAL_INTERVAL = 1.0f / 30.0f;

	// Loads the purple beam image and the beam sound.
	ZPHBeamManager(VYX* c, ZPHParticleManager* pm);
	virtual ~ZPHBeamManager();
	ZPHBeamManager(const ZPHBeamManager&) = delete;
	ZPHBeamManager& operator=(const ZPHBeamManager&) = delete;

	// A beam from o heading angle degrees, fed for life seconds, growing at
	// speed units/s to a width of size; plays the beam sound. The colour is
	// not used. Returns the slot, or -1 when the pool is full.
	int addBeam(point3df o, float angle, float life, float speed, float size, color c);
	// For a live slot: its speed; its start and heading (the feeding time
	// runs on).
	void setBeamSpeed(int n, float speed);
	void moveBeam(int idx, point3df o, float angle);

	// elapsed in milliseconds: beams grow and widen, detach and fade once fed,
	// and spray their sparks; a faded beam is freed.
	void process(float elapsed);
	// Every live beam, additively, as one flat ribbon.
	void draw() const;

	int getNumBeams() const { return MAX_BEAMS; }
	bool* getActive() { return beamActive.get(); }
	// False outside the pool.
	bool beamIsActive(int n) const;
	// Start and far end; (0, 0, 0) outside the pool.
	point3df getBeamStart(int n) const;
	point3df getBeamEnd(int n) const;
	// The hit flag, cleared only when the slot is reused; ignored outside the
	// pool, where isBeamHit says true.
	void setBeamHit(int n);
	bool isBeamHit(int n) const;
	// Slot n's state for tests; 0 outside the pool.
	float getBeamLength(int n) const;
	float getBeamWidth(int n) const;
	float getBeamAlpha(int n) const;
	float getSpiralPhase(int n) const;

private:
	static bool inPool(int n) { return n >= 0 && n < MAX_BEAMS; }
	// The unit vector of a heading about y.
	static point3df direction(float angle);
	void spraySparks(int n) const;

	VYX* vyx;
	COAL* audio;
	ZPHParticleManager* particles;
	std::unique_ptr<VYXTexture> beamtex;
	int beamSound = -1;
	std::vector<point3df> beamStartPt;
	std::unique_ptr<bool[]> beamActive;
	std::vector<bool> beamHit;
	std::vector<float> beamLength;
	std::vector<float> beamSize;
	std::vector<float> beamCurSize;
	std::vector<float> beamTime;
	std::vector<float> beamAlpha;
	std::vector<float> beamAngle;
	std::vector<float> particleAngle;
	std::vector<float> particleTime;
	std::vector<float> beamSpeed;
};
