// KXStarSystemManagerTest.cpp
// Star-system generation without a display: the known systems, the draw
// order replayed over many stars, systems identical on every generation,
// the stores a system keeps across visits, and the two system slots.
#include "KX/KXStarSystemManager.h"

#include "KX/KXAsteroidManager.h"
#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXMission.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentMarket.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStationAssets.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemMissions.h"
#include "Support/proctex.h"
#include "Support/rnghelper.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXModelList.h"
#include "VYXObject.h"
#include "VYXPointList.h"
#include "VYXTriangle.h"
#include "VYXTriangleList.h"
#include "linuxhelper.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The four per-star stores of one game, registered with the game manager
// while they live.
struct Stores
{
	// Each store is sized by the galaxy's star count and handed to the game as a raw pointer, so
	// generation finds it through the game while this object owns it. Members are initialised in
	// declaration order, which puts the game reference first.
	explicit Stores(KXGameManager& game, int stars)
		: game(game)
		, markets(std::make_unique<KXShipEquipmentMarketManager>(stars))
		, storage(std::make_unique<KXStationStorageManager>(stars))
		, parked(std::make_unique<KXStationShipStorageManager>(stars))
		, boards(std::make_unique<KXSystemMissionManager>(stars))
	{
		game.setStationEquipmentMarketManager(markets.get());
		game.setStationStorageManager(storage.get());
		game.setStationShipStorageManager(parked.get());
		game.setSystemMissionManager(boards.get());
	}
	~Stores()
	{
		// The destructor body runs before the unique_ptr members are destroyed, so the game's
		// pointers are cleared while the stores still exist, and a later Stores object in the
		// suite registers its own.
		game.setStationEquipmentMarketManager(nullptr);
		game.setStationStorageManager(nullptr);
		game.setStationShipStorageManager(nullptr);
		game.setSystemMissionManager(nullptr);
	}
	// The game must outlive this object, since the destructor writes through this reference.
	KXGameManager& game;
	std::unique_ptr<KXShipEquipmentMarketManager> markets;
	std::unique_ptr<KXStationStorageManager> storage;
	std::unique_ptr<KXStationShipStorageManager> parked;
	std::unique_ptr<KXSystemMissionManager> boards;
};

// What a body is, for comparing generations.
struct BodyFacts
{
	std::string name;
	int type;
	float orbit, angle, speed, spin, scale, x, z;
	bool ring;
	std::vector<BodyFacts> moons;
	// Floats are compared exactly: two generations of one star must give the same values bit for
	// bit, not merely close ones. The moons vector compares recursively through this same
	// operator.
	bool operator==(const BodyFacts& o) const
	{
		return name == o.name && type == o.type && orbit == o.orbit && angle == o.angle && speed == o.speed &&
			   spin == o.spin && scale == o.scale && x == o.x && z == o.z && ring == o.ring && moons == o.moons;
	}
};

// Walks the body and its sub-bodies depth first, keeping scale only along x, position only in x
// and z, and only whether a ring object exists.
BodyFacts factsOf(KXStarSystemBody* b)
{
	BodyFacts f{b->getBodyName(),
				b->getBodyType(),
				b->getOrbit(),
				b->getOrbitalAngle(),
				b->getOrbitalSpeed(),
				b->getRotationSpeed(),
				b->getBodyObject()->getScale()->x,
				b->getBodyObject()->getPos()->x,
				b->getBodyObject()->getPos()->z,
				b->getRingObject() != nullptr,
				{}};
	for (int m = 0; m < b->getNumSubBodies(); m++)
	{
		f.moons.push_back(factsOf(b->getSubBody(m)));
	}
	return f;
}

// The whole system after process(0), which places bodies and stations.
struct SystemFacts
{
	int law, tech;
	float safety;
	std::vector<BodyFacts> bodies;
	std::vector<std::vector<float>> stations; // type, x, z
	std::vector<float> belt;                  // the first asteroids' x and z
	bool operator==(const SystemFacts& o) const
	{
		return law == o.law && tech == o.tech && safety == o.safety && bodies == o.bodies && stations == o.stations &&
			   belt == o.belt;
	}
};

// It runs process(0) on the system before reading, so taking the facts also updates the system it
// is given.
SystemFacts factsOf(KXStarSystem* s)
{
	s->process(0.0f);
	SystemFacts f{s->getLawType(), s->getTechType(), s->getSystemSafetyRating(), {}, {}, {}};
	for (int i = 0; i < s->getNumBodies(); i++)
	{
		f.bodies.push_back(factsOf(s->getBody(i)));
	}
	KXStationManager* st = s->getStations();
	for (int i = 0; i < st->getNumStations(); i++)
	{
		// Each station becomes one float row {type, x, z}, so the type is cast to float to share
		// the row.
		f.stations.push_back({static_cast<float>(st->getStationType(i)), st->getStation(i)->getPos()->x,
							  st->getStation(i)->getPos()->z});
	}
	// At most twenty asteroids are sampled: a system with no belt adds nothing, and one with five
	// asteroids adds all five, ten floats.
	for (int i = 0; i < std::min(s->getAsteroids()->getNumAsteroids(), 20); i++)
	{
		f.belt.push_back(s->getAsteroids()->getAsteroidPos(i).x);
		f.belt.push_back(s->getAsteroids()->getAsteroidPos(i).z);
	}
	return f;
}

