// KXSystemShipsTest.cpp
// The system's ships: destruction and slot reuse, the player's replacement
// and wreck, the action and battle music, jump-outs, the slot getters and the
// "SystemShips" record.
#include "KX/KXSystemShips.h"

#include "KX/KXAsteroidAssets.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXEquipmentModule.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXMessage.h"
#include "KX/KXMessageListener.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXShip.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationAssets.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/ObjectBlob.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "linuxhelper.h"
#include "support/HomeTempDir.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Notes the ids of the ship-destroyed messages that the bus delivers.
class DestroyedShips : public KXMessageListener
{
public:
	// Keeps only MESSAGE_SHIP_DESTROYED messages, reading the ship id from block 0 as an int.
	void sendMessage(KXMessage* message) override
	{
		if (message->getType() == MESSAGE_SHIP_DESTROYED)
		{
			int id = 0;
			message->getBlock(0, &id);
			ids.push_back(id);
		}
	}
	std::vector<int> ids;
};

class KXSystemShipsTest : public testing::Test
{
protected:
	// The listener is registered on the game's queue here and removed in TearDown, so the queue
	// never holds a pointer to the fixture's listener after the fixture is gone.
	void SetUp() override
	{
		ships = world.withShips();
		world.gm->getMessageQueue()->registerListener(&destroyed);
	}
	void TearDown() override { world.gm->getMessageQueue()->removeListener(&destroyed); }

	// Adds a ship of the named type at pos and returns its slot. withAI false leaves it without a
	// KXShipAI, so it does not fly on its own.
	int npc(const char* type, point3df pos, bool withAI = true)
	{
		const int slot = ships->addShip(world.typeOf(type), pos);
		if (withAI)
		{
			ships->getShip(slot)->setShipAI(new KXShipAI());
		}
		return slot;
	}

	// Frames of the ships, then the bus delivers, as at the end of a frame.
	std::string run(int frames, float ms = 250.0f)
	{
		// Each frame runs the ships, then delivers the queue, so a message posted in a frame
		// reaches the listener in the same iteration. At the default 250 ms, four frames make one
		// second.
		testing::internal::CaptureStdout();
		for (int i = 0; i < frames; i++)
		{
			ships->process(ms);
			world.gm->getMessageQueue()->process(ms);
		}
		return testing::internal::GetCapturedStdout();
	}

	ShipWorld world;
	KXSystemShips* ships = nullptr;
	DestroyedShips destroyed;
};

// A copy of a "SystemShips" record, item by item in saving order, with some
// items' bytes replaced (or left out when the replacement is null).
std::unique_ptr<ObjectBlob> copyRecord(const ObjectBlob& s, int numShips,
									   const std::map<std::string, const std::vector<char>*>& replace = {})
{
	// The keys follow the saving order: the three header items, one shipState per slot, then the
	// per-slot arrays.
	std::vector<std::string> keys = {"numShips", "shipID", "active"};
	for (int i = 0; i < numShips; i++)
	{
		keys.push_back("shipState" + std::to_string(i));
	}
	for (const char* k :
		 {"shipPos", "shipAngle", "shipVelocity", "shipAcceleration", "docked", "dockStation", "lastStationPosition",
		  "rollSpeed", "undockTimer", "undocking", "docking", "dockingBay", "destructionTimer"})
	{
		keys.push_back(k);
	}
	auto copy = std::make_unique<ObjectBlob>();
	// Stdout is captured because looking up the keys of inactive slots, which have no state item,
	// prints.
	testing::internal::CaptureStdout(); // inactive slots have no state
	for (const std::string& key : keys)
	{
		auto r = replace.find(key);
		if (r != replace.end())
		{
			// The replacement keeps the item's type when its bytes fit it.
			const std::vector<char>* bytes = r->second;
			if (bytes)
			{
				// The original item's type is kept when it exists and the new bytes divide evenly
				// by its size; otherwise the bytes go in as D_CHAR. For example, {2, 0} under
				// "numShips" is 2 bytes, not a multiple of an int's 4, so it becomes two chars;
				// {0, 0, 0, 0} stays one int.
				int type = s.getDataIdx(key.c_str()) >= 0 ? s.getDataType(key.c_str()) : D_CHAR;
				const int size = ObjectBlob::getTypeSize(type);
				if (bytes->size() % static_cast<size_t>(size) != 0)
				{
					type = D_CHAR;
				}
				copy->addData(key.c_str(), bytes->data(), type,
							  static_cast<int>(bytes->size()) / ObjectBlob::getTypeSize(type));
			}
			// A null replacement leaves the item out of the copy altogether.
			continue;
		}
		// Keys missing from the source, such as the state of an inactive slot, are skipped.
		if (s.getDataIdx(key.c_str()) < 0)
		{
			continue;
		}
		copy->addData(key.c_str(), s.getData(key.c_str()), s.getDataType(key.c_str()), s.getDataLength(key.c_str()));
	}
	testing::internal::GetCapturedStdout();
	return copy;
}
} // namespace

