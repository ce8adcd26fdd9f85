// KXStarSystemManager.h
// The star-system manager: the assets that star systems share, the
// generation of any star's system from its index, the player's and the
// destination system, and the system map's view.
#pragma once

#include "KX/KXMapGestures.h"
#include "KX/KXSystemSpace.h"
#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXTexture;
class KXAsteroidAssets;
class KXAsteroidManager;
class KXBodyHalo;
class KXStarSystem;
class KXStarSystemBody;
class KXStationAssets;
class KXStationManager;
class KXStarMapManager;
class ObjectBlob;

// Law types of a star system.
enum
{
	LAW_LAWLESS = 0,
	LAW_LAWFUL = 1,
	LAW_FASCIST = 2,
	LAW_LEVELS = 3
};

// Tech types of a star system.
enum
{
	TECH_LOW = 0,
	TECH_AGRARIAN = 1,
	TECH_MINING = 2,
	TECH_INDUSTRIAL = 3,
	TECH_HIGH = 4,
	TECH_LEVELS = 5
};

// Created once by the flight manager at start-up and kept for the whole run.
// It owns the assets that generation needs (the planet and ring models, the
// body textures of bodies.txt with their types and albedo colours, ten
// generated ring textures, the halos of halos.txt, the station and asteroid
// assets) and two star systems: the player's, where the ship flies, and the
// destination, the star viewed from the star map or jumped to. One of them is
// current; generateSystem rebuilds the current one from a star's index, the
// same every time. To the ships it is the space of the player's system
// (KXSystemSpace, below). Main thread only.
class KXStarSystemManager : public KXSystemSpace
{
public:
	// Map view start: distance in world units of the map camera.
	static constexpr float MAP_ZOOM_START = -500.0f;
	// Generated ring textures: how many, their size and the seed they share.
	static constexpr int NUM_RING_TEXTURES = 10;
	static constexpr int RING_TEXTURE_WIDTH = 256;
	static constexpr int RING_TEXTURE_HEIGHT = 32;
	static constexpr unsigned int RING_TEXTURE_SEED = 1024;
	// The bodies.txt entry of every system's star, and the halos of stars and
	// of every other body.
	static constexpr int STAR_ENTRY = 10;
	static constexpr int STAR_HALO = 0;
	static constexpr int BODY_HALO = 1;
	// Generated bodies lie this far below the flight plane.
	static constexpr float BODY_DEPTH = -155.0f;
	// At most this many planets; every station has a planet of its own.
	static constexpr int MAX_PLANETS = 15;

	// Loads every asset, uploading the textures (needs the GL context).
	// vyx: the scene (not owned) that receives the models and textures.
	explicit KXStarSystemManager(VYX* vyx);
	// upload false reads the same files into plain data without a display:
	// models join the scene, but no texture is made or uploaded (bodies and
	// rings get none, halos show nothing, station types have no model) and the
	// generator draws exactly as with upload. Generation then works as in the
	// game; drawing does not.
	KXStarSystemManager(VYX* vyx, bool upload);
	virtual ~KXStarSystemManager();
	KXStarSystemManager(const KXStarSystemManager&) = delete;
	KXStarSystemManager& operator=(const KXStarSystemManager&) = delete;

	// Asset loading, in the constructor's order.
	void loadData();
	void loadPlanetTextures();
	void loadRingTextures();
	void loadBodyHalos();
	// True when the assets can make a system: at least 11 bodies.txt entries
	// with entry 10 a STAR, a ROCKY or GAS entry and a MOON entry, two halos
	// and one station type. Otherwise prints one line naming the file and
	// what it lacks and returns false; the game cannot start without them.
	bool checkGenerationData() const;
	// The same over plain data: the body types of the bodies.txt entries in
	// entry order, the number of halos and of station types.
	static bool checkGenerationData(const std::vector<int>& entryTypes, int numHalos, int numStationTypes);

