// KXHitManager.cpp
// The four hit passes of a frame: shots, beams, missiles, and ships against
// asteroids.
#include "KXHitManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXAsteroidManager.h"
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
// White marks hits on ships, junk and stations, and shot hits on asteroids. Orange is used only
// where a beam cuts on an asteroid.
const color WHITE = {1.0f, 1.0f, 1.0f, 1.0f};
const color ORANGE = {1.0f, 0.541f, 0.0f, 1.0f};
// The explosion type and size that explodeMissile passes to addExplosion at the missile's
// position.
const int MISSILE_EXPLOSION = 2;
const float MISSILE_EXPLOSION_SIZE = 4.0f;
// The crash sound falls off as 1 / max(1, d / 5) and stops at d / 5 = 200.
const float SOUND_DIVISOR = 5.0f;
// Worked example: a crash 500 units from slot 0 gives d = 100 and volume 0.01. At 20 units, d = 4
// and volume is 0.25. Within 5 units it plays at full volume. At 1000 units or more it plays
// nothing.
const float SOUND_CUTOFF = 200.0f;
// Converts the glancing angle in beamCutLength from degrees to radians for std::cos.
const float BEAM_PI = 3.1415927f;

// The x-z box of a segment (or of a point), widened by a little slack so that
// rounding never lets it turn away a target that the exact test would take.
// The exact tests run only for targets whose circle reaches the box, so every
// scan keeps its results and its order.
struct Span
{
	// The slack grows with the size of the coordinates. For endpoints at x,z = (100, 50) and (300,
	// -50), slack = 1e-3 + 1e-5 * 500 = 0.006.
	Span(point3df a, point3df b)
		: minX(std::min(a.x, b.x))
		, maxX(std::max(a.x, b.x))
		, minZ(std::min(a.z, b.z))
		, maxZ(std::max(a.z, b.z))
		, slack(1e-3f + 1e-5f * (std::fabs(a.x) + std::fabs(a.z) + std::fabs(b.x) + std::fabs(b.z)))
	{
	}
	// A point gives a box of zero width, so mayReach becomes a slack-widened square test around
	// the point ahead of plain distance checks.
	explicit Span(point3df p)
		: Span(p, p)
	{
	}

	// False only when the circle (c, r) surely lies clear of the segment.
	bool mayReach(point3df c, float r) const
	{
		// Scaling r by 1.0001 adds margin for rounding in the radius itself, on top of the
		// coordinate slack.
		float reach = r * 1.0001f + slack;
		// The circle's bounding square, grown by reach, must overlap the box on both x and z.
		// Height plays no part, so this can only let through more targets than an exact test
		// would.
		return c.x + reach >= minX && c.x - reach <= maxX && c.z + reach >= minZ && c.z - reach <= maxZ;
	}

	float minX, maxX, minZ, maxZ, slack;
};

// The segment a-b touches the circle (c, r) (x-z plane).
bool touches(point3df c, float r, point3df a, point3df b)
{
	// The box check is cheap, so circleSegmentIntersect runs only for circles that may reach the
	// segment.
	return Span(a, b).mayReach(c, r) && circleSegmentIntersect(c, r, a, b);
}
} // namespace

// audio and crash_sound are fixed here. Without a config manager or audio manager, audio stays
// null, crash_sound is the all-ones unsigned value, and playCrash returns at once.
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

// The junk, missile, explosion and physics managers are fetched again each frame and are null
// without a game manager. The passes run in a fixed order, and each sees what earlier ones
// changed: an asteroid a shot has brought below 1 HP is skipped by beams, missiles and crashes.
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

// Only a live, undocked slot whose ship ID differs from the projectile's owner can be hit, so a
// ship never hits itself.
bool KXHitManager::canHit(int slot, int owner) const
{
	return ships->isShipActive(slot) && !ships->isShipDocked(slot) && ships->getShipID(slot) != owner;
}

// The asteroids member comes first; otherwise the game manager is asked on each call. A field with
// no asteroids yields null, so every asteroid pass returns early.
KXAsteroidSectors* KXHitManager::belt() const
{
	KXAsteroidSectors* field = asteroids;
	if (!field && getGameManager())
	{
		field = getGameManager()->getAsteroidManager();
	}
	return field && field->getNumAsteroids() > 0 ? field : nullptr;
}

