// KXShotManagerTest.cpp
// The shot pool with the built shot images: the full pool, slot reuse,
// lifetimes and fading, the range checks and the "Shots" record.
#include "KX/KXShotManager.h"

#include "KX/ObjectBlob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
class KXShotManagerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Stdout is captured while the manager loads its types, so FourTypesLoadWithoutComplaint
		// can search the load text.
		testing::internal::CaptureStdout();
		shots = std::make_unique<KXShotManager>(nullptr);
		loadOutput = testing::internal::GetCapturedStdout();
	}

	// A laser shot at (x, 0, 0) flying along +z at 10 units/s.
	void fire(float x, float life = 5.0f, int owner = 7)
	{
		// Type 0, velocity (0, 0, 10), angle 0 and damage 3; process takes milliseconds, so a 100
		// ms step moves this shot 1 unit along z.
		shots->addShot(0, life, {x, 0, 0}, {0, 0, 10}, 0, owner, 3);
	}

	int live() const
	{
		int n = 0;
		// Counts active flags over all MAX_SHOTS slots, live or not.
		for (int i = 0; i < KXShotManager::MAX_SHOTS; i++)
		{
			n += shots->getActive()[i] ? 1 : 0;
		}
		return n;
	}

	std::unique_ptr<KXShotManager> shots;
	std::string loadOutput;
};
} // namespace

TEST_F(KXShotManagerTest, FourTypesLoadWithoutComplaint)
{
	// Four types are loaded, and the names below map to their table indexes.
	EXPECT_EQ(shots->getNumTypes(), 4);
	EXPECT_EQ(loadOutput.find("Could not open"), std::string::npos) << loadOutput;
	EXPECT_EQ(shots->getTypeIdxFromName("plasma"), 1);
	EXPECT_EQ(shots->getTypeIdxFromName("jumpfx"), 3);
	EXPECT_EQ(shots->getTypeIdxFromName("railgun"), 0);
	EXPECT_EQ(shots->getMaxShots(), 1024);
}

TEST_F(KXShotManagerTest, FullPoolDropsTheShotAndAFreedSlotIsReusedFirst)
{
	// Fills all 1024 slots with x equal to the slot number, so a position shows which slot a shot
	// landed in; only slot 700 gets a 0.5 s life.
	for (int i = 0; i < 1024; i++)
	{
		fire(static_cast<float>(i), i == 700 ? 0.5f : 5.0f);
	}
	testing::internal::CaptureStdout();
	// The 1025th shot prints the warning and is dropped, and the last slot still holds x = 1023,
	// so nothing was overwritten.
	fire(-1.0f);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "TOO MANY SHOTS!\n");
	EXPECT_EQ(live(), 1024);
	EXPECT_EQ(shots->getShots()[1023].x, 1023.0f);

	// 600 ms exceeds 0.5 s only for slot 700, so exactly one slot frees.
	shots->process(600.0f);
	EXPECT_EQ(live(), 1023);
	EXPECT_FALSE(shots->getActive()[700]);
	// With slots 300 and 700 both free, the next shot goes to 300 and the one after to 700: the
	// lowest free slot is taken first.
	shots->setShotInactive(300);
	fire(-2.0f);
	EXPECT_EQ(shots->getShots()[300].x, -2.0f);
	fire(-3.0f);
	EXPECT_EQ(shots->getShots()[700].x, -3.0f);
}

TEST_F(KXShotManagerTest, TypesOutsideTheTableAreIgnored)
{
	// -1, 4 (one past the four types) and 99 are all dropped without taking a slot.
	for (int t : {-1, 4, 99})
	{
		shots->addShot(t, 1.0f, {0, 0, 0}, {0, 0, 0}, 0, 1, 1);
	}
	EXPECT_EQ(live(), 0);
}

TEST_F(KXShotManagerTest, ShotsFlyStraightAndExpire)
{
	// Slot 0 has no life left and slot 1 has 1 s; after 100 ms both moved from z 0 to 1, but only
	// slot 1 is still active.
	fire(0.0f, 0.0f);
	fire(5.0f, 1.0f);
	shots->process(100.0f);
	// A lifetime of 0 moves once and is freed.
	EXPECT_FALSE(shots->getActive()[0]);
	EXPECT_NEAR(shots->getShots()[0].z, 1.0f, 1e-6f);
	EXPECT_TRUE(shots->getActive()[1]);
	EXPECT_NEAR(shots->getShots()[1].z, 1.0f, 1e-6f);
	// A second 100 ms step keeps the old z = 1 as the previous position, moves to z = 2 and leaves
	// 1.0 - 0.2 = 0.8 s of life.
	shots->process(100.0f);
	EXPECT_NEAR(shots->getPreviousShots()[1].z, 1.0f, 1e-6f);
	EXPECT_NEAR(shots->getShots()[1].z, 2.0f, 1e-6f);
	EXPECT_NEAR(shots->getShotLifetime(1), 0.8f, 1e-6f);
}

TEST_F(KXShotManagerTest, LastQuarterSecondFadesLinearly)
{
	// At 0.25 s or more of life alpha is 1; below that it is life / 0.25, e.g. 0.2 gives 0.8,
	// 0.125 gives 0.5 and 0.05 gives 0.2.
	const float lifetimes[] = {2.0f, 0.25f, 0.2f, 0.125f, 0.05f};
	const float alphas[] = {1.0f, 1.0f, 0.8f, 0.5f, 0.2f};
	for (int i = 0; i < 5; i++)
	{
		// The pool starts empty, so shot i lands in slot i and its alpha is read straight after
		// firing.
		fire(0.0f, lifetimes[i]);
		EXPECT_NEAR(shots->getShotAlpha(i), alphas[i], 1e-6f) << lifetimes[i];
	}
}