	// Owned; live as long as the manager.
	KXStationAssets* getStationAssets() const { return stationAssets.get(); }
	KXAsteroidAssets* getAsteroidAssets() const { return asteroidAssets.get(); }
	int getPlanetModel() const { return planetModel; }
	int getRingModel() const { return ringModel; }
	int getNumPlanetTextures() const { return static_cast<int>(planetTypes.size()); }
	// Type and albedo colour of a bodies.txt entry: -1 and white out of range.
	int getPlanetType(int entry) const;
	color getPlanetAlbedoColor(int entry) const;
	int getNumRingTextures() const { return numRingTextures; }
	int getNumHalos() const { return static_cast<int>(bodyHalos.size()); }
	// Null out of range.
	KXBodyHalo* getBodyHalo(int i) const;

	// An entry of type ROCKY or GAS, resp. MOON, in entry order; one draw of
	// the shared generator each. -1 (after the draw) when there is none.
	int getRandomPlanet() const;
	int getRandomMoon() const;
	// A new body (owned by the caller) showing bodies.txt entry tex, with ring
	// texture ring (-1: no ring), 155 below the flight plane.
	KXStarSystemBody* makeBody(int tex, int ring);
	// Appends a body to the current system (which takes it); deleted when
	// there is no current system.
	void addBody(KXStarSystemBody* body);
	// Rebuilds the current system as star `index` named `name`, drawing from
	// the shared generator seeded with the index, and attaches the system's
	// shops, storages, parked-ship lists and mission board (made on its first
	// generation). A star outside the galaxy, no current system or assets that
	// cannot make a system are refused with a message, leaving the current
	// system as it was; false then.
	bool generateSystem(int index, const char* name);
	// Nothing to do.
	void init() {}
	// Makes the player's system current (creating it when missing) and adds
	// a fixed demonstration system to it: the star "Sol", nine planets of the
	// bodies.txt entries 0 to 2 and 4 to 9 with made-up names, the moon
	// "Sol 3a" and two stations. Nothing in the game calls it. Refused with a
	// message when bodies.txt has fewer than 11 entries or there are fewer
	// than 3 station types; false then.
	bool demoInit();

	// The two systems. getCurrentSystem is the player's when only its flag is
	// on, the destination when only that one is, otherwise null.
	void setPlayerSystemActive();
	void setDestinationSystemActive();
	bool isPlayerSystemActive() const { return playerSystemActive; }
	bool isDestinationSystemActive() const { return destinationSystemActive; }
	KXStarSystem* getCurrentSystem() const;
	KXStarSystem* getPlayerSystem() const { return playerSystem.get(); }
	KXStarSystem* getDestinationSystem() const { return destinationSystem.get(); }
	// Swaps the two systems and registers the new player system's belt with
	// the game manager.
	void setPlayerSystemToDestinationSystem();
	// Deletes the current system and puts a new, empty one in its slot;
	// nothing without exactly one flag on.
	void clearCurrentSystem();

	// The current system's top-level bodies, body i and stations; 0 or null
	// without a current system (getBody also out of range).
	int getNumBodies() const;
	KXStarSystemBody* getBody(int i) const;
	KXStationManager* getStationManager() const;
	// The current system's frame (ms of world time) and drawing; nothing
	// without a current system.
	void process(float ms);
	void drawSpaceflight();

	// Multiplies the current matrix by the system map's view: back by the
	// zoom, tilted 45 degrees, turned by the map angle, a hundredth of world
	// size, centred on the map offset.
	void mapTransform() const;

	// Flight labels: each frame processLabels projects the current system's
	// moons before their planet, then its stations, then the player's
	// waypoints under the flight camera; a label is kept only in front of the
	// camera and on screen, at most MAX_LABELS a frame. drawBodyLabels (2D
	// overlay) draws them and empties the list.
	static constexpr int MAX_LABELS = 128;
	void processLabels();
	void addBodyLabel(point3df pos, const char* name);
	void drawBodyLabels();
	int getNumLabels() const { return static_cast<int>(labels.size()); }
	const char* getLabelName(int i) const { return labels[static_cast<size_t>(i)].name.c_str(); }
	point3df getLabelPos(int i) const { return labels[static_cast<size_t>(i)].pos; }

