// KXSystemShips.h
// Every ship of the current star system: slots and ids, each ship's frame,
// destruction, the action and battle music, drawing and the "SystemShips"
// record.
#pragma once

#include "KX/KXShipSlots.h"
#include "KX/KXShipTargets.h"
#include "primitives.h"

#include <memory>
#include <unordered_map>
#include <vector>

class KXBodyHalo;
class KXShipList;
class KXShipObject;
class KXStationManager;
class KXStationShipStorage;
class MusicQueue;
class ObjectBlob;
class VYX;
class VYXModel;
class VYXObject;
class ZPHExplosionManager;
class ZPHObjectPhysics;
class ZPHTrailManager;

// The flight manager makes one at start-up with the player's first ship,
// hands it to the game manager (getSystemShips) and keeps it for the whole
// run; process() runs once per frame while the world runs (after the physics),
// draw() and drawShields() in the flight scene's passes, clearShips() on
// arrival in a system. The physics, explosions, trails, music queue and ship
// list are taken from the game manager at construction (any may be null).
//
// Ships live in parallel per-slot arrays that grow one slot at a time and
// never shrink (only loadState rebuilds them). Slot 0 is always the player's
// ship. Each active slot has an id, a non-zero draw of the shared generator
// unique among the active slots; hits, owners, hostility, bounties and
// messages name ships by id, the arrays are indexed by slot. The slots own
// their ship objects and keep them for reuse when a slot goes inactive.
// Main thread only.
//
// The space junk and hit detection reach the ships by slot through
// KXShipSlots, the weapons and the target manager through KXShipTargets.
class KXSystemShips : public KXShipSlots, public KXShipTargets
{
public:
	// Seconds of the launch drift out of a station's bay.
	static constexpr float UNDOCK_TIME = 10.0f;
	// Seconds a ship flies on out of control before it explodes.
	static constexpr float DESTRUCTION_TIME = 1.0f;
	// A hostile NPC nearer than this (strictly) to the player starts the
	// action song.
	static constexpr float ACTION_MUSIC_RANGE = 2000.0f;
	// Fades in seconds when the action and battle songs are withdrawn.
	static constexpr float ACTION_MUSIC_FADE = 10.0f;
	static constexpr float COMBAT_MUSIC_FADE = 5.0f;
	// Frames of the shared shield-hit animation.
	static const int SHIELD_HIT_FRAMES = 32;

	// scene and player are required; the player's ship goes into slot 0
	// (taking ownership) without a physics body, which the caller gives it.
	// Loads the three billboards and the shield-hit model.
	KXSystemShips(VYX* scene, KXShipObject* player);
	// Deletes every slot's ship object, the billboards and the shield object.
	~KXSystemShips() override;
	KXSystemShips(const KXSystemShips&) = delete;
	KXSystemShips& operator=(const KXSystemShips&) = delete;

	// A new ship id: non-zero and unlike any active slot's.
	int getUID() const;
	// Appends a slot for an existing ship object (taking ownership): new id,
	// active, not docked, no station or bay, timers 0, no physics body.
	void addShip(KXShipObject* ship);
	// A new NPC ship of that type at pos with a physics body, in the first
	// inactive slot or a new one; returns the slot, -1 for a type that the
	// ship list does not have.
	int addShip(int shipType, point3df pos);
	// Sizes every per-slot array to getNumShips() (loadState).
	void restoreShips();

	// The slot's ship object, active or not; null out of range.
	KXShipObject* getShip(int slot) const override;
	// The first slot's ship whose engine object is the given one; null when
	// none.
	KXShipObject* getShip(const VYXObject* object) const;
	KXShipObject* getPlayerShip() const { return playerShip; }
	// Puts an existing ship object into a slot in range (taking ownership;
	// the slot's id and flags stay). The object it replaces is no longer the
	// slot's: its new owner (a station's parked ships, the ship dealer) has
	// it. Slot 0's ship becomes the player's. Out of range: nothing.
	void setShip(int slot, KXShipObject* ship);

