// KXStationAssets.cpp
#include "KXStationAssets.h"

#include "Support/KeyFile.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXBox2DHitbox.h"
#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const char* const STATION_LIST = "/assets/systemdata/stations.txt";
const char* const STATION_FILE_DIR = "/assets/systemdata/stations/";
const char* const STATION_MODEL_DIR = "/assets/models/stations/";

// Every one of these keys must be present, or the type is added incomplete; it keeps its number
// but has no model, bays or hitbox.
const char* const REQUIRED_KEYS[] = {"model", "texture", "stationscale", "rotationspeed", "launchbays"};

std::string stationModelPath(const char* file)
{
	return loadFromHomeDir((std::string(STATION_MODEL_DIR) + file).c_str());
}

// Hands a texture's pixels to GL; the texture keeps the GL name.
void upload(VYXTexture* tex)
{
	// genGLTexture returns the GL name stored on the texture, so a GL context must be current
	// here.
	tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
}
} // namespace

void KXUnsentTextureDeleter::operator()(VYXTexture* tex) const
{
	if (tex)
	{
		// The pixels are released with std::free, so they must come from malloc-family allocation.
		std::free(tex->getData());
		delete tex;
	}
}

KXStationAssets::KXStationAssets(VYX* vyx, bool readList)
	: vyx(vyx)
{
	if (readList)
	{
		init();
	}
}

KXStationAssets::~KXStationAssets() = default;

void KXStationAssets::init()
{
	std::string list;
	if (!loadTextFile(STATION_LIST, list))
	{
		return;
	}
	// Each line is a copy, so trimStr edits only the copy. A line holding only blanks is trimmed
	// to empty and skipped.
	for (std::string line : splitString(list.c_str(), "\n"))
	{
		trimStr(line);
		if (!line.empty())
		{
			loadStation((STATION_FILE_DIR + line).c_str());
		}
	}
}

void KXStationAssets::readStationType(const char* path, KXStationTypeFile& out)
{
	// Reset first, so that every early return leaves an incomplete default and no parts from an
	// earlier read survive.
	out = KXStationTypeFile();
	KeyFile keys;
	if (!keys.load(loadFromHomeDir(path).c_str()))
	{
		return;
	}
	for (const char* key : REQUIRED_KEYS)
	{
		if (!keys.keyExists(key))
		{
			std::printf("loadStation: %s has no \"%s\"; the station type is left without model and hitbox\n", path,
						key);
			return;
		}
	}
	// complete is set before any file is read. A key whose file then fails still counts as
	// complete, with that part left null.
	out.complete = true;

	out.model.reset(VYXFileLoader::loadVYX(stationModelPath(keys.getValue("model")).c_str()));
	if (out.model)
	{
		std::printf("Station has %i faces!\n", out.model->getTriangles()->size());
	}
	out.texture.reset(VYXFileLoader::loadTGA(stationModelPath(keys.getValue("texture")).c_str()));
	if (keys.keyExists("glowtexture"))
	{
		out.glowTexture.reset(VYXFileLoader::loadTGA(stationModelPath(keys.getValue("glowtexture")).c_str()));
	}

	// A value that is not a number reads as 0.
	out.scale = static_cast<float>(std::atof(keys.getValue("stationscale")));
	if (out.model)
	{
		out.model->scale(out.scale, out.scale, out.scale);
	}

	std::vector<point3df> spin;
	loadPoint3DList(keys.getValue("rotationspeed"), spin);
	std::printf("Loaded rotation speed: %i points.\n", static_cast<int>(spin.size()));
	// Only the first point is used; an empty list keeps the spin at (0, 0, 0).
	if (!spin.empty())
	{
		out.rotationSpeed = spin[0];
	}

	// Bays sit on the hull's rim; a fifth further out puts them just clear of it.
	loadPoint3DList(keys.getValue("launchbays"), out.launchBays);
	for (point3df& bay : out.launchBays)
	{
		// For example, a bay at (10, 0, 0) with scale 2 becomes (24, 0, 0).
		point3df scaled = bay * out.scale;
		bay = scaled * 1.2f;
	}

	if (keys.keyExists("hitbox"))
	{
		std::string obj = stationModelPath(keys.getValue("hitbox"));
		out.hitbox.reset(VYXFileLoader::loadOBJAsHitbox(obj.c_str()));
		if (out.hitbox)
		{
			out.hitbox->scaleQuads(out.scale, out.scale);
			out.hitbox->fixWinding();
		}
		else
		{
			std::printf("loadStation: %s: no hitbox from %s\n", path, obj.c_str());
		}
	}
}

void KXStationAssets::loadStation(const char* path)
{
	KXStationTypeFile file;
	readStationType(path, file);
	if (!file.complete)
	{
		// An incomplete type is still appended, with model -1, radius 0, no spin, no bays and no
		// hitbox, so that later types keep their numbers.
		addStationType(-1, 0.0f, {0.0f, 0.0f, 0.0f}, {}, nullptr);
		return;
	}
	// Without its model or texture a type is neither drawn nor solid.
	if (!file.model || !file.texture)
	{
		std::printf("loadStation: %s: model or texture missing; the station type is not drawn\n", path);
		// The spin and bays are kept, but the model is -1 and any hitbox that was read is
		// discarded along with the file record.
		addStationType(-1, 0.0f, file.rotationSpeed, file.launchBays, nullptr);
		return;
	}
	// Each texture is uploaded while the record still owns it and is then released to the model,
	// so the unsent deleter no longer frees it.
	upload(file.texture.get());
	file.model->setTexture(file.texture.release());
	if (file.glowTexture)
	{
		upload(file.glowTexture.get());
		file.model->addTexture(file.glowTexture.release(), 1);
	}
	VYXModel* model = file.model.release();
	vyx->addModel(model);
	// The model's index is taken as the last slot of the scene's list, which relies on addModel
	// appending at the end. The radius is read from the model after scaling.
	addStationType(vyx->getModels()->size() - 1, model->getMaxYRadius(), file.rotationSpeed, file.launchBays,
				   std::move(file.hitbox));
}

void KXStationAssets::addStationType(int model, float maxRadius, point3df rotationSpeed,
									 const std::vector<point3df>& launchBays, std::unique_ptr<VYXBox2DHitbox> hitbox)
{
	StationType t;
	t.model = model;
	t.maxRadius = maxRadius;
	t.rotationSpeed = rotationSpeed;
	t.launchBays = launchBays;
	t.hitbox = std::move(hitbox);
	types.push_back(std::move(t));
}

int KXStationAssets::getStationModel(int type) const
{
	// Every getter checks the index with isType and returns its empty value for a type outside
	// 0..getNumStationTypes()-1.
	return isType(type) ? types[type].model : -1;
}

float KXStationAssets::getMaxRadius(int type) const
{
	return isType(type) ? types[type].maxRadius : 0.0f;
}

point3df KXStationAssets::getRotationSpeed(int type) const
{
	return isType(type) ? types[type].rotationSpeed : point3df{0.0f, 0.0f, 0.0f};
}

int KXStationAssets::getNumLaunchBays(int type) const
{
	return isType(type) ? static_cast<int>(types[type].launchBays.size()) : 0;
}

const point3df* KXStationAssets::getLaunchBays(int type) const
{
	return isType(type) ? types[type].launchBays.data() : nullptr;
}

const VYXBox2DHitbox* KXStationAssets::getHitBox(int type) const
{
	return isType(type) ? types[type].hitbox.get() : nullptr;
}
