// KXStarSystemSceneGLTest.cpp
// A star system drawn for real from the built models, images and halos: a
// star with its corona, a ringed gas giant with a moon, a rocky planet with
// its atmosphere, every station type, the belt near and far, and the system
// map. The bodies are put together here by hand as generation will make them.
// With VANTREL_RENDER_DIR set, each view is kept there for a person to see.
#include "KX/KXAsteroidAssets.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationAssets.h"
#include "KX/KXStationManager.h"
#include "Support/proctex.h"
#include "Support/rnghelper.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXLight.h"
#include "VYXOpenGL.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/GLTestWindow.h"
#include "support/RenderShots.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The art that generation will load: models, body textures with their types
// and colours, halos and ring textures.
struct BodyArt
{
	// Model indices in the scene's list, each -1 when its file failed to load.
	int planet = -1, medres = -1, lowres = -1, ring = -1;
	// textures, types and albedo are parallel and indexed by texture entry; a skipped line shifts
	// every later entry down, so an entry need not equal its line number.
	std::vector<VYXTexture*> textures;
	std::vector<int> types;
	std::vector<color> albedo;
	// Halos are owned here while bodies are handed raw pointers to them, so the art must outlive
	// every body; TearDown resets the system first because art, declared last, would otherwise be
	// destroyed first.
	std::vector<std::unique_ptr<KXBodyHalo>> halos;
	std::vector<VYXTexture*> rings;
};

int addModel(VYX& vyx, const char* relative)
{
	// Returns the new model's index, taken as the last slot after adding it, or -1 when the file
	// does not load.
	VYXModel* m = VYXFileLoader::loadVYX(loadFromHomeDir(relative).c_str());
	if (!m)
	{
		return -1;
	}
	vyx.addModel(m);
	return vyx.getModels()->size() - 1;
}

VYXTexture* registered(VYX& vyx, VYXTexture* tex)
{
	// The pixels are uploaded to GL and the returned id stored on the texture before it is added
	// to the scene.
	tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	vyx.addTexture(tex);
	return tex;
}

int typeOf(const std::string& word)
{
	// A word's position in this list is the type code kept in art.types; an unknown word gives -1.
	const char* words[] = {"ROCKY", "GAS", "STAR", "MOON"};
	for (int t = 0; t < 4; t++)
	{
		if (word == words[t])
		{
			return t;
		}
	}
	return -1;
}

void loadArt(VYX& vyx, BodyArt& art)
{
	art.planet = addModel(vyx, "/assets/models/planet/planet.vyx");
	art.medres = addModel(vyx, "/assets/models/planet/planet-medres.vyx");
	art.lowres = addModel(vyx, "/assets/models/planet/planet-lowres.vyx");
	art.ring = addModel(vyx, "/assets/models/ring/ring.vyx");
	// The ring is lit on the arc within 30 degrees of its face towards the star.
	VYXModel* ring = vyx.getModels()->getModel(art.ring);
	for (int i = 0; ring && i < ring->getTriangles()->size(); i++)
	{
		VYXTriangle* t = ring->getTriangles()->getTriangle(i);
		for (int k = 0; k < 3; k++)
		{
			float a = getAngleY(ring->getPoints()->getPoint(t->getPoints()[k]), {0, 0, 0});
			// Headings are folded to their distance from 0 with fabs(a - 360), so 340 becomes 20
			// and its normal points +z, while 200 becomes 160 and points -z.
			a = a > 180.0f ? std::fabs(a - 360.0f) : a;
			t->getNormals()[k] = a < 30.0f ? point3df{0, 0, 1} : point3df{0, 0, -1};
		}
	}
	if (ring)
	{
		// The vertex arrays are rebuilt after the normals are rewritten, so they carry the new
		// values.
		ring->computeVertexArrays();
	}

	std::string text;
	loadTextFile("/assets/systemdata/bodies.txt", text);
	for (const std::string& line : splitString(text.c_str(), "\n"))
	{
		// Each bodies.txt line is file;TYPE;r,g,b. A line without three fields, without three
		// colour parts, or whose image does not load adds no entry.
		std::vector<std::string> f = splitString(line.c_str(), ";");
		std::vector<std::string> rgb = f.size() == 3 ? splitString(f[2].c_str(), ",") : std::vector<std::string>();
		VYXTexture* tex =
			rgb.size() == 3
				? VYXFileLoader::loadTGA(loadFromHomeDir(("/assets/images/planets/" + f[0]).c_str()).c_str())
				: nullptr;
		if (!tex)
		{
			continue;
		}
		art.textures.push_back(registered(vyx, tex));
		art.types.push_back(typeOf(f[1]));
		art.albedo.push_back(
			setColor(std::atof(rgb[0].c_str()), std::atof(rgb[1].c_str()), std::atof(rgb[2].c_str()), 1));
	}
	loadTextFile("/assets/systemdata/halos.txt", text);
	for (const std::string& line : splitString(text.c_str(), "\n"))
	{
		// Each halos.txt line is file,scale,glow; the halo glows only when the third field is
		// exactly yes, and a line without three fields is skipped.
		std::vector<std::string> f = splitString(line.c_str(), ",");
		if (f.size() != 3)
		{
			continue;
		}
		auto halo =
			std::make_unique<KXBodyHalo>(loadFromHomeDir(("/assets/images/planets/halos/" + f[0]).c_str()).c_str());
		halo->setHaloScale(static_cast<float>(std::atof(f[1].c_str())));
		halo->setGlowHalo(f[2] == "yes");
		art.halos.push_back(std::move(halo));
	}
	// Seed 1024 followed by ten 256 by 32 textures is the sequence KXStarSystemManagerTest replays
	// to check the manager's own ring textures.
	seedRNG(1024);
	for (int i = 0; i < 10; i++)
	{
		std::vector<unsigned char> pixels = ringtex(256, 32, 0);
		VYXTexture* tex = new VYXTexture();
		tex->setDimensions(256, 32, 4);
		tex->setData(pixels.data());
		art.rings.push_back(registered(vyx, tex));
	}
}

