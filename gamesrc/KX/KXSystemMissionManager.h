// KXSystemMissionManager.h
// The mission boards of every star system generated in the game.
#pragma once

#include <memory>
#include <vector>

class KXStarSystem;
class KXSystemMissions;

// Least needed for now: one board slot per star, a board made on the
// system's first generation and given the system's law, tech and safety on
// every generation. The boards are the stand-in KXSystemMissions (no offers,
// no draws) and nothing is saved; the missions work ("Missions") replaces
// both classes with the refreshing boards and the "SystemMissions" record.
// The flight manager creates the one instance with the number of stars and
// registers it with the game manager. Main thread only.
class KXSystemMissionManager
{
public:
	explicit KXSystemMissionManager(int numStars);
	virtual ~KXSystemMissionManager();
	KXSystemMissionManager(const KXSystemMissionManager&) = delete;
	KXSystemMissionManager& operator=(const KXSystemMissionManager&) = delete;

	// The board of a generated system (owned here), made on its first visit
	// and then given the system's law type, tech type and safety rating. Null,
	// with a message, for a star outside the galaxy.
	KXSystemMissions* getSystemMissions(const KXStarSystem* system);
	// Marks the star visited with an empty board; nothing when it is visited
	// or outside the galaxy.
	void initSystemMissionManager(int starIndex);
	int getNumSystems() const { return static_cast<int>(boards.size()); }
	bool isVisited(int starIndex) const;
	// Deletes every board and marks every star unvisited.
	void clear();

private:
	// Null until the star is visited.
	std::vector<std::unique_ptr<KXSystemMissions>> boards;
};
