// SaveShipAhead.cpp
// A test-only program: rewrites a save file so that the first active NPC ship
// in flight stands still the given distance straight ahead of the player's
// ship, everything else as it was saved. Prints "moved ship <slot>". Exit
// status 1 when the file is not a save or holds no NPC ship in flight.
#include "KX/KXGameManager.h"
#include "KX/ObjectBlobList.h"
#include "primitives.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
uint32_t readU32(const std::vector<char>& image, size_t at)
{
	uint32_t v = 0;
	std::memcpy(&v, image.data() + at, sizeof v);
	return v;
}

// Where the element bytes of the named item start in a record image (layout
// in ObjectBlob.h), and how many elements it holds; npos when absent.
size_t findItem(const std::vector<char>& image, const char* name, size_t* count)
{
	const uint32_t items = readU32(image, 0);
	size_t at = 4;
	for (uint32_t i = 0; i < items; i++)
	{
		const uint32_t nameLength = readU32(image, at);
		const std::string itemName(image.data() + at + 4);
		at += 4 + nameLength;
		const uint32_t size = readU32(image, at + 4);
		const uint32_t length = readU32(image, at + 8);
		at += 12;
		if (itemName == name)
		{
			*count = length;
			return at;
		}
		at += static_cast<size_t>(size) * length;
	}
	return std::string::npos;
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
	std::vector<char> ships = save.getBlob("SystemShips")->saveBlob();
	// Every per-slot item the choice and the move need, each with a slot per ship.
	const char* const NAMES[] = {"active",      "docked",  "docking",      "undocking",
								 "undockTimer", "shipPos", "shipVelocity", "shipAngle"};
	size_t at[std::size(NAMES)];
	size_t n = 0;
	for (size_t i = 0; i < std::size(NAMES); i++)
	{
		size_t count = 0;
		at[i] = findItem(ships, NAMES[i], &count);
		n = i == 0 ? count : n;
		if (at[i] == std::string::npos || count < n)
		{
			std::printf("the ships of %s are not readable\n", argv[1]);
			return 1;
		}
	}
	const size_t active = at[0], docked = at[1], docking = at[2], undocking = at[3], drift = at[4];
	const size_t posAt = at[5], velocityAt = at[6], angleAt = at[7];
	// An NPC ship flying free: not in a station, not flying into or out of one.
	size_t slot = 1;
	while (slot < n && (!ships[active + slot] || ships[docked + slot] || ships[undocking + slot] ||
						readU32(ships, docking + 4 * slot) != 0 || readU32(ships, drift + 4 * slot) != 0))
	{
		slot++;
	}
	if (slot >= n)
	{
		std::printf("no NPC ship in flight in %s\n", argv[1]);
		return 1;
	}
	// The ship's yaw turns +z onto its heading; the player's sits at slot 0.
	point3df player = {0.0f, 0.0f, 0.0f};
	point3df angles = {0.0f, 0.0f, 0.0f};
	std::memcpy(&player, ships.data() + posAt, sizeof player);
	std::memcpy(&angles, ships.data() + angleAt, sizeof angles);
	const point3df ahead = player + rotate({0.0f, 0.0f, std::strtof(argv[2], nullptr)}, vec_y, angles.y);
	const point3df still = {0.0f, 0.0f, 0.0f};
	std::memcpy(ships.data() + posAt + slot * sizeof(point3df), &ahead, sizeof ahead);
	std::memcpy(ships.data() + velocityAt + slot * sizeof(point3df), &still, sizeof still);

	// The same records in the same order, the ships' one rewritten.
	ObjectBlobList out;
	for (const char* name : KXGameManager::SAVE_RECORDS)
	{
		const std::vector<char> image = std::strcmp(name, "SystemShips") == 0 ? ships : save.getBlob(name)->saveBlob();
		if (!out.addBlob(name)->loadBlob(image.data(), static_cast<int>(image.size())))
		{
			return 1;
		}
	}
	if (!out.save(argv[1]))
	{
		return 1;
	}
	std::printf("moved ship %zu\n", slot);
	return 0;
}