// The shop stock of every station of a system: per station, per type, UIDs.
std::vector<std::vector<int>> stockOf(KXStarSystem* s)
{
	// Each station adds nine lists, one per type index; within a list the UID and price of each
	// item alternate, so two items give {uid0, price0, uid1, price1}. Comparing two results
	// therefore checks stock, prices and their order together.
	std::vector<std::vector<int>> stock;
	for (int t = 0; t < s->getStations()->getNumStations(); t++)
	{
		KXShipEquipmentMarket* shop = s->getStations()->getStationEquipmentMarket(t);
		for (int type = 0; type < 9; type++)
		{
			std::vector<int> uids;
			for (int i = 0; i < shop->getNumEquipmentByType(type); i++)
			{
				uids.push_back(shop->getEquipment(type, i)->getUID());
				uids.push_back(shop->getEquipmentPrice(type, i));
			}
			stock.push_back(uids);
		}
	}
	return stock;
}

// One galaxy, game manager and system manager (reading the real assets,
// uploading nothing) for the suite.
class Generation : public testing::Test
{
protected:
	// Built once for the whole suite, so every test shares one game, galaxy and manager and sees
	// the systems earlier tests left in the slots. The galaxy is registered with the game before
	// the manager is constructed, and the manager's construction output is kept for the asset test
	// to inspect.
	static void SetUpTestSuite()
	{
		home = std::make_unique<TempConfigHome>();
		testing::internal::CaptureStdout();
		game = std::make_unique<KXGameManager>(nullptr);
		galaxy = std::make_unique<KXStarMapManager>(nullptr);
		game->setStarMapManager(galaxy.get());
		vyx = std::make_unique<VYX>(640, 480);
		manager = std::make_unique<KXStarSystemManager>(vyx.get(), false);
		game->setSystemManager(manager.get());
		constructionOutput = testing::internal::GetCapturedStdout();
	}
	static void TearDownTestSuite()
	{
		// Freed in reverse order of creation: the manager before the scene it was given, and the
		// temporary config home last.
		manager.reset();
		vyx.reset();
		galaxy.reset();
		game.reset();
		home.reset();
	}
	// Every test starts with the destination slot current, so generate() writes there unless the
	// test switches slots.
	void SetUp() override { manager->setDestinationSystemActive(); }

	// Generates a star into the current slot; its output is dropped.
	static KXStarSystem* generate(int index)
	{
		testing::internal::CaptureStdout();
		const bool made = manager->generateSystem(index, galaxy->getStarName(index));
		testing::internal::GetCapturedStdout();
		// EXPECT_TRUE rather than ASSERT_TRUE lets a failed generation be reported with its index
		// while still returning whatever system is current.
		EXPECT_TRUE(made) << index;
		return manager->getCurrentSystem();
	}
	// Runs f with stdout captured and returns what it printed; f must not start a capture of its
	// own, because Google Test allows only one at a time.
	template <typename F> static std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}

	// Static, so these objects live across all tests of the suite rather than being rebuilt per
	// test.
	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<KXGameManager> game;
	static std::unique_ptr<KXStarMapManager> galaxy;
	static std::unique_ptr<VYX> vyx;
	static std::unique_ptr<KXStarSystemManager> manager;
	static std::string constructionOutput;
};

std::unique_ptr<TempConfigHome> Generation::home;
std::unique_ptr<KXGameManager> Generation::game;
std::unique_ptr<KXStarMapManager> Generation::galaxy;
std::unique_ptr<VYX> Generation::vyx;
std::unique_ptr<KXStarSystemManager> Generation::manager;
std::string Generation::constructionOutput;

// Exact comparison of all three coordinates, with no tolerance.
bool same(point3df a, point3df b)
{
	return a.x == b.x && a.y == b.y && a.z == b.z;
}

int countOf(const std::string& text, const std::string& what)
{
	int n = 0;
	// Each search restarts one past the last hit, so overlapping matches count: "aa" occurs twice
	// in "aaa".
	for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
	{
		n++;
	}
	return n;
}
} // namespace

