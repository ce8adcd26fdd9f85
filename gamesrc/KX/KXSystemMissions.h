// KXSystemMissions.h
// One star system's mission board.
#pragma once

#include <memory>
#include <vector>

class KXMission;
class KXMissionTemplateManager;
class ObjectBlob;

// The mission offers of one system, shared by all its stations.
// KXSystemMissionManager makes one on the system's first generation and owns
// it; every later generation lets it refresh when seven game days have passed
// since the last refresh (a refresh at game minute 0 counts as none). A
// refresh adds 1 to 20 offers drawn from the templates; offers leave only
// when the player accepts them. Main thread only.
class KXSystemMissions
{
public:
	// Game minutes between refreshes.
	static constexpr int REFRESH_THRESHOLD = 10080;
	static constexpr int MAX_NEW_OFFERS = 20;

	// Takes the game manager's templates.
	KXSystemMissions();
	// Draws from these templates (borrowed; may be null: no offers).
	explicit KXSystemMissions(KXMissionTemplateManager* templates);
	virtual ~KXSystemMissions();
	KXSystemMissions(const KXSystemMissions&) = delete;
	KXSystemMissions& operator=(const KXSystemMissions&) = delete;

	// Records the system's law type, tech type and safety rating, then
	// update.
	void init(int law, int tech, float safety);
	// Refreshes the board when due.
	void update();
	int getRefreshThreshold() const { return REFRESH_THRESHOLD; }

	int getLawType() const { return lawType; }
	int getTechType() const { return techType; }
	float getSafetyRating() const { return safetyRating; }
	int getLastRefreshTime() const { return lastRefreshTime; }

	// Offers, oldest first; getMission is null outside the list. addMission
	// takes ownership; removeMission hands offer i to the caller (null
	// outside the list).
	int getNumMissions() const { return static_cast<int>(missionList.size()); }
	KXMission* getMission(int i) const;
	void addMission(std::unique_ptr<KXMission> mission);
	std::unique_ptr<KXMission> removeMission(int i);
	void clear();

	// The board's record; loadState replaces the offers with those of the
	// record. A damaged record is refused with a line (false), leaving the
	// board empty.
	void saveState(ObjectBlob* record) const;
	bool loadState(const ObjectBlob* record);

private:
	KXMissionTemplateManager* missionTemplates;
	int lawType = -1;
	int techType = -1;
	float safetyRating = 0.0f;
	std::vector<std::unique_ptr<KXMission>> missionList;
	int lastRefreshTime = 0;
};
