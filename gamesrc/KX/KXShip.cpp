// KXShip.cpp
#include "KXShip.h"

#include "Support/KeyFile.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/ZPHAnimImage.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Keys a ship file must hold; the rest ("glowtexture", "gunpos",
// "launcherpos", "enginerate", "modules") may be left out.
const char* const REQUIRED_KEYS[] = {
	"model",       "texture",     "scale",         "maxvelocity",   "maxacceleration",   "maxturnrate", "enginepos",
	"enginecolor", "enginescale", "enginezadjust", "enginetexture", "shields",           "hull",        "energy",
	"description", "name",        "shortname",     "manufacturer",  "shortmanufacturer", "length",      "wingspan",
	"price",       "capacity"};

// A missing key gives an empty list, so an absent "gunpos" or "launcherpos" means a ship with no
// such mounts.
std::vector<point3df> pointList(const KeyFile& file, const char* key)
{
	std::vector<point3df> pts;
	const char* value = file.getValue(key);
	if (value)
	{
		loadPoint3DList(value, pts);
	}
	return pts;
}

// A key read for one vector: used only when it holds exactly one point.
point3df singleVector(const KeyFile& file, const char* key)
{
	std::vector<point3df> pts = pointList(file, key);
	// A key holding none or several points gives (0, 0, 0); a "scale" line with two points would
	// scale the model to nothing.
	return pts.size() == 1 ? pts[0] : point3df{0, 0, 0};
}

float number(const KeyFile& file, const char* key)
{
	const char* value = file.getValue(key);
	// atof gives 0 for text that is not a number, as a missing key does.
	return value ? static_cast<float>(std::atof(value)) : 0.0f;
}

int integer(const KeyFile& file, const char* key)
{
	const char* value = file.getValue(key);
	return value ? std::atoi(value) : 0;
}
} // namespace

KXShip::KXShip() = default;
KXShip::~KXShip() = default;

point3df KXShip::mount(const std::vector<point3df>& list, int i)
{
	// Negative or too large indices give the origin instead of reading past the list.
	if (i < 0 || i >= static_cast<int>(list.size()))
	{
		return {0, 0, 0};
	}
	return list[i];
}

bool KXShip::loadShip(VYX* scene, const char* path)
{
	KeyFile file;
	if (!file.load(path))
	{
		std::printf("KXShip: cannot read ship file %s\n", path);
		return false;
	}
	// Every required key is checked before the model is read, so a file that lacks one loads
	// nothing at all.
	for (const char* key : REQUIRED_KEYS)
	{
		if (!file.keyExists(key))
		{
			std::printf("KXShip: %s lacks the key \"%s\"\n", path, key);
			return false;
		}
	}

	// Held in a unique_ptr so that the model is freed if loading stops before it reaches the
	// scene.
	std::unique_ptr<VYXModel> loaded(VYXFileLoader::loadVYX(loadFromHomeDir(file.getValue("model")).c_str()));
	if (!loaded)
	{
		std::printf("Error loading ship model.\n");
		return false;
	}

	// From here on no step returns false, so every field is set once the model has loaded.
	scale = singleVector(file, "scale");
	maxVelocity = number(file, "maxvelocity");
	maxAcceleration = number(file, "maxacceleration");
	maxTurnRate = number(file, "maxturnrate");
	gunPos = pointList(file, "gunpos");
	launcherPos = pointList(file, "launcherpos");
	enginePos = pointList(file, "enginepos");
	engineColor = singleVector(file, "enginecolor");
	engineScale = singleVector(file, "enginescale");
	engineZAdjust = number(file, "enginezadjust");
	normalEngines = std::make_unique<ZPHAnimImage>(loadFromHomeDir(file.getValue("enginetexture")).c_str(), 0.0f);
	maxShields = integer(file, "shields");
	maxHull = integer(file, "hull");
	maxEnergy = integer(file, "energy");
	description = file.getValue("description");
	name = file.getValue("name");
	shortName = file.getValue("shortname");
	manufacturer = file.getValue("manufacturer");
	shortManufacturer = file.getValue("shortmanufacturer");
	length = number(file, "length");
	wingspan = number(file, "wingspan");
	price = integer(file, "price");
	weightCapacity = integer(file, "capacity");
	// The engine rate is a whole number kept as a float.
	engineRate = static_cast<float>(integer(file, "enginerate"));
	numModules = integer(file, "modules");

	// Textures: a missing one is reported by the loader and left out.
	std::unique_ptr<VYXTexture> tex = loadEffectTexture(loadFromHomeDir(file.getValue("texture")));
	if (tex)
	{
		// The model takes ownership of the texture; texture is kept only as a pointer for the
		// getter, and stays null when the file could not be read.
		texture = tex.get();
		loaded->setTexture(tex.release());
	}
	const char* glow = file.getValue("glowtexture");
	if (glow)
	{
		std::unique_ptr<VYXTexture> g = loadEffectTexture(loadFromHomeDir(glow));
		// A glow texture is added as texture 1 only when the base texture loaded; otherwise it is
		// freed here and glowTexture stays null.
		if (g && texture)
		{
			glowTexture = g.get();
			loaded->addTexture(g.release(), 1);
		}
	}

	loaded->scale(scale.x, scale.y, scale.z);
	// Computed after scaling, so the radius matches the scaled model.
	loaded->computeMaxRadius();
	model = loaded.release();
	scene->addModel(model);
	object = std::make_unique<VYXObject>();
	// The template object names the model by its index in the scene's list, taken as the last
	// entry right after adding it.
	object->setModel(scene->getModels()->size() - 1);
	object->setPos(0, 0, 0);
	object->setAngle(0, 0, 0);
	return true;
}
