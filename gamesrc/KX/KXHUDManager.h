// KXHUDManager.h
// The flight HUD: the target lists and the player's selection, the arrow to
// the selection in the 3D scene, and everything drawn over the flight view
// (markers, lock reticule, speed, date, jump status, radar, target panel,
// gauges and weapon slots), with the gauges' growth and the lock sound.
#pragma once

#include "KX/KXTargetManager.h"
#include "primitives.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CFont;
class COAL;
class KXHUDWorld;
class KXShipEquipment;
class KXShipObject;
class VYX;
class VYXObject;
class ZPHObjectPhysics;

// HUD target types; each has its colour (see KXHUDManager::init).
const int HUD_TARGET_SHIP_NEUTRAL = 0;
const int HUD_TARGET_SHIP_HOSTILE = 1;
// No entry gets this type; a selection of it counts as a ship.
const int HUD_TARGET_SHIP_FRIENDLY = 2;
const int HUD_TARGET_CONTAINER = 3;
const int HUD_TARGET_ASTEROID = 4;
const int HUD_TARGET_BODY = 5;
const int HUD_TARGET_STATION = 6;
// The colour of the asteroids' radar points.
const int HUD_TARGET_OTHER = 7;
const int HUD_TARGET_TYPES = 8;

// The launchers' target kinds beside TARGET_SHIP (0): a space-junk item is a
// container target.
const int TARGET_CONTAINER = TARGET_JUNK;
const int TARGET_ASTEROID = 2;
const int TARGET_OTHER = 3;
const int NUM_TARGET_TYPES = 4;

// One instance: the flight manager creates it with the flight scene and the
// physics glue, hands it to the game manager (getHUDManager), gives it the
// normal and the small UI font, and deletes it. Each drawn flight frame calls
// draw3d, then processTargets, then draw2d in the 2D pass; every world update
// calls process. The frame passes it the target requests (cycling, closest
// hostile) and the pointer releases nothing else took in plain flight.
//
// Three lists of fixed capacity, rebuilt every drawn flight frame: the main
// list (ships and space junk within radar range), the inert list (asteroids
// within radar range) and the body list (every body, moon and station of the
// current system). A full list drops entries silently. The selection is a
// ship or junk item of the main list, or else a body or station.
// Main thread only; drawing needs the GL context, the lists do not.
class KXHUDManager
{
public:
	// Capacity of each list, points of the radar, bytes of a text line.
	static constexpr int MAX_TARGETS = 256;
	static constexpr int MAX_RADAR_POINTS = 512;
	static constexpr size_t TEXT_SIZE = 1024;

	// The texts the HUD shows as they are.
	static constexpr const char* JUMP_DRIVE_NOT_READY = "Jump drive: {c1.0f,0,0}NOT READY";
	static constexpr const char* JUMP_COMPUTER_NOT_READY = "Jump Computer: {c1.0,0,0}NOT READY";
	static constexpr const char* JUMP_COMPUTER_READY = "Jump Computer: {c0,1.0,0}READY";
	static constexpr const char* OUT_OF_RANGE = "Out Of Range";
	static constexpr const char* NO_FUEL = "- No Fuel -";
	static constexpr const char* LOCKED = "LOCKED";
	// The date line keeps the place of this text's width.
	static constexpr const char* DATE_WIDTH_TEXT = "Date: 0000-00-00 00:00";

	// Turns a world point into window coordinates (x from the left, y from the
	// bottom, depth: below 1 in front of the camera).
	using Projection = std::function<point3df(point3df)>;

	// engine: the flight scene (projection, context size, models); physics:
	// the player's speed (may be null: speed 0). Neither is owned. Reads the
	// world through the game manager, and the lock sound from the audio
	// manager of the configuration (none without one).
	KXHUDManager(VYX* engine, ZPHObjectPhysics* physics);
	virtual ~KXHUDManager();
	KXHUDManager(const KXHUDManager&) = delete;
	KXHUDManager& operator=(const KXHUDManager&) = delete;

	// Fills the colour table of the target types.
	void init();
	// The normal and the small UI font (not owned); texts are skipped without.
	void setHUDFont(CFont* font) { hudFont = font; }
	void setHUDSmallFont(CFont* font) { hudSmallFont = font; }

	// Seams for tests: the world the lists are built from (borrowed; null
	// goes back to the game's), and the projection (null goes back to the
	// scene camera's).
	void setWorld(KXHUDWorld* w);
	void setProjection(Projection p);

	// Rebuilds the three lists from the world and settles the selection.
	void processTargets();
	// Append an entry with its projected screen position; false (and nothing
	// added) when the list is full. The inert list keeps neither type nor index.
	bool addTarget(point3df pos, float dist, int type, int index);
	bool addInertTarget(point3df pos, float dist, int type, int index);
	bool addBodyTarget(point3df pos, float dist, int type, int index, int subIndex);

