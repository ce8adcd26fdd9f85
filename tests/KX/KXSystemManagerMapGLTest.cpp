// KXSystemManagerMapGLTest.cpp
// The star-system manager's labels and system map drawn for real with the
// generated Osiwa: flight labels kept only in view and at most 128, the map
// labels picked by touch and the map centred on them, a stale pick dropped,
// and the overview panel. With VANTREL_RENDER_DIR set, the views are kept
// for a person to look at.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXWaypointManager.h"
#include "VYX.h"
#include "VYXLight.h"
#include "VYXObject.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/RenderShots.h"
#include "support/TempConfigHome.h"

#include <GL/glew.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class KXSystemManagerMapGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		testing::internal::CaptureStdout();
		vyx = std::make_unique<VYX>(WIDTH, HEIGHT);
		auto light = std::make_unique<VYXLight>();
		light->setPos(0.0f, -80.0f, 0.0f);
		light->setAttenuation(1.0f, 0.0f, 0.0f);
		vyx->addLight(light.release());
		game = std::make_unique<KXGameManager>(vyx.get());
		galaxy = std::make_unique<KXStarMapManager>(nullptr);
		game->setStarMapManager(galaxy.get());
		game->setWaypointManager(&waypoints);
		manager = std::make_unique<KXStarSystemManager>(vyx.get());
		game->setSystemManager(manager.get());
		config.initFonts();
		previousConfig = getConfigManager();
		setConfigManager(&config);
		osiwa = galaxy->findSystem("Osiwa");
		manager->generateSystem(osiwa, "Osiwa");
		testing::internal::GetCapturedStdout();
		manager->process(0.0f);
		setDefaultProjectionMatrix(static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
	}

	void TearDown() override
	{
		setConfigManager(previousConfig);
		if (game)
		{
			game->setWaypointManager(nullptr);
		}
	}

	// The flight camera straight above a point of the flight plane.
	void lookDownAt(point3df p, float height)
	{
		vyx->getCamera()->setPos(-p.x, -height, -p.z);
		vyx->getCamera()->setAngle(90.0f, 0.0f, 0.0f);
	}

	// One system-map frame as the flight manager draws it.
	void drawMap()
	{
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glEnable(GL_DEPTH_TEST);
		manager->drawSystemMap();
		vyx->draw2DStart();
		manager->drawSystemMap2D();
		manager->drawMapLabels();
		vyx->draw2DEnd();
		glFinish();
	}

	int findMapLabel(const std::string& name) const
	{
		for (int i = 0; i < manager->getNumMapLabels(); ++i)
		{
			if (name == manager->getMapLabelName(i))
			{
				return i;
			}
		}
		return -1;
	}

	// A click on the map at window pixel (x, y from the bottom).
	void touch(float x, float y)
	{
		const int tx = static_cast<int>(x), ty = HEIGHT - static_cast<int>(y);
		manager->mouseDown(tx, ty, 1);
		manager->mouseUp(tx, ty, 1);
	}

	// A click on map label i, a few pixels off it on the side away from the
	// nearest other label (a station sits almost on its planet).
	void touchLabel(int i)
	{
		point3df at = manager->getMapLabelPos(i);
		point3df away = {0.0f, 0.0f, 0.0f};
		float nearest = 1e9f;
		for (int k = 0; k < manager->getNumMapLabels(); ++k)
		{
			point3df other = manager->getMapLabelPos(k);
			float d = std::hypot(other.x - at.x, other.y - at.y);
			if (k != i && d < nearest)
			{
				nearest = d;
				away =
					d > 0.01f ? point3df{(at.x - other.x) / d, (at.y - other.y) / d, 0.0f} : point3df{1.0f, 0.0f, 0.0f};
			}
		}
		touch(at.x + 3.0f * away.x, at.y + 3.0f * away.y);
	}

	TempConfigHome home;
	ConfigManager config;
	ConfigManager* previousConfig = nullptr;
	KXWaypointManager waypoints;
	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXStarMapManager> galaxy;
	std::unique_ptr<KXStarSystemManager> manager;
	int osiwa = -1;
};