TEST_F(KXShotManagerTest, SlotQueriesOutsideThePoolAreHarmless)
{
	fire(0.0f);
	// Slot -1 and slot 1024 (one past the pool) read as zero and setShotInactive on them changes
	// nothing.
	for (int n : {-1, 1024})
	{
		EXPECT_EQ(shots->getShotDamage(n), 0);
		EXPECT_EQ(shots->getShotAngle(n), 0.0f);
		EXPECT_EQ(shots->getShotAlpha(n), 0.0f);
		shots->setShotInactive(n);
	}
	// Slot 0 keeps its damage of 3 and stays the only live shot.
	EXPECT_EQ(shots->getShotDamage(0), 3);
	EXPECT_EQ(live(), 1);
}

TEST_F(KXShotManagerTest, SavedShotsContinueOnTheSamePath)
{
	fire(1.0f, 3.0f, 11);
	// A second shot of another type, owner, angle and damage; the 250 ms step makes the previous
	// and current positions differ before saving.
	shots->addShot(1, 2.0f, {4, 0, 4}, {3, 0, -1}, 72.0f, 12, 9);
	shots->process(250.0f);
	ObjectBlob record;
	shots->saveState(&record);
	// Each array in the record covers all 1024 slots, not just the live ones.
	EXPECT_EQ(record.getDataLength("pos"), 1024);
	EXPECT_EQ(record.getDataType("active"), D_BOOL);

	KXShotManager restored(nullptr);
	// Slot 0 is filled before the load, so the load must overwrite it and leave slot 2 free.
	restored.addShot(2, 9.0f, {50, 0, 50}, {0, 0, 0}, 0, 1, 1); // cleared by the load
	restored.loadState(&record);
	for (int n : {0, 1})
	{
		EXPECT_TRUE(restored.getActive()[n]);
		EXPECT_EQ(restored.getTypes()[n], shots->getTypes()[n]);
		EXPECT_EQ(restored.getShotOwners()[n], shots->getShotOwners()[n]);
		EXPECT_EQ(restored.getShotDamage(n), shots->getShotDamage(n));
		EXPECT_EQ(restored.getShotAngle(n), shots->getShotAngle(n));
		EXPECT_EQ(restored.getShotLifetime(n), shots->getShotLifetime(n));
		// memcmp compares positions bit for bit, not within a tolerance.
		EXPECT_EQ(std::memcmp(&restored.getPreviousShots()[n], &shots->getPreviousShots()[n], sizeof(point3df)), 0);
	}
	EXPECT_FALSE(restored.getActive()[2]);
	// Stepping the saved and the restored pool by the same 300 ms must give byte-identical
	// positions for both shots.
	shots->process(300.0f);
	restored.process(300.0f);
	EXPECT_EQ(std::memcmp(restored.getShots(), shots->getShots(), 2 * sizeof(point3df)), 0);
}

TEST_F(KXShotManagerTest, DamagedRecordsLoadWhatIsSound)
{
	fire(1.0f);
	fire(2.0f);
	ObjectBlob saved;
	shots->saveState(&saved);
	// The same record with shot 1 of an unknown type and a short owner array.
	ObjectBlob damaged;
	// Every type is 0 except slot 1, which gets 4, one past the last type; the owner array holds
	// only 10 entries instead of 1024.
	std::vector<int> types(1024, 0), owners(10, 5);
	types[1] = 4;
	for (const char* key : {"active", "damage", "lifetime", "angle", "pos", "lastPos", "velocity"})
	{
		// The seven other arrays are copied unchanged from the good record.
		damaged.addData(key, saved.getData(key), saved.getDataType(key), 1024);
	}
	damaged.addData("type", types.data(), D_INT, 1024);
	damaged.addData("owner", owners.data(), D_INT, 10);

	KXShotManager loaded(nullptr);
	testing::internal::CaptureStdout();
	loaded.loadState(&damaged);
	std::string out = testing::internal::GetCapturedStdout();
	// The loader names the 'owner' key in its output, and shot 0 ends with owner 0, not the saved
	// owner 7.
	EXPECT_NE(out.find("'owner'"), std::string::npos) << out;
	EXPECT_TRUE(loaded.getActive()[0]);
	// Slot 1 is dropped for its unknown type, while slot 0 keeps its saved position.
	EXPECT_FALSE(loaded.getActive()[1]);
	EXPECT_EQ(loaded.getShotOwners()[0], 0);
	EXPECT_EQ(loaded.getShots()[0].x, 1.0f);

	// A record without an item leaves that array as it was.
	ObjectBlob partial;
	// Only "active" is present, so the loader reports the missing 'type' and the other arrays keep
	// what the earlier load put there.
	partial.addData("active", saved.getData("active"), D_BOOL, 1024);
	testing::internal::CaptureStdout();
	loaded.loadState(&partial);
	out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Couldn't find data handle 'type'"), std::string::npos) << out;
	EXPECT_TRUE(loaded.getActive()[0]);
	EXPECT_EQ(loaded.getShots()[0].x, 1.0f);
	// Shot 1 kept the unknown type it had: still dropped.
	EXPECT_FALSE(loaded.getActive()[1]);
}
