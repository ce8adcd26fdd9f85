// KXStationManagerTest.cpp
// Stations in space: the launch-bay choice, the docking and undocking queues
// with their turn states, orbit and spin, hitbox tests and the saved bays.
#include "KX/KXStationManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStationAssets.h"
#include "KX/ObjectBlob.h"
#include "VYX.h"
#include "VYXBox2DHitbox.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Any id other than 7 is an ordinary ship in these tests.
const int PLAYER_ID = 7;

// The player's id is known here without the system ships.
class TestStations : public KXStationManager
{
public:
	using KXStationManager::KXStationManager;

protected:
	// Only PLAYER_ID counts as the player, which is what moves it ahead in the undocking queue.
	bool isPlayerShip(int shipID) const override { return shipID == PLAYER_ID; }
};

class StationsTest : public testing::Test
{
protected:
	// The values follow the order of the addStationType calls in SetUp, so each name is that
	// type's index.
	enum
	{
		TWO_BAYS,
		ONE_BAY,
		TURNING_BAR,
		NO_BAYS
	};

	void SetUp() override
	{
		// Arguments are model (-1, none), max radius, spin, launch bays and hitbox; TWO_BAYS has
		// bays at +z 50 and +x 50.
		assets.addStationType(-1, 40.0f, {0, 4, 0}, {{0, 0, 50}, {50, 0, 0}}, nullptr);
		assets.addStationType(-1, 30.0f, {0, 0, 0}, {{0, 0, 40}}, nullptr);
		// A bar along +x from 0 to 10, two units wide.
		auto bar = std::make_unique<VYXBox2DHitbox>();
		bar->addQuad({{0, -1}, {10, -1}, {10, 1}, {0, 1}});
		// The hitbox is moved into the assets, which then own it.
		assets.addStationType(-1, 10.0f, {0, 90, 0}, {{12, 0, 0}}, std::move(bar));
		// An empty bay list: every bay request on this type returns -1.
		assets.addStationType(-1, 5.0f, {0, 0, 0}, {}, nullptr);
	}

	// Puts (docking, undocking) queue lengths on the bays of station 0 through
	// a saved record.
	void setQueues(const std::vector<std::pair<int, int>>& lengths)
	{
		ObjectBlob state;
		std::vector<int> docking, undocking;
		for (const auto& l : lengths)
		{
			docking.push_back(l.first);
			undocking.push_back(l.second);
		}
		// The pair count must equal station 0's number of bays; a count array of another length is
		// refused on loading, as the damage cases show.
		const int n = static_cast<int>(lengths.size());
		state.addData("numDockingShips0", docking.data(), D_INT, n);
		state.addData("numUndockingShips0", undocking.data(), D_INT, n);
		// Only the queue lengths are loaded; the queues themselves keep whatever ship ids they
		// already held.
		stations.loadState(&state);
	}

	// Member order matters: each object takes a pointer to the one declared before it, and members
	// are built in declaration order.
	VYX vyx{640, 480};
	KXStationAssets assets{&vyx, false};
	TestStations stations{&vyx, nullptr, &assets};
};
} // namespace

