// KXHitManager.cpp
// The four hit passes of a frame: shots, beams, missiles, and ships against
// asteroids.
#include "KXHitManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXAsteroidSectors.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXShipSlots.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStationHitboxes.h"
#include "OpenAL/COAL.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHParticleManager.h"

#include <algorithm>
#include <cmath>

namespace
{
const color WHITE = {1.0f, 1.0f, 1.0f, 1.0f};
const color ORANGE = {1.0f, 0.541f, 0.0f, 1.0f};
const int MISSILE_EXPLOSION = 2;
const float MISSILE_EXPLOSION_SIZE = 4.0f;
// The crash sound falls off as 1 / max(1, d / 5) and stops at d / 5 = 200.
const float SOUND_DIVISOR = 5.0f;
const float SOUND_CUTOFF = 200.0f;
const float BEAM_PI = 3.1415927f;
} // namespace

KXHitManager::KXHitManager(KXShotManager* shots_in, KXBeamManager* beams_in, KXShipSlots* ships_in,
						   ZPHParticleManager* particles_in)
	: audio(getConfigManager() ? getConfigManager()->getAudioManager() : nullptr)
	, ships(ships_in)
	, shots(shots_in)
	, beams(beams_in)
	, particles(particles_in)
	, crash_sound(audio ? audio->getNamedSound("crash") : static_cast<unsigned int>(-1))
{
}

void KXHitManager::check()
{
	KXGameManager* game = getGameManager();
	junk = game ? game->getSpaceJunkManager() : nullptr;
	missiles = game ? game->getMissileManager() : nullptr;
	explosions = game ? game->getExplosionManager() : nullptr;
	physics = game ? game->getPhysicsManager() : nullptr;
	checkShots();
	checkBeams();
	checkMissiles();
	checkShipsAgainstAsteroids();
}

bool KXHitManager::canHit(int slot, int owner) const
{
	return ships->isShipActive(slot) && !ships->isShipDocked(slot) && ships->getShipID(slot) != owner;
}

KXAsteroidSectors* KXHitManager::belt() const
{
	return asteroids && asteroids->getNumAsteroids() > 0 ? asteroids : nullptr;
}

void KXHitManager::spark(point3df p, float heading, color c) const
{
	if (particles)
	{
		particles->particleHitMacro(p, heading - 180.0f, SPARK_SPEED, c, SPARK_LENGTH);
	}
}

// ---- Shots: the segment each moved along in its last update.

void KXHitManager::checkShots()
{
	if (!shots)
	{
		return;
	}
	const bool* live = shots->getActive();
	const point3df* pos = shots->getShots();
	const point3df* prev = shots->getPreviousShots();
	const int* owners = shots->getShotOwners();
	for (int n = 0; n < shots->getMaxShots(); n++)
	{
		if (!live[n])
		{
			continue;
		}
		Projectile p = {owners[n], shots->getShotDamage(n), shots->getShotAngle(n)};
		point3df a = prev[n], b = pos[n];
		shotHitsShip(n, p, a, b);
		shotHitsJunk(n, p, a, b);
		shotHitsAsteroids(n, p, b);
		shotHitsStation(n, p, b);
	}
}

void KXHitManager::shotHitsShip(int n, const Projectile& p, point3df a, point3df b)
{
	if (p.owner == 0 || !ships)
	{
		return;
	}
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		if (!canHit(slot, p.owner))
		{
			continue;
		}
		point3df c = *ships->getShipObject(slot)->getPos();
		if (circleSegmentIntersect(c, ships->getShipHitRadius(slot), a, b))
		{
			ships->hitShip(slot, p.damage, p.owner, getAngleY(c, b) - 180.0f);
			spark(b, p.heading, WHITE);
			shots->setShotInactive(n);
			return;
		}
	}
}

void KXHitManager::shotHitsJunk(int n, const Projectile& p, point3df a, point3df b)
{
	int i = junkOnSegment(a, b);
	if (i >= 0)
	{
		junk->hitItem(i, p.damage);
		// The spark shows where the shot came from.
		spark(a, p.heading, WHITE);
		shots->setShotInactive(n);
	}
}

