// KXStationShipStorage.cpp
// A station's parked ships: selection, arrivals and departures.
#include "KXStationShipStorage.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipObject.h"

#include <algorithm>

namespace
{
// The player's current ship lives in slot 0 of the system ships as well:
// whoever holds that slot deletes it, never a parked-ship list.
bool isPlayersShip(const KXShipObject* ship)
{
	const KXGameManager* game = getGameManager();
	return game && game->getPlayerShip() == ship;
}
} // namespace

KXStationShipStorage::~KXStationShipStorage() = default;

KXShipObject* KXStationShipStorage::getShip(int i) const
{
	return i >= 0 && i < getNumShips() ? ships[i] : nullptr;
}

void KXStationShipStorage::selectLastShip()
{
	selectedShip = getNumShips() - 1;
}

void KXStationShipStorage::selectNextShip()
{
	selectedShip++;
	if (selectedShip >= getNumShips())
	{
		selectedShip = 0;
	}
}

void KXStationShipStorage::selectPreviousShip()
{
	selectedShip--;
	if (selectedShip < 0)
	{
		selectedShip = getNumShips() - 1;
	}
}

void KXStationShipStorage::addShip(KXShipObject* ship)
{
	// A ship listed twice would be deleted twice by clear.
	if (ship && !hasShip(ship))
	{
		ships.push_back(ship);
	}
}

KXShipObject* KXStationShipStorage::removeShip(int i)
{
	KXShipObject* ship = getShip(i);
	if (ship)
	{
		ships.erase(ships.begin() + i);
	}
	return ship;
}

bool KXStationShipStorage::hasShip(const KXShipObject* ship) const
{
	return std::find(ships.begin(), ships.end(), ship) != ships.end();
}

void KXStationShipStorage::clear()
{
	for (KXShipObject* ship : ships)
	{
		if (!isPlayersShip(ship))
		{
			delete ship;
		}
	}
	ships.clear();
}
