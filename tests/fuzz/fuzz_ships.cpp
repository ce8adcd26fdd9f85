// fuzz_ships.cpp
// Ship files: the input is a ship type file named by the ship list, loaded as
// at start-up into a scene of its own. Seeds name the small model and texture
// that the fuzz build puts in "fuzz-assets" beside the executable.
#include "FuzzScratch.h"
#include "KX/KXShip.h"
#include "KX/KXShipList.h"
#include "VYX.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	FuzzScratch::write("ships.txt", "input.def\n");
	FuzzScratch::write("input.def", data, size);
	VYX scene(64, 64);
	KXShipList ships(&scene, FuzzScratch::folder() + "/ships.txt", FuzzScratch::folder());
	KXShip* ship = ships.getShip(0);
	if (ship)
	{
		ship->getGunPos(ship->getNumGuns() - 1);
	}
	// The list as a file of its own: each line names a ship file.
	FuzzScratch::write("ships.txt", data, size);
	KXShipList listed(&scene, FuzzScratch::folder() + "/ships.txt", FuzzScratch::folder());
	return 0;
}
