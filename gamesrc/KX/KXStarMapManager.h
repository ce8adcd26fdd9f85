// KXStarMapManager.h
// The galaxy: 20,000 stars generated once from seed 0 and kept in the galaxy
// cache "starmap.dat" in the user folder.
#pragma once

#include "KX/KXMapGestures.h"
#include "Support/Octree.h"
#include "primitives.h"

#include <array>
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

	// The star-map view. The flight manager processes it every frame while
	// the map is open, draws drawMapExtras and draw in 3D, then draw2d in the
	// 2D overlay, and hands it the pointer input; the title screen turns it
	// with changeYaw and draws draw and draw2d.
	static constexpr int MAX_CLOSEST_STARS = 50;
	static constexpr int MAX_TRAVEL_PATHS = 6;

	// Degrees: the yaw wraps into [0, 360]; the pitch (45 at start) likewise.
	void changeYaw(float degrees);
	void changePitch(float degrees);
	float getYaw() const { return yaw; }
	float getPitch() const { return pitch; }
	// On every opening of the map: flips the zoom preset between the farthest
	// and the closest zoom, emptying the closest-star list when it becomes the
	// farthest. The zoom in use (getZoom) is left as the player set it.
	void toggleZoomLevel();
	float getZoomPreset() const { return scaleFactor; }
	// The map is drawn scaled by 1 / zoom: from 5 (closest) to 500 (farthest).
	float getZoom() const { return curScaleFactor; }
	// The point looked at, easing towards getNewFocusCenter (map units).
	point3df getFocusCenter() const { return focusCenter; }

	// One frame (elapsed ms): the selection pulse, the focus easing and, at
	// zoom 50 or closer, the closest stars around the focus target with the
	// stars reachable in one to six jumps of the player's ship; farther out
	// the list is emptied. The second form is the same for a ship with that
	// jump range (light years) and jump cool-down (seconds).
	void process(float ms);
	void process(float ms, float shipJumpRangeLy, float shipJumpCoolDown);
	// 3D, under the map's own view (the modelview is replaced): the galaxy's
	// grid, then the listed stars' drop lines, the course, the jump lines and
	// every star. draw also works out where the listed stars and the current
	// star land on the screen.
	void drawMapExtras() const;
	void draw();
	// In the 2D overlay: the listed stars' names, the selection and current
	// star markers, the safety discs and the course and selection lines.
	void draw2d() const;
	// The two lines draw2d centres at the bottom; empty when not shown.
	std::string getCourseText() const;
	std::string getSelectionText() const;

	// The closest-star list: star indices in the order gathered, and where
	// each was drawn (window x, y from the bottom, depth; depth 1 or more is
	// behind the camera or not drawn yet).
	int getNumClosestStars() const { return static_cast<int>(closestStarsIndex.size()); }
	int getClosestStar(int entry) const { return closestStarsIndex[static_cast<size_t>(entry)]; }
	point3df getClosestStarScreenPos(int entry) const { return labelPos[static_cast<size_t>(entry)]; }
	// Where the current star was drawn, the same way.
	point3df getCurrentStarScreenPos() const { return currentStarPos; }
	// Jump level 0 to 5: how many listed stars it holds, and entry i's place
	// in the closest-star list.
	int getNumTravelPaths(int level) const { return static_cast<int>(travelPaths[level].stars.size()); }
	int getTravelPathStar(int level, int i) const { return travelPaths[level].stars[static_cast<size_t>(i)]; }
	// The selected star's place in the closest-star list; -1 for none. It
	// may be stale: draw2d checks it still holds the selected star.
	int getSelectedStarEntry() const { return selectedStar; }

	// Picking. x and y are window pixels with y from the top. checkStarClick:
	// the listed star drawn nearest the point, strictly within 32 pixels,
	// becomes the selection and the focus target, and the course to it is
	// plotted; false when none is that near. recenterClick (x from the right,
	// y from the bottom) moves the focus target to the point of the galactic
	// plane under the pointer, when that lies within the galaxy's rim.
	bool checkStarClick(int x, int y);
	void recenterClick(int x, int y);
	// Pointer input: buttons 1 and 2 are touches; wheel steps zoom by 10 each.
	void mouseDown(int x, int y, int button);
	void mouseUp(int x, int y, int button);
	void mouseMove(int x, int y, int dx, int dy, int button);
	void mouseScroll(int steps);
	const KXMapGestures& getGestures() const { return gestures; }

private:
	// The map's view: the camera, then zoom, pitch, yaw and focus.
	void cameraTransform() const;
	void mapTransform() const;
	void pulseSelection(float dt);
	void easeFocus(float dt);
	void clearClosestStars();
	void gatherClosestStars();
	void addClosestStar(int i);
	void buildTravelPaths();
	void addTravelPath(int level, int entry, point3df to);
	int screenWidth() const;
	int screenHeight() const;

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

	// The view: camera angles in degrees, fixed camera offset and angles.
	float yaw = 0.0f;
	float pitch = 45.0f;
	point3df focusCenter = {0.0f, 0.0f, 0.0f};
	point3df starCameraPos = {0.0f, 0.0f, -2.0f};
	point3df starCameraAngle = {0.0f, 0.0f, 0.0f};
	float scaleFactor = 5.0f;
	float curScaleFactor = 500.0f;
	float minScale = 5.0f;
	float maxScale = 500.0f;
	// The player's ship's drive as the last process saw it: light years, seconds.
	float jumpRangeLy = 0.0f;
	float jumpCoolDown = 0.0f;

	// The closest stars: position, star index, screen position, and a drop
	// line to the galactic plane (two vertices, four colour components each).
	float baseClosestStarsSearchRadius = 100.0f;
	std::vector<point3df> closestStars;
	std::vector<int> closestStarsIndex;
	std::vector<point3df> labelPos;
	std::vector<float> starLines;
	std::vector<float> starLinesColor;
	// Per jump level: its entries of the closest-star list and one line each.
	struct TravelLevel
	{
		std::vector<int> stars;
		std::vector<float> lines;
		std::vector<float> colors;
	};
	std::array<TravelLevel, MAX_TRAVEL_PATHS> travelPaths;

	point3df currentStarPos = {0.0f, 0.0f, 2.0f};
	int selectedStar = -1;
	float selectedStarGlow = 0.0f;
	float selectedStarGlowDir = 1.0f;
	KXMapGestures gestures;
};
