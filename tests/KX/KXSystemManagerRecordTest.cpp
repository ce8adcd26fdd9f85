// KXSystemManagerRecordTest.cpp
// The star-system manager at run time without a display: the law and tech
// names, the music's tech keys, the "SystemManager" record round trip and
// damaged records, and the system map's zoom and stray releases.
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/ObjectBlob.h"
#include "KX/blobhelper.h"
#include "VYX.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The real galaxy and the real assets (nothing uploaded), for the suite.
class KXSystemManagerRecordTest : public testing::Test
{
protected:
	// Builds the shared objects once per suite, each only after what it is handed to exists: the
	// config home, the game manager, the star map registered with the game, a 640 by 480 VYX
	// scene, then the system manager over that scene, registered with the game as well. Stdout is
	// captured around the construction and thrown away so load messages stay out of the test
	// output. Osiwa's index can only be looked up once the galaxy is built.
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
		testing::internal::GetCapturedStdout();
		osiwa = galaxy->findSystem("Osiwa");
	}
	// Releases in the reverse order of construction, so the manager goes before the scene it was
	// built over and the config home goes last.
	static void TearDownTestSuite()
	{
		manager.reset();
		vyx.reset();
		galaxy.reset();
		game.reset();
		home.reset();
	}

	// Osiwa as the player's system, placed by a first frame.
	void SetUp() override
	{
		// The damaged-record test calls this again for each case, so every case starts from a
		// freshly generated Osiwa. Generation runs inside quietly, so its output is dropped.
		manager->setPlayerSystemActive();
		quietly([] { manager->generateSystem(osiwa, "Osiwa"); });
		manager->process(0.0f);
	}

	// Runs f with stdout captured and returns what it printed; callers either drop the text or
	// search it for an expected message.
	template <typename F> static std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}

	// Item names of a record, in order, from its byte image.
	static std::vector<std::string> keysOf(const ObjectBlob& record)
	{
		// Walks the saved image: a 4-byte item count comes first (read again from the start of the
		// image on each pass), then for each item a 4-byte name length, the zero-terminated name,
		// and a 12-byte header whose second and third words are the element size and count, then
		// size times count data bytes. For example, an item of one 4-byte element moves at by 4 +
		// nameLength + 12 + 4.
		std::vector<char> image = record.saveBlob();
		std::vector<std::string> keys;
		size_t at = 4;
		for (int i = 0; i < getBlobInt32(image.data()); ++i)
		{
			int nameLength = getBlobInt32(&image[at]);
			keys.emplace_back(&image[at + 4]);
			at += 4 + static_cast<size_t>(nameLength);
			int size = getBlobInt32(&image[at + 4]);
			int count = getBlobInt32(&image[at + 8]);
			at += 12 + static_cast<size_t>(size) * static_cast<size_t>(count);
		}
		return keys;
	}

	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<KXGameManager> game;
	static std::unique_ptr<KXStarMapManager> galaxy;
	static std::unique_ptr<VYX> vyx;
	static std::unique_ptr<KXStarSystemManager> manager;
	static int osiwa;
};

std::unique_ptr<TempConfigHome> KXSystemManagerRecordTest::home;
std::unique_ptr<KXGameManager> KXSystemManagerRecordTest::game;
std::unique_ptr<KXStarMapManager> KXSystemManagerRecordTest::galaxy;
std::unique_ptr<VYX> KXSystemManagerRecordTest::vyx;
std::unique_ptr<KXStarSystemManager> KXSystemManagerRecordTest::manager;
// Stays -1 until SetUpTestSuite looks Osiwa up in the galaxy.
int KXSystemManagerRecordTest::osiwa = -1;

