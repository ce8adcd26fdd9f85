// SaveInfo.cpp
// A test-only program: prints what the end-to-end tests compare of a save
// file, one "key=value" line each: the game clock, the credits, the star of
// the saved system, the player's position and whether the player's ship is
// docked. Exit status 1 when the file is
// not a save the game would load.
#include "KX/KXGameManager.h"
#include "KX/ObjectBlobList.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: vantrel_saveinfo <save file>\n");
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
	std::printf("elapsedTime=%i\ncredits=%i\nsystemIndex=%i\n", minutes, credits, star);
	if (pos)
	{
		std::printf("playerPos=%.3f %.3f %.3f\n", pos[0], pos[1], pos[2]);
	}
	if (ships->getDataType("docked") == D_BOOL && ships->getDataLength("docked") >= 1)
	{
		std::printf("playerDocked=%i\n", ships->getData("docked")[0] ? 1 : 0);
	}
	return 0;
}
