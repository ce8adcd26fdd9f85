// KXStationShipStorage.cpp
// A station's parked ships: selection, arrivals and departures.
#include "KXStationShipStorage.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/ObjectBlob.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// The player's current ship lives in slot 0 of the system ships as well:
// whoever holds that slot deletes it, never a parked-ship list.
bool isPlayersShip(const KXShipObject* ship)
{
	const KXGameManager* game = getGameManager();
	return game && game->getPlayerShip() == ship;
}
std::string shipKey(int i)
{
	return "ships" + std::to_string(i);
}

// One int item of exactly one element.
bool readInt(const ObjectBlob& blob, const char* name, int& out)
{
	return blob.getDataSize(name) == 4 && blob.getDataLength(name) == 1 && blob.getData(name, &out, 4);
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

void KXStationShipStorage::saveState(ObjectBlob* blob) const
{
	if (!blob)
	{
		return;
	}
	const int numShips = getNumShips();
	blob->addData("numShips", &numShips, D_INT, 1);
	blob->addData("selectedShip", &selectedShip, D_INT, 1);
	for (int i = 0; i < numShips; i++)
	{
		std::unique_ptr<ObjectBlob> ship(ships[i]->saveShipState());
		const std::vector<char> image = ship->saveBlob();
		blob->addData(shipKey(i).c_str(), image.data(), D_CHAR, static_cast<int>(image.size()));
	}
}

bool KXStationShipStorage::loadState(const ObjectBlob* blob)
{
	clear();
	int numShips = -1;
	int selected = 0;
	if (!blob || !readInt(*blob, "numShips", numShips) || numShips < 0 || !readInt(*blob, "selectedShip", selected))
	{
		std::printf("Parked-ship record refused: no ship count or selection.\n");
		return false;
	}
	// Every image is checked before any ship is made; the list grows only as
	// images are found, whatever count the record claims.
	std::vector<ObjectBlob> records;
	for (int i = 0; i < numShips; i++)
	{
		const std::string key = shipKey(i);
		const char* image = blob->getData(key.c_str());
		records.emplace_back();
		if (!image || blob->getDataSize(key.c_str()) != 1 ||
			!records.back().loadBlob(image, blob->getDataLength(key.c_str())))
		{
			std::printf("Parked-ship record refused: ship %i of %i cannot be read.\n", i, numShips);
			return false;
		}
	}
	KXGameManager* game = getGameManager();
	if (!game)
	{
		return false;
	}
	KXShipList* types = game->getShipList();
	for (ObjectBlob& record : records)
	{
		auto* ship = new KXShipObject(game->getVYX(), game->getTrailManager(), types ? types->getShip(0) : nullptr);
		ship->removeShipFromSpaceflight();
		ship->restoreShipState(&record);
		ships.push_back(ship);
	}
	selectedShip = selected;
	return true;
}