	// Slot queries, with the given defaults out of range.
	bool isShipActive(int slot) const override; // false
	bool isShipDocked(int slot) const override; // true
	bool isShipUndocking(int slot) const;       // false
	float getUndockingTimer(int slot) const;    // 0
	float getUndockTime() const { return undockTime; }
	int getDockStation(int slot) const;        // -1
	int getDockingStep(int slot) const;        // 0
	int getDockingBay(int slot) const;         // -1
	float getDestructionTimer(int slot) const; // -1

	int getNumShips() const override { return numShips; }
	int getNumActiveShips() const;
	// Slot of the active ship with that id; -1 when none.
	int getShipIdx(int id) const;
	// Slot holding that ship object, active or not; -1 when none.
	int getShipIdx(const KXShipObject* ship) const;
	// The slot's id; 0 out of range.
	int getShipID(int slot) const override;
	// Id of the slot holding that object; 0 when none.
	int getShipID(const KXShipObject* ship) const override;

	// The slot's engine object, hit radius and shields (null or 0 out of
	// range or without a ship object); a hit on the slot's ship; an offer to
	// its hold and the hold's name of an item (false, and "" out of range).
	VYXObject* getShipObject(int slot) const override;
	float getShipHitRadius(int slot) const override;
	int getShipShields(int slot) const override;
	void hitShip(int slot, int damage, int attacker, float angle) override;
	bool addHoldItem(int slot, int type, int subType, int id, int amount) override;
	const char* getHoldItemName(int slot, int type, int subType, int id) const override;

	// The shared billboards and the shield-hit object (owned here).
	KXBodyHalo* getEngineFlare() const { return engineFlare.get(); }
	KXBodyHalo* getWarpChargeImage() const { return warpChargeImg.get(); }
	KXBodyHalo* getJumpBubble() const { return jumpBubble.get(); }
	VYXObject* getShieldHitObject() const { return shieldHitObject.get(); }

	// Takes a ship out of the system: its body goes, the ship object leaves
	// the scene and empties its hold, the slot turns inactive (the object is
	// kept for reuse). Out of range: nothing.
	void removeShip(int slot);
	// Removes every active ship but the player's.
	void clearShips();
	// Removes every active ship, the player's too, deletes every ship object
	// and empties the arrays (loadState).
	void clearAllShips();

	// One frame, elapsed in milliseconds (see the .cpp for the order).
	void process(float elapsed);
	// Each active, undocked ship's light and trails, then its shield pass.
	void draw() const;
	void drawShields() const;

	// The "SystemShips" record. loadState checks the record first and refuses
	// a damaged one with a message, leaving the ships as they are.
	void saveState(ObjectBlob* state) const;
	void loadState(ObjectBlob* state);

	// Loads the shield-hit sphere modelFile and its 32 frames "%05i.tga" from
	// frameFolder (both below the executable's folder, the folder ending in
	// "/"), makes the shared object that draws it and gives it to every ship.
	// Without the model there is no shield object and no hit is shown; a
	// frame that does not load is left out. Each prints a message. The
	// constructor loads the game's own.
	void loadShields(const char* modelFile, const char* frameFolder);

	// Docking at a station of the current system and leaving it. The player
	// (slot 0) docks at once: the ship leaves flight and the physics world,
	// joins the station's parked ships and the station song starts; docking
	// while docked only withdraws a pending launch. An NPC starts its approach
	// (processDockingShip) with its AI paused. Nothing for a slot out of range
	// or inactive or a station the system does not have.
	void dockShip(int slot, int station);
	// One frame of an NPC's approach: toward the station while asking for a
	// bay and waiting for its turn, to the point out along the bay, then in
	// along the bay's radial until it is inside (the seconds are not used).
	void processDockingShip(int slot, float seconds);
	// Asks for the slot's launch; false (and nothing) out of range or
	// inactive. The frame then takes a bay from the station's undocking
	// queue and launches once it is the ship's turn.
	bool undockShip(int slot);
	// Launches a docked ship whose request holds a bay once the bay's turn
	// has come: the player flies the station's selected parked ship, which
	// leaves the bay facing out and drifts for the undock time.
	void startUndocking(int slot);
	// Ends the drift (or withdraws a pending request) and gives the ship its
	// controls back; the bay held is released.
	void completeUndocking(int slot);