TEST_F(StationsTest, DockingRequestsChooseTheShortestQueues)
{
	struct Case
	{
		std::vector<std::pair<int, int>> lengths;
		int bay;
	};
	// Later bays win ties; a bay with room is passed over when its other
	// queue is longer than the chosen bay's.
	const Case cases[] = {
		{{{0, 0}, {0, 0}}, 1}, {{{1, 0}, {0, 0}}, 1},   {{{0, 0}, {1, 0}}, 0},
		{{{1, 0}, {0, 5}}, 0}, {{{16, 0}, {5, 3}}, -1}, {{{16, 0}, {16, 0}}, -1},
	};
	for (const Case& c : cases)
	{
		// A fresh manager for each case, so requests from earlier cases do not lengthen the
		// queues.
		TestStations fresh(&vyx, nullptr, &assets);
		fresh.addStation(TWO_BAYS, nullptr, 0, 0, {0, 0, 0}, "Station");
		ObjectBlob state;
		std::vector<int> docking = {c.lengths[0].first, c.lengths[1].first};
		std::vector<int> undocking = {c.lengths[0].second, c.lengths[1].second};
		state.addData("numDockingShips0", docking.data(), D_INT, 2);
		state.addData("numUndockingShips0", undocking.data(), D_INT, 2);
		fresh.loadState(&state);
		// Trace for {1,0},{0,5}: bay 1's docking queue is shorter, but its undocking queue of 5 is
		// longer than bay 0's 0, so bay 0 is chosen.
		EXPECT_EQ(fresh.requestDockingBay(0, 100), c.bay) << c.lengths[0].first << "," << c.lengths[0].second << " / "
														  << c.lengths[1].first << "," << c.lengths[1].second;
	}

	stations.addStation(TWO_BAYS, nullptr, 0, 0, {0, 0, 0}, "Station");
	// Both queues are empty, so the tie goes to bay 1; the second request then finds bay 1 holding
	// one ship and bay 0 empty, and takes bay 0.
	EXPECT_EQ(stations.requestDockingBay(0, 1), 1);
	EXPECT_EQ(stations.requestDockingBay(0, 2), 0);
	EXPECT_EQ(stations.getDockingShip(0, 1, 0), 1);
	EXPECT_EQ(stations.getDockingShip(0, 0, 0), 2);

	// Undocking chooses by the undocking queues the same way.
	setQueues({{0, 1}, {0, 0}});
	// Bay 0 has one ship leaving and bay 1 none, so bay 1 is chosen.
	EXPECT_EQ(stations.requestUndockingBay(0, 3), 1);
	setQueues({{0, 0}, {0, 16}});
	EXPECT_EQ(stations.requestUndockingBay(0, 4), 0);

	stations.addStation(NO_BAYS, nullptr, 0, 0, {0, 0, 0}, "Bare");
	// Station 1 has no bays; stations 2 and -1 do not exist.
	EXPECT_EQ(stations.requestDockingBay(1, 1), -1);
	EXPECT_EQ(stations.requestUndockingBay(1, 1), -1);
	EXPECT_EQ(stations.requestDockingBay(2, 1), -1);
	EXPECT_EQ(stations.requestDockingBay(-1, 1), -1);
}

TEST_F(StationsTest, ThePlayerLeavesFirstButNeverAheadOfAShipInItsTurn)
{
	stations.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "Station");
	for (int id : {1, 2, 3})
	{
		EXPECT_EQ(stations.requestUndockingBay(0, id), 0);
	}
	// The player goes to the front although it asked last, giving the order 7, 1, 2, 3.
	EXPECT_EQ(stations.requestUndockingBay(0, PLAYER_ID), 0);
	const int expected[] = {PLAYER_ID, 1, 2, 3};
	for (int k = 0; k < 4; k++)
	{
		EXPECT_EQ(stations.getUndockingShip(0, 0, k), expected[k]);
	}

	// Ship 1 is granted its turn before the player asks: the player goes second,
	// so ship 1's release still frees the bay and the player's turn follows.
	TestStations other(&vyx, nullptr, &assets);
	other.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "Station");
	other.requestUndockingBay(0, 1);
	// process grants the turn to the head of the queue, ship 1.
	other.process(16);
	ASSERT_EQ(other.getBayTurn(0, 0), BAY_UNDOCKING_TURN);
	ASSERT_TRUE(other.readyToUndock(0, 1, 0));
	other.requestUndockingBay(0, 2);
	// Ship 1 already holds its turn, so the player takes second place, ahead of ship 2, instead of
	// the front.
	other.requestUndockingBay(0, PLAYER_ID);
	EXPECT_EQ(other.getUndockingShip(0, 0, 0), 1);
	EXPECT_EQ(other.getUndockingShip(0, 0, 1), PLAYER_ID);
	EXPECT_EQ(other.getUndockingShip(0, 0, 2), 2);
	other.releaseUndockingBay(0, 1, 0);
	EXPECT_TRUE(other.isBayFree(0, 0));
	EXPECT_EQ(other.getBayTurn(0, 0), BAY_UNDOCKING_DONE);
	other.process(16);
	EXPECT_TRUE(other.readyToUndock(0, PLAYER_ID, 0));
}

