// FakeBeltAndStation.h
// A small asteroid belt and a square station for the hit-detection tests:
// positions and sizes set by the test, queries counted, hits recorded.
#pragma once

#include "KX/KXAsteroidSectors.h"
#include "KX/KXStationHitboxes.h"
#include "VYXObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Sectors of up to PER_SECTOR asteroids; every query but getNumAsteroids is
// counted, so a test can tell that an empty belt was left alone.
class FakeBelt : public KXAsteroidSectors
{
public:
	static const int PER_SECTOR = 4;
	struct Rock
	{
		point3df pos;
		float size;
		int hp;
	};
	struct Hit
	{
		int sector, slot, hp, owner;
	};

	// Adds a sector centred at c and returns its index.
	int addSector(point3df c)
	{
		centres.push_back(c);
		rocks.emplace_back();
		return static_cast<int>(centres.size()) - 1;
	}
	void addRock(int sector, point3df p, float size, int hp = 100) { rocks[sector].push_back({p, size, hp}); }

	int getNumAsteroids() const override { return empty ? 0 : static_cast<int>(centres.size()) * PER_SECTOR; }
	int getNumSectors() const override { return count(static_cast<int>(centres.size())); }
	int getAsteroidsPerSector() const override { return count(PER_SECTOR); }
	float getSectorSize() const override { return count(sectorSize); }
	point3df getSectorPos(int s) const override { return count(centres[s]); }
	point3df getSectorAsteroidPos(int s, int j) const override
	{
		const Rock* r = rock(s, j);
		return count(r ? point3df{r->pos.x, 0.0f, r->pos.z} : point3df{0.0f, 0.0f, 0.0f});
	}
	float getSectorAsteroidSize(int s, int j) const override { return count(rock(s, j) ? rock(s, j)->size : 0.0f); }
	int getSectorAsteroidHP(int s, int j) const override { return count(rock(s, j) ? rock(s, j)->hp : 0); }
	void hitSectorAsteroid(int sec, int idx, int hp, int ownerID) override
	{
		++queries;
		hits.push_back({sec, idx, hp, ownerID});
		rocks[sec][idx].hp -= hp;
	}

	bool empty = false;
	float sectorSize = 100.0f;
	std::vector<point3df> centres;
	std::vector<std::vector<Rock>> rocks;
	std::vector<Hit> hits;
	mutable int queries = 0;

private:
	template <typename T> T count(T v) const
	{
		++queries;
		return v;
	}
	// Slots past the rocks a sector holds are empty (0 hit points).
	const Rock* rock(int s, int j) const
	{
		return s >= 0 && s < static_cast<int>(rocks.size()) && j >= 0 && j < static_cast<int>(rocks[s].size())
				   ? &rocks[s][j]
				   : nullptr;
	}
};

// One station with a square hitbox of half-side half around its object,
// unturned.
class FakeStation : public KXStationHitboxes
{
public:
	FakeStation(point3df p, float half_in, float maxRadius_in)
		: half(half_in)
		, maxRadius(maxRadius_in)
	{
		object.setPos(p);
	}

	int getNumStations() const override { return 1; }
	VYXObject* getStation(int i) const override { return i == 0 ? const_cast<VYXObject*>(&object) : nullptr; }
	float getMaxRadius(int i) const override { return i == 0 ? maxRadius : 0.0f; }
	bool checkPointHit(int station, point3df p) const override
	{
		point3df c = *object.getPos();
		return station == 0 && std::fabs(p.x - c.x) < half && std::fabs(p.z - c.z) < half;
	}
	// The entry into the square nearest start (slab clipping in x and z).
	bool checkSegmentHit(int station, point3df s, point3df e, point3df* hit) const override
	{
		point3df c = *object.getPos();
		float t0 = 0.0f, t1 = 1.0f;
		const float lo[2] = {c.x - half, c.z - half}, hi[2] = {c.x + half, c.z + half};
		const float from[2] = {s.x, s.z}, d[2] = {e.x - s.x, e.z - s.z};
		for (int k = 0; k < 2; k++)
		{
			if (d[k] == 0.0f)
			{
				if (from[k] < lo[k] || from[k] > hi[k])
				{
					return false;
				}
				continue;
			}
			float ta = (lo[k] - from[k]) / d[k], tb = (hi[k] - from[k]) / d[k];
			t0 = std::max(t0, std::min(ta, tb));
			t1 = std::min(t1, std::max(ta, tb));
		}
		if (station != 0 || t0 > t1)
		{
			return false;
		}
		hit->x = s.x + d[0] * t0;
		hit->z = s.z + d[1] * t0;
		return true;
	}

	VYXObject object;
	float half;
	float maxRadius;
};