TEST_F(Generation, AssetsLoadEveryLineAndTheRingsDrawFromTheirSeed)
{
	// The manager's construction must print the planet radius exactly once, and the model it read
	// must be a unit sphere.
	EXPECT_EQ(countOf(constructionOutput, "PLANET RADIUS = "), 1);
	EXPECT_NE(constructionOutput.find("PLANET RADIUS = 1.0"), std::string::npos) << "a unit sphere";

	// Every line of both files is an entry whose image is found.
	std::string bodies, halos;
	ASSERT_TRUE(loadTextFile("/assets/systemdata/bodies.txt", bodies));
	ASSERT_TRUE(loadTextFile("/assets/systemdata/halos.txt", halos));
	// Each line of bodies.txt must become one texture entry, so a line that fails to load shows up
	// as a shorter count.
	EXPECT_EQ(manager->getNumPlanetTextures(), static_cast<int>(splitString(bodies.c_str(), "\n").size()));
	const std::vector<std::string> haloLines = splitString(halos.c_str(), "\n");
	ASSERT_EQ(manager->getNumHalos(), static_cast<int>(haloLines.size()));
	// The first comma-separated field of each halos.txt line is the image file, which must read as
	// a TGA under the halos folder.
	for (const std::string& line : haloLines)
	{
		VYXImageData image;
		const std::string file = splitString(line.c_str(), ",")[0];
		EXPECT_TRUE(
			VYXFileLoader::readTGA(loadFromHomeDir(("/assets/images/planets/halos/" + file).c_str()).c_str(), image))
			<< file;
	}
	EXPECT_TRUE(manager->getBodyHalo(KXStarSystemManager::STAR_HALO)->isGlowHalo());
	EXPECT_FALSE(manager->getBodyHalo(KXStarSystemManager::BODY_HALO)->isGlowHalo());
	EXPECT_EQ(manager->getPlanetType(KXStarSystemManager::STAR_ENTRY), BODY_STAR);
	// The loaded assets must pass the same check that TooLittleDataIsRefusedWithOneLine drives
	// with handmade data.
	EXPECT_EQ(manager->getNumRingTextures(), 10);
	EXPECT_TRUE(manager->checkGenerationData());

	// The ring's lit face: +z for vertices within 30 degrees of heading 0
	// (seen from its centre), -z for the rest.
	VYXModel* ring = vyx->getModels()->getModel(manager->getRingModel());
	int up = 0, down = 0;
	// Each vertex's heading around the centre is folded to its distance from heading 0, so 350
	// becomes 10 and expects +z while 200 becomes 160 and expects -z. up > 0 and down > up show
	// the lit arc exists and is the smaller part.
	for (int t = 0; t < ring->getTriangles()->size(); t++)
	{
		VYXTriangle* tri = ring->getTriangles()->getTriangle(t);
		for (int k = 0; k < 3; k++)
		{
			const float a = getAngleY(ring->getPoints()->getPoint(tri->getPoints()[k]), {0, 0, 0});
			const float off = a > 180.0f ? 360.0f - a : a;
			const point3df n = tri->getNormals()[k];
			EXPECT_TRUE(same(n, {0, 0, off < 30.0f ? 1.0f : -1.0f})) << "heading " << a;
			(n.z > 0 ? up : down)++;
		}
	}
	EXPECT_GT(up, 0);
	EXPECT_GT(down, up);

	// The ring textures are the ten rings after seed 1024: a manager built
	// now leaves the generator where ten rings from that seed leave it.
	seedRNG(1024);
	// Replaying the ten ring textures from seed 1024 fixes the generator state they end on;
	// seeding 99 first then shows the manager reseeds rather than continuing from whatever state
	// it found. The extra manager is built and destroyed inside the lambda, its output dropped.
	for (int i = 0; i < 10; i++)
	{
		ringtex(256, 32, 0);
	}
	const unsigned int expected = getRNG();
	seedRNG(99);
	VYX scene(640, 480);
	quietly([&] { KXStarSystemManager again(&scene, false); });
	EXPECT_EQ(getRNG(), expected);
}

TEST_F(Generation, TooLittleDataIsRefusedWithOneLine)
{
	// A passing set of twelve entry types; each case below breaks one rule of it, and the refusal
	// must name that rule on exactly one line.
	const std::vector<int> good = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 3};
	struct Case
	{
		std::vector<int> types;
		int halos, stations;
		const char* says;
	};
	// noStar turns entry 10 into a 0, noMoon turns the only 3 into a 1, and noPlanet keeps only 3s
	// besides the 2 at entry 10.
	std::vector<int> noStar = good;
	noStar[10] = 0;
	std::vector<int> noMoon = good;
	noMoon[11] = 1;
	std::vector<int> noPlanet = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3};
	const Case cases[] = {
		{{0, 1, 2, 3}, 2, 4, "bodies.txt: 4 body entries"},
		{noStar, 2, 4, "is not a STAR"},
		{noMoon, 2, 4, "no MOON"},
		{noPlanet, 2, 4, "no ROCKY or GAS"},
		{good, 1, 4, "halos.txt: 1 halos"},
		{good, 2, 0, "stations.txt: no station types"},
	};
	for (const Case& c : cases)
	{
		std::string out =
			quietly([&] { EXPECT_FALSE(KXStarSystemManager::checkGenerationData(c.types, c.halos, c.stations)); });
		EXPECT_NE(out.find(c.says), std::string::npos) << out;
		EXPECT_EQ(countOf(out, "\n"), 1) << out;
	}
	// One station type and two halos are enough once the entries are good.
	EXPECT_TRUE(KXStarSystemManager::checkGenerationData(good, 2, 1));
}

