// ZPHTrailManager.h
// Ribbon trails: engine trails of ships, the smoke trails of missiles and the
// arcade ship's trail.
#pragma once

#include "primitives.h"

#include <array>
#include <vector>

class VYX;

// Each trail is a list of up to 64 points pushed at its head (point 0 is the
// newest), each with a colour, an alpha that fades, a half-width, a heading
// that orients the width, and a drift velocity. Trails are addressed by id (a
// C library rand() value); an operation on an id no trail holds does nothing.
//
// One instance for the whole run, made by the flight manager, handed to the
// game manager (getTrailManager) and to every ship; processed at the logic
// rate and drawn after the engine scene. Slots are reused and only grow.
class ZPHTrailManager
{
public:
	static const int MAX_TRAIL_LENGTH = 64;

	// c: the engine scene (camera), not owned.
	explicit ZPHTrailManager(VYX* c);
	virtual ~ZPHTrailManager();
	ZPHTrailManager(const ZPHTrailManager&) = delete;
	ZPHTrailManager& operator=(const ZPHTrailManager&) = delete;

	// A new, empty, visible trail whose points lose alphaDelta alpha per
	// second; returns its id.
	int addTrail(float alphaDelta);
	// Pushes a point at the head of trail t: heading a (degrees), half-width w,
	// position pt, drift velocity pv (units/s), colour cl as (r, g, b), alpha
	// al. At 64 points the oldest drops off.
	void addToTrail(int t, float a, float w, point3df pt, point3df pv, point3df cl, float al);
	void addToTrail(int t, float a, float w, point3df p, point3df pv, float r, float g, float b, float al);
	void setTrailVisible(int t, bool v);
	// Empties the trail.
	void clearTrail(int uid);
	// Empties the trail 5 s from now.
	void fadeTrail(int uid);
	// Empties and hides the trail and frees its slot for reuse.
	void delTrail(int uid);

	// elapsed in milliseconds: fades and drifts every point; faded points
	// leave from the tail.
	void process(float elapsed);
	// Every visible trail of 2 points or more, additively, without depth
	// writes, as a flat and an upright ribbon.
	void draw() const;

	// Slots allocated, and the points of a trail (0 for an unknown id).
	int getNumTrails() const { return static_cast<int>(trails.size()); }
	int getTrailLength(int uid) const;
	// The ribbon of a trail as plain data: two vertices per point (x, y, z
	// into pts, r, g, b, a into colors; room for 2 x 64 of each), the flat
	// ribbon or the upright one. Returns how many vertices a strip draws:
	// 2 x (length - 1) for a visible trail of 2 points or more (the oldest
	// point's pair is filled but not drawn), else 0.
	int fillRibbon(int uid, bool upright, float* pts, float* colors) const;

private:
	struct Trail
	{
		int uid = -1;
		int length = 0;
		float fadeTimer = -1.0f;
		bool visible = false;
		float alphaDelta = 0.0f;
		std::array<point3df, MAX_TRAIL_LENGTH> vel;
		std::array<point3df, MAX_TRAIL_LENGTH> color;
		std::array<point3df, MAX_TRAIL_LENGTH> pos;
		std::array<float, MAX_TRAIL_LENGTH> width;
		std::array<float, MAX_TRAIL_LENGTH> alpha;
		std::array<float, MAX_TRAIL_LENGTH> angle;
	};

	// The slot holding uid, or -1.
	int findSlot(int uid) const;
	Trail* find(int uid);
	const Trail* find(int uid) const;
	int fillRibbon(const Trail& trail, bool upright, float* pts, float* colors) const;

	VYX* vyx;
	std::vector<Trail> trails;
	// Scratch for drawing one ribbon.
	mutable std::vector<float> ptBuffer;
	mutable std::vector<float> colorBuffer;
};