bool hasLabel(const KXStarSystemManager& m, const std::string& name)
{
	for (int i = 0; i < m.getNumLabels(); ++i)
	{
		if (name == m.getLabelName(i))
		{
			return true;
		}
	}
	return false;
}
} // namespace

TEST_F(KXSystemManagerMapGLTest, FlightLabelsInViewOnlyAndAtMost128)
{
	KXStarSystemBody* fourth = manager->getBody(4);
	ASSERT_NE(fourth, nullptr);
	ASSERT_STREQ(fourth->getBodyName(), "Osiwa IV");
	point3df planet = fourth->getPosition();
	lookDownAt(planet, 1500.0f);

	// The flight scene with its labels: Osiwa IV and its station below.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	manager->drawSpaceflight();
	manager->processLabels();
	EXPECT_TRUE(hasLabel(*manager, "Osiwa IV"));
	EXPECT_TRUE(hasLabel(*manager, "Station"));
	EXPECT_FALSE(hasLabel(*manager, "Osiwa I")) << "the innermost planet is far off screen";
	vyx->draw2DStart();
	manager->drawBodyLabels();
	vyx->draw2DEnd();
	glFinish();
	keepRender("system-flight-labels", WIDTH, HEIGHT);
	EXPECT_EQ(manager->getNumLabels(), 0) << "drawn and emptied";

	// Behind the camera (above it) and off to the side: dropped.
	manager->addBodyLabel({planet.x, 3000.0f, planet.z}, "Above");
	manager->addBodyLabel({planet.x + 50000.0f, planet.y, planet.z}, "Aside");
	EXPECT_EQ(manager->getNumLabels(), 0);
	// A frame holds 128 labels; the 129th is dropped.
	for (int i = 0; i < 130; ++i)
	{
		manager->addBodyLabel(planet, ("Label " + std::to_string(i)).c_str());
	}
	ASSERT_EQ(manager->getNumLabels(), KXStarSystemManager::MAX_LABELS);
	EXPECT_STREQ(manager->getLabelName(127), "Label 127");
	point3df p = manager->getLabelPos(0);
	EXPECT_NEAR(p.x, WIDTH / 2.0f, 1.0f);
	EXPECT_NEAR(p.y, HEIGHT / 2.0f, 1.0f);
	manager->drawBodyLabels();
}

TEST_F(KXSystemManagerMapGLTest, TouchingALabelCentresTheMapAndAMissRecentres)
{
	drawMap();
	// Bodies by running index, moons before their planet, then the station.
	int star = findMapLabel("Osiwa");
	int fourth = findMapLabel("Osiwa IV");
	int station = findMapLabel("Station");
	ASSERT_GE(star, 0);
	ASSERT_GE(fourth, 0);
	ASSERT_GE(station, 0);
	EXPECT_EQ(manager->getMapLabelKind(star), KXStarSystemManager::MAP_LABEL_BODY);
	EXPECT_EQ(manager->getMapLabelIndex(star), 0);
	EXPECT_EQ(manager->getMapLabelKind(station), KXStarSystemManager::MAP_LABEL_STATION);
	EXPECT_EQ(manager->getMapLabelIndex(station), 0);

	// Osiwa IV: the next frame centres the map on it.
	touchLabel(fourth);
	EXPECT_EQ(manager->getSelectedMapLabel(), fourth);
	drawMap();
	point3df planet = manager->getBody(4)->getPosition();
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().x, planet.x);
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().z, planet.z);
	// The frame after, it is drawn in the middle.
	drawMap();
	point3df centred = manager->getMapLabelPos(fourth);
	EXPECT_NEAR(centred.x, WIDTH / 2.0f, 1.0f);

	// The star, now; then a touch 32 pixels or more from every label.
	touchLabel(star);
	drawMap();
	EXPECT_EQ(manager->getSelectedMapLabel(), star);
	point3df sun = manager->getBody(0)->getPosition();
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().x, sun.x);
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().z, sun.z);
	keepRender("system-map-star", WIDTH, HEIGHT);

	float farX = 5.0f, farY = 5.0f;
	for (int i = 0; i < manager->getNumMapLabels(); ++i)
	{
		point3df l = manager->getMapLabelPos(i);
		ASSERT_GE(std::abs(l.x - farX) + std::abs(l.y - farY), 64.0f) << "a free corner";
	}
	touch(farX, farY);
	EXPECT_EQ(manager->getSelectedMapLabel(), -1);
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().x, 0.0f);
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().z, 0.0f);
}