TEST_F(Generation, KnownSystems)
{
	const int osiwa = galaxy->findSystem("Osiwa");
	// Osiwa is looked up by name and must sit at index 7056, the index later tests use directly.
	ASSERT_EQ(osiwa, 7056);
	struct Known
	{
		int index, law, tech, planets, stationPlanet, stationType;
		bool belt;
	};
	// Fields: index, law, tech, planet count, the body index of the station's planet, the station
	// type (-1 skips that check) and whether there is a belt.
	const Known known[] = {
		{osiwa, LAW_FASCIST, TECH_AGRARIAN, 4, 4, -1, true},
		{0, LAW_FASCIST, TECH_HIGH, 1, 1, 3, false},
	};
	for (const Known& k : known)
	{
		SCOPED_TRACE(k.index);
		KXStarSystem* s = generate(k.index);
		// process(0) places the bodies and the station before their positions are compared.
		s->process(0.0f);
		EXPECT_EQ(s->getSystemIndex(), k.index);
		EXPECT_STREQ(s->getSystemName(), galaxy->getStarName(k.index));
		EXPECT_EQ(s->getSystemSafetyRating(), galaxy->getStarSafety(k.index));
		EXPECT_EQ(s->getLawType(), k.law);
		EXPECT_EQ(s->getTechType(), k.tech);
		// Body 0 is the star, so the body count is the planets plus one.
		ASSERT_EQ(s->getNumBodies(), k.planets + 1);
		EXPECT_EQ(s->getBody(0)->getBodyType(), BODY_STAR);
		EXPECT_STREQ(s->getBody(0)->getBodyName(), s->getSystemName());
		EXPECT_EQ(s->getBody(0)->getOrbit(), 0.0f);
		ASSERT_EQ(s->getStations()->getNumStations(), 1);
		if (k.stationType >= 0)
		{
			EXPECT_EQ(s->getStations()->getStationType(0), k.stationType);
		}
		// The station circles its planet, twice the planet's scale out.
		KXStarSystemBody* planet = s->getBody(k.stationPlanet);
		// Example: a planet of scale 50 puts the station 100 units beyond it in z, at the same x.
		const float s2 = planet->getBodyObject()->getScale()->x * 2.0f;
		EXPECT_FLOAT_EQ(s->getStations()->getStation(0)->getPos()->x, planet->getBodyObject()->getPos()->x);
		EXPECT_FLOAT_EQ(s->getStations()->getStation(0)->getPos()->z, planet->getBodyObject()->getPos()->z + s2);
		EXPECT_STREQ(s->getStations()->getStationName(0), "Station");
		EXPECT_EQ(s->getAsteroids()->getNumAsteroids() > 0, k.belt);
	}
	// Osiwa's belt lies inside the fourth planet's orbit, beyond the third's.
	KXStarSystem* s = generate(osiwa);
	EXPECT_STREQ(s->getBody(4)->getBodyName(), "Osiwa IV");
	// Osiwa was regenerated just above, so the belt read here is a fresh one; its radius is the
	// distance of sector 0 from the origin.
	const float beltRadius = magnitude(s->getAsteroids()->getSectorPos(0));
	EXPECT_GT(beltRadius, s->getBody(3)->getOrbit());
	EXPECT_LT(beltRadius, s->getBody(4)->getOrbit());
}

TEST_F(Generation, TheSameStarComesOutTheSameInAnyOrder)
{
	const int stars[] = {7056, 0, 123, 19999};
	std::vector<SystemFacts> first;
	for (int star : stars)
	{
		first.push_back(factsOf(generate(star)));
	}
	// Again in reverse, with other stars and a slot change between.
	manager->setPlayerSystemActive();
	// The second pass writes into the player slot instead, generates unrelated stars 5 and 777
	// around each star and visits the stars backwards, so nothing from an earlier generation or
	// from the slot may leak into a result.
	generate(5);
	for (int i = 3; i >= 0; i--)
	{
		EXPECT_TRUE(factsOf(generate(stars[i])) == first[i]) << stars[i];
		generate(777);
	}
}

