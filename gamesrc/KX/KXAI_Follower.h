// KXAI_Follower.h
// The static NPC's conduct: it only turns to the player close by, keeps its
// distance and, when hostile, fires along a clear line.
#pragma once

#include "KX/KXShipAI.h"

// Made by the NPC population for its static ships, owned by the ship. Its
// frame runs whether or not the AI is active and without the base upkeep.
class KXAI_Follower : public KXShipAI
{
public:
	KXAI_Follower();

	// Within 100 of the player: turns toward it, thrusts gently outside 75,
	// brakes inside 50; a hostile follower closes to 25 and fires within 250
	// when no other ship is in the line of fire. Farther away it leaves its
	// controls as they were.
	void process(float elapsed) override;

private:
	// Whether an active ship other than this one and the player lies on the
	// segment from here to the player.
	bool lineBlocked(point3df to) const;
};