// A body of texture entry e as generation makes it, with ring texture r or -1.
KXStarSystemBody* makeBody(VYX& vyx, KXStarSystemManager* manager, BodyArt& art, int e, int r)
{
	// Scale follows the type: gas 120, star 150, moon 12.5, any other 50. The medium and low
	// detail objects get their models but no scale here.
	const int type = art.types[e];
	const float scale = type == BODY_GAS ? 120.0f : type == BODY_STAR ? 150.0f : type == BODY_MOON ? 12.5f : 50.0f;
	auto* body = new KXStarSystemBody(&vyx, manager);
	VYXObject* main = new VYXObject();
	main->setModel(art.planet);
	main->setScale(scale, scale, scale);
	body->setBodyObject(main);
	VYXObject* medres = new VYXObject();
	medres->setModel(art.medres);
	body->setBodyObjectMedres(medres);
	VYXObject* lowres = new VYXObject();
	lowres->setModel(art.lowres);
	body->setBodyObjectLowres(lowres);
	body->setBodyPos({0, -155, 0});
	body->setBodyTexture(art.textures[e]);
	// The star is drawn without lighting and takes halo 0; every other body takes halo 1.
	main->setIgnoreLights(type == BODY_STAR);
	body->setBodyHalo(art.halos[type == BODY_STAR ? 0 : 1].get());
	body->setAlbedoColor(art.albedo[e]);
	body->setBodyType(type);
	if (r >= 0)
	{
		VYXObject* ring = new VYXObject();
		ring->setModel(art.ring);
		ring->setPos({0, -155, 0});
		// The ring is 2.5 times the body's scale, so a gas giant's ring has scale 300.
		ring->setScale(2.5f * scale, 2.5f * scale, 2.5f * scale);
		body->setRingObject(ring);
		body->setRingTexture(art.rings[r]);
	}
	return body;
}

// A belt whose player stands where the test puts the eye: the system ships,
// which know the player's ship, are not part of this scene.
class SceneBelt : public KXAsteroidManager
{
public:
	using KXAsteroidManager::KXAsteroidManager;
	point3df player = {0, 0, 0};

protected:
	// Returns the player field, which the test sets by hand, in place of the position the belt
	// would otherwise ask for.
	point3df getPlayerPosition() const override { return player; }
};

// Returns the first entry of the type, or -1 when there is none.
int firstOfType(const BodyArt& art, int type)
{
	for (size_t e = 0; e < art.types.size(); e++)
	{
		if (art.types[e] == type)
		{
			return static_cast<int>(e);
		}
	}
	return -1;
}

