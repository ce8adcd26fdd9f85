// KXSpaceflightManager.h
// The flight manager: runs one frame per call of draw() and tells the main loop
// whether it drew and whether to stop. For now it draws nothing and never asks
// to stop; the game's managers are wired in here as they are built.
#pragma once

#include <memory>

class VYX;
class KXStarMapManager;
class KXStarSystemManager;

class KXSpaceflightManager
{
public:
	// Creates the world managers; the galaxy is read from its cache or, on a
	// first start, generated and cached, which takes a moment.
	KXSpaceflightManager(int width, int height);
	virtual ~KXSpaceflightManager();

	// One frame. Returns non-zero when the player chose to quit.
	int draw();
	// True when the last frame drew and the buffers should be swapped.
	bool isDrawUpdate() const { return drawUpdate; }

private:
	bool drawUpdate = false;
	// The scene outlives every manager that adds models to it.
	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXStarMapManager> starMap;
	std::unique_ptr<KXStarSystemManager> systemManager;
};
