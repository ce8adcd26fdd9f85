// KXStarSystemManagerMap.cpp
// The star-system manager at run time: the screen labels of bodies, stations
// and waypoints in flight, the system map with its labels, overview panel and
// pointer input, the names of law and tech types, and the "SystemManager"
// record of the current system.
#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStationManager.h"
#include "KX/KXWaypointManager.h"
#include "KX/ObjectBlob.h"
#include "KXStarSystemManager.h"
#include "VYX.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// checkTouch picks only a label strictly nearer than this many pixels to the touch; a touch
// farther from every label picks nothing.
const float TOUCH_RADIUS_PX = 32.0f;
// Zoom values are negative. clampZoom keeps them between -1000 and -10: for example -5 becomes -10
// and -1200 becomes -1000.
const float MAP_ZOOM_NEAREST = -10.0f;
const float MAP_ZOOM_FARTHEST = -1000.0f;
// Each wheel step adds 10 to the zoom, so positive steps move it toward MAP_ZOOM_NEAREST. For
// example, two steps from -100 give -80.
const float MAP_ZOOM_WHEEL_STEP = 10.0f;

// Indexed by law type and range-checked against LAW_LEVELS in getGovernmentName. TECHNOLOGY_NAMES
// and TECH_KEYS share one order, so a tech index names both.
const char* const GOVERNMENT_NAMES[] = {"Anarchy", "Democracy", "Dictatorship"};
const char* const TECHNOLOGY_NAMES[] = {"Low Tech", "Agrarian", "Mining", "Industrial", "High Tech"};
// The tech keys of the song list, by tech type.
const char* const TECH_KEYS[] = {"TECH_LOW", "TECH_AGRARIAN", "TECH_MINING", "TECH_INDUSTRIAL", "TECH_HIGH"};

// Null when there is no config manager. The draw calls then still draw the marker boxes but skip
// all text.
CFont* normalFont()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getNormalUIFont() : nullptr;
}

float clampZoom(float zoom)
{
	return zoom < MAP_ZOOM_FARTHEST ? MAP_ZOOM_FARTHEST : (zoom > MAP_ZOOM_NEAREST ? MAP_ZOOM_NEAREST : zoom);
}

// A name with a black shadow one pixel left and below.
void drawShadowed(CFont& font, const char* text, int x, int y)
{
	font.drawStringColor(text, x - 1, y - 1, 0.0f, 0.0f, 0.0f);
	font.drawStringColor(text, x, y, 1.0f, 1.0f, 1.0f);
}

// Visits the current system's bodies in label order (each planet's moons,
// then the planet) with a running index from 0; stops when visit says so.
template <class Visit> void forEachBody(const KXStarSystem& system, Visit visit)
{
	// Moons and planets share one count. For example, a first planet with two moons gives the
	// moons 0 and 1 and the planet 2. processMapLabels and findMapLabelPlace both use this
	// numbering, which is why a body label's index can be found again.
	int running = 0;
	for (int i = 0; i < system.getNumBodies(); ++i)
	{
		KXStarSystemBody* body = system.getBody(i);
		for (int m = 0; m < body->getNumSubBodies(); ++m)
		{
			if (!visit(*body->getSubBody(m), running++))
			{
				return;
			}
		}
		if (!visit(*body, running++))
		{
			return;
		}
	}
}
} // namespace

const char* KXStarSystemManager::getGovernmentName(int law)
{
	// Any law outside 0..LAW_LEVELS-1, negative values included, names "NONE".
	return law >= 0 && law < LAW_LEVELS ? GOVERNMENT_NAMES[law] : "NONE";
}

const char* KXStarSystemManager::getTechnologyName(int tech)
{
	return tech >= 0 && tech < TECH_LEVELS ? TECHNOLOGY_NAMES[tech] : "NONE";
}

// Gets its result from the key's position in TECH_KEYS, so "TECH_MINING" gives 2. A null key or a
// key with no match gives -1.
int KXStarSystemManager::getTechIndex(const char* techKey)
{
	for (int t = 0; techKey && t < TECH_LEVELS; ++t)
	{
		if (std::strcmp(techKey, TECH_KEYS[t]) == 0)
		{
			return t;
		}
	}
	return -1;
}

int KXStarSystemManager::screenWidth() const
{
	return vyx ? vyx->getContextWidth() : 0;
}

int KXStarSystemManager::screenHeight() const
{
	return vyx ? vyx->getContextHeight() : 0;
}

