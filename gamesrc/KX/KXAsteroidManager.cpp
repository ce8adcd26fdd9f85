// KXAsteroidManager.cpp
#include "KXAsteroidManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXAsteroidAssets.h"
#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "OpenAL/COAL.h"
#include "Support/toolkit.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"

#include <GL/gl.h>

#include <cstdio>

namespace
{
// The points of far sectors and of the system map.
const color POINT_COLOUR = {0.424f, 0.389f, 0.326f, 1.0f};
// Sound falls off over distance / 5 and stops at 200.
const float SOUND_DIVISOR = 5.0f;
// Keeps an asteroid belt in parallel per-asteroid arrays. initField lays out NUM_SECTORS sectors
// around the y axis, fills each one and records every sector's rocks in sectorAsteroids; later
// access goes by sector and slot or by asteroid index. process spins near rocks and runs the
// respawn timers. hitSectorAsteroid takes damage and plays the hit sound; when a rock bursts, it
// starts the rock's timer and drops ore chunks as space junk. drawSpaceFlight draws near sectors
// as models and billboards and far ones as points, drawSystemMap draws every rock as a point, and
// loadState reads saved arrays back only onto a regenerated belt of the same count.
const float SOUND_CUTOFF = 200.0f;
// An ore chunk's contents: item type 2 (ore), the ore kind, id 0, one unit.
const int ITEM_ORE = 2;
const int JUNK_TYPE_ORE = 1;

// Feeds count positions and normals, three floats each, from client arrays as points. The
// texture-coordinate and colour arrays are switched off so that none left on by other drawing is
// read, and the vertex array stays enabled afterwards.
void drawPoints(const float* positions, const float* normals, int count)
{
	glVertexPointer(3, GL_FLOAT, 0, positions);
	glNormalPointer(GL_FLOAT, 0, normals);
	glEnableClientState(GL_NORMAL_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glDrawArrays(GL_POINTS, 0, count);
	glDisableClientState(GL_NORMAL_ARRAY);
}
} // namespace

// Every per-asteroid array is sized for MAX_ASTEROIDS up front, with positions and normals taking
// three floats per rock, and numAsteroids counts the slots in use. assets must not be null; the
// audio, ore and explosion links may stay null, and each use checks them. The single draw object
// shows type 0's model, which is -1 when that type has none.
KXAsteroidManager::KXAsteroidManager(VYX* vyx, KXStarSystemManager* systemManager, KXAsteroidAssets* assets)
	: vyx(vyx)
	, systemManager(systemManager)
	, asteroidAssets(assets)
	, asteroidHP(MAX_ASTEROIDS, 0)
	, asteroidRespawn(MAX_ASTEROIDS, 0.0f)
	, asteroidType(MAX_ASTEROIDS, 0)
	, asteroidOreType(MAX_ASTEROIDS, 0)
	, asteroids(3 * MAX_ASTEROIDS, 0.0f)
	, asteroidNormals(3 * MAX_ASTEROIDS, 0.0f)
	, asteroidRotation(MAX_ASTEROIDS, point3df{0.0f, 0.0f, 0.0f})
	, asteroidRotationVelocity(MAX_ASTEROIDS, point3df{0.0f, 0.0f, 0.0f})
	, asteroidScale(MAX_ASTEROIDS, 0.0f)
	, tempBillboardDistanceArray(ASTEROIDS_PER_SECTOR, 0.0f)
	, tempBillboardIndexArray(ASTEROIDS_PER_SECTOR, 0)
	, tempSectorDistanceArray(NUM_SECTORS, 0.0f)
	, tempSectorIndexArray(NUM_SECTORS, 0)
	, sectors(NUM_SECTORS, point3df{0.0f, 0.0f, 0.0f})
	, sectorAsteroids(MAX_ASTEROIDS, 0)
	, drawObject(std::make_unique<VYXObject>())
{
	ConfigManager* config = getConfigManager();
	audio = config ? config->getAudioManager() : nullptr;
	if (audio)
	{
		hitSound = audio->getNamedSound("hull_hit");
	}
	KXGameManager* game = getGameManager();
	if (game)
	{
		oreManager = game->getOreManager();
		explosions = game->getExplosionManager();
	}
	drawObject->setModel(asteroidAssets->getAsteroidModel(0));
	drawObject->setVisible(true);
}

KXAsteroidManager::~KXAsteroidManager() = default;

// Returns the origin when there is no game or player object.
point3df KXAsteroidManager::getPlayerPosition() const
{
	KXGameManager* game = getGameManager();
	const VYXObject* player = game ? game->getPlayerObject() : nullptr;
	return player ? *player->getPos() : point3df{0.0f, 0.0f, 0.0f};
}

float KXAsteroidManager::getShooterMiningYield(int ownerID) const
{
	KXGameManager* game = getGameManager();
	KXSystemShips* ships = game ? game->getSystemShips() : nullptr;
	if (!ships)
	{
		return 0.0f;
	}
	// A shooter destroyed while its shot flew is gone: it mines with yield 0.
	KXShipObject* shooter = ships->getShip(ships->getShipIdx(ownerID));
	return shooter ? shooter->getMiningYeild() : 0.0f;
}

void KXAsteroidManager::dropOreChunk(int* contents, point3df pos, point3df vel, point3df spin, float decayTime)
{
	KXSpaceJunkManager* junk = getGameManager() ? getGameManager()->getSpaceJunkManager() : nullptr;
	if (junk)
	{
		junk->addItem(KXSpaceJunkManager::TYPE_ORE, contents, pos, vel, spin, decayTime);
	}
}

// Ore kind 0 when there is no ore manager.
int KXAsteroidManager::oreDraw() const
{
	return oreManager ? oreManager->getRandomOreType() : 0;
}

// Sector s is centred half a sector past s sector widths around the y axis at the given radius:
// with 12 sectors, each spans 30 degrees and sector 2's centre lies at 75 degrees. Its rocks are
// spread at random over that arc and up to 500 units either side of the radius. They are added
// sector by sector, so each sector's rocks fill one contiguous block, which drawFarSector relies
// on.
void KXAsteroidManager::initField(float radius)
{
	clearField();
	const float orbit = radius;
	const float sectorAngle = 360.0f / static_cast<float>(NUM_SECTORS);
	const float bandWidth = 1000.0f;
	for (int s = 0; s < NUM_SECTORS; s++)
	{
		float centreAngle = sectorAngle / 2.0f + static_cast<float>(s) * sectorAngle;
		sectors[s] = rotate({0.0f, 0.0f, orbit}, vec_y, centreAngle);
		for (int j = 0; j < ASTEROIDS_PER_SECTOR; j++)
		{
			float a = randp() * sectorAngle;
			float r = randp() * bandWidth - bandWidth / 2.0f;
			float heading = static_cast<float>(s) * sectorAngle + a;
			point3df p = rotate({0.0f, 0.0f, orbit + r}, vec_y, heading);
			addAsteroid(p, 0, oreDraw());
			sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j] = numAsteroids - 1;
		}
	}
	// sectorSize, 1.5 times the spacing of neighbouring centres, is the distance within which
	// process spins a sector's rocks and drawing treats the sector as near.
	sectorSize = 1.5f * distance(sectors[0], sectors[1]);
}

