// KXShipAISteering.cpp
// The AI's steering blocks: flying to and away from a point, steering around
// obstacles, aiming and firing, attacking with fly-away passes, and leaving
// the system.
#include "KX/KXAsteroidManager.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "VYXObject.h"

#include <cmath>
#include <limits>

namespace
{
// An angle difference brought into -180 .. 180 by adding or taking 360 once.
float wrap180(float a)
{
	// Adds or takes 360 only once, so the result is in range only for inputs between -540 and 540:
	// 200 becomes -160, -190 becomes 170.
	if (a > 180.0f)
	{
		return a - 360.0f;
	}
	if (a < -180.0f)
	{
		return a + 360.0f;
	}
	return a;
}

float signOf(float v)
{
	// Returns 0 for 0, so a zero angle difference gives no turn.
	return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// The ship's nose as a unit vector.
point3df forwardOf(float yaw)
{
	// The +z unit vector turned about the y axis by the yaw, i.e. the direction the nose points.
	return rotate({0.0f, 0.0f, 1.0f}, vec_y, yaw);
}

// Weapon types of the gun database: shots travel, beams arrive at once.
const int GUN_PROJECTILE = 0;
const int GUN_BEAM = 1;

// Ranges of an attack: fire inside, break off inside, give up a pass beyond.
const float ATTACK_FIRE_RANGE = 750.0f;
// Inside this distance a fly-away pass starts.
const float ATTACK_BREAK_RANGE = 50.0f;
// Divided by the ship's top speed to give a pass's length in seconds.
const float FLY_AWAY_LENGTH = 250.0f;
// How far from the enemy the fly-away point lies.
const float FLY_AWAY_DISTANCE = 2000.0f;
// How far the fly-away point is turned aside from the line from the enemy back to this ship.
const float FLY_AWAY_ANGLE = 30.0f;
// Enemies this far away or more are not fled from.
const float FLEE_RANGE = 1000.0f;
// Inside this distance the flight evades even when the enemy is not firing.
const float FLEE_CLOSE = 250.0f;
} // namespace

// ---------------------------------------------------------------- world

KXStarSystem* KXShipAI::currentSystem()
{
	// Each link of the chain may be missing, and any missing link gives null.
	const KXGameManager* game = getGameManager();
	const KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	return systems ? systems->getCurrentSystem() : nullptr;
}

KXStationManager* KXShipAI::currentStations()
{
	const KXStarSystem* system = currentSystem();
	return system ? system->getStations() : nullptr;
}

KXAsteroidManager* KXShipAI::currentBelt()
{
	const KXStarSystem* system = currentSystem();
	return system ? system->getAsteroids() : nullptr;
}

KXSpaceJunkManager* KXShipAI::spaceJunk()
{
	const KXGameManager* game = getGameManager();
	return game ? game->getSpaceJunkManager() : nullptr;
}

point3df KXShipAI::shipPos() const
{
	const point3df* p = ship ? ship->getPos() : nullptr;
	// The origin stands in for a ship without a position, so callers get a value in every case.
	return p ? *p : point3df{0.0f, 0.0f, 0.0f};
}

float KXShipAI::shipYaw() const
{
	const VYXObject* o = ship ? ship->getShipObject() : nullptr;
	return o ? o->getAngle()->y : 0.0f;
}

int KXShipAI::nearestStation(float* d) const
{
	const KXStationManager* stations = currentStations();
	int best = -1;
	float bestD = 0.0f;
	const point3df me = shipPos();
	// Keeps the first station at the smallest distance; null station objects are skipped. Without
	// stations, *d is 0 and the result is -1.
	for (int i = 0; stations && i < stations->getNumStations(); i++)
	{
		const VYXObject* o = stations->getStation(i);
		const float di = o ? distance(me, *o->getPos()) : 0.0f;
		if (o && (best < 0 || di < bestD))
		{
			best = i;
			bestD = di;
		}
	}
	if (d)
	{
		*d = bestD;
	}
	return best;
}

bool KXShipAI::isHoldFull() const
{
	const KXShipInventoryManager* hold = ship ? ship->getInventory() : nullptr;
	if (!hold)
	{
		return false;
	}
	// Full once the free weight is at most a quarter of the maximum: with a 1000 kg hold, 250 kg
	// free counts as full and 251 kg does not.
	return static_cast<float>(hold->getFreeWeight()) <= static_cast<float>(hold->getMaxWeight()) / 4.0f;
}

// ---------------------------------------------------------------- controls

void KXShipAI::setTurn(float v)
{
	// Turning, boosting and all-stop are withheld while the ship's controls are disabled; thrust
	// and guns are passed on regardless.
	if (ship && !ship->isControlsDisabled())
	{
		ship->turnShipExternal(v);
	}
}

void KXShipAI::setThrust(float t)
{
	if (ship)
	{
		ship->setThrust(t);
	}
}

void KXShipAI::setBoost(bool b)
{
	if (ship && !ship->isControlsDisabled())
	{
		ship->setBoosting(b);
	}
}

void KXShipAI::allStop()
{
	if (ship && !ship->isControlsDisabled())
	{
		ship->setAllStop();
	}
}

void KXShipAI::setGuns(bool b)
{
	if (ship)
	{
		ship->fireGuns(b);
	}
}

// ---------------------------------------------------------------- steering

float KXShipAI::getAngleDelta(point3df pos) const
{
	// The signed turn still needed to face pos: positive when the bearing is larger than the yaw.
	return wrap180(getAngleY(pos, shipPos()) - shipYaw());
}

void KXShipAI::flyToPosition(point3df pos, float safeRadius, float thrustAngle, bool hardTurning)
{
	if (!ship)
	{
		return;
	}
	// Records the target for avoidObstacles, which does nothing until a destination is set.
	destination = pos;
	destinationSet = true;
	const point3df me = shipPos();
	const float angle = getAngleY(pos, me);
	turnToAngle = angle;
	const float yaw = shipYaw();
	float motion = yaw;
	// The direction of motion, used to tell whether the ship drifts away from the point; a ship at
	// rest moves along its nose.
	if (ship->getCurVelocity() > 0.0f)
	{
		motion = getAngleY(me + ship->getCurVelocityVector(), me);
	}
	const float angleDelta = wrap180(angle - yaw);
	const float thrustAngleDelta = wrap180(angle - motion);
	const float absAngle = std::fabs(angleDelta);
	const float absThrust = std::fabs(thrustAngleDelta);
	const float d = distance(me, pos);
	// Far from the point the turn eases off over the last 25 degrees, near it over the last 5.
	const float ease = d > 900.0f ? 25.0f : 5.0f;

	// Thrust is zeroed first and set again below only when the nose points close enough.
	setThrust(0.0f);
	float intensity = 1.0f;
	if (absAngle < ease && !hardTurning)
	{
		// Square-root easing: 4 degrees off with ease 5 turns at sqrt(0.8), about 0.89;
		// hardTurning always turns at full rate.
		intensity = std::sqrt(absAngle / ease);
	}
	// A positive difference gives a negative turn, which raises the yaw toward the bearing, as the
	// class comment says a positive turn lowers it.
	setTurn(angleDelta == 0.0f ? 0.0f : -signOf(angleDelta) * intensity);
	// Boost is dropped inside 500 units so the ship can slow in time.
	if (ship->getBoosting() && d < 500.0f)
	{
		setBoost(false);
	}
	// Moving away from the point: brake first.
	if (absThrust > 90.0f)
	{
		allStop();
	}
	// Thrusts only while the nose is within thrustAngle of the point; boost engages on legs over
	// 1000.
	if (absAngle <= thrustAngle)
	{
		if (d > 1000.0f && !ship->getBoosting())
		{
			setBoost(true);
		}
		if (d > safeRadius && absThrust < 90.0f)
		{
			// Thrust falls off with the error: thrustAngle 5 and 1 degree off give sqrt(0.8),
			// about 0.89.
			setThrust(std::sqrt(1.0f - absAngle / thrustAngle));
		}
		else if (d < safeRadius)
		{
			setThrust(0.0f);
			allStop();
		}
	}
	else if (absAngle > 30.0f && ship->getBoosting())
	{
		setBoost(false);
	}
}

void KXShipAI::fleeFromPosition(point3df pos, float thrustAngle, bool evading, float seconds)
{
	if (!ship)
	{
		return;
	}
	const point3df me = shipPos();
	const float yaw = shipYaw();
	destinationSet = true;
	// The destination becomes a point ahead along the nose, five times the current speed away, so
	// avoidObstacles checks the flight path.
	destination = me + forwardOf(yaw) * (ship->getCurVelocity() * 5.0f);
	// Faces straight away from pos; the angle is not wrapped, which is why the turn direction
	// below checks both sides of 180.
	float angle = getAngleY(pos, me) - 180.0f;
	if (evading)
	{
		angle += evasionAngle;
		// The weave grows by the ship's turn rate times the seconds given: at 60 degrees a second
		// and 0.5 s it moves 30 degrees a call, reversing at 90 either side.
		evasionAngle += evasionDir * seconds * ship->getMaxTurnRate();
		if (std::fabs(evasionAngle) > 90.0f)
		{
			evasionAngle = 90.0f * evasionDir;
			evasionDir = -evasionDir;
		}
	}
	turnToAngle = angle;
	const float delta = std::fabs(angle - yaw);
	setThrust(0.0f);
	float turn = 0.0f;
	if (delta != 0.0f)
	{
		float dir = -1.0f;
		// Turns the short way round: a larger target angle within 180 degrees gives -1, which
		// raises the yaw; beyond 180 the other way is shorter.
		if (angle > yaw)
		{
			dir = delta < 180.0f ? -1.0f : 1.0f;
		}
		else
		{
			dir = delta < 180.0f ? 1.0f : -1.0f;
		}
		// Within 5 degrees the turn eases linearly, so 2 degrees off turns at 0.4.
		turn = dir * (delta < 5.0f ? delta / 5.0f : 1.0f);
	}
	setTurn(turn);
	// An evading ship thrusts fully at any heading; otherwise thrust needs the nose within
	// thrustAngle and under 90 degrees, e.g. 4 off with 10 gives 0.6.
	if (evading)
	{
		setThrust(1.0f);
	}
	else if (delta < thrustAngle && delta < 90.0f)
	{
		setThrust((thrustAngle - delta) / thrustAngle);
	}
}

bool KXShipAI::avoidObstacles()
{
	if (!destinationSet || !ship || !ships)
	{
		return false;
	}
	// The obstacle list is rebuilt from scratch on each call.
	numObstacles = 0;
	const point3df me = shipPos();
	const float yaw = shipYaw();
	const float destinationDist = distance(me, destination);
	// The look-ahead is two seconds of travel with enemies listed and five without, at the current
	// speed.
	const float look = ship->getCurVelocity() * (numHostileShips > 0 ? 2.0f : 5.0f);
	// Only objects within five seconds of travel at top speed are listed.
	const float reach = 5.0f * ship->getMaxVelocity();

	// Asteroids of the sectors the ship is in, the stations and the other ships.
	if (const KXAsteroidManager* belt = currentBelt())
	{
		const float size = belt->getSectorSize();
		for (int s = 0; s < belt->getNumSectors() && belt->getNumAsteroids() > 0; s++)
		{
			// Only sectors whose centre lies within one sector size of the ship are scanned, and
			// only asteroids with hit points left count.
			if (distance(me, belt->getSectorPos(s)) >= size)
			{
				continue;
			}
			for (int j = 0; j < belt->getAsteroidsPerSector(); j++)
			{
				const point3df a = belt->getSectorAsteroidPos(s, j);
				if (belt->getSectorAsteroidHP(s, j) > 0 && distance(me, a) < reach)
				{
					addObstacle(a, belt->getSectorAsteroidSize(s, j));
				}
			}
		}
	}
	if (const KXStationManager* stations = currentStations())
	{
		for (int i = 0; i < stations->getNumStations(); i++)
		{
			const VYXObject* o = stations->getStation(i);
			// A station counts while the ship is within its radius plus the reach.
			if (o && distance(me, *o->getPos()) < stations->getMaxRadius(i) + reach)
			{
				addObstacle(*o->getPos(), stations->getMaxRadius(i));
			}
		}
	}
	for (int i = 0; i < ships->getNumShips(); i++)
	{
		const KXShipObject* other = ships->getShip(i);
		// Skips this ship itself, inactive and docked ships, and ships without a position.
		if (other == ship || !ships->isShipActive(i) || ships->isShipDocked(i) || !other || !other->getPos())
		{
			continue;
		}
		if (distance(me, *other->getPos()) < reach)
		{
			addObstacle(*other->getPos(), other->getHitRadius());
		}
	}

	// The ribbons: along the motion and toward the destination, as wide as
	// the ship.
	const float width = ship->getHitRadius();
	// testPoint and testOffset are kept in members; the second ribbon runs from the ship toward
	// the destination.
	const point3df motionDir = normal3d(ship->getCurVelocityVector());
	testPoint = me + motionDir * look;
	testOffset = rotate(motionDir, vec_y, 90.0f) * width;
	const point3df destinationEnd = me + normal3d(destination - me) * look;
	// Chooses the nearest hit. A hit on the motion ribbon always qualifies; a hit on the
	// destination ribbon qualifies only when the obstacle is nearer than the destination. Radii
	// are widened by 10 percent.
	float best = std::numeric_limits<float>::infinity();
	int choice = -1;
	bool motionObstacle = false;
	for (int i = 0; i < numObstacles; i++)
	{
		const float r = obstacleRadius[i] * 1.1f;
		const float d = distance(me, obstaclePos[i]);
		if (circleRibbonIntersect(obstaclePos[i], r, me, testPoint, width))
		{
			if (d < best)
			{
				best = d;
				choice = i;
				motionObstacle = true;
			}
		}
		else if (circleRibbonIntersect(obstaclePos[i], r, me, destinationEnd, width) && d < best && d < destinationDist)
		{
			best = d;
			choice = i;
			motionObstacle = false;
		}
	}
	// Stored even when -1, so getObstacleId shows whether anything was avoided this call.
	obstacleId = choice;
	if (choice < 0)
	{
		return false;
	}
	const float delta = wrap180(getAngleY(obstaclePos[choice], me) - yaw);
	float intensity = std::fabs(delta);
	// Clamped to 1 .. 45 degrees, giving thrust between 1/45 and 1: an obstacle 9 degrees off the
	// nose gives 0.2.
	intensity = intensity < 1.0f ? 1.0f : (intensity > 45.0f ? 45.0f : intensity);
	// Away from an obstacle in the path; one dead ahead is passed on the
	// lower-yaw side.
	setTurn(motionObstacle ? (delta >= 0.0f ? 1.0f : -1.0f) : 0.0f);
	setThrust(intensity / 45.0f);
	return true;
}

void KXShipAI::shootAtTarget(point3df pos, float targetRadius)
{
	const point3df me = shipPos();
	const float a = std::fabs(getAngleDelta(pos));
	const float angleToTarget = getAngleY(pos, me);
	// A point on the disc's rim, at right angles to the line from the target to the ship.
	const point3df side = pos + rotate(normal3d(me - pos), vec_y, 90.0f) * targetRadius;
	const float angleToSide = getAngleY(side, me);
	// The disc's half-width seen from the ship, the short way round the seam.
	const float angleSep = std::fabs(wrap180(angleToSide - angleToTarget));
	// Fires only while the nose is off the target by less than the disc's apparent half-width.
	setGuns(angleSep > a);
}

int KXShipAI::chooseEnemy() const
{
	// Starting at 0 means only entries with positive enmity can be chosen; a tie keeps the earlier
	// entry.
	float best = 0.0f;
	int chosen = -1;
	for (int i = 0; i < numHostileShips; i++)
	{
		if (hostileShipEnmity[i] > best)
		{
			best = hostileShipEnmity[i];
			chosen = i;
		}
	}
	if (chosen < 0 || !ships)
	{
		return -1;
	}
	// Returns the system slot, not the list index; -1 when the chosen id no longer has a slot.
	return ships->getShipIdx(hostileShips[chosen]);
}

bool KXShipAI::attackTargets()
{
	const int slot = chooseEnemy();
	const KXShipObject* enemy = slot >= 0 ? ships->getShip(slot) : nullptr;
	const KXEquipmentWeapon* gun = ship ? ship->getWeapon(0) : nullptr;
	if (!enemy || !ships->isShipActive(slot) || !gun || !enemy->getPos())
	{
		return false;
	}
	const point3df me = shipPos();
	const point3df them = *enemy->getPos();
	const float d = distance(me, them);
	const float maxVelocity = ship->getMaxVelocity();
	// The pass length in seconds: at a top speed of 50 the pass lasts 5 seconds.
	const float passLength = maxVelocity != 0.0f ? FLY_AWAY_LENGTH / maxVelocity : 0.0f;

	// Out beyond firing range any pass in progress is cancelled and the ship heads straight for
	// the enemy.
	if (d > ATTACK_FIRE_RANGE)
	{
		flyAwayTimer = 0.0f;
	}
	if (flyAwayTimer > 0.0f)
	{
		flyToPosition(flyAwayPoint, 1.0f, 5.0f, false);
	}
	// A new pass starts only when none is running, so the fly-away point stays fixed until the
	// timer runs out.
	if (d <= ATTACK_BREAK_RANGE && flyAwayTimer <= 0.0f)
	{
		// The pass heads for a point fixed now, beyond the enemy and aside.
		flyAwayTimer = passLength;
		flyAwayPoint = them + rotate(normal3d(me - them), vec_y, FLY_AWAY_ANGLE) * FLY_AWAY_DISTANCE;
	}
	float lead = 0.0f;
	// For travelling shots the lead time is distance over the shot's speed plus the ship's own
	// velocity; beams lead by 0; any other type uses distance over the gun's speed.
	if (gun->getWeaponType() == GUN_PROJECTILE)
	{
		const float closing = magnitude(ship->getCurVelocityVector() + forwardOf(shipYaw()) * gun->getVelocity());
		lead = closing != 0.0f ? d / closing : 0.0f;
	}
	else if (gun->getWeaponType() != GUN_BEAM)
	{
		lead = gun->getVelocity() != 0.0f ? d / gun->getVelocity() : 0.0f;
	}
	// Aims where the enemy will be after the lead time at its current velocity.
	const point3df aim = them + enemy->getCurVelocityVector() * lead;
	// Relies on process clamping the timer to exactly 0; while a pass runs only the fly-away point
	// is steered for.
	if (flyAwayTimer == 0.0f)
	{
		flyToPosition(aim, 1.0f, 5.0f, false);
	}
	if (d < ATTACK_FIRE_RANGE)
	{
		// The target disc is twice the enemy's hit radius, which widens the firing cone.
		shootAtTarget(aim, 2.0f * enemy->getHitRadius());
	}
	return true;
}

bool KXShipAI::fleeFromEnemyShips(float seconds)
{
	const int slot = chooseEnemy();
	const KXShipObject* enemy = slot >= 0 ? ships->getShip(slot) : nullptr;
	if (!enemy || !ships->isShipActive(slot) || !enemy->getPos())
	{
		return false;
	}
	const point3df them = *enemy->getPos();
	const float d = distance(shipPos(), them);
	if (d >= FLEE_RANGE)
	{
		return false;
	}
	const float maxVelocity = enemy->getMaxVelocity();
	// t is how long the enemy needs at top speed to cover the gap; an evading flight flees from
	// where the enemy would be after that time.
	const float t = maxVelocity != 0.0f ? d / maxVelocity : 0.0f;
	if (enemy->getFiringGuns() || d < FLEE_CLOSE)
	{
		fleeFromPosition(them + enemy->getCurVelocityVector() * t, 10.0f, true, seconds);
	}
	else
	{
		fleeFromPosition(them, 10.0f, false, seconds);
	}
	return true;
}

void KXShipAI::leaveSystem()
{
	// Nothing is tried once the jump has started, or while the ship is undocking.
	if (!ship || jumpStarted || (ships && ships->isShipUndocking(ships->getShipIdx(ship))))
	{
		return;
	}
	// Turn and thrust are zeroed before the jump is asked for.
	setTurn(0.0f);
	setThrust(0.0f);
	// The jump may be refused while the drive cools down: try again next frame.
	if (ship->initJumpOut())
	{
		jumpStarted = true;
	}
}
