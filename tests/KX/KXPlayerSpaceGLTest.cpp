// KXPlayerSpaceGLTest.cpp
// The player's system as the ships see it, in the whole game driven through
// the flight manager's frame with a test clock: the answers after New Game,
// through the remote view, a jump and a load; the action and battle songs of
// the system's tech type; and the boost refused beside the station and in the
// belt.
#include "Config/confighelper.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "KX/KXSystemSpace.h"
#include "Music/MusicQueue.h"
#include "VYXObject.h"
#include "ZPH/ZPHControlsManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "linuxhelper.h"
#include "support/FlightGLTest.h"

#include <AL/al.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The radial ship menu's jump option.
constexpr int RADIAL_JUMP = 5;

class KXPlayerSpaceGLTest : public FlightGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(FlightGLTest::SetUp());
		// With every source idle, the next sound starts on the first one.
		firstSource = coal.playSound(coal.getNamedSound("ui_buttondown"), 1.0f);
		coal.stopSound(firstSource);
		game = getGameManager();
		systems = game->getSystemManager();
		ships = game->getSystemShips();
		music = game->getMusicQueue();
	}

	void frames(int n, unsigned int ms = 100) { quietFrames(n, ms); }
	// Frames of 100 ms until the condition holds; false when it did not
	// within the limit.
	template <typename Condition> bool framesUntil(Condition done, float seconds)
	{
		for (float t = 0.0f; t <= seconds; t += 0.1f)
		{
			if (done())
			{
				return true;
			}
			frames(1);
		}
		return done();
	}
	void newGame()
	{
		flight->startNewGame();
		frames(3);
	}
	void keyDown(int action) { key(TQE_KEYDOWN, action); }
	KXShipObject* player() const { return flight->getPlayerShip(); }
	void placePlayer(point3df at)
	{
		player()->getShipObject()->setPos(at);
		game->getPhysicsManager()->updateObjectPosition(player()->getShipObject());
	}
	// Stops every sound and clears the sources, so that timesStarted counts
	// from here.
	void silence()
	{
		for (int s = firstSource; firstSource >= 0 && s < firstSource + 32; s++)
		{
			coal.stopSound(s);
			alSourcei(static_cast<ALuint>(s), AL_BUFFER, 0);
		}
	}
	// How many sources took that sound since silence(), playing or done (a
	// short sound may end while a slow frame draws).
	int timesStarted(const char* sound) const
	{
		const unsigned int buffer = coal.getNamedSound(sound);
		int n = 0;
		for (int s = firstSource; firstSource >= 0 && s < firstSource + 32; s++)
		{
			ALint given = 0;
			alGetSourcei(static_cast<ALuint>(s), AL_BUFFER, &given);
			n += static_cast<unsigned int>(given) == buffer ? 1 : 0;
		}
		return n;
	}
	static void expectSamePlace(point3df a, point3df b)
	{
		EXPECT_EQ(a.x, b.x);
		EXPECT_EQ(a.y, b.y);
		EXPECT_EQ(a.z, b.z);
	}

	// The space answers exactly as the system's own belt and stations do.
	static void expectAnswersFor(const KXSystemSpace& space, const KXStarSystem& system)
	{
		EXPECT_EQ(space.getTechType(), system.getTechType());
		const KXStationManager& stations = *system.getStations();
		ASSERT_EQ(space.getNumStations(), stations.getNumStations());
		for (int i = 0; i < stations.getNumStations(); i++)
		{
			expectSamePlace(space.getStationPos(i), *stations.getStation(i)->getPos());
			EXPECT_EQ(space.getMaxRadius(i), stations.getMaxRadius(i));
		}
		const KXAsteroidManager& belt = *system.getAsteroids();
		if (belt.getNumAsteroids() == 0)
		{
			EXPECT_EQ(space.getNumSectors(), 0);
			return;
		}
		ASSERT_EQ(space.getNumSectors(), belt.getNumSectors());
		ASSERT_EQ(space.getAsteroidsPerSector(), belt.getAsteroidsPerSector());
		EXPECT_EQ(space.getSectorSize(), belt.getSectorSize());
		for (int s = 0; s < belt.getNumSectors(); s += 7)
		{
			expectSamePlace(space.getSectorPos(s), belt.getSectorPos(s));
			expectSamePlace(space.getSectorAsteroidPos(s, 3), belt.getSectorAsteroidPos(s, 3));
		}
	}

	// The nearest other star within the player's jump range.
	int nearbyStar() const
	{
		const KXStarMapManager* map = game->getStarMapManager();
		const float range = player()->getJumpRange();
		int best = -1;
		for (int i = 0; i < map->getNumStars(); i++)
		{
			const float d = map->getStarDistance(i);
			if (i != map->getCurrentSystem() && d > 0.0f && d <= range && (best < 0 || d < map->getStarDistance(best)))
			{
				best = i;
			}
		}
		return best;
	}

	int firstSource = -1;
	KXGameManager* game = nullptr;
	KXStarSystemManager* systems = nullptr;
	KXSystemShips* ships = nullptr;
	MusicQueue* music = nullptr;
};
} // namespace

