// FakeShipSlots.h
// Ships for the junk and hit-detection tests: plain slots with an engine
// object, a hit radius, shields, a hold counted in units and a record of the
// hits they took.
#pragma once

#include "KX/KXShipSlots.h"
#include "VYXObject.h"

#include <memory>
#include <string>
#include <vector>

class FakeShipSlots : public KXShipSlots
{
public:
	struct Hit
	{
		int slot, damage, attacker;
		float angle;
	};
	struct Ship
	{
		bool active = true;
		bool docked = false;
		int id = 0;
		float hitRadius = 2.0f;
		int shields = 100;
		// Units the hold still takes.
		int holdRoom = 1000;
		std::vector<int> held; // the amounts taken, in order
		std::unique_ptr<VYXObject> object = std::make_unique<VYXObject>();
	};

	// Appends a slot with that id at p and returns it.
	Ship& add(int id, point3df p, float hitRadius = 2.0f)
	{
		ships.emplace_back();
		Ship& s = ships.back();
		s.id = id;
		s.hitRadius = hitRadius;
		s.object->setPos(p);
		return s;
	}
	Ship& at(int slot) { return ships[slot]; }
	point3df pos(int slot) const { return *ships[slot].object->getPos(); }

	int getNumShips() const override { return static_cast<int>(ships.size()); }
	bool isShipActive(int slot) const override { return valid(slot) && ships[slot].active; }
	bool isShipDocked(int slot) const override { return !valid(slot) || ships[slot].docked; }
	int getShipID(int slot) const override { return valid(slot) ? ships[slot].id : 0; }
	VYXObject* getShipObject(int slot) const override { return valid(slot) ? ships[slot].object.get() : nullptr; }
	float getShipHitRadius(int slot) const override { return valid(slot) ? ships[slot].hitRadius : 0.0f; }
	int getShipShields(int slot) const override { return valid(slot) ? ships[slot].shields : 0; }
	void hitShip(int slot, int damage, int attacker, float angle) override
	{
		hits.push_back({slot, damage, attacker, angle});
		ships[slot].shields -= damage;
	}
	bool addHoldItem(int slot, int, int, int, int amount) override
	{
		if (amount > ships[slot].holdRoom)
		{
			return false;
		}
		ships[slot].holdRoom -= amount;
		ships[slot].held.push_back(amount);
		return true;
	}
	// Ore (type 2) of kind k is "Ore k", everything else "Cargo".
	const char* getHoldItemName(int, int type, int subType, int) const override
	{
		name = type == 2 ? "Ore " + std::to_string(subType) : "Cargo";
		return name.c_str();
	}

	std::vector<Ship> ships;
	std::vector<Hit> hits;

private:
	bool valid(int slot) const { return slot >= 0 && slot < getNumShips(); }
	mutable std::string name;
};
