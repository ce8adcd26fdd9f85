// FakeHUDWorld.h
// A plain world for the HUD's tests: the player, ships, junk, asteroid
// sectors, bodies with moons and stations, each a bare engine object at a
// position, with flags the tests set directly.
#pragma once

#include "KX/KXHUDWorld.h"
#include "VYXObject.h"

#include <memory>
#include <vector>

// Every query checks its index first. An index out of range gives null, 0, false or -1, except
// isShipDocked (true) and getShip (otherShip for any slot above 0). The sectors, bodies and
// stations are hidden while systemPresent is false.
class FakeHUDWorld : public KXHUDWorld
{
public:
	struct Ship
	{
		bool active = true;
		bool docked = false;
		bool hostile = false;
		// The object is held through a pointer, so growing the vector moves the pointer but not
		// the object. Objects handed out earlier keep their addresses across later adds.
		std::unique_ptr<VYXObject> object = std::make_unique<VYXObject>();
	};
	struct Junk
	{
		bool active = true;
		int hp = 20;
		int maxHP = 20;
		std::unique_ptr<VYXObject> object = std::make_unique<VYXObject>();
	};
	struct Asteroid
	{
		point3df pos;
		int hp;
	};
	struct Sector
	{
		bool active = true;
		std::vector<Asteroid> asteroids;
	};
	struct Body
	{
		std::unique_ptr<VYXObject> object = std::make_unique<VYXObject>();
		std::vector<std::unique_ptr<VYXObject>> moons;
	};

	// Slot 0, the player, at the origin heading +z.
	FakeHUDWorld() { addShip({0.0f, 0.0f, 0.0f}); }

	// The reference points into the vector, and a later add may make it dangle. The object pointer
	// stays valid.
	Ship& addShip(point3df p, bool hostile = false)
	{
		ships.emplace_back();
		ships.back().object->setPos(p);
		ships.back().hostile = hostile;
		return ships.back();
	}
	Junk& addJunk(point3df p)
	{
		junk.emplace_back();
		junk.back().object->setPos(p);
		return junk.back();
	}
	Body& addBody(point3df p, std::vector<point3df> moons = {})
	{
		bodies.emplace_back();
		bodies.back().object->setPos(p);
		for (point3df m : moons)
		{
			bodies.back().moons.push_back(std::make_unique<VYXObject>());
			bodies.back().moons.back()->setPos(m);
		}
		return bodies.back();
	}
	void addStation(point3df p)
	{
		stations.push_back(std::make_unique<VYXObject>());
		stations.back()->setPos(p);
	}
	// Slot 0's object, even while playerPresent is false.
	VYXObject* player() const { return ships[0].object.get(); }

	KXShipObject* getPlayerShip() const override { return playerShip; }
	VYXObject* getPlayerObject() const override { return playerPresent ? player() : nullptr; }

	int getNumShips() const override { return static_cast<int>(ships.size()); }
	bool isShipActive(int s) const override { return ship(s) && ship(s)->active; }
	// An unknown slot counts as docked, while it counts as neither active nor hostile.
	bool isShipDocked(int s) const override { return !ship(s) || ship(s)->docked; }
	bool isShipHostile(int s) const override { return ship(s) && ship(s)->hostile; }
	// Slot 0 and negative slots give null. Every slot above 0, even past the last ship, gives the
	// one otherShip.
	KXShipObject* getShip(int s) const override { return s > 0 ? otherShip : nullptr; }
	VYXObject* getShipObject(int s) const override { return ship(s) ? ship(s)->object.get() : nullptr; }

	int getNumJunk() const override { return static_cast<int>(junk.size()); }
	bool isJunkActive(int i) const override { return item(i) && item(i)->active; }
	VYXObject* getJunkObject(int i) const override { return item(i) ? item(i)->object.get() : nullptr; }
	int getJunkHP(int i) const override { return item(i) ? item(i)->hp : 0; }
	int getJunkMaxHP(int i) const override { return item(i) ? item(i)->maxHP : 0; }
	// Every existing item has the same name.
	const char* getJunkName(int i) const override { return item(i) ? "Container" : nullptr; }

	bool hasSystem() const override { return systemPresent; }
	// Turning the system off hides sectors, bodies and stations, but not ships or junk.
	int getNumSectors() const override { return systemPresent ? static_cast<int>(sectors.size()) : 0; }
	int getAsteroidsPerSector() const override { return 4; }
	bool isSectorActive(int s) const override { return sector(s) && sector(s)->active; }
	// The index assumes four slots per sector. For example, sector 2, slot 1 gives 9.
	int getAsteroidIndex(int s, int j) const override { return asteroid(s, j) ? 4 * s + j : -1; }
	point3df getAsteroidPos(int s, int j) const override
	{
		return asteroid(s, j) ? asteroid(s, j)->pos : point3df{0.0f, 0.0f, 0.0f};
	}
	int getAsteroidHP(int s, int j) const override { return asteroid(s, j) ? asteroid(s, j)->hp : 0; }
	int getNumBodies() const override { return systemPresent ? static_cast<int>(bodies.size()) : 0; }
	int getNumMoons(int b) const override { return body(b) ? static_cast<int>(body(b)->moons.size()) : 0; }
	// A negative m gives the body itself, and 0 up to the moon count gives that moon. For example,
	// (0, -1) is body 0 and (0, 0) is its first moon.
	VYXObject* getBodyObject(int b, int m) const override
	{
		if (!body(b) || m >= static_cast<int>(body(b)->moons.size()))
		{
			return nullptr;
		}
		return m < 0 ? body(b)->object.get() : body(b)->moons[m].get();
	}
	int getNumStations() const override { return systemPresent ? static_cast<int>(stations.size()) : 0; }
	VYXObject* getStationObject(int k) const override
	{
		return systemPresent && k >= 0 && k < static_cast<int>(stations.size()) ? stations[k].get() : nullptr;
	}

	std::vector<Ship> ships;
	std::vector<Junk> junk;
	std::vector<Sector> sectors;
	std::vector<Body> bodies;
	std::vector<std::unique_ptr<VYXObject>> stations;
	bool systemPresent = true;
	bool playerPresent = true;
	// The player's ship, and the ship every other slot answers for (its hull,
	// shields and bounty); both borrowed, null unless a test sets them.
	KXShipObject* playerShip = nullptr;
	KXShipObject* otherShip = nullptr;

private:
	const Ship* ship(int s) const { return s >= 0 && s < static_cast<int>(ships.size()) ? &ships[s] : nullptr; }
	const Junk* item(int i) const { return i >= 0 && i < static_cast<int>(junk.size()) ? &junk[i] : nullptr; }
	const Sector* sector(int s) const
	{
		return systemPresent && s >= 0 && s < static_cast<int>(sectors.size()) ? &sectors[s] : nullptr;
	}
	const Asteroid* asteroid(int s, int j) const
	{
		const Sector* sec = sector(s);
		return sec && j >= 0 && j < static_cast<int>(sec->asteroids.size()) ? &sec->asteroids[j] : nullptr;
	}
	const Body* body(int b) const
	{
		return systemPresent && b >= 0 && b < static_cast<int>(bodies.size()) ? &bodies[b] : nullptr;
	}
};
