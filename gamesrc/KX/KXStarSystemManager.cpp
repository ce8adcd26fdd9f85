// KXStarSystemManager.cpp
#include "KXStarSystemManager.h"

#include "KX/KXAsteroidAssets.h"
#include "KX/KXStationAssets.h"

#include <GL/gl.h>

KXStarSystemManager::KXStarSystemManager(VYX* vyx)
	: vyx(vyx)
	, stationAssets(std::make_unique<KXStationAssets>(vyx))
	, asteroidAssets(std::make_unique<KXAsteroidAssets>(vyx))
{
}

KXStarSystemManager::~KXStarSystemManager() = default;

void KXStarSystemManager::mapTransform() const
{
	glTranslatef(0.0f, 0.0f, systemMapZoom);
	glRotatef(45.0f, 1.0f, 0.0f, 0.0f);
	glRotatef(systemMapAngle, 0.0f, 1.0f, 0.0f);
	glScalef(0.01f, 0.01f, 0.01f);
	glTranslatef(-systemMapOffset.x, 0.0f, -systemMapOffset.z);
}