TEST_F(Generation, DrawsFollowTheStepsOverManyStars)
{
	// Steps 4 to 9 and the first planet replayed from the Part over 400 stars.
	int safeStars = 0, onePlanet = 0, belts = 0, rings = 0, moons = 0, firstPlanetStations = 0;
	// Every 50th star below 20000 gives a sample of 400 systems.
	const int stationTypes = manager->getStationAssets()->getNumStationTypes();
	for (int star = 0; star < 20000; star += 50)
	{
		SCOPED_TRACE(star);
		KXStarSystem* s = generate(star);
		s->process(0.0f);

		// The replay seeds the generator with the star's index and repeats the manager's draws in
		// the same order; any extra or missing draw in generation shifts every value after it, and
		// the exact comparisons below fail.
		seedRNG(static_cast<unsigned int>(star));
		const float safety = galaxy->getStarSafety(star);
		// A star with safety above 0.7 redraws its law until it is not 0, so safe stars never get
		// law 0.
		int law = static_cast<int>(getRNG() % 3);
		while (safety > 0.7f && law == 0)
		{
			law = static_cast<int>(getRNG() % 3);
		}
		const int tech = static_cast<int>(getRNG() % 5);
		// Planets start at one and each draw of at most 0.6 adds one, up to fifteen: draws 0.3,
		// 0.5, 0.9 give three planets.
		int planets = 1;
		while (planets < 15)
		{
			if (randp() <= 0.6f)
			{
				planets++;
			}
			else
			{
				break;
			}
		}
		// Extra stations are drawn the same way at 0.15 each, capped at the planet count so each
		// can get its own planet.
		int stations = 1;
		while (stations < planets)
		{
			if (randp() <= 0.15f)
			{
				stations++;
			}
			else
			{
				break;
			}
		}
		std::vector<int> stationPlanets;
		// Station planets are drawn by rejection: a repeated index is drawn again, so the list
		// ends with distinct indices. Then a belt is chosen with chance 0.35 and placed by planet
		// index.
		while (static_cast<int>(stationPlanets.size()) < stations)
		{
			const int v = static_cast<int>(getRNG() % static_cast<unsigned int>(planets));
			if (std::count(stationPlanets.begin(), stationPlanets.end(), v) == 0)
			{
				stationPlanets.push_back(v);
			}
		}
		int belt = -1;
		if (randp() < 0.35f)
		{
			belt = static_cast<int>(getRNG() % static_cast<unsigned int>(planets));
		}

		safeStars += safety > 0.7f ? 1 : 0;
		onePlanet += planets == 1 ? 1 : 0;
		belts += belt >= 0 ? 1 : 0;
		EXPECT_EQ(s->getLawType(), law);
		EXPECT_EQ(s->getTechType(), tech);
		ASSERT_EQ(s->getNumBodies(), planets + 1);
		ASSERT_EQ(s->getStations()->getNumStations(), stations);
		EXPECT_EQ(s->getAsteroids()->getNumAsteroids() > 0, belt >= 0);
		if (belt == 0)
		{
			continue; // the belt's own draws come before the first planet
		}

		// The first planet: ring, texture, its orbit step, angle, speed, moons.
		KXStarSystemBody* planet = s->getBody(1);
		// A ringed planet consumes one more draw before the texture pick.
		const bool ring = randp() <= 0.3f;
		if (ring)
		{
			getRNG();
		}
		// pick counts down over the rocky and gas entries only, so pick 2 selects the third such
		// entry in file order, skipping any star or moon entries between.
		int pick = static_cast<int>(getRNG() % 10u);
		int tex = -1;
		for (int e = 0; e < manager->getNumPlanetTextures() && tex < 0; e++)
		{
			const int t = manager->getPlanetType(e);
			if ((t == BODY_ROCKY || t == BODY_GAS) && pick-- == 0)
			{
				tex = e;
			}
		}
		// The first orbit lies between 2025 and 3375, the same range TheDemonstrationSystem checks
		// for its planet steps; the speed lies between base and twice base.
		const float orbit = 2700.0f + ((randp() * 1350.0f) - 675.0f);
		const float angle = 360.0f * randp();
		const float base = 0.025000002f / 1.0f;
		const float speed = (randp() * base) + base;
		const int type = manager->getPlanetType(tex);
		int moonCount = 0;
		// A gas giant keeps adding moons while draws are at most 0.5, a rocky planet while they
		// are at most 0.2.
		while (randp() <= (type == BODY_GAS ? 0.5f : 0.2f))
		{
			moonCount++;
		}
		rings += ring ? 1 : 0;
		moons += moonCount;
		EXPECT_EQ(planet->getRingObject() != nullptr, ring);
		EXPECT_EQ(planet->getBodyType(), type);
		EXPECT_EQ(planet->getOrbit(), orbit);
		EXPECT_EQ(planet->getOrbitalAngle(), angle);
		EXPECT_EQ(planet->getOrbitalSpeed(), speed);
		ASSERT_EQ(planet->getNumSubBodies(), moonCount);
		// Moon j orbits at 2j times the planet's scale plus three times it: for a gas giant 360,
		// 600, 840, for a rocky planet 150, 250.
		const float scale = type == BODY_GAS ? 120.0f : 50.0f;
		for (int j = 0; j < moonCount; j++)
		{
			KXStarSystemBody* moon = planet->getSubBody(j);
			getRNG(); // the moon's texture
			EXPECT_EQ(moon->getBodyType(), BODY_MOON);
			EXPECT_EQ(moon->getOrbit(), (static_cast<float>(j) * (scale + scale)) + (scale * 3.0f));
			EXPECT_EQ(moon->getOrbitalAngle(), 360.0f * randp());
			EXPECT_EQ(moon->getOrbitalSpeed(), 0.1f + (randp() * 0.1f));
			EXPECT_EQ(moon->getBodyObject()->getScale()->x, 12.5f);
		}
		// Only when the first station sits on the first planet does its type draw follow here;
		// star 0 is expected to have type 3 whatever the draw, as KnownSystems also requires.
		if (stationPlanets[0] == 0)
		{
			firstPlanetStations++;
			const int stationType = static_cast<int>(getRNG() % static_cast<unsigned int>(stationTypes));
			EXPECT_EQ(s->getStations()->getStationType(0), star == 0 ? 3 : stationType);
		}
	}
	// The sample holds every case the replay covers.
	EXPECT_GT(safeStars, 0);
	// Each counter shows the sample reached that branch of the replay, so a passing run cannot
	// have skipped it.
	EXPECT_GT(onePlanet, 0);
	EXPECT_GT(belts, 0);
	EXPECT_GT(rings, 0);
	EXPECT_GT(moons, 0);
	EXPECT_GT(firstPlanetStations, 0);
}

