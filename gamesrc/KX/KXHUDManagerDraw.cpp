// KXHUDManagerDraw.cpp
// The HUD's drawing: the arrow to the selection in the 3D pass, and the 2D
// overlay with its markers, texts, radar, target panel, gauges and slots.
#include "CFont/CFont.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXHUDWorld.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipObject.h"
#include "KX/KXShipWeapon.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace
{
const color WHITE = {1.0f, 1.0f, 1.0f, 1.0f};
const color LOCK_RED = {1.0f, 0.1f, 0.0f, 1.0f};
const color HULL_BACK = {1.0f, 1.0f, 0.0f, 0.25f};
const color HULL_VALUE = {1.0f, 1.0f, 0.0f, 0.5f};
const color SHIELD_BACK = {0.2f, 0.5f, 1.0f, 0.25f};
const color SHIELD_VALUE = {0.2f, 0.5f, 1.0f, 0.5f};
const color ENERGY_BACK = {1.0f, 1.0f, 1.0f, 0.25f};
const color ENERGY_VALUE = {1.0f, 1.0f, 1.0f, 0.5f};
const color GREY_DISC = {0.5f, 0.5f, 0.5f, 0.2f};
const color GREY_LINE = {0.5f, 0.5f, 0.5f, 0.5f};
const color READY_GREEN = {0.0f, 0.98f, 0.416f, 0.5f};
const color NOT_READY_RED = {1.0f, 0.0f, 0.0f, 0.5f};

// The goods item a jump burns.
const char* const JUMP_FUEL = "Antimatter";

void setColour(color c)
{
	glColor4f(c.r, c.g, c.b, c.a);
}

void additive(bool on)
{
	glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

// The star of the course that the next jump goes to, or -1.
int nextCourseStar(const KXStarMapManager* map)
{
	// With no plotted course, or a course of fewer than two stars, there is no next jump.
	if (!map || !map->getCoursePlotted() || map->getCourseLength() < 2)
	{
		return -1;
	}
	// The next star is the entry one before the last of the course list.
	return map->getCourseStars()[map->getCourseLength() - 2];
}

// The player's current star: the star-system manager's, else the map's.
int currentStar(const KXGameManager* game, const KXStarMapManager* map)
{
	// The star-system manager's player system wins. The map's current system is used only when
	// there is no manager or no system.
	KXStarSystemManager* systems = game->getSystemManager();
	KXStarSystem* system = systems ? systems->getPlayerSystem() : nullptr;
	if (system)
	{
		return system->getSystemIndex();
	}
	return map ? map->getCurrentSystem() : -1;
}
} // namespace

void KXHUDManager::drawShadowed(const CFont* font, const char* text, int x, int y, color c, int bx, int by) const
{
	// The shadow is drawn first in opaque black, so the coloured text lands on top of it.
	font->drawStringColor(text, bx, by, 0.0f, 0.0f, 0.0f);
	font->drawStringColor(text, x, y, c.r, c.g, c.b, c.a);
}

int KXHUDManager::putCircleGauge(float* v, int innerRadius, int outerRadius, float fraction, bool reverse)
{
	// A NaN or infinite fraction produces no corners at all; the caller then draws nothing.
	if (!std::isfinite(fraction))
	{
		return 0;
	}
	// The fraction is clamped to 0..1, so at most 36 whole segments (216 corners) are written.
	fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
	// Ten-degree segments, each two triangles from the inner to the outer
	// rim, and a part-segment for the rest.
	const float segments = 36.0f * fraction;
	const int whole = static_cast<int>(std::floor(segments));
	// Each step turns 10 degrees, negative by default (clockwise) and positive with reverse.
	const float step = reverse ? 10.0f : -10.0f;
	// Both rims start at twelve o'clock, on the positive y axis at the inner and outer radius.
	point3df p = {0.0f, static_cast<float>(innerRadius), 0.0f};
	point3df q = {0.0f, static_cast<float>(outerRadius), 0.0f};
	int n = 0;
	auto segment = [&](point3df p2, point3df q2)
	{
		// There are two triangles per segment: the old inner, old outer and new inner corners,
		// then the new inner, old outer and new outer corners.
		const float corners[12] = {p.x, p.y, q.x, q.y, p2.x, p2.y, p2.x, p2.y, q.x, q.y, q2.x, q2.y};
		std::copy_n(corners, 12, v + 2 * n);
		n += 6;
	};
	for (int i = 0; i < whole; i++)
	{
		point3df p2 = rotate(p, vec_z, step);
		point3df q2 = rotate(q, vec_z, step);
		segment(p2, q2);
		p = p2;
		q = q2;
	}
	// For example, a fraction of 0.26 gives 9.36 segments: 9 whole ones, then a part of 3.6
	// degrees.
	if (static_cast<float>(whole) < segments)
	{
		float part = (segments - static_cast<float>(whole)) * step;
		segment(rotate(p, vec_z, part), rotate(q, vec_z, part));
	}
	// The return value is a count of corners (two floats each), not of floats.
	return n;
}

void KXHUDManager::drawCircleGauge(int x, int y, int innerRadius, int outerRadius, float fraction, bool reverse) const
{
	// This early return also keeps a NaN fraction from reaching drawRings.
	if (!std::isfinite(fraction))
	{
		return;
	}
	const Ring ring = {innerRadius, outerRadius, fraction, {}};
	drawRings(x, y, &ring, 1, reverse, false);
}

void KXHUDManager::drawRings(int x, int y, const Ring* rings, int count, bool reverse, bool coloured) const
{
	// Six rings at 216 corners need 2592 vertex floats and 5184 colour floats, which fits the
	// buffers of 8192.
	float* v = vertexBuf.data();
	float* col = colorBuf.data();
	int n = 0;
	for (int r = 0; r < count; r++)
	{
		// Each ring's corners are appended after the previous ones, so all the rings go out in one
		// draw call.
		const int corners = putCircleGauge(v + 2 * n, rings[r].inner, rings[r].outer, rings[r].fraction, reverse);
		for (int k = 0; k < corners; k++)
		{
			// The ring's colour is repeated per corner, as GL's colour array needs one colour for
			// each vertex.
			const float c[4] = {rings[r].c.r, rings[r].c.g, rings[r].c.b, rings[r].c.a};
			std::copy_n(c, 4, col + 4 * (n + k));
		}
		n += corners;
	}
	// The rings sit about the origin, moved to (x, y) by the matrix.
	glLoadIdentity();
	glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glVertexPointer(2, GL_FLOAT, 0, v);
	if (coloured)
	{
		glEnableClientState(GL_COLOR_ARRAY);
		glColorPointer(4, GL_FLOAT, 0, col);
	}
	else
	{
		glDisableClientState(GL_COLOR_ARRAY);
	}
	// A zero-corner set only sets up the arrays and draws nothing.
	if (n > 0)
	{
		glDrawArrays(GL_TRIANGLES, 0, n);
	}
	if (coloured)
	{
		glDisableClientState(GL_COLOR_ARRAY);
		// The colour stays the last ring's, as after drawing it alone.
		setColour(rings[count - 1].c);
	}
	glLoadIdentity();
}

void KXHUDManager::drawTriangleGauge(int x, int y, float distance, float angle) const
{
	// The chevron has three points at radius 5, two low corners and a top at (0, 5), drawn as an
	// open line strip in the shape of an inverted V.
	static const float chevron[9] = {-0.866f * 5.0f, -0.5f * 5.0f,  0.0f,         0.0f, 5.0f,
									 0.0f,           0.866f * 5.0f, -0.5f * 5.0f, 0.0f};
	// Additive blending is switched back to normal blending at the end.
	additive(true);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glVertexPointer(3, GL_FLOAT, 0, chevron);
	// The three copies sit 120 degrees apart. Each is turned, then pushed out along its own y
	// axis, so they ring the centre at the given distance.
	for (int k = 0; k < 3; k++)
	{
		glLoadIdentity();
		glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
		glRotatef(angle + 120.0f * static_cast<float>(k), 0.0f, 0.0f, 1.0f);
		glTranslatef(0.0f, distance, 0.0f);
		glDrawArrays(GL_LINE_STRIP, 0, 3);
	}
	additive(false);
	glLoadIdentity();
}

void KXHUDManager::draw3d() const
{
	// Without a valid selected main entry, nothing is drawn and no GL state is touched.
	if (!drawHUD || selectedTarget < 0 || selectedTarget >= numTargets)
	{
		return;
	}
	additive(true);
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	// The type and index come from the list entry; the object is re-fetched only if the world
	// still reports it active.
	const int type = targetType[selectedTarget];
	const int index = targetIndex[selectedTarget];
	VYXObject* target = nullptr;
	if (type == HUD_TARGET_CONTAINER && world->isJunkActive(index))
	{
		target = world->getJunkObject(index);
	}
	else if (isShipType(type) && world->isShipActive(index))
	{
		target = world->getShipObject(index);
	}
	KXShipObject* player = world->getPlayerShip();
	VYXObject* playerObject = world->getPlayerObject();
	if (target && player && playerObject && vyx)
	{
		// The target's properties are copied into a private object, so the world's own object is
		// only read.
		targetObject->copyObjectProperties(target);
		glLoadIdentity();
		vyx->cameraTransform();
		// The colour follows the selection's type when one is set, else the entry's type.
		setColour(targetColors[selectedTargetType >= 0 ? selectedTargetType : type]);
		const point3df a = *playerObject->getPos();
		const point3df t = *targetObject->getPos();
		const float h = getAngleY(a, t);
		// The arrow sits at twice the player's hit radius along the line to the target, but never
		// closer than 2 units.
		const float r = std::fmax(2.0f * player->getHitRadius(), 2.0f);
		const point3df at = a + normal3d(t - a) * r;
		static const float arrow[9] = {0.0f, 0.0f, 0.0f, 0.5f, 0.0f, -1.0f, -0.5f, 0.0f, -1.0f};
		glTranslatef(at.x, at.y, at.z);
		// The turn by heading minus 180 aims the arrow's tip, the vertex at the origin with its
		// base toward -z, at the target.
		glRotatef(h - 180.0f, 0.0f, 1.0f, 0.0f);
		glDisableClientState(GL_NORMAL_ARRAY);
		glDisableClientState(GL_COLOR_ARRAY);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		glEnableClientState(GL_VERTEX_ARRAY);
		glVertexPointer(3, GL_FLOAT, 0, arrow);
		glDrawArrays(GL_TRIANGLES, 0, 3);
	}
	// Lighting and depth testing are re-enabled after any valid selection, whether or not the
	// arrow was drawn.
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	additive(false);
}

void KXHUDManager::draw2d()
{
	if (!drawHUD)
	{
		return;
	}
	// The markers come first and use window coordinates, so the matrix is reset before and after
	// them.
	glLoadIdentity();
	KXShipObject* player = world->getPlayerShip();
	drawTargetMarkers(player);
	drawInertMarkers();
	drawSelectedBody();
	glLoadIdentity();
	drawSpeedLine(player);
	drawDateLine();
	drawJumpStatus(player);
	drawRadar();
	// The target panel's background disc shows whatever is selected.
	const float s = hudScale;
	// The panel sits 60 × hudScale in from the top-right corner; with the default scale of 2, that
	// is 120 pixels.
	const int h = vyx->getContextHeight();
	const int w = vyx->getContextWidth();
	setColour(GREY_DISC);
	drawCircleFilled(static_cast<int>(w - 60.0f * s), static_cast<int>(h - 60.0f * s), static_cast<int>(radarRadius()));
	// A ship or junk panel takes precedence. The body panel shows only when no main entry is
	// selected.
	if (selectedTarget >= 0 && numTargets > 0)
	{
		drawTargetPanel(player);
	}
	else if (selectedBodyTarget >= 0)
	{
		drawBodyPanel();
	}
	drawPlayerRings(player);
	drawSlots(player);
}

void KXHUDManager::drawTargetMarkers(KXShipObject* player)
{
	// This method is not const: while a lock builds, it resets lockSoundPlayed and
	// lockReticuleTimer, which process then uses for the sound and the echo.
	KXShipLauncher* launcher = player ? player->getActiveLauncher() : nullptr;
	for (int i = 0; i < numTargets; i++)
	{
		const point3df& sp = targetScreenPos[i];
		// Entries at or behind the camera (depth 1 or more) get no marker, no reticule and no
		// name.
		if (sp.z >= 1.0f)
		{
			continue;
		}
		const int x = static_cast<int>(sp.x);
		const int y = static_cast<int>(sp.y);
		glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
		// Every visible entry gets a 20-pixel white box. The selected one also gets a 24-pixel box
		// in its type's colour.
		drawTargetBox(x - 10, y - 10, 20, 20, 5);
		if (i == selectedTarget && launcher)
		{
			if (launcher->isLocking() && !launcher->isLocked())
			{
				// The chevrons close in and turn once as the lock builds.
				lockSoundPlayed = false;
				setColour(LOCK_RED);
				// As the lock builds, the chevrons close in: progress 0 puts them 1030 pixels out,
				// 0.5 puts them at 530 and 1 at 30, while they turn p × 360 degrees.
				const float p = launcher->getLockingProgress();
				drawTriangleGauge(x, y, 30.0f + (1.0f - p) * 1000.0f, p * 360.0f);
				lockReticuleTimer = 0.0f;
			}
			else if (launcher->isLocked())
			{
				setColour(LOCK_RED);
				drawTriangleGauge(x, y, 30.0f, 0.0f);
				// After the lock, an echo set runs outward from 30 pixels and fades over the half
				// second of the timer.
				const float t = lockReticuleTimer;
				if (t < 1.0f)
				{
					glColor4f(LOCK_RED.r, LOCK_RED.g, LOCK_RED.b, 1.0f - t);
					drawTriangleGauge(x, y, 30.0f + t * 1000.0f, 0.0f);
				}
			}
		}
		if (i == selectedTarget)
		{
			setColour(targetColors[targetType[i]]);
			drawTargetBox(x - 12, y - 12, 24, 24, 5);
		}
		// Only junk items have a name; ships show no label.
		const char* name = targetType[i] == HUD_TARGET_CONTAINER ? world->getJunkName(targetIndex[i]) : nullptr;
		if (name && hudSmallFont)
		{
			const int ty = y - hudSmallFont->fontHeight() / 2;
			drawShadowed(hudSmallFont, name, x + 15, ty, WHITE, x + 15, ty - 1);
		}
	}
}

void KXHUDManager::drawInertMarkers() const
{
	// Asteroid boxes are 10 pixels square in faint white, with no selection or reticule.
	glColor4f(1.0f, 1.0f, 1.0f, 0.25f);
	for (int i = 0; i < numInertTargets; i++)
	{
		const point3df& sp = inertTargetScreenPos[i];
		if (sp.z < 1.0f)
		{
			drawTargetBox(static_cast<int>(sp.x) - 5, static_cast<int>(sp.y) - 5, 10, 10, 2);
		}
	}
}

void KXHUDManager::drawSelectedBody() const
{
	// A stale index is ignored here as well as in settleSelection.
	if (selectedBodyTarget < 0 || selectedBodyTarget >= numBodyTargets)
	{
		return;
	}
	const point3df& sp = bodyTargetScreenPos[selectedBodyTarget];
	if (sp.z < 1.0f)
	{
		glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
		drawCircle(static_cast<int>(sp.x), static_cast<int>(sp.y), 10);
	}
}

void KXHUDManager::drawSpeedLine(KXShipObject* player) const
{
	if (!hudFont)
	{
		return;
	}
	VYXObject* object = world->getPlayerObject();
	// Without physics or a player object, the speed reads 0; without a ship, the boost is 1, so
	// slipstream is not shown.
	const float speed = physics && object ? physics->getObjectVelocityLength(object) : 0.0f;
	const float boost = player ? player->getCurBoostMultiplier() : 1.0f;
	// The speed sits at the bottom left, with its shadow one pixel lower.
	drawShadowed(hudFont, speedText(tempStr.data(), speed, boost), 5, 5, WHITE, 5, 4);
}

void KXHUDManager::drawDateLine() const
{
	const KXGameManager* game = getGameManager();
	if (!hudFont || !game)
	{
		return;
	}
	// The line is right-aligned by the width of a fixed template rather than of the current text.
	const int w = hudFont->stringWidth(DATE_WIDTH_TEXT);
	const int x = vyx->getContextWidth() - w - 5;
	dateText(tempStr.data(), game->getYear(), game->getMonth(), game->getDay(), game->getHour(), game->getMinute());
	drawShadowed(hudFont, tempStr.data(), x, 5, WHITE, x, 4);
}

void KXHUDManager::drawJumpStatus(KXShipObject* player) const
{
	const KXGameManager* game = getGameManager();
	if (!hudFont || !player || !game)
	{
		return;
	}
	const int W = vyx->getContextWidth();
	const int H = vyx->getContextHeight();
	const int fh = hudFont->fontHeight();
	const float c = player->getJumpCooldownTimer();
	// A running cool-down shows the drive line and the remaining time in the top-right corner.
	if (c > 0.0f)
	{
		const int w = hudFont->stringWidth(JUMP_DRIVE_NOT_READY);
		hudFont->drawFancyString(JUMP_DRIVE_NOT_READY, W - w - 5, H - fh - 5);
		hudFont->drawFancyString(cooldownText(tempStr.data(), c), W - w - 5, H - 2 * fh - 8);
	}
	KXStarMapManager* map = game->getStarMapManager();
	const int next = nextCourseStar(map);
	// The jump computer is shown only with a next star that differs from the current one and a
	// cool-down of exactly 0.
	if (next < 0 || next == currentStar(game, map) || c != 0.0f)
	{
		return;
	}
	const float d = map->getStarDistance(next);
	const bool outOfRange = d > player->getJumpRange();
	KXShipInventoryManager* hold = player->getInventory();
	// Fuel counts only if the hold reports more than 0 of the jump fuel item.
	const bool hasFuel = hold && hold->getItemAmount(0, JUMP_FUEL) > 0;
	const char* first = jumpComputerText(hasFuel, outOfRange);
	const int w = hudFont->stringWidth(first);
	const int x = W - w - 5;
	hudFont->drawFancyString(first, x, H - fh - 5);
	// Without fuel, the second line is the no-fuel notice instead of the destination.
	if (!hasFuel)
	{
		hudFont->drawFancyString(NO_FUEL, x, H - 2 * fh - 8);
		return;
	}
	// The lines stack down from the top edge in steps of the font height plus 3 pixels.
	hudFont->drawStringColor(destinationText(tempStr.data(), map->getStarName(next)), x, H - 2 * fh - 8, 1.0f, 1.0f,
							 1.0f);
	if (outOfRange)
	{
		hudFont->drawStringColor(OUT_OF_RANGE, x, H - 3 * fh - 11, 1.0f, 1.0f, 1.0f);
	}
}

void KXHUDManager::drawRadar() const
{
	// The radar radius scales with circleSize, so it grows in at start-up; with scale 2 it is 90
	// pixels at full size.
	const float R = radarRadius();
	// The radar centre is at (64, 64) × hudScale from the top-left, the same centre the player's
	// rings use.
	const int cx = static_cast<int>(64.0f * hudScale);
	const int cy = static_cast<int>(vyx->getContextHeight() - 64.0f * hudScale);
	const int r = static_cast<int>(R);
	setColour(GREY_DISC);
	drawCircleFilled(cx, cy, r);
	// The rims, the centre cross and the ticks in one draw.
	setColour(GREY_LINE);
	// The lines are written into vertexBuf and drawn before the points are written, because the
	// points reuse the same buffer.
	float* lines = vertexBuf.data();
	int ends = putCircle(lines, cx, cy, r);
	// The inner ring at two thirds of the radius marks 100 units, where radarPoint switches from a
	// linear to a logarithmic scale.
	ends += putCircle(lines + 2 * ends, cx, cy, static_cast<int>(R * 0.6666667f));
	ends += putLine(lines + 2 * ends, cx - 4, cy, cx + 5, cy);
	ends += putLine(lines + 2 * ends, cx, cy - 4, cx, cy + 5);
	ends += putLine(lines + 2 * ends, cx - r, cy, cx - r + 5, cy);
	ends += putLine(lines + 2 * ends, cx + r, cy, cx + r - 5, cy);
	ends += putLine(lines + 2 * ends, cx, cy - r, cx, cy - r + 5);
	ends += putLine(lines + 2 * ends, cx, cy + r, cx, cy + r - 5);
	drawLineList(lines, ends);

	// Without a player object, only the empty radar frame is drawn.
	VYXObject* player = world->getPlayerObject();
	if (!player)
	{
		return;
	}
	const point3df a = *player->getPos();
	const float heading = player->getAngle()->y;
	float* v = vertexBuf.data();
	int n = 0;
	auto addPoint = [&](point3df pos, float d, color c)
	{
		// Points past 512 are dropped. With 3 floats and 4 colour floats each, 512 points stay
		// within the buffers.
		if (n >= MAX_RADAR_POINTS)
		{
			return;
		}
		// radarPoint returns positions in radar radii; the glScalef by R below turns them into
		// pixels.
		point2df p = radarPoint(pos, a, heading, d, radarRange);
		v[3 * n] = p.x;
		v[3 * n + 1] = p.y;
		v[3 * n + 2] = 0.0f;
		float* col = colorBuf.data() + 4 * n;
		col[0] = c.r;
		col[1] = c.g;
		col[2] = c.b;
		col[3] = c.a;
		n++;
	};
	// Ships and junk take their type's colour. Every asteroid takes the colour of
	// HUD_TARGET_OTHER.
	for (int i = 0; i < numTargets; i++)
	{
		addPoint(targetPos[i], targetDist[i], targetColors[targetType[i]]);
	}
	for (int i = 0; i < numInertTargets; i++)
	{
		addPoint(inertTargets[i], inertTargetDist[i], targetColors[HUD_TARGET_OTHER]);
	}
	glPointSize(2.0f);
	additive(true);
	glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
	glLoadIdentity();
	glTranslatef(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
	// The point positions are scaled by R and moved to the radar centre.
	glScalef(R, R, R);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	glVertexPointer(3, GL_FLOAT, 0, v);
	glColorPointer(4, GL_FLOAT, 0, colorBuf.data());
	// The array states are reset even when no point was added.
	if (n > 0)
	{
		glDrawArrays(GL_POINTS, 0, n);
	}
	glDisableClientState(GL_COLOR_ARRAY);
	additive(false);
	glPointSize(1.0f);
	glLoadIdentity();
}

// The selected target's model, tilted toward the viewer, in the panel.
void KXHUDManager::drawPanelModel(const VYXObject* source) const
{
	// The copy is refreshed on every draw, so the 25-degree tilt and the panel scale below never
	// build up.
	targetObject->copyObjectProperties(source);
	targetObject->setIgnoreLights(true);
	const VYXModel* model = vyx->getModels()->getModel(targetObject->getModel());
	// A missing model, or one without size, cannot be scaled to the panel.
	if (!model || !(model->getMaxRadius() > 0.0f))
	{
		return;
	}
	const float s = hudScale;
	// The model's largest radius is scaled to 40 × hudScale pixels, which is 80 at the default
	// scale.
	const float scale = 40.0f * s / model->getMaxRadius();
	targetObject->setScale(scale, scale, scale);
	targetObject->getAngle()->x += 25.0f;
	// The model is placed at the panel centre in window coordinates, matching the background disc
	// drawn in draw2d.
	targetObject->setPos(vyx->getContextWidth() - 60.0f * s, vyx->getContextHeight() - 60.0f * s, 0.0f);
	vyx->drawObject(targetObject.get(), false);
	glLoadIdentity();
}

void KXHUDManager::drawTargetPanel(KXShipObject* player) const
{
	// Callers reach this only with a selected entry, so targetType[selectedTarget] is read inside
	// the list.
	const int type = targetType[selectedTarget];
	const int index = targetIndex[selectedTarget];
	VYXObject* source = nullptr;
	float hull = 0.0f;
	float shields = 0.0f;
	int bounty = 0;
	if (type == HUD_TARGET_CONTAINER)
	{
		source = world->getJunkObject(index);
		hull = gaugeRatio(static_cast<float>(world->getJunkHP(index)), static_cast<float>(world->getJunkMaxHP(index)));
	}
	else if (KXShipObject* ship = world->getShip(index))
	{
		source = world->getShipObject(index);
		hull = gaugeRatio(static_cast<float>(ship->getCurHull()), static_cast<float>(ship->getMaxHull()));
		shields = gaugeRatio(static_cast<float>(ship->getCurShields()), static_cast<float>(ship->getMaxShields()));
		bounty = ship->getShipAI() ? ship->getShipAI()->getBounty() : 0;
	}
	// A ship slot with no ship, or a junk item with no object, draws no panel at all.
	if (!source)
	{
		return;
	}
	const point3df t = *source->getPos();
	const float s = hudScale;
	const int H = vyx->getContextHeight();
	const int px = static_cast<int>(vyx->getContextWidth() - 60.0f * s);
	const int py = static_cast<int>(H - 60.0f * s);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glLoadIdentity();
	// Depth testing is on only for the model, so its own faces hide each other; the texts and
	// rings below draw with it off.
	glEnable(GL_DEPTH_TEST);
	drawPanelModel(source);
	glDisable(GL_DEPTH_TEST);

	if (hudSmallFont)
	{
		// The distance is measured again from the target's current position, not taken from the
		// list.
		targetDistanceText(tempStr.data(), distance(playerPosition(), t));
		const int w = hudSmallFont->stringWidth(tempStr.data());
		drawShadowed(hudSmallFont, tempStr.data(), px - w / 2, static_cast<int>(H - 90.0f * s), WHITE, px - w / 2 + 1,
					 static_cast<int>(H - 91.0f * s));
	}
	// A bounty shows only when it is above 0; junk always has 0.
	if (hudFont && bounty > 0)
	{
		bountyText(tempStr.data(), bounty);
		const int w = hudFont->stringWidth(tempStr.data());
		const int fh = hudFont->fontHeight();
		drawShadowed(hudFont, tempStr.data(), px - w / 2, static_cast<int>(H - 90.0f * s) - fh - 3, WHITE,
					 px - w / 2 + 1, static_cast<int>(H - 91.0f * s) - fh - 3);
	}
	// LOCKED shows whenever the active launcher is locked; the lock itself is not checked against
	// this target.
	KXShipLauncher* launcher = player ? player->getActiveLauncher() : nullptr;
	if (hudFont && launcher && launcher->isLocked())
	{
		const int w = hudFont->stringWidth(LOCKED);
		drawShadowed(hudFont, LOCKED, px - w / 2, static_cast<int>(H - 60.0f * s), {1.0f, 0.0f, 0.0f, 1.0f},
					 px - w / 2 + 1, static_cast<int>(H - 61.0f * s));
	}
	// Hull and shields fill the left half of the circle from the top.
	const int g = static_cast<int>(47.0f * s);
	// With hudScale 2, g is 94, just outside the 90-pixel disc. The back rings are 8 pixels wide;
	// the value rings sit 1 pixel inside them.
	const Ring rings[4] = {{g, g + 8, 0.5f, HULL_BACK},
						   {g + 8, g + 16, 0.5f, SHIELD_BACK},
						   {g + 1, g + 7, hull * 0.5f, HULL_VALUE},
						   {g + 9, g + 15, shields * 0.5f, SHIELD_VALUE}};
	additive(true);
	// Reverse fills counter-clockwise from twelve o'clock, so a fraction of 0.5 covers the left
	// half.
	drawRings(px, py, rings, 4, true, true);
	additive(false);
}

void KXHUDManager::drawBodyPanel() const
{
	// The caller already ensures a non-negative index; here the current system and the upper bound
	// are checked.
	if (!world->hasSystem() || selectedBodyTarget >= numBodyTargets)
	{
		return;
	}
	const int i = selectedBodyTarget;
	// A station is found by its index alone; a body by its index and moon, where -1 is the body
	// itself.
	const bool station = bodyTargetType[i] == HUD_TARGET_STATION;
	VYXObject* source = station ? world->getStationObject(bodyTargetIndex[i])
								: world->getBodyObject(bodyTargetIndex[i], bodyTargetSubIndex[i]);
	if (!source)
	{
		return;
	}
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glLoadIdentity();
	// The depth test is on for the model only, as in the target panel.
	glEnable(GL_DEPTH_TEST);
	drawPanelModel(source);
	glDisable(GL_DEPTH_TEST);
	if (hudSmallFont)
	{
		const float s = hudScale;
		const int H = vyx->getContextHeight();
		const int px = static_cast<int>(vyx->getContextWidth() - 60.0f * s);
		bodyDistanceText(tempStr.data(), bodyTargetDist[i], station);
		const int w = hudSmallFont->stringWidth(tempStr.data());
		drawShadowed(hudSmallFont, tempStr.data(), px - w / 2, static_cast<int>(H - 90.0f * s), WHITE, px - w / 2 + 1,
					 static_cast<int>(H - 91.0f * s));
	}
}

void KXHUDManager::drawPlayerRings(KXShipObject* player) const
{
	if (!player)
	{
		return;
	}
	// The player's rings share the radar's centre.
	const int cx = static_cast<int>(64.0f * hudScale);
	const int cy = static_cast<int>(vyx->getContextHeight() - 64.0f * hudScale);
	// The first ring starts 2 pixels outside the radar and the rings are 8 pixels apart; with
	// scale 2 at full size, they start at 92, 100 and 108.
	const int r1 = static_cast<int>(radarRadius() + 2.0f);
	const int r2 = r1 + 8;
	const int r3 = r2 + 8;
	const float hull = gaugeRatio(static_cast<float>(player->getCurHull()), static_cast<float>(player->getMaxHull()));
	const float shields =
		gaugeRatio(static_cast<float>(player->getCurShields()), static_cast<float>(player->getMaxShields()));
	const float energy =
		gaugeRatio(static_cast<float>(player->getCurEnergy()), static_cast<float>(player->getMaxEnergy()));
	// The back rings are scaled by the growth sizes, so they sweep in at start-up. Not reversed,
	// they fill clockwise over the right half.
	const Ring rings[6] = {{r1, r1 + 8, 0.5f * gauge1Size, HULL_BACK},
						   {r2, r2 + 8, 0.5f * gauge2Size, SHIELD_BACK},
						   {r3, r3 + 8, 0.5f * gauge3Size, ENERGY_BACK},
						   {r1 + 1, r1 + 7, gauge1Size * hull * 0.5f, HULL_VALUE},
						   {r2 + 1, r2 + 7, gauge2Size * shields * 0.5f, SHIELD_VALUE},
						   {r3 + 1, r3 + 7, gauge3Size * energy * 0.5f, ENERGY_VALUE}};
	// This draws with normal blending, unlike the additive target panel rings.
	drawRings(cx, cy, rings, 6, false, true);
}

void KXHUDManager::drawSlot(int x, int y, const KXShipEquipment* equipment, int ammoType, int shotsLeft, float delay,
							float cooldown) const
{
	// Every slot gets its grey disc, even with no equipment.
	setColour({0.5f, 0.5f, 0.5f, 0.5f});
	drawCircleFilled(x, y, 24);
	if (!equipment)
	{
		return;
	}
	// The icon is centred on the slot.
	if (VYXGLImage* icon = equipment->getIcon())
	{
		icon->setPos(x - icon->getWidth() / 2, y - icon->getHeight() / 2);
		icon->draw();
	}
	if (hudSmallFont)
	{
		ammoText(tempStr.data(), ammoType, shotsLeft);
		const int w = hudSmallFont->stringWidth(tempStr.data());
		// The shot count sits 16 pixels below the slot centre.
		const int ty = y - 16 - hudSmallFont->fontHeight() / 2;
		drawShadowed(hudSmallFont, tempStr.data(), x - w / 2, ty, WHITE, x - w / 2, ty - 1);
	}
	// Readiness: full and green once the slot can fire again.
	const float ready = (delay - cooldown) / delay;
	// For example, a delay of 2 with 0.5 left gives 0.75, drawn red. Only a cool-down of exactly 0
	// gives 1, drawn green.
	setColour(ready == 1.0f ? READY_GREEN : NOT_READY_RED);
	drawCircleGauge(x, y, 26, 28, ready, false);
}

void KXHUDManager::drawSlots(KXShipObject* player) const
{
	// Slots show only after the last ring has fully grown.
	if (!player || gauge3Size < 1.0f)
	{
		return;
	}
	const float cx = 64.0f * hudScale;
	const float cy = vyx->getContextHeight() - 64.0f * hudScale;
	const float r1 = static_cast<float>(static_cast<int>(radarRadius() + 2.0f));
	// The slot rows start from a point 1.5 times the first ring radius from the radar centre,
	// turned 45 degrees; with scale 2 that distance is 138.
	const point2df off = rotate(point2df{0.0f, 1.5f * r1}, 45.0f);
	const float qx = cx + off.x;
	const float qy = cy + off.y;
	for (int i = 0; i < player->getNumWeapons(); i++)
	{
		KXShipWeapon* slot = player->getShipWeapon(i);
		KXEquipmentWeapon* gun = slot ? slot->getWeaponInfo() : nullptr;
		// Weapons form a row 64 pixels apart, starting 32 pixels right of that point. A slot
		// without weapon info draws only its disc.
		drawSlot(static_cast<int>(qx + 32.0f + 64.0f * i), static_cast<int>(qy), gun, gun ? gun->getAmmoType() : -1,
				 slot ? slot->getNumShotsLeft() : 0, gun ? gun->getDelay() : 0.0f,
				 slot ? slot->getCooldownTimer() : 0.0f);
	}
	for (int i = 0; i < player->getNumLaunchers(); i++)
	{
		KXShipLauncher* slot = player->getShipLauncher(i);
		KXEquipmentLauncher* launcher = slot ? slot->getLauncherInfo() : nullptr;
		// Launchers form a second row 64 pixels lower, starting 64 pixels right, with the same
		// spacing.
		drawSlot(static_cast<int>(qx + 64.0f + 64.0f * i), static_cast<int>(qy - 64.0f), launcher,
				 launcher ? launcher->getAmmoType() : -1, slot ? slot->getNumShotsLeft() : 0,
				 launcher ? launcher->getDelay() : 0.0f, slot ? slot->getCooldownTimer() : 0.0f);
	}
}