void KXAsteroidManager::addAsteroid(point3df p, int t, int ot)
{
	// A full belt refuses further asteroids without notice.
	if (numAsteroids >= MAX_ASTEROIDS)
	{
		return;
	}
	const int i = numAsteroids++;
	asteroidType[i] = t;
	asteroidOreType[i] = ot;
	asteroids[3 * i] = p.x;
	asteroids[3 * i + 1] = p.y;
	asteroids[3 * i + 2] = p.z;

	// Roughly facing the star, each axis nudged by up to half a unit.
	point3df n = normal3d(p) * -1.0f;
	n.x += randp() - 0.5f;
	n.y += randp() - 0.5f;
	n.z += randp() - 0.5f;
	n = normal3d(n);
	asteroidNormals[3 * i] = n.x;
	asteroidNormals[3 * i + 1] = n.y;
	asteroidNormals[3 * i + 2] = n.z;

	asteroidRotation[i].x = 360.0f * randp();
	asteroidRotation[i].y = 360.0f * randp();
	asteroidRotation[i].z = 360.0f * randp();
	// Scale lies in 0.5 to 2 and sets the HP: at scale 1.2 the rock gets 1.2 times
	// BASE_ASTEROID_HP, truncated.
	const float scale = 0.5f + 1.5f * randp();
	asteroidScale[i] = scale;
	asteroidHP[i] = static_cast<int>(scale * static_cast<float>(BASE_ASTEROID_HP));
	asteroidRespawn[i] = 0.0f;

	// Small rocks spin faster.
	const float v = 20.0f * (1.0f / scale);
	// Spin, in degrees per second, lies within plus or minus v / 2 on x and z: scale 0.5 gives v =
	// 40, so up to 20, and scale 2 gives up to 5.
	asteroidRotationVelocity[i].x = randp() * v - v / 2.0f;
	asteroidRotationVelocity[i].y = 0.0f;
	asteroidRotationVelocity[i].z = randp() * v - v / 2.0f;

	// The height gets a random offset of up to half the scaled model radius either way.
	const float h = scale * static_cast<float>(asteroidAssets->getAsteroidMaxRadius(t));
	setAsteroidY(i, asteroids[3 * i + 1] + randp() * h - 0.5f * h);
}