// Labels are collected here and drawn, then cleared, by drawBodyLabels, so this must run each
// frame after the camera is set and before drawBodyLabels. Bodies come first, then stations, then
// waypoints, so once MAX_LABELS is reached it is the waypoints that are dropped first.
void KXStarSystemManager::processLabels()
{
	KXStarSystem* system = getCurrentSystem();
	if (!system || !vyx)
	{
		return;
	}
	forEachBody(*system,
				[this](KXStarSystemBody& body, int)
				{
					addBodyLabel(body.getPosition(), body.getBodyName());
					return true;
				});
	KXStationManager* stations = system->getStations();
	for (int i = 0; stations && i < stations->getNumStations(); ++i)
	{
		if (VYXObject* station = stations->getStation(i))
		{
			addBodyLabel(*station->getPos(), stations->getStationName(i));
		}
	}
	KXGameManager* game = getGameManager();
	KXWaypointManager* waypoints = game ? game->getWaypointManager() : nullptr;
	for (int i = 0; waypoints && i < waypoints->getNumWaypoints(); ++i)
	{
		addBodyLabel(waypoints->getWaypoint(i), waypoints->getWaypointName(i));
	}
}

void KXStarSystemManager::addBodyLabel(point3df pos, const char* name)
{
	if (!vyx || !name)
	{
		return;
	}
	point3df p = vyx->getGLProject(pos);
	// A label is kept only if its projected depth is below 1 and its window position lies within
	// the screen rectangle, edges included.
	const bool visible = p.z < 1.0f && p.x >= 0.0f && p.x <= static_cast<float>(screenWidth()) && p.y >= 0.0f &&
						 p.y <= static_cast<float>(screenHeight());
	// Once the list holds MAX_LABELS entries, further labels are ignored until drawBodyLabels
	// clears it.
	if (visible && static_cast<int>(labels.size()) < MAX_LABELS)
	{
		labels.push_back({p, name});
	}
}

void KXStarSystemManager::drawBodyLabels()
{
	CFont* font = normalFont();
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	// Half the font height, used to centre each name vertically on its marker.
	const int half = font ? font->fontHeight() / 2 : 0;
	for (const Label& label : labels)
	{
		const int x = static_cast<int>(label.pos.x), y = static_cast<int>(label.pos.y);
		// The texture is unbound so that the marker outline is drawn untextured.
		glBindTexture(GL_TEXTURE_2D, 0);
		glColor4f(1.0f, 1.0f, 1.0f, 0.1f);
		drawRectangleOutline(x - 5, y - 5, 10, 10);
		if (font)
		{
			// The shadow here is one pixel lower at the same x, unlike drawShadowed, which also
			// shifts it left.
			font->drawStringColor(label.name.c_str(), x + 10, y - half - 1, 0.0f, 0.0f, 0.0f);
			font->drawStringColor(label.name.c_str(), x + 10, y - half, 1.0f, 1.0f, 1.0f);
		}
	}
	// Without this clear, labels from earlier frames would pile up until MAX_LABELS blocks new
	// ones.
	labels.clear();
}

void KXStarSystemManager::drawSystemMap()
{
	KXStarSystem* system = getCurrentSystem();
	if (!system)
	{
		return;
	}
	system->drawSystemMap();
	// The map transform is loaded before processMapLabels because that call projects every label
	// with the current matrices.
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	mapTransform();
	processMapLabels();

	KXGameManager* game = getGameManager();
	// The ship is marked only when the player's own system is shown and no destination system is.
	// player2dPos is read later by drawSystemMap2D.
	playerOnMap = isPlayerSystemActive() && !isDestinationSystemActive() && vyx && game && game->getPlayerObject();
	if (playerOnMap)
	{
		player2dPos = vyx->getGLProject(*game->getPlayerObject()->getPos(), false);
	}
	// The player's waypoints, joined in order by green lines.
	KXWaypointManager* waypoints = game ? game->getWaypointManager() : nullptr;
	glDisable(GL_LIGHTING);
	glBindTexture(GL_TEXTURE_2D, 0);
	glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
	// Waypoint labels go in after processMapLabels has cleared and filled the list, so they sit
	// after the bodies and stations. Each waypoint after the first is joined to the one before it,
	// so n waypoints give n-1 lines.
	for (int i = 0; waypoints && i < waypoints->getNumWaypoints(); ++i)
	{
		addMapLabel(waypoints->getWaypoint(i), waypoints->getWaypointName(i), MAP_LABEL_WAYPOINT, i);
		if (i > 0)
		{
			drawLine(waypoints->getWaypoint(i), waypoints->getWaypoint(i - 1));
		}
	}
	// Only lighting is restored here; the depth test and colour are left as set.
	glEnable(GL_LIGHTING);
}