RGB sum(const std::vector<unsigned char>& px)
{
	RGB s = {0, 0, 0};
	// Reads tightly packed RGB triples; trailing bytes that do not make a full triple are ignored.
	for (size_t i = 0; i + 2 < px.size(); i += 3)
	{
		s.r += px[i];
		s.g += px[i + 1];
		s.b += px[i + 2];
	}
	return s;
}

class SystemSceneTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		// GL is set up for the window size before the scene is created; the clear colour is a
		// near-black blue.
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		glClearColor(0.0f, 0.0f, 0.02f, 1.0f);
		vyx = std::make_unique<VYX>(WIDTH, HEIGHT);
		game = std::make_unique<KXGameManager>(vyx.get());
		manager = std::make_unique<KXStarSystemManager>(vyx.get());
		loadArt(*vyx, art);
		VYXLight* sun = new VYXLight();
		// Attenuation 1, 0, 0 keeps only the constant term, so the light does not fade with
		// distance; it sits at the star's position.
		sun->setAttenuation(1, 0, 0);
		sun->setPos(0, -155, 0);
		vyx->addLight(sun);
	}

	void TearDown() override
	{
		// The system goes before the manager and game it was built with, and before art's halos
		// are destroyed.
		system.reset();
		manager.reset();
		game.reset();
	}

	// Puts the eye at `eye`, looking at `target`.
	void look(point3df eye, point3df target)
	{
		// Pitch and yaw come from the unit direction: looking along -z gives yaw 0, along +x gives
		// yaw 90, and straight down gives pitch 90. The camera position is set to the negated eye.
		point3df d = normal3d(target - eye);
		float pitch = static_cast<float>(std::asin(-d.y) * 180.0 / 3.14159265358979);
		float yaw = static_cast<float>(std::atan2(d.x, -d.z) * 180.0 / 3.14159265358979);
		vyx->getCamera()->setAngle(pitch, yaw, 0);
		vyx->getCamera()->setPos(eye * -1.0f);
	}

	void render(const char* name)
	{
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		system->drawSpaceflight();
		// glFinish makes the frame complete before it is kept or read back.
		glFinish();
		keepRender(name, WIDTH, HEIGHT);
	}

	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXStarSystemManager> manager;
	std::unique_ptr<KXStarSystem> system;
	BodyArt art;
};
} // namespace

TEST_F(SystemSceneTest, TheArtLoads)
{
	ASSERT_GE(art.planet, 0);
	ASSERT_GE(art.ring, 0);
	// At least eleven entries so that entry 10 exists; it must be the star.
	ASSERT_GE(art.textures.size(), 11u);
	EXPECT_EQ(art.types[10], BODY_STAR);
	ASSERT_EQ(art.halos.size(), 2u);
	EXPECT_TRUE(art.halos[0]->isGlowHalo());
	EXPECT_FALSE(art.halos[1]->isGlowHalo());
	EXPECT_EQ(manager->getStationAssets()->getNumStationTypes(), 4);
	EXPECT_EQ(manager->getAsteroidAssets()->getNumAsteroidTypes(), 1);
}

TEST_F(SystemSceneTest, AdvancingASystemStepsAtMostSixHundredSeconds)
{
	system = std::make_unique<KXStarSystem>(vyx.get(), manager.get());
	// The radius stays 0 with only the star and becomes the planet's orbit of 3000 once it is
	// added.
	EXPECT_EQ(system->getSystemRadius(), 0.0f);
	system->addBody(makeBody(*vyx, manager.get(), art, 10, -1));
	EXPECT_EQ(system->getSystemRadius(), 0.0f) << "the star alone";
	KXStarSystemBody* planet = makeBody(*vyx, manager.get(), art, 0, -1);
	planet->setOrbit(3000);
	planet->setOrbitalSpeed(0.01f);
	system->addBody(planet);
	system->getStations()->addStation(0, planet, 100, 0.1f, {0, 4, 0}, "Station");
	EXPECT_FLOAT_EQ(system->getSystemRadius(), 3000.0f);

	struct Case
	{
		unsigned int seconds;
		const char* lines;
	};
	// Each call prints one line with the seconds it was given, and a call of 0 prints nothing.
	const Case cases[] = {
		{1500, "Advancing station state by 1500.000000 seconds.\n"},
		{600, "Advancing station state by 600.000000 seconds.\n"},
		{0, ""},
	};
	for (const Case& c : cases)
	{
		testing::internal::CaptureStdout();
		system->advanceState(c.seconds);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.lines) << c.seconds;
	}
	// 2100 seconds at 0.01 degrees a second.
	EXPECT_NEAR(planet->getOrbitalAngle(), 21.0f, 1e-3f);
	// The 1500 and 600 seconds make 2100, so at 0.01 degrees a second the planet has moved 21
	// degrees. Only two bodies exist, so index 2 is past the end and gives null.
	EXPECT_EQ(system->getBody(2), nullptr);
}

