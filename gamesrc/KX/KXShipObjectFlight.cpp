// KXShipObjectFlight.cpp
// A ship in flight: the control requests, the per-frame processing (energy,
// shields, turning, guns, hazards, boost, all-stop, visibility), the jump
// sequences and the drawing of the light, trails, flames, flares and jump
// billboards. The statistics and fittings are in KXShipObject.cpp, damage and
// the record in KXShipObjectDamage.cpp.
#include "KXShipObject.h"

#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipWeapon.h"
#include "KX/KXShotManager.h"
#include "KX/KXSystemSpace.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXLight.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "VYXView.h"
#include "ZPH/ZPHAnimImage.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace
{
// Turning: a change of direction ramps at this many per second, a released
// control decays at the other; the roll shown is this many degrees per unit
// of turn.
const float TURN_RAMP = 2.0f;
const float TURN_DECAY = 1.5f;
const float TURN_ROLL = 60.0f;
// Boost ramps up and down at these rates per second.
const float BOOST_RAMP_UP = 2.0f;
const float BOOST_RAMP_DOWN = 5.0f;
// All-stop brakes at this many units/s per second.
const float ALL_STOP_BRAKE = 10.0f;
// A damaged ship puffs smoke this often.
const float SMOKE_INTERVAL = 1.0f / 15.0f;
const int SMOKE_EXPLOSION = 3;
// Beyond this distance from the camera a ship and its trails are hidden.
const float VISIBLE_RANGE = 1000.0f;
// Hazards: an asteroid nearer than this, a station nearer than this many of
// its radii.
const float ASTEROID_HAZARD_RANGE = 500.0f;
const float STATION_HAZARD_RADII = 5.0f;

// The jump out: the ship shrinks to nothing in SHRINK_TIME, the glow grows
// until GLOW_PEAK and shrinks after it, and the pulse goes at PULSE_TIME.
const float SHRINK_TIME = 0.5f;
const float GLOW_PEAK = 0.365f;
const float GLOW_RATE = 15.0f;
const float PULSE_TIME = 0.73f;
const float PULSE_SPEED = 160.0f;
const float PULSE_LIFE = 10.0f;
// The jump in: hidden until GROW_START, grown in over GROW_TIME, controls back
// at JUMP_IN_END.
const float GROW_START = 2.0f;
const float GROW_TIME = 0.25f;
const float BUBBLE_RATE = 20.0f;
const float JUMP_IN_END = 5.0f;
// The good burnt by a jump.
const int GOODS_TYPE = 0;
const char* const JUMP_FUEL = "Antimatter";

// Engine flames are pulled in by this much of the thrust; flares are drawn
// this many times the engine's x scale long and wide.
const float FLAME_PULL = 0.4f;
const float FLARE_LENGTH = 8.0f;
const float FLARE_WIDTH = 2.0f;
const float FLARE_TINT_ALPHA = 0.75f;
} // namespace

// ---------------------------------------------------------------- controls

void KXShipObject::setControlsDisabled(bool b)
{
	if (!controlsDisabled && b)
	{
		fireGuns(false);
		setThrust(0.0f);
		turnShip(0.0f);
	}
	controlsDisabled = b;
}

void KXShipObject::turnShip(float v)
{
	if (controlsDisabled || isBoosting)
	{
		return;
	}
	turnMag = std::fabs(v) * v;
}

void KXShipObject::turnShipExternal(float v)
{
	turnMag = std::fabs(v) * v;
}

float KXShipObject::getYaw() const
{
	return shipObject ? shipObject->getAngle()->y : 0.0f;
}

point3df KXShipObject::thrustVector(float t) const
{
	return rotate({0.0f, 0.0f, maxAcceleration * t}, vec_y, getYaw());
}

void KXShipObject::setThrust(float t)
{
	if (controlsDisabled)
	{
		return;
	}
	accelMag = t;
	if (t > 0.0f)
	{
		allStop = false;
		if (physics && shipObject)
		{
			physics->setObjectAcceleration(shipObject, thrustVector(t));
		}
	}
}

