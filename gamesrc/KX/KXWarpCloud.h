// KXWarpCloud.h
// The warp tunnel drawn round the player's ship while the slipstream boost is
// on: five additive copies of a tube that slide back along the heading.
#pragma once

#include "primitives.h"

#include <memory>

class VYX;
class VYXObject;

// The flight manager loads one at start-up (its warp cloud) and draws it in
// the flight scene while the player's boost multiplier is above 1, with the
// slide that the frame advances. The model joins the scene's models; the
// object is owned here and never added to the scene. Main thread only, with
// the GL context current.
class KXWarpCloud
{
public:
	KXWarpCloud();
	~KXWarpCloud();
	KXWarpCloud(const KXWarpCloud&) = delete;
	KXWarpCloud& operator=(const KXWarpCloud&) = delete;

	// Loads the model and its texture (paths below the asset folder), scales
	// the model by size on all three axes and adds it to the scene, then makes
	// the cloud's object on it, unlit, turned 90 degrees about y. A model that
	// does not load prints an error line and leaves no cloud (false); a
	// texture that does not load leaves the cloud untextured.
	bool load(VYX* scene, const char* modelPath, const char* texturePath, float size);
	// The cloud's object; null when the model did not load.
	VYXObject* getObject() const { return warp.get(); }

	// The five copies round the player at pos, along heading (degrees about
	// y), with the boost ratio (current / maximum multiplier) as their
	// strength and the slide warpMove (0 down to -offset); the copies stand
	// offset x size apart. Nothing without a cloud. Depth writes and the
	// normal blending are back afterwards.
	void draw(point3df pos, float heading, float ratio, float warpMove, float offset, float size) const;
	// Where copy i (0 the first, at the slide; 1 to 4 ahead of it) stands.
	static point3df copyPosition(int i, point3df pos, float heading, float warpMove, float offset, float size);

private:
	VYX* vyx = nullptr;
	std::unique_ptr<VYXObject> warp;
};
