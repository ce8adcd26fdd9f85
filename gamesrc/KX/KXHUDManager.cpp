// KXHUDManager.cpp
// The HUD's object, its target lists and selection, its texts and the gauges'
// growth. The drawing is in KXHUDManagerDraw.cpp.
#include "KXHUDManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDGameWorld.h"
#include "KX/KXHUDWorld.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipObject.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace
{
// The world of the display scale: 1 unit is 20 m for stations, 20 km for
// bodies; beyond an astronomical unit, AU.
const float DISPLAY_SCALE = 20.0f;
const float METRES_PER_AU = 149597.875f;
// A click this close (pixels, strictly) to a body picks it.
const float CLICK_RADIUS = 32.0f;
} // namespace

// The constructor sizes every list and scratch buffer once, so the rebuilds never allocate. The
// text buffer holds TEXT_SIZE bytes, which is what each text function assumes.
KXHUDManager::KXHUDManager(VYX* engine, ZPHObjectPhysics* physics)
	: vyx(engine)
	, physics(physics)
	, vertexBuf(8192, 0.0f)
	, colorBuf(8192, 0.0f)
	, targetObject(std::make_unique<VYXObject>())
	, extraObject(std::make_unique<VYXObject>())
	, tempStr(TEXT_SIZE, '\0')
	, inertTargetScreenPos(MAX_TARGETS)
	, inertTargets(MAX_TARGETS)
	, inertTargetDist(MAX_TARGETS)
	, bodyTargetType(MAX_TARGETS)
	, bodyTargetIndex(MAX_TARGETS)
	, bodyTargetSubIndex(MAX_TARGETS)
	, bodyTargetScreenPos(MAX_TARGETS)
	, bodyTargets(MAX_TARGETS)
	, bodyTargetDist(MAX_TARGETS)
	, targetPos(MAX_TARGETS)
	, targetScreenPos(MAX_TARGETS)
	, targetDist(MAX_TARGETS)
	, targetType(MAX_TARGETS)
	, targetIndex(MAX_TARGETS)
	, gameWorld(std::make_unique<KXHUDGameWorld>())
{
	// Without a configuration manager or an audio manager, audio stays null. The lock sound is
	// then only marked as played and never heard.
	ConfigManager* config = getConfigManager();
	audio = config ? config->getAudioManager() : nullptr;
	if (audio)
	{
		missileLockSound = audio->getNamedSound("missile_lock");
	}
	// The game world is the default source, set before anything can query it; setWorld may replace
	// it later.
	world = gameWorld.get();
	// A null projection installs the scene camera's projection, so the HUD works without a test
	// seam.
	setProjection(nullptr);
	init();
}

KXHUDManager::~KXHUDManager() = default;

void KXHUDManager::init()
{
	targetColors[HUD_TARGET_SHIP_NEUTRAL] = {0.2f, 0.2f, 1.0f, 0.75f};
	targetColors[HUD_TARGET_SHIP_HOSTILE] = {1.0f, 0.2f, 0.2f, 0.75f};
	targetColors[HUD_TARGET_SHIP_FRIENDLY] = {0.2f, 1.0f, 0.2f, 0.75f};
	targetColors[HUD_TARGET_CONTAINER] = {1.0f, 1.0f, 0.2f, 0.75f};
	targetColors[HUD_TARGET_ASTEROID] = {0.8f, 0.8f, 0.8f, 0.75f};
	targetColors[HUD_TARGET_BODY] = {1.0f, 0.5f, 0.0f, 0.75f};
	targetColors[HUD_TARGET_STATION] = {1.0f, 0.5f, 0.0f, 0.75f};
	targetColors[HUD_TARGET_OTHER] = {0.8f, 0.8f, 0.8f, 0.25f};
}

void KXHUDManager::setWorld(KXHUDWorld* w)
{
	// A null world falls back to the owned game world, so world is never null after construction.
	world = w ? w : gameWorld.get();
}

void KXHUDManager::setProjection(Projection p)
{
	if (p)
	{
		projection = std::move(p);
		return;
	}
	VYX* scene = vyx;
	// The lambda captures the engine pointer by value, so it keeps using the engine the HUD was
	// built with.
	projection = [scene](point3df pos)
	{
		glLoadIdentity();
		// Without an engine, every point projects to depth 2. Markers and clicks skip any depth of
		// 1 or more, so such a point is never drawn or picked.
		return scene ? scene->getGLProject(pos, true) : point3df{0.0f, 0.0f, 2.0f};
	};
}