TEST_F(StationsTest, TurnsPassBetweenArrivingAndLeavingShips)
{
	stations.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "Station");
	// A new bay starts free in BAY_UNDOCKING_DONE, so a docking ship gets the first turn.
	EXPECT_TRUE(stations.isBayFree(0, 0));
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_UNDOCKING_DONE);
	EXPECT_FALSE(stations.readyToDock(0, 0, 0)) << "an empty queue has no head, whatever its stale places hold";

	stations.requestDockingBay(0, 5);
	EXPECT_FALSE(stations.readyToDock(0, 5, 0)) << "not before the bay turns";
	// Requests only queue a ship; the turn is handed out during process.
	stations.process(16);
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_DOCKING_TURN);
	EXPECT_TRUE(stations.readyToDock(0, 5, 0));
	EXPECT_FALSE(stations.isBayFree(0, 0));
	EXPECT_FALSE(stations.readyToDock(0, 5, 0)) << "granted once";
	stations.releaseDockingBay(0, 5, 0);
	EXPECT_TRUE(stations.isBayFree(0, 0));
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_DOCKING_DONE);
	stations.process(16);
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_DOCKING_DONE) << "nobody waits";

	// With ships waiting both ways, leaving follows a docking and arriving
	// follows an undocking.
	stations.requestDockingBay(0, 6);
	stations.requestUndockingBay(0, 8);
	// After a docking is done and ships wait both ways, the leaving side takes the turn.
	stations.process(16);
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_UNDOCKING_TURN);
	EXPECT_FALSE(stations.readyToDock(0, 6, 0));
	ASSERT_TRUE(stations.readyToUndock(0, 8, 0));
	stations.process(16);
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_UNDOCKING_TURN) << "a busy bay keeps its turn";
	stations.releaseUndockingBay(0, 8, 0);
	// Ship 9 waits again, but after an undocking is done the turn passes to the arriving side, so
	// the two directions alternate.
	stations.requestUndockingBay(0, 9);
	stations.process(16);
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_DOCKING_TURN);
	EXPECT_TRUE(stations.readyToDock(0, 6, 0));
}

TEST_F(StationsTest, ReleasingFromSecondPlaceKeepsTheTurn)
{
	stations.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "Station");
	stations.requestDockingBay(0, 1);
	stations.requestDockingBay(0, 2);
	stations.process(16);
	ASSERT_TRUE(stations.readyToDock(0, 1, 0));
	// Ship 2, in second place, leaves the queue; ship 1 at the head keeps its turn and the bay
	// stays busy.
	stations.releaseDockingBay(0, 2, 0);
	EXPECT_EQ(stations.getNumDockingShips(0, 0), 1);
	EXPECT_EQ(stations.getDockingShip(0, 0, 0), 1);
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_DOCKING_TURN);
	EXPECT_FALSE(stations.isBayFree(0, 0));
	// Releasing with an unknown ship id or an out-of-range bay leaves the queue untouched.
	stations.releaseDockingBay(0, 42, 0);
	EXPECT_EQ(stations.getNumDockingShips(0, 0), 1) << "a ship not queued changes nothing";
	stations.releaseDockingBay(0, 1, 5);
	EXPECT_EQ(stations.getNumDockingShips(0, 0), 1) << "a bad bay changes nothing";
}

TEST_F(StationsTest, StationsSpinAndOrbitTheirBody)
{
	KXStarSystemBody planet(&vyx, nullptr);
	planet.setBodyObject(new VYXObject());
	planet.setBodyPos({0, -155, 0});
	planet.setOrbit(3000);
	planet.process(0);
	// Orbits the planet at radius 200 and 10 degrees per second, spinning 20 degrees per second
	// about y.
	stations.addStation(ONE_BAY, &planet, 200, 10, {0, 20, 0}, "Station");
	// Time is in milliseconds: 35.5 s of spin is 710 degrees, which clampAngle brings back into
	// range.
	stations.process(35500);
	VYXObject* o = stations.getStation(0);
	EXPECT_FLOAT_EQ(o->getAngle()->y, clampAngle(20.0f * 35.5f));
	stations.process(1500);
	// 355 degrees and 15 more: 10.
	point3df out = rotate(vec_z, vec_y, 10.0f) * 200.0f;
	EXPECT_NEAR(o->getPos()->x, out.x, 1e-2f);
	EXPECT_NEAR(o->getPos()->z, 3000.0f + out.z, 1e-2f);
	EXPECT_EQ(o->getPos()->y, 0.0f) << "in the flight plane above the body";

	// A jump in time turns and moves the station alike, and leaves the bays.
	stations.requestDockingBay(0, 3);
	testing::internal::CaptureStdout();
	// advanceState takes seconds: 37 + 12 = 49 s at 10 degrees per second is 490 degrees, which is
	// 130 degrees of orbit.
	stations.advanceState(12);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Advancing station state by 12.000000 seconds.\n");
	// The jump grants no turn: ship 3's docking request is still waiting.
	EXPECT_EQ(stations.getBayTurn(0, 0), BAY_UNDOCKING_DONE);
	EXPECT_NEAR(o->getPos()->x, (rotate(vec_z, vec_y, 130.0f) * 200.0f).x, 1e-2f);

	// ONE_BAY has one bay, so index 1 gives a zero vector; station 1 does not exist.
	EXPECT_EQ(stations.getLaunchBay(0, 1).z, 0.0f) << "the bay index equal to the count";
	EXPECT_EQ(stations.getLaunchBay(0, 0).z, 40.0f);
	EXPECT_EQ(stations.getLaunchBay(1, 0).z, 0.0f);
	EXPECT_EQ(stations.getStation(1), nullptr);
	EXPECT_EQ(stations.getStationName(1), nullptr);
	EXPECT_STREQ(stations.getStationName(0), "Station");
	// The station takes its type's radius, 30.
	EXPECT_FLOAT_EQ(stations.getMaxRadius(0), 30.0f);
	EXPECT_EQ(stations.getMaxRadius(3), 0.0f);
}

