// ZPHShipManager.cpp
// Selecting the arcade fighter, its hits and recharges, and drawing its
// flames, shield bubble and trails.
#include "ZPHShipManager.h"

#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "ZPH/ZPHAnimImage.h"
#include "ZPH/ZPHPlayerShip.h"
#include "ZPH/ZPHTrailManager.h"
#include "ZPH/arcadehelper.h"
#include "ZPH/zphhelper.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace
{
// Trail points of the engines fade by 1.0 alpha a second.
const float TRAIL_FADE = 1.0f;
// The flame shortens along z with the thrust.
const float FLAME_PULL = 0.4f;
// Shield alpha added for each hit that reaches the shields and for each recharge.
const float SHIELD_FLASH = 0.1f;
} // namespace

ZPHShipManager::ZPHShipManager(VYX* c, ZPHTrailManager* tm, int ship)
	: vyx(c)
	, audio(effectAudio())
	, trails(tm)
{
	// Every ship file is loaded even when none is selected. A negative ship leaves the manager
	// with neither a fighter nor a shield.
	shieldHitSound = loadEffectSound(audio, "/assets/sounds/shieldhit.wav");
	hullHitSound = loadEffectSound(audio, "/assets/sounds/hullhit.wav");
	loadShips();
	if (ship >= 0)
	{
		setType(ship);
		loadShield();
	}
}

ZPHShipManager::~ZPHShipManager()
{
	// The selected fighter's object belongs to the scene; the trails are
	// given back to the trail manager.
	if (trails)
	{
		for (int id : shipTrails)
		{
			trails->delTrail(id);
		}
	}
}

void ZPHShipManager::loadShips()
{
	std::vector<std::string> files;
	listArcadeShipFiles(files);
	// A file whose loadShip fails is left out, so ship indices count only the fighters that
	// loaded, in listing order. Each loaded fighter has already added its model to the scene.
	for (const std::string& file : files)
	{
		auto ship = std::make_unique<ZPHPlayerShip>();
		if (ship->loadShip(vyx, file.c_str()))
		{
			ships.push_back(std::move(ship));
		}
	}
}

void ZPHShipManager::setType(int t)
{
	// An out-of-range index changes nothing, not even the fighter shown.
	if (t < 0 || t >= getNumShips())
	{
		return;
	}
	// The fighter flown before leaves the screen with its trails.
	if (player)
	{
		player->setVisible(false);
	}
	if (trails)
	{
		for (int id : shipTrails)
		{
			trails->delTrail(id);
		}
	}
	// Cleared even without a trail manager, so getTrailID then returns -1 for every engine.
	shipTrails.clear();

	selectedShip = t;
	ZPHPlayerShip* ship = ships[t].get();
	// A fighter picked again was already handed over, so this call does nothing and the same
	// object is shown again.
	ship->placeInScene(vyx);
	player = ship->getObject();
	if (player)
	{
		player->setVisible(true);
	}
	normalEngines = ship->getNormalEngines();
	hitRadius = ship->getModel() ? ship->getModel()->getMaxRadius() : 0.0f;
	// Shields and hull start full and energy empty at each selection.
	curShields = ship->getMaxShields();
	curHull = ship->getMaxHull();
	curEnergy = 0;
	// One trail per engine, in engine order, so trail e belongs to engine e.
	for (int e = 0; trails && e < ship->getNumEngines(); e++)
	{
		shipTrails.push_back(trails->addTrail(TRAIL_FADE));
	}
}

void ZPHShipManager::setTypeByShortName(const char* shortName)
{
	// The first fighter with that short name wins. A null name or no match keeps the current
	// selection.
	for (int i = 0; shortName && i < getNumShips(); i++)
	{
		const char* s = ships[i]->getShortName();
		if (s && std::strcmp(s, shortName) == 0)
		{
			setType(i);
			loadShield();
			return;
		}
	}
}