TEST_F(KXSystemShipsTest, AnNPCFliesOnForASecondThenExplodesAndItsSlotIsReused)
{
	const int slot = npc("Kukri", {100, 0, 0});
	const int id = ships->getShipID(slot);
	KXShipObject* ship = ships->getShip(slot);
	const float radius = ship->getHitRadius();
	ship->setCurHull(0);

	// The frame that finds the hull at zero sets the destruction timer to 1.0 s and disables the
	// controls. Three more 250 ms frames leave the ship active; the fifth frame ends it, posts one
	// destroyed message and starts an explosion scaled to 6 × the hit radius.
	run(1);
	EXPECT_FLOAT_EQ(ships->getDestructionTimer(slot), 1.0f);
	EXPECT_TRUE(ship->isControlsDisabled());
	std::string out = run(3);
	EXPECT_TRUE(ships->isShipActive(slot));
	EXPECT_EQ(out.find("destroyed"), std::string::npos);
	out = run(1);
	EXPECT_NE(out.find("Ship 1 has been destroyed!\n"), std::string::npos) << out;
	EXPECT_FALSE(ships->isShipActive(slot));
	EXPECT_EQ(ships->getShipIdx(id), -1);
	EXPECT_EQ(destroyed.ids, std::vector<int>{id});
	ASSERT_EQ(world.explosions->getNumActive(), 1);
	EXPECT_FLOAT_EQ(world.explosions->getScale(0), 6.0f * radius);

	// The slot and its ship object come back with a new id and type.
	testing::internal::CaptureStdout();
	// The freed slot is reused with the same ship object but a new id and type, and the timer is
	// back at -1. Stdout is captured because adding a ship prints.
	EXPECT_EQ(npc("Orca", {0, 0, 300}), slot);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(ships->getShip(slot), ship);
	EXPECT_NE(ships->getShipID(slot), id);
	EXPECT_STREQ(ship->getShip()->getName(), "Orca");
	EXPECT_FLOAT_EQ(ships->getDestructionTimer(slot), -1.0f);

	// With the bus out of messages the ship still goes, unannounced.
	for (int i = 0; i < KXMessageQueue::MAX_MESSAGES; i++)
	{
		world.gm->getMessageQueue()->getFreeMessage();
	}
	ship->setCurHull(0);
	// The first frame starts the timer and four more end it; the ship is removed even though no
	// message could be posted, so the queue delivers nothing new.
	ships->process(250.0f);
	for (int i = 0; i < 4; i++)
	{
		testing::internal::CaptureStdout();
		ships->process(250.0f);
		testing::internal::GetCapturedStdout();
	}
	EXPECT_FALSE(ships->isShipActive(slot));
	world.gm->getMessageQueue()->process(0.0f);
	EXPECT_EQ(destroyed.ids.size(), 1u);
}

