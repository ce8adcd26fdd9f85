// KXBeamManagerTest.cpp
// The beam pool: slots, feeding and detaching, damage collection, the firing
// sound's fall-off and the "Beams" record.
#include "KX/KXBeamManager.h"

#include "KX/ObjectBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Each test gets a fresh pool built with two null arguments; the asserts below show it holds 256
// slots and two beam types.
class KXBeamManagerTest : public testing::Test
{
protected:
	// A beam of type 0 at the origin heading along +z (heading 0).
	int add(float life = 1.0f, float speed = 100.0f, int damage = 10)
	{
		// Type 0, heading 0, the fixed 0.5 and owner 7, which the loading test later expects to
		// survive; life, speed and damage come from the arguments.
		return beams.addBeam(0, vec_zero, 0.0f, life, speed, 0.5f, 7, damage);
	}

	// Serialises the pool through saveState so two states can be compared byte for byte.
	std::vector<char> image() const
	{
		ObjectBlob record;
		beams.saveState(&record);
		return record.saveBlob();
	}

	KXBeamManager beams{nullptr, nullptr};
};

// A record of the pool in which the float array key holds values instead
// (the replacement comes first, and lookups find the first item of a name).
ObjectBlob recordWith(const KXBeamManager& beams, const char* key, const std::vector<float>& values)
{
	ObjectBlob saved;
	beams.saveState(&saved);
	std::vector<char> bytes = saved.saveBlob();
	ObjectBlob merged;
	// addData runs before loadBlob so the replacement sits ahead of the saved item of the same
	// key.
	merged.addData(key, values.data(), D_FLOAT, static_cast<int>(values.size()));
	merged.loadBlob(bytes.data(), static_cast<int>(bytes.size()));
	return merged;
}
} // namespace

TEST_F(KXBeamManagerTest, BuildsTwoTypesAndRefusesUnknownOnes)
{
	EXPECT_EQ(beams.getNumTypes(), 2);
	EXPECT_EQ(beams.getNumBeams(), 256);
	testing::internal::CaptureStdout();
	// Types 2 and -1 lie outside the two built types, so both calls return -1 and print a message.
	EXPECT_EQ(beams.addBeam(2, vec_zero, 0.0f, 1.0f, 1.0f, 1.0f, 1, 1), -1);
	EXPECT_EQ(beams.addBeam(-1, vec_zero, 0.0f, 1.0f, 1.0f, 1.0f, 1, 1), -1);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("unknown type"), std::string::npos);
	// The pool is still empty, so type 1 takes slot 0.
	EXPECT_EQ(beams.addBeam(1, vec_zero, 0.0f, 1.0f, 1.0f, 1.0f, 1, 1), 0);
}

TEST_F(KXBeamManagerTest, FullPoolDropsTheRequestAndFreedSlotsAreReused)
{
	for (int i = 0; i < 256; i++)
	{
		ASSERT_EQ(add(), i);
	}
	testing::internal::CaptureStdout();
	EXPECT_EQ(add(), -1);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't add beam!\n");
	// A feed time of 0 detaches slot 17, so a quarter-second frame frees it and the next add takes
	// that lowest free slot.
	beams.moveBeam(17, vec_zero, 0.0f, 0.0f);
	beams.process(250.0f);
	EXPECT_FALSE(beams.beamIsActive(17));
	EXPECT_EQ(add(), 17);
}

