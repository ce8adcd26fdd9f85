// KXSystemShipsDocking.cpp
// The player's side of docking: docking at once, the undock request, the
// launch out of a bay and the drift that follows it.
#include "KX/KXGameManager.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KXSystemShips.h"
#include "Music/MusicQueue.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

namespace
{
// The bay's offset from the station's centre, turned with the station's yaw.
point3df bayOffset(const KXStationManager& stations, int station, int bay)
{
	// getLaunchBay gives the bay in the station's own axes. Turning it about the y axis by the
	// station's yaw puts it in world axes, so the station's position plus this offset is the bay's
	// position in space.
	const VYXObject* object = stations.getStation(station);
	return rotate(stations.getLaunchBay(station, bay), {0.0f, 1.0f, 0.0f}, object->getAngle()->y);
}
} // namespace

// Follows game manager, then system manager, then station manager, and stops at the first null.
// Callers store the result in the stations member each time, so checks are made against the
// stations that exist at that moment.
KXStationManager* KXSystemShips::fetchStations()
{
	const KXGameManager* game = getGameManager();
	const KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	return systems ? systems->getStationManager() : nullptr;
}

void KXSystemShips::playSong(int songType) const
{
	if (!music)
	{
		return;
	}
	const KXGameManager* game = getGameManager();
	const KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	const KXStarSystem* system = systems ? systems->getCurrentSystem() : nullptr;
	// Whatever is queued is dropped, so exactly one song of the given kind plays, chosen for the
	// current system. The system passed may be null when there is no system manager.
	music->clearAllSongs();
	music->addSongToQueue(music->getSongIDFromSystem(system, songType), SONG_PRIORITY_NORMAL);
}

void KXSystemShips::dockShip(int slot, int station)
{
	// Refetched before the checks, so the station index is tested against the station count of the
	// system loaded now.
	stations = fetchStations();
	if (slot < 0 || slot >= numShips || !active[slot] || !stations || station < 0 ||
		station >= stations->getNumStations())
	{
		return;
	}
	KXShipObject* ship = ships[slot].get();
	// An NPC flies in through a bay, steered by the docking steps while its
	// AI is paused. The player docks at once.
	if (slot != 0)
	{
		// Step 1 of processDockingShip starts with no bay and requests one, so no bay left over
		// from earlier is carried into the approach.
		dockingBay[slot] = -1;
		docking[slot] = 1;
		dockStation[slot] = station;
		if (ship->getShipAI())
		{
			ship->getShipAI()->setActive(false);
		}
		return;
	}
	// Still launching from a bay: give the bay back first.
	if (dockStation[slot] >= 0 && dockingBay[slot] >= 0 && (undocking[slot] || undockTimer[slot] > 0.0f))
	{
		// dockingBay is cleared just below, so this is the last point where the held undock bay
		// can still be handed back. Without this release the bay would stay reserved for this
		// ship.
		stations->releaseUndockingBay(dockStation[slot], shipID[slot], dockingBay[slot]);
	}
	dockingBay[slot] = -1;
	undocking[slot] = false;
	undockTimer[slot] = 0.0f;
	// Already inside: only the launch is withdrawn.
	if (docked[slot])
	{
		return;
	}

	// The body leaves the physics before the ship leaves spaceflight, so the physics no longer
	// steps a ship that sits in the station.
	if (physics && ship->getShipObject())
	{
		physics->delObject(ship->getShipObject());
	}
	docked[slot] = true;
	dockStation[slot] = station;
	ship->setControlsDisabled(true);
	ship->removeShipFromSpaceflight();
	// The storage holds the docked ship. takeLaunchingShip later takes the launching ship back out
	// of it.
	if (KXStationShipStorage* parked = stations->getStationShipStorage(station))
	{
		parked->addShip(ship);
	}
	playSong(SONG_TYPE_STATION);
}

