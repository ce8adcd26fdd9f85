// ZPHParticleManager.h
// Streak particles: short lines that fly, trail behind their motion and fade.
// Type-0 explosions burst into them and hit detection sprays hit sparks.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class VYX;

// Owned by the sprite explosion manager, which processes and draws it; the
// flight manager shares it with the model explosions, the beams and hit
// detection. A fixed pool of 2048: a full pool drops new particles silently.
// Main thread only.
class ZPHParticleManager
{
public:
	static const int MAX_PARTICLES = 2048;
	// Alpha lost per second.
	static constexpr float ALPHA_RATE = 0.5f;

	// c: the engine scene (camera), not owned.
	explicit ZPHParticleManager(VYX* c);
	virtual ~ZPHParticleManager();
	ZPHParticleManager(const ZPHParticleManager&) = delete;
	ZPHParticleManager& operator=(const ZPHParticleManager&) = delete;

	// One particle at pt moving at v (units/s), colour c, streak length l.
	void addParticle(point3df pt, point3df v, color c, float l);
	// num particles from pt in random directions at speed v (C library rand()).
	void particleExplosionMacro(int num, point3df pt, float v, color c, float l);
	// 13 hit sparks around the heading angle (degrees): one straight ahead and
	// two cones of 20 and 40 degrees, turned by draws of the shared generator.
	void particleHitMacro(point3df pt, float angle, float v, color c, float l);

	// elapsed in milliseconds: moves and fades; a particle whose alpha runs out
	// is freed.
	void process(float elapsed);
	// All live particles as lines in one call, additively.
	void draw() const;

	// For the tests and the tools: live particles, and one slot's state.
	int getNumActive() const;
	bool isActive(int n) const { return n >= 0 && n < MAX_PARTICLES && active[n]; }
	point3df getPosition(int n) const { return positions[n]; }
	point3df getVelocity(int n) const { return velocities[n]; }
	color getColor(int n) const { return colors[n]; }
	// The line of every live particle, in slot order: two vertices (x, y, z)
	// and two colours (r, g, b, a) each. Returns the vertex count.
	int fillLines(float* vertices, float* lineColors) const;

private:
	VYX* vyx;
	std::unique_ptr<bool[]> active;
	std::vector<point3df> positions;
	std::vector<point3df> velocities;
	std::vector<float> length;
	std::vector<color> colors;
	mutable std::vector<float> colorBuf;
	mutable std::vector<float> vectorBuf;
};
