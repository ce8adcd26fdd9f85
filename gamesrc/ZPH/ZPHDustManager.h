// ZPHDustManager.h
// Space dust: specks round the player's ship drawn as short streaks whose
// brightness grows with the ship's speed, so that motion shows in empty space.
#pragma once

#include "primitives.h"

#include <array>
#include <vector>

class VYX;
class VYXObject;
class ZPHObjectPhysics;

// One instance for the whole run, made by the flight manager with the physics
// glue, processed at the logic rate and drawn after the model explosions.
// 128 motes of up to 8 points each; up to 10 spawn per processing within 35
// units of the player on the flight plane, at a height of -10..10. Without a
// player's ship no mote spawns and nothing is drawn. Main thread only.
class ZPHDustManager
{
public:
	static const int NUM_MOTES = 128;
	static const int MOTE_MAX_LENGTH = 8;

	// c: the scene (camera), op: the physics glue; neither owned.
	ZPHDustManager(VYX* c, ZPHObjectPhysics* op);
	virtual ~ZPHDustManager();
	ZPHDustManager(const ZPHDustManager&) = delete;
	ZPHDustManager& operator=(const ZPHDustManager&) = delete;

	// elapsed in milliseconds, round the game manager's player object.
	void process(float elapsed);
	// The same round the given player object (null: the motes only age).
	void processAround(const VYXObject* player, float elapsed);
	// The live motes as streaks fading along their length, all in one draw.
	void draw() const;

	// How bright the dust shows: the player's speed over its speed limit, 0
	// when the limit is 0 (the ship not in the physics world, e.g. docked).
	float getAlphaMod(const VYXObject* player) const;
	bool isMoteActive(int i) const { return i >= 0 && i < NUM_MOTES && motes[i].active; }
	// Mote i as a line strip (x, y, z and r, g, b, a per point, head first)
	// at brightness factor alphaMod; returns its points, 0 for a free mote.
	int fillMote(int i, float alphaMod, float* pts, float* colors) const;

private:
	struct Mote
	{
		bool active = false;
		float length = 0.0f;
		std::array<point3df, MOTE_MAX_LENGTH> points;
		float alpha = 0.0f;
		float rate = 0.0f;
	};

	void spawn(const VYXObject* player);

	VYX* vyx;
	ZPHObjectPhysics* physics;
	std::vector<Mote> motes;
	// Points of a mote's streak as a line segment each needs both ends.
	static const int SEGMENT_POINTS = 2 * (MOTE_MAX_LENGTH - 1);

	// One mote's strip, then every streak's segments, filled at each draw.
	mutable std::vector<float> stripPoints;
	mutable std::vector<float> stripColours;
	mutable std::vector<float> ptBuffer;
	mutable std::vector<float> colorBuffer;
};
