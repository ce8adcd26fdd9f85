// FakeMissionWorld.h
// A plain world for mission tests: a clock, a purse, stars named "Star<n>",
// a hold and station storages without catalogues, a recording NPC spawner, a
// real message bus and waypoint manager. Installed as the missions' world
// while it lives.
#pragma once

#include "KX/KXInventory.h"
#include "KX/KXMessage.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXMissionWorld.h"
#include "KX/KXWaypointManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Each override returns a public field that the test sets, or records what it was asked. The
// mutable members let const overrides lazily create storages, cache returned strings and log
// calls.
class FakeMissionWorld : public KXMissionWorld
{
public:
	// Spawned ships: position, bounty and the cargo offered to them.
	struct Spawn
	{
		point3df pos;
		int bounty;
		int id;
		// Each entry holds {type, subType, id, n} in the order addShipCargo pushes them.
		std::vector<std::vector<int>> cargo;
	};

	FakeMissionWorld()
		: hold(nullptr, nullptr, nullptr, nullptr)
	{
		// Instances must not overlap, because every destructor resets the world to nullptr,
		// whichever world is installed at that time.
		setMissionWorld(this);
	}
	~FakeMissionWorld() override { setMissionWorld(nullptr); }

	unsigned int getElapsedTime() const override { return now; }
	void addCredits(int c) override { credits += c; }
	int getCurrentSystem() const override { return system; }
	const char* getStarName(int star) const override
	{
		// Each star's name is kept in names, so the returned pointer stays valid until that star
		// is asked for again. For example, 7 gives "Star7", while -1 or 1000 gives "NONE".
		names[star] = star >= 0 && star < 1000 ? "Star" + std::to_string(star) : "NONE";
		return names[star].c_str();
	}
	int getRandomNearbySystem(int n) const override
	{
		// Every argument is logged for the test to check, but the answer is always nearby,
		// whatever n is.
		nearbyAsked.push_back(n);
		return nearby;
	}
	float getSystemRadius() const override { return radius; }
	float getSystemSafety() const override { return safety; }
	// Items "<KEY>,<name>" registered in catalogue, weighing weight kg each.
	bool findItem(const char* typeKey, const char* name, int& type, int& subType, int& id) const override
	{
		// The key joins typeKey and name with a comma: typeKey "A" and name "Water" look up
		// "A,Water".
		auto it = catalogue.find(std::string(typeKey) + "," + name);
		if (it == catalogue.end())
		{
			return false;
		}
		// The value is {type, subType, id}, in the order addCatalogueItem stores it.
		type = it->second[0];
		subType = it->second[1];
		id = it->second[2];
		return true;
	}
	const char* getItemName(int type, int subType, int id) const override
	{
		for (const auto& entry : catalogue)
		{
			// This is a linear scan over the whole triple, so the first match in key order wins.
			if (entry.second == std::vector<int>{type, subType, id})
			{
				// The name is the text after the first comma. It is held in itemName, so the
				// pointer lasts until the next successful lookup.
				itemName = entry.first.substr(entry.first.find(',') + 1);
				return itemName.c_str();
			}
		}
		return "ERROR";
	}
	// Every item weighs the same.
	int getItemWeight(int, int, int) const override { return weight; }
	int getDockedStation() const override { return docked; }
	KXInventory* getPlayerHold() const override { return &hold; }
	int getHoldFreeWeight() const override { return freeWeight; }
	KXInventory* getStationStorage(int station) const override
	{
		// A negative station, such as the default docked value -1, means no station.
		if (station < 0)
		{
			return nullptr;
		}
		// A storage is made on first request and kept, so repeated calls for one station return
		// the same inventory.
		auto& s = storage[station];
		if (!s)
		{
			s = std::make_unique<KXInventory>(nullptr, nullptr, nullptr, nullptr);
		}
		return s.get();
	}
	int addMissionShip(point3df pos, int bounty) override
	{
		// When freeSlots is used up, the call returns 0. Ids start at nextID (100), so by default
		// 0 never names a real spawn.
		if (freeSlots == 0)
		{
			return 0;
		}
		--freeSlots;
		spawns.push_back({pos, bounty, nextID, {}});
		return nextID++;
	}
	void addShipCargo(int shipID, int type, int subType, int id, int n) override
	{
		for (Spawn& s : spawns)
		{
			// Cargo goes to every spawn with that id; an unknown id is ignored.
			if (s.id == shipID)
			{
				s.cargo.push_back({type, subType, id, n});
			}
		}
	}
	int getNPCTypeFromString(const char* key) const override
	{
		// Only these two keys are known; any other key gives -1.
		return std::string(key) == "NPC_PIRATE" ? 2 : (std::string(key) == "NPC_GUARD" ? 3 : -1);
	}
	const char* getNPCTypeName(int type) const override
	{
		return type == 2 ? "Pirate" : (type == 3 ? "Guard" : "Unknown NPC");
	}
	KXMessageQueue* getMessageQueue() const override { return &bus; }
	KXWaypointManager* getWaypointManager() const override { return &waypoints; }

	// Sends a ship-destroyed message (or another type) and delivers it.
	void destroyShip(int id, int type = MESSAGE_SHIP_DESTROYED)
	{
		// The message carries the id as one int block. process(0.0f) delivers it before this
		// returns.
		KXMessage* m = bus.getFreeMessage();
		m->setType(type);
		m->addBlock(&id, M_INT, 1);
		bus.sendMessage(m);
		bus.process(0.0f);
	}
	void addCatalogueItem(const std::string& keyAndName, int type, int subType, int id)
	{
		// A repeated key overwrites the earlier entry.
		catalogue[keyAndName] = {type, subType, id};
	}

	unsigned int now = 0;
	int credits = 0;
	int system = 5;
	int nearby = 9;
	float radius = 1000.0f;
	float safety = 0.25f;
	int weight = 1;
	int docked = -1;
	int freeWeight = 1000;
	int freeSlots = 1000;
	int nextID = 100;
	std::vector<Spawn> spawns;
	mutable std::vector<int> nearbyAsked;
	mutable KXInventory hold;
	mutable std::map<int, std::unique_ptr<KXInventory>> storage;
	mutable KXMessageQueue bus;
	mutable KXWaypointManager waypoints;

private:
	std::map<std::string, std::vector<int>> catalogue;
	mutable std::map<int, std::string> names;
	mutable std::string itemName;
};