// A respawned rock keeps its x, z, rotation and spin but gets a new scale, ore kind, HP and height
// offset; the respawn timer is left to the caller.
void KXAsteroidManager::respawnAsteroid(int idx)
{
	if (!isAsteroid(idx))
	{
		return;
	}
	const float scale = 0.5f + 1.5f * randp();
	asteroidScale[idx] = scale;
	asteroidOreType[idx] = oreDraw();
	asteroidHP[idx] = static_cast<int>(scale * 250.0f);
	const float h = scale * static_cast<float>(asteroidAssets->getAsteroidMaxRadius(asteroidType[idx]));
	setAsteroidY(idx, randp() * h - 0.5f * h);
}

bool KXAsteroidManager::isSectorActive(int s) const
{
	return s >= 0 && s < NUM_SECTORS && sectorActive[s];
}

point3df KXAsteroidManager::getSectorPos(int s) const
{
	return (s >= 0 && s < NUM_SECTORS) ? sectors[s] : point3df{0.0f, 0.0f, 0.0f};
}

point3df KXAsteroidManager::getSectorAsteroidPos(int s, int j) const
{
	if (!isSlot(s, j))
	{
		return {0.0f, 0.0f, 0.0f};
	}
	int i = sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j];
	// y is returned as 0, the flight-plane position.
	return {asteroids[3 * i], 0.0f, asteroids[3 * i + 2]};
}

float KXAsteroidManager::getSectorAsteroidSize(int s, int j) const
{
	if (!isSlot(s, j))
	{
		return 0.0f;
	}
	int i = sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j];
	return static_cast<float>(asteroidAssets->getAsteroidMaxRadius(asteroidType[i])) * asteroidScale[i];
}

int KXAsteroidManager::getSectorAsteroidIndex(int s, int j) const
{
	return isSlot(s, j) ? sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j] : -1;
}

int KXAsteroidManager::getSectorAsteroidHP(int s, int j) const
{
	return isSlot(s, j) ? asteroidHP[sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j]] : 0;
}

point3df KXAsteroidManager::getAsteroidPos(int i) const
{
	return isAsteroid(i) ? point3df{asteroids[3 * i], asteroids[3 * i + 1], asteroids[3 * i + 2]}
						 : point3df{0.0f, 0.0f, 0.0f};
}

point3df KXAsteroidManager::getAsteroidNormal(int i) const
{
	return isAsteroid(i) ? point3df{asteroidNormals[3 * i], asteroidNormals[3 * i + 1], asteroidNormals[3 * i + 2]}
						 : point3df{0.0f, 0.0f, 0.0f};
}

