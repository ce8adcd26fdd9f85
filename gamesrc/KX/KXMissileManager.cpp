// KXMissileManager.cpp
// Launching, guiding, ending, drawing and saving the missiles of the missile
// pool.
#include "KXMissileManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXTargetManager.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace
{
// Record name that loadPoolArray is given for each restored item.
const char* const RECORD = "Missiles";
// Below this many degrees off its aim a missile turns ever more gently, and
// below the snap angle it takes the aim exactly.
const float GENTLE_TURN_DEGREES = 10.0f;
const float SNAP_DEGREES = 0.5f;
// At most one smoke puff per 1/60 s of burning; endOrSmoke resets the timer to 0 rather than
// subtracting, so a long frame still gives only one puff.
const float SMOKE_SECONDS = 1.0f / 60.0f;
// The trail: half-width, alpha of a new point, and the fade of every slot's
// trail in alpha per second.
const float TRAIL_WIDTH = 0.075f;
const float TRAIL_FADE = 1.0f;
const float EXPLOSION_SIZE = 4.0f;
const float SMOKE_SIZE = 1.0f;

// Null without a configuration manager; the constructor then leaves missileSound at -1.
COAL* configAudio()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getAudioManager() : nullptr;
}
} // namespace

KXMissileManager::KXMissileManager(VYX* vyx_in)
	: vyx(vyx_in)
	, audio(configAudio())
	, trails(getGameManager() ? getGameManager()->getTrailManager() : nullptr)
	, explosions(getGameManager() ? getGameManager()->getExplosionManager() : nullptr)
{
	// Loaded before init() so the type's object gets the model index, or -1 when loading failed.
	loadModel();
	if (audio)
	{
		unsigned int sound = audio->loadSound(loadFromHomeDir("/assets/sounds/missile.wav").c_str());
		// A 0 from loadSound counts as failure and is kept as -1, which playLaunchSound checks.
		missileSound = sound != 0 ? static_cast<int>(sound) : -1;
	}
	init();
	for (int n = 0; n < MAX_MISSILES; n++)
	{
		type[n] = -1;
		targetType[n] = -1;
		// Each slot's trail id is fixed for the run; -1 without a trail manager, and
		// pushTrailPoint then does nothing.
		trailID[n] = trails ? trails->addTrail(TRAIL_FADE) : -1;
	}
}

KXMissileManager::~KXMissileManager() = default;

void KXMissileManager::loadModel()
{
	// The unique_ptr frees the model when it is not handed to the scene, on an early return or
	// without vyx.
	std::unique_ptr<VYXModel> model(
		VYXFileLoader::loadVYX(loadFromHomeDir("/assets/models/missile/missile.vyx").c_str()));
	if (!model)
	{
		std::printf("Error loading missile model.\n");
		return;
	}
	std::unique_ptr<VYXTexture> texture = loadEffectTexture(loadFromHomeDir("/assets/models/missile/missile.tga"));
	if (texture)
	{
		model->setTexture(texture.release());
	}
	model->scale(0.5f, 0.5f, 0.5f);
	if (vyx)
	{
		vyx->addModel(model.release());
		// Taken as the last entry of the model list, right after the model was added.
		missileModel = vyx->getModels()->size() - 1;
	}
}

void KXMissileManager::init()
{
	// Damage 200, 10 s of life, 180 degrees/s of turning, top speed 75, thrust 50, trail colour
	// (1, 0.541, 0).
	addMissileType(200, 10.0f, 180.0f, 75.0f, 50.0f, 1.0f, 0.541f, 0.0f);
}

void KXMissileManager::addMissileType(int damage, float life, float trackingSpeed, float missileSpeed,
									  float missileAccel, float tr_r, float tr_g, float tr_b)
{
	// MissileType holds a unique_ptr and is therefore move-only, hence the std::move into the
	// vector.
	MissileType t;
	t.object = std::make_unique<VYXObject>();
	t.object->setModel(missileModel);
	t.damage = damage;
	t.life = life;
	t.trackingSpeed = trackingSpeed;
	t.speed = missileSpeed;
	t.accel = missileAccel;
	t.trailColor = setColor(tr_r, tr_g, tr_b, 1.0f);
	types.push_back(std::move(t));
}