TEST_F(KXSystemShipsTest, ThePlayerFliesOnInAPodAndThePodWreckExplodesOnce)
{
	KXShipObject* player = ships->getPlayerShip();
	const int playerID = ships->getShipID(0);
	player->getShipObject()->setPos(20.0f, 0.0f, -30.0f);
	world.physics->updateObjectPosition(player->getShipObject());
	world.physics->setObjectVelocity(player->getShipObject(), {3.0f, 0.0f, 4.0f});
	const int hunter = npc("Kukri", {500, 0, 0});
	KXShipAI* ai = ships->getShip(hunter)->getShipAI();
	ai->setHostile(true);
	ai->addHostileShip(playerID);
	ASSERT_TRUE(ai->playerIsTarget());

	// The player's loss turns slot 0 into an Escape Pod in place: the same object, the same id,
	// position and velocity, full hull and working controls. A hunter that had the player as its
	// target drops both its hostility and the target.
	player->setCurHull(0);
	run(5);
	EXPECT_EQ(ships->getPlayerShip(), player);
	EXPECT_STREQ(player->getShip()->getName(), "Escape Pod");
	EXPECT_EQ(ships->getShipID(0), playerID);
	EXPECT_FALSE(player->isControlsDisabled());
	EXPECT_FLOAT_EQ(ships->getDestructionTimer(0), -1.0f);
	EXPECT_EQ(player->getCurHull(), player->getMaxHull());
	EXPECT_FLOAT_EQ(player->getPos()->x, 20.0f);
	EXPECT_FLOAT_EQ(player->getPos()->z, -30.0f);
	const point3df v = world.physics->getObjectVelocity(player->getShipObject());
	EXPECT_FLOAT_EQ(v.x, 3.0f);
	EXPECT_FLOAT_EQ(v.z, 4.0f);
	EXPECT_FALSE(ai->getHostile());
	EXPECT_FALSE(ai->playerIsTarget());
	EXPECT_TRUE(destroyed.ids.empty()) << "the player's loss is no ship-destroyed message";
	const int blasts = world.explosions->getNumActive();

	// The pod counts down its own second, goes up once and stays as a wreck.
	player->setCurHull(0);
	run(4);
	EXPECT_EQ(world.explosions->getNumActive(), blasts);
	run(1);
	EXPECT_EQ(world.explosions->getNumActive(), blasts + 1);
	run(8);
	EXPECT_EQ(world.explosions->getNumActive(), blasts + 1);
	EXPECT_TRUE(ships->isShipActive(0));
	EXPECT_TRUE(player->isControlsDisabled());
	EXPECT_STREQ(player->getShip()->getName(), "Escape Pod");
}

TEST_F(KXSystemShipsTest, HostileShipsNearbyAndShipsTargetingThePlayerBringTheirSongs)
{
	struct Case
	{
		float x;
		bool action;
	};
	// A hostile ship at x = 1999.9 brings the action song and one at 2000 does not, so the cutoff
	// lies between the two. A hostile flag alone never brings the battle song.
	const Case cases[] = {{1999.9f, true}, {2000.0f, false}};
	for (const Case& c : cases)
	{
		const int slot = npc("Kukri", {c.x, 0, 0});
		ships->getShip(slot)->getShipAI()->setHostile(true);
		run(1, 16.0f);
		EXPECT_EQ(ships->getActionMusicHandle() >= 0, c.action) << c.x;
		EXPECT_EQ(ships->getCombatMusicHandle(), -1);
		// The ship is removed and one more frame is run, so its song is dropped before the next
		// case or the queue check.
		ships->removeShip(slot);
		run(1, 16.0f);
	}
	// 20000 ms of music lets the fades finish, so the queue starts empty.
	world.music->process(20000.0f);
	ASSERT_EQ(world.music->getNumQueuedSongs(), 0);

	// Far away but with the player on its list: the battle song; a hostile
	// one near: the action song. The battle song plays, being higher.
	const int far = npc("Kukri", {50000, 0, 0});
	ships->getShip(far)->getShipAI()->addHostileShip(ships->getShipID(0));
	const int near = npc("Kukri", {300, 0, 0});
	ships->getShip(near)->getShipAI()->setHostile(true);
	const std::string out = run(1, 16.0f);
	EXPECT_NE(out.find("ADDING COMBAT MUSIC HANDLE\n"), std::string::npos);
	EXPECT_NE(out.find("Combat music handle = " + std::to_string(ships->getCombatMusicHandle()) + "\n"),
			  std::string::npos)
		<< out;
	EXPECT_GE(ships->getActionMusicHandle(), 0);
	world.music->process(16.0f);
	EXPECT_EQ(world.music->getCurrentSong(), 2) << "Fight";
	EXPECT_EQ(world.music->getNumQueuedSongs(), 2);

	// Either ship keeps both songs; with both gone both go in one frame, the
	// battle song over 5 s and the action song over 10 s.
	ships->removeShip(far);
	run(1, 16.0f);
	EXPECT_GE(ships->getCombatMusicHandle(), 0);
	ships->removeShip(near);
	run(1, 16.0f);
	EXPECT_EQ(ships->getActionMusicHandle(), -1);
	EXPECT_EQ(ships->getCombatMusicHandle(), -1);
	world.music->process(4900.0f);
	EXPECT_EQ(world.music->getNumQueuedSongs(), 2);
	world.music->process(200.0f);
	EXPECT_EQ(world.music->getNumQueuedSongs(), 1);
	world.music->process(5000.0f);
	EXPECT_EQ(world.music->getNumQueuedSongs(), 0);
}

