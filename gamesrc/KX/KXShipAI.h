// KXShipAI.h
// The base of every NPC behaviour.
#pragma once

class KXShipObject;

// An AI belongs to its ship: KXShipObject::setShipAI deletes the ship's old AI,
// takes the new one and binds it here. The behaviours derive from this class.
//
// The least the ship instance needs for now: the type id, the bound ship and
// the virtual destructor. The steering, hostile list, record and behaviours
// come with the ships in the world.
class KXShipAI
{
public:
	KXShipAI() = default;
	virtual ~KXShipAI() = default;
	KXShipAI(const KXShipAI&) = delete;
	KXShipAI& operator=(const KXShipAI&) = delete;

	// The AI type id (AI_FOLLOWER 0 ... AI_SPAWNPIRATE 5); -1 in the base.
	int getType() const { return type; }
	void setType(int t) { type = t; }
	// The ship steered (not owned).
	void setShip(KXShipObject* s) { ship = s; }
	KXShipObject* getShip() const { return ship; }

protected:
	int type = -1;
	KXShipObject* ship = nullptr;
};
