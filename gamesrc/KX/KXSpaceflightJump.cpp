// KXSpaceflightJump.cpp
// The flight manager's side of travel between systems: the jump order, the
// count and the fades (run by its jump sequence), the arrival title, the
// warp tunnel while boosting, and the game-over sequence the game never runs.
#include "CFont/CFont.h"
#include "KX/KXJumpSequence.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXWarpCloud.h"
#include "KXSpaceflightManager.h"
#include "VYX.h"
#include "VYXLensFlare.h"
#include "VYXOpenGL.h"
#include "VYXView.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <GL/glew.h>

#include <cmath>

namespace
{
const char* const WARP_MODEL = "/assets/models/warpcloud/warpcloud.vyx";
const char* const WARP_TEXTURE = "/assets/models/warpcloud/warpcloud.tga";

// The game-over pull-out: where the camera ends up, the look-at point's
// switch to the origin, and the speeds.
const point3df ZOOM_OUT_CAMERA = {0.0f, -10000.0f, -130000.0f};
const float ZOOM_OUT_FAR = 20000.0f;
const float ZOOM_OUT_MIN_SPEED = 100.0f;

float wrapOnce(float a)
{
	if (a < 0.0f)
	{
		return a + 360.0f;
	}
	if (a >= 360.0f)
	{
		return a - 360.0f;
	}
	return a;
}

// One step of the camera's pitch or yaw toward target; factor scales the gap.
float turnToward(float angle, float target, float factor, float s)
{
	const float d = (angle - target) * factor;
	if (std::fabs(d) <= 0.1f)
	{
		return target;
	}
	return std::fabs(d) > 180.0f ? angle + d * s : angle - d * s;
}

// One step of a camera coordinate toward target.
float moveToward(float at, float target, float s)
{
	const float r = target - at;
	if (std::fabs(r) <= 0.2f)
	{
		return target;
	}
	float speed = 0.01f * r;
	if (std::fabs(speed) < ZOOM_OUT_MIN_SPEED)
	{
		speed = r > 0.0f ? ZOOM_OUT_MIN_SPEED : -ZOOM_OUT_MIN_SPEED;
	}
	return at + speed * s;
}
} // namespace

void KXSpaceflightManager::initJumpOut()
{
	jump->initJumpOut();
}

void KXSpaceflightManager::doJumpOut(float ms)
{
	jump->doJumpOut(ms);
}

void KXSpaceflightManager::initJumpIn()
{
	jump->initJumpIn();
}

void KXSpaceflightManager::doJumpIn(float ms)
{
	jump->doJumpIn(ms);
}

bool KXSpaceflightManager::isJumpingOut() const
{
	return jump->isJumpingOut();
}

bool KXSpaceflightManager::isJumpingIn() const
{
	return jump->isJumpingIn();
}

float KXSpaceflightManager::getFadeOutAlpha() const
{
	return jump->getFadeOutAlpha();
}

float KXSpaceflightManager::getTitleAlpha() const
{
	return jump->getTitleAlpha();
}

void KXSpaceflightManager::drawJumpIn()
{
	KXStarSystemBody* star = systemManager->getBody(0);
	if (!titleFont || !star)
	{
		return;
	}
	const char* name = star->getBodyName();
	const int x = vyx->getContextWidth() / 2 - titleFont->stringWidth(name) / 2;
	const int y = vyx->getContextHeight() / 2 - titleFont->fontHeight() / 2;
	titleFont->drawStringColor(name, x, y, 1.0f, 1.0f, 1.0f, jump->getTitleAlpha());
}

void KXSpaceflightManager::drawFadeOut()
{
	glColor4f(0.0f, 0.0f, 0.0f, jump->getFadeOutAlpha());
	drawRectangle(0, 0, vyx->getContextWidth(), vyx->getContextHeight());
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void KXSpaceflightManager::loadWarp()
{
	warp = std::make_unique<KXWarpCloud>();
	warp->load(vyx.get(), WARP_MODEL, WARP_TEXTURE, warpSize);
}

void KXSpaceflightManager::drawWarp()
{
	KXShipObject* player = getPlayerShip();
	VYXObject* object = player ? player->getShipObject() : nullptr;
	if (!warp || !object || player->getMaxBoostMultiplier() <= 0.0f)
	{
		return;
	}
	// The tunnel runs along the push of the engines, or along the drift when
	// there is none.
	point3df along = physics->getObjectAcceleration(object);
	if (magnitude(along) == 0.0f)
	{
		along = physics->getObjectVelocity(object);
	}
	const float heading = getAngleY(along, vec_zero);
	const float ratio = player->getCurBoostMultiplier() / player->getMaxBoostMultiplier();
	warp->draw(*object->getPos(), heading, ratio, warpMove, warpOffset, warpSize);
}

void KXSpaceflightManager::processGameOver(float ms)
{
	const float s = ms / 1000.0f;
	jump->raiseFade(0.2f * s);
	scoreTextAlpha = std::fmin(1.0f, scoreTextAlpha + 0.2f * s);
}

void KXSpaceflightManager::zoomOut(float ms)
{
	const float s = ms / 1000.0f;
	scoreTextAlpha = std::fmin(1.0f, scoreTextAlpha + 0.2f * s);
	gameVictoryTime += s;

	VYXView* camera = vyx->getCamera();
	const point3df eye = vec_zero - *camera->getPos();
	point3df lookAt = vec_zero;
	KXShipObject* player = getPlayerShip();
	if (player && player->getPos() && magnitude(eye) <= ZOOM_OUT_FAR)
	{
		lookAt = *player->getPos();
	}
	const float pitchTarget = wrapOnce(90.0f - getAngleX(eye, lookAt));
	const float yawTarget = wrapOnce(-getAngleY(eye, lookAt));
	const point3df* angle = camera->getAngle();
	const float pitch = wrapOnce(turnToward(angle->x, pitchTarget, 0.25f, s));
	const float yaw = wrapOnce(turnToward(angle->y, yawTarget, 1.0f, s));
	camera->setAngle(pitch, yaw, 0.0f);
	lensFlare->setFlareFadeTo(0.0f);

	const point3df* at = camera->getPos();
	camera->setPos(moveToward(at->x, ZOOM_OUT_CAMERA.x, s), moveToward(at->y, ZOOM_OUT_CAMERA.y, s),
				   moveToward(at->z, ZOOM_OUT_CAMERA.z, s));
}

bool KXSpaceflightManager::grandTour()
{
	return true;
}