void KXHitManager::spark(point3df p, float heading, color c) const
{
	if (particles)
	{
		// The spark's direction is the projectile's heading turned by 180 degrees.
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
	// These arrays are indexed by shot slot up to getMaxShots; slots not marked live are skipped.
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
		// a is the shot's place before its last update and b its current place, so a target
		// crossed between updates is still found.
		point3df a = prev[n], b = pos[n];
		shotHitsShip(n, p, a, b);
		shotHitsJunk(n, p, a, b);
		shotHitsAsteroids(n, p, b);
		shotHitsStation(n, p, b);
	}
}

void KXHitManager::shotHitsShip(int n, const Projectile& p, point3df a, point3df b)
{
	// Shots whose owner is 0 are never tested against ships.
	if (p.owner == 0 || !ships)
	{
		return;
	}
	Span span(a, b);
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		const VYXObject* ship = ships->getShipObject(slot);
		if (!ship)
		{
			continue;
		}
		point3df c = *ship->getPos();
		float r = ships->getShipHitRadius(slot);
		// Filters run cheapest first: box, then liveness and ownership, then the exact segment
		// test. The first slot that passes takes all the damage and ends the scan, so the lower
		// slot wins where ships overlap.
		if (span.mayReach(c, r) && canHit(slot, p.owner) && circleSegmentIntersect(c, r, a, b))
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
	// Only the lowest-indexed junk item on the segment is hit.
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
	// Against asteroids only the shot's current point b is tested, not the segment it travelled.
	Span at(b);
	float sectorSize = field->getSectorSize();
	int perSector = field->getAsteroidsPerSector();
	for (int s = 0; s < field->getNumSectors(); s++)
	{
		point3df centre = field->getSectorPos(s);
		// A sector is searched only when b lies strictly within sectorSize of its centre.
		if (!at.mayReach(centre, sectorSize) || !(distance(b, centre) < sectorSize))
		{
			continue;
		}
		// At most one asteroid per sector.
		for (int j = 0; j < perSector; j++)
		{
			point3df rock = field->getSectorAsteroidPos(s, j);
			float size = field->getSectorAsteroidSize(s, j);
			if (at.mayReach(rock, size) && field->getSectorAsteroidHP(s, j) >= 1 && distance(b, rock) < size)
			{
				field->hitSectorAsteroid(s, j, p.damage, p.owner);
				spark(b, p.heading, WHITE);
				shots->setShotInactive(n);
				// This leaves only the current sector; the outer loop goes on to the remaining
				// sectors.
				break;
			}
		}
	}
}

void KXHitManager::shotHitsStation(int n, const Projectile& p, point3df b)
{
	// A station takes no damage here; the shot just sparks and is stopped.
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
	Span span(a, b);
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		if (!junk->getItemActive(i))
		{
			continue;
		}
		// Every active item's engine object is dereferenced without a null check.
		point3df c = *junk->getItemObject(i)->getPos();
		float r = junk->getItemRadius(i);
		if (span.mayReach(c, r) && circleSegmentIntersect(c, r, a, b))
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
	Span at(p);
	for (int st = 0; st < stations->getNumStations(); st++)
	{
		const VYXObject* station = stations->getStation(st);
		float reach = stations->getMaxRadius(st);
		// The test has three stages: box, distance to the station's centre at most getMaxRadius,
		// then the station's own checkPointHit. The first station passing all three is returned.
		if (station && at.mayReach(*station->getPos(), reach) && distance(*station->getPos(), p) <= reach &&
			stations->checkPointHit(st, p))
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
	// q is the beam's point nearest the target's centre. a is the angle at s between the line to
	// the centre and the line along the beam.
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
	// Subtracting r gives the distance from s to the target's surface along the line to its
	// centre. Dividing by cos(a) stretches it toward the length along the beam. For example, a
	// centre 10 away with radius 2 at a = 60 degrees gives 8 / 0.5 = 16, when 60 is under
	// BEAM_CORRECTION_LIMIT.
	float l = distance(s, c) - r;
	// At or past the limit, the straight distance is used uncorrected. The final max clamps to 0
	// when s lies inside the circle.
	if (std::fabs(a) < BEAM_CORRECTION_LIMIT)
	{
		l = l / std::cos(a * BEAM_PI / 180.0f);
	}
	return std::max(l, 0.0f);
}

int KXHitManager::cutBeam(int n, BeamState& beam, point3df c, float r)
{
	// The beam manager shortens the beam, and the new end is read back so later targets are tested
	// against the shorter segment. The accumulated damage returned is applied by the caller only
	// when it is positive.
	beams->setBeamLength(n, beamCutLength(beam.start, beam.end, c, r));
	beam.end = beams->getBeamEnd(n);
	beam.hit = true;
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
		// Each active beam is tracked through a BeamState copy that the four passes share. Each
		// pass may shorten beam.end for the passes after it.
		BeamState beam = {beams->getBeamOwner(n), beams->getBeamAngle(n), beams->getBeamStart(n), beams->getBeamEnd(n),
						  false};
		beamHitsShips(n, beam);
		beamHitsJunk(n, beam);
		beamHitsAsteroids(n, beam);
		beamHitsStations(n, beam);
		// The hit flag is stored even when false, so it reflects only this frame's cuts.
		beams->setBeamHit(n, beam.hit);
	}
}