TEST_F(Generation, NamesOfTheFifteenthPlanetAndTheFourthMoon)
{
	// A star with fifteen planets, found by replaying the planet draws.
	int fifteen = -1;
	// Only the law, tech and planet draws are replayed, which is enough to count planets; the loop
	// stops at the first star with fifteen.
	for (int star = 0; star < galaxy->getNumStars() && fifteen < 0; star++)
	{
		seedRNG(static_cast<unsigned int>(star));
		const bool safe = galaxy->getStarSafety(star) > 0.7f;
		// The empty loop only repeats the law draw while a safe star keeps drawing 0.
		for (unsigned int law = getRNG() % 3; safe && law == 0; law = getRNG() % 3)
		{
		}
		getRNG(); // tech
		int planets = 1;
		while (planets < 15 && randp() <= 0.6f)
		{
			planets++;
		}
		fifteen = planets == 15 ? star : -1;
	}
	ASSERT_GE(fifteen, 0);
	KXStarSystem* s = generate(fifteen);
	ASSERT_EQ(s->getNumBodies(), 16);
	// The fifteenth planet takes the Roman numeral XV after a space.
	EXPECT_EQ(std::string(s->getBody(15)->getBodyName()), std::string(s->getSystemName()) + " XV");

	bool found = false;
	// Stars from 1 up are searched for the first planet with four or more moons; moons take the
	// planet's name with a letter appended directly, a for the first and d for the fourth.
	for (int star = 1; star < 2000 && !found; star++)
	{
		s = generate(star);
		for (int i = 1; i < s->getNumBodies() && !found; i++)
		{
			if (s->getBody(i)->getNumSubBodies() >= 4)
			{
				const std::string planet = s->getBody(i)->getBodyName();
				EXPECT_EQ(std::string(s->getBody(i)->getSubBody(3)->getBodyName()), planet + "d");
				EXPECT_EQ(std::string(s->getBody(i)->getSubBody(0)->getBodyName()), planet + "a");
				found = true;
			}
		}
	}
	EXPECT_TRUE(found);
}

TEST_F(Generation, BodiesByEntryType)
{
	struct Case
	{
		int type;
		float scale;
		bool ignoresLights;
		int halo;
	};
	// Per type: the expected scale, whether lights are ignored, and the halo index, 0 for the star
	// and 1 otherwise.
	const Case cases[] = {
		{BODY_ROCKY, 50, false, 1}, {BODY_GAS, 120, false, 1}, {BODY_STAR, 150, true, 0}, {BODY_MOON, 12.5f, false, 1}};
	for (const Case& c : cases)
	{
		int entry = -1;
		for (int e = 0; e < manager->getNumPlanetTextures() && entry < 0; e++)
		{
			// The loop's entry < 0 condition stops it at the first entry of the type.
			entry = manager->getPlanetType(e) == c.type ? e : -1;
		}
		ASSERT_GE(entry, 0);
		// Only the gas body is given a ring, texture 4; the others pass -1 and must have none. The
		// unique_ptr frees the body at the end of each case.
		std::unique_ptr<KXStarSystemBody> body(manager->makeBody(entry, c.type == BODY_GAS ? 4 : -1));
		VYXObject* main = body->getBodyObject();
		EXPECT_TRUE(same(*main->getScale(), {c.scale, c.scale, c.scale}));
		EXPECT_EQ(main->getModel(), manager->getPlanetModel());
		EXPECT_EQ(main->isIgnoreLights(), c.ignoresLights);
		EXPECT_EQ(body->getBodyHalo(), manager->getBodyHalo(c.halo));
		EXPECT_TRUE(same(body->getBodyPos(), {0, -155, 0}));
		EXPECT_EQ(body->getBodyType(), c.type);
		// Only the red channel of the albedo is compared.
		const color albedo = manager->getPlanetAlbedoColor(entry);
		EXPECT_EQ(body->getAlbedoColor().r, albedo.r);
		EXPECT_NE(body->getBodyObjectMedres(), nullptr);
		EXPECT_NE(body->getBodyObjectLowres(), nullptr);
		if (c.type == BODY_GAS)
		{
			ASSERT_NE(body->getRingObject(), nullptr);
			// The ring is 2.5 times the body's scale: 2.5 × 120 gives 300.
			EXPECT_TRUE(same(*body->getRingObject()->getScale(), {300, 300, 300}));
			EXPECT_TRUE(same(*body->getRingObject()->getPos(), {0, -155, 0}));
			EXPECT_EQ(body->getRingObject()->getModel(), manager->getRingModel());
		}
		else
		{
			EXPECT_EQ(body->getRingObject(), nullptr);
		}
	}
}

