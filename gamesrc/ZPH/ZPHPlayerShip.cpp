// ZPHPlayerShip.cpp
// Reading a ".ship" file and loading the fighter it describes.
#include "ZPHPlayerShip.h"

#include "Support/filehelper.h"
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
#include <cstring>

namespace
{
float fraction(const std::string& v)
{
	// atof yields 0 for text that is not a number, so a bad numeric value sets the field to 0.
	return static_cast<float>(std::atof(v.c_str()));
}

int whole(const std::string& v)
{
	// Same for atoi, which also truncates: "12.7" gives 12.
	return std::atoi(v.c_str());
}

// The points of a list; empty when the list is malformed (reported).
std::vector<point3df> points(const std::string& v)
{
	std::vector<point3df> pts;
	loadPoint3DList(v.c_str(), pts);
	return pts;
}

// A single-point key: the point when the list holds exactly one.
void onePoint(const std::string& v, point3df& field)
{
	std::vector<point3df> pts = points(v);
	// Any other count, including the empty list of a malformed value, leaves the field as it was.
	if (pts.size() == 1)
	{
		field = pts[0];
	}
}
} // namespace

ZPHPlayerShip::ZPHPlayerShip() = default;

ZPHPlayerShip::~ZPHPlayerShip() = default;

void ZPHPlayerShip::setValue(const std::string& key, const std::string& value)
{
	if (key == "model")
	{
		// The three file keys are stored as full paths built by loadFromHomeDir. Nothing is opened
		// until loadShip.
		modelFile = loadFromHomeDir(value.c_str());
	}
	else if (key == "texture")
	{
		textureFile = loadFromHomeDir(value.c_str());
	}
	else if (key == "enginetexture")
	{
		engineFolder = loadFromHomeDir(value.c_str());
	}
	else if (key == "scale")
	{
		onePoint(value, scale);
	}
	else if (key == "enginecolor")
	{
		onePoint(value, engineColor);
	}
	else if (key == "enginescale")
	{
		onePoint(value, engineScale);
	}
	else if (key == "gunpos")
	{
		// List keys replace the whole list, so a later "gunpos" line drops the guns of an earlier
		// one.
		gunPos = points(value);
	}
	else if (key == "enginepos")
	{
		enginePos = points(value);
	}
	else if (key == "maxvelocity")
	{
		maxVelocity = fraction(value);
	}
	else if (key == "maxacceleration")
	{
		maxAcceleration = fraction(value);
	}
	else if (key == "maxturnrate")
	{
		maxTurnRate = fraction(value);
	}
	else if (key == "enginezadjust")
	{
		engineZAdjust = fraction(value);
	}
	else if (key == "length")
	{
		length = fraction(value);
	}
	else if (key == "wingspan")
	{
		wingspan = fraction(value);
	}
	else if (key == "guntype")
	{
		gunType = whole(value);
	}
	else if (key == "missiletype")
	{
		missileType = whole(value);
	}
	else if (key == "shields")
	{
		std::printf("Shields = %s\n", value.c_str());
		maxShields = whole(value);
	}
	else if (key == "hull")
	{
		maxHull = whole(value);
	}
	else if (key == "energy")
	{
		maxEnergy = whole(value);
	}
	else if (key == "description")
	{
		description = value;
	}
	else if (key == "name")
	{
		name = value;
	}
	else if (key == "shortname")
	{
		shortName = value;
	}
	else if (key == "manufacturer")
	{
		manufacturer = value;
	}
	else if (key == "shortmanufacturer")
	{
		shortManufacturer = value;
		std::printf("Short Manuf: %s\n", value.c_str());
	}
}

bool ZPHPlayerShip::readShipFile(const char* path)
{
	FileHandle handle = openRegularFile(path);
	std::FILE* file = handle.get();
	if (!file)
	{
		std::printf("Could not open ship file %s\n", path ? path : "(none)");
		return false;
	}
	// fgets returns a line longer than 1023 characters in pieces, and each piece is parsed as a
	// line of its own.
	char line[1024];
	while (std::fgets(line, sizeof line, file))
	{
		// This is tested before the last character is cut, so only a '#' in the very first column
		// marks a comment.
		if (line[0] == '#')
		{
			continue;
		}
		// The last character is taken for the line end, whatever it is.
		const size_t n = std::strlen(line);
		if (n > 0)
		{
			line[n - 1] = '\0';
		}
		const char* eq = std::strchr(line, '=');
		// A line with no '=' or with an empty key (starting with '=') is skipped.
		if (!eq || eq == line)
		{
			continue;
		}
		const char* valueStart = eq + 1;
		// A second '=' ends the value: "name=A=B" gives the value "A".
		const char* valueEnd = std::strchr(valueStart, '=');
		std::string value = valueEnd ? std::string(valueStart, valueEnd) : std::string(valueStart);
		if (value.empty())
		{
			continue;
		}
		// The key is the exact text before the first '=', so "name =x" gives the key "name ",
		// which no branch matches.
		setValue(std::string(line, static_cast<size_t>(eq - line)), value);
	}
	return true;
}

bool ZPHPlayerShip::loadShip(VYX* vyx, const char* path)
{
	if (!readShipFile(path))
	{
		return false;
	}
	// The unique_ptr frees the model on every path that does not hand it to the scene, such as a
	// null vyx.
	std::unique_ptr<VYXModel> loaded(modelFile.empty() ? nullptr : VYXFileLoader::loadVYX(modelFile.c_str()));
	if (loaded)
	{
		// A texture that cannot be read leaves the model untextured.
		std::unique_ptr<VYXTexture> tex = textureFile.empty() ? nullptr : loadEffectTexture(textureFile);
		if (tex)
		{
			// The raw pointer is kept for getTexture while ownership passes to the model.
			texture = tex.get();
			loaded->setTexture(tex.release());
		}
		// Scaling comes before computeMaxRadius so the radius, which the ship manager takes as its
		// hit radius, matches the drawn size.
		loaded->scale(scale.x, scale.y, scale.z);
		loaded->computeMaxRadius();
	}
	else
	{
		std::printf("Error loading ship model.\n");
	}
	if (!engineFolder.empty())
	{
		normalEngines = std::make_unique<ZPHAnimImage>(engineFolder.c_str(), 0.0f);
	}

	// The object is made even without a model, so getObject is non-null after any load that read
	// the file.
	ownObject = std::make_unique<VYXObject>();
	object = ownObject.get();
	if (loaded && vyx)
	{
		model = loaded.release();
		vyx->addModel(model);
		// The model was just appended, so its index is the last in the scene's list.
		object->setModel(vyx->getModels()->size() - 1);
	}
	object->setPos(2.0f, 1.0f, 2.0f);
	object->setAngle(0.0f, 0.0f, 0.0f);
	return true;
}

void ZPHPlayerShip::placeInScene(VYX* vyx)
{
	if (vyx && ownObject)
	{
		// release leaves ownObject empty, which makes later calls do nothing, while object keeps
		// pointing at the same object, now the scene's.
		vyx->addObject(ownObject.release());
	}
}

point3df ZPHPlayerShip::getGunPos(int n) const
{
	// Example: with two guns, n = 2 or n = -1 gives (0, 0, 0).
	return n >= 0 && n < getNumGuns() ? gunPos[n] : point3df{0.0f, 0.0f, 0.0f};
}

point3df ZPHPlayerShip::getEnginePos(int n) const
{
	return n >= 0 && n < getNumEngines() ? enginePos[n] : point3df{0.0f, 0.0f, 0.0f};
}
