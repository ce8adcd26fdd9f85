// KXAI_SpawnPirate.h
// The raider of a pirate encounter: it attacks its enemies and, once none is
// left, jumps out of the system.
#pragma once

#include "KX/KXShipAI.h"

// Made by the NPC population for a pirate band, owned by the ship; hostile
// from the start.
class KXAI_SpawnPirate : public KXShipAI
{
public:
	KXAI_SpawnPirate();

	// Avoid, attack, otherwise leave the system.
	void process(float elapsed) override;
};