TEST_F(KXBeamManagerTest, AddedBeamStartsEmptyAtItsGun)
{
	const point3df at = {3.0f, 1.0f, -4.0f};
	int n = beams.addBeam(1, at, 90.0f, 1.0f, 50.0f, 0.5f, 42, 12);
	ASSERT_EQ(n, 0);
	EXPECT_TRUE(beams.beamIsActive(n));
	EXPECT_FALSE(beams.isBeamHit(n));
	EXPECT_EQ(beams.getBeamOwner(n), 42);
	EXPECT_EQ(beams.getBeamDamage(n), 12);
	EXPECT_EQ(beams.getBeamAngle(n), 90.0f);
	EXPECT_EQ(beams.getBeamEnd(n).x, at.x);
	// Heading 90 points along +x: half a second at 50 units/s.
	beams.process(500.0f);
	point3df end = beams.getBeamEnd(n);
	// Fed for the whole 0.5 s, the end moves 0.5 × 50 = 25 along +x, from 3 to 28.
	EXPECT_NEAR(end.x, 28.0f, 1e-4f);
	EXPECT_NEAR(end.z, -4.0f, 1e-4f);
	// The life of 1 s outlasts the frame, so the start stays put.
	EXPECT_EQ(beams.getBeamStart(n).x, at.x);
}

TEST_F(KXBeamManagerTest, MoveBeamSetsTheFeedTimeInsteadOfAddingToIt)
{
	int n = add(1.0f);
	beams.moveBeam(n, {5.0f, 0.0f, 5.0f}, 180.0f, 0.25f);
	EXPECT_EQ(beams.getBeamStart(n).x, 5.0f);
	EXPECT_EQ(beams.getBeamAngle(n), 180.0f);
	// 0.05 s of the 0.25 s feed is left after this frame, so the start has not moved yet.
	beams.process(200.0f);
	EXPECT_EQ(beams.getBeamStart(n).z, 5.0f) << "a fed beam's start stays at its gun";
	// Added to the second it had, the beam would still be fed after 0.3 s.
	beams.process(100.0f);
	// The feed runs out within this 100 ms frame, and the start still moves for the whole frame:
	// 0.1 s at 100 units/s along -z takes it from 5 to -5.
	EXPECT_NEAR(beams.getBeamStart(n).z, -5.0f, 1e-4f);
	beams.process(150.0f);
	// 100 ms plus 150 ms detached makes the quarter second that frees the slot.
	EXPECT_FALSE(beams.beamIsActive(n));
	// A slot that is not live ignores both.
	beams.moveBeam(n, vec_zero, 0.0f, 1.0f);
	beams.setBeamSpeed(n, 5.0f);
	// The angle still reads 180, so the moveBeam to heading 0 was ignored.
	EXPECT_EQ(beams.getBeamAngle(n), 180.0f);
}

TEST_F(KXBeamManagerTest, DetachedBeamFliesOnGrowsAndIsFreedAfterAQuarterSecond)
{
	int n = add(0.0f, 100.0f);
	// Each step: the start advances 12.5, the length grows 12.5, alpha 1 -> 0.5.
	beams.process(125.0f);
	ASSERT_TRUE(beams.beamIsActive(n));
	EXPECT_NEAR(beams.getBeamStart(n).z, 12.5f, 1e-4f);
	// The end is the start plus the length: 12.5 + 12.5 = 25.
	EXPECT_NEAR(beams.getBeamEnd(n).z, 25.0f, 1e-4f);
	beams.process(125.0f);
	EXPECT_FALSE(beams.beamIsActive(n));

	// In one step of 0.25 s just the same.
	n = add(0.0f);
	beams.process(250.0f);
	EXPECT_FALSE(beams.beamIsActive(n));
}

TEST_F(KXBeamManagerTest, ZeroMillisecondFrameEndsAndChangesNothing)
{
	int n = add(1.0f);
	// Setting the hit flag means any damage build-up during the frame would show in the image.
	beams.setBeamHit(n, true);
	std::vector<char> before = image();
	beams.process(0.0f);
	EXPECT_EQ(image(), before);
}

TEST_F(KXBeamManagerTest, DamageAccumulatesOnlyWhileHit)
{
	// Speed 0 keeps the beam in place, and the 10 s life keeps it fed throughout both frames.
	int n = add(10.0f, 0.0f, 4);
	beams.process(500.0f);
	EXPECT_EQ(beams.getBeamAccumDamage(n), 0);
	beams.setBeamHit(n, true);
	beams.process(500.0f);
	// 4 per second for half a second: 2.0, above 1.0, pays 2.
	EXPECT_EQ(beams.getBeamAccumDamage(n), 2);
	// The payout was taken off the accumulator, so 2.0 minus 2 leaves nothing for a second read.
	EXPECT_EQ(beams.getBeamAccumDamage(n), 0);
}