void KXHitManager::shotHitsAsteroids(int n, const Projectile& p, point3df b)
{
	KXAsteroidSectors* field = belt();
	if (!field)
	{
		return;
	}
	float sectorSize = field->getSectorSize();
	for (int s = 0; s < field->getNumSectors(); s++)
	{
		if (!(distance(b, field->getSectorPos(s)) < sectorSize))
		{
			continue;
		}
		// At most one asteroid per sector.
		for (int j = 0; j < field->getAsteroidsPerSector(); j++)
		{
			if (field->getSectorAsteroidHP(s, j) >= 1 &&
				distance(b, field->getSectorAsteroidPos(s, j)) < field->getSectorAsteroidSize(s, j))
			{
				field->hitSectorAsteroid(s, j, p.damage, p.owner);
				spark(b, p.heading, WHITE);
				shots->setShotInactive(n);
				break;
			}
		}
	}
}

void KXHitManager::shotHitsStation(int n, const Projectile& p, point3df b)
{
	if (stationAt(b) >= 0)
	{
		spark(b, p.heading, WHITE);
		shots->setShotInactive(n);
	}
}

int KXHitManager::junkOnSegment(point3df a, point3df b) const
{
	if (!junk)
	{
		return -1;
	}
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		if (junk->getItemActive(i) &&
			circleSegmentIntersect(*junk->getItemObject(i)->getPos(), junk->getItemRadius(i), a, b))
		{
			return i;
		}
	}
	return -1;
}

int KXHitManager::stationAt(point3df p) const
{
	if (!stations)
	{
		return -1;
	}
	for (int st = 0; st < stations->getNumStations(); st++)
	{
		const VYXObject* station = stations->getStation(st);
		if (station && distance(*station->getPos(), p) <= stations->getMaxRadius(st) && stations->checkPointHit(st, p))
		{
			return st;
		}
	}
	return -1;
}

// ---- Beams: cut at every target they touch, in group order; a later, nearer
// target cuts again, and the first cut of a frame usually collects the damage.

float KXHitManager::beamCutLength(point3df s, point3df e, point3df c, float r)
{
	point3df q = getPointOnSegmentClosestToPoint(c, s, e);
	float a = getAngleY(c, s) - getAngleY(q, s);
	// Both headings lie in [0, 360): a beam across the 0/360 seam would
	// otherwise see a glancing angle near 360 and go uncorrected.
	if (a > 180.0f)
	{
		a -= 360.0f;
	}
	else if (a < -180.0f)
	{
		a += 360.0f;
	}
	float l = distance(s, c) - r;
	if (std::fabs(a) < BEAM_CORRECTION_LIMIT)
	{
		l = l / std::cos(a * BEAM_PI / 180.0f);
	}
	return std::max(l, 0.0f);
}

int KXHitManager::cutBeam(int n, point3df c, float r)
{
	beams->setBeamLength(n, beamCutLength(beams->getBeamStart(n), beams->getBeamEnd(n), c, r));
	return beams->getBeamAccumDamage(n);
}

void KXHitManager::checkBeams()
{
	if (!beams)
	{
		return;
	}
	for (int n = 0; n < beams->getNumBeams(); n++)
	{
		if (!beams->beamIsActive(n))
		{
			continue;
		}
		Projectile p = {beams->getBeamOwner(n), 0, beams->getBeamAngle(n)};
		bool hit = false;
		beamHitsShips(n, p, hit);
		beamHitsJunk(n, p, hit);
		beamHitsAsteroids(n, p, hit);
		beamHitsStations(n, p, hit);
		beams->setBeamHit(n, hit);
	}
}

void KXHitManager::beamHitsShips(int n, const Projectile& p, bool& hit)
{
	if (p.owner == 0 || !ships)
	{
		return;
	}
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		if (!canHit(slot, p.owner))
		{
			continue;
		}
		point3df c = *ships->getShipObject(slot)->getPos();
		float r = ships->getShipHitRadius(slot);
		if (circleSegmentIntersect(c, r, beams->getBeamStart(n), beams->getBeamEnd(n)))
		{
			int g = cutBeam(n, c, r);
			hit = true;
			if (g > 0)
			{
				point3df e = beams->getBeamEnd(n);
				ships->hitShip(slot, g, p.owner, getAngleY(c, e) - 180.0f);
				spark(e, p.heading, WHITE);
			}
		}
	}
}

