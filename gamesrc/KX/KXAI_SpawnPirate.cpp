// KXAI_SpawnPirate.cpp
// The raider's frame.
#include "KXAI_SpawnPirate.h"

// Each frame the raider, hostile since construction, avoids obstacles and attacks while it has
// targets, and otherwise leaves the system.
KXAI_SpawnPirate::KXAI_SpawnPirate()
{
	type = AI_SPAWNPIRATE;
	hostile = true;
}

void KXAI_SpawnPirate::process(float elapsed)
{
	if (!active)
	{
		return;
	}
	KXShipAI::process(elapsed);
	setGuns(false);
	if (avoidObstacles() || attackTargets())
	{
		return;
	}
	leaveSystem();
}