// Finds the current world position of the body or station a map label stands for. Body indices use
// the forEachBody numbering. Waypoints and unknown kinds give false and leave place untouched.
bool KXStarSystemManager::findMapLabelPlace(int kind, int index, point3df& place) const
{
	const KXStarSystem* system = getCurrentSystem();
	if (!system)
	{
		return false;
	}
	bool found = false;
	if (kind == MAP_LABEL_BODY)
	{
		forEachBody(*system,
					[&](KXStarSystemBody& body, int running)
					{
						if (running == index)
						{
							place = body.getPosition();
							found = true;
						}
						// Returning false once the index matches stops the walk early.
						return !found;
					});
	}
	else if (kind == MAP_LABEL_STATION)
	{
		KXStationManager* stations = system->getStations();
		VYXObject* station = stations ? stations->getStation(index) : nullptr;
		if (station)
		{
			place = *station->getPos();
			found = true;
		}
	}
	return found;
}

void KXStarSystemManager::processMapLabels()
{
	// Keep the picked body or station in the middle of the map as it moves.
	// A pick the shown system cannot match (another system is shown now) is
	// dropped.
	if (selectedMapLabel >= 0 && selectedMapLabel < static_cast<int>(mapLabels.size()))
	{
		const MapLabel& picked = mapLabels[selectedMapLabel];
		point3df place = vec_zero;
		if (picked.kind != MAP_LABEL_WAYPOINT)
		{
			if (findMapLabelPlace(picked.kind, picked.index, place))
			{
				systemMapOffset = place;
			}
			else
			{
				selectedMapLabel = -1;
			}
		}
	}

	// The list is rebuilt in the same order every frame, so a selected index keeps pointing at the
	// same object as long as the counts of bodies and stations do not change.
	mapLabels.clear();
	KXStarSystem* system = getCurrentSystem();
	if (!system)
	{
		return;
	}
	forEachBody(*system,
				[this](KXStarSystemBody& body, int running)
				{
					addMapLabel(body.getPosition(), body.getBodyName(), MAP_LABEL_BODY, running);
					return true;
				});
	KXStationManager* stations = system->getStations();
	for (int i = 0; stations && i < stations->getNumStations(); ++i)
	{
		if (VYXObject* station = stations->getStation(i))
		{
			addMapLabel(*station->getPos(), stations->getStationName(i), MAP_LABEL_STATION, i);
		}
	}
}

void KXStarSystemManager::addMapLabel(point3df pos, const char* name, int kind, int index)
{
	// Labels past MAX_MAP_LABELS are dropped; waypoints are added last and so are lost first.
	if (!vyx || !name || static_cast<int>(mapLabels.size()) >= MAX_MAP_LABELS)
	{
		return;
	}
	// Unlike addBodyLabel, there is no visibility test, so off-screen objects keep their labels.
	mapLabels.push_back({vyx->getGLProject(pos, false), name, kind, index});
}

void KXStarSystemManager::drawSystemMap2D() const
{
	// Only where the ship was drawn this frame: a game without a ship marks nothing.
	if (playerOnMap && isPlayerSystemActive() && !isDestinationSystemActive())
	{
		glDisable(GL_LIGHTING);
		glBindTexture(GL_TEXTURE_2D, 0);
		glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
		// A red 10×10 outline centred on the ship's projected position.
		drawRectangleOutline(static_cast<int>(player2dPos.x) - 5, static_cast<int>(player2dPos.y) - 5, 10, 10);
	}
}

