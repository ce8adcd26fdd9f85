// ZPHPlayerShip.h
// One arcade fighter as its ".ship" file defines it: model, texture,
// handling, guns, engines, flame, shields, hull, energy and the texts of the
// fighter selection screen.
#pragma once

#include "primitives.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class VYX;
class VYXModel;
class VYXObject;
class VYXTexture;
class ZPHAnimImage;

// Made once per ".ship" file by the fighter selection screen or the arcade
// ship manager and never changed after loadShip. Main thread; loadShip needs
// the GL context, readShipFile does not.
//
// The ".ship" format: lines of at most 1023 characters; a line starting with
// '#' is a comment; every other line loses its last character (the line end,
// so a last line without one loses a real character); the key is the text
// before the first '=' and the value the text after it up to the next '='
// (values hold no '='), both exact, spaces included. A line without a key or
// a value, or with an unknown key, is skipped; a later line replaces an
// earlier value of the same key. Numbers are read with atof/atoi, points as
// "x,y,z" joined by ';' ("scale", "enginecolor" and "enginescale" only when
// the list holds exactly one point). Every field starts at zero or null.
//
// The model and its texture go to the scene's model list; the object that
// shows the model belongs to the fighter until placeInScene hands it to the
// scene.
class ZPHPlayerShip
{
public:
	ZPHPlayerShip();
	virtual ~ZPHPlayerShip();
	ZPHPlayerShip(const ZPHPlayerShip&) = delete;
	ZPHPlayerShip& operator=(const ZPHPlayerShip&) = delete;

	// Reads the file at the full path, then loads the model (scaled, added to
	// vyx's models), its texture, the flame flip-book and makes the object at
	// (2, 1, 2). Prints "Shields = %s" and "Short Manuf: %s" as it reads, and
	// "Error loading ship model." without a model (no model is added then and
	// the object shows nothing). False when the file cannot be read.
	bool loadShip(VYX* vyx, const char* path);
	// The reading alone: fills the fields and notes the file names, no GL.
	bool readShipFile(const char* path);

	// The object, model and flame flip-book; null when there are none.
	VYXObject* getObject() const { return object; }
	VYXModel* getModel() const { return model; }
	VYXTexture* getTexture() const { return texture; }
	ZPHAnimImage* getNormalEngines() const { return normalEngines.get(); }
	// Adds the object to vyx's object list, which owns it from then on; later
	// calls do nothing.
	void placeInScene(VYX* vyx);

	point3df getScale() const { return scale; }
	point3df getEngineColor() const { return engineColor; }
	point3df getEngineScale() const { return engineScale; }
	// Point n in model space; (0, 0, 0) outside the list.
	point3df getGunPos(int n) const;
	point3df getEnginePos(int n) const;

	float getMaxVelocity() const { return maxVelocity; }
	float getMaxAcceleration() const { return maxAcceleration; }
	float getMaxTurnRate() const { return maxTurnRate; }
	float getEngineZAdjust() const { return engineZAdjust; }
	float getLength() const { return length; }
	float getWingspan() const { return wingspan; }
	int getNumGuns() const { return static_cast<int>(gunPos.size()); }
	int getGunType() const { return gunType; }
	int getNumEngines() const { return static_cast<int>(enginePos.size()); }
	int getMissileType() const { return missileType; }
	int getMaxShields() const { return maxShields; }
	int getMaxHull() const { return maxHull; }
	int getMaxEnergy() const { return maxEnergy; }
	// Null when the file had no such key.
	const char* getDescription() const { return text(description); }
	const char* getName() const { return text(name); }
	const char* getShortName() const { return text(shortName); }
	const char* getManufacturer() const { return text(manufacturer); }
	const char* getShortManufacturer() const { return text(shortManufacturer); }
	// The files the ship file named, as full paths; empty when not named.
	const std::string& getModelFile() const { return modelFile; }
	const std::string& getTextureFile() const { return textureFile; }
	const std::string& getEngineFolder() const { return engineFolder; }

private:
	static const char* text(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }
	// Takes one key=value pair into its field.
	void setValue(const std::string& key, const std::string& value);

	VYXObject* object = nullptr;
	std::unique_ptr<VYXObject> ownObject; // until the scene takes it
	VYXModel* model = nullptr;            // the scene's
	VYXTexture* texture = nullptr;        // the model's
	std::unique_ptr<ZPHAnimImage> normalEngines;
	point3df scale = {0.0f, 0.0f, 0.0f};
	float maxVelocity = 0.0f;
	float maxAcceleration = 0.0f;
	float maxTurnRate = 0.0f;
	int gunType = 0;
	std::vector<point3df> gunPos;
	point3df engineColor = {0.0f, 0.0f, 0.0f};
	point3df engineScale = {0.0f, 0.0f, 0.0f};
	std::vector<point3df> enginePos;
	float engineZAdjust = 0.0f;
	int missileType = 0;
	int maxShields = 0;
	int maxHull = 0;
	int maxEnergy = 0;
	std::optional<std::string> description;
	std::optional<std::string> name;
	std::optional<std::string> shortName;
	std::optional<std::string> manufacturer;
	std::optional<std::string> shortManufacturer;
	float length = 0.0f;
	float wingspan = 0.0f;
	std::string modelFile;
	std::string textureFile;
	std::string engineFolder;
};
