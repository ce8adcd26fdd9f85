// KXStarMapManager.h
// The galaxy: 20,000 stars generated once from seed 0 and kept in the galaxy
// cache "starmap.dat" in the user folder.
#pragma once

#include "Support/Octree.h"
#include "primitives.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class VYX;

// Owns the galaxy: every star's position, colour, safety rating and unique
// name, and the octree over the stars. A star's index (0 to numStars - 1) is
// the identity of its star system throughout the game. The flight manager
// creates the one instance at start-up; the galaxy never changes afterwards.
//
// Generation is reproducible to the bit: it draws from the shared generator in
// a fixed order and rounds every float operation once, in the order written.
class KXStarMapManager
{
public:
	// Version number written to and expected from the galaxy cache.
	static constexpr int STARMAP_VERSION = 0;
	// A cache claiming more stars than this is refused as damaged.
	static constexpr int MAX_CACHED_STARS = 1000000;

	// Reads the galaxy cache, or generates the galaxy and writes the cache,
	// then builds the star octree. vyx is the engine scene (not owned, may be
	// null until the map is drawn).
	explicit KXStarMapManager(VYX* vyx);
	virtual ~KXStarMapManager();
	KXStarMapManager(const KXStarMapManager&) = delete;
	KXStarMapManager& operator=(const KXStarMapManager&) = delete;

	// Seeds the shared generator with seed, then reads the cache or, when
	// there is no usable cache, generates numStars stars and writes the cache;
	// last it rebuilds the star octree. After a cache read the generator is
	// left freshly seeded; after a generation, after the last name draw.
	void init(int seed, int numStars);
	// Reads the cache into the galaxy; true when it was read. A missing,
	// outdated or damaged cache prints why and leaves the galaxy unchanged.
	bool loadMap();
	// Writes the galaxy to the cache (through a temporary file renamed into
	// place, so an interrupted write never leaves a partial cache).
	void saveMap() const;

	// The normal density with mean 0 and variance 5, used for the thickness
	// of the galactic disc.
	float gaussian(float x) const;
	// One name candidate for a star of that safety rating: a capitalised made-up
	// word, or for less safe stars sometimes a designation such as "G-5B04".
	// Draws from the shared generator.
	std::string getStarRandomName(float safety) const;

	int getNumStars() const { return numStars; }
	// Index of the first star with exactly this name, or -1.
	int findSystem(const char* name) const;
	// The star's name; "NONE" for an index outside the galaxy.
	const char* getStarName(int i) const;
	// The star's safety rating (0..1); 0 outside the galaxy.
	float getStarSafety(int i) const;
	// The star's position in map units (100 light years each); zero outside
	// the galaxy.
	point3df getStarPosition(int i) const;
	// The star's colour; transparent black outside the galaxy.
	color getStarColor(int i) const;
	// Light years from the current star to star i; 0 outside the galaxy.
	float getStarDistance(int i) const;

	// The player's star, 0 at start. Setting it also moves the map's focus
	// target onto it; an index outside the galaxy is ignored.
	int getCurrentSystem() const { return currentStarIndex; }
	void setCurrentSystem(int i);
	// The focus target becomes the current star's position.
	void centerOnCurrentSystem();
	// The point (map units) the map view eases towards.
	point3df getNewFocusCenter() const { return newFocusCenter; }
	// The star picked on the map, -1 for none; set only within the galaxy.
	int getSelectedSystem() const { return selectedStarIndex; }
	void setSelectedSystem(int i);
	// Light years to the picked star, as the map measured it when picked.
	float getSelectedStarDistance() const { return selectedStarDist; }

	// The course: the fewest jumps from the current star to the selected one,
	// each at most the player's ship's jump range. With the selected star
	// being the current one, or none selected, an existing course is kept;
	// otherwise it is replaced, or cleared when no chain of jumps (or no
	// player's ship) reaches the selected star.
	void plotCourseToSelectedStar();
	// The same search for a jump range in light years.
	void plotCourse(float jumpRangeLy);
	// Course entries are star indices, the destination first and the current
	// star last: entry length - 2 is the next jump. The array belongs to the
	// star map and changes with the next plot or waypoint removal.
	bool getCoursePlotted() const { return coursePlotted; }
	int getCourseLength() const { return courseLength; }
	const int* getCourseStars() const { return courseStars.data(); }
	// Drops the last entry (the star just left); at length 0 the course ends.
	void removeLastCourseWaypoint();
	// The course's length in light years, summed jump by jump from the
	// destination, and its travel time in days for a ship whose drive needs
	// jumpCoolDown seconds between jumps.
	float getCourseLightYears() const;
	float getCourseTravelDays(float jumpCoolDown) const;

	// A star within n of the player's ship's jump ranges of the current star
	// (the current star included); always one draw from the shared generator.
	int getRandomNearbySystem(int n) const;
	// The same for a jump range in light years.
	int getRandomNearbySystem(int n, float jumpRangeLy) const;
	// Prints the nearest-neighbour statistics of the galaxy.
	void getMapStats() const;

private:
	void generateStars();
	// Both passes look up neighbours in an octree over the stars.
	void computeSafety(const Octree& nearby);
	void generateNames();
	void computeColors(const Octree& density);
	void buildStarOctree();
	void clearCourse();
	// The player's ship's jump range in light years; false without a ship.
	static bool playerJumpRange(float& rangeLy);
	bool isValidStar(int i) const { return i >= 0 && i < numStars; }
	point3df starAt(int i) const { return {stars[3 * i], stars[3 * i + 1], stars[3 * i + 2]}; }

	int starmapVersion = STARMAP_VERSION;
	VYX* vyx = nullptr;

	// Light years: the galaxy's radius and the thickness of its core.
	float galaxyRadius = 50000.0f;
	float coreThickness = 3260.0f;
	// Light years per map unit.
	float galaxyScale = 100.0f;

	int numStars = 0;
	// Three floats (x, y, z) per star, in map units; the galactic plane is y = 0.
	std::vector<float> stars;
	// Four floats (r, g, b, a) per star.
	std::vector<float> starColor;
	// Per star, 0 (dangerous) to 1 (safe).
	std::vector<float> systemSafety;
	// Over stars; rebuilt whenever the galaxy is replaced.
	std::unique_ptr<Octree> starMapOctree;
	// Built with the octree for the course search: each leaf's place in the
	// leaf list, and each star's leaf.
	std::unordered_map<const Octree*, int> leafIndex;
	std::vector<int> starLeaf;
	// One byte per star; always 0.
	std::vector<char> starType;

	int currentStarIndex = 0;
	int selectedStarIndex = -1;
	float selectedStarDist = 0.0f;
	point3df newFocusCenter = {0.0f, 0.0f, 0.0f};

	// True exactly when courseLength > 0; courseStars holds courseLength entries.
	bool coursePlotted = false;
	int courseLength = 0;
	std::vector<int> courseStars;

	std::vector<std::string> starNames;
};
