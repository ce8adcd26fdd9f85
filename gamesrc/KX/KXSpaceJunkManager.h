// KXSpaceJunkManager.h
// Space junk: the cargo containers and ore chunks that float in a star system,
// drift and spin, run out, can be shot apart and are picked up by ships.
#pragma once

#include "KX/KXJunkTargets.h"
#include "primitives.h"

#include <array>
#include <string>
#include <vector>

class COAL;
class KXShipSlots;
class ObjectBlob;
class VYX;
class VYXObject;
class VYXTexture;
class ZPHExplosionManager;

// One instance for the whole run: the flight manager creates it, hands it to
// the game manager (getSpaceJunkManager), processes it every frame in which the
// world runs (after hit detection), clears it on every jump and saves it as the
// "SpaceJunk" record. Destroyed ships drop containers, destroyed asteroids drop
// ore, the ship menu jettisons cargo; hit detection damages pieces; miners and
// targeting read them.
//
// The pool is a set of parallel per-slot arrays that grows by 64 slots and
// never shrinks (except through resetState). Every slot owns an engine object
// in the scene, shown exactly while the slot holds a live piece, so the scene
// draws the junk and this manager draws nothing. A slot that never held a
// piece has type -1.
//
// Junk types, in this order: 0 "Container" (the crate model at 0.15, 20 HP),
// 1 "Ore" (the asteroid model at 0.5, 50 HP). A type's radius, 1.5 x its
// scaled model radius, is both its pick-up and its hit radius. A type whose
// model did not load keeps its number, radius 1.5 and works unseen.
// It is the target manager's source of junk targets. Main thread only.
class KXSpaceJunkManager : public KXJunkTargets
{
public:
	// The junk types.
	static const int TYPE_CONTAINER = 0;
	static const int TYPE_ORE = 1;
	static const int POOL_STEP = 64;
	static const int CONTENT_ARRAY_SIZE = 4;
	// A piece younger than this (seconds) can be neither collected nor hit.
	static constexpr float MIN_AGE = 0.5f;
	static constexpr float HOLD_FULL_COOLDOWN = 2.0f;

	// vyx: the scene that holds the pieces' objects and models; explosions:
	// the burst of a destroyed piece (may be null: no burst). Neither owned.
	// Loads the two junk types and makes the first 64 slots.
	KXSpaceJunkManager(VYX* vyx, ZPHExplosionManager* explosions);
	~KXSpaceJunkManager() override;
	KXSpaceJunkManager(const KXSpaceJunkManager&) = delete;
	KXSpaceJunkManager& operator=(const KXSpaceJunkManager&) = delete;

	// Adds the two types of the table above.
	void init();
	// Loads "/assets/models/<model>/<model>.vyx" with the texture
	// "<texture>.tga" from the same folder (and a glow texture when one is
	// named), scales it, adds it to the scene and appends the type. A file that
	// does not load prints "Error loading foe model." and the type goes on
	// without it.
	void addJunkType(const char* model, const char* texture, const char* glowtexture, const char* name, float sx,
					 float sy, float sz, int bHP);
	int getNumTypes() const { return static_cast<int>(types.size()); }

	// Grows the pool by size slots, each with a hidden engine object.
	void allocate(int size);
	// A new piece of type t in the lowest free slot (growing the pool by 64
	// when none is free): the 4 contents (item type, subtype, id, amount),
	// position, velocity in units/s, spin in degrees/s about x, y and z, and
	// lifetime in seconds. A type outside the table is ignored. A piece the
	// player threw out is not taken back by the player's ship until it has
	// once been out of that ship's reach (a ship at rest would otherwise
	// scoop its jettisoned cargo straight up again).
	void addItem(int t, const int* contentsIn, point3df pos, point3df vel, point3df rot, float decayTime,
				 bool thrownByPlayer = false);