	// The system map. drawSystemMap draws the current system under the map
	// view (the modelview is replaced), rebuilds the map labels (bodies by a
	// running index in label order, stations by station index, then the
	// player's waypoints joined by green lines) and keeps the picked body or
	// station in the middle. In the 2D overlay, drawSystemMap2D marks the
	// player's ship and drawMapLabels names everything and shows the
	// overview panel.
	static constexpr int MAX_MAP_LABELS = 128;
	enum
	{
		MAP_LABEL_BODY = 0,
		MAP_LABEL_STATION = 1,
		MAP_LABEL_WAYPOINT = 2
	};
	void drawSystemMap();
	void processMapLabels();
	// Appends a label projected under the current modelview, while there is room.
	void addMapLabel(point3df pos, const char* name, int kind, int index);
	void drawSystemMap2D() const;
	void drawMapLabels() const;
	// The overview panel's title and lines, as drawMapLabels writes them;
	// empty without a current system.
	std::vector<std::string> getOverviewLines() const;
	int getNumMapLabels() const { return static_cast<int>(mapLabels.size()); }
	const char* getMapLabelName(int i) const { return mapLabels[static_cast<size_t>(i)].name.c_str(); }
	// Window x, y (from the bottom) and depth where the label was projected.
	point3df getMapLabelPos(int i) const { return mapLabels[static_cast<size_t>(i)].pos; }
	int getMapLabelKind(int i) const { return mapLabels[static_cast<size_t>(i)].kind; }
	int getMapLabelIndex(int i) const { return mapLabels[static_cast<size_t>(i)].index; }
	// The picked map label, -1 none.
	int getSelectedMapLabel() const { return selectedMapLabel; }
	point3df getSystemMapOffset() const { return systemMapOffset; }
	float getSystemMapAngle() const { return systemMapAngle; }
	// The map camera's distance: -1000 (farthest) to -10 (nearest).
	float getSystemMapZoom() const { return systemMapZoom; }

	// Pointer input on the system map, in window pixels with y from the top.
	// checkTouch picks the map label drawn nearest the point, strictly within
	// 32 pixels; with none the pick is cleared and the map recentred.
	// Buttons 1 and 2 are touches: a drag turns the map, two pinch it, and a
	// click touches; wheel steps zoom by 10 each.
	void checkTouch(int x, int y);
	void mouseDown(int x, int y, int button);
	void mouseUp(int x, int y, int button);
	void mouseMove(int x, int y, int dx, int dy, int button);
	void mouseScroll(int steps);
	const KXMapGestures& getGestures() const { return gestures; }

	// "Anarchy", "Democracy", "Dictatorship"; "Low Tech" to "High Tech";
	// "NONE" for any other value.
	static const char* getGovernmentName(int law);
	static const char* getTechnologyName(int tech);
	// The tech type of a song-list key, "TECH_LOW" to "TECH_HIGH"; -1, which
	// no system has, for any other key. The music queue's tech lookup.
	static int getTechIndex(const char* techKey);

	// The "SystemManager" record: the current system's star index and name
	// and its stations' and belt's states as nested records. loadState
	// regenerates that system, gives its stations and belt their saved
	// states and attaches its stores again; a record naming no star of the
	// galaxy is refused with a message (false), keeping the current system,
	// and a missing or damaged nested record keeps the regenerated state.
	void saveState(ObjectBlob* state) const;
	bool loadState(const ObjectBlob* state);

private:
	// The player's system as the ships' frame sees it: its belt and stations
	// for the hazards and its tech type for the songs. The flight manager
	// registers the manager with the game manager for it. It answers for the
	// player's system whichever system is current, so it follows jumps and
	// loads and the remote view from the star map never replaces it. A
	// system without a belt has no sectors. Reached only as a KXSystemSpace.
	int getNumSectors() const override;
	float getSectorSize() const override;
	point3df getSectorPos(int sector) const override;
	int getAsteroidsPerSector() const override;
	point3df getSectorAsteroidPos(int sector, int j) const override;
	int getNumStations() const override;
	point3df getStationPos(int station) const override;
	float getMaxRadius(int station) const override;
	int getTechType() const override;
	// The player's belt while it has asteroids, and its stations; null otherwise.
	const KXAsteroidManager* playerBelt() const;
	const KXStationManager* playerStations() const;

