// KXAsteroidAssets.cpp
#include "KXAsteroidAssets.h"

#include "KX/KXBodyHalo.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Builds the asteroid model types and the far-asteroid billboard. Each addAsteroidType call reads
// a model, scales it and records its radius. When uploading, it also reads and uploads the
// textures and hands the model and textures to the scene. models and asteroidMaxRadius each get
// exactly one entry per call, so a type number indexes both, and a type that fails still takes its
// number with model -1.
std::string modelFile(const char* folder, const char* name, const char* ext)
{
	return loadFromHomeDir((std::string("/assets/models/") + folder + "/" + name + ext).c_str());
}

// The texture uploaded, or null when it could not be read.
VYXTexture* loadUploaded(const std::string& path)
{
	VYXTexture* tex = VYXFileLoader::loadTGA(path.c_str());
	if (tex)
	{
		tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	}
	return tex;
}
} // namespace

// With load false the billboard is built from a null path.
KXAsteroidAssets::KXAsteroidAssets(VYX* vyx, bool load)
	: vyx(vyx)
	, upload(load)
	, asteroidBillboard(std::make_unique<KXBodyHalo>(
		  load ? loadFromHomeDir("/assets/images/asteroid/asteroid.tga").c_str() : nullptr))
{
	init();
}

KXAsteroidAssets::~KXAsteroidAssets() = default;

void KXAsteroidAssets::init()
{
	addAsteroidType("asteroid", "asteroid", nullptr, 5.0f, 5.0f, 5.0f);
}

void KXAsteroidAssets::addAsteroidType(const char* model, const char* texture, const char* glowtexture, float sx,
									   float sy, float sz)
{
	std::unique_ptr<VYXModel> m(VYXFileLoader::loadVYX(modelFile(model, model, ".vyx").c_str()));
	if (m)
	{
		m->scale(sx, sy, sz);
		m->computeMaxRadius();
	}
	// The radius is recorded before the upload check, so a run without a display still sizes
	// belts.
	asteroidMaxRadius.push_back(m ? m->getMaxRadius() : 0.0f);
	// Without a display only the size is kept.
	if (!upload)
	{
		models.push_back(-1);
		return;
	}
	// Held in unique_ptr so that every early return frees what was read.
	std::unique_ptr<VYXTexture> tex(loadUploaded(modelFile(model, texture, ".tga")));
	std::unique_ptr<VYXTexture> glow(glowtexture ? loadUploaded(modelFile(model, glowtexture, ".tga")) : nullptr);
	if (!m)
	{
		std::printf("Error loading foe model.\n");
		if (glowtexture)
		{
			std::printf("Error loading foe model.\n");
		}
		models.push_back(-1);
		return;
	}
	// Without its texture the rock is sized for hits and heights but not drawn.
	if (!tex || (glowtexture && !glow))
	{
		std::printf("addAsteroidType: %s: texture missing; the asteroid type is not drawn\n", model);
		models.push_back(-1);
		return;
	}
	m->setTexture(tex.release());
	if (glow)
	{
		m->addTexture(glow.release(), 1);
	}
	vyx->addModel(m.release());
	// The new model is the last in the scene's list, so its index is size - 1.
	models.push_back(vyx->getModels()->size() - 1);
}

int KXAsteroidAssets::getAsteroidModel(int type) const
{
	return (type >= 0 && type < getNumAsteroidTypes()) ? models[type] : -1;
}

// The radius is truncated: 12.7 reads as 12.
int KXAsteroidAssets::getAsteroidMaxRadius(int type) const
{
	return (type >= 0 && type < getNumAsteroidTypes()) ? static_cast<int>(asteroidMaxRadius[type]) : 0;
}