void KXShipObject::setThrustExternal(float t)
{
	allStop = false;
	if (physics && shipObject)
	{
		physics->setObjectAcceleration(shipObject, thrustVector(t));
	}
	accelMag = t;
}

void KXShipObject::setBoosting(bool b)
{
	isBoosting = b;
	if (b)
	{
		allStop = false;
	}
}

void KXShipObject::fireGuns(bool b)
{
	if (controlsDisabled || isBoosting)
	{
		return;
	}
	isFiringGuns = b;
}

void KXShipObject::lockMissiles(bool b)
{
	if (controlsDisabled)
	{
		return;
	}
	isLockingMissiles = b;
}

void KXShipObject::fireMissiles(bool)
{
	if (controlsDisabled)
	{
		return;
	}
	// A press and a release alike ask every launcher for a launch.
	for (auto& rack : launchers)
	{
		rack->setFiring(true);
	}
}

void KXShipObject::setMissileTarget(int idx, int kind)
{
	for (auto& rack : launchers)
	{
		rack->setTarget(idx, kind);
	}
}

void KXShipObject::playShipSound(int sound) const
{
	if (!audio || sound < 0)
	{
		return;
	}
	KXShipObject* player = getGameManager() ? getGameManager()->getPlayerShip() : nullptr;
	float d = 0.0f;
	if (player && player->getPos() && shipObject)
	{
		d = distance(*shipObject->getPos(), *player->getPos()) / 5.0f;
	}
	if (d < 200.0f)
	{
		audio->playSound(static_cast<unsigned int>(sound), 1.0f, 1.0f / (d > 1.0f ? d : 1.0f));
	}
}

// ---------------------------------------------------------------- the frame

void KXShipObject::process(float ms)
{
	if (!attributesComputed)
	{
		computeAttributes();
	}
	const float s = ms / 1000.0f;
	if (jumpCoolDownTimer > 0.0f)
	{
		jumpCoolDownTimer -= s;
		if (jumpCoolDownTimer < 0.0f)
		{
			jumpCoolDownTimer = 0.0f;
		}
	}
	processSystems(s);
	if (shipAI && shipAI->getActive())
	{
		shipAI->process(ms);
	}
	for (auto& gun : weapons)
	{
		gun->process(ms);
	}
	for (auto& rack : launchers)
	{
		rack->process(ms);
	}
	if (startJumpOut)
	{
		doJumpOut(ms);
	}
	if (startJumpIn)
	{
		doJumpIn(ms);
	}
	if (shieldAlpha > 0.0f)
	{
		shieldAlpha -= shieldAlphaRate * s;
		if (shieldAlpha < 0.0f)
		{
			shieldAlpha = 0.0f;
		}
	}
	processShieldHits(s);
	if (!shipObject)
	{
		return; // out of the scene: nothing moves or shows
	}
	processSmoke(s);
	processTurning(s);
	processGuns();
	for (auto& rack : launchers)
	{
		rack->setLocking(isLockingMissiles);
	}
	checkHazards();
	processBoost(s);
	processAllStop(s);
	processVisibility();
}

void KXShipObject::processSystems(float s)
{
	if (static_cast<float>(curEnergy) < capacitorMax)
	{
		capacitorCharge += engineRate * s;
		while (capacitorCharge > 1.0f)
		{
			setCurEnergy(curEnergy + 1);
			capacitorCharge -= 1.0f;
		}
	}
	if (curShields < shieldMax)
	{
		if (shieldCharge < 1.0f)
		{
			shieldCharge += shieldRate * s;
		}
		// Shields come back ten points at a time, each step costing ten energy.
		if (static_cast<float>(curEnergy) >= shieldEnergyUsage && shieldCharge >= 1.0f)
		{
			curShields = static_cast<int>(shieldEnergyUsage + static_cast<float>(curShields));
			if (curShields > shieldMax)
			{
				curShields = shieldMax;
			}
			shieldCharge = 0.0f;
			curEnergy = static_cast<int>(static_cast<float>(curEnergy) - shieldEnergyUsage);
			if (static_cast<float>(curEnergy) > capacitorMax)
			{
				curEnergy = static_cast<int>(capacitorMax);
			}
			if (curEnergy < 0)
			{
				curEnergy = 0;
			}
		}
	}
}