void KXHitManager::beamHitsShips(int n, BeamState& beam)
{
	if (beam.owner == 0 || !ships)
	{
		return;
	}
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		const VYXObject* ship = ships->getShipObject(slot);
		if (!ship)
		{
			continue;
		}
		point3df c = *ship->getPos();
		float r = ships->getShipHitRadius(slot);
		// Unlike a shot, a beam keeps scanning after a hit: every later ship it still touches cuts
		// it again.
		if (touches(c, r, beam.start, beam.end) && canHit(slot, beam.owner))
		{
			int g = cutBeam(n, beam, c, r);
			if (g > 0)
			{
				ships->hitShip(slot, g, beam.owner, getAngleY(c, beam.end) - 180.0f);
				spark(beam.end, beam.heading, WHITE);
			}
		}
	}
}

void KXHitManager::beamHitsJunk(int n, BeamState& beam)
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
		if (touches(c, r, beam.start, beam.end))
		{
			int g = cutBeam(n, beam, c, r);
			if (g > 0)
			{
				junk->hitItem(i, g);
				spark(beam.end, beam.heading, WHITE);
			}
		}
	}
}

void KXHitManager::beamHitsAsteroids(int n, BeamState& beam)
{
	KXAsteroidSectors* field = belt();
	if (!field)
	{
		return;
	}
	float sectorSize = field->getSectorSize();
	int perSector = field->getAsteroidsPerSector();
	for (int s = 0; s < field->getNumSectors(); s++)
	{
		// A sector is skipped when the beam segment does not touch the circle of radius sectorSize
		// around the sector's centre.
		if (!touches(field->getSectorPos(s), sectorSize, beam.start, beam.end))
		{
			continue;
		}
		for (int j = 0; j < perSector; j++)
		{
			point3df c = field->getSectorAsteroidPos(s, j);
			float r = field->getSectorAsteroidSize(s, j);
			if (touches(c, r, beam.start, beam.end) && field->getSectorAsteroidHP(s, j) >= 1)
			{
				int g = cutBeam(n, beam, c, r);
				if (g > 0)
				{
					field->hitSectorAsteroid(s, j, g, beam.owner);
					spark(beam.end, beam.heading, ORANGE);
				}
			}
		}
	}
}

