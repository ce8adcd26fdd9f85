// KXStarMapManagerView.cpp
// The star-map view: the galaxy seen from an orbiting camera that the player
// turns and zooms; zoomed in, the stars around the point looked at with their
// names, safety and jump reach; picking a star and plotting the course to it.
#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipObject.h"
#include "KXStarMapManager.h"
#include "VYX.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace
{
// Distances of one light-year search pass, and the map's own limits.
const float FOCUS_MAX_STEP = 500.0f;
const float FOCUS_SNAP = 0.1f;
const float PICK_RADIUS_PX = 32.0f;
const float WHEEL_STEP = 10.0f;
// The closest stars are listed from this zoom inwards (times the closest zoom).
const float LIST_ZOOM_FACTOR = 10.0f;

const color DROP_LINE_STAR = {1.0f, 1.0f, 1.0f, 0.5f};
const color DROP_LINE_PLANE = {1.0f, 1.0f, 1.0f, 0.0f};
const color COURSE_COLOR = {0.514f, 0.773f, 0.384f, 1.0f};
const color CURRENT_MARKER = {0.2f, 1.0f, 0.2f, 1.0f};
const float GRID_RED = 0.8f, GRID_GREEN = 0.7f, GRID_BLUE = 1.0f;

void pushPoint(std::vector<float>& out, point3df p)
{
	out.push_back(p.x);
	out.push_back(p.y);
	out.push_back(p.z);
}

void pushColor(std::vector<float>& out, color c)
{
	out.push_back(c.r);
	out.push_back(c.g);
	out.push_back(c.b);
	out.push_back(c.a);
}

// Coloured lines from flat arrays: count vertices, three floats and four
// colour components each.
void drawColoredLines(const std::vector<float>& vertices, const std::vector<float>& colors)
{
	if (vertices.empty())
	{
		return;
	}
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	glVertexPointer(3, GL_FLOAT, 0, vertices.data());
	glColorPointer(4, GL_FLOAT, 0, colors.data());
	glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size() / 3));
	glDisableClientState(GL_COLOR_ARRAY);
}

// Four short ticks 10 to 13 pixels out from (x, y): left, right, below, above.
void drawTicks(int x, int y)
{
	drawLine(x - 10, y, x - 13, y);
	drawLine(x + 10, y, x + 13, y);
	drawLine(x, y - 10, x, y - 13);
	drawLine(x, y + 10, x, y + 13);
}