	// What a system holds, drawn before its bodies: the planet count, the
	// planet each station circles (in station order) and the planet whose
	// orbit the belt lies inside (-1 none).
	struct SystemLayout
	{
		int planets = 1;
		std::vector<int> stationPlanets;
		int belt = -1;
	};

	// The draws of the planet, station and belt counts and places.
	static SystemLayout drawLayout();
	// Planet i (k = i + 1) with its ring, orbit, moons and stations; orbit
	// grows by the planet's steps (and the belt's).
	void addPlanet(KXStarSystem& system, int i, const SystemLayout& layout, float& orbit, float k);
	void addMoons(KXStarSystemBody& planet, const char* systemName, int i, float chance);
	void addStations(KXStarSystem& system, KXStarSystemBody& planet, int i, const SystemLayout& layout);
	// Loads a model into the scene; an unreadable file leaves an empty model
	// in its place. Returns its index.
	int addSceneModel(const char* path);
	// Points every ring-model normal along +z or -z by its vertex's heading.
	void relightRingModel();
	// Hands the system's stores (made on its first generation) to it.
	void attachStores(KXStarSystem& system);
	// Station types read without a display: no models, no textures.
	void readStationTypes();
	// Which slot is current; null without exactly one flag on.
	std::unique_ptr<KXStarSystem>* currentSlot();

	struct Label
	{
		point3df pos;
		std::string name;
	};
	struct MapLabel
	{
		point3df pos;
		std::string name;
		int kind;
		int index;
	};
	// Where the body (running index) or station of the current system is
	// now; false when the system has no such thing.
	bool findMapLabelPlace(int kind, int index, point3df& place) const;
	int screenWidth() const;
	int screenHeight() const;
	// The saved name: up to its zero, or the whole item without one; the
	// star's own name when the record has none.
	static std::string readSavedName(const ObjectBlob& state, const KXStarMapManager* starMap, int index);
	// A nested record's image read into nested; false (keeping nothing)
	// when it is missing or damaged.
	static bool readNested(const ObjectBlob& state, const char* key, ObjectBlob& nested);

	VYX* vyx;
	bool upload;
	std::unique_ptr<KXStarSystem> destinationSystem;
	std::unique_ptr<KXStarSystem> playerSystem;
	bool playerSystemActive = true;
	bool destinationSystemActive = false;
	int ringModel = -1;
	int planetModel = -1;
	int planetModelMedres = -1;
	int planetModelLowres = -1;
	// One per bodies.txt entry. The textures belong to the scene's texture
	// list; null when nothing was uploaded.
	std::vector<VYXTexture*> planetTextures;
	std::vector<int> planetTypes;
	std::vector<color> planetAlbedoColors;
	int numRingTextures = 0;
	std::vector<VYXTexture*> ringTextures;
	std::vector<std::unique_ptr<KXBodyHalo>> bodyHalos;
	std::unique_ptr<KXStationAssets> stationAssets;
	std::unique_ptr<KXAsteroidAssets> asteroidAssets;
	point3df systemMapOffset = {0.0f, 0.0f, 0.0f};
	float systemMapAngle = 0.0f;
	float systemMapZoom = MAP_ZOOM_START;
	// The player's ship as last drawn on the system map (window pixels).
	point3df player2dPos = {0.0f, 0.0f, 0.0f};
	bool playerOnMap = false;
	std::vector<Label> labels;
	int selectedMapLabel = -1;
	std::vector<MapLabel> mapLabels;
	KXMapGestures gestures;
};
