// KXSpaceflightCamera.cpp
// The flight camera: behind and above the player's ship in the chase view, at
// the ship in the first-person view, swinging round it while it leaves a
// station; its zoom eases in near other ships and out near a station, and
// the station in docking range switches the dock option of the ship menu.
#include "KX/KXShipObject.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "KXSpaceflightManager.h"
#include "Menus/GUIRadialMenu.h"
#include "VYX.h"
#include "VYXObject.h"

namespace
{
// The camera pulls fully in when a ship is this close and lets go beyond the
// far distance.
const float NEAR_SHIP = 5.0f;
const float FAR_SHIP = 15.0f;
// A station is in docking range within this many times its greatest radius;
// there the camera eases out to this zoom.
const float STATION_RANGE_RADII = 5.0f;
const float STATION_ZOOM = 5.0f;
// The radial menu's dock option.
const int DOCK_OPTION = 3;

float approachDirection(float target, float current)
{
	return target - current < 0.0f ? -1.0f : 1.0f;
}
} // namespace

point3df KXSpaceflightManager::chaseOffset(float zoom, float u)
{
	const float factor = 0.4f;
	const point3df base = {0.0f, -10.0f * factor, -9.0f};
	return base + normal3d(base) * (10.0f * zoom * u);
}

float KXSpaceflightManager::undockFraction(float undockTime, float undockTimer)
{
	return undockTimer > 0.0f && undockTime > 0.0f ? (undockTime - undockTimer) / undockTime : 1.0f;
}

KXSpaceflightManager::CameraTarget KXSpaceflightManager::cameraTarget(float zoomCur,
																	  const std::vector<float>& shipDistances,
																	  const std::vector<StationRange>& stations)
{
	CameraTarget result = {1.0f, approachDirection(1.0f, zoomCur), -1};
	float nearest = FAR_SHIP;
	for (float d : shipDistances)
	{
		if (d <= NEAR_SHIP)
		{
			result.target = 0.0f;
			result.direction = -1.0f;
			nearest = 0.0f;
			break;
		}
		if (d < nearest)
		{
			nearest = d;
		}
	}
	if (nearest > 0.0f && nearest < FAR_SHIP)
	{
		result.target = (nearest - NEAR_SHIP) / (FAR_SHIP - NEAR_SHIP);
		result.direction = approachDirection(result.target, zoomCur);
	}
	// A station in range wins over any ship, and a later station over an
	// earlier one.
	for (size_t i = 0; i < stations.size(); i++)
	{
		if (stations[i].distance < STATION_RANGE_RADII * stations[i].maxRadius)
		{
			result.closestStation = static_cast<int>(i);
			result.target = STATION_ZOOM;
			result.direction = approachDirection(STATION_ZOOM, zoomCur);
		}
	}
	return result;
}

void KXSpaceflightManager::doCameraZoom()
{
	KXShipObject* player = getPlayerShip();
	VYXObject* object = player ? player->getShipObject() : nullptr;
	if (!object)
	{
		return;
	}
	const point3df p = *object->getPos();
	const point3df a = *object->getAngle();
	VYXView* camera = vyx->getCamera();

	// While the ship leaves a station the camera swings from in front of it to
	// behind it.
	const float undockTime = ships->getUndockTime();
	const float undockTimer = ships->getUndockingTimer(0);
	const float u = undockFraction(undockTime, undockTimer);

	angleFactor = 0.4f;
	const point3df offset = chaseOffset(cameraZoomCur, u);
	point3df angles = *camera->getAngle();
	angles.x = 45.0f * angleFactor;
	point3df v = {0.0f, offset.y, offset.z};
	if (undockTimer > 0.0f)
	{
		const float swing = undockTime > 0.0f ? 180.0f * (undockTime - undockTimer) / undockTime : 180.0f;
		v = rotate(v, vec_y, a.y - swing);
		angles.y = swing - a.y;
	}
	else if (firstPerson)
	{
		v = point3df{0.0f, 0.0f, 1.0f} * player->getHitRadius() - point3df{0.0f, 1.0f, 0.0f} * 0.5f;
		v = rotate(v, vec_y, a.y - 180.0f);
		angles.x = 0.0f;
		angles.z = 0.5f * a.z;
		angles.y = 180.0f - a.y;
	}
	else
	{
		v = rotate(v, vec_y, a.y - 180.0f);
		angles.z = 0.0f;
		angles.y = 180.0f - a.y;
	}
	camera->setPos(v - p);
	camera->setAngle(angles);

	// Ease the zoom towards its target without passing it.
	if (cameraZoomCur != cameraZoomTo)
	{
		cameraZoomCur += eover1k * cameraZoomDir * cameraZoomRate;
		if ((cameraZoomDir > 0.0f && cameraZoomCur > cameraZoomTo) ||
			(cameraZoomDir < 0.0f && cameraZoomCur < cameraZoomTo))
		{
			cameraZoomCur = cameraZoomTo;
		}
	}

	// The other ships and the stations of the current system set the next
	// target.
	std::vector<float> shipDistances;
	for (int slot = 1; slot < ships->getNumShips(); slot++)
	{
		const KXShipObject* ship = ships->getShip(slot);
		if (ships->isShipActive(slot) && ship && ship->getPos())
		{
			shipDistances.push_back(distance(*ship->getPos(), p));
		}
	}
	std::vector<StationRange> stations;
	if (const KXStationManager* stationManager = systemManager->getStationManager())
	{
		for (int i = 0; i < stationManager->getNumStations(); i++)
		{
			if (const VYXObject* station = stationManager->getStation(i))
			{
				stations.push_back({distance(*station->getPos(), p), stationManager->getMaxRadius(i)});
			}
		}
	}
	const CameraTarget next = cameraTarget(cameraZoomCur, shipDistances, stations);
	cameraZoomTo = next.target;
	cameraZoomDir = next.direction;
	closestStation = next.closestStation;

	if (shipMenu)
	{
		shipMenu->setOptionActiveFuncIndex(DOCK_OPTION, canDock());
	}
}