TEST_F(Generation, StoresAreMadeOnTheFirstVisitAndKept)
{
	// Registered for this test only; the destructor clears the game's store pointers when the test
	// ends.
	Stores stores(*game, galaxy->getNumStars());
	const int osiwa = 7056;
	std::string out = quietly([&] { manager->generateSystem(osiwa, "Osiwa"); });
	// Made in order: shops (with their stock printed), storages, lists, board.
	EXPECT_NE(out.find("Initializing system market for system 7056. There are 1 stations.\nStation 1 Market\n"),
			  std::string::npos);
	// One "There are " comes from the market's opening line; the count of ten covers every such
	// line this one-station first visit prints.
	EXPECT_EQ(countOf(out, "There are "), 1 + 9);
	KXStarSystem* s = manager->getCurrentSystem();
	KXStationManager* st = s->getStations();
	KXShipEquipmentMarket* shop = st->getStationEquipmentMarket(0);
	ASSERT_NE(shop, nullptr);
	// The station's shop is the very object the market manager keeps for system 7056, station 0.
	EXPECT_EQ(shop, stores.markets->getStationMarket(osiwa, 0));
	EXPECT_EQ(shop->getLawType(), s->getLawType());
	EXPECT_EQ(shop->getTechType(), s->getTechType());
	EXPECT_EQ(st->getStationStorage(0), stores.storage->getStationStorage(osiwa, 0));
	EXPECT_EQ(st->getStationShipStorage(0), stores.parked->getStationShipStorage(osiwa, 0));
	ASSERT_NE(st->getStationStorage(0), nullptr);
	ASSERT_NE(st->getStationShipStorage(0), nullptr);
	// Past the last station there is no store.
	EXPECT_EQ(st->getStationEquipmentMarket(1), nullptr);
	EXPECT_EQ(st->getStationStorage(1), nullptr);
	EXPECT_EQ(st->getStationShipStorage(1), nullptr);
	KXSystemMissions* board = s->getSystemMissions();
	ASSERT_NE(board, nullptr);
	EXPECT_EQ(board->getLawType(), s->getLawType());
	// The board holds the offers drawn as the system was made, all made here.
	ASSERT_GT(board->getNumMissions(), 0);
	EXPECT_EQ(board->getMission(0)->getStartSystem(), osiwa);

	// A later visit gets the same stores and makes no new shops.
	generate(0);
	// Star 0 replaced the current system, so Osiwa is built again here; it must print no
	// Initializing line and reuse the same shop, parked-ship storage and mission board.
	out = quietly([&] { manager->generateSystem(osiwa, "Osiwa"); });
	EXPECT_EQ(out.find("Initializing"), std::string::npos);
	s = manager->getCurrentSystem();
	EXPECT_EQ(s->getStations()->getStationEquipmentMarket(0), shop);
	EXPECT_EQ(s->getStations()->getStationShipStorage(0), stores.parked->getStationShipStorage(osiwa, 0));
	EXPECT_EQ(s->getSystemMissions(), board);
}

TEST_F(Generation, FirstVisitStockIsTheSameInEveryNewGame)
{
	std::vector<std::vector<int>> first;
	{
		// The first game's stores live only in this block, so the second game below starts with
		// new stores.
		Stores stores(*game, galaxy->getNumStars());
		first = stockOf(generate(7056));
	}
	ASSERT_FALSE(first.empty());
	Stores stores(*game, galaxy->getNumStars());
	// Other systems generated first in this game change nothing.
	generate(0);
	generate(42);
	// Generating other systems first moves the generator, yet Osiwa's first-visit stock must come
	// out identical, item by item and price by price.
	EXPECT_EQ(stockOf(generate(7056)), first);
}

TEST_F(Generation, StarsOutsideTheGalaxyAreRefused)
{
	KXStarSystem* before = generate(3);
	// One below the range, one past the last star, and a very large index: each is refused with a
	// message, and the current system stays the one generated before.
	for (int star : {-1, galaxy->getNumStars(), 1 << 30})
	{
		std::string out = quietly([&] { EXPECT_FALSE(manager->generateSystem(star, "Nowhere")); });
		EXPECT_NE(out.find("is not in the galaxy"), std::string::npos) << star;
		EXPECT_EQ(manager->getCurrentSystem(), before);
	}
	Stores stores(*game, galaxy->getNumStars());
	// The store managers refuse out-of-range systems too, returning null and printing a refusal.
	std::string out = quietly([&] { EXPECT_EQ(stores.markets->getSystemMarkets(-1, 1, 0, 0), nullptr); });
	EXPECT_NE(out.find("refused"), std::string::npos);
	out = quietly([&] { EXPECT_EQ(stores.parked->getSystemShipStorage(galaxy->getNumStars(), 1), nullptr); });
	EXPECT_NE(out.find("refused"), std::string::npos);
	out = quietly([&] { EXPECT_EQ(stores.storage->getSystemStorage(galaxy->getNumStars(), 1), nullptr); });
	EXPECT_NE(out.find("refused"), std::string::npos);
}