TEST_F(SystemSceneTest, StarRingedGiantMoonAndRockyPlanet)
{
	system = std::make_unique<KXStarSystem>(vyx.get(), manager.get());
	system->addBody(makeBody(*vyx, manager.get(), art, 10, -1));
	KXStarSystemBody* rocky = makeBody(*vyx, manager.get(), art, firstOfType(art, BODY_ROCKY), -1);
	rocky->setOrbit(700);
	rocky->setOrbitalAngle(300);
	system->addBody(rocky);
	// firstOfType plus one takes the entry after the first gas one, with ring texture 3.
	KXStarSystemBody* giant = makeBody(*vyx, manager.get(), art, firstOfType(art, BODY_GAS) + 1, 3);
	giant->setOrbit(1400);
	giant->setOrbitalAngle(35);
	KXStarSystemBody* moon = makeBody(*vyx, manager.get(), art, firstOfType(art, BODY_MOON), -1);
	moon->setOrbit(360);
	moon->setOrbitalAngle(250);
	giant->addSubBody(moon);
	system->addBody(giant);
	// process(0) places the bodies, so the positions read below are their time-zero places.
	system->process(0);

	// From high over the plane, looking across the star to the giant.
	point3df g = giant->getPosition();
	look({-900, 900, -700}, g * 0.45f);
	render("system-bodies");
	point3df star = vyx->getGLProject({0, -155, 0});
	point3df giantAt = vyx->getGLProject(giant->getPosition());
	// A projected z below 1 means the star lies inside the depth range, in front of the far plane.
	ASSERT_LT(star.z, 1.0f);
	RGB centre = pixelAt(static_cast<int>(star.x), static_cast<int>(star.y));
	EXPECT_GT(centre.r, 200) << "the star shines without light of its own";
	EXPECT_GT(centre.r, centre.b);
	// The corona reaches well beyond the disc.
	point3df limb = vyx->getGLProject({0, -155, 150});
	// The disc's pixel radius is estimated by the x plus y distance from the star's centre to the
	// projected limb point, 150 units out in z, the star's scale; the corona is sampled 1.6 radii
	// to the right.
	float discPx = std::fabs(limb.x - star.x) + std::fabs(limb.y - star.y);
	RGB glow = pixelAt(static_cast<int>(star.x + 1.6f * discPx), static_cast<int>(star.y));
	EXPECT_GT(glow.r + glow.g, 40) << "corona";
	RGB giantPixel = pixelAt(static_cast<int>(giantAt.x), static_cast<int>(giantAt.y));
	EXPECT_GT(giantPixel.r + giantPixel.g + giantPixel.b, 60) << "the lit giant";

	// Closer to the giant: its ring and its moon.
	look(g + point3df{-420, 260, -520}, g + point3df{60, 0, 0});
	render("system-giant");
	std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
	RGB total = sum(px);
	// The whole closer frame must average more than 20 over the summed channels per pixel.
	EXPECT_GT(total.r + total.g + total.b, WIDTH * HEIGHT * 20);
}

