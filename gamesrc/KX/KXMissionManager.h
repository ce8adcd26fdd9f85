// KXMissionManager.h
// The missions the player has accepted.
#pragma once

#include <memory>
#include <vector>

class KXMission;
class ObjectBlob;

// The flight manager creates the one instance and registers it with the game
// manager; it processes the missions every frame and tells them of every
// arrival in a system, and the game saves it as the "PlayerMissions" record.
// The mission office adds accepted offers and, after settling one, calls
// processActiveMissions to take settled missions out. Main thread only.
class KXMissionManager
{
public:
	KXMissionManager();
	virtual ~KXMissionManager();
	KXMissionManager(const KXMissionManager&) = delete;
	KXMissionManager& operator=(const KXMissionManager&) = delete;

	// Takes the mission (now owned here) and starts it.
	void addActiveMission(std::unique_ptr<KXMission> mission);
	int getNumActiveMissions() const { return static_cast<int>(activeMissions.size()); }
	// Null outside the list.
	KXMission* getActiveMission(int i) const;
	// Takes mission i out of the list and hands it back (null outside the
	// list).
	std::unique_ptr<KXMission> removeActiveMission(int i);
	// Every mission's frame (ms of world time), in order.
	void process(float ms);
	// Every mission learns of a new system, in order.
	void systemInit();
	// Takes out and frees every settled mission (completed or failed); a
	// freed mission's objectives leave the message bus.
	void processActiveMissions();
	// Asks every mission for its status.
	void checkAllActiveMissions() const;
	void clear();

	// "numActiveMissions", then "mission%i" per mission. loadState replaces
	// the missions with the record's, in order; a damaged mission record is
	// skipped with a line (false).
	void saveState(ObjectBlob* record) const;
	bool loadState(const ObjectBlob* record);

private:
	std::vector<std::unique_ptr<KXMission>> activeMissions;
};