void KXMissileManager::launchMissile(int type_in, point3df pos_in, point3df vel_in, float angle_in, int target_in,
									 int targetType_in, int ownerID)
{
	if (type_in < 0 || type_in >= getNumTypes())
	{
		return;
	}
	int n = 0;
	// Linear scan for the lowest free slot: with slots 0 and 1 live and 2 free, n becomes 2.
	while (n < MAX_MISSILES && active[n])
	{
		n++;
	}
	if (n == MAX_MISSILES)
	{
		return;
	}
	active[n] = true;
	type[n] = type_in;
	// All timers restart, so a reused slot coasts for a full second again.
	lifetime[n] = types[type_in].life;
	smokeTimer[n] = 0.0f;
	launchTimer[n] = 0.0f;
	launchSoundPlayed[n] = false;
	angle[n] = angle_in;
	pos[n] = pos_in;
	velocity[n] = vel_in;
	owner[n] = ownerID;
	target[n] = target_in;
	targetType[n] = targetType_in;
}

point3df KXMissileManager::direction(float a)
{
	// Heading 0 points along +z and 90 along +x: sin 90° = 1 and cos 90° = 0 give (1, 0, 0).
	const float r = a * 3.1415927f / 180.0f;
	return {std::sin(r), 0.0f, std::cos(r)};
}

void KXMissileManager::process(float elapsed)
{
	const float dt = elapsed / 1000.0f;
	KXGameManager* game = getGameManager();
	const VYXObject* player = game ? game->getPlayerObject() : nullptr;
	for (int n = 0; n < MAX_MISSILES; n++)
	{
		if (!active[n])
		{
			continue;
		}
		// Not range-checked; launchMissile and restoreState keep a live slot's type inside the
		// table.
		const MissileType& t = types[type[n]];
		lifetime[n] -= dt;
		launchTimer[n] += dt;
		// Strict comparison, so at exactly 1.0 s the missile is still coasting.
		const bool burning = launchTimer[n] > COAST_SECONDS;
		if (burning)
		{
			smokeTimer[n] += dt;
			playLaunchSound(n, player);
		}
		// Runs during coasting too. Only launchMissile and restoreState set a target, so a lost
		// target is never picked up again.
		forgetLostTarget(n);
		if (burning)
		{
			steer(n, dt);
			// Thrust along the heading: accel 50 with dt 0.016 adds 0.8 units/s.
			velocity[n] = velocity[n] + direction(angle[n]) * (t.accel * dt);
		}
		const float speed = magnitude(velocity[n]);
		// The cap also applies while coasting, so a launch velocity above top speed is cut at
		// once: 100 against a cap of 75 is scaled by 0.75.
		if (speed > t.speed)
		{
			velocity[n] = velocity[n] * (t.speed / speed);
		}
		pos[n] = pos[n] + velocity[n] * dt;
		endOrSmoke(n);
		// The step in which the missile ends still adds its last trail point.
		if (burning)
		{
			pushTrailPoint(n);
		}
	}
}

void KXMissileManager::playLaunchSound(int n, const VYXObject* player)
{
	if (launchSoundPlayed[n])
	{
		return;
	}
	// Marked before the checks, so the sound is tried at most once per launch, even without audio
	// or a player.
	launchSoundPlayed[n] = true;
	// The player's ship is where the listener is; without one nobody hears.
	if (!audio || !player || missileSound < 0)
	{
		return;
	}
	// 500 units away gives d = 100 and volume 1/100; under 5 units gives full volume; 1000 or more
	// units gives no sound.
	const float d = distance(*player->getPos(), pos[n]) / SOUND_DIVISOR;
	if (d < SOUND_CUTOFF)
	{
		audio->playSound(static_cast<unsigned int>(missileSound), 1.0f, 1.0f / (d > 1.0f ? d : 1.0f));
	}
}

void KXMissileManager::forgetLostTarget(int n)
{
	if (!targetManager || !targetManager->isTargetActive(target[n], targetType[n]))
	{
		target[n] = -1;
		targetType[n] = -1;
	}
}