point3df KXHUDManager::project(point3df pos) const
{
	point3df s = projection(pos);
	// When the screen scale is above 1, the projected pixels are halved. For example, (800, 600)
	// becomes (400, 300).
	if (getScreenScale() > 1)
	{
		s.x /= 2.0f;
		s.y /= 2.0f;
	}
	return s;
}

bool KXHUDManager::addTarget(point3df pos, float dist, int type, int index)
{
	// The capacity check comes before the count is raised, so a full list keeps its earlier
	// entries and drops the new one.
	if (numTargets >= maxTargets)
	{
		return false;
	}
	// Entries are appended in call order, so the list's order is the order of the world loops:
	// ships by slot, then junk by item.
	int i = numTargets++;
	targetScreenPos[i] = project(pos);
	targetPos[i] = pos;
	targetDist[i] = dist;
	targetType[i] = type;
	targetIndex[i] = index;
	return true;
}

// The type and index parameters are unnamed and dropped, because the inert list keeps only
// positions and distances.
bool KXHUDManager::addInertTarget(point3df pos, float dist, int, int)
{
	if (numInertTargets >= maxTargets)
	{
		return false;
	}
	int i = numInertTargets++;
	inertTargetScreenPos[i] = project(pos);
	inertTargets[i] = pos;
	inertTargetDist[i] = dist;
	return true;
}

bool KXHUDManager::addBodyTarget(point3df pos, float dist, int type, int index, int subIndex)
{
	if (numBodyTargets >= maxTargets)
	{
		return false;
	}
	int i = numBodyTargets++;
	bodyTargetScreenPos[i] = project(pos);
	bodyTargets[i] = pos;
	bodyTargetDist[i] = dist;
	bodyTargetType[i] = type;
	bodyTargetIndex[i] = index;
	bodyTargetSubIndex[i] = subIndex;
	return true;
}

point3df KXHUDManager::playerPosition() const
{
	VYXObject* player = world->getPlayerObject();
	return player ? *player->getPos() : vec_zero;
}

void KXHUDManager::clearSelection()
{
	selectedTargetIndex = -1;
	selectedTargetType = -1;
	selectedTarget = -1;
}

// The selection is found again by what it is (slot or item), not by its old
// place in the list, which shifts as ships come and go.
bool KXHUDManager::addShipTargets(point3df from)
{
	bool found = false;
	// The loop starts at slot 1, so slot 0 never enters the list. A ship is skipped if it has no
	// object, is inactive or is docked.
	for (int slot = 1; slot < world->getNumShips(); slot++)
	{
		VYXObject* object = world->getShipObject(slot);
		if (!object || !world->isShipActive(slot) || world->isShipDocked(slot))
		{
			continue;
		}
		float d = distance(*object->getPos(), from);
		if (d >= radarRange)
		{
			continue;
		}
		int type = world->isShipHostile(slot) ? HUD_TARGET_SHIP_HOSTILE : HUD_TARGET_SHIP_NEUTRAL;
		// The selection is rediscovered only if the entry was actually added. If a full list
		// dropped it, found stays false and settleSelection clears the selection.
		if (addTarget(*object->getPos(), d, type, slot) && isShipType(selectedTargetType) &&
			selectedTargetIndex == slot)
		{
			selectedTarget = numTargets - 1;
			found = true;
		}
	}
	return found;
}

bool KXHUDManager::addJunkTargets(point3df from)
{
	bool found = false;
	for (int i = 0; i < world->getNumJunk(); i++)
	{
		VYXObject* object = world->getJunkObject(i);
		if (!object || !world->isJunkActive(i))
		{
			continue;
		}
		float d = distance(*object->getPos(), from);
		if (d < radarRange && addTarget(*object->getPos(), d, HUD_TARGET_CONTAINER, i) &&
			selectedTargetType == HUD_TARGET_CONTAINER && selectedTargetIndex == i)
		{
			selectedTarget = numTargets - 1;
			found = true;
		}
	}
	return found;
}

