// ZPHShotManager.h
// The arcade survival mode's shots: the fighter's and the enemies', eight
// types, one of which spins and homes on a target object.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class VYXObject;
class VYXTexture;

// Made by the caller of a survival game with its scene (borrowed); nothing
// in the game makes one. A fixed pool of 512 slots: a shot takes the lowest
// free slot and a full pool prints "TOO MANY SHOTS!" and drops it. Hits are
// the caller's business: it reads the pool's arrays and frees slots. Not
// saved. Main thread, GL context current.
//
// Types (index = type): 0 pulse, 1 plasma, 2 bullet, 3 red pulse, 4 big
// pulse (the fighter's, 0 to 4); 5 round green shot, 6 red shot, 7 the
// spinning, homing tri-shot (the enemies', added as 0 to 2 by addEnemyShot).
// A type whose image cannot be loaded keeps its place and draws nothing.
class ZPHShotManager
{
public:
	static const int MAX_SHOTS = 512;
	static const int NUM_FRIENDLY_SHOTS = 5;
	// Firing sounds fall off as 1 / max(1, d / 5), at any distance.
	static constexpr float SOUND_DIVISOR = 5.0f;
	// Speed of a homing shot, units per second.
	static constexpr float HOMING_SPEED = 30.0f;

	explicit ZPHShotManager(VYX* vyx_in);
	virtual ~ZPHShotManager();
	ZPHShotManager(const ZPHShotManager&) = delete;
	ZPHShotManager& operator=(const ZPHShotManager&) = delete;

	// Loads the five firing sounds and the eight types.
	void loadTextures();
	// Appends a type: the TGA below the executable's folder, the scale of the
	// unit sprite quad (x width, z length) and a sound (-1 for none).
	void loadTexture(const char* filename, float sx, float sy, float sz, int sfx);
	int getNumTypes() const { return static_cast<int>(types.size()); }

	// The fighter's object, whose position the firing sounds are heard from
	// (borrowed). Shots added before it is set play at full gain.
	void setPlayerObject(VYXObject* pobj) { playerObject = pobj; }
	// A shot of type t living l seconds from p at v units/s, heading a
	// degrees; a type-7 shot homes on tObj (borrowed, may be null). A type
	// outside the table is ignored.
	void addShot(int t, float l, point3df p, point3df v, float a, VYXObject* tObj);
	// An enemy shot: type 5 + t.
	void addEnemyShot(int t, float l, point3df p, point3df v, float a, VYXObject* tObj);

	// elapsed in milliseconds: type-7 shots spin (a turn a second) and re-aim
	// at their target; every shot moves and ages, and is freed at 0 s left.
	void process(float elapsed);
	// Every live shot, additively, as one flat quad along its heading.
	void draw() const;

	int getNumFriendlyShots() const { return NUM_FRIENDLY_SHOTS; }
	int getMaxShots() const { return MAX_SHOTS; }
	// Slot n's heading, seconds left and drawing alpha (fading over its last
	// quarter second); 0 outside the pool.
	float getShotAngle(int n) const;
	float getShotLifetime(int n) const;
	float getShotAlpha(int n) const;
	point3df getShotVelocity(int n) const;
	// The pool's own arrays, read and written in place by the caller.
	point3df* getShots() { return pos.data(); }
	int* getTypes() { return type.data(); }
	bool* getActive() { return active.get(); }
	// Frees slot n; ignored outside the pool.
	void setShotInactive(int n);

private:
	struct ShotType
	{
		std::unique_ptr<VYXTexture> texture;
		int sound;
		point3df scale;
	};

	static bool inPool(int n) { return n >= 0 && n < MAX_SHOTS; }
	void playFiringSound(int t, point3df p) const;
	void drawShot(int n) const;

	VYX* vyx;
	VYXObject* playerObject = nullptr;
	COAL* audio;
	std::vector<ShotType> types;
	// bool[] rather than std::vector<bool>: callers read it in place.
	std::unique_ptr<bool[]> active;
	std::vector<int> type;
	std::vector<float> lifetime;
	std::vector<float> angle;
	std::vector<point3df> pos;
	std::vector<point3df> velocity;
	std::vector<VYXObject*> tracking;
};