void KXMissileManager::steer(int n, float dt)
{
	// With no target the missile keeps its heading and thrusts straight ahead.
	if (target[n] < 0 || targetType[n] < 0)
	{
		return;
	}
	const MissileType& t = types[type[n]];
	point3df aim = targetManager->getTargetPos(target[n], targetType[n]);
	const point3df v = targetManager->getTargetVelocity(target[n], targetType[n]);
	// Lead a moving target by the time the missile needs to reach it at top
	// speed.
	if (v != vec_zero)
	{
		// Target 150 away, moving at 10 units/s, top speed 75: lead time 2 s, so the aim moves 20
		// units ahead.
		aim = aim + v * (distance(aim, pos[n]) / t.speed);
	}
	const float angleTo = getAngleY(aim, pos[n]);
	float delta = angleTo - angle[n];
	// Wraps the difference into [-180, 180] so the turn takes the short way: aim 350 and heading
	// 10 give 340, which becomes -20.
	if (delta > 180.0f)
	{
		delta -= 360.0f;
	}
	else if (delta < -180.0f)
	{
		delta += 360.0f;
	}
	if (delta == 0.0f)
	{
		return;
	}
	const float off = std::fabs(delta);
	// Square-root easing: 2.5 degrees off gives intensity 0.5, so a 180 degrees/s type turns at 90
	// degrees/s.
	const float intensity = off < GENTLE_TURN_DEGREES ? std::sqrt(off / GENTLE_TURN_DEGREES) : 1.0f;
	angle[n] = clampAngle(angle[n] + t.trackingSpeed * (delta > 0.0f ? 1.0f : -1.0f) * intensity * dt);
	// off is the error measured before this step's turn; under half a degree the heading is set
	// straight to the aim.
	if (off < SNAP_DEGREES)
	{
		angle[n] = angleTo;
	}
}

void KXMissileManager::endOrSmoke(int n)
{
	// smokeTimer only grows while burning and smoke stops at 2 s, so puffs come only between 1 and
	// 2 s after launch.
	if (smokeTimer[n] >= SMOKE_SECONDS && launchTimer[n] < SMOKE_END_SECONDS)
	{
		smokeTimer[n] = 0.0f;
		if (explosions)
		{
			explosions->addExplosion(EXPLOSION_SMOKE, SMOKE_SIZE, pos[n].x, pos[n].y, pos[n].z);
		}
	}
	// Ending by age fades the trail instead of dropping it, so the trail stays visible after the
	// explosion.
	if (lifetime[n] <= 0.0f)
	{
		if (explosions)
		{
			explosions->addExplosion(EXPLOSION_MISSILE, EXPLOSION_SIZE, pos[n].x, pos[n].y, pos[n].z);
		}
		active[n] = false;
		if (trails)
		{
			trails->fadeTrail(trailID[n]);
		}
	}
}

void KXMissileManager::pushTrailPoint(int n)
{
	if (!trails)
	{
		return;
	}
	const color& c = types[type[n]].trailColor;
	// Points backward from the heading, as long as the current speed: heading 0 at speed 75 gives
	// (0, 0, -75) up to float error.
	const point3df plume = direction(angle[n] - 180.0f) * magnitude(velocity[n]);
	trails->addToTrail(trailID[n], angle[n] - 90.0f, TRAIL_WIDTH, pos[n], plume, c.r, c.g, c.b, 1.0f);
}

void KXMissileManager::clearMissiles()
{
	// Only the flags are cleared; the other arrays keep old values until the next launch
	// overwrites them.
	active.fill(false);
}

void KXMissileManager::deactivateMissile(int idx)
{
	if (inPool(idx))
	{
		active[idx] = false;
	}
}

int KXMissileManager::getMissileDamage(int idx) const
{
	// A free slot still holds its old type, hence the active check.
	return inPool(idx) && active[idx] ? types[type[idx]].damage : 0;
}

float KXMissileManager::getMissileAngle(int idx) const
{
	return inPool(idx) ? angle[idx] : 0.0f;
}

point3df KXMissileManager::getMissileVelocity(int idx) const
{
	return inPool(idx) ? velocity[idx] : vec_zero;
}

int KXMissileManager::getMissileTarget(int idx) const
{
	return inPool(idx) ? target[idx] : -1;
}

int KXMissileManager::getMissileTargetType(int idx) const
{
	return inPool(idx) ? targetType[idx] : -1;
}

int KXMissileManager::getTrailID(int idx) const
{
	return inPool(idx) ? trailID[idx] : -1;
}