point3df KXAsteroidManager::getAsteroidRotation(int i) const
{
	return isAsteroid(i) ? asteroidRotation[i] : point3df{0.0f, 0.0f, 0.0f};
}

point3df KXAsteroidManager::getAsteroidRotationVelocity(int i) const
{
	return isAsteroid(i) ? asteroidRotationVelocity[i] : point3df{0.0f, 0.0f, 0.0f};
}

float KXAsteroidManager::getAsteroidScale(int i) const
{
	return isAsteroid(i) ? asteroidScale[i] : 0.0f;
}

int KXAsteroidManager::getAsteroidHP(int i) const
{
	return isAsteroid(i) ? asteroidHP[i] : 0;
}

int KXAsteroidManager::getAsteroidOreType(int i) const
{
	return isAsteroid(i) ? asteroidOreType[i] : 0;
}

float KXAsteroidManager::getAsteroidRespawn(int i) const
{
	return isAsteroid(i) ? asteroidRespawn[i] : 0.0f;
}

// Gain falls as 1 over distance / 5 and is at most 1: 0.1 at 50 units, 1 at 3 units, and 0 from
// 1000 units on.
float KXAsteroidManager::hitSoundGain(float d)
{
	d = d / SOUND_DIVISOR;
	if (d >= SOUND_CUTOFF)
	{
		return 0.0f;
	}
	return 1.0f / (d < 1.0f ? 1.0f : d);
}

// n is 5 times the scale, truncated, then multiplied by 0.2 plus the yield and truncated again.
// Scale 1.3 gives n = 6, so yield 0.3 gives 3 chunks and yield 0 gives 1; a rock of scale 0.5 with
// yield 0 gives none.
int KXAsteroidManager::chunkCount(float scale, float miningYield)
{
	int n = static_cast<int>(5.0f * scale);
	return static_cast<int>((0.2f + miningYield) * static_cast<float>(n));
}

void KXAsteroidManager::hitSectorAsteroid(int sec, int idx, int hp, int ownerID)
{
	if (!isSlot(sec, idx))
	{
		return;
	}
	const int i = sectorAsteroids[sec * ASTEROIDS_PER_SECTOR + idx];
	// A burst rock (HP 0) takes no hit, no sound and no second burst until it respawns.
	if (!isAsteroid(i) || asteroidHP[i] <= 0)
	{
		return;
	}
	const point3df p = getAsteroidPos(i);
	asteroidHP[i] -= hp;

	// The hit sound plays on every hit that lands, the bursting one included, scaled by the
	// player's distance from the rock.
	float gain = hitSoundGain(distance(getPlayerPosition(), p));
	if (gain > 0.0f && audio)
	{
		audio->playSound(hitSound, 1.0f, gain);
	}
	if (asteroidHP[i] >= 1)
	{
		return;
	}

	// Burst: the rock is gone until its timer runs out, and leaves ore.
	asteroidHP[i] = 0;
	asteroidRespawn[i] = RESPAWN_TIME;
	const float scale = asteroidScale[i];
	if (explosions)
	{
		explosions->addExplosion(0, 20.0f * scale, p.x, p.y, p.z);
	}
	const int count = chunkCount(scale, getShooterMiningYield(ownerID));
	KXGameManager* game = getGameManager();
	// The game's junk decay time, or the default seconds constant when there is no game manager.
	const float decay =
		static_cast<float>(game ? game->getSpaceJunkDecayTime() : KXGameManager::SPACE_JUNK_DECAY_SECONDS);
	for (int c = 0; c < count; c++)
	{
		int contents[4] = {ITEM_ORE, asteroidOreType[i], 0, 1};
		// Each chunk starts from the rock's x and z and leaves at speed 5 along a random heading
		// on the flight plane, spinning by up to 45 on x and z.
		point3df vel = rotate({0.0f, 0.0f, 5.0f}, vec_y, 360.0f * randp());
		point3df spin;
		spin.x = 45.0f * randp();
		spin.y = 0.0f;
		spin.z = 45.0f * randp();
		dropOreChunk(contents, {p.x, 0.0f, p.z}, vel, spin, decay);
	}
}