TEST_F(KXSystemShipsTest, AJumpedOutNPCLeavesWithoutAMessage)
{
	const int slot = npc("Kukri", {100, 0, 0});
	// A jumping ship leaves within eight 250 ms frames with no destroyed message, leaving only the
	// player active.
	ASSERT_TRUE(ships->getShip(slot)->initJumpOut());
	run(8);
	EXPECT_FALSE(ships->isShipActive(slot));
	EXPECT_TRUE(destroyed.ids.empty());
	EXPECT_EQ(ships->getNumActiveShips(), 1);
}

// The stations and the belt ask the game manager's system ships: the player
// is slot 0, and a shooter mines with its own ship's yield (0 once gone).
TEST_F(KXSystemShipsTest, StationsAndTheBeltAskTheSystemShips)
{
	// The subclasses only make protected members callable. Both are built with a null second
	// argument, so their answers come from the game manager's system ships.
	struct Stations : public KXStationManager
	{
		using KXStationManager::isPlayerShip;
		using KXStationManager::KXStationManager;
	};
	struct Belt : public KXAsteroidManager
	{
		using KXAsteroidManager::getShooterMiningYield;
		using KXAsteroidManager::KXAsteroidManager;
	};
	KXStationAssets stationTypes(&world.scene, false);
	KXAsteroidAssets rocks(&world.scene, false);
	Stations stations(&world.scene, nullptr, &stationTypes);
	Belt belt(&world.scene, nullptr, &rocks);

	const int slot = npc("Kukri", {100, 0, 0}, false);
	KXShipObject* miner = ships->getShip(slot);
	// The miner needs at least one module slot, so slot 0 can hold a drill whose 0.3 yield becomes
	// the ship's after computeAttributes.
	ASSERT_GT(miner->getNumModules(), 0);
	KXEquipmentModule drill;
	drill.addAttribute(ATTRIB_MINING_YIELD, 0.3f);
	miner->setModule(0, &drill);
	miner->computeAttributes();
	const int minerID = ships->getShipID(slot);
	const int playerID = ships->getShipID(0);

	EXPECT_TRUE(stations.isPlayerShip(playerID));
	EXPECT_FALSE(stations.isPlayerShip(minerID));
	// Id 0 is never a ship's id, so it is not the player.
	EXPECT_FALSE(stations.isPlayerShip(0));
	EXPECT_FLOAT_EQ(belt.getShooterMiningYield(minerID), 0.3f);
	EXPECT_FLOAT_EQ(belt.getShooterMiningYield(playerID), ships->getPlayerShip()->getMiningYeild());

	ships->removeShip(slot);
	EXPECT_FLOAT_EQ(belt.getShooterMiningYield(minerID), 0.0f);
	// The drill lives on the stack, so it is taken off the ship before the test ends.
	miner->setModule(0, nullptr);

	// With no system ships registered, no id is the player and every yield is 0. The real ships
	// are put back for the rest of the fixture.
	world.gm->setSystemShips(nullptr);
	EXPECT_FALSE(stations.isPlayerShip(playerID));
	EXPECT_FLOAT_EQ(belt.getShooterMiningYield(playerID), 0.0f);
	world.gm->setSystemShips(ships);
}