float clampf(float v, float lo, float hi)
{
	return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

void KXStarMapManager::cameraTransform() const
{
	glRotatef(starCameraAngle.x, 1.0f, 0.0f, 0.0f);
	glRotatef(starCameraAngle.y, 0.0f, 1.0f, 0.0f);
	glRotatef(starCameraAngle.z, 0.0f, 0.0f, 1.0f);
	glTranslatef(starCameraPos.x, starCameraPos.y, starCameraPos.z);
}

void KXStarMapManager::mapTransform() const
{
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	cameraTransform();
	glScalef(1.0f / curScaleFactor, 1.0f / curScaleFactor, 1.0f / curScaleFactor);
	glRotatef(pitch, 1.0f, 0.0f, 0.0f);
	glRotatef(yaw, 0.0f, 1.0f, 0.0f);
	glTranslatef(-focusCenter.x, -focusCenter.y, -focusCenter.z);
}

void KXStarMapManager::changeYaw(float degrees)
{
	yaw = clampAngle(yaw + degrees);
}

void KXStarMapManager::changePitch(float degrees)
{
	pitch += degrees;
	if (pitch > 360.0f)
	{
		pitch -= 360.0f;
	}
	if (pitch < 0.0f)
	{
		pitch += 360.0f;
	}
}

void KXStarMapManager::toggleZoomLevel()
{
	// The zoom the view uses stays as the player left it; only the preset
	// flips, and the list is gathered afresh for the opening map.
	if (scaleFactor != maxScale)
	{
		clearClosestStars();
		scaleFactor = maxScale;
	}
	else
	{
		scaleFactor = minScale;
	}
}

void KXStarMapManager::process(float ms)
{
	KXGameManager* game = getGameManager();
	KXShipObject* ship = game ? game->getPlayerShip() : nullptr;
	process(ms, ship ? ship->getJumpRange() : 0.0f, ship ? ship->getJumpCoolDown() : 0.0f);
}

void KXStarMapManager::process(float ms, float shipJumpRangeLy, float shipJumpCoolDown)
{
	jumpRangeLy = shipJumpRangeLy;
	jumpCoolDown = shipJumpCoolDown;
	float dt = ms / 1000.0f;
	pulseSelection(dt);
	easeFocus(dt);
	if (curScaleFactor <= LIST_ZOOM_FACTOR * minScale)
	{
		if (closestStarsIndex.empty())
		{
			gatherClosestStars();
			buildTravelPaths();
		}
	}
	else
	{
		clearClosestStars();
	}
}

void KXStarMapManager::pulseSelection(float dt)
{
	if (selectedStarGlow < 1.0f && selectedStarGlowDir > 0.0f)
	{
		selectedStarGlow += 2.0f * dt;
		if (selectedStarGlow >= 1.0f)
		{
			selectedStarGlow = 1.0f;
			selectedStarGlowDir = -1.0f;
		}
	}
	else if (selectedStarGlow > 0.0f && selectedStarGlowDir < 0.0f)
	{
		selectedStarGlow -= 2.0f * dt;
		if (selectedStarGlow <= 0.0f)
		{
			selectedStarGlow = 0.0f;
			selectedStarGlowDir = 1.0f;
		}
	}
}

void KXStarMapManager::easeFocus(float dt)
{
	if (!(newFocusCenter != focusCenter))
	{
		return;
	}
	// Fast over long distances, slowing as the target comes near.
	point3df v = newFocusCenter - focusCenter;
	float length = magnitude(v);
	float m = length < FOCUS_MAX_STEP ? length : FOCUS_MAX_STEP;
	float speed = FOCUS_MAX_STEP * static_cast<float>(std::pow(m / FOCUS_MAX_STEP, 0.75f));
	float step = speed * dt;
	// A long frame would carry the focus past its target and leave it
	// swinging about it; it arrives instead.
	if (step >= length)
	{
		focusCenter = newFocusCenter;
		return;
	}
	focusCenter = focusCenter + normal3d(v) * step;
	if (distance(focusCenter, newFocusCenter) < FOCUS_SNAP)
	{
		focusCenter = newFocusCenter;
	}
}

void KXStarMapManager::clearClosestStars()
{
	closestStars.clear();
	closestStarsIndex.clear();
	labelPos.clear();
	starLines.clear();
	starLinesColor.clear();
	for (TravelLevel& level : travelPaths)
	{
		level.stars.clear();
		level.lines.clear();
		level.colors.clear();
	}
}

void KXStarMapManager::addClosestStar(int i)
{
	point3df p = starAt(i);
	if (i == selectedStarIndex)
	{
		selectedStar = static_cast<int>(closestStarsIndex.size());
	}
	closestStars.push_back(p);
	closestStarsIndex.push_back(i);
	// Not drawn yet: counts as behind the camera until the next draw projects it.
	labelPos.push_back({0.0f, 0.0f, 2.0f});
	pushPoint(starLines, p);
	pushPoint(starLines, {p.x, 0.0f, p.z});
	pushColor(starLinesColor, DROP_LINE_STAR);
	pushColor(starLinesColor, DROP_LINE_PLANE);
}

void KXStarMapManager::gatherClosestStars()
{
	// Widening passes around the focus target until the list is full, or
	// holds every star of a small galaxy.
	const int wanted = numStars < MAX_CLOSEST_STARS ? numStars : MAX_CLOSEST_STARS;
	std::vector<char> listed(static_cast<size_t>(numStars), 0);
	float radius = baseClosestStarsSearchRadius;
	while (static_cast<int>(closestStarsIndex.size()) < wanted)
	{
		float mapRadius = radius / galaxyScale;
		for (int i = 0; i < numStars && static_cast<int>(closestStarsIndex.size()) < MAX_CLOSEST_STARS; ++i)
		{
			if (!listed[i] && distance(starAt(i), newFocusCenter) <= mapRadius)
			{
				listed[i] = 1;
				addClosestStar(i);
			}
		}
		// Stars at no finite distance (a damaged cache) can never be listed.
		if (std::isinf(mapRadius))
		{
			break;
		}
		radius = (0.1f * radius) + radius;
	}
}

void KXStarMapManager::addTravelPath(int level, int entry, point3df to)
{
	// Nearer levels are brighter; the line fades towards the star it leads to.
	float fade = static_cast<float>(MAX_TRAVEL_PATHS - level) / static_cast<float>(MAX_TRAVEL_PATHS);
	TravelLevel& path = travelPaths[static_cast<size_t>(level)];
	path.stars.push_back(entry);
	pushPoint(path.lines, closestStars[static_cast<size_t>(entry)]);
	pushPoint(path.lines, to);
	pushColor(path.colors, {0.2f, 0.5f, 1.0f, 0.5f * fade});
	pushColor(path.colors, {0.2f, 0.5f, 1.0f, 0.75f * fade});
}

void KXStarMapManager::buildTravelPaths()
{
	if (!isValidStar(currentStarIndex))
	{
		return;
	}
	// Level 0: the listed stars one jump from the current star; level L: those
	// one jump from a star of level L - 1 and on no nearer level.
	const int count = static_cast<int>(closestStarsIndex.size());
	std::vector<char> onLevel(static_cast<size_t>(count), 0);
	point3df current = starAt(currentStarIndex);
	for (int k = 0; k < count; ++k)
	{
		float d = galaxyScale * distance(closestStars[k], current);
		if (d > 0.0f && d <= jumpRangeLy)
		{
			onLevel[k] = 1;
			addTravelPath(0, k, current);
		}
	}
	for (int level = 1; level < MAX_TRAVEL_PATHS; ++level)
	{
		const std::vector<int> from = travelPaths[static_cast<size_t>(level - 1)].stars;
		for (int p : from)
		{
			for (int k = 0; k < count; ++k)
			{
				if (onLevel[k])
				{
					continue;
				}
				float d = galaxyScale * distance(closestStars[p], closestStars[k]);
				if (d > 0.0f && d <= jumpRangeLy)
				{
					onLevel[k] = 1;
					addTravelPath(level, k, closestStars[p]);
				}
			}
		}
	}
}

void KXStarMapManager::draw()
{
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	glBindTexture(GL_TEXTURE_2D, 0);
	glPointSize(2.0f);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	mapTransform();

	// Drop lines of the listed stars, glowing.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	drawColoredLines(starLines, starLinesColor);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

	if (coursePlotted)
	{
		std::vector<float> course;
		for (int i = 0; i + 1 < courseLength; ++i)
		{
			pushPoint(course, starAt(courseStars[i]));
			pushPoint(course, starAt(courseStars[i + 1]));
		}
		std::vector<float> colors;
		for (size_t v = 0; v < course.size() / 3; ++v)
		{
			pushColor(colors, COURSE_COLOR);
		}
		drawColoredLines(course, colors);
	}

	// Only the first jump level drawn glows: each level puts the blending back.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	for (const TravelLevel& level : travelPaths)
	{
		if (!level.lines.empty())
		{
			drawColoredLines(level.lines, level.colors);
			glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		}
	}

	// Every star in one batch.
	if (numStars > 0)
	{
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		glEnableClientState(GL_VERTEX_ARRAY);
		glEnableClientState(GL_COLOR_ARRAY);
		glVertexPointer(3, GL_FLOAT, 0, stars.data());
		glColorPointer(4, GL_FLOAT, 0, starColor.data());
		glDrawArrays(GL_POINTS, 0, numStars);
		glDisableClientState(GL_COLOR_ARRAY);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}

	// Where the current star and the listed stars land on the screen, for
	// the markers, names and picking.
	glEnable(GL_DEPTH_TEST);
	if (vyx)
	{
		if (isValidStar(currentStarIndex))
		{
			currentStarPos = vyx->getGLProject(starAt(currentStarIndex), false);
		}
		for (size_t k = 0; k < closestStars.size(); ++k)
		{
			labelPos[k] = vyx->getGLProject(closestStars[k], false);
		}
	}
	glEnable(GL_LIGHTING);
	glPointSize(1.0f);
}

void KXStarMapManager::drawMapExtras() const
{
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	glBindTexture(GL_TEXTURE_2D, 0);
	mapTransform();
	const float radius = galaxyRadius / galaxyScale;

	// The axes of the galactic plane, then the diagonals, fainter and shorter.
	glColor4f(GRID_RED, GRID_GREEN, GRID_BLUE, 0.5f);
	for (float angle = 0.0f; angle < 360.0f; angle += 90.0f)
	{
		drawLine(vec_zero, rotate(vec_z, vec_y, angle) * (1.1f * radius));
	}
	glColor4f(GRID_RED, GRID_GREEN, GRID_BLUE, 0.25f);
	for (float angle = 45.0f; angle < 360.0f; angle += 90.0f)
	{
		drawLine(vec_zero, rotate(vec_z, vec_y, angle) * radius);
	}

	// The rim of the galaxy and a ring half way out.
	glColor4f(GRID_RED, GRID_GREEN, GRID_BLUE, 0.5f);
	glPushMatrix();
	glScalef(radius, 1.0f, radius);
	drawUnitCircle();
	glPopMatrix();
	glColor4f(GRID_RED, GRID_GREEN, GRID_BLUE, 0.25f);
	glPushMatrix();
	glScalef(radius / 2.0f, 1.0f, radius / 2.0f);
	drawUnitCircle();
	glPopMatrix();
}

int KXStarMapManager::screenWidth() const
{
	return vyx ? vyx->getContextWidth() : getScreenWidth();
}

int KXStarMapManager::screenHeight() const
{
	return vyx ? vyx->getContextHeight() : getScreenHeight();
}

std::string KXStarMapManager::getCourseText() const
{
	if (!coursePlotted)
	{
		return std::string();
	}
	char text[160];
	std::snprintf(text, sizeof(text), "Course plotted - %i jumps - %0.2f ly - Approximate Travel Time %0.2f days",
				  courseLength - 1, getCourseLightYears(), getCourseTravelDays(jumpCoolDown));
	return text;
}

std::string KXStarMapManager::getSelectionText() const
{
	if (selectedStar < 0 || selectedStar >= static_cast<int>(closestStarsIndex.size()))
	{
		return std::string();
	}
	// A name may be as long as the cache allows: it is joined, not formatted
	// into a fixed buffer.
	float d = getStarDistance(selectedStarIndex);
	char figures[96];
	std::snprintf(figures, sizeof(figures), " - Safety %i%% - Distance %0.2f ly",
				  static_cast<int>(100.0f * getStarSafety(selectedStarIndex)), d);
	return std::string(getStarName(selectedStarIndex)) + figures + (d > jumpRangeLy ? " - Out Of Range" : "");
}

void KXStarMapManager::draw2d() const
{
	ConfigManager* config = getConfigManager();
	CFont* font = config ? config->getNormalUIFont() : nullptr;
	const int width = screenWidth();
	const int height = screenHeight();
	const int fontHeight = font ? font->fontHeight() : 0;
	// Flat colours: draw leaves lighting and the depth test on for the scene.
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);

	// Names of the listed stars that are in front of the camera and on screen.
	if (font)
	{
		for (size_t k = 0; k < labelPos.size(); ++k)
		{
			point3df p = labelPos[k];
			if (p.z < 1.0f && p.x >= 0.0f && p.x <= static_cast<float>(width) && p.y >= 0.0f &&
				p.y <= static_cast<float>(height))
			{
				font->drawStringColor(getStarName(closestStarsIndex[k]), static_cast<int>(p.x) + 10,
									  static_cast<int>(p.y) - fontHeight / 2, 1.0f, 1.0f, 1.0f);
			}
		}
	}

	glBindTexture(GL_TEXTURE_2D, 0);
	const int count = static_cast<int>(closestStarsIndex.size());
	if (selectedStar >= 0 && selectedStar < count && closestStarsIndex[selectedStar] == selectedStarIndex)
	{
		point3df p = labelPos[selectedStar];
		glColor4f(1.0f, 1.0f, 1.0f, selectedStarGlow);
		drawCircle(static_cast<int>(p.x), static_cast<int>(p.y), 10);
		drawTicks(static_cast<int>(p.x), static_cast<int>(p.y));
	}
	if (isValidStar(currentStarIndex))
	{
		glColor4f(CURRENT_MARKER.r, CURRENT_MARKER.g, CURRENT_MARKER.b, CURRENT_MARKER.a);
		drawTicks(static_cast<int>(currentStarPos.x), static_cast<int>(currentStarPos.y));
	}
	// Safety: red for dangerous systems through to green for safe ones.
	for (int k = 0; k < count; ++k)
	{
		float safety = getStarSafety(closestStarsIndex[k]);
		glColor4f(1.0f - safety, safety, 0.0f, 0.25f);
		drawCircleFilled(static_cast<int>(labelPos[k].x), static_cast<int>(labelPos[k].y), 8);
	}

	if (!font)
	{
		return;
	}
	std::string course = getCourseText();
	if (!course.empty())
	{
		font->drawStringColor(course.c_str(), (width - font->stringWidth(course.c_str())) / 2, fontHeight + 13, 1.0f,
							  1.0f, 1.0f);
	}
	std::string selection = getSelectionText();
	if (!selection.empty())
	{
		font->drawStringColor(selection.c_str(), (width - font->stringWidth(selection.c_str())) / 2, 10, 1.0f, 1.0f,
							  1.0f);
	}
}