// Counts the timers down by whole seconds and respawns each rock whose timer crosses zero while
// its HP is 0. The timer is not reset to 0 here, and hasRespawnTimers reads a negative timer as no
// timer.
void KXAsteroidManager::advanceState(unsigned int seconds)
{
	for (int i = 0; i < numAsteroids; i++)
	{
		if (asteroidRespawn[i] > 0.0f)
		{
			asteroidRespawn[i] -= static_cast<float>(seconds);
			if (asteroidRespawn[i] <= 0.0f && asteroidHP[i] == 0)
			{
				respawnAsteroid(i);
			}
		}
	}
}

bool KXAsteroidManager::hasRespawnTimers() const
{
	for (int i = 0; i < numAsteroids; i++)
	{
		if (asteroidRespawn[i] > 0.0f)
		{
			return true;
		}
	}
	return false;
}

// Spin advances only for living rocks in sectors within sectorSize of the player, with angles
// wrapped by clampAngle. Respawn timers run for every rock and are zeroed on expiry; a rock
// revives then only if its HP is 0.
void KXAsteroidManager::process(float ms)
{
	if (numAsteroids == 0)
	{
		return;
	}
	const float dt = ms / 1000.0f;
	const point3df player = getPlayerPosition();
	for (int s = 0; s < NUM_SECTORS; s++)
	{
		if (distance(player, sectors[s]) > sectorSize)
		{
			continue;
		}
		for (int j = 0; j < ASTEROIDS_PER_SECTOR; j++)
		{
			const int i = sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j];
			if (asteroidHP[i] > 0)
			{
				point3df turn = asteroidRotationVelocity[i] * dt;
				point3df r = asteroidRotation[i] + turn;
				asteroidRotation[i] = {clampAngle(r.x), clampAngle(r.y), clampAngle(r.z)};
			}
		}
	}
	for (int i = 0; i < numAsteroids; i++)
	{
		if (asteroidRespawn[i] > 0.0f)
		{
			asteroidRespawn[i] -= dt;
			if (asteroidRespawn[i] <= 0.0f)
			{
				asteroidRespawn[i] = 0.0f;
				if (asteroidHP[i] == 0)
				{
					respawnAsteroid(i);
				}
			}
		}
	}
}

// Collects the sector's living rocks with their distances and orders them with distanceSort. Those
// within MODEL_RANGE are drawn as the type 0 model, scaled and turned; the rest are drawn in a
// second pass as billboards.
void KXAsteroidManager::drawNearSector(int s, point3df player)
{
	int n = 0;
	for (int j = 0; j < ASTEROIDS_PER_SECTOR; j++)
	{
		const int i = sectorAsteroids[s * ASTEROIDS_PER_SECTOR + j];
		if (asteroidHP[i] > 0)
		{
			tempBillboardDistanceArray[n] = distance(player, getAsteroidPos(i));
			tempBillboardIndexArray[n] = i;
			n++;
		}
	}
	distanceSort(tempBillboardDistanceArray.data(), tempBillboardIndexArray.data(), n);

	for (int k = 0; k < n; k++)
	{
		if (tempBillboardDistanceArray[k] <= MODEL_RANGE)
		{
			const int i = tempBillboardIndexArray[k];
			const float sc = asteroidScale[i];
			drawObject->setPos(getAsteroidPos(i));
			drawObject->setScale(sc, sc, sc);
			drawObject->setAngle(asteroidRotation[i]);
			vyx->drawObject(drawObject.get(), true);
		}
	}

	// Farther rocks are one lit, camera-facing quad each.
	const KXBodyHalo* billboard = asteroidAssets->getAsteroidBillboard();
	glEnable(GL_LIGHTING);
	for (int k = 0; k < n; k++)
	{
		if (tempBillboardDistanceArray[k] > MODEL_RANGE)
		{
			const int i = tempBillboardIndexArray[k];
			const point3df p = getAsteroidPos(i);
			const float size = 7.5f * asteroidScale[i];
			// Each billboard rebuilds the modelview from identity: camera, lights, translation to
			// the rock, billboardTransform given -p, a roll by the rock's z rotation, then a size
			// of 7.5 times its scale.
			glLoadIdentity();
			vyx->cameraTransform();
			vyx->activateLights({0.0f, 0.0f, 0.0f});
			glTranslatef(p.x, p.y, p.z);
			vyx->billboardTransform(p * -1.0f);
			glRotatef(asteroidRotation[i].z, 0.0f, 0.0f, 1.0f);
			glScalef(size, size, size);
			glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
			billboard->drawLighting();
		}
	}
	glDisable(GL_LIGHTING);
}