	// The pool's size, live and free slots.
	int getNumItems() const { return numItems; }
	// Slot getters: null, false, 0 or (0, 0, 0) outside the pool. The type
	// getters (name, base HP, radius) also give null or 0 for a slot that
	// never held a piece.
	VYXObject* getItemObject(int i) const override { return inPool(i) ? items[i] : nullptr; }
	int getObjectIndex(const VYXObject* object) const;
	const char* getObjectName(int i) const;
	bool getItemActive(int i) const override { return inPool(i) && active[i]; }
	const int* getItemContents(int i) const;
	point3df getItemVelocity(int i) const override;
	int getItemHP(int i) const;
	int getItemMaxHP(int i) const;
	float getItemRadius(int i) const
	{
		const JunkType* t = typeOf(i);
		return t ? t->radius : 0.0f;
	}
	// Seconds the piece has lived; 0 outside the pool.
	float getItemAge(int i) const;
	// Shows or hides the slot with its flag; ignored outside the pool.
	void setItemActive(int idx, bool a);

	// A hit of dmg points on a live piece at least 0.5 s old (others are
	// ignored): "hull_hit" by the distance to the player, and below 1 HP a
	// kind-0 explosion of size 4 and the piece is gone with its contents.
	void hitItem(int idx, int dmg);
	// Every slot free and hidden; the pool keeps its size.
	void clear();
	// A fresh pool of num slots (none for a negative num).
	void resetState(int num);

	// elapsed in milliseconds: ages, moves and spins the pieces, expires the
	// old ones and lets every active, undocked ship collect the pieces in its
	// reach, in slot order (the player first), with the player's notices on
	// the message ticker.
	void process(float elapsed);

	// The "SpaceJunk" record: the whole pool, free slots included, with each
	// slot's hold-back from the player who threw it out ("nearThrower"; a
	// record without it holds nothing back). Loading rebuilds the pool with
	// exactly the saved slot count; a damaged record is refused with a
	// message and leaves an empty pool of 64 slots.
	void saveState(ObjectBlob* state) const;
	void loadState(const ObjectBlob* state);

	// The ships that collect junk and whose slot 0 is the player (not owned):
	// the game manager's system ships unless others are set here; without
	// any, nobody collects and no sound has a listener.
	void setShipSlots(KXShipSlots* s) { ships = s; }
	KXShipSlots* getShipSlots() const { return ships; }

	// Seconds until the next "Hold full!" notice may show.
	float getMessageCooldown() const { return messageCooldown; }

private:
	struct JunkType
	{
		int model;
		int baseHP;
		std::string name;
		float radius;
	};

	bool inPool(int i) const { return i >= 0 && i < numItems; }
	// The ships set here, else the game manager's system ships, else null.
	KXShipSlots* fleet() const;
	// The slot's type entry, or null for a free slot that never held a piece.
	const JunkType* typeOf(int i) const
	{
		return inPool(i) && type[i] >= 0 && type[i] < getNumTypes() ? &types[type[i]] : nullptr;
	}
	// Seconds since the piece was made.
	float age(int i) const { return startTime[i] - timer[i]; }
	// Moves, spins and expires every live piece.
	void moveItems(float dt);
	// Offers every old-enough piece in reach of the slot's ship to its hold.
	void collectFor(int slot);
	// One pick-up offer of the item to the slot's ship.
	void offerItem(int slot, int item);
	// Plays a sound at the gain that the distance d from the player gives.
	void playAtDistance(unsigned int sound, point3df at) const;
	// Puts a formatted notice on the message ticker.
	void postMessage(const char* format, int amount, const char* name) const;
	// Loads a texture of the junk folder and uploads it; null when missing.
	static VYXTexture* loadTexture(const char* model, const char* texture);
	// Whether every per-slot item of a record holds n elements.
	static bool recordFits(const ObjectBlob* state, int n);

	COAL* audio;
	VYX* vyx;
	ZPHExplosionManager* explosions;
	KXShipSlots* ships = nullptr;
	unsigned int hullHitSound;
	unsigned int pickUpSound;
	std::vector<JunkType> types;

	int numItems = 0;
	std::vector<bool> active;
	std::vector<VYXObject*> items; // owned by the scene's object list
	std::vector<point3df> itemVelocity;
	std::vector<point3df> itemRotation;
	std::vector<float> timer;
	std::vector<float> startTime;
	std::vector<int> type;
	std::vector<std::array<int, CONTENT_ARRAY_SIZE>> contents;
	std::vector<int> hp;
	// Thrown out by the player and not yet out of the player's reach.
	std::vector<bool> nearThrower;

	float messageCooldownTime = HOLD_FULL_COOLDOWN;
	float messageCooldown = 0.0f;
};
