// KXShotManager.h
// The shot pool: every live gun shot of the current star system and the jump
// pulse a ship leaves behind when it jumps out.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class COAL;
class ObjectBlob;
class VYX;
class VYXTexture;

// One instance for the whole run, made by the flight manager and handed to the
// game manager (getShotManager). Guns add shots, process() moves them in a
// straight line and expires them, hit detection reads the pool's arrays in
// place and frees the shots that hit, and draw() shows each as two crossed
// glowing quads along its heading. A fixed pool of 1024 slots: a shot takes
// the lowest free one, and a full pool drops the request.
//
// Shot types (the index is the type number guns use): 0 "laser", 1 "plasma",
// 2 "bullet", 3 "jumpfx". A type whose image could not be loaded keeps its
// place and draws nothing. Main thread only.
class KXShotManager
{
public:
	static const int MAX_SHOTS = 1024;
	// Firing sounds fall off as 1 / max(1, d / 5) and stop at d / 5 = 200.
	static constexpr float SOUND_DIVISOR = 5.0f;
	static constexpr float SOUND_CUTOFF = 200.0f;

	// vyx_in: the scene (its camera), not owned. Loads the types.
	explicit KXShotManager(VYX* vyx_in);
	virtual ~KXShotManager();
	KXShotManager(const KXShotManager&) = delete;
	KXShotManager& operator=(const KXShotManager&) = delete;

	// Loads the three firing sounds and adds the four types.
	void loadTextures();
	// Appends a type: the TGA below the executable's folder (uploaded), a name,
	// the scale of the unit sprite quad (x width, z length) and a sound (-1 none).
	void addShotType(const char* filename, const char* typeName_in, float sx, float sy, float sz, int sfx);
	// The first type of that name; 0 ("laser") when none has it.
	int getTypeIdxFromName(const char* name) const;
	int getNumTypes() const { return static_cast<int>(types.size()); }

	// A shot of type t living l seconds from p, moving at v units/s with
	// heading a (degrees), fired by ship id ownerID (0 none), dealing dmg.
	// Plays the type's sound by the distance to the player's ship. A type
	// outside the table is ignored; a full pool prints "TOO MANY SHOTS!".
	void addShot(int t, float l, point3df p, point3df v, float a, int ownerID, int dmg);
	// elapsed in milliseconds: moves every shot and frees those whose time ran out.
	void process(float elapsed);
	// Every live shot, additively without depth writes; depth writes, normal
	// blending and lighting are on afterwards.
	void draw() const;
	// Frees every slot.
	void clear();

	// The "Shots" record: nine arrays of all 1024 slots. Loading clears the
	// pool first; an item of another size is skipped with a message, and a
	// shot of a type outside the table is dropped.
	void saveState(ObjectBlob* state) const;
	void loadState(ObjectBlob* state);

	// The pool's own arrays, read and written in place by hit detection.
	int getMaxShots() const { return MAX_SHOTS; }
	point3df* getShots() { return pos.data(); }
	point3df* getPreviousShots() { return lastPos.data(); }
	int* getShotOwners() { return owner.data(); }
	int* getTypes() { return type.data(); }
	bool* getActive() { return active.get(); }
	// Slot n's heading, damage, seconds left and drawing alpha (it fades over
	// its last quarter second); 0 outside the pool.
	float getShotAngle(int n) const;
	int getShotDamage(int n) const;
	float getShotLifetime(int n) const;
	float getShotAlpha(int n) const;
	// Frees slot n; ignored outside the pool.
	void setShotInactive(int n);

private:
	struct ShotType
	{
		std::string name;
		std::unique_ptr<VYXTexture> texture;
		int sound;
		point3df scale;
	};

	static bool inPool(int n) { return n >= 0 && n < MAX_SHOTS; }
	void playFiringSound(int t, point3df p) const;
	void drawShot(int n) const;

	VYX* vyx;
	COAL* audio;
	std::vector<ShotType> types;
	// bool[] rather than std::vector<bool>: hit detection reads it in place.
	std::unique_ptr<bool[]> active;
	std::vector<int> type;
	std::vector<int> damage;
	std::vector<float> lifetime;
	std::vector<float> angle;
	std::vector<point3df> pos;
	std::vector<point3df> lastPos;
	std::vector<point3df> velocity;
	std::vector<int> owner;
};
