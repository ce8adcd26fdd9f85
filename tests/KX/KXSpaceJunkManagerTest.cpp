// KXSpaceJunkManagerTest.cpp
// The junk pool with the built crate and asteroid models: growth, age limits,
// pick-up by the lowest ship slot with the player's notices, hits and the
// "SpaceJunk" record.
#include "KX/KXSpaceJunkManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "VYX.h"
#include "ZPH/ZPHExplosionManager.h"
#include "support/FakeShipSlots.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The first three numbers pick the item (the system-ships test reads them as type, subtype and
// id); the fourth matches the amount in the pick-up notices, 1 for ORE and 5 for CRATE.
const int ORE[4] = {2, 3, 0, 1};
const int CRATE[4] = {0, 5, 0, 5};
const point3df ORIGIN = {0.0f, 0.0f, 0.0f};
const point3df STILL = {0.0f, 0.0f, 0.0f};

// A scene, the game manager (for the ticker), explosions and the junk, with
// the player far from the origin unless a test moves it.
class JunkTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Stdout is captured while the game manager, explosions and junk load, for the model check
		// in TypesComeFromTheBuiltModels.
		testing::internal::CaptureStdout();
		game = std::make_unique<KXGameManager>(&vyx);
		explosions = std::make_unique<ZPHExplosionManager>(&vyx);
		explosions->loadExplosions();
		junk = std::make_unique<KXSpaceJunkManager>(&vyx, explosions.get());
		loadOutput = testing::internal::GetCapturedStdout();
		// The single ship sits 500 units out on x, beyond the reach of pieces near the origin.
		ships.add(1001, {500.0f, 0.0f, 0.0f});
		junk->setShipSlots(&ships);
	}

	// Adds a piece at p living 100 s and returns its slot.
	int add(int type, const int* contents, point3df p)
	{
		// Searches from the highest slot down for an active piece at exactly p, using a negated !=
		// as the equality test; if two active pieces share p the higher slot is returned, and -1
		// if none matches.
		junk->addItem(type, contents, p, STILL, STILL, 100.0f);
		for (int i = junk->getNumItems() - 1; i >= 0; i--)
		{
			if (junk->getItemActive(i) && !(*junk->getItemObject(i)->getPos() != p))
			{
				return i;
			}
		}
		return -1;
	}

	std::vector<std::string> messages() const
	{
		std::vector<std::string> out;
		// Copies the log's messages in order.
		for (int i = 0; i < game->getMessageLog()->getNumMessages(); i++)
		{
			out.push_back(game->getMessageLog()->getMessage(i));
		}
		return out;
	}

	// Members are destroyed in reverse order, so vyx is built before and destroyed after every
	// manager holding its address.
	VYX vyx{640, 480};
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<ZPHExplosionManager> explosions;
	std::unique_ptr<KXSpaceJunkManager> junk;
	FakeShipSlots ships;
	std::string loadOutput;
};
} // namespace

TEST_F(JunkTest, TypesComeFromTheBuiltModels)
{
	EXPECT_EQ(loadOutput.find("Error loading foe model."), std::string::npos) << loadOutput;
	// Crate is type 0 and ore type 1, with 20 and 50 maximum HP.
	ASSERT_EQ(junk->getNumTypes(), 2);
	int crate = add(0, CRATE, ORIGIN);
	int ore = add(1, ORE, {10.0f, 0.0f, 0.0f});
	EXPECT_STREQ(junk->getObjectName(crate), "Container");
	EXPECT_STREQ(junk->getObjectName(ore), "Ore");
	EXPECT_EQ(junk->getItemMaxHP(crate), 20);
	EXPECT_EQ(junk->getItemMaxHP(ore), 50);
	// Small cargo a little over a unit across, an ore chunk of about half a unit.
	EXPECT_GT(junk->getItemRadius(crate), 1.0f);
	EXPECT_LT(junk->getItemRadius(crate), 2.0f);
	EXPECT_GT(junk->getItemRadius(ore), 0.5f);
	EXPECT_LT(junk->getItemRadius(ore), 1.0f);
	EXPECT_TRUE(junk->getItemObject(crate)->isVisible());
	EXPECT_EQ(vyx.getModels()->getModel(junk->getItemObject(crate)->getModel())->getNumTextures(), 1);

	// A slot that never held a piece has no type to read, and the pool's edges
	// give the neutral values.
	int never = junk->getNumItems() - 1;
	EXPECT_EQ(junk->getObjectName(never), nullptr);
	EXPECT_EQ(junk->getItemMaxHP(never), 0);
	EXPECT_EQ(junk->getItemRadius(never), 0.0f);
	EXPECT_FALSE(junk->getItemObject(never)->isVisible());
	// -1 and numItems fall outside the pool and give null pointers and zero values instead of
	// reading past the arrays.
	for (int i : {-1, junk->getNumItems()})
	{
		EXPECT_EQ(junk->getItemObject(i), nullptr);
		EXPECT_FALSE(junk->getItemActive(i));
		EXPECT_EQ(junk->getItemContents(i), nullptr);
		EXPECT_EQ(junk->getItemHP(i), 0);
		EXPECT_EQ(junk->getObjectName(i), nullptr);
	}
	// getObjectIndex maps a scene object back to its slot.
	EXPECT_EQ(junk->getObjectIndex(junk->getItemObject(ore)), ore);
}

