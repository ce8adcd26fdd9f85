// SaveShipAhead.cpp
// A test-only program: rewrites a save file so that the first NPC ship flying
// free (not in a station, not flying into or out of one) stands still the
// given distance straight ahead of the player's ship, everything else as it
// was saved. Prints "moved ship <slot>". Exit status 1 when the file is not a
// save or holds no NPC ship flying free.
//   vantrel_saveshipahead <save file> <distance>
#include "KX/KXGameManager.h"
#include "KX/ObjectBlobList.h"
#include "primitives.h"
#include "support/SaveEdits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// One slot's element of a per-slot item of the ships' record.
template <typename T> T slotValue(const ObjectBlob& ships, const char* item, int slot)
{
	T value{};
	std::memcpy(&value, ships.getData(item) + sizeof(T) * static_cast<size_t>(slot), sizeof(T));
	return value;
}

// Sets one slot's place (or velocity) in the ships' record.
SaveItemEdit setSlotPoint(int slot, point3df p)
{
	return [slot, p](std::vector<char>& bytes, int&)
	{ std::memcpy(bytes.data() + sizeof(point3df) * static_cast<size_t>(slot), &p, sizeof p); };
}
} // namespace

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
	const ObjectBlob& ships = *save.getBlob("SystemShips");
	const int n = ships.getDataLength("active");
	for (const char* item : {"docked", "docking", "undocking", "undockTimer", "shipPos", "shipVelocity", "shipAngle"})
	{
		if (n < 1 || ships.getDataLength(item) < n)
		{
			std::printf("the ships of %s are not readable\n", argv[1]);
			return 1;
		}
	}
	int slot = 1;
	while (slot < n && (!slotValue<bool>(ships, "active", slot) || slotValue<bool>(ships, "docked", slot) ||
						slotValue<bool>(ships, "undocking", slot) || slotValue<int>(ships, "docking", slot) != 0 ||
						slotValue<float>(ships, "undockTimer", slot) > 0.0f))
	{
		slot++;
	}
	if (slot >= n)
	{
		std::printf("no NPC ship flying free in %s\n", argv[1]);
		return 1;
	}
	// The player's ship is slot 0; its yaw turns +z onto its heading.
	const point3df player = slotValue<point3df>(ships, "shipPos", 0);
	const float yaw = slotValue<point3df>(ships, "shipAngle", 0).y;
	const point3df ahead = player + rotate({0.0f, 0.0f, std::strtof(argv[2], nullptr)}, vec_y, yaw);

	ObjectBlobList placed, still;
	if (!copySaveEdited(save, placed, {"SystemShips", "shipPos"}, setSlotPoint(slot, ahead)) ||
		!copySaveEdited(placed, still, {"SystemShips", "shipVelocity"}, setSlotPoint(slot, {0.0f, 0.0f, 0.0f})) ||
		!still.save(argv[1]))
	{
		return 1;
	}
	std::printf("moved ship %i\n", slot);
	return 0;
}