TEST_F(KXPlayerSpaceGLTest, AnswersForThePlayersSystemThroughTheRemoteViewAJumpAndALoad)
{
	newGame();
	const KXSystemSpace* space = game->getSystemSpace();
	ASSERT_NE(space, nullptr);
	KXStarSystem* osiwa = systems->getCurrentSystem();
	ASSERT_STREQ(osiwa->getSystemName(), "Osiwa");
	EXPECT_EQ(space->getTechType(), TECH_AGRARIAN);
	EXPECT_GT(space->getNumStations(), 0);
	expectAnswersFor(*space, *osiwa);
	const std::string save = std::string(getSaveGameDir()) + "/osiwa.sav";
	testing::internal::CaptureStdout();
	ASSERT_TRUE(game->saveGame(save.c_str()));
	testing::internal::GetCapturedStdout();

	// The neighbour viewed from the star map is current for the map, while
	// the ships still fly in Osiwa.
	KXStarMapManager* map = game->getStarMapManager();
	const int neighbour = nearbyStar();
	ASSERT_GE(neighbour, 0);
	map->setSelectedSystem(neighbour);
	flight->viewRemoteSystem();
	ASSERT_EQ(systems->getCurrentSystem()->getSystemIndex(), neighbour);
	expectAnswersFor(*space, *osiwa);
	flight->closeRemoteSystem();

	// Jumped there, the space is the neighbour's.
	map->plotCourseToSelectedStar();
	const int antimatter = game->getMarketManager()->getItemIdx("Antimatter");
	player()->getInventory()->addItem(ITEM_GOODS, antimatter, 0, 1);
	flight->setStarMap(false);
	sfRadialCallback(flight.get(), RADIAL_JUMP);
	ASSERT_TRUE(framesUntil([&] { return flight->isJumpingIn(); }, 10.0f));
	KXStarSystem* arrived = systems->getCurrentSystem();
	ASSERT_EQ(arrived->getSystemIndex(), neighbour);
	expectAnswersFor(*space, *arrived);

	// Loaded back into Osiwa, it is Osiwa's again.
	testing::internal::CaptureStdout();
	ASSERT_TRUE(game->loadGame(save.c_str()));
	testing::internal::GetCapturedStdout();
	ASSERT_STREQ(systems->getCurrentSystem()->getSystemName(), "Osiwa");
	expectAnswersFor(*space, *systems->getCurrentSystem());
}