TEST_F(SystemSceneTest, EveryStationType)
{
	system = std::make_unique<KXStarSystem>(vyx.get(), manager.get());
	KXStationManager* stations = system->getStations();
	const int types = manager->getStationAssets()->getNumStationTypes();
	// In a row along x, turned a little, lit from beyond them.
	for (int t = 0; t < types; t++)
	{
		// Stations are added without a planet, then placed by hand after process(0): x = -135 +
		// 90t gives -135, -45, 45 and 135 for four types, each turned 20 degrees more than the
		// last.
		stations->addStation(t, nullptr, 0, 0, {0, 0, 0}, "Station");
	}
	stations->process(0);
	for (int t = 0; t < types; t++)
	{
		stations->getStation(t)->setPos(-135.0f + 90.0f * t, 0, 0);
		stations->getStation(t)->setAngle(0, 20.0f * t, 0);
	}
	vyx->getLights()->getLight(0)->setPos(-400, 300, -600);
	look({0, 250, 230}, {0, 0, -10});
	render("system-stations");
	for (int t = 0; t < types; t++)
	{
		point3df at = vyx->getGLProject(*stations->getStation(t)->getPos());
		RGB p = pixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
		std::vector<unsigned char> around =
			readPixels(static_cast<int>(at.x) - 30, static_cast<int>(at.y) - 30, 60, 60);
		RGB s = sum(around);
		// Each station's 60 by 60 window must average more than 40 over the summed channels.
		EXPECT_GT(s.r + s.g + s.b, 60 * 60 * 40) << "station type " << t << " at " << p.r;
	}
}

TEST_F(SystemSceneTest, TheBeltNearAndFarAndTheSystemMap)
{
	system = std::make_unique<KXStarSystem>(vyx.get(), manager.get());
	system->addBody(makeBody(*vyx, manager.get(), art, 10, -1));
	KXStarSystemBody* planet = makeBody(*vyx, manager.get(), art, firstOfType(art, BODY_ROCKY) + 2, -1);
	planet->setOrbit(9000);
	system->addBody(planet);
	system->getStations()->addStation(3, planet, 100, 0.1f, {0, 3, 0}, "Station");
	// Seeding 3 before each initField gives the scene's belt the same asteroids as the system's
	// belt.
	seedRNG(3);
	system->getAsteroids()->initField(6000);
	system->process(0);
	SceneBelt belt(vyx.get(), manager.get(), manager->getAsteroidAssets());
	seedRNG(3);
	belt.initField(6000);

	// Near: the player beside a rock in the belt, the eye on the star's side
	// looking past it along the belt: rocks as models close by and lit
	// billboards farther on.
	const point3df rock = belt.getAsteroidPos(belt.getSectorAsteroidIndex(4, 0));
	// inward points from the rock towards the star axis in the plane; along is it turned 90
	// degrees, (z, 0, -x), so the two are perpendicular.
	const point3df inward = normal3d(point3df{rock.x, 0, rock.z}) * -1.0f;
	const point3df along = {inward.z, 0, -inward.x};
	// The player stands 40 units inward of the rock; the eye is 50 units along and 25 up, looking
	// at a point 80 units back along the belt from the rock.
	belt.player = rock + inward * 40.0f;
	look(belt.player + along * 50.0f + point3df{0, 25, 0}, rock - along * 80.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	belt.drawSpaceFlight();
	glFinish();
	keepRender("belt-near", WIDTH, HEIGHT);
	EXPECT_TRUE(belt.isSectorActive(4));
	point3df at = vyx->getGLProject(rock);
	std::vector<unsigned char> px = readPixels(static_cast<int>(at.x) - 10, static_cast<int>(at.y) - 10, 20, 20);
	RGB onRock = sum(px);
	EXPECT_GT(onRock.r + onRock.g + onRock.b, 20 * 20 * 30) << "the lit rock";

	// Far: the whole ring as points from high above.
	belt.player = {0, 0, 0};
	// The eye's z of 1 keeps the view direction from being exactly vertical.
	look({0, 16000, 1}, {0, 0, 0});
	render("belt-far");
	px = readPixels(0, 0, WIDTH, HEIGHT);
	int dots = 0;
	for (size_t i = 0; i < px.size(); i += 3)
	{
		// A pixel counts as a dot when its channels sum past 60.
		dots += px[i] + px[i + 1] + px[i + 2] > 60 ? 1 : 0;
	}
	EXPECT_GT(dots, 500);

	// The system map: orbit lines, bodies, the station and the belt's points.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	system->drawSystemMap();
	glFinish();
	keepRender("system-map", WIDTH, HEIGHT);
	px = readPixels(0, 0, WIDTH, HEIGHT);
	int lines = 0;
	for (size_t i = 0; i < px.size(); i += 3)
	{
		// A pixel counts towards the lines when red is above 40 and within 30 of blue, which takes
		// in greys and whites.
		lines += px[i] > 40 && std::abs(px[i] - px[i + 2]) < 30 ? 1 : 0;
	}
	EXPECT_GT(lines, 300) << "orbit circles";
}