	// Selects the body or station within 32 pixels of the window point (origin
	// bottom left) and drops the ship or junk selection; the earliest entry of
	// the list wins. A click beside every entry changes nothing.
	void clickCheck(int x, int y, int button);
	// A cycling step (+1, -1) for the next rebuild; it replaces one not yet made.
	void cycleTarget(int step);
	// Selects the nearest hostile ship of the main list (the first of equals);
	// nothing without one.
	void selectClosestEnemyTarget();
	// The selection as a launcher target: a ship slot with TARGET_SHIP or a
	// junk item with TARGET_CONTAINER; -1 and -1 for none or a body.
	int getSelectedTargetIdx() const;
	int getSelectedTargetType() const;

	// The lists and the selection, as the last rebuild left them.
	int getNumTargets() const { return numTargets; }
	int getNumInertTargets() const { return numInertTargets; }
	int getNumBodyTargets() const { return numBodyTargets; }
	int getTargetType(int i) const { return targetType[i]; }
	int getTargetIndex(int i) const { return targetIndex[i]; }
	float getTargetDist(int i) const { return targetDist[i]; }
	point3df getTargetScreenPos(int i) const { return targetScreenPos[i]; }
	int getBodyTargetType(int i) const { return bodyTargetType[i]; }
	int getBodyTargetIndex(int i) const { return bodyTargetIndex[i]; }
	int getBodyTargetSubIndex(int i) const { return bodyTargetSubIndex[i]; }
	float getBodyTargetDist(int i) const { return bodyTargetDist[i]; }
	point3df getBodyTargetScreenPos(int i) const { return bodyTargetScreenPos[i]; }
	int getSelectedTarget() const { return selectedTarget; }
	int getSelectedBodyTarget() const { return selectedBodyTarget; }
	color getTargetColor(int type) const { return targetColors[type]; }

	// The arrow beside the player's ship that points at the selected ship or
	// junk item, in the 3D pass.
	void draw3d() const;
	// Everything in the 2D pass. Notes the lock in progress for the lock sound
	// and echo.
	void draw2d();
	// A ring between the two radii about (x, y), filled from twelve o'clock
	// by fraction (clamped to 0..1; not a number draws nothing), clockwise or,
	// with reverse, counter-clockwise; in the current colour.
	void drawCircleGauge(int x, int y, int innerRadius, int outerRadius, float fraction, bool reverse) const;
	// Three chevrons about (x, y), distance pixels out, turned by angle
	// degrees; additive, in the current colour.
	void drawTriangleGauge(int x, int y, float distance, float angle) const;

	// One world update of ms milliseconds: the gauges grow, and a new lock
	// plays "missile_lock" once and starts the echo.
	void process(float ms);
	// The gauges' growth by dt seconds: after the start-up second the radar,
	// then the hull, shield and energy rings, each from 0 to 1.
	void initGauges(float dt);
	// The gauges shrink to nothing and grow again at once.
	void resetGauges();
	void setDrawHUD(bool d) { drawHUD = d; }
	bool isDrawHUD() const { return drawHUD; }
	float getCircleSize() const { return circleSize; }
	float getGaugeSize(int ring) const;
	float getLockReticuleTimer() const { return lockReticuleTimer; }

	// The lines of text, each written into buf (TEXT_SIZE bytes) and returned.
	// speed in world units a second (shown x 10), boost the current boost
	// multiplier (above 1: slipstream).
	static const char* speedText(char* buf, float speed, float boost);
	// The date from the clock's year, month, day (from 0), hour and minute.
	static const char* dateText(char* buf, int year, int month, int day, int hour, int minute);
	// A jump cool-down of c seconds: whole seconds and hundredths.
	static const char* cooldownText(char* buf, float c);
	static const char* destinationText(char* buf, const char* starName);
	// The jump computer's first line: the drive line without fuel, else
	// ready or not by the range.
	static const char* jumpComputerText(bool hasFuel, bool outOfRange);
	// A ship or junk target dist world units away.
	static const char* targetDistanceText(char* buf, float dist);
	// A body or station dist world units away, in the display scale.
	static const char* bodyDistanceText(char* buf, float dist, bool station);
	static const char* bountyText(char* buf, int bounty);
	// Shots left, or "inf" for equipment without ammunition (ammoType -1).
	static const char* ammoText(char* buf, int ammoType, int shotsLeft);

