// KXStarSystem.h
// One generated star system: its star and planets with their moons, its own
// stations and asteroid belt, and its name, index and government.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VYX;
class KXAsteroidManager;
class KXStarSystemBody;
class KXStarSystemManager;
class KXStationManager;
class KXSystemMissions;

// The star-system manager owns two systems (the player's and a destination)
// and hands processing and drawing to the current one. A system owns its
// bodies (body 0 the star, then the planets from the inside out), its station
// manager and its asteroid belt (empty when it has none); its mission board
// is the per-star store's. Time passes for it by frame (process) or, to bring
// a regenerated system to the game time, in steps of at most 600 seconds
// (advanceState). Main thread only.
class KXStarSystem
{
public:
	// The longest step of advanceState, in seconds.
	static constexpr unsigned int MAX_ADVANCE_STEP = 600;

	// No bodies, empty name, index -1; its own station manager and belt with
	// the manager's assets. Neither argument is owned.
	KXStarSystem(VYX* vyx, KXStarSystemManager* systemManager);
	virtual ~KXStarSystem();
	KXStarSystem(const KXStarSystem&) = delete;
	KXStarSystem& operator=(const KXStarSystem&) = delete;

	void setSystemName(const char* name) { systemName = name ? name : ""; }
	const char* getSystemName() const { return systemName.c_str(); }
	void setSystemIndex(int i) { systemIndex = i; }
	int getSystemIndex() const { return systemIndex; }
	void setSystemSafetyRating(float r) { safetyRating = r; }
	float getSystemSafetyRating() const { return safetyRating; }
	// 0 Anarchy, 1 Democracy, 2 Dictatorship.
	void setLawType(int t) { lawType = t; }
	int getLawType() const { return lawType; }
	// 0 Low Tech to 4 High Tech.
	void setTechType(int t) { techType = t; }
	int getTechType() const { return techType; }
	// Not owned.
	void setSystemMissions(KXSystemMissions* m) { systemMissions = m; }
	KXSystemMissions* getSystemMissions() const { return systemMissions; }
	KXStationManager* getStations() const { return stations.get(); }
	KXAsteroidManager* getAsteroids() const { return asteroids.get(); }

	// Top-level bodies; the system owns what is added. getBody is null out of range.
	int getNumBodies() const { return static_cast<int>(bodies.size()); }
	KXStarSystemBody* getBody(int i) const;
	void addBody(KXStarSystemBody* body);
	// The outermost body's orbit radius; 0 without bodies.
	float getSystemRadius() const;

	// Bodies, then stations, then the belt, by ms of world time.
	void process(float ms);
	// The same by whole seconds, in steps of at most 600.
	void advanceState(unsigned int seconds);
	// Only the bodies and stations, likewise: a loaded game's belt already
	// stands at the game time it was saved at, respawn timers and all.
	void advanceOrbits(unsigned int seconds);
	void drawSpaceflight();
	// The belt first, then the bodies, then the stations.
	void drawSystemMap();

private:
	void advance(unsigned int seconds, bool withBelt);

	VYX* vyx;
	KXStarSystemManager* systemManager;
	std::vector<std::unique_ptr<KXStarSystemBody>> bodies;
	std::unique_ptr<KXStationManager> stations;
	std::unique_ptr<KXAsteroidManager> asteroids;
	KXSystemMissions* systemMissions = nullptr;
	std::string systemName;
	int systemIndex = -1;
	float safetyRating = 0.0f;
	int lawType = 0;
	int techType = 0;
};
