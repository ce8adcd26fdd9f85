// ZPHEnergyManager.h
// The arcade survival mode's energy pickups: they fly to the fighter when it
// comes close and has room for energy, and add one point each when caught.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class COAL;
class VYX;
class VYXTexture;
class ZPHShipManager;

// Made by the caller of a survival game with its scene and fighter (both
// borrowed); nothing in the game makes one. A fixed pool of 512 pickups: a
// pickup takes the lowest free slot and a full pool drops it silently. Not
// saved. Main thread, GL context current.
class ZPHEnergyManager
{
public:
	static const int MAX_ENERGY = 512;
	// A pickup within this many units of a fighter with room flies to it.
	static constexpr float ATTRACT_RANGE = 15.0f;

	// Loads the pickup sound and the pickup type.
	ZPHEnergyManager(VYX* vyx_in, ZPHShipManager* ship_in);
	virtual ~ZPHEnergyManager();
	ZPHEnergyManager(const ZPHEnergyManager&) = delete;
	ZPHEnergyManager& operator=(const ZPHEnergyManager&) = delete;

	// Appends the single type ("energy.tga", scale 0.4 x 0.4).
	void loadTextures();
	// Appends a type: a TGA below the executable's folder and the scale of the
	// unit sprite quad. An image that cannot be read draws nothing.
	void loadTexture(const char* filename, float sx, float sy, float sz);
	int getNumTypes() const { return static_cast<int>(textures.size()); }

	// A pickup of type t living l seconds at p. Its velocity v is replaced in
	// its first processing: pickups never drift.
	void addEnergy(int t, float l, point3df p, point3df v);

	// elapsed in milliseconds: pickups near a fighter with room fly to it at
	// 1.5 times its top speed, those it touches are caught (energy + 1, a
	// sound), all age and expire.
	void process(float elapsed);
	// Every live pickup, additively, fading over its last quarter second.
	void draw() const;

	int getMaxEnergy() const { return MAX_ENERGY; }
	// The pool's own arrays (positions, types, live flags).
	point3df* getEnergy() { return pos.data(); }
	int* getTypes() { return type.data(); }
	bool* getActive() { return active.get(); }
	// Slot n's velocity and seconds left; 0 outside the pool.
	point3df getVelocity(int n) const;
	float getLifetime(int n) const;
	// Frees a pickup; ignored outside the pool.
	void setEnergyInactive(int n);

private:
	static bool inPool(int n) { return n >= 0 && n < MAX_ENERGY; }

	VYX* vyx;
	ZPHShipManager* ship;
	COAL* audio;
	std::vector<std::unique_ptr<VYXTexture>> textures;
	std::vector<point3df> scale;
	std::unique_ptr<bool[]> active;
	std::vector<int> type;
	std::vector<float> lifetime;
	std::vector<point3df> pos;
	std::vector<point3df> velocity;
	int energySound = -1;
};