bool KXStarMapManager::checkStarClick(int x, int y)
{
	if (closestStarsIndex.empty())
	{
		return false;
	}
	// The nearest star drawn in front of the camera, strictly within reach;
	// on equal distances the first listed.
	point3df click = {static_cast<float>(x), static_cast<float>(screenHeight() - y), 0.0f};
	int picked = -1;
	float nearest = PICK_RADIUS_PX;
	for (size_t k = 0; k < labelPos.size(); ++k)
	{
		if (labelPos[k].z < 1.0f)
		{
			float d = distance(labelPos[k], click);
			if (d < nearest)
			{
				nearest = d;
				picked = static_cast<int>(k);
			}
		}
	}
	if (picked < 0)
	{
		return false;
	}

	int star = closestStarsIndex[picked];
	newFocusCenter = closestStars[picked];
	selectedStarDist = getStarDistance(star);
	std::printf("Distance = %f ly\n", selectedStarDist);
	selectedStar = picked;
	selectedStarIndex = star;
	plotCourse(jumpRangeLy);
	clearClosestStars();
	return true;
}

void KXStarMapManager::recenterClick(int x, int y)
{
	if (!vyx)
	{
		return;
	}
	// Two points on the ray under the pointer, in the map's frame before it
	// is pitched and turned.
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
	glLoadIdentity();
	cameraTransform();
	glScalef(1.0f / curScaleFactor, 1.0f / curScaleFactor, 1.0f / curScaleFactor);
	float z = vyx->getCamera()->getPos()->z;
	point3df a = vyx->getScreenProject(x, y, z);
	point3df b = vyx->getScreenProject(x, y, -z);
	glPopMatrix();

	// Where the ray meets the galactic plane, turned back into map units.
	point3df n = rotate(vec_y, vec_x, pitch);
	float across = dot(n, b - a);
	if (across == 0.0f)
	{
		return;
	}
	float t = dot(n, vec_zero - a) / across;
	point3df hit = a + (b - a) * t;
	hit = rotate(hit, vec_x, -pitch);
	hit = rotate(hit, vec_y, -yaw);
	hit.y = 0.0f;
	point3df target = hit + focusCenter;
	target.y = 0.0f;
	if (distance(target, vec_zero) <= galaxyRadius / galaxyScale)
	{
		newFocusCenter = target;
		clearClosestStars();
	}
}

void KXStarMapManager::mouseDown(int x, int y, int button)
{
	gestures.press(x, y, button);
}

void KXStarMapManager::mouseMove(int x, int y, int dx, int dy, int button)
{
	if (!gestures.isPinching())
	{
		yaw = gestures.drag(x, y, dx, dy, screenWidth(), screenHeight(), yaw);
	}
	else if (button == 1 || button == 2)
	{
		// Spreading the touches brings the map closer.
		curScaleFactor = clampf(curScaleFactor - gestures.pinch(x, y, button), minScale, maxScale);
	}
}

void KXStarMapManager::mouseUp(int x, int y, int button)
{
	if (gestures.release(button) && !checkStarClick(x, y))
	{
		recenterClick(screenWidth() - x, screenHeight() - y);
	}
}

void KXStarMapManager::mouseScroll(int steps)
{
	curScaleFactor = clampf(curScaleFactor - WHEEL_STEP * static_cast<float>(steps), minScale, maxScale);
}