TEST_F(KXPlayerSpaceGLTest, HostileShipsBringTheSystemsActionAndBattleSongs)
{
	newGame();
	const int space = music->getSongIDFromTech(TECH_AGRARIAN, SONG_TYPE_SPACE);
	const int action = music->getSongIDFromTech(TECH_AGRARIAN, SONG_TYPE_ACTION);
	const int battle = music->getSongIDFromTech(TECH_AGRARIAN, SONG_TYPE_BATTLE);
	ASSERT_GE(space, 0);
	ASSERT_GE(action, 0);
	ASSERT_GE(battle, 0);
	const auto playing = [&](int song) { return [&, song] { return music->getCurrentSong() == song; }; };
	ASSERT_TRUE(framesUntil(playing(space), 3.0f));

	// A hostile ship 1500 units off: the action song takes over.
	const point3df at = *player()->getPos();
	KXNPCManager* npcs = game->getNPCs();
	const int hostileSlot = ships->getShipIdx(npcs->addNPC(at + point3df{1500.0f, 0.0f, 0.0f}, NPC_STATIC));
	ASSERT_GT(hostileSlot, 0);
	ships->getShip(hostileSlot)->getShipAI()->setHostile(true);
	EXPECT_TRUE(framesUntil(playing(action), 4.0f)) << "song " << music->getCurrentSong();

	// Gone, it is withdrawn over 10 s and the space song comes back.
	ships->removeShip(hostileSlot);
	frames(95);
	EXPECT_EQ(music->getCurrentSong(), action);
	EXPECT_TRUE(framesUntil(playing(space), 4.0f)) << "song " << music->getCurrentSong();

	// A traveller right ahead, shot by the player's guns, turns on the
	// player: the battle song.
	const point3df ahead = rotate({0.0f, 0.0f, 40.0f}, vec_y, player()->getShipObject()->getAngle()->y);
	const int travellerSlot = ships->getShipIdx(npcs->addNPC(*player()->getPos() + ahead, NPC_VANTREL));
	ASSERT_GT(travellerSlot, 0);
	KXShipAI* traveller = ships->getShip(travellerSlot)->getShipAI();
	frames(25);
	keyDown(C_KEY_TRIGGER);
	ASSERT_TRUE(framesUntil([&] { return traveller->playerIsTarget(); }, 5.0f));
	EXPECT_TRUE(framesUntil(playing(battle), 4.0f)) << "song " << music->getCurrentSong();
}

TEST_F(KXPlayerSpaceGLTest, BoostBesideTheStationAndInTheBeltWindsDownWithItsSound)
{
	newGame();
	const KXStarSystem& osiwa = *systems->getCurrentSystem();
	const KXStationManager& stations = *osiwa.getStations();
	const KXAsteroidManager& belt = *osiwa.getAsteroids();
	ASSERT_GT(stations.getNumStations(), 0);
	ASSERT_GT(belt.getNumAsteroids(), 0) << "Osiwa has a belt";
	const point3df start = *player()->getPos();
	const point3df station = *stations.getStation(0)->getPos();
	struct Place
	{
		const char* name;
		point3df at;
	};
	const Place places[] = {
		{"beside the station", station + point3df{2.0f * stations.getMaxRadius(0), 0.0f, 0.0f}},
		{"in the belt", belt.getSectorAsteroidPos(0, 0) + point3df{0.0f, 0.0f, 200.0f}},
	};
	ZPHControlsManager* controls = flight->getControls();
	for (const Place& place : places)
	{
		SCOPED_TRACE(place.name);
		// Away from any hazard the boost builds up.
		placePlayer(start);
		frames(2);
		ASSERT_FALSE(player()->isNearHazard());
		keyDown(C_KEY_SLIPSTREAM);
		frames(10);
		ASSERT_TRUE(controls->isSlipstreaming());
		const float built = player()->getCurBoostMultiplier();
		ASSERT_GT(built, 2.0f);

		// There, it winds down at 5 a second with one "speed_down", and the
		// slipstream switches itself off.
		silence();
		placePlayer(place.at);
		frames(1);
		EXPECT_TRUE(player()->isNearHazard());
		EXPECT_LT(player()->getCurBoostMultiplier(), built);
		EXPECT_EQ(timesStarted("speed_down"), 1);
		EXPECT_FALSE(controls->isSlipstreaming());
		frames(static_cast<int>(built / 0.5f));
		EXPECT_EQ(player()->getCurBoostMultiplier(), 1.0f);
		EXPECT_FALSE(player()->getBoosting());
		EXPECT_EQ(timesStarted("speed_down"), 1);
	}
}