TEST_F(StationsTest, AStationIsHitThroughItsTurnedHitbox)
{
	// The bar type spins 90 degrees per second, so one second of processing is a quarter turn.
	stations.addStation(TURNING_BAR, nullptr, 0, 0, {0, 90, 0}, "Bar");
	stations.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "No hitbox");
	// Before any processing the bar still lies along +x, so x = 5 is inside it.
	EXPECT_TRUE(stations.checkPointHit(0, {5, 0, 0}));
	// A quarter turn swings the bar from +x onto -z.
	stations.process(1000);
	ASSERT_FLOAT_EQ(stations.getStation(0)->getAngle()->y, 90.0f);
	EXPECT_FALSE(stations.checkPointHit(0, {5, 0, 0}));
	EXPECT_TRUE(stations.checkPointHit(0, {0, 0, -5}));
	point3df hit = {0, 7, 0};
	// The bar now spans x from -1 to 1 along -z, so a segment along x at z = -5 enters it at x =
	// -1; only x and z of the hit point are written, and y keeps the 7 passed in.
	EXPECT_TRUE(stations.checkSegmentHit(0, {-5, 0, -5}, {5, 0, -5}, &hit));
	EXPECT_NEAR(hit.x, -1.0f, 1e-4f);
	EXPECT_NEAR(hit.z, -5.0f, 1e-4f);
	EXPECT_EQ(hit.y, 7.0f);
	EXPECT_FALSE(stations.checkSegmentHit(0, {-5, 0, 5}, {5, 0, 5}, &hit));
	// Station 1 has no hitbox, and station 2 does not exist.
	EXPECT_FALSE(stations.checkPointHit(1, {0, 0, 0}));
	EXPECT_FALSE(stations.checkPointHit(2, {0, 0, 0}));
}