std::vector<std::string> KXStarSystemManager::getOverviewLines() const
{
	const KXStarSystem* system = getCurrentSystem();
	std::vector<std::string> lines;
	if (!system)
	{
		return lines;
	}
	lines.push_back(isPlayerSystemActive() ? "Current System Overview" : "Remote System Overview");

	// The star carries the system's name; an empty system still has its own.
	const KXStarSystemBody* star = system->getBody(0);
	lines.push_back(std::string("System name: ") + (star ? star->getBodyName() : system->getSystemName()));
	KXGameManager* game = getGameManager();
	KXStarMapManager* starMap = game ? game->getStarMapManager() : nullptr;
	// The star map's safety is preferred over the system's own rating. The fraction is scaled and
	// truncated, so 0.756 prints "Safety: 75%".
	float safety = starMap ? starMap->getStarSafety(system->getSystemIndex()) : system->getSystemSafetyRating();
	char figure[48];
	std::snprintf(figure, sizeof(figure), "Safety: %i%%", static_cast<int>(100.0f * safety));
	lines.push_back(figure);
	// Body 0 is taken as the star, so planets are the body count minus one; moons are not counted,
	// and no bodies gives 0.
	int planets = system->getNumBodies() > 0 ? system->getNumBodies() - 1 : 0;
	std::snprintf(figure, sizeof(figure), "Number of planets: %i", planets);
	lines.push_back(figure);
	lines.push_back(std::string("Government: ") + getGovernmentName(system->getLawType()));
	lines.push_back(std::string("Development level: ") + getTechnologyName(system->getTechType()));
	return lines;
}

void KXStarSystemManager::drawMapLabels() const
{
	CFont* font = normalFont();
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	const int h = font ? font->fontHeight() : 0;
	for (size_t i = 0; i < mapLabels.size(); ++i)
	{
		const MapLabel& label = mapLabels[i];
		const int x = static_cast<int>(label.pos.x), y = static_cast<int>(label.pos.y);
		glBindTexture(GL_TEXTURE_2D, 0);
		// The selected label is drawn half-opaque green and all others faint white.
		if (static_cast<int>(i) == selectedMapLabel)
		{
			glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
		}
		else
		{
			glColor4f(1.0f, 1.0f, 1.0f, 0.1f);
		}
		drawRectangleOutline(x - 5, y - 5, 10, 10);
		if (font)
		{
			font->drawStringColor(label.name.c_str(), x + 9, y - h / 2 - 1, 0.0f, 0.0f, 0.0f);
			font->drawStringColor(label.name.c_str(), x + 10, y - h / 2, 1.0f, 1.0f, 1.0f);
		}
	}

	// The overview panel: its title centred at the top, then the figures
	// down the left, the development level lowest.
	std::vector<std::string> lines = getOverviewLines();
	if (!font || lines.empty())
	{
		return;
	}
	const std::string& title = lines[0];
	// The title is centred across the screen, two font heights below the top, since y counts up
	// from the bottom.
	drawShadowed(*font, title.c_str(), (screenWidth() - font->stringWidth(title.c_str())) / 2, screenHeight() - 2 * h);
	const int rows = static_cast<int>(lines.size()) - 1;
	for (int row = 0; row < rows; ++row)
	{
		// Rows are laid out from the top down with the last row at y 10. For example, with 5 rows
		// and h 16 the system name sits at (5-1-0)×21+10 = 94.
		drawShadowed(*font, lines[row + 1].c_str(), 10, (rows - 1 - row) * (h + 5) + 10);
	}
}

void KXStarSystemManager::checkTouch(int x, int y)
{
	// The pointer's y is flipped to match the projected label positions, which count up from the
	// bottom of the screen.
	point3df touch = {static_cast<float>(x), static_cast<float>(screenHeight() - y), 0.0f};
	int nearest = -1;
	// Only a distance strictly below the current best replaces it, so on a tie the earlier label
	// in the list wins.
	float best = TOUCH_RADIUS_PX;
	for (size_t i = 0; i < mapLabels.size(); ++i)
	{
		float d = distance(touch, mapLabels[i].pos);
		if (d < best)
		{
			best = d;
			nearest = static_cast<int>(i);
		}
	}
	selectedMapLabel = nearest;
	// A touch that misses every label clears the selection and recentres the map on the origin.
	if (nearest < 0)
	{
		systemMapOffset = vec_zero;
	}
}

void KXStarSystemManager::mouseDown(int x, int y, int button)
{
	gestures.press(x, y, button);
}

void KXStarSystemManager::mouseMove(int x, int y, int dx, int dy, int button)
{
	// Without a pinch, a drag turns the map. During a pinch, only buttons 1 and 2 change the zoom,
	// and the result is clamped.
	if (!gestures.isPinching())
	{
		systemMapAngle = gestures.drag(x, y, dx, dy, screenWidth(), screenHeight(), systemMapAngle);
	}
	else if (button == 1 || button == 2)
	{
		// Spreading the touches brings the map closer.
		systemMapZoom = clampZoom(systemMapZoom + gestures.pinch(x, y, button));
	}
}