TEST_F(JunkTest, MissingModelKeepsItsTypeNumberAndWorksUnseen)
{
	testing::internal::CaptureStdout();
	// A model that fails to load still appends type 2, so the numbers of later types do not shift;
	// the piece then has model -1 and is not drawn.
	junk->addJunkType("no-such-junk", "no-such-junk", nullptr, "Ghost", 1.0f, 1.0f, 1.0f, 7);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Error loading foe model.\n"), std::string::npos);
	ASSERT_EQ(junk->getNumTypes(), 3);
	int ghost = add(2, CRATE, ORIGIN);
	EXPECT_STREQ(junk->getObjectName(ghost), "Ghost");
	EXPECT_EQ(junk->getItemRadius(ghost), 1.5f);
	EXPECT_EQ(junk->getItemObject(ghost)->getModel(), -1);
	// Type 3 equals the type count, so the piece is not added.
	junk->addItem(3, CRATE, ORIGIN, STILL, STILL, 1.0f); // outside the table: ignored
	// A null object has no slot and gives -1.
	EXPECT_EQ(junk->getObjectIndex(nullptr), -1);
}

TEST_F(JunkTest, PoolGrowsBy64AndReusesTheLowestFreeSlot)
{
	// The pool starts with 64 slots, filled here in order 0 to 63.
	ASSERT_EQ(junk->getNumItems(), 64);
	for (int i = 0; i < 64; i++)
	{
		EXPECT_EQ(add(0, CRATE, {static_cast<float>(i), 0.0f, 0.0f}), i);
	}
	int objects = vyx.getObjects()->size();
	// The 65th piece grows the pool to 128 slots and adds 64 scene objects at once, one per new
	// slot.
	EXPECT_EQ(add(0, CRATE, {100.0f, 0.0f, 0.0f}), 64);
	EXPECT_EQ(junk->getNumItems(), 128);
	EXPECT_EQ(vyx.getObjects()->size(), objects + 64);
	// Freeing slot 3 hides its object, and the next piece lands there rather than in the free
	// slots 65 to 127, taking the ore's 50 HP.
	junk->setItemActive(3, false);
	EXPECT_FALSE(junk->getItemObject(3)->isVisible());
	EXPECT_EQ(add(1, ORE, {200.0f, 0.0f, 0.0f}), 3);
	EXPECT_EQ(junk->getItemHP(3), 50);

	// clear deactivates and hides every piece but keeps all 128 slots.
	junk->clear();
	EXPECT_EQ(junk->getNumItems(), 128);
	for (int i = 0; i < junk->getNumItems(); i++)
	{
		EXPECT_FALSE(junk->getItemActive(i));
		EXPECT_FALSE(junk->getItemObject(i)->isVisible());
	}
	// resetState(10) removes all 128 slot objects and makes 10 new ones, so the scene holds
	// objects - 64 + 10.
	junk->resetState(10);
	EXPECT_EQ(junk->getNumItems(), 10);
	EXPECT_EQ(vyx.getObjects()->size(), objects - 64 + 10);
}