void KXHitManager::beamHitsStations(int n, BeamState& beam)
{
	if (!stations)
	{
		return;
	}
	for (int st = 0; st < stations->getNumStations(); st++)
	{
		const VYXObject* station = stations->getStation(st);
		if (!station || !touches(*station->getPos(), stations->getMaxRadius(st), beam.start, beam.end))
		{
			continue;
		}
		point3df cross = {0.0f, 1.0f, 0.0f};
		if (stations->checkSegmentHit(st, beam.start, beam.end, &cross))
		{
			// A station cuts the beam to its crossing point rather than to a circle's edge.
			beams->setBeamLength(n, distance(beam.start, cross));
			beam.end = beams->getBeamEnd(n);
			beam.hit = true;
			// The station absorbs the damage; collecting it keeps the beam
			// from hoarding it.
			if (beams->getBeamAccumDamage(n) > 0)
			{
				spark(beam.end, beam.heading, WHITE);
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
		// Missiles carry no heading; their passes make no sparks.
		Projectile p = {owners[n], missiles->getMissileDamage(n), 0.0f};
		point3df m = pos[n];
		missileHitsShip(n, p, m);
		missileHitsJunk(n, p, m);
		missileHitsAsteroids(n, p, m);
		missileHitsStation(n, m);
	}
}

// Every missile hit ends here. The missile is deactivated even when there is no explosion manager
// to show a blast.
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
	// A hit means the distance between centres is at most the missile's hit radius plus the
	// ship's. With reach 2 and ship radius 5, a distance of exactly 7 counts.
	float reach = missiles->getMissileHitRadius();
	Span at(m);
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		const VYXObject* ship = ships->getShipObject(slot);
		if (!ship)
		{
			continue;
		}
		point3df c = *ship->getPos();
		float touch = reach + ships->getShipHitRadius(slot);
		if (at.mayReach(c, touch) && canHit(slot, p.owner) && touch >= distance(m, c))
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
	Span at(m);
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		if (!junk->getItemActive(i))
		{
			continue;
		}
		point3df c = *junk->getItemObject(i)->getPos();
		float touch = reach + junk->getItemRadius(i);
		if (at.mayReach(c, touch) && touch >= distance(m, c))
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
	Span at(m);
	float sectorSize = field->getSectorSize();
	int perSector = field->getAsteroidsPerSector();
	for (int s = 0; s < field->getNumSectors(); s++)
	{
		point3df centre = field->getSectorPos(s);
		if (!at.mayReach(centre, sectorSize) || !(distance(m, centre) < sectorSize))
		{
			continue;
		}
		for (int j = 0; j < perSector; j++)
		{
			// Strictly nearer, unlike ships and junk.
			point3df rock = field->getSectorAsteroidPos(s, j);
			float touch = reach + field->getSectorAsteroidSize(s, j);
			// With reach 2 and rock size 3, a distance of exactly 5 misses, while 4.99 hits.
			if (at.mayReach(rock, touch) && field->getSectorAsteroidHP(s, j) >= 1 && touch > distance(m, rock))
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
	// Each live, undocked ship with an engine object is tested against the asteroids of every
	// sector whose centre it lies strictly within sectorSize of.
	for (int slot = 0; slot < ships->getNumShips(); slot++)
	{
		if (!ships->isShipActive(slot) || ships->isShipDocked(slot))
		{
			continue;
		}
		VYXObject* ship = ships->getShipObject(slot);
		if (!ship)
		{
			continue;
		}
		int perSector = field->getAsteroidsPerSector();
		for (int s = 0; s < field->getNumSectors(); s++)
		{
			point3df centre = field->getSectorPos(s);
			if (!Span(*ship->getPos()).mayReach(centre, sectorSize) ||
				!(distance(*ship->getPos(), centre) < sectorSize))
			{
				continue;
			}
			for (int j = 0; j < perSector; j++)
			{
				// A crash moves the ship, so its place is read afresh for each rock.
				point3df a = field->getSectorAsteroidPos(s, j);
				float z = field->getSectorAsteroidSize(s, j);
				float touch = ships->getShipHitRadius(slot) + z;
				if (Span(*ship->getPos()).mayReach(a, touch) && field->getSectorAsteroidHP(s, j) >= 1 &&
					touch >= distance(*ship->getPos(), a))
				{
					// One ship can crash into several rocks in a frame, each crash starting from
					// where the last one left it.
					crash(slot, ship, a, z);
				}
			}
		}
	}
}

void KXHitManager::crash(int slot, VYXObject* ship, point3df a, float z)
{
	// p is the ship's place before the bounce; the damage angle and the bounce normal both come
	// from it.
	point3df p = *ship->getPos();
	// A body without a speed limit (or no body at all) crashes harmlessly.
	float limit = physics ? physics->getObjectMaxVelocity(ship) : 0.0f;
	// Damage scales with the fraction of top speed. At half the maximum velocity, f = 0.5 and the
	// ship takes CRASH_DAMAGE * 0.5, truncated to an int, with owner 0.
	float f = limit > 0.0f ? physics->getObjectVelocityLength(ship) / limit : 0.0f;
	ships->hitShip(slot, static_cast<int>(CRASH_DAMAGE * f), 0, getAngleY(p, a) - 180.0f);
	// The crash sound plays only when the ship's shields are at or below zero after this hit.
	if (ships->getShipShields(slot) <= 0)
	{
		playCrash(p);
	}
	// n is the unit vector from the asteroid's centre to the ship.
	point3df n = normal3d(p - a);
	if (physics)
	{
		point3df v = physics->getObjectVelocity(ship);
		// Reflects the velocity about the plane with normal n, then scales it by CRASH_BOUNCE. For
		// v = (0,0,-10) and n = (0,0,1), n·v = -10 and the reflection is (0,0,10).
		physics->setObjectVelocity(ship, (v - n * (2.0f * dot(n, v))) * CRASH_BOUNCE);
	}
	// Moves the ship's centre along n to hit radius plus rock size plus CRASH_CLEARANCE from the
	// rock's centre.
	ship->setPos(a + n * (CRASH_CLEARANCE + ships->getShipHitRadius(slot) + z));
	if (physics)
	{
		// Called after setPos so the physics body takes up the ship's new place.
		physics->updateObjectPosition(ship);
	}
}

void KXHitManager::playCrash(point3df at) const
{
	// Distance, and so volume, is measured from slot 0's object; without it nothing plays.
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