	// Queue handles of the requested action and battle songs; -1 when none.
	int getActionMusicHandle() const { return actionMusicHandle; }
	int getCombatMusicHandle() const { return combatMusicHandle; }

private:
	// Gives a ship object the shared shield object, billboards and flare.
	void shareDrawing(KXShipObject* ship) const;
	// A body for the slot's ship with its maximum velocity and hit radius.
	void addBody(KXShipObject* ship) const;
	// Appends one slot with every field at its idle value.
	void appendSlot();
	// Resets a slot's per-slot fields to a ship just placed in flight.
	void resetSlot(int slot, int id);
	// Keeps the id and object lookups in step with the arrays.
	void rebuildLookups();

	// The frame of one slot; false when the slot is done for this frame.
	bool processDestruction(int slot, float seconds);
	void explodeNPC(int slot);
	void explodePlayer(int slot);
	void processMusic(int slot);
	void withdrawMusic();
	// The undock request, launch, drift and its end for one active slot.
	void processUndocking(int slot, float seconds);
	void drift(int slot, float seconds);
	// The last docking step: the run in along the bay's radial (station
	// centre p, bay offset bay turned with the station) and the docking.
	void runIn(int slot, point3df p, point3df bay);
	// The ship that flies out of a station: its selected parked ship, or the
	// docked ship itself when the selection is not valid; null when neither
	// is in the list.
	KXShipObject* takeLaunchingShip(KXStationShipStorage* parked) const;
	// The current system's station manager; null without one.
	static KXStationManager* fetchStations();
	// Clears the music queue and asks for the current system's song of a kind.
	void playSong(int songType) const;

	// A "SystemShips" record that loadState can apply; false (after a
	// message naming the fault) otherwise.
	bool checkRecord(const ObjectBlob& s, int* count) const;
	// The saved engine-object placement and body motion of every slot.
	struct Placement
	{
		std::vector<point3df> pos, angle, velocity, acceleration;
	};
	// After loading a game saved docked: slot 0 takes the parked ship of its
	// station whose record equals its own (the copy just made is deleted); with
	// none, slot 0's ship joins that station's parked ships.
	void adoptParkedPlayerShip();
	// A new type-0 ship object for the slot, restored from its record when
	// active, placed in flight when active and not docked, hidden otherwise.
	void restoreSlot(const ObjectBlob& s, int slot, const Placement& place);

	VYX* vyx;
	ZPHObjectPhysics* physics = nullptr;
	ZPHExplosionManager* explosions = nullptr;
	ZPHTrailManager* trails = nullptr;
	MusicQueue* music = nullptr;
	KXShipList* shipList = nullptr;
	// The current system's stations, fetched again by the frame, dockShip and
	// startUndocking (not owned).
	KXStationManager* stations = nullptr;

	int actionMusicHandle = -1;
	int combatMusicHandle = -1;
	// Set while any NPC of this frame is hostile near the player or targets it.
	bool hostileShips = false;

	int numShips = 0;
	std::vector<int> shipID;
	std::vector<bool> active;
	std::vector<std::unique_ptr<KXShipObject>> ships;
	std::vector<bool> docked;
	std::vector<int> dockStation;
	std::vector<point3df> lastStationPosition;
	std::vector<float> rollSpeed;
	std::vector<float> undockTimer;
	float undockTime = UNDOCK_TIME;
	std::vector<bool> undocking;
	std::vector<int> docking;
	std::vector<int> dockingBay;
	std::vector<float> destructionTimer;
	// Set once a type-0 player wreck has exploded, so that it explodes once.
	std::vector<bool> wreckExploded;
	KXShipObject* playerShip = nullptr;

	// Active ids and every slot's object, to their slots.
	std::unordered_map<int, int> slotOfID;
	std::unordered_map<const KXShipObject*, int> slotOfShip;

	std::unique_ptr<KXBodyHalo> warpChargeImg;
	std::unique_ptr<KXBodyHalo> jumpBubble;
	std::unique_ptr<KXBodyHalo> engineFlare;
	// Owned by the scene once added; null when it did not load.
	VYXModel* shieldHitModel = nullptr;
	std::unique_ptr<VYXObject> shieldHitObject;
};