TEST_F(JunkTest, PiecesDriftSpinAndRunOut)
{
	// Over 0.25 s the velocity (4, 0, -2) moves x from 1 to 2 and z from 2 to 1.5; the spin gives
	// x 100 × 0.25 = 25 and z -30 × 0.25 = -7.5, wrapped to 352.5.
	junk->addItem(1, ORE, {1.0f, 0.0f, 2.0f}, {4.0f, 0.0f, -2.0f}, {100.0f, 0.0f, -30.0f}, 1.0f);
	junk->process(250.0f);
	point3df p = *junk->getItemObject(0)->getPos();
	point3df a = *junk->getItemObject(0)->getAngle();
	EXPECT_FLOAT_EQ(p.x, 2.0f);
	EXPECT_FLOAT_EQ(p.z, 1.5f);
	EXPECT_FLOAT_EQ(a.x, 25.0f);
	EXPECT_FLOAT_EQ(a.z, 352.5f) << "angles stay within 0..360";
	EXPECT_FLOAT_EQ(junk->getItemAge(0), 0.25f);
	// At 0.75 s the 1 s piece is still active; the next 250 ms brings its age to 1 s and frees and
	// hides it.
	junk->process(500.0f);
	EXPECT_TRUE(junk->getItemActive(0));
	junk->process(250.0f);
	EXPECT_FALSE(junk->getItemActive(0)) << "a lifetime of 1 s is over";
	EXPECT_FALSE(junk->getItemObject(0)->isVisible());
}

TEST_F(JunkTest, YoungPiecesCanBeNeitherCollectedNorHit)
{
	// The ship is moved to the origin, 1 unit from the crate.
	ships.at(0).object->setPos(ORIGIN);
	int crate = add(0, CRATE, {1.0f, 0.0f, 0.0f});
	junk->process(250.0f);
	// The hit comes at 0.25 s of age and takes no HP.
	junk->hitItem(crate, 10);
	junk->process(125.0f);
	// At 0.375 s the crate is not yet collected; at 0.5 s it is, and the ship holds the value 5.
	EXPECT_TRUE(junk->getItemActive(crate)) << "0.375 s old: not collected";
	EXPECT_EQ(junk->getItemHP(crate), 20) << "nor damaged";
	junk->process(125.0f);
	EXPECT_FALSE(junk->getItemActive(crate)) << "0.5 s old: collected";
	EXPECT_EQ(ships.at(0).held, std::vector<int>{5});
}

// Cargo the player threw out stays out while the ship waits beside it; once
// it has been out of reach the player may scoop it up again. Other ships
// take it at once.
TEST_F(JunkTest, JettisonedCargoIsNotScoopedBackAtOnce)
{
	ships.at(0).object->setPos(ORIGIN);
	// The last argument marks the crate as jettisoned.
	junk->addItem(0, CRATE, {1.0f, 0.0f, 0.0f}, STILL, STILL, 100.0f, true);
	// After 2.5 s beside the ship it is still not collected.
	junk->process(500.0f);
	junk->process(2000.0f);
	EXPECT_TRUE(junk->getItemActive(0)) << "beside the ship that threw it out";
	EXPECT_TRUE(ships.at(0).held.empty());
	// One 16 ms frame with the ship at x = 400, out of reach, is enough; on return the crate is
	// collected.
	ships.at(0).object->setPos({400.0f, 0.0f, 0.0f});
	junk->process(16.0f);
	ships.at(0).object->setPos(ORIGIN);
	junk->process(16.0f);
	EXPECT_FALSE(junk->getItemActive(0)) << "back after leaving its reach";
	EXPECT_EQ(ships.at(0).held, std::vector<int>{5});

	// A second ship at slot 1 takes a jettisoned crate as soon as it is 0.5 s old.
	ships.add(2002, {300.0f, 0.0f, 0.0f});
	junk->addItem(0, CRATE, {300.0f, 0.0f, 1.0f}, STILL, STILL, 100.0f, true);
	junk->process(500.0f);
	EXPECT_EQ(ships.at(1).held, std::vector<int>{5});
}