// Advances an NPC approach by one step per call. Step 1 circles the centre and requests a bay
// until one is granted. Step 2 waits for the station to clear that bay. Step 3 flies to a point
// outside the bay. Step 4 hands the ship to runIn.
void KXSystemShips::processDockingShip(int slot, float)
{
	stations = fetchStations();
	KXShipObject* ship = getShip(slot);
	KXShipAI* ai = ship ? ship->getShipAI() : nullptr;
	const int station = dockStation[slot];
	const VYXObject* stationObject = stations ? stations->getStation(station) : nullptr;
	VYXObject* object = ship ? ship->getShipObject() : nullptr;
	if (!stationObject || !object)
	{
		// The station has gone (a new system): the approach ends in flight.
		docking[slot] = 0;
		dockStation[slot] = -1;
		dockingBay[slot] = -1;
		if (ai)
		{
			ai->setActive(true);
		}
		return;
	}
	const int id = shipID[slot];
	// The holding distance, for example 600 for a largest radius of 200. Steps 1 and 2 circle at
	// this distance, and step 3 aims at a point this far out along the bay's direction.
	const float approach = 3.0f * stations->getMaxRadius(station);
	const point3df p = *stationObject->getPos();
	const point3df me = *object->getPos();
	// The paused AI still steers: the steps call its blocks themselves.
	const bool avoiding = docking[slot] <= 3 && ai && ai->avoidObstacles();
	switch (docking[slot])
	{
	case 1:
		// In a frame where avoidance has steered, no approach course is set, but the bay request
		// and the readiness check still run.
		if (!avoiding && ai)
		{
			ai->flyToPosition(p, approach, 5.0f, false);
		}
		// Asked again on every call while in step 1. A negative answer keeps the ship in step 1.
		dockingBay[slot] = stations->requestDockingBay(station, id);
		if (dockingBay[slot] >= 0)
		{
			docking[slot] = 2;
		}
		break;
	case 2:
		if (!avoiding && ai)
		{
			ai->flyToPosition(p, approach, 5.0f, false);
		}
		if (stations->readyToDock(station, id, dockingBay[slot]))
		{
			docking[slot] = 3;
		}
		break;
	case 3:
	{
		if (avoiding)
		{
			break;
		}
		// The point outside the bay lies along the bay's direction from the centre. For example,
		// centre (0,0,0), bay direction (1,0,0) and approach 600 give (600,0,0).
		const point3df a = p + normal3d(bayOffset(*stations, station, dockingBay[slot])) * approach;
		if (ai)
		{
			ai->flyToPosition(a, 1.0f, 5.0f, false);
		}
		// Being within the hit radius plus 10 of that point counts as arrived. Unlike steps 1 and
		// 2, this step is skipped entirely while avoiding.
		if (distance(me, a) < ship->getHitRadius() + 10.0f)
		{
			docking[slot] = 4;
		}
		break;
	}
	case 4:
		runIn(slot, p, bayOffset(*stations, station, dockingBay[slot]));
		break;
	default:
		break;
	}
}

void KXSystemShips::runIn(int slot, point3df p, point3df bay)
{
	KXShipObject* ship = ships[slot].get();
	VYXObject* object = ship->getShipObject();
	KXShipAI* ai = ship->getShipAI();
	// Back onto the bay's radial at the ship's distance, so that it runs
	// straight in even while the station turns.
	const float r = distance(*object->getPos(), p);
	*object->getPos() = p + normal3d(bay) * r;
	if (physics)
	{
		// Brings the physics' copy of the position in line with the direct write above.
		physics->updateObjectPosition(object);
	}
	// The target is the bay itself, the centre plus the turned offset. Within the hit radius plus
	// 5 of it, the ship counts as inside.
	const point3df d = p + bay;
	if (ai)
	{
		ai->flyToPosition(d, 1.0f, 5.0f, false);
	}
	if (distance(*object->getPos(), d) >= ship->getHitRadius() + 5.0f)
	{
		return;
	}
	// The bay is released as soon as the ship is in. The ship then stays docked with its controls
	// disabled and out of spaceflight, with its AI running again.
	stations->releaseDockingBay(dockStation[slot], shipID[slot], dockingBay[slot]);
	dockingBay[slot] = -1;
	if (physics)
	{
		physics->delObject(object);
	}
	ship->setJumpCooldownTimer(0.0f);
	docked[slot] = true;
	docking[slot] = 0;
	ship->setControlsDisabled(true);
	if (ai)
	{
		ai->setActive(true);
	}
	ship->removeShipFromSpaceflight();
}

// Only sets the flag. processUndocking requests a bay and launches on later frames. Returns false
// for a slot out of range or not active.
bool KXSystemShips::undockShip(int slot)
{
	if (slot < 0 || slot >= numShips || !active[slot])
	{
		return false;
	}
	undocking[slot] = true;
	return true;
}

// Uses stations as last fetched. The order is fixed: request an undock bay until one is granted,
// launch when docked with a bay, drift while the timer runs, and finish once out of the station
// with the timer spent, a station still recorded and no approach under way. A launch and its first
// drift step can both happen in one call.
void KXSystemShips::processUndocking(int slot, float seconds)
{
	if (!stations)
	{
		return;
	}
	if (undocking[slot] && dockingBay[slot] < 0 && dockStation[slot] >= 0)
	{
		dockingBay[slot] = stations->requestUndockingBay(dockStation[slot], shipID[slot]);
	}
	if (docked[slot] && undocking[slot] && dockingBay[slot] >= 0)
	{
		startUndocking(slot);
	}
	if (!docked[slot] && undockTimer[slot] > 0.0f)
	{
		drift(slot, seconds);
	}
	if (!docked[slot] && undockTimer[slot] <= 0.0f && dockStation[slot] >= 0 && docking[slot] == 0)
	{
		completeUndocking(slot);
	}
}

