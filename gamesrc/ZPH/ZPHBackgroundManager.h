// ZPHBackgroundManager.h
// The starfield: a large textured sphere around the viewer, drawn first and
// without depth so that everything else lies in front of it.
#pragma once

#include <memory>

class VYX;
class VYXObject;

// One instance for the whole run, made by the flight manager, which draws it
// first in the flight scene (and under the system map and the title). The
// model and its texture go to the scene's lists; the object showing them is
// owned here and never added to the scene's objects. Without its model or
// texture the starfield draws nothing. Main thread, GL context current.
class ZPHBackgroundManager
{
public:
	// Loads "/assets/models/starfield/starfield.tga" and ".vyx" below the
	// executable's folder. c: the engine scene, not owned.
	explicit ZPHBackgroundManager(VYX* c);
	virtual ~ZPHBackgroundManager();
	ZPHBackgroundManager(const ZPHBackgroundManager&) = delete;
	ZPHBackgroundManager& operator=(const ZPHBackgroundManager&) = delete;

	// Centres the sphere on the viewer and draws it with the camera's
	// rotation, depth test and face culling off; the depth test is on again
	// afterwards and lighting is left off.
	void drawBGSphere() const;

	// False when the model or its texture could not be loaded.
	bool hasStarfield() const { return starfield != nullptr; }

private:
	VYX* vyx;
	std::unique_ptr<VYXObject> starfield;
};
