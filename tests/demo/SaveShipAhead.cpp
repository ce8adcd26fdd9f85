// SaveShipAhead.cpp
// A test-only program: rewrites a save file so that the first NPC ship flying
// free (not in a station, not flying into or out of one) is held still the
// given distance straight ahead of the player's ship (holdShipAhead),
// everything else as it was saved. Prints "moved ship <slot>". Exit status 1
// when the file is not a save or holds no NPC ship flying free.
//   vantrel_saveshipahead <save file> <distance>
#include "KX/KXGameManager.h"
#include "KX/ObjectBlobList.h"
#include "support/ShipAhead.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: vantrel_saveshipahead <save file> <distance>\n");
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
	ObjectBlobList held;
	const int slot = holdShipAhead(save, std::strtof(argv[2], nullptr), held, &why);
	if (slot < 0)
	{
		std::printf("%s in %s\n", why.c_str(), argv[1]);
		return 1;
	}
	if (!held.save(argv[1]))
	{
		return 1;
	}
	std::printf("moved ship %i\n", slot);
	return 0;
}