// Compares exactly, with no tolerance, so a rotation read back from a record must equal the saved
// one component by component.
bool same(point3df a, point3df b)
{
	return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST(KXStarSystemManagerNames, LawTechAndSongKeys)
{
	// Laws 0 to 2 have names; 3 and the out-of-range -1 both read "NONE".
	const char* governments[] = {"Anarchy", "Democracy", "Dictatorship", "NONE"};
	for (int law = 0; law <= 3; ++law)
	{
		EXPECT_STREQ(KXStarSystemManager::getGovernmentName(law), governments[law]);
	}
	EXPECT_STREQ(KXStarSystemManager::getGovernmentName(-1), "NONE");
	// Tech 5 is past the five named types and reads "NONE".
	const char* techs[] = {"Low Tech", "Agrarian", "Mining", "Industrial", "High Tech", "NONE"};
	for (int tech = 0; tech <= 5; ++tech)
	{
		EXPECT_STREQ(KXStarSystemManager::getTechnologyName(tech), techs[tech]);
	}

	struct Key
	{
		const char* key;
		int tech;
	};
	// Matching is exact and case-sensitive: "TECH_high" fails on case, and "TECH_LOWER" fails even
	// though it begins with "TECH_LOW". The empty key and a song key give -1 too.
	const Key keys[] = {{"TECH_LOW", 0},        {"TECH_AGRARIAN", 1}, {"TECH_MINING", 2}, {"TECH_INDUSTRIAL", 3},
						{"TECH_HIGH", 4},       {"TECH_high", -1},    {"TECH_LOWER", -1}, {"", -1},
						{"SONG_TYPE_SPACE", -1}};
	for (const Key& k : keys)
	{
		EXPECT_EQ(KXStarSystemManager::getTechIndex(k.key), k.tech) << k.key;
	}
	EXPECT_EQ(KXStarSystemManager::getTechIndex(nullptr), -1);
}

TEST_F(KXSystemManagerRecordTest, RecordRoundTripRestoresTheSystemItsBaysAndBelt)
{
	KXStarSystem* before = manager->getCurrentSystem();
	ASSERT_EQ(before->getSystemIndex(), osiwa);
	// A ship waiting at the station and a belt that has turned for a while.
	KXStationManager* stations = before->getStations();
	ASSERT_GE(stations->getNumStations(), 1);
	// Queues ship id 4242 for a bay at station 0. After the load, that same bay must still hold
	// exactly this id, so a regenerated station would fail the check.
	int bay = stations->requestDockingBay(0, 4242);
	ASSERT_GE(bay, 0);
	// Turns the belt for 5000 ms, so its rotation is no longer the freshly generated one and the
	// comparison after the load tests the restored state.
	before->getAsteroids()->process(5000.0f);
	ASSERT_GT(before->getAsteroids()->getNumAsteroids(), 0);
	point3df spin = before->getAsteroids()->getAsteroidRotation(0);

	ObjectBlob record;
	manager->saveState(&record);
	// The record holds exactly these four items in this order, and the two station and asteroid
	// items carry their own nested records.
	EXPECT_EQ(keysOf(record), (std::vector<std::string>{"systemIndex", "systemName", "stationState", "asteroidState"}));
	// 6 is the five letters of "Osiwa" plus the terminating zero.
	EXPECT_EQ(record.getDataLength("systemName"), 6) << "the name with its zero";

	// Somewhere else, then back by the record.
	quietly([] { manager->generateSystem(0, galaxy->getStarName(0)); });
	ASSERT_EQ(manager->getCurrentSystem()->getSystemIndex(), 0);
	bool loaded = false;
	quietly([&] { loaded = manager->loadState(&record); });
	ASSERT_TRUE(loaded);
	KXStarSystem* after = manager->getCurrentSystem();
	EXPECT_EQ(after->getSystemIndex(), osiwa);
	EXPECT_STREQ(after->getSystemName(), "Osiwa");
	// Osiwa's body list comes back from the saved index: five bodies, and body 4 is named "Osiwa
	// IV".
	ASSERT_EQ(after->getNumBodies(), 5);
	EXPECT_STREQ(after->getBody(4)->getBodyName(), "Osiwa IV");
	EXPECT_EQ(after->getStations()->getNumDockingShips(0, bay), 1);
	EXPECT_EQ(after->getStations()->getDockingShip(0, bay, 0), 4242);
	EXPECT_TRUE(same(after->getAsteroids()->getAsteroidRotation(0), spin));
}

TEST_F(KXSystemManagerRecordTest, DamagedRecordsAreRefusedOrFallBack)
{
	const int stars = galaxy->getNumStars();
	// Each factory returns a Part that adds one item to a record; index stores a single D_INT and
	// name stores length D_CHAR bytes of text.
	auto index = [](int i) { return [i](ObjectBlob& r) { r.addData("systemIndex", &i, D_INT, 1); }; };
	auto name = [](const char* text, int length)
	{ return [text, length](ObjectBlob& r) { r.addData("systemName", text, D_CHAR, length); }; };
	auto garbage = [](const char* key)
	{
		return [key](ObjectBlob& r)
		{
			const char junk[] = "\x05\x00\x00\x00not a record";
			// sizeof takes in the literal's terminating zero; the bytes are stored as plain D_CHAR
			// under a nested record's key, and the load must still go through.
			r.addData(key, junk, D_CHAR, sizeof(junk));
		};
	};
	using Part = std::function<void(ObjectBlob&)>;
	struct Case
	{
		const char* what;
		std::vector<Part> parts;
		int star;             // the system afterwards
		const char* expected; // its name; null: the record is refused
	};
	// The table's rule: the load is refused when the index is missing, outside 0 to stars - 1, or
	// stored as text. Otherwise it is accepted. A 3-byte name "ZuiXX" is cut to "Zui". A missing
	// name takes system 1's own name, "Zui". Missing or damaged nested records still load, with
	// fresh stations.
	const Case cases[] = {
		{"no index", {name("Zui", 4)}, osiwa, nullptr},
		{"index below the galaxy", {index(-1), name("Zui", 4)}, osiwa, nullptr},
		{"index past the galaxy", {index(stars), name("Zui", 4)}, osiwa, nullptr},
		{"index as text", {[](ObjectBlob& r) { r.addData("systemIndex", "1", D_CHAR, 2); }}, osiwa, nullptr},
		{"name without its zero", {index(1), name("ZuiXX", 3)}, 1, "Zui"},
		{"no name", {index(1)}, 1, "Zui"},
		{"no nested records", {index(osiwa), name("Osiwa", 6)}, osiwa, "Osiwa"},
		{"damaged nested records",
		 {index(osiwa), name("Osiwa", 6), garbage("stationState"), garbage("asteroidState")},
		 osiwa,
		 "Osiwa"},
	};
	for (const Case& c : cases)
	{
		// The loop runs inside one test, so the fixture's SetUp is called by hand to bring Osiwa
		// back before each case.
		SetUp();
		KXStarSystem* current = manager->getCurrentSystem();
		// A waiting ship tells a regenerated station from a restored one.
		current->getStations()->requestDockingBay(0, 77);
		ObjectBlob record;
		for (const Part& part : c.parts)
		{
			part(record);
		}
		bool loaded = true;
		std::string out = quietly([&] { loaded = manager->loadState(&record); });
		// loaded must be true exactly when the case names a resulting system.
		EXPECT_EQ(loaded, c.expected != nullptr) << c.what;
		if (!c.expected)
		{
			// A refused load must leave the very same system object current and print a message
			// containing "SystemManager".
			EXPECT_EQ(manager->getCurrentSystem(), current) << c.what << ": the current system stays";
			EXPECT_NE(out.find("SystemManager"), std::string::npos) << c.what << ": " << out;
			continue;
		}
		KXStarSystem* now = manager->getCurrentSystem();
		EXPECT_EQ(now->getSystemIndex(), c.star) << c.what;
		EXPECT_STREQ(now->getSystemName(), c.expected) << c.what;
		// Body 0 carries the system's own name, so it checks that the bodies were rebuilt under
		// the loaded name.
		EXPECT_EQ(std::string(now->getBody(0)->getBodyName()), c.expected) << c.what;
		for (int b = 0; b < now->getStations()->getNumLaunchBays(0); ++b)
		{
			EXPECT_EQ(now->getStations()->getNumDockingShips(0, b), 0) << c.what << ": regenerated bays";
		}
	}
}

TEST_F(KXSystemManagerRecordTest, MapZoomStaysWithinItsLimits)
{
	struct Case
	{
		int steps;
		float zoom;
	};
	// The wheel moves 10 a step, never nearer than -10 nor farther than -1000.
	const Case wheel[] = {{-1000, -1000.0f}, {3, -970.0f}, {100, -10.0f}, {-1, -20.0f}, {10, -10.0f}, {-48, -490.0f}};
	for (const Case& c : wheel)
	{
		manager->mouseScroll(c.steps);
		EXPECT_FLOAT_EQ(manager->getSystemMapZoom(), c.zoom) << c.steps << " steps";
	}
	// Spreading two touches by 2000 pixels comes to the nearest, pinching
	// them together again to the farthest.
	manager->mouseDown(0, 0, 1);
	manager->mouseDown(0, 0, 2);
	// The spread grows by 2000 pixels. At one zoom unit per pixel (the release test's 10 pixels
	// give 10 units), -490 + 2000 passes the -10 limit and clamps there.
	manager->mouseMove(2000, 0, 2000, 0, 2);
	EXPECT_FLOAT_EQ(manager->getSystemMapZoom(), -10.0f);
	// The spread shrinks by 2000 pixels: -10 - 2000 clamps at the far limit of -1000.
	manager->mouseMove(0, 0, -2000, 0, 2);
	EXPECT_FLOAT_EQ(manager->getSystemMapZoom(), -1000.0f);
	manager->mouseUp(0, 0, 2);
	manager->mouseUp(0, 0, 1);
	EXPECT_FLOAT_EQ(manager->getSystemMapAngle(), 0.0f) << "a pinch does not turn the map";
}

TEST_F(KXSystemManagerRecordTest, ReleasesWithoutPressesOweNoTouches)
{
	// Three releases with no press before them. The touch count must stay at zero, with no
	// negative or phantom touches, so the presses that follow are still read as the two touches of
	// a pinch.
	manager->mouseUp(100, 100, 1);
	manager->mouseUp(100, 100, 2);
	manager->mouseUp(100, 100, 1);
	EXPECT_EQ(manager->getGestures().getNumTouches(), 0);
	// The next two presses are the two touches of a pinch, as they should be.
	manager->mouseDown(0, 0, 1);
	manager->mouseDown(0, 100, 2);
	EXPECT_TRUE(manager->getGestures().isPinching());
	// Clamps the zoom at -1000, a known starting value for the pinch.
	manager->mouseScroll(-1000);
	// The second touch moves from y = 100 to y = 110, so the spread grows from 100 to 110 pixels
	// and the zoom moves 10 units nearer, from -1000 to -990.
	manager->mouseMove(0, 110, 0, 10, 2);
	EXPECT_FLOAT_EQ(manager->getSystemMapZoom(), -990.0f);
	// Moves the touch back to a spread of 100 pixels before both releases, which must leave no
	// touches behind.
	manager->mouseMove(0, 100, 0, -10, 2);
	manager->mouseUp(0, 0, 1);
	manager->mouseUp(0, 0, 2);
	EXPECT_EQ(manager->getGestures().getNumTouches(), 0);
}
