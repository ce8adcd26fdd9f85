// KXSpaceflightDraw.cpp
// What the flight manager puts on the screen: the flight scene in its fixed
// pass order with its 2D layer, the star map, the system map, the station
// screens and the title, chosen by the game-state flags.
#include "CFont/CFont.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXMissileManager.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "KXSpaceflightManager.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUIRadialMenu.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXLensFlare.h"
#include "VYXObject.h"
#include "ZPH/ZPH3DExplosionManager.h"
#include "ZPH/ZPHBackgroundManager.h"
#include "ZPH/ZPHDustManager.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "linuxhelper.h"

#include <GL/glew.h>

#include <cmath>

namespace
{
// The flare shows while the scene point under the sun's pixel lies within
// this many units of depth 0 (nothing stands in front of the sun).
const float FLARE_CLEAR_DEPTH = 175.0f;

void clearScreen()
{
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The 2D layer of a view: pixel coordinates, no depth test, no lighting.
void begin2D(const VYX& vyx)
{
	vyx.draw2DStart();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	glLoadIdentity();
}

void end2D(const VYX& vyx)
{
	glLoadIdentity();
	glEnable(GL_DEPTH_TEST);
	glEnable(GL_LIGHTING);
	vyx.draw2DEnd();
}
} // namespace

void KXSpaceflightManager::drawMaster()
{
	if (!viewSystemMap && !viewStarMap && !viewStation && !drawTitle)
	{
		drawSpaceflight();
	}
	// Each view clears the screen: with several flagged, the last shows.
	if (viewStarMap)
	{
		drawStarMap();
	}
	if (viewSystemMap)
	{
		drawSystemMap();
	}
	if (viewStation)
	{
		drawStationView();
	}
	if (drawTitle)
	{
		drawStarMapTitle();
	}
}

unsigned char* KXSpaceflightManager::captureScreen(int* width, int* height)
{
	hud->setDrawHUD(false);
	drawMaster();
	return vyx->dumpScreen(width, height);
}

float KXSpaceflightManager::flareScale(float d)
{
	float scale = d > 0.0f ? 5400.0f / d : 1.0f;
	if (scale < 0.1f)
	{
		scale = 0.1f;
	}
	if (scale > 1.5f)
	{
		scale = 1.25f;
	}
	return scale;
}

void KXSpaceflightManager::drawSpaceflight()
{
	clearScreen();
	// The sky without depth: the starfield, then the nebulae.
	background->drawBGSphere();
	nebulas->draw();
	glEnable(GL_DEPTH_TEST);
	systemManager->drawSpaceflight();

	glEnable(GL_LIGHTING);
	ships->draw();
	vyx->draw(false);
	trails->draw();
	explosions->draw();
	shots->draw();
	beams->draw();
	missiles->draw();
	threeDeeExplosions->draw();
	KXShipObject* player = getPlayerShip();
	if (player && player->getCurBoostMultiplier() > 1.0f)
	{
		drawWarp();
	}
	dust->draw();
	ships->drawShields();
	hud->draw3d();
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	// Where the sun is on the window, and how deep.
	sunScreenPos = {0.0f, 0.0f, 2.0f};
	KXStarSystemBody* star = systemManager->getBody(0);
	if (VYXObject* sun = star ? star->getBodyObject() : nullptr)
	{
		sunScreenPos = vyx->getGLProject(*sun->getPos());
		if (getScreenScale() > 1)
		{
			sunScreenPos.x /= 2.0f;
			sunScreenPos.y /= 2.0f;
		}
	}
	placeShipMenu();
	// The labels and the HUD's target markers are projected while the 3D
	// matrices are still set.
	systemManager->processLabels();
	hud->processTargets();

	// What stands under the sun's pixel decides whether the flare shows. A
	// position on the right or top edge is just outside the window.
	if (isSunOnScreen())
	{
		glEnable(GL_DEPTH_TEST);
		sunDist = vyx->getPixelDepth(static_cast<int>(sunScreenPos.x), static_cast<int>(sunScreenPos.y));
	}

	drawSpaceflight2D();
}

void KXSpaceflightManager::placeShipMenu()
{
	if (!shipMenu)
	{
		return;
	}
	KXShipObject* player = getPlayerShip();
	if (firstPerson || !player || !player->getPos())
	{
		shipMenu->setPos(ui->getContextW() / 2, ui->getContextH() / 2);
		return;
	}
	point3df at = vyx->getGLProject(*player->getPos());
	if (getScreenScale() > 1)
	{
		at.x /= 2.0f;
		at.y /= 2.0f;
	}
	shipMenu->setPos(static_cast<int>(at.x - 0.25f), static_cast<int>(at.y));
}

void KXSpaceflightManager::drawSpaceflight2D()
{
	const int w = vyx->getContextWidth();
	const int h = vyx->getContextHeight();
	vyx->draw2DStart();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	glLoadIdentity();
	if (hudFont)
	{
		hudFont->drawStringColor(txtbuf.c_str(), 5, h - hudFont->fontHeight() - 5, 1.0f, 1.0f, 1.0f);
	}
	glLoadIdentity();
	drawLensFlare();
	glLoadIdentity();
	systemManager->drawBodyLabels();
	glLoadIdentity();
	hud->draw2d();
	glLoadIdentity();
	const KXMessageLog* log = gameManager->getMessageLog();
	log->draw(w / 2 - log->getLogWidth() / 2, 20);
	ui->draw();
	// The console draws here (with "Remote systems ... and the developer
	// console"), then the jump's fade and the arrival title.
	if (getFadeOutAlpha() > 0.0f)
	{
		drawFadeOut();
	}
	if (getTitleAlpha() > 0.0f)
	{
		drawJumpIn();
	}
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	vyx->draw2DEnd();
}

bool KXSpaceflightManager::isOnScreen(point3df p, int w, int h)
{
	return p.z < 1.0f && p.x >= 0.0f && p.x < static_cast<float>(w) && p.y >= 0.0f && p.y < static_cast<float>(h);
}

bool KXSpaceflightManager::isSunOnScreen() const
{
	return isOnScreen(sunScreenPos, vyx->getContextWidth(), vyx->getContextHeight());
}

void KXSpaceflightManager::drawLensFlare()
{
	lensFlare->setFlareFadeTo(isSunOnScreen() && std::fabs(sunDist) <= FLARE_CLEAR_DEPTH ? 1.0f : 0.0f);
	if (lensFlare->getFlareFade() > 0.0f && sunScreenPos.z < 1.0f)
	{
		lensFlare->setFlareScale(flareScale(magnitude(*vyx->getCamera()->getPos())));
		lensFlare->setPos(sunScreenPos.x, sunScreenPos.y);
		lensFlare->draw();
	}
}

void KXSpaceflightManager::drawStarMap()
{
	clearScreen();
	starMap->drawMapExtras();
	starMap->draw();
	begin2D(*vyx);
	starMap->draw2d();
	ui->draw();
	end2D(*vyx);
}

void KXSpaceflightManager::drawSystemMap()
{
	clearScreen();
	background->drawBGSphere();
	glEnable(GL_DEPTH_TEST);
	systemManager->drawSystemMap();
	begin2D(*vyx);
	systemManager->drawSystemMap2D();
	systemManager->drawMapLabels();
	ui->draw();
	end2D(*vyx);
}

void KXSpaceflightManager::drawStationView()
{
	clearScreen();
	stationView->draw();
	begin2D(*vyx);
	stationView->draw2d();
	ui->draw();
	end2D(*vyx);
}

void KXSpaceflightManager::drawStarMapTitle()
{
	clearScreen();
	background->drawBGSphere();
	glEnable(GL_DEPTH_TEST);
	starMap->draw();
	begin2D(*vyx);
	starMap->draw2d();
	const int w = vyx->getContextWidth();
	vantrelTitle->setPos(w / 2 - vantrelTitle->getWidth() / 2, 0);
	vantrelTitle->draw();
	ui->draw();
	end2D(*vyx);
}
