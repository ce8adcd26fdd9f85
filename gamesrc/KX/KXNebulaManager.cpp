// KXNebulaManager.cpp
// Choosing, loading or painting, and drawing a system's background nebulae.
#include "KXNebulaManager.h"

#include "KXBodyHalo.h"
#include "Support/proctex.h"
#include "Support/rnghelper.h"
#include "Support/texthelper.h"
#include "Support/timer.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const int GENERATED_SIZE = 512;
const float DIRECTION_STEP = 36.0f;

void upload(VYXTexture& tex)
{
	tex.setGLTexID(genGLTexture(tex.w(), tex.h(), tex.bpp(), tex.getData()));
}
} // namespace

void KXNebulaManager::TextureDeleter::operator()(VYXTexture* tex) const
{
	// An image never uploaded still holds its pixel buffer.
	if (tex)
	{
		std::free(tex->getData());
		delete tex;
	}
}

KXNebulaManager::KXNebulaManager(VYX* vyx)
	: vyx(vyx)
{
}

KXNebulaManager::~KXNebulaManager() = default;

void KXNebulaManager::init(int seed)
{
	if (useCachedNebulas)
	{
		initCached(seed);
	}
	else
	{
		initProcedural(seed);
	}
}

void KXNebulaManager::initCached(int seed, const char* listFile, const char* folder)
{
	fillCached(seed, listFile, folder, true);
}

void KXNebulaManager::readCached(int seed, const char* listFile, const char* folder)
{
	fillCached(seed, listFile, folder, false);
}

void KXNebulaManager::fillCached(int seed, const char* listFile, const char* folder, bool uploadImages)
{
	seedRNG(static_cast<unsigned int>(seed));
	unsigned int count = getRNG() % 10;

	std::string listText;
	if (!loadTextFile(listFile, listText))
	{
		return;
	}
	std::vector<std::string> names = splitString(listText.c_str(), "\n");
	if (names.empty())
	{
		std::printf("No nebulae listed in %s\n", listFile);
		return;
	}

	for (unsigned int n = 0; n < count; ++n)
	{
		unsigned int start = getTicks();
		const std::string& name = names[getRNG() % names.size()];
		std::string path = loadFromHomeDir((std::string(folder) + name).c_str());
		// A file that does not load leaves its nebula in the set, drawing nothing.
		TexturePtr tex(VYXFileLoader::loadTGA(path.c_str()));
		if (tex && uploadImages)
		{
			upload(*tex);
		}
		appendNebula(std::move(tex), start);
	}
}

void KXNebulaManager::initProcedural(int seed)
{
	seedRNG(static_cast<unsigned int>(seed));
	unsigned int count = getRNG() % 10;
	for (unsigned int n = 0; n < count; ++n)
	{
		unsigned int start = getTicks();
		std::vector<unsigned char> rgb = nebulatex(GENERATED_SIZE, GENERATED_SIZE, 0);
		TexturePtr tex(new VYXTexture());
		tex->setDimensions(GENERATED_SIZE, GENERATED_SIZE, 3);
		tex->setData(rgb.data());
		upload(*tex);
		appendNebula(std::move(tex), start);
	}
}

void KXNebulaManager::appendNebula(TexturePtr tex, unsigned int startTicks)
{
	// Every nebula takes a direction no other one of the set has; with at
	// most nine of ten directions taken, one is always free.
	float angle = 0.0f;
	bool taken = true;
	while (taken)
	{
		angle = DIRECTION_STEP * static_cast<float>(getRNG() % 10);
		taken = false;
		for (float other : nebulaAngle)
		{
			taken = taken || std::fabs(other - angle) < DIRECTION_STEP;
		}
	}
	nebulaTex.push_back(std::move(tex));
	nebulaAngle.push_back(angle);
	nebulaScale.push_back(1.0f + 2.0f * randp());
	std::printf("Elapsed time %f\n", static_cast<float>(getTicks() - startTicks) / 1000.0f);
}

void KXNebulaManager::clear()
{
	nebulaTex.clear();
	nebulaAngle.clear();
	nebulaScale.clear();
}

float KXNebulaManager::getNebulaAngle(int i) const
{
	return isValidNebula(i) ? nebulaAngle[i] : 0.0f;
}

float KXNebulaManager::getNebulaScale(int i) const
{
	return isValidNebula(i) ? nebulaScale[i] : 0.0f;
}

const VYXTexture* KXNebulaManager::getNebulaTexture(int i) const
{
	return isValidNebula(i) ? nebulaTex[i].get() : nullptr;
}

bool KXNebulaManager::isAhead(float nebulaAngle, float cameraYAngle)
{
	float rel = nebulaAngle - (180.0f - cameraYAngle);
	if (rel > 180.0f)
	{
		rel = rel - 360.0f;
	}
	else if (rel < -180.0f)
	{
		rel = rel + 360.0f;
	}
	return std::fabs(rel) <= 90.0f;
}

void KXNebulaManager::draw() const
{
	if (!vyx)
	{
		return;
	}
	VYXView* camera = vyx->getCamera();
	float yaw = camera->getAngle()->y;
	point3df cameraPos = *camera->getPos();

	// The nebulae add light and lie behind everything drawn after them. They
	// are not lit themselves, whatever lighting the drawing before left on.
	GLboolean lit = glIsEnabled(GL_LIGHTING);
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	for (int i = 0; i < getNumNebula(); ++i)
	{
		const VYXTexture* tex = nebulaTex[i].get();
		if (!tex || tex->getGLTexID() < 0 || !isAhead(nebulaAngle[i], yaw))
		{
			continue;
		}
		// A fixed distance ahead of the eye (the camera keeps the eye's
		// position negated), turned to face it.
		point3df dir = rotate(vec_z, vec_y, nebulaAngle[i]);
		point3df p = dir * NEBULA_DISTANCE - cameraPos;
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(p.x, p.y, p.z);
		vyx->billboardTransform(vec_zero - p);
		glScalef(nebulaScale[i], nebulaScale[i], nebulaScale[i]);
		glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex->getGLTexID()));
		KXBodyHalo::drawQuad(false);
		glBindTexture(GL_TEXTURE_2D, 0);
	}
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_DEPTH_TEST);
	if (lit)
	{
		glEnable(GL_LIGHTING);
	}
}
