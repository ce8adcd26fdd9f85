// KXStarMapManager.h
// The galaxy: 20,000 stars generated once from seed 0 and kept in the galaxy
// cache "starmap.dat" in the user folder.
#pragma once

#include "Support/Octree.h"
#include "primitives.h"

#include <memory>
#include <string>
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

private:
	void generateStars();
	// Both passes look up neighbours in an octree over the stars.
	void computeSafety(const Octree& nearby);
	void generateNames();
	void computeColors(const Octree& density);
	void buildStarOctree();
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
	// One byte per star; always 0.
	std::vector<char> starType;
	std::vector<std::string> starNames;
};
