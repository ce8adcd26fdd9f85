// KXBeamManager.h
// The beam pool: the energy beams of the current star system.
#pragma once

#include "primitives.h"

#include <array>
#include <memory>
#include <vector>

class COAL;
class ObjectBlob;
class VYX;
class VYXTexture;
class ZPHParticleManager;

// A beam is a textured ribbon that starts at a gun, points along a heading and
// grows in length at its speed. While hit detection flags it as touching a
// target it accumulates damage per second, which hit detection collects in
// whole points. When its gun stops feeding it (its beam time runs out) it
// detaches: its start flies on at its speed while it fades out over a quarter
// of a second.
//
// One instance for the whole run, made by the flight manager and handed to the
// game manager (getBeamManager). Beam guns add and steer beams, process() runs
// every frame of world time (after the shots, before the missiles), hit
// detection reads the pool and cuts the beams at what they hit, and draw()
// follows the shots. A fixed pool of 256 slots: a beam takes the lowest free
// one, and a full pool drops the request.
//
// Beam types (the index is a beam gun's weapon subtype): 0 purple, 1 red. A
// type whose image could not be loaded keeps its place and draws nothing.
// Reads of a slot outside the pool give neutral values; writes are ignored.
// Main thread only.
class KXBeamManager
{
public:
	static const int MAX_BEAMS = 256;
	// The firing sound falls off as 1 / max(1, d / 5), at any distance d.
	static constexpr float SOUND_DIVISOR = 5.0f;
	// A detached beam loses this much alpha per second.
	static constexpr float FADE_PER_SECOND = 4.0f;
	// A beam widens by this much per second (kept in the record only).
	static constexpr float GROWTH_PER_SECOND = 0.75f;

	// c: the scene (its camera), pm: the particles of the sprite explosions
	// (kept for later use); neither owned. Loads the two types.
	KXBeamManager(VYX* c, ZPHParticleManager* pm);
	virtual ~KXBeamManager();
	KXBeamManager(const KXBeamManager&) = delete;
	KXBeamManager& operator=(const KXBeamManager&) = delete;

	// Appends a type: the TGA below the executable's folder (uploaded) and the
	// type's own copy of the sound below the executable's folder.
	void addBeamType(const char* beamTexPath, const char* soundPath);
	int getNumTypes() const { return static_cast<int>(types.size()); }

	// Starts a beam of type t at o with heading angle (degrees), fed for life
	// seconds, growing at speed units/s, size wide, fired by ship id ownerID,
	// dealing dmg per second of contact. Plays the type's sound at the gain of
	// getSoundGain for the distance to the player's ship. Returns the slot; -1
	// (after a message) for a type outside the table or a full pool.
	int addBeam(int t, point3df o, float angle, float life, float speed, float size, int ownerID, int dmg);
	// For a live slot: a new speed / a new start and heading with addLife
	// seconds of feeding left (set, not added). Ignored for other slots.
	void setBeamSpeed(int n, float speed);
	void moveBeam(int idx, point3df o, float angle, float addLife);

	// elapsed in milliseconds: grows, feeds, detaches and fades the beams.
	void process(float elapsed);
	// Every live beam, additively without depth writes; depth writes, normal
	// blending and lighting are on afterwards.
	void draw() const;
	// Frees every slot.
	void clear();

	int getNumBeams() const { return MAX_BEAMS; }
	// The live flags, read in place by hit detection.
	bool* getActive() { return beamActive.data(); }
	// False outside the pool.
	bool beamIsActive(int n) const;
	// Damage per second of contact; 0 outside the pool.
	int getBeamDamage(int n) const;
	// Takes the whole points out of the slot's accumulated damage once it is
	// above 1.0 and returns them; 0 otherwise and outside the pool.
	int getBeamAccumDamage(int n);
	// Heading, owner ship id, start and far end (start + direction x length);
	// 0 or the zero vector outside the pool.
	float getBeamAngle(int n) const;
	int getBeamOwner(int n) const;
	point3df getBeamStart(int n) const;
	point3df getBeamEnd(int n) const;
	// The length becomes the distance from the start to o / becomes l; for any
	// slot of the pool, live or not.
	void setBeamEnd(int n, point3df o);
	void setBeamLength(int n, float l);
	// The contact flag that hit detection sets while the beam touches a
	// target; isBeamHit is true outside the pool.
	void setBeamHit(int n, bool h);
	bool isBeamHit(int n) const;
	// The gain of a firing sound heard distance units away: 1 / max(1, d / 5).
	static float getSoundGain(float distance);

	// The "Beams" record: sixteen arrays of all 256 slots. Loading copies each
	// array over the pool's without clearing it first; a missing item leaves
	// its array, an item that is not 256 elements of the array's kind is
	// refused with a message and leaves it too, and a live beam of a type
	// outside the table is made inactive afterwards.
	void saveState(ObjectBlob* state) const;
	void loadState(ObjectBlob* state);

private:
	struct BeamType
	{
		std::unique_ptr<VYXTexture> texture;
		int sound = -1;
	};

	static bool inPool(int n) { return n >= 0 && n < MAX_BEAMS; }
	static point3df direction(float angle);
	void playFiringSound(int t, point3df o) const;
	void drawBeam(int n) const;

	VYX* vyx;
	COAL* audio;
	ZPHParticleManager* particles;
	std::vector<BeamType> types;

	std::array<int, MAX_BEAMS> beamType{};
	std::array<point3df, MAX_BEAMS> beamStartPt{};
	std::array<int, MAX_BEAMS> beamOwner{};
	std::array<bool, MAX_BEAMS> beamActive{};
	std::array<bool, MAX_BEAMS> beamHit{};
	std::array<int, MAX_BEAMS> beamDamage{};
	std::array<float, MAX_BEAMS> beamLength{};
	std::array<float, MAX_BEAMS> beamSize{};
	std::array<float, MAX_BEAMS> beamCurSize{};
	std::array<float, MAX_BEAMS> beamTime{};
	std::array<float, MAX_BEAMS> damageAccum{};
	std::array<float, MAX_BEAMS> beamAlpha{};
	std::array<float, MAX_BEAMS> beamAngle{};
	std::array<float, MAX_BEAMS> particleAngle{};
	std::array<float, MAX_BEAMS> particleTime{};
	std::array<float, MAX_BEAMS> beamSpeed{};
};
