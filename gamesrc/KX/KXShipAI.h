// KXShipAI.h
// The base of every NPC behaviour: the ship it steers, its flags, faction and
// bounty, its enemies with their enmity, its obstacles and its save record.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class KXShipObject;
class KXSystemShips;
class ObjectBlob;

// AI type ids, as getAIType and a saved ship's "aiType" give them.
const int AI_FOLLOWER = 0;
const int AI_MINER = 1;
const int AI_PIRATE = 2;
const int AI_GUARD = 3;
const int AI_VANTREL = 4;
const int AI_SPAWNPIRATE = 5;

// An AI belongs to its ship: KXShipObject::setShipAI deletes the ship's old AI,
// takes the new one and binds it here. The NPC population makes AIs by NPC
// type and sets their faction and bounty; a saved ship is rebuilt by type id
// through getAIType. The ship's frame runs process() while the AI is active;
// the system ships run it directly while the ship is docked. Main thread.
//
// For now the bookkeeping that the system ships, hits and bounties use: the
// flags, faction, bounty, the hostile list with its enmity, the obstacle list,
// the base frame and the record. The steering and the six behaviours come with
// the living systems; until then getAIType makes none.
class KXShipAI
{
public:
	// Room for this many enemies and obstacles.
	static const int MAX_HOSTILE_SHIPS = 64;
	static const int MAX_OBSTACLES = 64;

	// Type -1, no ship, bounty 0, not hostile, no faction (-1), evasion
	// direction +1, everything else zero or empty; then initAI.
	KXShipAI();
	virtual ~KXShipAI();
	KXShipAI(const KXShipAI&) = delete;
	KXShipAI& operator=(const KXShipAI&) = delete;

	// A new AI of that type id (AI_FOLLOWER ... AI_SPAWNPIRATE), owned by the
	// caller; null for any other id, and for now for every id (the behaviours
	// come with the living systems).
	static KXShipAI* getAIType(int type);

	// The system ships from the game manager (may be null), active, not
	// hostile, both lists empty.
	void initAI();

	// The AI type id; -1 in the base.
	int getType() const { return type; }
	void setType(int t) { type = t; }
	// The ship steered (not owned).
	void setShip(KXShipObject* s) { ship = s; }
	KXShipObject* getShip() const { return ship; }

	// The ship's frame runs the AI only while it is active.
	void setActive(bool a) { active = a; }
	bool getActive() const { return active; }
	// A hostile ship starts the action music and shows as a hostile target.
	void setHostile(bool h) { hostile = h; }
	bool getHostile() const { return hostile; }
	// Ships whose AIs share a faction number never list each other; -1 is a
	// faction like any other.
	void setFaction(int f) { faction = f; }
	int getFaction() const { return faction; }
	// Credits paid to the player whose hit destroys the ship.
	void setBounty(int b) { bounty = b; }
	int getBounty() const { return bounty; }

	// Appends an obstacle; ignored once 64 are listed.
	void addObstacle(point3df pos, float radius);
	int getNumObstacles() const { return numObstacles; }

	// Offers the ship with that id as an enemy: ignored unless it is an active
	// ship of another faction (the player's ship, without an AI, always
	// counts) and the list has room; a listed enemy gains 1 enmity, a new one
	// starts at 1.
	void addHostileShip(int id);
	// Drops the first entry with that id; the rest keep their order.
	void removeHostileShip(int id);
	// Drops every enemy that is no longer an active ship or is docked.
	void processHostileShips();
	int getNumHostileShips() const { return numHostileShips; }
	// Entry i of the list (id and enmity); 0 out of range.
	int getHostileShip(int i) const;
	float getHostileShipEnmity(int i) const;
	// Whether the player's ship (slot 0) is listed.
	bool playerIsTarget() const;

	// The base frame (elapsed in milliseconds), only while active: drops the
	// enemies that left and runs the fly-away timer down to exactly 0.
	virtual void process(float elapsed);
	// The AI's own drawing in the ship's shield pass; nothing in the base.
	virtual void draw() {}

	// The AI record (a new record, the caller owns it); the behaviours append
	// their own keys. loadState reads the base keys back: lists longer than
	// 64 or items of the wrong size are refused item by item with a message.
	virtual ObjectBlob* saveState();
	virtual void loadState(ObjectBlob* state);

	float getFlyAwayTimer() const { return flyAwayTimer; }
	void setFlyAwayTimer(float t) { flyAwayTimer = t; }
	bool isJumpStarted() const { return jumpStarted; }

protected:
	// The slot of the listed id, or -1.
	int findHostileShip(int id) const;

	int type = -1;
	KXShipObject* ship = nullptr;
	KXSystemShips* ships = nullptr;
	int bounty = 0;
	int maxObstacles = MAX_OBSTACLES;
	int numObstacles = 0;
	std::vector<float> obstacleRadius;
	std::vector<point3df> obstaclePos;
	int maxHostileShips = MAX_HOSTILE_SHIPS;
	int numHostileShips = 0;
	std::vector<float> hostileShipEnmity;
	std::vector<int> hostileShips;
	int obstacleId = -1;
	point3df testPoint = {0, 0, 0};
	point3df destination = {0, 0, 0};
	bool destinationSet = false;
	point3df testOffset = {0, 0, 0};
	float turnToAngle = 0.0f;
	float evasionAngle = 0.0f;
	float evasionDir = 1.0f;
	float flyAwayTimer = 0.0f;
	float attackTimer = 0.0f;
	point3df flyAwayPoint = {0, 0, 0};
	bool active = true;
	bool hostile = false;
	int faction = -1;
	bool jumpStarted = false;
};