void KXShipObject::processSmoke(float s)
{
	if (!(static_cast<float>(curHull) < 0.5f * static_cast<float>(armorMax)) || curHull < 1)
	{
		return;
	}
	if (smokeTimer > 0.0f)
	{
		smokeTimer -= s;
	}
	if (smokeTimer <= 0.0f)
	{
		smokeTimer = SMOKE_INTERVAL;
		if (explosions)
		{
			const point3df p = *shipObject->getPos();
			explosions->addExplosion(SMOKE_EXPLOSION, 2.0f * hitRadius, p.x, p.y, p.z);
		}
	}
}

void KXShipObject::processTurning(float s)
{
	// A smaller request takes effect at once; a larger one or a change of
	// direction ramps.
	if (turnMag > 0.0f)
	{
		curTurnMag += TURN_RAMP * s;
		if (curTurnMag > turnMag)
		{
			curTurnMag = turnMag;
		}
	}
	else if (turnMag < 0.0f)
	{
		curTurnMag -= TURN_RAMP * s;
		if (curTurnMag < turnMag)
		{
			curTurnMag = turnMag;
		}
	}
	point3df* angle = shipObject->getAngle();
	if (curTurnMag != 0.0f)
	{
		shipAngle = clampAngle(shipAngle + turnRate * curTurnMag * s);
		angle->z = TURN_ROLL * curTurnMag;
		if (turnMag == 0.0f)
		{
			if (curTurnMag > 0.0f)
			{
				curTurnMag = std::fmax(0.0f, curTurnMag - TURN_DECAY * s);
			}
			else
			{
				curTurnMag = std::fmin(0.0f, curTurnMag + TURN_DECAY * s);
			}
		}
	}
	else
	{
		angle->z = shipRoll;
	}
	angle->y = clampAngle(180.0f - shipAngle);
}

void KXShipObject::processGuns()
{
	const int guns = getNumWeapons();
	if (!isFiringGuns)
	{
		for (auto& gun : weapons)
		{
			gun->setFiring(false);
		}
		return;
	}
	if (fireMode == 0)
	{
		for (auto& gun : weapons)
		{
			gun->setFiring(true);
		}
	}
	else if (fireMode == 1 && guns > 0)
	{
		// One gun at a time: the next waits for the one before to cool down.
		KXShipWeapon* previous = getShipWeapon(prevGun);
		if (previous && !previous->isReady())
		{
			previous->setFiring(false);
			return;
		}
		if (KXShipWeapon* current = getShipWeapon(curGun))
		{
			current->setFiring(true);
		}
		prevGun = curGun;
		curGun++;
		if (curGun >= guns || curGun < 0)
		{
			curGun = 0;
		}
	}
}

void KXShipObject::checkHazards()
{
	nearHazard = false;
	const KXSystemSpace* space = getGameManager() ? getGameManager()->getSystemSpace() : nullptr;
	if (!space || !shipObject)
	{
		return;
	}
	const point3df p = *shipObject->getPos();
	const float sectorSize = space->getSectorSize();
	for (int sec = 0; sec < space->getNumSectors(); sec++)
	{
		if (!(distance(p, space->getSectorPos(sec)) < sectorSize))
		{
			continue;
		}
		for (int j = 0; j < space->getAsteroidsPerSector(); j++)
		{
			if (distance(p, space->getSectorAsteroidPos(sec, j)) < ASTEROID_HAZARD_RANGE)
			{
				nearHazard = true;
				return;
			}
		}
	}
	for (int i = 0; i < space->getNumStations(); i++)
	{
		if (distance(p, space->getStationPos(i)) < STATION_HAZARD_RADII * space->getMaxRadius(i))
		{
			nearHazard = true;
			return;
		}
	}
}