void KXHUDManager::addAsteroidTargets(point3df from)
{
	// Asteroids come only from active sectors and need at least 1 HP; their radar-range test
	// matches the one for ships and junk.
	for (int s = 0; s < world->getNumSectors(); s++)
	{
		if (!world->isSectorActive(s))
		{
			continue;
		}
		for (int j = 0; j < world->getAsteroidsPerSector(); j++)
		{
			if (world->getAsteroidHP(s, j) < 1)
			{
				continue;
			}
			point3df p = world->getAsteroidPos(s, j);
			float d = distance(p, from);
			if (d < radarRange)
			{
				addInertTarget(p, d, HUD_TARGET_ASTEROID, world->getAsteroidIndex(s, j));
			}
		}
	}
}

void KXHUDManager::addBodyTargets(point3df from)
{
	for (int b = 0; b < world->getNumBodies(); b++)
	{
		// Moon -1 stands for the body itself, so body b contributes getNumMoons(b) + 1 entries,
		// each with subIndex m.
		for (int m = -1; m < world->getNumMoons(b); m++)
		{
			VYXObject* object = world->getBodyObject(b, m);
			if (object)
			{
				addBodyTarget(*object->getPos(), distance(*object->getPos(), from), HUD_TARGET_BODY, b, m);
			}
		}
	}
	// Stations go after all bodies, with subIndex -1. Bodies and stations get no radar-range cut.
	for (int k = 0; k < world->getNumStations(); k++)
	{
		VYXObject* object = world->getStationObject(k);
		if (object)
		{
			addBodyTarget(*object->getPos(), distance(*object->getPos(), from), HUD_TARGET_STATION, k, -1);
		}
	}
}

void KXHUDManager::processTargets()
{
	// The counts are reset but the selection is not; selectedTargetType and selectedTargetIndex
	// carry the selection across the rebuild.
	numTargets = 0;
	numInertTargets = 0;
	numBodyTargets = 0;
	bool listed = false;
	if (world->getPlayerObject())
	{
		point3df from = playerPosition();
		listed = addShipTargets(from);
		// The junk call comes first in the expression, so it always runs, even when a ship already
		// matched.
		listed = addJunkTargets(from) || listed;
		if (world->hasSystem())
		{
			addAsteroidTargets(from);
			addBodyTargets(from);
		}
	}
	settleSelection(listed);
}

void KXHUDManager::settleSelection(bool selectionListed)
{
	// A ship or item that is still there but left radar range is no longer
	// selected: its old list place now holds some other entry.
	if (selectedTarget >= 0 && !selectionListed)
	{
		clearSelection();
	}
	// A cycling step is applied only when the list has entries. With an empty list the step stays
	// pending for a later rebuild.
	if (changeTarget != 0 && numTargets > 0)
	{
		selectedTarget += changeTarget;
		changeTarget = 0;
		// Wrap-around works like this: from no selection (-1), a step of +1 gives entry 0, and a
		// step of -1 gives -2, which wraps to the last entry.
		if (selectedTarget < 0)
		{
			selectedTarget = numTargets - 1;
		}
		else if (selectedTarget >= numTargets)
		{
			selectedTarget = 0;
		}
	}
	// The selected entry's type and index are copied after cycling, so the identity checks below
	// judge the entry that is now selected.
	if (selectedTarget >= 0)
	{
		selectedTargetType = targetType[selectedTarget];
		selectedTargetIndex = targetIndex[selectedTarget];
	}
	if (numTargets == 0)
	{
		clearSelection();
	}
	// A selected ship that became inactive or docked is dropped, and so is a junk item that became
	// inactive, even though they were listed last frame.
	if (isShipType(selectedTargetType) &&
		(!world->isShipActive(selectedTargetIndex) || world->isShipDocked(selectedTargetIndex)))
	{
		clearSelection();
	}
	if (selectedTargetType == HUD_TARGET_CONTAINER && !world->isJunkActive(selectedTargetIndex))
	{
		clearSelection();
	}
	// A ship or junk selection takes the place of any body selection. A body index past the new
	// body list is also dropped.
	if (selectedTarget != -1)
	{
		selectedBodyTarget = -1;
	}
	if (selectedBodyTarget >= numBodyTargets)
	{
		selectedBodyTarget = -1;
	}
}

void KXHUDManager::clickCheck(int x, int y, int)
{
	const point2df click = {static_cast<float>(x), static_cast<float>(y)};
	// The loop runs backwards, so the last hit assigned is the lowest index. Only points in front
	// of the camera (depth below 1) count.
	for (int i = numBodyTargets - 1; i >= 0; i--)
	{
		const point3df& s = bodyTargetScreenPos[i];
		if (s.z < 1.0f && distance(point2df{s.x, s.y}, click) < CLICK_RADIUS)
		{
			selectedBodyTarget = i;
			clearSelection();
		}
	}
}