void KXHitManager::beamHitsJunk(int n, const Projectile& p, bool& hit)
{
	if (!junk)
	{
		return;
	}
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		if (!junk->getItemActive(i))
		{
			continue;
		}
		point3df c = *junk->getItemObject(i)->getPos();
		float r = junk->getItemRadius(i);
		if (circleSegmentIntersect(c, r, beams->getBeamStart(n), beams->getBeamEnd(n)))
		{
			int g = cutBeam(n, c, r);
			hit = true;
			if (g > 0)
			{
				junk->hitItem(i, g);
				spark(beams->getBeamEnd(n), p.heading, WHITE);
			}
		}
	}
}

void KXHitManager::beamHitsAsteroids(int n, const Projectile& p, bool& hit)
{
	KXAsteroidSectors* field = belt();
	if (!field)
	{
		return;
	}
	float sectorSize = field->getSectorSize();
	for (int s = 0; s < field->getNumSectors(); s++)
	{
		if (!circleSegmentIntersect(field->getSectorPos(s), sectorSize, beams->getBeamStart(n), beams->getBeamEnd(n)))
		{
			continue;
		}
		for (int j = 0; j < field->getAsteroidsPerSector(); j++)
		{
			if (field->getSectorAsteroidHP(s, j) < 1)
			{
				continue;
			}
			point3df c = field->getSectorAsteroidPos(s, j);
			float r = field->getSectorAsteroidSize(s, j);
			if (circleSegmentIntersect(c, r, beams->getBeamStart(n), beams->getBeamEnd(n)))
			{
				int g = cutBeam(n, c, r);
				hit = true;
				if (g > 0)
				{
					field->hitSectorAsteroid(s, j, g, p.owner);
					spark(beams->getBeamEnd(n), p.heading, ORANGE);
				}
			}
		}
	}
}

void KXHitManager::beamHitsStations(int n, const Projectile& p, bool& hit)
{
	if (!stations)
	{
		return;
	}
	for (int st = 0; st < stations->getNumStations(); st++)
	{
		const VYXObject* station = stations->getStation(st);
		point3df s = beams->getBeamStart(n);
		if (!station ||
			!circleSegmentIntersect(*station->getPos(), stations->getMaxRadius(st), s, beams->getBeamEnd(n)))
		{
			continue;
		}
		point3df cross = {0.0f, 1.0f, 0.0f};
		if (stations->checkSegmentHit(st, s, beams->getBeamEnd(n), &cross))
		{
			beams->setBeamLength(n, distance(s, cross));
			hit = true;
			// The station absorbs the damage; collecting it keeps the beam
			// from hoarding it.
			if (beams->getBeamAccumDamage(n) > 0)
			{
				spark(beams->getBeamEnd(n), p.heading, WHITE);
			}
		}
	}
}

// ---- Missiles: a hit when the missile's hit radius meets the target's.

void KXHitManager::checkMissiles()
{
	if (!missiles)
	{
		return;
	}
	const bool* live = missiles->getActive();
	const point3df* pos = missiles->getMissilePos();
	const int* owners = missiles->getOwners();
	for (int n = 0; n < missiles->getMaxMissiles(); n++)
	{
		if (!live[n])
		{
			continue;
		}
		Projectile p = {owners[n], missiles->getMissileDamage(n), 0.0f};
		point3df m = pos[n];
		missileHitsShip(n, p, m);
		missileHitsJunk(n, p, m);
		missileHitsAsteroids(n, p, m);
		missileHitsStation(n, m);
	}
}

void KXHitManager::explodeMissile(int n, point3df m)
{
	if (explosions)
	{
		explosions->addExplosion(MISSILE_EXPLOSION, MISSILE_EXPLOSION_SIZE, m.x, m.y, m.z);
	}
	missiles->deactivateMissile(n);
}

void KXHitManager::missileHitsShip(int n, const Projectile& p, point3df m)
{
	if (p.owner == 0 || !ships)
	{
		return;
	}
	float reach = missiles->getMissileHitRadius();
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		if (!canHit(slot, p.owner))
		{
			continue;
		}
		point3df c = *ships->getShipObject(slot)->getPos();
		if (reach + ships->getShipHitRadius(slot) >= distance(m, c))
		{
			ships->hitShip(slot, p.damage, p.owner, getAngleY(c, m) - 180.0f);
			explodeMissile(n, m);
			return;
		}
	}
}