void KXShipObject::processBoost(float s)
{
	if (isBoosting && !controlsDisabled && !nearHazard)
	{
		isFiringGuns = false;
		setThrust(1.0f);
		if (!speedUpSoundPlayed)
		{
			speedUpSoundPlayed = true;
			slowDownSoundPlayed = false;
			playShipSound(speed_up_sound);
		}
		if (curBoostMultiplier <= maxBoostMultiplier)
		{
			curBoostMultiplier = std::fmin(curBoostMultiplier + BOOST_RAMP_UP * s, maxBoostMultiplier);
			if (physics)
			{
				physics->setObjectMaxVelocity(shipObject, curBoostMultiplier * maxVelocity);
			}
		}
		if (physics)
		{
			physics->setObjectAcceleration(shipObject, thrustVector(1.0f));
		}
	}
	else if (curBoostMultiplier > 1.0f)
	{
		if (!slowDownSoundPlayed)
		{
			slowDownSoundPlayed = true;
			speedUpSoundPlayed = false;
			playShipSound(speed_down_sound);
		}
		curBoostMultiplier = std::fmax(curBoostMultiplier - BOOST_RAMP_DOWN * s, 1.0f);
		if (physics)
		{
			physics->setObjectMaxVelocity(shipObject, curBoostMultiplier * maxVelocity);
		}
	}
}

void KXShipObject::processAllStop(float s)
{
	if (!allStop || !physics)
	{
		return;
	}
	// The ship keeps its direction of travel and only slows.
	float v = physics->getObjectVelocityLength(shipObject);
	const point3df dir = normal3d(physics->getObjectVelocity(shipObject));
	if (v > 0.0f)
	{
		v -= ALL_STOP_BRAKE * s;
	}
	if (v < 0.0f)
	{
		v = 0.0f;
		allStop = false;
	}
	physics->setObjectVelocity(shipObject, dir * v);
}

void KXShipObject::processVisibility()
{
	// The camera keeps the eye point negated.
	const point3df eye = *vyx->getCamera()->getPos() * -1.0f;
	const bool visible = distance(*shipObject->getPos(), eye) < VISIBLE_RANGE;
	shipObject->setVisible(visible);
	if (trails)
	{
		for (int id : shipTrails)
		{
			trails->setTrailVisible(id, visible);
		}
	}
}

// ---------------------------------------------------------------- jumps

bool KXShipObject::initJumpOut()
{
	if (jumpCoolDownTimer > 0.0f)
	{
		return false;
	}
	setThrust(0.0f);
	turnShip(0.0f);
	startJumpOut = true;
	jumpSoundPlayed = false;
	jumpPulse = false;
	jumpTime = 0.0f;
	warpChargeScale = 0.0f;
	controlsDisabled = true;
	inventory->removeItem(GOODS_TYPE, JUMP_FUEL, 1);
	return true;
}

void KXShipObject::doJumpOut(float ms)
{
	const float s = ms / 1000.0f;
	// The sequence's clock starts only once the ship has stopped.
	if (jumpSoundPlayed)
	{
		jumpTime += s;
	}
	setAllStop();
	if (getCurVelocity() == 0.0f && !jumpSoundPlayed)
	{
		playShipSound(warp_out_sound);
		jumpSoundPlayed = true;
	}
	if (shipObject && shipObject->getScale()->x > 0.0f && jumpSoundPlayed)
	{
		const float k = std::fmax(0.0f, (SHRINK_TIME - jumpTime) / SHRINK_TIME);
		shipObject->setScale(k, k, k);
	}
	if (jumpSoundPlayed)
	{
		if (jumpTime <= GLOW_PEAK)
		{
			warpChargeScale += GLOW_RATE * s;
		}
		else
		{
			warpChargeScale = std::fmax(0.0f, warpChargeScale - GLOW_RATE * s);
		}
	}
	// The pulse goes once, however long the frame that crosses its time.
	if (jumpTime >= PULSE_TIME && !jumpPulse)
	{
		jumpPulse = true;
		if (shots && shipObject)
		{
			const float yaw = getYaw();
			shots->addShot(shots->getTypeIdxFromName("jumpfx"), PULSE_LIFE, *shipObject->getPos(),
						   rotate({0.0f, 0.0f, PULSE_SPEED}, vec_y, yaw), yaw, 0, 0);
		}
	}
}