float KXMissileManager::flareFacing(float heading) const
{
	if (!vyx)
	{
		return 1.0f;
	}
	const point3df* cam = vyx->getCamera()->getAngle();
	// Builds the camera's view direction by undoing its x, y and z angles in turn on +z.
	point3df c = rotate({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, -cam->x);
	c = rotate(c, {0.0f, 1.0f, 0.0f}, -cam->y);
	c = rotate(c, {0.0f, 0.0f, 1.0f}, -cam->z);
	// The missile's exhaust direction: -z turned by the heading about y.
	const point3df e = rotate({0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, heading);
	// The dot product of two unit vectors is the cosine between them: 1 looking straight along the
	// exhaust, 0 side-on.
	return dot(normal3d(c), normal3d(e));
}

void KXMissileManager::draw() const
{
	for (int n = 0; n < MAX_MISSILES; n++)
	{
		if (!active[n])
		{
			continue;
		}
		VYXObject* object = types[type[n]].object.get();
		// The model needs the scene and a loaded index; the flare below is drawn either way.
		if (vyx && missileModel >= 0)
		{
			object->setPos(pos[n]);
			object->setAngle(0.0f, angle[n], 0.0f);
			vyx->drawObject(object, true);
		}
		// Additive blending brightens what is behind the flare, and with depth testing off nothing
		// hides the flare.
		glDisable(GL_DEPTH_TEST);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		glDisable(GL_LIGHTING);
		if (launchTimer[n] > COAST_SECONDS)
		{
			drawFlare(n, flareFacing(angle[n]));
		}
		// Restores the state for each missile, so draw() ends with depth test, normal blending and
		// lighting on.
		glEnable(GL_DEPTH_TEST);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		glEnable(GL_LIGHTING);
	}
}

void KXMissileManager::drawFlare(int n, float facing) const
{
	if (!engineFlare)
	{
		return;
	}
	// Rebuilds the modelview from the camera, so the flare does not depend on the matrix that
	// drawObject left behind.
	glLoadIdentity();
	if (vyx)
	{
		vyx->cameraTransform();
	}
	glTranslatef(pos[n].x, pos[n].y, pos[n].z);
	if (vyx)
	{
		vyx->billboardTransform(pos[n] * -1.0f);
	}
	// Stretches the flare four times along x.
	glScalef(4.0f, 1.0f, 1.0f);
	const color& c = types[type[n]].trailColor;
	// Drawn twice: a white layer at the facing alpha, then the trail colour at 75 % of it.
	glColor4f(1.0f, 1.0f, 1.0f, facing);
	engineFlare->draw();
	glColor4f(c.r, c.g, c.b, 0.75f * facing);
	engineFlare->draw();
}

void KXMissileManager::saveState(ObjectBlob* state) const
{
	// All 256 slots are saved, free ones too; trailID is left out because each slot keeps the
	// trail made at construction.
	state->addData("active", active.data(), D_BOOL, MAX_MISSILES);
	state->addData("launchSoundPlayed", launchSoundPlayed.data(), D_BOOL, MAX_MISSILES);
	state->addData("type", type.data(), D_INT, MAX_MISSILES);
	state->addData("lifetime", lifetime.data(), D_FLOAT, MAX_MISSILES);
	state->addData("launchTimer", launchTimer.data(), D_FLOAT, MAX_MISSILES);
	state->addData("smokeTimer", smokeTimer.data(), D_FLOAT, MAX_MISSILES);
	state->addData("angle", angle.data(), D_FLOAT, MAX_MISSILES);
	state->addData("pos", pos.data(), D_POINT3DF, MAX_MISSILES);
	state->addData("velocity", velocity.data(), D_POINT3DF, MAX_MISSILES);
	state->addData("owner", owner.data(), D_INT, MAX_MISSILES);
	state->addData("target", target.data(), D_INT, MAX_MISSILES);
	state->addData("targetType", targetType.data(), D_INT, MAX_MISSILES);
}

void KXMissileManager::restoreState(ObjectBlob* state)
{
	// Clearing first leaves every slot free when the "active" item is missing.
	clearMissiles();
	const ObjectBlob& s = *state;
	loadPoolArray(s, RECORD, "active", active.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "launchSoundPlayed", launchSoundPlayed.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "type", type.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "lifetime", lifetime.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "launchTimer", launchTimer.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "smokeTimer", smokeTimer.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "angle", angle.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "pos", pos.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "velocity", velocity.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "owner", owner.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "target", target.data(), MAX_MISSILES);
	loadPoolArray(s, RECORD, "targetType", targetType.data(), MAX_MISSILES);
	// process() and draw() index the type table with a live missile's type.
	for (int n = 0; n < MAX_MISSILES; n++)
	{
		// Only live slots are checked, because process() and draw() skip free ones.
		if (active[n] && (type[n] < 0 || type[n] >= getNumTypes()))
		{
			std::printf("Missiles: missile %i has unknown type %i, dropped\n", n, type[n]);
			active[n] = false;
		}
	}
}