void ZPHShipManager::loadShield()
{
	// Loaded at most once and kept for every later selection. It needs the scene for its model
	// list.
	if (shield || !vyx)
	{
		return;
	}
	std::unique_ptr<VYXModel> model = loadArcadeModel(
		"/assets/models/shield/shield.vyx", "/assets/models/shield/shield.tga", nullptr, "Error loading shield model.");
	if (!model)
	{
		return;
	}
	vyx->addModel(model.release());
	shield = std::make_unique<VYXObject>();
	// The shield object stays owned here and is drawn directly by drawShield, not through the
	// scene's object list.
	shield->setModel(vyx->getModels()->size() - 1);
	if (player)
	{
		shield->setPos(*player->getPos());
	}
	shield->setAngle(0.0f, 0.0f, 0.0f);
	shield->setScale(1.2f, 1.2f, 1.2f);
}

ZPHPlayerShip* ZPHShipManager::getPlayerShip() const
{
	// setType stores only in-range indices, so a non-negative selection indexes ships.
	return selectedShip >= 0 ? ships[selectedShip].get() : nullptr;
}

int ZPHShipManager::getMaxShields() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getMaxShields() : 0;
}

int ZPHShipManager::getMaxHull() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getMaxHull() : 0;
}

int ZPHShipManager::getMaxEnergy() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getMaxEnergy() : 0;
}

int ZPHShipManager::getMissileType() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getMissileType() : 0;
}

int ZPHShipManager::getGunType() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getGunType() : 0;
}

float ZPHShipManager::getMaxVelocity() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getMaxVelocity() : 0.0f;
}

float ZPHShipManager::getMaxTurnRate() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	return s ? s->getMaxTurnRate() : 0.0f;
}

float ZPHShipManager::getMaxAcceleration() const
{
	const ZPHPlayerShip* s = getPlayerShip();
	// Boosting multiplies the acceleration by 1.5, so 20 becomes 30.
	return s ? s->getMaxAcceleration() * (isBoosting ? 1.5f : 1.0f) : 0.0f;
}

void ZPHShipManager::setShieldAlpha(float a)
{
	// Once the alpha reaches SHIELD_ALPHA_MAX, further flashes add nothing. Below it, the sum is
	// capped there.
	if (shieldAlpha < SHIELD_ALPHA_MAX)
	{
		shieldAlpha = std::min(shieldAlpha + a, SHIELD_ALPHA_MAX);
	}
}

void ZPHShipManager::playSound(int sound) const
{
	// A sound id of 0 or less is never played, and nothing plays without audio.
	if (audio && sound > 0)
	{
		audio->playSound(static_cast<unsigned int>(sound), 1.0f);
	}
}

void ZPHShipManager::hitPlayer(int damage)
{
	// The shields take what they can; the rest bleeds through to the hull.
	int bleed = 0;
	// Example: 5 shields and 8 damage give a shield share of 5 and a bleed of 3, leaving 0 shields
	// and 3 off the hull. With 0 shields all 8 go to the hull and no shield sound plays.
	int shieldShare = damage;
	if (curShields < damage)
	{
		bleed = damage - curShields;
		shieldShare = curShields;
	}
	if (curShields > 0)
	{
		playSound(shieldHitSound);
		setShieldAlpha(SHIELD_FLASH);
		curShields = std::max(curShields - shieldShare, 0);
	}
	if (bleed > 0)
	{
		playSound(hullHitSound);
		curHull = std::max(curHull - bleed, 0);
	}
}

void ZPHShipManager::recoverShields(int damage)
{
	// Only shields below full recharge and flash, and the sum is capped at the fighter's maximum.
	if (curShields < getMaxShields())
	{
		curShields = std::min(curShields + damage, getMaxShields());
		setShieldAlpha(SHIELD_FLASH);
	}
}

void ZPHShipManager::process(float elapsed)
{
	// elapsed is in milliseconds and shieldAlphaRate is alpha per second. The alpha is floored at
	// 0.
	shieldAlpha = std::max(shieldAlpha - shieldAlphaRate * elapsed / 1000.0f, 0.0f);
}

point3df ZPHShipManager::engineWorldPoint(int e, float dz) const
{
	const ZPHPlayerShip* ship = getPlayerShip();
	if (!ship || !player)
	{
		return vec_zero;
	}
	point3df p = ship->getEnginePos(e);
	p.z += dz;
	// Roll about z comes before heading about r_vec, and swapping them would move the engine
	// points once the fighter banks. Without a fighter the origin is returned.
	p = rotate(p, {0.0f, 0.0f, 1.0f}, player->getAngle()->z);
	p = rotate(p, r_vec, player->getAngle()->y);
	return p + *player->getPos();
}