TEST_F(KXSystemShipsTest, SlotGettersOutOfRange)
{
	// Both -1 and the first slot past the end give the defaults (null, inactive, docked, no
	// station, id 0), and removeShip and setShip change nothing.
	for (int slot : {-1, ships->getNumShips()})
	{
		EXPECT_EQ(ships->getShip(slot), nullptr);
		EXPECT_FALSE(ships->isShipActive(slot));
		EXPECT_TRUE(ships->isShipDocked(slot));
		EXPECT_FALSE(ships->isShipUndocking(slot));
		EXPECT_FLOAT_EQ(ships->getUndockingTimer(slot), 0.0f);
		EXPECT_EQ(ships->getDockStation(slot), -1);
		EXPECT_EQ(ships->getShipID(slot), 0);
		EXPECT_EQ(ships->getShipObject(slot), nullptr);
		EXPECT_FLOAT_EQ(ships->getShipHitRadius(slot), 0.0f);
		ships->removeShip(slot);
		ships->setShip(slot, ships->getPlayerShip());
	}
	EXPECT_EQ(ships->getShipIdx(0), -1);
	EXPECT_EQ(ships->getShipID(static_cast<const KXShipObject*>(nullptr)), 0);
	EXPECT_EQ(ships->getNumShips(), 1);
	EXPECT_FLOAT_EQ(ships->getUndockTime(), 10.0f);
	// A type index with no ship type adds nothing and returns -1.
	EXPECT_EQ(ships->addShip(99, {0, 0, 0}), -1);

	// An id of an inactive slot names no slot; ids are never 0 or shared.
	const int slot = npc("Kukri", {100, 0, 0}, false);
	const int id = ships->getShipID(slot);
	EXPECT_NE(id, 0);
	EXPECT_NE(id, ships->getShipID(0));
	EXPECT_EQ(ships->getShipIdx(id), slot);
	EXPECT_EQ(ships->getShipIdx(ships->getShip(slot)), slot);
	ships->removeShip(slot);
	EXPECT_EQ(ships->getShipIdx(id), -1);
	// After removal the id finds no slot, but the ship object is still found in its slot.
	EXPECT_EQ(ships->getShipIdx(ships->getShip(slot)), slot) << "the object stays in its slot";
}