void KXStarSystemManager::mouseUp(int x, int y, int button)
{
	if (gestures.release(button))
	{
		checkTouch(x, y);
	}
}

void KXStarSystemManager::mouseScroll(int steps)
{
	systemMapZoom = clampZoom(systemMapZoom + MAP_ZOOM_WHEEL_STEP * static_cast<float>(steps));
}

void KXStarSystemManager::saveState(ObjectBlob* state) const
{
	const KXStarSystem* system = getCurrentSystem();
	if (!state || !system)
	{
		// With a null record or no current system, nothing is written.
		std::printf("SystemManager: no current system to save\n");
		return;
	}
	int index = system->getSystemIndex();
	// loadState reads back the same keys: one int "systemIndex", a "systemName" char item that
	// includes its terminating zero (hence strlen + 1), and the station and asteroid states, each
	// serialised into one char item.
	state->addData("systemIndex", &index, D_INT, 1);
	const char* name = system->getSystemName();
	state->addData("systemName", name, D_CHAR, static_cast<int>(std::strlen(name)) + 1);

	ObjectBlob stations;
	system->getStations()->saveState(&stations);
	std::vector<char> image = stations.saveBlob();
	state->addData("stationState", image.data(), D_CHAR, static_cast<int>(image.size()));
	ObjectBlob asteroids;
	system->getAsteroids()->saveState(&asteroids);
	image = asteroids.saveBlob();
	state->addData("asteroidState", image.data(), D_CHAR, static_cast<int>(image.size()));
}

bool KXStarSystemManager::loadState(const ObjectBlob* state)
{
	// The system is regenerated from its star; a record that names no star
	// of the galaxy leaves the current system as it is.
	KXGameManager* game = getGameManager();
	KXStarMapManager* starMap = game ? game->getStarMapManager() : nullptr;
	int index = -1;
	// The record is accepted only if "systemIndex" is exactly one int; anything else keeps the
	// current system.
	if (!state || state->getDataType("systemIndex") != D_INT || state->getDataLength("systemIndex") != 1)
	{
		std::printf("SystemManager: the record names no system, keeping the current one\n");
		return false;
	}
	state->getData("systemIndex", &index);
	// The upper bound is checked only when a star map exists; without one, any non-negative index
	// passes.
	if (index < 0 || (starMap && index >= starMap->getNumStars()))
	{
		std::printf("SystemManager: system %i is not in the galaxy, keeping the current one\n", index);
		return false;
	}
	std::string name = readSavedName(*state, starMap, index);
	if (!generateSystem(index, name.c_str()))
	{
		return false;
	}
	KXStarSystem* system = getCurrentSystem();
	if (!system)
	{
		return false;
	}

	// Bays and belt as they were saved; a missing or damaged part keeps what
	// generation made.
	ObjectBlob stations;
	// The saved parts are applied after generation, so they replace what generation made; a part
	// that is absent or fails to load leaves the generated state in place.
	if (readNested(*state, "stationState", stations))
	{
		system->getStations()->loadState(&stations);
	}
	ObjectBlob asteroids;
	if (readNested(*state, "asteroidState", asteroids))
	{
		system->getAsteroids()->loadState(&asteroids);
	}
	attachStores(*system);
	return true;
}

std::string KXStarSystemManager::readSavedName(const ObjectBlob& state, const KXStarMapManager* starMap, int index)
{
	// The name ends at its zero or, without one, at the end of the item.
	int length = state.getDataType("systemName") == D_CHAR ? state.getDataLength("systemName") : -1;
	const char* bytes = length > 0 ? state.getData("systemName") : nullptr;
	if (!bytes)
	{
		// The fallback is the star map's name for the index, or an empty string when there is no
		// star map.
		return starMap ? starMap->getStarName(index) : std::string();
	}
	size_t end = 0;
	// For example, an item "Sol\0" of length 4 and an item "Sol" of length 3 with no zero both
	// give "Sol".
	while (end < static_cast<size_t>(length) && bytes[end] != '\0')
	{
		++end;
	}
	return std::string(bytes, end);
}

bool KXStarSystemManager::readNested(const ObjectBlob& state, const char* key, ObjectBlob& nested)
{
	// A missing key or a non-char item gives false after a message; otherwise the result is
	// whatever loadBlob returns.
	if (state.getDataType(key) != D_CHAR)
	{
		std::printf("SystemManager: no %s saved, keeping the regenerated one\n", key);
		return false;
	}
	return nested.loadBlob(state.getData(key), state.getDataLength(key));
}
