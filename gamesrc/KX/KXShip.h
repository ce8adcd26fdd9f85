// KXShip.h
// One ship type: hull model and textures, handling, mounts, engine look, base
// shields, hull and energy, hold, price and display texts, read from a ship
// file.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXModel;
class VYXObject;
class VYXTexture;
class ZPHAnimImage;

// Owned by the ship list for the whole run; ship instances point to their
// type, saves name it, the NPC population and the dealer pick it by index or
// name. Loading uploads textures, so it needs the GL context. Main thread.
class KXShip
{
public:
	KXShip();
	virtual ~KXShip();
	KXShip(const KXShip&) = delete;
	KXShip& operator=(const KXShip&) = delete;

	// Fills the type from the ship file at path (a full path) and adds its
	// model to the scene. False, after one line naming the file and the
	// problem, when the file cannot be read, a required key is missing or the
	// model does not load ("Error loading ship model."); nothing reaches the
	// scene then. A texture that cannot be read leaves the model untextured.
	bool loadShip(VYX* scene, const char* path);

	// The template object (owned): this type's model index, at the origin,
	// unrotated. The model belongs to the scene. The flame flip-book (owned)
	// is drawn at every nozzle.
	VYXObject* getObject() const { return object.get(); }
	VYXModel* getModel() const { return model; }
	ZPHAnimImage* getNormalEngines() const { return normalEngines.get(); }
	VYXTexture* getTexture() const { return texture; }
	VYXTexture* getGlowTexture() const { return glowTexture; }

	point3df getScale() const { return scale; }
	point3df getEngineColor() const { return engineColor; }
	point3df getEngineScale() const { return engineScale; }
	// Units per second, units per second squared, degrees per second.
	float getMaxVelocity() const { return maxVelocity; }
	float getMaxAcceleration() const { return maxAcceleration; }
	float getMaxTurnRate() const { return maxTurnRate; }
	float getEngineZAdjust() const { return engineZAdjust; }
	float getLength() const { return length; }
	float getWingspan() const { return wingspan; }
	// Energy points regained per second before equipment.
	float getEngineRate() const { return engineRate; }

	int getNumGuns() const { return static_cast<int>(gunPos.size()); }
	int getNumLaunchers() const { return static_cast<int>(launcherPos.size()); }
	int getNumEngines() const { return static_cast<int>(enginePos.size()); }
	// Mount i in model space; (0, 0, 0) when i is out of range.
	point3df getGunPos(int i) const { return mount(gunPos, i); }
	point3df getLauncherPos(int i) const { return mount(launcherPos, i); }
	point3df getEnginePos(int i) const { return mount(enginePos, i); }

	int getMaxShields() const { return maxShields; }
	int getMaxHull() const { return maxHull; }
	int getMaxEnergy() const { return maxEnergy; }
	int getPrice() const { return price; }
	// Kilograms.
	int getWeightCapacity() const { return weightCapacity; }
	int getNumModules() const { return numModules; }

	// Texts owned by the type.
	const char* getName() const { return name.c_str(); }
	const char* getShortName() const { return shortName.c_str(); }
	const char* getDescription() const { return description.c_str(); }
	const char* getManufacturer() const { return manufacturer.c_str(); }
	const char* getShortManufacturer() const { return shortManufacturer.c_str(); }

	// The index in the ship list; the list sets it.
	int getTypeID() const { return typeID; }
	void setTypeID(int id) { typeID = id; }

private:
	static point3df mount(const std::vector<point3df>& list, int i);

	int typeID = 0;
	std::unique_ptr<VYXObject> object;
	VYXModel* model = nullptr;
	VYXTexture* texture = nullptr;
	VYXTexture* glowTexture = nullptr;
	std::unique_ptr<ZPHAnimImage> normalEngines;
	point3df scale = {0, 0, 0};
	float maxVelocity = 0;
	float maxAcceleration = 0;
	float maxTurnRate = 0;
	std::vector<point3df> gunPos;
	std::vector<point3df> launcherPos;
	point3df engineColor = {0, 0, 0};
	point3df engineScale = {0, 0, 0};
	std::vector<point3df> enginePos;
	float engineZAdjust = 0;
	int maxShields = 0;
	int maxHull = 0;
	int maxEnergy = 0;
	std::string description;
	std::string name;
	std::string shortName;
	std::string manufacturer;
	std::string shortManufacturer;
	float length = 0;
	float wingspan = 0;
	int weightCapacity = 0;
	int price = 0;
	float engineRate = 0;
	int numModules = 0;
};