void KXHUDManager::cycleTarget(int step)
{
	changeTarget = step;
}

void KXHUDManager::selectClosestEnemyTarget()
{
	int best = -1;
	for (int i = 0; i < numTargets; i++)
	{
		// The comparison is strict, so of two hostiles at equal distance the earlier entry stays
		// best.
		if (targetType[i] == HUD_TARGET_SHIP_HOSTILE && (best < 0 || targetDist[i] < targetDist[best]))
		{
			best = i;
		}
	}
	if (best >= 0)
	{
		selectedTarget = best;
		selectedTargetType = targetType[best];
		selectedTargetIndex = targetIndex[best];
	}
}

int KXHUDManager::getSelectedTargetIdx() const
{
	if (selectedTarget == -1 || selectedTargetType == -1 || selectedTargetIndex == -1)
	{
		return -1;
	}
	// Types 0 to 3 (ships and containers) return their slot or item index; bodies, stations and
	// asteroids give -1.
	return selectedTargetType <= HUD_TARGET_CONTAINER ? selectedTargetIndex : -1;
}

int KXHUDManager::getSelectedTargetType() const
{
	if (selectedTarget == -1 || selectedTargetType == -1 || selectedTargetIndex == -1)
	{
		return -1;
	}
	if (isShipType(selectedTargetType))
	{
		return TARGET_SHIP;
	}
	return selectedTargetType == HUD_TARGET_CONTAINER ? TARGET_CONTAINER : -1;
}

void KXHUDManager::process(float ms)
{
	float dt = ms / 1000.0f;
	initGauges(dt);
	KXShipObject* player = world->getPlayerShip();
	KXShipLauncher* launcher = player ? player->getActiveLauncher() : nullptr;
	// Without a locked active launcher nothing else happens. lockSoundPlayed is re-armed
	// elsewhere, by drawTargetMarkers, while a lock builds.
	if (!launcher || !launcher->isLocked())
	{
		return;
	}
	// The sound plays once per lock; the flag is set even when there is no audio.
	if (!lockSoundPlayed)
	{
		if (audio)
		{
			audio->playSound(missileLockSound, 1.0f, 1.0f);
		}
		lockSoundPlayed = true;
	}
	if (lockReticuleTimer < 1.0f)
	{
		// The echo timer climbs at 2 per second, so it reaches 1 after half a second.
		lockReticuleTimer = std::fmin(1.0f, lockReticuleTimer + 2.0f * dt);
	}
}

void KXHUDManager::initGauges(float dt)
{
	startupTime -= dt;
	// startupTime keeps falling every call. Once gauge3Size is full, the whole growth stops.
	if (startupTime > 0.0f || gauge3Size >= 1.0f)
	{
		return;
	}
	// Each grows fast at first and slows near full, never below 0.3 a second.
	auto grow = [dt](float& size)
	{
		if (size < 1.0f)
		{
			// For example, at size 0 with dt 0.016 the gauge gains 0.048. At 0.95 the gain is
			// floored to 0.1 × 3 × dt.
			size = std::fmin(1.0f, size + std::fmax(1.0f - size, 0.1f) * 3.0f * dt);
		}
	};
	grow(circleSize);
	// Growth is staggered: each ring waits until the previous gauge is large enough (radar at 0.5,
	// the hull and shield rings at 0.25).
	if (circleSize >= 0.5f)
	{
		grow(gauge1Size);
	}
	if (gauge1Size >= 0.25f)
	{
		grow(gauge2Size);
	}
	if (gauge2Size >= 0.25f)
	{
		grow(gauge3Size);
	}
}

void KXHUDManager::resetGauges()
{
	circleSize = 0.0f;
	gauge1Size = 0.0f;
	gauge2Size = 0.0f;
	gauge3Size = 0.0f;
}

float KXHUDManager::getGaugeSize(int ring) const
{
	switch (ring)
	{
	case 1:
		return gauge1Size;
	case 2:
		return gauge2Size;
	case 3:
		return gauge3Size;
	default:
		return circleSize;
	}
}

const char* KXHUDManager::speedText(char* buf, float speed, float boost)
{
	if (boost > 1.0f)
	{
		std::snprintf(buf, TEXT_SIZE, "Velocity: Slipstream");
	}
	else
	{
		// The speed is shown times ten; for example, 12.5 units a second reads "Velocity: 125.00
		// m/s".
		std::snprintf(buf, TEXT_SIZE, "Velocity: %.2f m/s", static_cast<double>(speed * 10.0f));
	}
	return buf;
}

