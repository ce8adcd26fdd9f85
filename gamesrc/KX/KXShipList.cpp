// KXShipList.cpp
#include "KXShipList.h"

#include "KX/KXShip.h"
#include "Support/filehelper.h"
#include "Support/texthelper.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstring>

KXShipList::KXShipList(VYX* scene)
	: vyx(scene)
{
	// Both paths come from loadFromHomeDir, and the list file sits inside the ship folder.
	init(loadFromHomeDir("/assets/ships/ships.txt"), loadFromHomeDir("/assets/ships"));
}

KXShipList::KXShipList(VYX* scene, const std::string& listFile, const std::string& shipFolder)
	: vyx(scene)
{
	init(listFile, shipFolder);
}

KXShipList::~KXShipList() = default;

void KXShipList::init(const std::string& listFile, const std::string& shipFolder)
{
	std::string text;
	// An unreadable list leaves no types at all, so getNumShips is 0 and getShip returns null for
	// every index.
	if (readRegularFile(listFile.c_str(), text) != FileOpen::OK)
	{
		std::printf("KXShipList: cannot read the ship list %s\n", listFile.c_str());
		return;
	}
	// Runs of newlines count as one; a line keeps every other character.
	for (const std::string& line : splitString(text.c_str(), "\n"))
	{
		// A line "pod.txt" with folder F loads "F/pod.txt".
		addShip((shipFolder + "/" + line).c_str());
	}
}

bool KXShipList::addShip(const char* path)
{
	auto ship = std::make_unique<KXShip>();
	if (!ship->loadShip(vyx, path))
	{
		std::printf("KXShipList: ship type %s left out\n", path);
		return false;
	}
	// The id is the count before the push, so ids stay contiguous past failed files. With lines A,
	// B (fails) and C, A gets 0 and C gets 1.
	ship->setTypeID(getNumShips());
	ships.push_back(std::move(ship));
	return true;
}

KXShip* KXShipList::getShip(int i) const
{
	if (i < 0 || i >= getNumShips())
	{
		return nullptr;
	}
	return ships[i].get();
}

KXShip* KXShipList::getShipByName(const char* name) const
{
	return getShip(getShipIdxByName(name));
}

int KXShipList::getShipIdxByName(const char* name) const
{
	if (!name)
	{
		return -1;
	}
	for (size_t i = 0; i < ships.size(); i++)
	{
		if (std::strcmp(ships[i]->getName(), name) == 0)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}
