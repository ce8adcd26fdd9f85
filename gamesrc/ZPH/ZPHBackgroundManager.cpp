// ZPHBackgroundManager.cpp
// Loading and drawing of the starfield sphere.
#include "ZPHBackgroundManager.h"

#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "linuxhelper.h"
#include "zphhelper.h"

#include <GL/gl.h>

namespace
{
// The sphere's size around the viewer, and how often its image repeats across
// it each way.
const float STARFIELD_SCALE = 3.532952f;
const float STARFIELD_UV_REPEAT = 8.0f;
} // namespace

ZPHBackgroundManager::ZPHBackgroundManager(VYX* c)
	: vyx(c)
{
	std::unique_ptr<VYXTexture> texture = loadEffectTexture(loadFromHomeDir("/assets/models/starfield/starfield.tga"));
	std::unique_ptr<VYXModel> model(
		VYXFileLoader::loadVYX(loadFromHomeDir("/assets/models/starfield/starfield.vyx").c_str()));
	if (!texture || !model || !vyx)
	{
		// An untextured sphere would paint the whole sky: show none instead.
		return;
	}
	model->setTexture(texture.release());
	model->scale(STARFIELD_SCALE, STARFIELD_SCALE, STARFIELD_SCALE);
	model->scaleUVs(STARFIELD_UV_REPEAT, STARFIELD_UV_REPEAT);
	vyx->addModel(model.release());

	starfield = std::make_unique<VYXObject>();
	starfield->setModel(vyx->getModels()->size() - 1);
	starfield->setPos(*vyx->getCamera()->getPos());
	starfield->setAngle(0.0f, 0.0f, 0.0f);
	starfield->setIgnoreLights(true);
}

ZPHBackgroundManager::~ZPHBackgroundManager() = default;

void ZPHBackgroundManager::drawBGSphere() const
{
	if (!starfield)
	{
		return;
	}
	// The camera's position is the negated eye: the sphere sits on the eye.
	const point3df eye = *vyx->getCamera()->getPos();
	starfield->setPos(-eye.x, -eye.y, -eye.z);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_CULL_FACE);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glLoadIdentity();
	vyx->drawObjectNoCull(starfield.get());
	glEnable(GL_DEPTH_TEST);
}