TEST_F(KXBeamManagerTest, AccumulatorPaysOnlyWholePointsAboveOne)
{
	struct Case
	{
		float accum;
		int paid;
		float kept;
	};
	// Exactly 1.0 pays nothing because payment needs more than one; 2.5 pays its 2 whole points
	// and keeps 0.5.
	const Case cases[] = {{1.0f, 0, 1.0f}, {1.0001f, 1, 1.0001f - 1.0f}, {2.5f, 2, 0.5f}, {0.5f, 0, 0.5f}};
	for (const Case& c : cases)
	{
		// A new pool for each case, so no case inherits another's accumulator.
		KXBeamManager pool(nullptr, nullptr);
		int n = pool.addBeam(0, vec_zero, 0.0f, 10.0f, 0.0f, 0.5f, 1, 1);
		std::vector<float> accum(256, 0.0f);
		accum[n] = c.accum;
		ObjectBlob record = recordWith(pool, "damageAccum", accum);
		pool.loadState(&record);
		EXPECT_EQ(pool.getBeamAccumDamage(n), c.paid) << c.accum;
		// What is kept shows in the record.
		ObjectBlob after;
		pool.saveState(&after);
		std::vector<float> kept(256);
		after.getData("damageAccum", kept.data());
		EXPECT_FLOAT_EQ(kept[n], c.kept) << c.accum;
	}
}

TEST_F(KXBeamManagerTest, SlotsOutsideThePoolReadNeutralAndIgnoreWrites)
{
	// -1, 256 and 300 all lie outside the 256 slots; isBeamHit answers true for them, which lets
	// the final check show that setBeamHit(false) was ignored.
	for (int n : {-1, 256, 300})
	{
		EXPECT_TRUE(beams.isBeamHit(n)) << n;
		EXPECT_FALSE(beams.beamIsActive(n)) << n;
		EXPECT_EQ(beams.getBeamDamage(n), 0);
		EXPECT_EQ(beams.getBeamAccumDamage(n), 0);
		EXPECT_EQ(beams.getBeamAngle(n), 0.0f);
		EXPECT_EQ(beams.getBeamOwner(n), 0);
		EXPECT_EQ(beams.getBeamEnd(n).x, 0.0f);
		beams.setBeamHit(n, false);
		beams.setBeamLength(n, 5.0f);
		beams.setBeamEnd(n, {1.0f, 0.0f, 1.0f});
		beams.moveBeam(n, vec_zero, 0.0f, 1.0f);
		beams.setBeamSpeed(n, 1.0f);
		EXPECT_TRUE(beams.isBeamHit(n));
	}
}

TEST_F(KXBeamManagerTest, SetBeamEndCutsTheLength)
{
	int n = beams.addBeam(0, {1.0f, 0.0f, 1.0f}, 0.0f, 10.0f, 100.0f, 0.5f, 1, 1);
	beams.process(1000.0f);
	// The point (4,0,5) lies 5 from the start (1,0,1); the length becomes 5 and the end stays on
	// the heading, at z = 1 + 5 = 6.
	beams.setBeamEnd(n, {4.0f, 0.0f, 5.0f});
	EXPECT_NEAR(beams.getBeamEnd(n).z, 6.0f, 1e-5f);
	beams.setBeamLength(n, 2.0f);
	// A length of 2 from the start at z = 1 puts the end at 3.
	EXPECT_NEAR(beams.getBeamEnd(n).z, 3.0f, 1e-5f);
}

TEST_F(KXBeamManagerTest, SoundFallsOffByAFifthOfTheDistanceWithoutCutOff)
{
	// The gain is 5 divided by the distance, capped at 1: 5/2000 = 1/400, while 5/3 is capped to
	// 1.
	EXPECT_FLOAT_EQ(KXBeamManager::getSoundGain(2000.0f), 1.0f / 400.0f);
	EXPECT_FLOAT_EQ(KXBeamManager::getSoundGain(3.0f), 1.0f);
	EXPECT_GT(KXBeamManager::getSoundGain(1.0e6f), 0.0f);
}