TEST_F(JunkTest, ContainerSurvives19AndBreaksOnOneMore)
{
	// The 500 ms step ages the crate past the age that blocks hits.
	int crate = add(0, CRATE, {10.0f, 0.0f, 4.0f});
	junk->process(500.0f);
	// 20 HP minus 19 leaves 1 HP and starts no explosion.
	junk->hitItem(crate, 19);
	EXPECT_TRUE(junk->getItemActive(crate));
	EXPECT_EQ(junk->getItemHP(crate), 1);
	EXPECT_EQ(explosions->getNumActive(), 0);
	// The last point frees and hides the crate and starts one explosion of scale 4.
	junk->hitItem(crate, 1);
	EXPECT_FALSE(junk->getItemActive(crate));
	EXPECT_FALSE(junk->getItemObject(crate)->isVisible());
	ASSERT_EQ(explosions->getNumActive(), 1);
	EXPECT_FLOAT_EQ(explosions->getScale(0), 4.0f);
	// A hit on the freed slot is ignored and HP stays 0.
	junk->hitItem(crate, 1); // gone: ignored
	EXPECT_EQ(junk->getItemHP(crate), 0);
}

// The player's notices, word for word; NPC ships collect in silence.
TEST_F(JunkTest, PickUpNoticesForThePlayerOnly)
{
	// Each case pairs a piece with the exact notice its pick-up must log: "unit" for an amount of
	// 1 and "units" for 5, with the item's name between color codes.
	struct Case
	{
		int type;
		const int* contents;
		const char* text;
	} cases[] = {
		{1, ORE, "Picked up 1 unit of {c0,1.0,0}Ore 3{c1.0,1.0,1.0}."},
		{0, CRATE, "Picked up 5 units of {c0,1.0,0}Cargo{c1.0,1.0,1.0}."},
	};
	ships.at(0).object->setPos(ORIGIN);
	for (const Case& c : cases)
	{
		// The log is emptied before each case, so only that pick-up's notice remains.
		game->getMessageLog()->removeMessages(KXMessageLog::MAX_MESSAGES);
		add(c.type, c.contents, {1.0f, 0.0f, 1.0f});
		junk->process(500.0f);
		EXPECT_EQ(messages(), std::vector<std::string>{c.text});
	}
	game->getMessageLog()->removeMessages(KXMessageLog::MAX_MESSAGES);
	// An NPC ship at slot 1 collects the crate while the log stays empty.
	ships.add(2002, {300.0f, 0.0f, 0.0f});
	add(0, CRATE, {300.0f, 0.0f, 1.0f});
	junk->process(500.0f);
	EXPECT_EQ(ships.at(1).held, std::vector<int>{5});
	EXPECT_TRUE(messages().empty());
}

TEST_F(JunkTest, HoldFullNoticeAtMostEveryTwoSeconds)
{
	ships.at(0).object->setPos(ORIGIN);
	// With no hold room nothing can be collected.
	ships.at(0).holdRoom = 0;
	add(0, CRATE, {1.0f, 0.0f, 0.0f});
	add(1, ORE, {-1.0f, 0.0f, 0.0f});
	const std::string full = "Hold full! Could not pick up 5 units of {c0,1.0,0}Cargo.";
	// Both pieces are in reach, yet only the crate's notice is logged.
	junk->process(500.0f);
	EXPECT_EQ(messages(), std::vector<std::string>{full}) << "one notice for two pieces in reach";
	// Seven 250 ms frames bring the time to 1.75 s after the notice, with no second notice; the
	// eighth, at 2 s, adds one.
	for (int frame = 0; frame < 7; frame++)
	{
		junk->process(250.0f);
	}
	EXPECT_EQ(messages().size(), 1u) << "1.75 s later";
	junk->process(250.0f);
	EXPECT_EQ(messages().size(), 2u) << "2 s later";
	// Both pieces stay in space because the hold is full.
	EXPECT_TRUE(junk->getItemActive(0));
	EXPECT_TRUE(junk->getItemActive(1));
}

