// SaveInfo.cpp
// A test-only program: prints what the end-to-end tests compare of a save
// file, one "key=value" line each: the game clock, the credits, the star of
// the saved system, the player's position and heading and whether the
// player's ship is docked. With "stations" after the file it also makes the
// saved system again as loading does and prints where its stations stand at
// the saved game time and a minute later, which the end-to-end tests fly by.
// Exit status 1 when the file is not a save the game would load.
#include "KX/KXGameManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/ObjectBlobList.h"
#include "VYX.h"
#include "VYXObject.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The saved system made again as loading makes it, its bodies and stations
// moved on to the saved game time (and a minute further); the game's own
// lines meanwhile go nowhere.
void printStations(const ObjectBlobList& save, unsigned int minutes)
{
	std::vector<point3df> now, later;
	std::fflush(stdout);
	const int out = dup(1);
	const int devNull = open("/dev/null", O_WRONLY);
	dup2(devNull, 1);
	close(devNull);
	{
		VYX scene(640, 480);
		KXGameManager game(&scene);
		KXStarMapManager galaxy(nullptr);
		game.setStarMapManager(&galaxy);
		KXStarSystemManager systems(&scene, false);
		game.setSystemManager(&systems);
		systems.setPlayerSystemActive();
		KXStarSystem* system = systems.loadState(save.getBlob("SystemManager")) ? systems.getCurrentSystem() : nullptr;
		if (system)
		{
			const KXStationManager* stations = system->getStations();
			system->advanceOrbits(minutes);
			for (int i = 0; i < stations->getNumStations(); i++)
			{
				now.push_back(*stations->getStation(i)->getPos());
			}
			system->advanceOrbits(60);
			for (int i = 0; i < stations->getNumStations(); i++)
			{
				later.push_back(*stations->getStation(i)->getPos());
			}
		}
		game.setSystemManager(nullptr);
		game.setStarMapManager(nullptr);
	}
	std::fflush(stdout);
	dup2(out, 1);
	close(out);
	for (size_t i = 0; i < now.size(); i++)
	{
		std::printf("station%zu=%.3f %.3f\nstation%zuIn60s=%.3f %.3f\n", i, now[i].x, now[i].z, i, later[i].x,
					later[i].z);
	}
}
} // namespace

int main(int argc, char** argv)
{
	const bool stations = argc == 3 && std::strcmp(argv[2], "stations") == 0;
	if (argc != 2 && !stations)
	{
		std::fprintf(stderr, "usage: vantrel_saveinfo <save file> [stations]\n");
		return 2;
	}
	ObjectBlobList save;
	std::string why;
	std::fflush(stdout);
	if (!save.load(argv[1]) || !KXGameManager::checkSaveGame(save, -1, &why))
	{
		std::printf("not a save game: %s\n", why.c_str());
		return 1;
	}
	int minutes = 0, credits = 0, star = -1;
	save.getBlob("GameState")->getData("elapsedTime", &minutes);
	save.getBlob("Player")->getData("credits", &credits);
	save.getBlob("SystemManager")->getData("systemIndex", &star);
	const ObjectBlob* ships = save.getBlob("SystemShips");
	const float* pos = ships->getDataType("shipPos") == D_POINT3DF && ships->getDataLength("shipPos") >= 1
						   ? reinterpret_cast<const float*>(ships->getData("shipPos"))
						   : nullptr;
	const float* angle = ships->getDataType("shipAngle") == D_POINT3DF && ships->getDataLength("shipAngle") >= 1
							 ? reinterpret_cast<const float*>(ships->getData("shipAngle"))
							 : nullptr;
	std::printf("elapsedTime=%i\ncredits=%i\nsystemIndex=%i\n", minutes, credits, star);
	if (pos)
	{
		std::printf("playerPos=%.3f %.3f %.3f\n", pos[0], pos[1], pos[2]);
	}
	// The nose points along (sin yaw, 0, cos yaw).
	if (angle)
	{
		std::printf("playerYaw=%.3f\n", angle[1]);
	}
	if (ships->getDataType("docked") == D_BOOL && ships->getDataLength("docked") >= 1)
	{
		std::printf("playerDocked=%i\n", ships->getData("docked")[0] ? 1 : 0);
	}
	if (stations)
	{
		printStations(save, static_cast<unsigned int>(minutes));
	}
	return 0;
}