void KXSystemShips::drift(int slot, float seconds)
{
	KXShipObject* ship = ships[slot].get();
	VYXObject* object = ship->getShipObject();
	const VYXObject* station = stations->getStation(dockStation[slot]);
	// rollSpeed was chosen by startUndocking so that the roll reaches 0 after undockTime. For
	// example, a station roll of 30 and an undockTime of 3 give -10 per second.
	undockTimer[slot] -= seconds;
	ship->setThrustExternal(1.0f);
	ship->setShipRoll(ship->getShipRoll() + rollSpeed[slot] * seconds);
	if (object && station)
	{
		// Ride along with the orbiting station while pulling out.
		const point3df p = *station->getPos();
		*object->getPos() = *object->getPos() + (p - lastStationPosition[slot]);
		// Stored so that the next call moves the ship only by the station's movement during that
		// frame.
		lastStationPosition[slot] = p;
		if (physics)
		{
			physics->updateObjectPosition(object);
		}
	}
}

KXShipObject* KXSystemShips::takeLaunchingShip(KXStationShipStorage* parked) const
{
	if (!parked)
	{
		return nullptr;
	}
	// The selected ship comes first. When removing it gives null, the storage is searched for the
	// slot 0 ship. Null from both means the caller keeps the ship it already has.
	if (KXShipObject* chosen = parked->removeShip(parked->getSelectedShip()))
	{
		return chosen;
	}
	// No valid selection: the ship that docked leaves the list and flies.
	for (int i = 0; i < parked->getNumShips(); i++)
	{
		if (parked->getShip(i) == ships[0].get())
		{
			return parked->removeShip(i);
		}
	}
	return nullptr;
}

void KXSystemShips::startUndocking(int slot)
{
	stations = fetchStations();
	if (slot < 0 || slot >= numShips || !active[slot] || !undocking[slot] || !stations)
	{
		return;
	}
	const int station = dockStation[slot];
	const int bay = dockingBay[slot];
	// The granted bay must also be ready for this ship id. Until it is, processUndocking calls
	// again on the next frame.
	if (!stations->readyToUndock(station, shipID[slot], bay))
	{
		return;
	}
	if (slot == 0)
	{
		// The ship taken from storage becomes slot 0 before the ship is read below, so the
		// launched ship can differ from the one that docked.
		if (KXShipObject* chosen = takeLaunchingShip(stations->getStationShipStorage(station)))
		{
			setShip(0, chosen);
		}
		playSong(SONG_TYPE_SPACE);
	}
	KXShipObject* ship = ships[slot].get();
	docked[slot] = false;
	stations->setLastLaunchBay(bay);

	// The ship leaves the bay facing away from the station's centre, rolled
	// as the station is, and levels out over the drift.
	const VYXObject* stationObject = stations->getStation(station);
	const point3df p = *stationObject->getPos();
	const point3df b = bayOffset(*stations, station, bay);
	// The yaw of the bay's direction as seen from the station centre.
	const float heading = getAngleY({0.0f, 0.0f, 0.0f}, b);
	const float stationRoll = stationObject->getAngle()->z;
	rollSpeed[slot] = -stationRoll / undockTime;
	// The starting point that drift measures the station's movement from.
	lastStationPosition[slot] = p;
	ship->setControlsDisabled(true);
	ship->addShipToSpaceFlight();
	ship->setShipRoll(stationRoll);
	ship->setShipAngle(-heading);
	if (VYXObject* object = ship->getShipObject())
	{
		*object->getPos() = p + b;
	}
	// Runs after the position is set to the bay, so the body is added already standing there.
	ship->computeAttributes();
	addBody(ship);
	if (ship->getShipAI())
	{
		// The AI stays off during the drift. completeUndocking turns it back on, but only for
		// slots other than 0.
		ship->getShipAI()->setActive(false);
	}
	// drift runs while this stays above zero.
	undockTimer[slot] = undockTime;
}

void KXSystemShips::completeUndocking(int slot)
{
	if (slot < 0 || slot >= numShips || !active[slot])
	{
		return;
	}
	// The undock bay is released here, at the end of the drift, not at launch. It stays held until
	// the ship has pulled clear.
	if (stations && dockStation[slot] >= 0 && dockingBay[slot] >= 0)
	{
		stations->releaseUndockingBay(dockStation[slot], shipID[slot], dockingBay[slot]);
	}
	dockStation[slot] = -1;
	dockingBay[slot] = -1;
	undockTimer[slot] = 0.0f;
	undocking[slot] = false;
	rollSpeed[slot] = 0.0f;
	KXShipObject* ship = ships[slot].get();
	// Clears whatever roll the drift's last step left behind.
	ship->setShipRoll(0.0f);
	ship->setControlsDisabled(false);
	// The player's slot leaves its AI as it was.
	if (slot != 0 && ship->getShipAI())
	{
		ship->getShipAI()->setActive(true);
	}
}