TEST_F(JunkTest, LowerShipSlotWinsAndDockedOrInactiveShipsCollectNothing)
{
	// Both NPC ships are 0.5 units from the crate; the one in the lower slot collects it.
	ships.add(2002, {50.0f, 0.0f, 0.0f});
	ships.add(3003, {51.0f, 0.0f, 0.0f});
	add(0, CRATE, {50.5f, 0.0f, 0.0f});
	junk->process(500.0f);
	EXPECT_EQ(ships.at(1).held.size(), 1u);
	EXPECT_TRUE(ships.at(2).held.empty());

	// A docked ship and an inactive one are in reach but collect nothing.
	ships.at(1).docked = true;
	ships.at(2).active = false;
	add(0, CRATE, {50.5f, 0.0f, 0.0f});
	junk->process(500.0f);
	EXPECT_TRUE(junk->getItemActive(0)) << "only a docked and an inactive ship are near";
	// In reach means nearer than the piece's radius plus twice the hit radius.
	ships.at(2).active = true;
	// reach is the piece's radius plus twice the ship's hit radius; 0.01 beyond it the piece
	// stays, and 0.01 inside it is collected within one 16 ms frame.
	float reach = junk->getItemRadius(0) + 2.0f * ships.at(2).hitRadius;
	ships.at(2).object->setPos({50.5f + reach + 0.01f, 0.0f, 0.0f});
	junk->process(16.0f);
	EXPECT_TRUE(junk->getItemActive(0));
	ships.at(2).object->setPos({50.5f + reach - 0.01f, 0.0f, 0.0f});
	junk->process(16.0f);
	EXPECT_FALSE(junk->getItemActive(0));
}

TEST_F(JunkTest, RecordRoundTripKeepsTheSlotCountAndEveryPiece)
{
	// 70 pieces of alternating type force the pool to 128 slots; each lives 60 + i s, so none runs
	// out in the 1.5 s step.
	for (int i = 0; i < 70; i++)
	{
		junk->addItem(i % 2, i % 2 ? ORE : CRATE, {static_cast<float>(i), 0.0f, 3.0f}, {1.0f, 0.0f, 0.5f},
					  {10.0f, 0.0f, 20.0f}, 60.0f + i);
	}
	junk->process(1500.0f);
	// Freeing slot 5 puts an inactive slot in the record.
	junk->setItemActive(5, false);
	ObjectBlob saved;
	junk->saveState(&saved);

	// A fresh manager on the same scene takes the 128 slots from the record.
	KXSpaceJunkManager loaded(&vyx, explosions.get());
	loaded.loadState(&saved);
	ASSERT_EQ(loaded.getNumItems(), 128);
	ObjectBlob again;
	loaded.saveState(&again);
	// Saving the loaded pool again must give a byte-identical blob.
	EXPECT_EQ(again.saveBlob(), saved.saveBlob());
	EXPECT_FALSE(loaded.getItemActive(5));
	EXPECT_FALSE(loaded.getItemObject(5)->isVisible());
	EXPECT_TRUE(loaded.getItemObject(6)->isVisible());
	EXPECT_FALSE(*loaded.getItemObject(69)->getPos() != *junk->getItemObject(69)->getPos());
	EXPECT_STREQ(loaded.getObjectName(69), "Ore");
	EXPECT_FLOAT_EQ(loaded.getItemAge(69), 1.5f);
	EXPECT_EQ(loaded.getItemContents(69)[1], ORE[1]);
}

namespace
{
// A record of n slots whose items can be spoilt one at a time.
ObjectBlob junkRecord(int numItems, int badItem, int badType)
{
	// Builds "numItems" and ten arrays of numItems entries (allContents has four per slot); every
	// slot is active with 20 HP and type badType.
	ObjectBlob b;
	std::vector<char> flags(numItems, 1);
	std::vector<point3df> pts(numItems, {1.0f, 0.0f, 1.0f});
	std::vector<float> floats(numItems, 10.0f);
	std::vector<int> types(numItems, badType);
	std::vector<int> contents(4 * numItems, 1);
	std::vector<int> hp(numItems, 20);
	// A badItem of -1 makes a whole record; otherwise array badItem gets one slot fewer, e.g.
	// junkRecord(3, 8, 0) gives allContents 4 × 2 = 8 ints instead of 12.
	int shorter = badItem >= 0 ? 1 : 0;
	const char* names[] = {"active", "itemPositions", "itemAngles", "itemVelocity", "itemRotation",
						   "timer",  "startTime",     "type",       "allContents",  "hp"};
	b.addData("numItems", &numItems, D_INT, 1);
	for (int k = 0; k < 10; k++)
	{
		int n = (k == badItem) ? numItems - shorter : numItems;
		if (k == 0)
		{
			b.addData(names[k], flags.data(), D_BOOL, n);
		}
		else if (k <= 4)
		{
			b.addData(names[k], pts.data(), D_POINT3DF, n);
		}
		else if (k <= 6)
		{
			b.addData(names[k], floats.data(), D_FLOAT, n);
		}
		else if (k == 8)
		{
			b.addData(names[k], contents.data(), D_INT, 4 * n);
		}
		else
		{
			b.addData(names[k], k == 7 ? types.data() : hp.data(), D_INT, n);
		}
	}
	return b;
}
} // namespace