void KXHitManager::missileHitsJunk(int n, const Projectile& p, point3df m)
{
	if (!junk)
	{
		return;
	}
	float reach = missiles->getMissileHitRadius();
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		if (junk->getItemActive(i) && reach + junk->getItemRadius(i) >= distance(m, *junk->getItemObject(i)->getPos()))
		{
			junk->hitItem(i, p.damage);
			explodeMissile(n, m);
			return;
		}
	}
}

void KXHitManager::missileHitsAsteroids(int n, const Projectile& p, point3df m)
{
	KXAsteroidSectors* field = belt();
	if (!field)
	{
		return;
	}
	float reach = missiles->getMissileHitRadius();
	float sectorSize = field->getSectorSize();
	for (int s = 0; s < field->getNumSectors(); s++)
	{
		if (!(distance(m, field->getSectorPos(s)) < sectorSize))
		{
			continue;
		}
		for (int j = 0; j < field->getAsteroidsPerSector(); j++)
		{
			// Strictly nearer, unlike ships and junk.
			if (field->getSectorAsteroidHP(s, j) >= 1 &&
				reach + field->getSectorAsteroidSize(s, j) > distance(m, field->getSectorAsteroidPos(s, j)))
			{
				field->hitSectorAsteroid(s, j, p.damage, p.owner);
				explodeMissile(n, m);
				break;
			}
		}
	}
}

void KXHitManager::missileHitsStation(int n, point3df m)
{
	if (stationAt(m) >= 0)
	{
		explodeMissile(n, m);
	}
}

// ---- Ships against asteroids: a crash damages and bounces the ship; the
// asteroid takes nothing.

void KXHitManager::checkShipsAgainstAsteroids()
{
	KXAsteroidSectors* field = belt();
	if (!field || !ships)
	{
		return;
	}
	float sectorSize = field->getSectorSize();
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		if (!ships->isShipActive(slot) || ships->isShipDocked(slot))
		{
			continue;
		}
		VYXObject* ship = ships->getShipObject(slot);
		for (int s = 0; s < field->getNumSectors(); s++)
		{
			if (!(distance(*ship->getPos(), field->getSectorPos(s)) < sectorSize))
			{
				continue;
			}
			for (int j = 0; j < field->getAsteroidsPerSector(); j++)
			{
				if (field->getSectorAsteroidHP(s, j) < 1)
				{
					continue;
				}
				point3df a = field->getSectorAsteroidPos(s, j);
				float z = field->getSectorAsteroidSize(s, j);
				if (ships->getShipHitRadius(slot) + z >= distance(*ship->getPos(), a))
				{
					crash(slot, ship, a, z);
				}
			}
		}
	}
}

void KXHitManager::crash(int slot, VYXObject* ship, point3df a, float z)
{
	point3df p = *ship->getPos();
	// A body without a speed limit (or no body at all) crashes harmlessly.
	float limit = physics ? physics->getObjectMaxVelocity(ship) : 0.0f;
	float f = limit > 0.0f ? physics->getObjectVelocityLength(ship) / limit : 0.0f;
	ships->hitShip(slot, static_cast<int>(CRASH_DAMAGE * f), 0, getAngleY(p, a) - 180.0f);
	if (ships->getShipShields(slot) <= 0)
	{
		playCrash(p);
	}
	point3df n = normal3d(p - a);
	if (physics)
	{
		point3df v = physics->getObjectVelocity(ship);
		physics->setObjectVelocity(ship, (v - n * (2.0f * dot(n, v))) * CRASH_BOUNCE);
	}
	ship->setPos(a + n * (CRASH_CLEARANCE + ships->getShipHitRadius(slot) + z));
	if (physics)
	{
		physics->updateObjectPosition(ship);
	}
}

void KXHitManager::playCrash(point3df at) const
{
	const VYXObject* player = ships->getShipObject(0);
	if (!audio || !player)
	{
		return;
	}
	float d = distance(*player->getPos(), at) / SOUND_DIVISOR;
	if (d < SOUND_CUTOFF)
	{
		audio->playSound(crash_sound, 1.0f, 1.0f / std::max(1.0f, d));
	}
}