TEST_F(KXSystemShipsTest, RecordRoundTripsWithADockedPlayer)
{
	// The player hidden in a station, without a body; an NPC in flight being
	// destroyed; a free slot.
	const int gone = npc("Orca", {0, 0, 900}, false);
	const int wreck = npc("Kukri", {120, 0, -40}, false);
	ships->removeShip(gone);
	KXShipObject* npcShip = ships->getShip(wreck);
	npcShip->setShipAngle(105.0f); // a yaw of 75
	world.physics->setObjectVelocity(npcShip->getShipObject(), {4.0f, 0.0f, -2.0f});
	world.physics->setObjectAcceleration(npcShip->getShipObject(), {0.5f, 0.0f, 0.25f});
	npcShip->setCurHull(0);
	run(1);
	ASSERT_FLOAT_EQ(ships->getDestructionTimer(wreck), 1.0f);
	KXShipObject* player = ships->getPlayerShip();
	world.physics->delObject(player->getShipObject());
	player->removeShipFromSpaceflight();

	ObjectBlob saved;
	ships->saveState(&saved);
	const std::vector<char> dockedFlags = {1, 0, 0};
	// Marks only slot 0 as docked; the free slot 1 has no state item in the copy.
	std::unique_ptr<ObjectBlob> record = copyRecord(saved, 3, {{"docked", &dockedFlags}});
	EXPECT_EQ(record->getDataIdx("shipState1"), -1);

	testing::internal::CaptureStdout();
	ships->loadState(record.get());
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(ships->getNumShips(), 3);
	EXPECT_TRUE(ships->isShipDocked(0));
	EXPECT_FALSE(ships->getPlayerShip()->getShipObject()->isVisible());
	// After the load, slot 0 is docked and hidden, the free slot stays inactive, and only the
	// wreck has a physics body.
	EXPECT_EQ(world.physics->getNumObjects(), 1) << "only the NPC in flight has a body";
	EXPECT_FALSE(ships->isShipActive(gone));
	EXPECT_STREQ(ships->getShip(wreck)->getShip()->getName(), "Kukri");
	EXPECT_FLOAT_EQ(ships->getShip(wreck)->getShipObject()->getAngle()->y, 75.0f);

	ObjectBlob again;
	ships->saveState(&again);
	// Saving again must give the edited record byte for byte; on a mismatch the first differing
	// byte is reported with up to 40 bytes of context before it.
	const std::vector<char> before = record->saveBlob(), after = again.saveBlob();
	EXPECT_EQ(before.size(), after.size());
	for (size_t i = 0; i < before.size() && i < after.size(); i++)
	{
		if (before[i] != after[i])
		{
			ADD_FAILURE() << "first difference at byte " << i << ": "
						  << std::string(before.data() + (i > 40 ? i - 40 : 0), 60);
			break;
		}
	}
}

TEST_F(KXSystemShipsTest, DamagedRecordsAreRefusedAndTheShipsStay)
{
	npc("Kukri", {100, 0, 0});
	ObjectBlob saved;
	ships->saveState(&saved);
	// Every case starts from this record of the player and one Kukri, so n is 2 here.
	const int n = ships->getNumShips();

	const std::vector<char> noShips = {0, 0, 0, 0};
	const std::vector<char> oneID = {1, 0, 0, 0};
	const std::vector<char> playerInactive = {0, 1};
	const std::vector<char> garbage = {9, 9, 9};
	const std::vector<char> shortInt = {2, 0};
	struct Case
	{
		const char* name;
		std::map<std::string, const std::vector<char>*> replace;
	};
	// Each record breaks one rule: zero slots, a numShips of 2 bytes stored as chars, one id for
	// two slots, the player's slot marked inactive, no state for slot 0, garbage for slot 1, or no
	// destruction timers.
	const Case cases[] = {
		{"no slots", {{"numShips", &noShips}}},
		{"numShips of 2 bytes", {{"numShips", &shortInt}}},
		{"an id array shorter than numShips", {{"shipID", &oneID}}},
		{"slot 0 inactive", {{"active", &playerInactive}}},
		{"no shipState0", {{"shipState0", nullptr}}},
		{"a broken ship record", {{"shipState1", &garbage}}},
		{"no destruction timers", {{"destructionTimer", nullptr}}},
	};
	KXShipObject* player = ships->getPlayerShip();
	const int playerID = ships->getShipID(0);
	for (const Case& c : cases)
	{
		std::unique_ptr<ObjectBlob> record = copyRecord(saved, n, c.replace);
		testing::internal::CaptureStdout();
		ships->loadState(record.get());
		const std::string out = testing::internal::GetCapturedStdout();
		// Each refusal must print "record refused" and keep the player's object, its id and the
		// slot count.
		EXPECT_NE(out.find("record refused"), std::string::npos) << c.name;
		EXPECT_EQ(ships->getPlayerShip(), player) << c.name;
		EXPECT_EQ(ships->getShipID(0), playerID) << c.name;
		EXPECT_EQ(ships->getNumShips(), n) << c.name;
	}

	// A ship type named without its terminating NUL is not read past its item:
	// the ship stays the escape pod it was made as.
	const std::vector<char> shrike = {'S', 'h', 'r', 'i', 'k', 'e'};
	ObjectBlob shipRecord;
	shipRecord.addData("shipType", shrike.data(), D_CHAR, 6);
	// The fresh ship is built from type 0, the escape pod, which restoreShipState must keep when
	// the stored six-char type name has no zero.
	KXShipObject fresh(&world.scene, world.trails.get(), world.shipList->getShip(0));
	testing::internal::CaptureStdout();
	fresh.restoreShipState(&shipRecord);
	testing::internal::GetCapturedStdout();
	EXPECT_STREQ(fresh.getShip()->getName(), "Escape Pod");
}