// A saved record is outside input: counts must match before anything is
// allocated, and a type outside the table leaves a free slot.
TEST_F(JunkTest, DamagedRecordsLeaveAnEmptyPool)
{
	// Each of the ten arrays is shortened in turn; a crate is added first so the check can tell
	// that the load emptied the pool.
	for (int bad = 0; bad < 10; bad++)
	{
		add(0, CRATE, ORIGIN);
		ObjectBlob b = junkRecord(3, bad, 0);
		testing::internal::CaptureStdout();
		junk->loadState(&b);
		std::string out = testing::internal::GetCapturedStdout();
		// Each damaged record is reported, and the pool falls back to 64 free slots.
		EXPECT_NE(out.find("SpaceJunk record damaged"), std::string::npos) << "item " << bad;
		EXPECT_EQ(junk->getNumItems(), 64) << "item " << bad;
		EXPECT_FALSE(junk->getItemActive(0)) << "item " << bad;
	}
	ObjectBlob empty = junkRecord(0, -1, 0);
	int minusOne = -1;
	ObjectBlob lying;
	// A record claiming -1 items is rejected, and the pool stays at 64 slots; its output is thrown
	// away.
	lying.addData("numItems", &minusOne, D_INT, 1);
	testing::internal::CaptureStdout();
	junk->loadState(&lying);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(junk->getNumItems(), 64);

	// Type 9 lies outside the two types, so the three slots stay free and have no name.
	ObjectBlob strangers = junkRecord(3, -1, 9);
	junk->loadState(&strangers);
	ASSERT_EQ(junk->getNumItems(), 3);
	for (int i = 0; i < 3; i++)
	{
		EXPECT_FALSE(junk->getItemActive(i));
		EXPECT_EQ(junk->getObjectName(i), nullptr);
	}
	// The same record with type 1 loads three active ore pieces.
	ObjectBlob good = junkRecord(3, -1, 1);
	junk->loadState(&good);
	EXPECT_TRUE(junk->getItemActive(2));
	EXPECT_STREQ(junk->getObjectName(2), "Ore");
	// A record of 0 items is taken as valid and leaves 0 slots.
	junk->loadState(&empty);
	EXPECT_EQ(junk->getNumItems(), 0) << "an empty record is a valid empty pool";
}

// Without ships of its own the junk serves the game manager's system ships:
// the player's hold takes the ore and the ticker says so.
TEST(JunkWithSystemShips, ThePlayersShipCollectsOre)
{
	ShipWorld world;
	KXSystemShips* ships = world.withShips("Shrike");
	// With no ship slots set, the junk uses the game manager's system ships.
	world.junk->setShipSlots(nullptr);
	point3df p = *ships->getShipObject(0)->getPos();
	// The ore is placed 1 unit from ship 0.
	world.junk->addItem(KXSpaceJunkManager::TYPE_ORE, ORE, {p.x + 1.0f, p.y, p.z}, STILL, STILL, 100.0f);
	// After 0.5 s it is collected, the player's inventory holds one unit of the item named by
	// ORE's first three numbers, and the log has one notice.
	world.junk->process(500.0f);
	EXPECT_FALSE(world.junk->getItemActive(0));
	EXPECT_EQ(ships->getPlayerShip()->getInventory()->getItemAmount(ORE[0], ORE[1], ORE[2]), 1);
	KXMessageLog* log = world.gm->getMessageLog();
	ASSERT_EQ(log->getNumMessages(), 1);
	// rfind at position 0 succeeds only when the message starts with the prefix.
	EXPECT_EQ(std::string(log->getMessage(0)).rfind("Picked up 1 unit of {c0,1.0,0}", 0), 0u) << log->getMessage(0);
}