void KXAsteroidManager::drawFarSector(int s) const
{
	glPointSize(2.0f);
	glEnable(GL_DEPTH_TEST);
	glBindTexture(GL_TEXTURE_2D, 0);
	glLoadIdentity();
	glEnable(GL_LIGHTING);
	vyx->activateLights({0.0f, 0.0f, 0.0f});
	vyx->cameraTransform();
	glColor4f(POINT_COLOUR.r, POINT_COLOUR.g, POINT_COLOUR.b, POINT_COLOUR.a);
	// Relies on the sector's rocks filling the block from s * ASTEROIDS_PER_SECTOR; burst rocks
	// are drawn here too, since the points carry no HP check.
	const int first = s * ASTEROIDS_PER_SECTOR;
	drawPoints(&asteroids[3 * first], &asteroidNormals[3 * first], ASTEROIDS_PER_SECTOR);
	glDisable(GL_LIGHTING);
	glPointSize(1.0f);
}

void KXAsteroidManager::drawSpaceFlight()
{
	if (numAsteroids == 0)
	{
		return;
	}
	const point3df player = getPlayerPosition();
	for (int s = 0; s < NUM_SECTORS; s++)
	{
		float d = distance(player, sectors[s]);
		tempSectorDistanceArray[s] = d;
		tempSectorIndexArray[s] = s;
		// sectorActive is set only here, so isSectorActive reports the last drawn frame; a sector
		// is near within sectorSize or within NEAR_SECTOR_RANGE.
		sectorActive[s] = d <= sectorSize || d <= NEAR_SECTOR_RANGE;
	}
	distanceSort(tempSectorDistanceArray.data(), tempSectorIndexArray.data(), NUM_SECTORS);
	for (int k = 0; k < NUM_SECTORS; k++)
	{
		const int s = tempSectorIndexArray[k];
		if (sectorActive[s])
		{
			drawNearSector(s, player);
		}
		else
		{
			drawFarSector(s);
		}
	}
}

void KXAsteroidManager::drawSystemMap() const
{
	if (numAsteroids == 0)
	{
		return;
	}
	glPointSize(2.0f);
	glBindTexture(GL_TEXTURE_2D, 0);
	glLoadIdentity();
	glEnable(GL_LIGHTING);
	vyx->activateLights({0.0f, 0.0f, 0.0f});
	systemManager->mapTransform();
	glColor4f(POINT_COLOUR.r, POINT_COLOUR.g, POINT_COLOUR.b, POINT_COLOUR.a);
	// Draws every rock in use, burst ones included, in map coordinates.
	drawPoints(asteroids.data(), asteroidNormals.data(), numAsteroids);
	glDisable(GL_LIGHTING);
	glPointSize(1.0f);
}