void KXShipObject::initJumpIn()
{
	startJumpIn = true;
	startJumpOut = false;
	jumpSoundPlayed = false;
	jumpTime = 0.0f;
	warpChargeScale = 0.0f;
	warpChargeAlpha = 1.0f;
	if (shipObject)
	{
		shipObject->setScale(0.0f, 0.0f, 0.0f);
	}
	controlsDisabled = true;
}

void KXShipObject::doJumpIn(float ms)
{
	const float s = ms / 1000.0f;
	jumpTime += s;
	if (shipObject && shipObject->getScale()->x < 1.0f && jumpTime > GROW_START)
	{
		if (!jumpSoundPlayed)
		{
			playShipSound(warp_in_sound);
			jumpSoundPlayed = true;
		}
		const float k = std::fmin(1.0f, (jumpTime - GROW_START) / GROW_TIME);
		shipObject->setScale(k, k, k);
	}
	if (jumpTime > GROW_START)
	{
		warpChargeScale += BUBBLE_RATE * s;
		warpChargeAlpha = std::fmax(0.0f, warpChargeAlpha - s);
	}
	if (jumpTime > JUMP_IN_END)
	{
		startJumpIn = false;
		controlsDisabled = false;
		jumpCoolDownTimer = jumpCoolDown;
		if (shipAI)
		{
			shipAI->setActive(true);
		}
	}
}

// ---------------------------------------------------------------- drawing

point3df KXShipObject::nozzleInWorld(int i, float dz) const
{
	point3df p = ship->getEnginePos(i);
	p.z += dz;
	const point3df* angle = shipObject->getAngle();
	p = rotate(p, vec_z, angle->z);
	p = rotate(p, vec_y, angle->y);
	return p + *shipObject->getPos();
}

void KXShipObject::draw() const
{
	if (!shipObject || !shipObject->isVisible() || !ship)
	{
		return;
	}
	// The light sits one unit from the ship towards the system's centre,
	// raised by the hit radius.
	const point3df pos = *shipObject->getPos();
	point3df d = pos * -1.0f;
	d.y = 0.0f;
	d = normal3d(d);
	d.y = hitRadius;
	light->setPos(pos + d);

	if (!trails)
	{
		return;
	}
	const float yaw = getYaw();
	const point3df vel = rotate({0.0f, 0.0f, 10.0f}, vec_y, yaw - 180.0f) * accelMag;
	const int nozzles = std::min(ship->getNumEngines(), static_cast<int>(shipTrails.size()));
	for (int i = 0; i < nozzles; i++)
	{
		trails->addToTrail(shipTrails[i], yaw - 90.0f, 0.05f * accelMag, nozzleInWorld(i, ship->getEngineZAdjust()),
						   vel, ship->getEngineColor(), accelMag);
	}
}

void KXShipObject::drawJumpOut() const
{
	if (!warpChargeImg || !shipObject)
	{
		return;
	}
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glLoadIdentity();
	vyx->cameraTransform();
	const point3df p = *shipObject->getPos();
	glTranslatef(p.x, p.y, p.z);
	vyx->billboardTransform(p * -1.0f);
	glScalef(warpChargeScale, warpChargeScale, warpChargeScale);
	warpChargeImg->draw();
}

void KXShipObject::drawJumpIn() const
{
	if (!jumpBubble || !shipObject)
	{
		return;
	}
	glColor4f(1.0f, 1.0f, 1.0f, warpChargeAlpha);
	glLoadIdentity();
	vyx->cameraTransform();
	const point3df p = *shipObject->getPos();
	glTranslatef(p.x, p.y, p.z);
	vyx->billboardTransform(p * -1.0f);
	glScalef(warpChargeScale, warpChargeScale, warpChargeScale);
	jumpBubble->draw();
	jumpBubble->draw();
}