TEST_F(KXBeamManagerTest, SaveLoadSaveGivesIdenticalBytes)
{
	add(1.0f);
	int n = beams.addBeam(1, {1.0f, 2.0f, 3.0f}, 33.0f, 0.1f, 40.0f, 0.75f, 9, 30);
	beams.setBeamHit(n, true);
	// Hit for the whole 160 ms at 30 a second, the beam accumulates 4.8, of which the loaded copy
	// pays 4.
	beams.process(160.0f);
	std::vector<char> saved = image();

	KXBeamManager other(nullptr, nullptr);
	ObjectBlob record;
	record.loadBlob(saved.data(), static_cast<int>(saved.size()));
	other.loadState(&record);
	ObjectBlob again;
	other.saveState(&again);
	// The loaded pool must write back exactly the bytes it read.
	EXPECT_EQ(again.saveBlob(), saved);
	EXPECT_TRUE(other.isBeamHit(n));
	EXPECT_EQ(other.getBeamAccumDamage(n), 4);
}

TEST_F(KXBeamManagerTest, LoadingKeepsWhatTheRecordLacksAndRefusesBadItems)
{
	int kept = add(1.0f);
	ObjectBlob partial;
	std::vector<float> angles(256, 45.0f);
	// The 256 floats of the right size are accepted, so every angle becomes 45.
	partial.addData("beamAngle", angles.data(), D_FLOAT, 256);
	// 255 owners: refused, the owners stay.
	std::vector<int> owners(255, 99);
	partial.addData("beamOwner", owners.data(), D_INT, 255);
	// Right count, wrong element size: refused too.
	std::vector<double> lengths(256, 1.0);
	partial.addData("beamLength", lengths.data(), D_DOUBLE, 256);
	testing::internal::CaptureStdout();
	beams.loadState(&partial);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Beams: item 'beamOwner' holds 255 elements"), std::string::npos) << out;
	EXPECT_NE(out.find("Beams: item 'beamLength'"), std::string::npos) << out;
	EXPECT_TRUE(beams.beamIsActive(kept)) << "loading does not clear the pool";
	EXPECT_EQ(beams.getBeamAngle(kept), 45.0f);
	EXPECT_EQ(beams.getBeamOwner(kept), 7);
	// The refused lengths leave the unprocessed beam with its end at the origin.
	EXPECT_EQ(beams.getBeamEnd(kept).z, 0.0f);
}

TEST_F(KXBeamManagerTest, LoadedBeamOfUnknownTypeOrOddFlagIsTamed)
{
	add(1.0f);
	add(1.0f);
	ObjectBlob record;
	std::vector<int> types(256, 0);
	// Slot 1 holds a live beam, so its unknown type 5 makes loadState end it with a message.
	types[1] = 5;
	record.addData("beamType", types.data(), D_INT, 256);
	// A flag byte of 2 is read as set.
	std::vector<unsigned char> hits(256, 0);
	hits[0] = 2;
	record.addData("beamHit", hits.data(), D_BOOL, 256);
	testing::internal::CaptureStdout();
	beams.loadState(&record);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("beam 1 has unknown type 5"), std::string::npos);
	// Slot 0 keeps type 0, which is valid, so it stays live.
	EXPECT_TRUE(beams.beamIsActive(0));
	EXPECT_FALSE(beams.beamIsActive(1));
	EXPECT_TRUE(beams.isBeamHit(0));
}

TEST_F(KXBeamManagerTest, ClearEndsEveryBeam)
{
	add();
	add();
	beams.clear();
	for (int n = 0; n < 256; n++)
	{
		// getActive exposes one flag for each of the 256 slots.
		ASSERT_FALSE(beams.getActive()[n]);
	}
}