TEST_F(KXSystemManagerMapGLTest, APickTheShownSystemLacksIsDropped)
{
	drawMap();
	// Osiwa's last body label (its outermost planet, after the belt's
	// moons) has a running index that star 0's single planet never reaches.
	int last = -1;
	for (int i = 0; i < manager->getNumMapLabels(); ++i)
	{
		if (manager->getMapLabelKind(i) == KXStarSystemManager::MAP_LABEL_BODY)
		{
			last = i;
		}
	}
	ASSERT_GE(manager->getMapLabelIndex(last), 4);
	touchLabel(last);
	drawMap();
	point3df offset = manager->getSystemMapOffset();
	ASSERT_EQ(manager->getSelectedMapLabel(), last);

	// The remote view of star 0: nothing to centre on, and the pick is gone.
	manager->setDestinationSystemActive();
	testing::internal::CaptureStdout();
	ASSERT_TRUE(manager->generateSystem(0, galaxy->getStarName(0)));
	testing::internal::GetCapturedStdout();
	manager->process(0.0f);
	int bodies = 0;
	for (int i = 0; i < manager->getNumBodies(); ++i)
	{
		bodies += 1 + manager->getBody(i)->getNumSubBodies();
	}
	ASSERT_LE(bodies, manager->getMapLabelIndex(last)) << "star 0 has fewer bodies";
	drawMap();
	EXPECT_EQ(manager->getSelectedMapLabel(), -1);
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().x, offset.x);
	EXPECT_FLOAT_EQ(manager->getSystemMapOffset().z, offset.z);
	EXPECT_EQ(manager->getOverviewLines().at(0), "Remote System Overview");
}

TEST_F(KXSystemManagerMapGLTest, OsiwaOverviewAndWaypoints)
{
	// Two waypoints of the player's set, joined on the map.
	int set = waypoints.addWaypointSet("Patrol", false);
	waypoints.setWaypointSet(set);
	point3df planet = manager->getBody(4)->getPosition();
	waypoints.addWaypoint({planet.x + 3000.0f, 0.0f, planet.z}, "Nav A");
	waypoints.addWaypoint({planet.x - 3000.0f, 0.0f, planet.z + 3000.0f}, "Nav B");

	drawMap();
	keepRender("system-map-osiwa", WIDTH, HEIGHT);
	EXPECT_EQ(
		manager->getOverviewLines(),
		(std::vector<std::string>{"Current System Overview", "System name: Osiwa", "Safety: 84%",
								  "Number of planets: 4", "Government: Dictatorship", "Development level: Agrarian"}));
	int navB = findMapLabel("Nav B");
	ASSERT_GE(navB, 0);
	EXPECT_EQ(manager->getMapLabelKind(navB), KXStarSystemManager::MAP_LABEL_WAYPOINT);
	EXPECT_EQ(manager->getMapLabelIndex(navB), 1);

	// The waypoint line is bright green half way between the two.
	point3df a = manager->getMapLabelPos(findMapLabel("Nav A"));
	point3df b = manager->getMapLabelPos(navB);
	RGB mid = pixelAt(static_cast<int>((a.x + b.x) / 2.0f), static_cast<int>((a.y + b.y) / 2.0f));
	int green = 0;
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			RGB c = pixelAt(static_cast<int>((a.x + b.x) / 2.0f) + dx, static_cast<int>((a.y + b.y) / 2.0f) + dy);
			green += (c.g > 200 && c.r < 100 && c.b < 100) ? 1 : 0;
		}
	}
	EXPECT_GT(green, 0) << mid.r << "," << mid.g << "," << mid.b;

	// The title is written in white at the top, the lines down the left.
	int h = config.getNormalUIFont()->fontHeight();
	int white = 0;
	std::vector<unsigned char> px = readPixels(WIDTH / 2 - 80, HEIGHT - 2 * h, 160, h);
	for (size_t i = 0; i < px.size(); i += 3)
	{
		white += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200 ? 1 : 0;
	}
	EXPECT_GT(white, 40) << "Current System Overview";
}
