// KXNPCManager.h
// The NPC population of the current system: for now the least the flight
// manager needs, a table that stays empty and tops nothing up. "Living
// systems" replaces it with the real one, which keeps the system's traffic
// topped up and rolls pirate encounters.
#pragma once

// Created by the flight manager and registered with the game manager
// (setNPCs); lives for the whole run. Main thread only.
class KXNPCManager
{
public:
	KXNPCManager() = default;
	virtual ~KXNPCManager() = default;
	KXNPCManager(const KXNPCManager&) = delete;
	KXNPCManager& operator=(const KXNPCManager&) = delete;

	// Forgets every NPC entry; called on arrival in a new system.
	void clear() {}
	// One world update of ms milliseconds; with an empty table nothing happens.
	void process(float ms) {}
};