const char* KXHUDManager::dateText(char* buf, int year, int month, int day, int hour, int minute)
{
	std::snprintf(buf, TEXT_SIZE, "Date: %i-%02i-%02i %02i:%02i", year + 6400, month + 1, day + 1, hour, minute);
	return buf;
}

const char* KXHUDManager::cooldownText(char* buf, float c)
{
	// For example, 1.5 seconds reads "Cooldown 01:50". The hundredths are truncated, not rounded.
	float whole = std::floor(c);
	int hundredths = static_cast<int>(100.0f * (c - whole));
	std::snprintf(buf, TEXT_SIZE, "Cooldown %02i:%02i", static_cast<int>(whole), hundredths);
	return buf;
}

const char* KXHUDManager::destinationText(char* buf, const char* starName)
{
	std::snprintf(buf, TEXT_SIZE, "Destination: %s", starName ? starName : "");
	return buf;
}

const char* KXHUDManager::jumpComputerText(bool hasFuel, bool outOfRange)
{
	if (!hasFuel)
	{
		return JUMP_DRIVE_NOT_READY;
	}
	return outOfRange ? JUMP_COMPUTER_NOT_READY : JUMP_COMPUTER_READY;
}

const char* KXHUDManager::targetDistanceText(char* buf, float dist)
{
	std::snprintf(buf, TEXT_SIZE, "%.2f m", static_cast<double>(dist));
	return buf;
}

const char* KXHUDManager::bodyDistanceText(char* buf, float dist, bool station)
{
	// For example, a station 30 units away gives 600, which reads "600.00 m". A body 3 units away
	// gives 60, then 60000 after the ×1000 below, which reads "60.00 km".
	float d = DISPLAY_SCALE * dist;
	if (d > METRES_PER_AU)
	{
		std::snprintf(buf, TEXT_SIZE, "%.2f AU", static_cast<double>(d / METRES_PER_AU));
		return buf;
	}
	if (!station)
	{
		d *= 1000.0f;
	}
	if (d > 1000.0f)
	{
		std::snprintf(buf, TEXT_SIZE, "%.2f km", static_cast<double>(d / 1000.0f));
	}
	else
	{
		std::snprintf(buf, TEXT_SIZE, "%.2f m", static_cast<double>(d));
	}
	return buf;
}

const char* KXHUDManager::bountyText(char* buf, int bounty)
{
	std::snprintf(buf, TEXT_SIZE, "Bounty: %ic", bounty);
	return buf;
}

const char* KXHUDManager::ammoText(char* buf, int ammoType, int shotsLeft)
{
	if (ammoType != -1)
	{
		std::snprintf(buf, TEXT_SIZE, "%i", shotsLeft);
	}
	else
	{
		std::snprintf(buf, TEXT_SIZE, "inf");
	}
	return buf;
}

point2df KXHUDManager::radarPoint(point3df pos, point3df playerPos, float playerAngleY, float dist, float range)
{
	// The horizontal angle to the entry turns +z into that direction, and the player's heading is
	// then taken off, so the radar is relative to the ship.
	float h = getAngleY(pos, playerPos);
	point3df v = rotate(vec_z, vec_y, h);
	v = rotate(v, vec_y, -playerAngleY);
	// Within 100 units the scale is linear up to the inner ring, beyond it
	// logarithmic out to the rim at the radar's range.
	float r = dist < 100.0f
				  ? dist / 100.0f * 0.6666667f
				  : static_cast<float>(std::log10(static_cast<double>(dist)) / std::log10(static_cast<double>(range)));
	// At 100 units both scales give 0.667, so the two halves meet at the inner ring. An entry 1000
	// units away on a range of 1000 sits on the rim.
	return {-v.x * r, v.z * r};
}

float KXHUDManager::gaugeRatio(float cur, float max)
{
	// Written as !(max > 0), so a NaN maximum also gives 0.
	if (!(max > 0.0f))
	{
		return 0.0f;
	}
	float r = cur / max;
	// An infinite or NaN quotient, or a negative current value, gives 0; anything above 1 is
	// capped at 1.
	if (!std::isfinite(r) || r < 0.0f)
	{
		return 0.0f;
	}
	return r > 1.0f ? 1.0f : r;
}