void KXAsteroidManager::saveState(ObjectBlob* state) const
{
	// Each sector's first asteroid.
	int firstOfSector[NUM_SECTORS];
	for (int s = 0; s < NUM_SECTORS; s++)
	{
		// Only the first asteroid index of each sector is saved, not the whole list.
		firstOfSector[s] = sectorAsteroids[s * ASTEROIDS_PER_SECTOR];
	}
	state->addData("numAsteroids", &numAsteroids, D_INT, 1);
	// The full MAX_ASTEROIDS arrays are written whatever numAsteroids is, which is the size
	// readExact requires on load.
	state->addData("asteroidHP", asteroidHP.data(), D_INT, MAX_ASTEROIDS);
	state->addData("asteroidRespawn", asteroidRespawn.data(), D_FLOAT, MAX_ASTEROIDS);
	state->addData("asteroidType", asteroidType.data(), D_INT, MAX_ASTEROIDS);
	state->addData("asteroidOreType", asteroidOreType.data(), D_INT, MAX_ASTEROIDS);
	state->addData("asteroids", asteroids.data(), D_FLOAT, 3 * MAX_ASTEROIDS);
	state->addData("asteroidNormals", asteroidNormals.data(), D_FLOAT, 3 * MAX_ASTEROIDS);
	state->addData("asteroidRotation", asteroidRotation.data(), D_POINT3DF, MAX_ASTEROIDS);
	state->addData("asteroidRotationVelocity", asteroidRotationVelocity.data(), D_POINT3DF, MAX_ASTEROIDS);
	state->addData("asteroidScale", asteroidScale.data(), D_FLOAT, MAX_ASTEROIDS);
	state->addData("sectorSize", &sectorSize, D_FLOAT, 1);
	state->addData("sectorActive", sectorActive, D_BOOL, NUM_SECTORS);
	state->addData("sectors", sectors.data(), D_POINT3DF, NUM_SECTORS);
	state->addData("sectorAsteroids", firstOfSector, D_INT, NUM_SECTORS);
}

namespace
{
// Copies an item only when it holds exactly count elements of the type's size.
void readExact(const ObjectBlob* state, const char* name, void* out, int type, int count)
{
	// A missing item leaves the output as it was.
	if (state->getDataIdx(name) < 0)
	{
		return;
	}
	if (state->getDataSize(name) != ObjectBlob::getTypeSize(type) || state->getDataLength(name) != count)
	{
		std::printf("Asteroid state: \"%s\" is not sized for the belt; ignored\n", name);
		return;
	}
	state->getData(name, out);
}
} // namespace

void KXAsteroidManager::loadState(const ObjectBlob* state)
{
	// The regenerated count is kept before clearField. A save whose count differs, or that lacks a
	// count (saved stays -1), is ignored: for example, 300 saved against 400 regenerated.
	const int regenerated = numAsteroids;
	clearField();
	int saved = -1;
	readExact(state, "numAsteroids", &saved, D_INT, 1);
	if (saved != regenerated)
	{
		std::printf("Asteroid state: the saved belt has %i asteroids, the regenerated one %i; the save's belt is "
					"ignored\n",
					saved, regenerated);
		numAsteroids = regenerated;
		return;
	}
	numAsteroids = saved;
	readExact(state, "asteroidHP", asteroidHP.data(), D_INT, MAX_ASTEROIDS);
	readExact(state, "asteroidRespawn", asteroidRespawn.data(), D_FLOAT, MAX_ASTEROIDS);
	readExact(state, "asteroidType", asteroidType.data(), D_INT, MAX_ASTEROIDS);
	readExact(state, "asteroidOreType", asteroidOreType.data(), D_INT, MAX_ASTEROIDS);
	readExact(state, "asteroids", asteroids.data(), D_FLOAT, 3 * MAX_ASTEROIDS);
	readExact(state, "asteroidNormals", asteroidNormals.data(), D_FLOAT, 3 * MAX_ASTEROIDS);
	readExact(state, "asteroidRotation", asteroidRotation.data(), D_POINT3DF, MAX_ASTEROIDS);
	readExact(state, "asteroidRotationVelocity", asteroidRotationVelocity.data(), D_POINT3DF, MAX_ASTEROIDS);
	readExact(state, "asteroidScale", asteroidScale.data(), D_FLOAT, MAX_ASTEROIDS);
	// The sectors come from the regeneration; the record's are only looked up.
	state->getDataIdx("sectorSize");
	state->getDataIdx("sectorActive");
	state->getDataIdx("sectors");
	state->getDataIdx("sectorAsteroids");
}