void KXShipObject::drawShields() const
{
	// The jump billboards: additive, unlit, without depth.
	if (startJumpOut || startJumpIn)
	{
		glDisable(GL_LIGHTING);
		glDisable(GL_DEPTH_TEST);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		if (startJumpOut)
		{
			drawJumpOut();
		}
		if (startJumpIn)
		{
			drawJumpIn();
		}
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		glEnable(GL_LIGHTING);
		glEnable(GL_DEPTH_TEST);
		glLoadIdentity();
	}
	if (!shipObject || !shipObject->isVisible() || !ship)
	{
		return;
	}
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	glDepthMask(GL_FALSE);

	// The camera's view direction, for the flares' facing.
	const point3df* cam = vyx->getCamera()->getAngle();
	point3df c = rotate(vec_z, vec_x, -cam->x);
	c = rotate(c, vec_y, -cam->y);
	c = rotate(c, vec_z, -cam->z);

	const point3df* angle = shipObject->getAngle();
	const point3df scale = ship->getEngineScale();
	const point3df colour = ship->getEngineColor();
	const int nozzles = ship->getNumEngines();

	// Engine flames: two crossed quads at every nozzle.
	if (normalEngines)
	{
		for (int i = 0; i < nozzles; i++)
		{
			const point3df p = nozzleInWorld(i, -FLAME_PULL * accelMag);
			for (int quad = 0; quad < 2; quad++)
			{
				glLoadIdentity();
				vyx->cameraTransform();
				glTranslatef(p.x, p.y, p.z);
				glRotatef(angle->y, 0.0f, 1.0f, 0.0f);
				glRotatef(angle->z + 90.0f * quad, 0.0f, 0.0f, 1.0f);
				glScalef(accelMag * scale.x, scale.y, scale.z * accelMag);
				glColor4f(1.0f, 1.0f, 1.0f, accelMag);
				normalEngines->draw();
			}
		}
	}

	// Engine flares, seen only from behind the ship.
	glDepthMask(GL_TRUE);
	glDisable(GL_DEPTH_TEST);
	if (engineFlare)
	{
		const point3df back = rotate({0.0f, 0.0f, -1.0f}, vec_y, angle->y);
		const float k = dot(normal3d(c), normal3d(back));
		for (int i = 0; k >= 0.0f && i < nozzles; i++)
		{
			const point3df p = nozzleInWorld(i, 0.0f);
			glLoadIdentity();
			vyx->cameraTransform();
			glTranslatef(p.x, p.y, p.z);
			vyx->billboardTransform(p * -1.0f);
			const float size = scale.x * accelMag;
			glScalef(FLARE_LENGTH * size, FLARE_WIDTH * size, FLARE_WIDTH * size);
			glColor4f(1.0f, 1.0f, 1.0f, accelMag * k);
			engineFlare->draw();
			glColor4f(colour.x, colour.y, colour.z, FLARE_TINT_ALPHA * accelMag * k);
			engineFlare->draw();
		}
	}

	// The shield hits, drawn additively over the hull.
	glLoadIdentity();
	glDisable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	glDepthMask(GL_FALSE);
	if (shieldHitObject)
	{
		VYXModel* model = vyx->getModels()->getModel(shieldHitObject->getModel());
		VYXTexture* frames = model ? model->getTexture() : nullptr;
		shieldHitObject->setIgnoreLights(true);
		shieldHitObject->setPos(*shipObject->getPos());
		const float size = 1.2f * hitRadius;
		shieldHitObject->setScale(size, size, size);
		for (int i = 0; frames && i < maxShieldHits; i++)
		{
			// A frame that did not load is not shown.
			if (shieldHitFrame[i] < 0 || shieldHitFrame[i] >= frames->getNumTextures())
			{
				continue;
			}
			frames->setTexture(shieldHitFrame[i]);
			shieldHitObject->setAngle(0.0f, shieldHitAngle[i], 0.0f);
			vyx->drawObject(shieldHitObject, true);
		}
	}

	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glDepthMask(GL_TRUE);
	if (shipAI)
	{
		glLoadIdentity();
		vyx->cameraTransform();
		shipAI->draw();
	}
	glEnable(GL_LIGHTING);
}
