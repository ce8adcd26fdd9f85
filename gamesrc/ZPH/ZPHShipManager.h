// ZPHShipManager.h
// The arcade survival mode's flown fighter: every fighter definition, the one
// selected, its current shields, hull and energy, hits and recharges, the
// shield bubble, the engine flames and the engine trails.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class VYXObject;
class ZPHAnimImage;
class ZPHPlayerShip;
class ZPHTrailManager;

// Made by the caller of a survival game with that game's scene and trail
// manager (both borrowed, and outliving it); nothing in the game makes one.
// The caller processes it every frame, sets the thrust and boost, and draws
// it after the scene. Main thread, GL context current.
//
// Selecting a fighter adds its object to the scene once (the scene owns it);
// a reselection hides the fighter before and deletes its trails. The shield
// bubble is made once and belongs to the manager. With no fighter selected
// the getters give 0 and drawing does nothing.
class ZPHShipManager
{
public:
	static constexpr float SHIELD_ALPHA_MAX = 0.5f;
	// Fall of the bubble's opacity per second.
	static constexpr float SHIELD_ALPHA_RATE = 0.25f;

	// Loads the hit sounds and every fighter; with ship >= 0 selects that
	// fighter and makes the shield bubble.
	ZPHShipManager(VYX* c, ZPHTrailManager* tm, int ship);
	virtual ~ZPHShipManager();
	ZPHShipManager(const ZPHShipManager&) = delete;
	ZPHShipManager& operator=(const ZPHShipManager&) = delete;

	// Appends a fighter for every ".ship" file of the ships folder, in name
	// order (see listArcadeShipFiles).
	void loadShips();
	int getNumShips() const { return static_cast<int>(ships.size()); }
	// Selects fighter t: full shields and hull, no energy, one trail per
	// engine. A number outside the fighters does nothing.
	void setType(int t);
	// Selects the first fighter with that short name and makes the bubble;
	// nothing when no fighter has it.
	void setTypeByShortName(const char* shortName);
	// Makes the shield bubble ("Error loading shield model." without its
	// model, which leaves no bubble); later calls do nothing.
	void loadShield();

	// The selected fighter and its object; null with none.
	ZPHPlayerShip* getPlayerShip() const;
	VYXObject* getShipObject() const { return player; }
	int getSelectedShip() const { return selectedShip; }
	// The selected fighter's values; 0 with none. The acceleration is 1.5
	// times the fighter's while boosting.
	int getMaxShields() const;
	int getMaxHull() const;
	int getMaxEnergy() const;
	int getMissileType() const;
	int getGunType() const;
	float getMaxVelocity() const;
	float getMaxTurnRate() const;
	float getMaxAcceleration() const;

	// Current values, set without limits.
	void setCurShields(int s) { curShields = s; }
	int getCurShields() const { return curShields; }
	void setCurHull(int h) { curHull = h; }
	int getCurHull() const { return curHull; }
	void setCurEnergy(int e) { curEnergy = e; }
	int getCurEnergy() const { return curEnergy; }
	void setHitRadius(float r) { hitRadius = r; }
	float getHitRadius() const { return hitRadius; }
	void setBoosting(bool b) { isBoosting = b; }
	bool getBoosting() const { return isBoosting; }
	// Thrust 0 to 1: flame length, flame and trail opacity, trail width.
	void setAccelMag(float a) { accelMag = a; }
	float getAccelMag() const { return accelMag; }
	// While the bubble's opacity is below 0.5, adds a (capped at 0.5).
	void setShieldAlpha(float a);
	float getShieldAlpha() const { return shieldAlpha; }

	// A hit: the shields take what they can (shield sound, bubble flash), the
	// rest bleeds to the hull (hull sound); neither falls below 0.
	void hitPlayer(int damage);
	// Adds damage to shields below their maximum, capped there, with a flash.
	void recoverShields(int damage);

	// elapsed in milliseconds: the bubble fades by 0.25 a second, not below 0.
	void process(float elapsed);
	// The flames, the bubble, and the trail points of this frame.
	void draw();

	// Where draw puts things, as plain data (selected fighter, engine e):
	// the flame's place and scale, the trail point and its drift velocity.
	point3df getFlamePosition(int e) const;
	point3df getFlameScale() const;
	point3df getTrailPoint(int e) const;
	point3df getPlumeVelocity() const;
	// The trail id of engine e; -1 outside the engines.
	int getTrailID(int e) const;
	// The sound handles of the shield and hull hits (-1 or 0 for none).
	int getShieldHitSound() const { return shieldHitSound; }
	int getHullHitSound() const { return hullHitSound; }

private:
	// An engine point turned with the fighter (roll, then heading) and moved
	// to it, after shifting it by dz along its z.
	point3df engineWorldPoint(int e, float dz) const;
	void drawFlames() const;
	void drawShield() const;
	void pushTrailPoints();
	void playSound(int sound) const;

	point3df r_vec = {0.0f, 1.0f, 0.0f};
	std::unique_ptr<VYXObject> shield;
	VYX* vyx;
	COAL* audio;
	int shieldHitSound = -1;
	int hullHitSound = -1;
	int selectedShip = -1;
	std::vector<std::unique_ptr<ZPHPlayerShip>> ships;
	ZPHAnimImage* normalEngines = nullptr; // the selected fighter's
	ZPHTrailManager* trails;
	VYXObject* player = nullptr; // the scene's
	float accelMag = 0.0f;
	bool isBoosting = false;
	float hitRadius = 0.0f;
	int curShields = 0;
	int curHull = 0;
	int curEnergy = 0;
	std::vector<int> shipTrails;
	float shieldAlpha = 0.0f;
	float shieldAlphaRate = SHIELD_ALPHA_RATE;
};