point3df ZPHShipManager::getFlamePosition(int e) const
{
	// Pulled along -z by 0.4 per unit of thrust: accelMag 0.5 moves the flame by 0.2.
	return engineWorldPoint(e, -FLAME_PULL * accelMag);
}

point3df ZPHShipManager::getFlameScale() const
{
	const ZPHPlayerShip* ship = getPlayerShip();
	if (!ship)
	{
		return vec_zero;
	}
	const point3df s = ship->getEngineScale();
	// Width and length follow the thrust while height stays, so at accelMag 0 the flame has no
	// size.
	return {accelMag * s.x, s.y, accelMag * s.z};
}

point3df ZPHShipManager::getTrailPoint(int e) const
{
	const ZPHPlayerShip* ship = getPlayerShip();
	return ship ? engineWorldPoint(e, ship->getEngineZAdjust()) : vec_zero;
}

point3df ZPHShipManager::getPlumeVelocity() const
{
	const float h = player ? player->getAngle()->y : 0.0f;
	// (0, 0, 10) turned to the heading minus 180 degrees points opposite the heading. Scaling by
	// thrust means accelMag 0.5 gives a speed of 5.
	return rotate({0.0f, 0.0f, 10.0f}, r_vec, h - 180.0f) * accelMag;
}

int ZPHShipManager::getTrailID(int e) const
{
	// -1 for an engine without a trail.
	return e >= 0 && e < static_cast<int>(shipTrails.size()) ? shipTrails[e] : -1;
}

void ZPHShipManager::drawFlames() const
{
	const ZPHPlayerShip* ship = getPlayerShip();
	// Relies on draw having checked the scene, fighter, selection and flip-book. The flame's alpha
	// is the thrust.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	glColor4f(1.0f, 1.0f, 1.0f, accelMag);
	const float h = player->getAngle()->y;
	const float r = player->getAngle()->z;
	const point3df s = getFlameScale();
	for (int e = 0; e < ship->getNumEngines(); e++)
	{
		const point3df p = getFlamePosition(e);
		// Each engine rebuilds its matrix from the identity and the camera, so no transform
		// carries over between engines. The flame is placed by translate, heading, roll and scale,
		// in that order.
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(p.x, p.y, p.z);
		glRotatef(h, 0.0f, 1.0f, 0.0f);
		glRotatef(r, 0.0f, 0.0f, 1.0f);
		glScalef(s.x, s.y, s.z);
		normalEngines->draw();
	}
}

void ZPHShipManager::drawShield() const
{
	// Depth testing is off so the ship inside does not hide the bubble. It is turned back on after
	// the draw.
	glDisable(GL_DEPTH_TEST);
	glColor4f(1.0f, 1.0f, 1.0f, shieldAlpha);
	shield->setAlpha(shieldAlpha);
	// Moved to the fighter on each draw.
	shield->setPos(*player->getPos());
	vyx->drawObject(shield.get(), true);
	glEnable(GL_DEPTH_TEST);
}

void ZPHShipManager::pushTrailPoints()
{
	const ZPHPlayerShip* ship = getPlayerShip();
	const float h = player->getAngle()->y;
	const point3df plume = getPlumeVelocity();
	const point3df c = ship->getEngineColor();
	// Bounded by both the engine count and the trail count. Each call adds one point to each
	// engine's trail.
	for (int e = 0; e < ship->getNumEngines() && e < static_cast<int>(shipTrails.size()); e++)
	{
		trails->addToTrail(shipTrails[e], h - 90.0f, 0.05f * accelMag, getTrailPoint(e), plume, c.x, c.y, c.z,
						   accelMag);
	}
}

void ZPHShipManager::draw()
{
	// Nothing is drawn without a scene, a fighter object and a selection.
	if (!vyx || !player || !getPlayerShip())
	{
		return;
	}
	if (normalEngines)
	{
		drawFlames();
	}
	// After the additive flames, the matrix, texture, lighting and normal blending are reset for
	// the shield model.
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	if (shield)
	{
		drawShield();
	}
	if (trails)
	{
		// Trail points are added here, once per draw, not in process.
		pushTrailPoints();
	}
}
