// KXShipAI.h
// The base of every NPC behaviour: the ship it steers, its flags, faction and
// bounty, its enemies with their enmity, its obstacles and its save record.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class KXAsteroidManager;
class KXShipObject;
class KXSpaceJunkManager;
class KXStarSystem;
class KXStationManager;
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
// The AI steers only through its ship's controls: thrust, guns, boost and
// all-stop through the ordinary controls, and turns with the external turn
// (an ordinary turn is refused while boosting) but only while the ship's
// controls are enabled. So a ship that is arriving, docked, launching or
// dying stays out of its hands. The steering blocks below are what the
// behaviours combine. Angles are in degrees, headings as getAngleY gives them;
// a positive turn lowers the ship's yaw.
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
	// caller; null for any other id.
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

	// The current star system and what it holds; null without one.
	static KXStarSystem* currentSystem();
	static KXStationManager* currentStations();
	static KXAsteroidManager* currentBelt();
	static KXSpaceJunkManager* spaceJunk();

	// ------------------------------------------------------------ steering
	// getAngleY(pos, ship) minus the ship's yaw, within -180 .. 180.
	float getAngleDelta(point3df pos) const;
	// Turns toward pos, thrusts the straighter it points, boosts on legs over
	// 1000 and brakes to a stop inside safeRadius.
	void flyToPosition(point3df pos, float safeRadius, float thrustAngle, bool hardTurning);
	// Turns away from pos (weaving up to 90 degrees either side when evading)
	// and thrusts.
	void fleeFromPosition(point3df pos, float thrustAngle, bool evading, float seconds);
	// Steers around the nearest asteroid, station or ship on the ship's path
	// or on the way to its destination; true when it did. False before any
	// destination was set.
	bool avoidObstacles();
	// Fires the guns while the nose is on a disc of targetRadius about pos,
	// else stops them.
	void shootAtTarget(point3df pos, float targetRadius);
	// Attacks the enemy of greatest enmity with the gun of slot 0, leading it
	// and breaking off in fly-away passes; true when it did.
	virtual bool attackTargets();
	// Flees from the enemy of greatest enmity within 1000; true when it did.
	virtual bool fleeFromEnemyShips(float seconds);
	// Starts the ship's jump out of the system; retried on every call until
	// the ship's jump actually starts (its cool-down may still run).
	void leaveSystem();
	// The slot of the listed enemy of greatest enmity (first listed on a tie)
	// that is an active ship; -1 when none.
	int chooseEnemy() const;

	// The base frame (elapsed in milliseconds), only while active: drops the
	// enemies that left and runs the fly-away timer down to exactly 0.
	virtual void process(float elapsed);
	// The AI's own drawing in the ship's shield pass; nothing in the base.
	virtual void draw() {}

	// The AI record (a new record, the caller owns it); the behaviours append
	// their own keys. A saved record is outside input: loadState first checks
	// every item's size, the list counts (0 to 64) and the indices, and
	// refuses a record that fails with a message, leaving the AI as it was.
	virtual ObjectBlob* saveState();
	virtual void loadState(ObjectBlob* state);

	float getFlyAwayTimer() const { return flyAwayTimer; }
	void setFlyAwayTimer(float t) { flyAwayTimer = t; }
	point3df getFlyAwayPoint() const { return flyAwayPoint; }
	bool isJumpStarted() const { return jumpStarted; }
	int getObstacleId() const { return obstacleId; }
	point3df getDestination() const { return destination; }
	bool isDestinationSet() const { return destinationSet; }
	float getTurnToAngle() const { return turnToAngle; }
	float getEvasionAngle() const { return evasionAngle; }

protected:
	// The slot of the listed id, or -1.
	int findHostileShip(int id) const;
	// Whether the record holds every key this AI reads, each of the right
	// size and count, with possible counts and indices; prints the first
	// fault. The behaviours add their own keys.
	virtual bool checkRecord(const ObjectBlob& s) const;
	// Whether item key holds count elements of size bytes; prints the fault.
	static bool itemFits(const ObjectBlob& s, const char* key, int size, int count);
	// Whether item key is one int within low .. high (copied to *value when
	// given); prints the fault.
	static bool countFits(const ObjectBlob& s, const char* key, int low, int high, int* value);

	// The station nearest the ship (its distance in *d); -1 without one.
	int nearestStation(float* d) const;
	// Whether the ship's hold is at least 75 % full by weight.
	bool isHoldFull() const;
	// The ship's position and yaw; the origin and 0 without an engine object.
	point3df shipPos() const;
	float shipYaw() const;

	// The ship's controls as the AI may use them (see the class comment).
	void setTurn(float v);
	void setThrust(float t);
	void setBoost(bool b);
	void allStop();
	void setGuns(bool b);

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