TEST_F(KXSystemShipsTest, MissingShieldArtShowsNoHitsAndNeverCrashes)
{
	// The sphere with only its first three frames.
	HomeTempDir dir;
	auto copy = [&](const std::string& from, const std::string& to)
	{
		std::ifstream in(loadFromHomeDir(from.c_str()), std::ios::binary);
		std::ofstream out(loadFromHomeDir(dir.rel(to).c_str()), std::ios::binary);
		out << in.rdbuf();
	};
	// Makes the temporary directory that the model and the first three shield frames are then
	// copied into.
	ASSERT_TRUE(dir.write("placeholder", ""));
	copy("/assets/models/shieldhit/shieldhit.vyx", "shieldhit.vyx");
	for (const char* frame : {"00001.tga", "00002.tga", "00003.tga"})
	{
		copy(std::string("/assets/images/vfx/shieldhit/") + frame, frame);
	}
	KXShipObject* player = ships->getPlayerShip();
	testing::internal::CaptureStdout();
	ships->loadShields(dir.rel("shieldhit.vyx").c_str(), (dir.rel("") + "/").c_str());
	std::string out = testing::internal::GetCapturedStdout();
	// Each missing frame is reported, yet the model loads with only 3 textures and becomes the
	// player's shield object.
	EXPECT_NE(out.find("Error loading shield frame"), std::string::npos);
	ASSERT_NE(ships->getShieldHitObject(), nullptr);
	EXPECT_EQ(player->getShieldObject(), ships->getShieldHitObject());
	const VYXModel* model = world.scene.getModels()->getModel(ships->getShieldHitObject()->getModel());
	ASSERT_NE(model, nullptr);
	EXPECT_EQ(model->getTexture()->getNumTextures(), 3);
	// A hit past the loaded frames is simply not drawn.
	player->hitShip(1, 0, 0.0f);
	player->process(100.0f);
	// 100 ms after a hit the frame is at 3 or later, past the loaded textures, so drawShields must
	// skip it rather than read a missing texture.
	ASSERT_GE(player->getShieldHitFrame(0), 3);
	player->drawShields();

	// Without the model nothing draws the hits.
	testing::internal::CaptureStdout();
	// A missing model clears the shield object for the ships and for the player; a hit and a draw
	// afterwards must still go through.
	ships->loadShields("/assets/models/shieldhit/missing.vyx", "/assets/images/vfx/shieldhit/");
	out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Error loading shield model.\n"), std::string::npos);
	EXPECT_EQ(ships->getShieldHitObject(), nullptr);
	EXPECT_EQ(player->getShieldObject(), nullptr);
	player->hitShip(1, 0, 0.0f);
	player->drawShields();
}

