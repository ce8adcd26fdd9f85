// KXSystemMissionManager.h
// The mission boards of every star system generated in the game.
#pragma once

#include <memory>
#include <vector>

class KXMissionTemplateManager;
class KXStarSystem;
class KXSystemMissions;
class ObjectBlob;

// One board slot per star: a board is made on the system's first generation
// and may refresh on every later one. The flight manager creates the one
// instance with the number of stars and registers it with the game manager,
// which saves it as the "SystemMissions" record. Main thread only.
class KXSystemMissionManager
{
public:
	// Boards draw from the game manager's templates.
	explicit KXSystemMissionManager(int numStars);
	// Boards draw from these templates (borrowed).
	KXSystemMissionManager(int numStars, KXMissionTemplateManager* templates);
	virtual ~KXSystemMissionManager();
	KXSystemMissionManager(const KXSystemMissionManager&) = delete;
	KXSystemMissionManager& operator=(const KXSystemMissionManager&) = delete;

	// The board of a generated system (owned here), made on its first visit
	// and then given the system's law type, tech type and safety rating,
	// which refreshes it when due. Null, with a message, for a star outside
	// the galaxy.
	KXSystemMissions* getSystemMissions(const KXStarSystem* system);
	// The board of a visited star after its refresh check; null for a star
	// outside the galaxy or not visited.
	KXSystemMissions* getSystemMissions(int starIndex);
	// Marks the star visited with an empty board; nothing when it is visited
	// or outside the galaxy.
	void initSystemMissionManager(int starIndex);
	int getNumSystems() const { return static_cast<int>(boards.size()); }
	bool isVisited(int starIndex) const;
	// Deletes every board and marks every star unvisited.
	void clear();

	// "numSystems", "visited", then each visited star's board as
	// "systemmissionstate%i". loadState first deletes every board; a record
	// for another galaxy or with a damaged board is refused with a line
	// (false), leaving the boards it could not read unvisited.
	void saveState(ObjectBlob* record) const;
	bool loadState(const ObjectBlob* record);

private:
	std::unique_ptr<KXSystemMissions> makeBoard() const;

	KXMissionTemplateManager* templates = nullptr;
	// True when the boards draw from templates, not the game manager's.
	bool givenTemplates = false;
	// Null until the star is visited.
	std::vector<std::unique_ptr<KXSystemMissions>> boards;
};
