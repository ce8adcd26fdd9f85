// KXStarSystemManager.h
// The star-system manager: the assets that star systems share (station types,
// asteroid models) and the system map's view.
#pragma once

#include "primitives.h"

#include <memory>

class VYX;
class KXAsteroidAssets;
class KXStationAssets;

// Created once by the flight manager at start-up and kept for the whole run.
// It owns the station and asteroid assets that every star system's station
// and asteroid managers share, and keeps the system map's view, whose
// transform the bodies, stations and belts draw under. Generating and keeping
// the player's and the destination system, the labels and the map's input
// are added here by the system generation and run-time work. Main thread;
// the constructor needs the GL context (the assets upload their textures).
class KXStarSystemManager
{
public:
	// Map view limits and start: distance in world units of the map camera.
	static constexpr float MAP_ZOOM_START = -500.0f;

	// vyx: the scene (not owned) that receives the station and asteroid models.
	explicit KXStarSystemManager(VYX* vyx);
	virtual ~KXStarSystemManager();
	KXStarSystemManager(const KXStarSystemManager&) = delete;
	KXStarSystemManager& operator=(const KXStarSystemManager&) = delete;

	// Owned; live as long as the manager.
	KXStationAssets* getStationAssets() const { return stationAssets.get(); }
	KXAsteroidAssets* getAsteroidAssets() const { return asteroidAssets.get(); }

	// Multiplies the current matrix by the system map's view: back by the
	// zoom, tilted 45 degrees, turned by the map angle, a hundredth of world
	// size, centred on the map offset.
	void mapTransform() const;

private:
	VYX* vyx;
	std::unique_ptr<KXStationAssets> stationAssets;
	std::unique_ptr<KXAsteroidAssets> asteroidAssets;
	point3df systemMapOffset = {0.0f, 0.0f, 0.0f};
	float systemMapAngle = 0.0f;
	float systemMapZoom = MAP_ZOOM_START;
};
