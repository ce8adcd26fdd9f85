// KXSystemMissions.h
// One star system's mission board.
#pragma once

// Least needed for now: a board that records its system's law type, tech
// type and safety rating and holds no offers. The missions work ("Missions")
// replaces it with the full board: the offers, their refresh by game time
// and the board's record. KXSystemMissionManager makes one per visited star
// and owns it; every station of the system shares it.
class KXSystemMissions
{
public:
	KXSystemMissions() = default;
	virtual ~KXSystemMissions() = default;

	// Stores the system's law type, tech type and safety rating. The stand-in
	// board makes no offers and draws nothing.
	void init(int law, int tech, float safety);

	int getLawType() const { return lawType; }
	int getTechType() const { return techType; }
	float getSafetyRating() const { return safetyRating; }
	// Always 0 on the stand-in board.
	int getNumMissions() const { return 0; }

private:
	int lawType = -1;
	int techType = -1;
	float safetyRating = 0.0f;
};