TEST_F(Generation, SlotsSwapAndForward)
{
	VYX scene(640, 480);
	std::unique_ptr<KXStarSystemManager> slots;
	// A separate manager with its own scene, so the suite's shared manager and its slots are
	// untouched.
	quietly([&] { slots = std::make_unique<KXStarSystemManager>(&scene, false); });
	// Nothing exists yet: the player slot is current but empty.
	EXPECT_TRUE(slots->isPlayerSystemActive());
	EXPECT_EQ(slots->getCurrentSystem(), nullptr);
	EXPECT_EQ(slots->getNumBodies(), 0);
	EXPECT_EQ(slots->getBody(0), nullptr);
	EXPECT_EQ(slots->getStationManager(), nullptr);
	// process runs on an empty slot as well.
	slots->process(16.0f);

	// The game is pointed at this manager so the swap below registers the belt with it; the end of
	// the test clears the belt pointer and puts back the suite's manager before these objects are
	// freed.
	game->setSystemManager(slots.get());
	slots->setDestinationSystemActive();
	testing::internal::CaptureStdout();
	ASSERT_TRUE(slots->generateSystem(7056, "Osiwa"));
	testing::internal::GetCapturedStdout();
	KXStarSystem* osiwa = slots->getCurrentSystem();
	EXPECT_EQ(osiwa, slots->getDestinationSystem());
	// Five bodies: the star and Osiwa's four planets; index 5 is past the end and gives null.
	EXPECT_EQ(slots->getNumBodies(), 5);
	EXPECT_EQ(slots->getBody(4), osiwa->getBody(4));
	EXPECT_EQ(slots->getBody(5), nullptr);
	EXPECT_EQ(slots->getStationManager(), osiwa->getStations());

	// The swap makes Osiwa the player's and registers its belt.
	slots->setPlayerSystemToDestinationSystem();
	slots->setPlayerSystemActive();
	EXPECT_EQ(slots->getPlayerSystem(), osiwa);
	EXPECT_EQ(slots->getCurrentSystem(), osiwa);
	EXPECT_EQ(game->getAsteroidManager(), osiwa->getAsteroids());

	// Regenerating the player's system moves the registration to the new belt.
	testing::internal::CaptureStdout();
	// With the player slot current, regeneration writes into it, and the game's belt pointer must
	// follow to the new system's belt.
	ASSERT_TRUE(slots->generateSystem(0, "Zero"));
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(game->getAsteroidManager(), slots->getPlayerSystem()->getAsteroids());

	// Clearing leaves an empty system in the slot.
	slots->setPlayerSystemActive();
	ASSERT_GT(slots->getPlayerSystem()->getNumBodies(), 0);
	// Clearing keeps a system object in the slot, with no bodies and index -1, and the game still
	// points at that object's belt.
	slots->clearCurrentSystem();
	EXPECT_EQ(slots->getPlayerSystem()->getNumBodies(), 0);
	EXPECT_EQ(slots->getPlayerSystem()->getSystemIndex(), -1);
	EXPECT_EQ(game->getAsteroidManager(), slots->getPlayerSystem()->getAsteroids());

	game->setAsteroidManager(nullptr);
	game->setSystemManager(manager.get());
}

TEST_F(Generation, TheDemonstrationSystem)
{
	VYX scene(640, 480);
	std::unique_ptr<KXStarSystemManager> demo;
	quietly([&] { demo = std::make_unique<KXStarSystemManager>(&scene, false); });
	demo->setDestinationSystemActive();
	// demoInit leaves the player slot current even though the destination slot was active before
	// it.
	ASSERT_TRUE(demo->demoInit());
	EXPECT_TRUE(demo->isPlayerSystemActive());
	KXStarSystem* s = demo->getPlayerSystem();
	ASSERT_NE(s, nullptr);
	ASSERT_EQ(s->getNumBodies(), 10);
	EXPECT_STREQ(s->getBody(0)->getBodyName(), "Sol");
	EXPECT_EQ(s->getBody(0)->getBodyType(), BODY_STAR);
	// Planets of entries 0-2 and 4-9, an extra step before entry 5's (body 5).
	const int entries[] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
	float last = 0.0f;
	for (int i = 1; i <= 9; i++)
	{
		KXStarSystemBody* p = s->getBody(i);
		const int entry = entries[i - 1];
		EXPECT_EQ(p->getBodyType(), demo->getPlanetType(entry)) << i;
		EXPECT_EQ(p->getRingObject() != nullptr, entry == 6 || entry == 7) << i;
		const float step = p->getOrbit() - last;
		EXPECT_GE(step, entry == 5 ? 4050.0f : 2025.0f) << i;
		EXPECT_LE(step, entry == 5 ? 6750.0f : 3375.0f) << i;
		last = p->getOrbit();
		const char* name = p->getBodyName();
		// Every planet name begins with a capital letter.
		EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
	}
	ASSERT_EQ(s->getBody(3)->getNumSubBodies(), 1);
	EXPECT_STREQ(s->getBody(3)->getSubBody(0)->getBodyName(), "Sol 3a");
	// The third planet has a single moon, named after the star with a space and a digit, at orbit
	// 135.
	EXPECT_EQ(s->getBody(3)->getSubBody(0)->getOrbit(), 135.0f);
	KXStationManager* st = s->getStations();
	ASSERT_EQ(st->getNumStations(), 2);
	EXPECT_EQ(st->getStationType(0), 0);
	EXPECT_STREQ(st->getStationName(1), "Orbital City");
	EXPECT_EQ(st->getStationType(1), 2);
}
