// KXMissionManager.h
// The player's active missions: for now the least the flight manager needs,
// a list that stays empty. "Missions" replaces it with the real one.
#pragma once

// Created by the flight manager, registered with the game manager and deleted
// by the flight manager. Main thread only.
class KXMissionManager
{
public:
	KXMissionManager() = default;
	virtual ~KXMissionManager() = default;
	KXMissionManager(const KXMissionManager&) = delete;
	KXMissionManager& operator=(const KXMissionManager&) = delete;

	// Runs every active mission for ms milliseconds; there are none yet.
	void process(float ms) {}
	// Tells every active mission that the player entered a system.
	void systemInit() {}
};