TEST_F(StationsTest, BaysSurviveASaveAndBadRecordsAreRefused)
{
	stations.addStation(TWO_BAYS, nullptr, 0, 0, {0, 0, 0}, "A");
	stations.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "B");
	stations.requestDockingBay(0, 11);
	stations.requestUndockingBay(0, 12);
	stations.requestUndockingBay(1, 13);
	stations.process(16);
	// Station 1's only bay is now busy with ship 13, so the save has to carry both a non-free bay
	// and a granted turn.
	ASSERT_TRUE(stations.readyToUndock(1, 13, 0));
	ObjectBlob saved;
	stations.saveState(&saved);
	EXPECT_EQ(saved.getDataLength("dockingQueue0-1"), 16);
	EXPECT_EQ(saved.getDataLength("freeStationBays0"), 2);

	// Through the record's byte image, as a save file carries it.
	std::vector<char> image = saved.saveBlob();
	ObjectBlob restored;
	ASSERT_TRUE(restored.loadBlob(image.data(), static_cast<int>(image.size())));
	TestStations again(&vyx, nullptr, &assets);
	// Records are keyed by station index, so the same stations must be added in the same order
	// before loading.
	again.addStation(TWO_BAYS, nullptr, 0, 0, {0, 0, 0}, "A");
	again.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "B");
	again.loadState(&restored);
	for (int s = 0; s < 2; s++)
	{
		for (int b = 0; b < stations.getNumLaunchBays(s); b++)
		{
			EXPECT_EQ(again.isBayFree(s, b), stations.isBayFree(s, b));
			EXPECT_EQ(again.getBayTurn(s, b), stations.getBayTurn(s, b));
			EXPECT_EQ(again.getNumDockingShips(s, b), stations.getNumDockingShips(s, b));
			EXPECT_EQ(again.getNumUndockingShips(s, b), stations.getNumUndockingShips(s, b));
			for (int k = 0; k < 2; k++)
			{
				EXPECT_EQ(again.getDockingShip(s, b, k), stations.getDockingShip(s, b, k));
				EXPECT_EQ(again.getUndockingShip(s, b, k), stations.getUndockingShip(s, b, k));
			}
		}
	}
	// The bay granted to ship 13 is still busy after the reload.
	EXPECT_FALSE(again.isBayFree(1, 0));
	EXPECT_EQ(again.getDockingShip(0, 1, 0), 11);

	// Damaged items leave the regenerated bays as they are.
	struct Damage
	{
		const char* item;
		std::vector<int> values;
	};
	// Each record carries one bad item: an over-long or negative queue count, a bad order entry,
	// or an array whose length does not match the two bays.
	const Damage damages[] = {
		{"numDockingShips0", {17, 0}}, {"numUndockingShips0", {0, -1}}, {"dockingOrder0", {4, 0}},
		{"dockingOrder0", {0, 0, 0}},  {"numDockingShips0", {3}},
	};
	for (const Damage& d : damages)
	{
		TestStations fresh(&vyx, nullptr, &assets);
		fresh.addStation(TWO_BAYS, nullptr, 0, 0, {0, 0, 0}, "A");
		ObjectBlob bad;
		bad.addData(d.item, d.values.data(), D_INT, static_cast<int>(d.values.size()));
		testing::internal::CaptureStdout();
		fresh.loadState(&bad);
		std::string said = testing::internal::GetCapturedStdout();
		// A refused item is named in the printed output.
		EXPECT_NE(said.find(d.item), std::string::npos) << said;
		for (int b = 0; b < 2; b++)
		{
			EXPECT_EQ(fresh.getNumDockingShips(0, b), 0) << d.item;
			EXPECT_EQ(fresh.getNumUndockingShips(0, b), 0) << d.item;
			EXPECT_EQ(fresh.getBayTurn(0, b), BAY_UNDOCKING_DONE) << d.item;
		}
	}
	// A queue of the wrong length is not copied.
	TestStations fresh(&vyx, nullptr, &assets);
	fresh.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "B");
	ObjectBlob bad;
	const int one[1] = {55};
	const int length[1] = {1};
	// The count of 1 is accepted, but a queue array of one element is not copied, so the head
	// place stays 0.
	bad.addData("numDockingShips0", length, D_INT, 1);
	bad.addData("dockingQueue0-0", one, D_INT, 1);
	fresh.loadState(&bad);
	EXPECT_EQ(fresh.getNumDockingShips(0, 0), 1);
	EXPECT_EQ(fresh.getDockingShip(0, 0, 0), 0);
}

TEST_F(StationsTest, HitboxBodiesLiveAsLongAsTheirStations)
{
	KXGameManager game(nullptr);
	ZPHObjectPhysics physics;
	// The stations' hitbox bodies are created in this physics, which the test then counts and
	// steps.
	game.setPhysicsManager(&physics);
	{
		TestStations solid(&vyx, nullptr, &assets);
		solid.addStation(TURNING_BAR, nullptr, 50, 0, {0, 90, 0}, "Bar");
		solid.addStation(ONE_BAY, nullptr, 0, 0, {0, 0, 0}, "No hitbox");
		// The bar's single quad gives one body; the station with no hitbox adds none.
		EXPECT_EQ(physics.getNumBodies(), 1) << "one body per hitbox quad";
		// The body follows the station: a ship resting where the bar will
		// swing to is pushed once the station has turned onto it.
		solid.process(0);
		VYXObject ship;
		ship.setPos(0.3f, 0, 45);
		physics.addObject(&ship, {0, 0, 0}, {0, 0, 0}, 100, 1, 1);
		physics.process(100);
		EXPECT_FLOAT_EQ(ship.getPos()->x, 0.3f) << "clear of the bar before it turns";
		// One second turns the bar 90 degrees, sweeping it onto the ship's spot, and its body is
		// moved with it.
		solid.process(1000);
		EXPECT_TRUE(solid.checkPointHit(0, {0, 0, 45}));
		physics.process(200);
		EXPECT_GT(ship.getPos()->x, 1.5f) << "pushed out from under the turned bar";
		physics.delObject(&ship);
	}
	// Once the manager leaves scope, its bodies are gone from the physics.
	EXPECT_EQ(physics.getNumBodies(), 0);
}