	// A radar point, in radar radii from the centre, for an entry at pos dist
	// units from the player at playerPos heading playerAngleY.
	static point2df radarPoint(point3df pos, point3df playerPos, float playerAngleY, float dist, float range);
	// cur / max limited to 0..1; 0 for a maximum of 0 or less.
	static float gaugeRatio(float cur, float max);

private:
	// The player's ship position; the origin without a player.
	point3df playerPosition() const;
	bool isShipType(int type) const { return type >= HUD_TARGET_SHIP_NEUTRAL && type <= HUD_TARGET_SHIP_FRIENDLY; }
	void clearSelection();
	// Rebuild steps.
	bool addShipTargets(point3df from);
	bool addJunkTargets(point3df from);
	void addAsteroidTargets(point3df from);
	void addBodyTargets(point3df from);
	void settleSelection(bool selectionListed);
	point3df project(point3df pos) const;

	// One ring gauge of a set drawn together about one centre.
	struct Ring
	{
		int inner;
		int outer;
		float fraction;
		color c;
	};
	// The triangles of a ring gauge about the origin (see drawCircleGauge):
	// their corners (x, y) into v, at most 6 x 36; returns the corners.
	static int putCircleGauge(float* v, int innerRadius, int outerRadius, float fraction, bool reverse);
	// The rings about (x, y) in one draw, in order: each in its own colour
	// when coloured (the GL colour is left at the last ring's), else all in
	// the current colour.
	void drawRings(int x, int y, const Ring* rings, int count, bool reverse, bool coloured) const;

	// draw2d steps.
	void drawTargetMarkers(KXShipObject* player);
	void drawInertMarkers() const;
	void drawSelectedBody() const;
	void drawSpeedLine(KXShipObject* player) const;
	void drawDateLine() const;
	void drawJumpStatus(KXShipObject* player) const;
	void drawRadar() const;
	void drawTargetPanel(KXShipObject* player) const;
	void drawBodyPanel() const;
	void drawPanelModel(const VYXObject* source) const;
	void drawPlayerRings(KXShipObject* player) const;
	void drawSlots(KXShipObject* player) const;
	void drawSlot(int x, int y, const KXShipEquipment* equipment, int ammoType, int shotsLeft, float delay,
				  float cooldown) const;
	// Text in black at (bx, by), then in the colour at (x, y).
	void drawShadowed(const CFont* font, const char* text, int x, int y, color c, int bx, int by) const;
	float radarRadius() const { return 45.0f * hudScale * circleSize; }

	COAL* audio = nullptr;
	VYX* vyx;
	ZPHObjectPhysics* physics;
	// Scratch arrays of the radar's lines and points and the ring gauges.
	mutable std::vector<float> vertexBuf;
	mutable std::vector<float> colorBuf;
	// Takes the selected target's properties for drawing; never in the scene.
	std::unique_ptr<VYXObject> targetObject;
	// Made and deleted with the HUD, used for nothing else.
	std::unique_ptr<VYXObject> extraObject;
	CFont* hudFont = nullptr;
	CFont* hudSmallFont = nullptr;
	// Every formatted line goes here.
	mutable std::vector<char> tempStr;
	std::array<color, HUD_TARGET_TYPES> targetColors{};
	float hudScale = 2.0f;
	float radarRange = 1000.0f;
	int numTargets = 0;
	int numInertTargets = 0;
	int maxTargets = MAX_TARGETS;
	int numBodyTargets = 0;
	std::vector<point3df> inertTargetScreenPos;
	std::vector<point3df> inertTargets;
	std::vector<float> inertTargetDist;
	int selectedBodyTarget = -1;
	std::vector<int> bodyTargetType;
	std::vector<int> bodyTargetIndex;
	std::vector<int> bodyTargetSubIndex;
	std::vector<point3df> bodyTargetScreenPos;
	std::vector<point3df> bodyTargets;
	std::vector<float> bodyTargetDist;
	std::vector<point3df> targetPos;
	std::vector<point3df> targetScreenPos;
	std::vector<float> targetDist;
	std::vector<int> targetType;
	std::vector<int> targetIndex;
	int selectedTargetIndex = -1;
	int selectedTargetType = -1;
	int selectedTarget = -1;
	int changeTarget = 0;
	float startupTime = 1.0f;
	float circleSize = 0.0f;
	float gauge1Size = 0.0f;
	float gauge2Size = 0.0f;
	float gauge3Size = 0.0f;
	float lockReticuleTimer = 0.0f;
	unsigned int missileLockSound = 0;
	bool lockSoundPlayed = false;
	bool drawHUD = true;

	// The world the lists come from: the game's own, or a test's.
	std::unique_ptr<KXHUDWorld> gameWorld;
	KXHUDWorld* world = nullptr;
	Projection projection;
};
