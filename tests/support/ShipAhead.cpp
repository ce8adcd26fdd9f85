// ShipAhead.cpp
#include "support/ShipAhead.h"

#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"
#include "primitives.h"
#include "support/SaveEdits.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One slot's element of a per-slot item of the ships' record.
template <typename T> T slotValue(const ObjectBlob& ships, const char* item, int slot)
{
	// The item holds one T per slot in a flat array, so slot s starts at byte s * sizeof(T);
	// holdShipAhead has checked that every item read has at least n elements.
	T value{};
	std::memcpy(&value, ships.getData(item) + sizeof(T) * static_cast<size_t>(slot), sizeof(T));
	return value;
}

// Sets one slot's point (place, velocity or acceleration) in the ships' record.
SaveItemEdit setSlotPoint(int slot, point3df p)
{
	// Only the slot's own point is overwritten; the other slots' points keep their bytes.
	return [slot, p](std::vector<char>& bytes, int&)
	{ std::memcpy(bytes.data() + sizeof(point3df) * static_cast<size_t>(slot), &p, sizeof p); };
}

SaveItemEdit setFirstBool(bool value)
{
	return [value](std::vector<char>& bytes, int&)
	{
		if (!bytes.empty())
		{
			// The flag is stored as a single byte, 1 or 0.
			bytes[0] = value ? 1 : 0;
		}
	};
}

// The first NPC slot flying free; -1 for none.
int freeShip(const ObjectBlob& ships, int n)
{
	// Slot 0 is the player's ship, so the search starts at 1. A ship qualifies when it is active,
	// neither docked nor undocking, has a docking value of exactly 0, and its undock timer has run
	// out.
	for (int slot = 1; slot < n; slot++)
	{
		if (slotValue<bool>(ships, "active", slot) && !slotValue<bool>(ships, "docked", slot) &&
			!slotValue<bool>(ships, "undocking", slot) && slotValue<float>(ships, "docking", slot) == 0.0f &&
			slotValue<float>(ships, "undockTimer", slot) <= 0.0f)
		{
			return slot;
		}
	}
	return -1;
}
} // namespace

int holdShipAhead(const ObjectBlobList& save, float distance, ObjectBlobList& out, std::string* why)
{
	const ObjectBlob* ships = save.getBlob("SystemShips");
	// n, the slot count, comes from the active item; each per-slot item read below needs at least
	// n elements, or the call gives -1.
	const int n = ships ? ships->getDataLength("active") : 0;
	for (const char* item :
		 {"docked", "docking", "undocking", "undockTimer", "shipPos", "shipAngle", "shipVelocity", "shipAcceleration"})
	{
		if (n < 1 || ships->getDataLength(item) < n)
		{
			*why = "the ships are not readable";
			return -1;
		}
	}
	const int slot = freeShip(*ships, n);
	if (slot < 0)
	{
		*why = "no NPC ship flying free";
		return -1;
	}
	// The player's ship is slot 0; its yaw turns +z onto its heading.
	const point3df player = slotValue<point3df>(*ships, "shipPos", 0);
	// With yaw 0 the rotation does nothing and ahead is player + (0, 0, distance).
	const float yaw = slotValue<point3df>(*ships, "shipAngle", 0).y;
	const point3df ahead = player + rotate({0.0f, 0.0f, distance}, vec_y, yaw);
	const point3df rest = {0.0f, 0.0f, 0.0f};
	// The ship's own state is a record nested in SystemShips and named after its slot, for example
	// shipState3 for slot 3.
	const std::string record = "shipState" + std::to_string(slot);
	// Velocity, acceleration and the engine and turn magnitudes go to zero, and the controls are
	// switched off, so the ship stays where it is placed.
	const std::vector<std::pair<std::vector<std::string>, SaveItemEdit>> edits = {
		{{"SystemShips", "shipPos"}, setSlotPoint(slot, ahead)},
		{{"SystemShips", "shipVelocity"}, setSlotPoint(slot, rest)},
		{{"SystemShips", "shipAcceleration"}, setSlotPoint(slot, rest)},
		{{"SystemShips", record, "accelMag"}, setFirstFloat(0.0f)},
		{{"SystemShips", record, "turnMag"}, setFirstFloat(0.0f)},
		{{"SystemShips", record, "curTurnMag"}, setFirstFloat(0.0f)},
		{{"SystemShips", record, "controlsDisabled"}, setFirstBool(true)}};
	// Each edit copies the save once; the last copy is out.
	std::vector<std::unique_ptr<ObjectBlobList>> steps;
	const ObjectBlobList* from = &save;
	for (size_t i = 0; i < edits.size(); i++)
	{
		// copySaveEdited applies one path per pass, so the edits chain through temporary lists.
		// steps keeps these lists alive while from points into them, and only the last pass writes
		// into out.
		ObjectBlobList* to = &out;
		if (i + 1 < edits.size())
		{
			steps.push_back(std::make_unique<ObjectBlobList>());
			to = steps.back().get();
		}
		// Any missing item stops the chain with -1; out is written only by the last pass.
		if (!copySaveEdited(*from, *to, edits[i].first, edits[i].second))
		{
			*why = "the save has no item " + edits[i].first.back();
			return -1;
		}
		from = to;
	}
	return slot;
}