TEST_F(KXSystemShipsTest, AGameSavedDockedHasThePlayersShipOnce)
{
	// An empty system with one station, where the player's ship is parked
	// beside a Kukri; saved docked there.
	std::unique_ptr<KXStarSystemManager> systems;
	testing::internal::CaptureStdout();
	systems = std::make_unique<KXStarSystemManager>(&world.scene, false);
	testing::internal::GetCapturedStdout();
	world.gm->setSystemManager(systems.get());
	systems->clearCurrentSystem();
	KXStationManager* stations = systems->getStationManager();
	// Clears the new manager's system and adds one station at the origin for the docked player.
	stations->addStation(0, nullptr, 0.0f, 0.0f, {0, 0, 0}, "Station");

	KXShipObject* player = ships->getPlayerShip();
	// Six units of ore 2 mark the player's ship, so the loaded ship can be told from a fresh copy.
	player->getInventory()->addItem(ITEM_ORE, 2, 0, 6);
	world.physics->delObject(player->getShipObject());
	player->removeShipFromSpaceflight();
	auto* kukri = new KXShipObject(&world.scene, world.trails.get(), world.shipList->getShipByName("Kukri"));
	kukri->removeShipFromSpaceflight();
	KXStationShipStorage parked;
	parked.addShip(kukri);
	ObjectBlob kukriOnly;
	parked.saveState(&kukriOnly);
	parked.addShip(player);
	ObjectBlob both;
	// Two lists are saved: the Kukri alone, and the Kukri with the player's ship after it.
	parked.saveState(&both);
	parked.removeShip(1); // the loads below delete the player's ship

	ObjectBlob saved;
	ships->saveState(&saved);
	const int n = ships->getNumShips();
	std::vector<char> dockedFlags(static_cast<size_t>(n), 0);
	dockedFlags[0] = 1;
	// dockStation holds one 4-byte station index per slot, all zero, so the docked slot 0 points
	// at the only station.
	std::vector<char> atStation0(static_cast<size_t>(n) * 4, 0);
	std::unique_ptr<ObjectBlob> record = copyRecord(saved, n, {{"docked", &dockedFlags}, {"dockStation", &atStation0}});

	struct Case
	{
		const ObjectBlob* list;
		int playerPlace; // where the player's ship ends in the list
	};
	// Whether the list already holds the player's ship (matched) or not (joined), the loaded list
	// must end with the Kukri at 0 and the player's ship at 1.
	const Case cases[] = {{&both, 1}, {&kukriOnly, 1}};
	for (const Case& c : cases)
	{
		// As a game loads: the parked ships, the system's lists, the ships.
		KXStationShipStorage loaded;
		testing::internal::CaptureStdout();
		ASSERT_TRUE(loaded.loadState(c.list));
		KXStationShipStorage* lists[] = {&loaded};
		// The parked list is handed to the station before the ships load, the order the in-code
		// note gives for a game load.
		stations->setStationShipStorage(lists, 1);
		// The scene's light count is taken before the load, so the matched case can check that one
		// ship fewer is left in the scene afterwards.
		const int lights = world.scene.getLights()->size();
		ships->loadState(record.get());
		testing::internal::GetCapturedStdout();

		KXShipObject* now = ships->getPlayerShip();
		ASSERT_EQ(loaded.getNumShips(), 2) << (c.list == &both ? "matched" : "joined");
		EXPECT_EQ(loaded.getShip(c.playerPlace), now) << "one object, both docked and parked";
		EXPECT_STREQ(loaded.getShip(0)->getShip()->getName(), "Kukri");
		EXPECT_EQ(now->getInventory()->getItemAmount(ITEM_ORE, 2, 0), 6);
		EXPECT_TRUE(ships->isShipDocked(0));
		if (c.list == &both)
		{
			// The old player's ship and the fresh copy went; no ship is left over.
			EXPECT_EQ(world.scene.getLights()->size(), lights - 1);
		}
		// Goods loaded into the parked ship are the player's.
		loaded.getShip(c.playerPlace)->getInventory()->addItem(ITEM_ORE, 3, 0, 2);
		// Ore added through the parked list's entry shows up on the player's ship, so the two are
		// one object.
		EXPECT_EQ(now->getInventory()->getItemAmount(ITEM_ORE, 3, 0), 2);
		loaded.clear(); // all but the player's ship
		// Takes the loop-local list out of the station before it goes out of scope.
		stations->setStationShipStorage(nullptr, 0);
	}
	parked.clear();
	// Clears the game's system manager before the local manager is destroyed at the end of the
	// test.
	world.gm->setSystemManager(nullptr);
}
