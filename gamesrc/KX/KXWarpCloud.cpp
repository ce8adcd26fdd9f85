// KXWarpCloud.cpp
#include "KXWarpCloud.h"

#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

KXWarpCloud::KXWarpCloud() = default;

KXWarpCloud::~KXWarpCloud() = default;

bool KXWarpCloud::load(VYX* scene, const char* modelPath, const char* texturePath, float size)
{
	// The scene is kept even if the load fails below. warp is reset first, so a failed reload
	// leaves no cloud from an earlier load.
	vyx = scene;
	warp.reset();
	std::unique_ptr<VYXModel> model(VYXFileLoader::loadVYX(loadFromHomeDir(modelPath).c_str()));
	if (!model || !scene)
	{
		std::printf("Error loading warp cloud model %s\n", modelPath);
		return false;
	}
	// A texture that cannot be read is never uploaded: the cloud goes untextured.
	std::unique_ptr<VYXTexture> texture = loadEffectTexture(loadFromHomeDir(texturePath));
	if (texture)
	{
		model->setTexture(texture.release());
	}
	model->scale(size, size, size);
	scene->addModel(model.release());
	warp = std::make_unique<VYXObject>();
	// The scene takes the model, and the object refers to it by index, the last one just added.
	warp->setModel(scene->getModels()->size() - 1);
	warp->setPos(0.0f, 0.0f, 0.0f);
	warp->setAngle(0.0f, 90.0f, 0.0f);
	warp->setIgnoreLights(true);
	// Untextured, the tube takes the tint rather than the model's colours.
	warp->setIgnoreModelColor(true);
	return true;
}

point3df KXWarpCloud::copyPosition(int i, point3df pos, float heading, float warpMove, float offset, float size)
{
	// The slide runs along the heading, and copy i adds i steps of offset x size in the same
	// direction. For example, offset 2, size 10 and warpMove -1 put copy 0 one unit of 10 back and
	// copy 2 three units of 10 ahead along vec_z turned by heading.
	const point3df slide = rotate(vec_z * (warpMove * size), vec_y, heading);
	if (i == 0)
	{
		return pos + slide;
	}
	return rotate(vec_z, vec_y, heading) * (offset * size * static_cast<float>(i)) + pos + slide;
}

void KXWarpCloud::draw(point3df pos, float heading, float ratio, float warpMove, float offset, float size) const
{
	if (!warp || !vyx)
	{
		return;
	}
	// With depth writes off and additive blending, the overlapping translucent copies add up
	// instead of hiding each other. Both settings are restored at the end.
	glDepthMask(GL_FALSE);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	const float alpha = 0.9f * ratio;
	warp->setColor(0.5f, 0.8f, 1.0f);
	warp->setAlpha(alpha);
	warp->getAngle()->y = heading;
	warp->setPos(copyPosition(0, pos, heading, warpMove, offset, size));
	vyx->drawObject(warp.get(), true);
	// The copies ahead are a little narrower, and the farthest fades in as
	// the row slides back.
	warp->setScale(0.8f, 0.8f, 1.0f);
	for (int i = 1; i <= 4; i++)
	{
		if (i == 4)
		{
			// The fourth copy's alpha follows the slide: warpMove equal to -offset gives the full
			// alpha and 0 gives none. For example, warpMove -1 with offset 2 gives half.
			warp->setAlpha(std::fabs(warpMove / offset) * alpha);
		}
		warp->setPos(copyPosition(i, pos, heading, warpMove, offset, size));
		vyx->drawObject(warp.get(), true);
	}
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glDepthMask(GL_TRUE);
}
