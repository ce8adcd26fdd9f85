// KXGameManagerTest.cpp
// The registry's lifetime and table, the game clock and calendar, and the
// player's credits.
#include "KX/KXGameManager.h"

#include "KX/KXMessageLog.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXSystemMarket.h"
#include "KX/ObjectBlob.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace
{
// Formats a game-minute count the way the player sees it. The year is offset by 6400, and month
// and day become 1-based with zero padding. For example, minute 44640 is month 1, day 0, which
// shows as "6400-02-01 00:00".
std::string shownDate(const KXGameManager& gm, unsigned int t)
{
	char text[64];
	std::snprintf(text, sizeof(text), "%i-%02i-%02i %02i:%02i", gm.getYear(t) + 6400, gm.getMonth(t) + 1,
				  gm.getDay(t) + 1, gm.getHour(t), gm.getMinute(t));
	return text;
}

// Stands in for any registered manager: the registry only stores pointers.
template <typename T> T* fakePointer(int n)
{
	// Each n gives a different nonzero address 16 bytes apart, such as 0x1010 and 0x1020. The
	// tests only compare these pointers.
	return reinterpret_cast<T*>(static_cast<uintptr_t>(0x1000 + 0x10 * n));
}
} // namespace

TEST(KXGameManager, OwnsItsServicesAndIsGlobalWhileItLives)
{
	// The global pointer is set by the constructor and cleared by the destructor. A null scene is
	// enough to build the always-present services and the defaults checked here: 10000 credits,
	// version 22 split as 0.2.2, a junk decay of 3600, and a price of -1 for an unpriced market
	// item.
	EXPECT_EQ(getGameManager(), nullptr);
	{
		KXGameManager gm(nullptr);
		EXPECT_EQ(getGameManager(), &gm);
		ASSERT_NE(gm.getMessageQueue(), nullptr);
		ASSERT_NE(gm.getMessageLog(), nullptr);
		ASSERT_NE(gm.getPlayerManager(), nullptr);
		ASSERT_NE(gm.getSystemMarket(), nullptr);
		EXPECT_NE(gm.getMissionTemplateManager(), nullptr);
		EXPECT_EQ(gm.getPlayerManager()->getCredits(), 10000);
		EXPECT_EQ(gm.getVersion(), 22);
		EXPECT_EQ(gm.getVersionMajor(), 0);
		EXPECT_EQ(gm.getVersionMinor(), 2);
		EXPECT_EQ(gm.getVersionRevision(), 2);
		EXPECT_EQ(gm.getSpaceJunkDecayTime(), 3600);
		EXPECT_EQ(gm.getElapsedTime(), 0u);
		EXPECT_EQ(gm.getSystemMarket()->getItemPrice(0), -1);
		// Nothing to price and no player ship before those managers exist.
		gm.updateSystemMarket();
		EXPECT_EQ(gm.getPlayerShip(), nullptr);
		EXPECT_EQ(gm.getPlayerObject(), nullptr);
	}
	EXPECT_EQ(getGameManager(), nullptr);
	// A second one can follow the first.
	KXGameManager again(nullptr);
	EXPECT_EQ(getGameManager(), &again);
}

// Every getter is null until its setter runs and then returns what was set.
TEST(KXGameManager, RegistryReturnsWhatWasSet)
{
	KXGameManager gm(nullptr);
	int n = 0;
// For each registry entry, the getter must start null and then return exactly the pointer passed
// to its setter. Since ++n gives every entry its own address, a getter wired to another entry's
// field would fail.
#define CHECK_ENTRY(Type, get, set)                                                                                    \
	{                                                                                                                  \
		SCOPED_TRACE(#get);                                                                                            \
		EXPECT_EQ(gm.get(), nullptr);                                                                                  \
		Type* p = fakePointer<Type>(++n);                                                                              \
		gm.set(p);                                                                                                     \
		EXPECT_EQ(gm.get(), p);                                                                                        \
	}
	CHECK_ENTRY(KXSpaceflightManager, getSpaceflightManager, setSpaceflightManager)
	CHECK_ENTRY(KXStarSystemManager, getSystemManager, setSystemManager)
	CHECK_ENTRY(KXStarMapManager, getStarMapManager, setStarMapManager)
	CHECK_ENTRY(KXHUDManager, getHUDManager, setHUDManager)
	CHECK_ENTRY(KXTargetManager, getTargetManager, setTargetManager)
	CHECK_ENTRY(KXShipList, getShipList, setShipList)
	CHECK_ENTRY(KXNPCManager, getNPCs, setNPCs)
	CHECK_ENTRY(KXSpaceJunkManager, getSpaceJunkManager, setSpaceJunkManager)
	CHECK_ENTRY(KXAsteroidManager, getAsteroidManager, setAsteroidManager)
	CHECK_ENTRY(ZPHExplosionManager, getExplosionManager, setExplosionManager)
	CHECK_ENTRY(ZPHObjectPhysics, getPhysicsManager, setPhysicsManager)
	CHECK_ENTRY(KXShotManager, getShotManager, setShotManager)
	CHECK_ENTRY(KXBeamManager, getBeamManager, setBeamManager)
	CHECK_ENTRY(KXMissileManager, getMissileManager, setMissileManager)
	CHECK_ENTRY(KXWeaponManager, getWeaponManager, setWeaponManager)
	CHECK_ENTRY(KXStationViewManager, getStationViewManager, setStationViewManager)
	CHECK_ENTRY(ZPHTrailManager, getTrailManager, setTrailManager)
	CHECK_ENTRY(KXNebulaManager, getNebulaManager, setNebulaManager)
	CHECK_ENTRY(MusicQueue, getMusicQueue, setMusicQueue)
	CHECK_ENTRY(KXShipEquipmentMarketManager, getStationEquipmentMarketManager, setStationEquipmentMarketManager)
	CHECK_ENTRY(KXStationStorageManager, getStationStorageManager, setStationStorageManager)
	CHECK_ENTRY(KXStationShipStorageManager, getStationShipStorageManager, setStationShipStorageManager)
	CHECK_ENTRY(KXMissionManager, getMissionManager, setMissionManager)
	CHECK_ENTRY(KXSystemMissionManager, getSystemMissionManager, setSystemMissionManager)
	CHECK_ENTRY(KXWaypointManager, getWaypointManager, setWaypointManager)
	// The system ships last: a stand-in pointer must never be asked for its ship.
	EXPECT_EQ(gm.getSystemShips(), nullptr);
	KXSystemShips* ships = fakePointer<KXSystemShips>(++n);
	gm.setSystemShips(ships);
	EXPECT_EQ(gm.getSystemShips(), ships);
#undef CHECK_ENTRY
}

TEST(KXGameManager, ClockCountsWholeSecondsStrictlyAboveOne)
{
	KXGameManager gm(nullptr);
	// Steps are in milliseconds and a second is counted only once more than 1.0 s is owed. Traced:
	// 500+500 owes exactly 1.0, so 0 is counted. Adding 500 owes 1.5, counting 1 and carrying 0.5.
	// Adding 500 owes 1.0, so still 1. Adding 1 owes 1.001, giving 2. Adding 5000 owes about
	// 5.001, giving 7.
	gm.process(500.0f);
	gm.process(500.0f);
	EXPECT_EQ(gm.getElapsedTime(), 0u) << "exactly 1.0 s owed does not count yet";
	gm.process(500.0f);
	EXPECT_EQ(gm.getElapsedTime(), 1u);
	// 0.5 s was carried: another 0.5 s makes exactly 1.0 again, not yet a minute.
	gm.process(500.0f);
	EXPECT_EQ(gm.getElapsedTime(), 1u);
	gm.process(1.0f);
	EXPECT_EQ(gm.getElapsedTime(), 2u);
	// A long step counts every whole second in it.
	gm.process(5000.0f);
	EXPECT_EQ(gm.getElapsedTime(), 7u);
}

TEST(KXGameManager, CalendarOfGameMinutes)
{
	KXGameManager gm(nullptr);
	// The calendar has 1440 minutes a day and 525600 a year, so 365 days with no leap year.
	// January has 31 days (44640 minutes). Day 59 of a year is March 1, so February has 28 days.
	// The largest unsigned minute lands in year 8171, shown as 14571.
	const struct
	{
		unsigned int minute;
		int year, month, day, hour, min;
		const char* shown;
	} cases[] = {
		{0, 0, 0, 0, 0, 0, "6400-01-01 00:00"},
		{44639, 0, 0, 30, 23, 59, "6400-01-31 23:59"},
		{44640, 0, 1, 0, 0, 0, "6400-02-01 00:00"},
		{364 * 1440, 0, 11, 30, 0, 0, "6400-12-31 00:00"},
		{525599, 0, 11, 30, 23, 59, "6400-12-31 23:59"},
		{525600, 1, 0, 0, 0, 0, "6401-01-01 00:00"},
		{525600 + 59 * 1440 + 13 * 60 + 7, 1, 2, 0, 13, 7, "6401-03-01 13:07"},
		{4294967295u, 8171, 6, 20, 4, 15, "14571-07-21 04:15"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.minute);
		EXPECT_EQ(gm.getYear(c.minute), c.year);
		EXPECT_EQ(gm.getMonth(c.minute), c.month);
		EXPECT_EQ(gm.getDay(c.minute), c.day);
		EXPECT_EQ(gm.getHour(c.minute), c.hour);
		EXPECT_EQ(gm.getMinute(c.minute), c.min);
		EXPECT_EQ(shownDate(gm, c.minute), c.shown);
	}
	// The no-argument forms read the current clock.
	gm.process(61001.0f);
	EXPECT_EQ(gm.getHour(), 1);
	EXPECT_EQ(gm.getMinute(), 1);
	EXPECT_EQ(gm.getDay(), 0);
}

TEST(KXPlayerManager, CreditsStopAtTheLimitsAndRoundTrip)
{
	KXPlayerManager player;
	EXPECT_EQ(player.getCredits(), 10000);
	// A balance may go negative, but adding or subtracting saturates at INT_MAX or INT_MIN instead
	// of overflowing. Subtracting INT_MIN from 0 would exceed INT_MAX, so it stops there.
	player.subtractCredits(10500);
	EXPECT_EQ(player.getCredits(), -500) << "a negative balance stays";
	player.addCredits(200);
	EXPECT_EQ(player.getCredits(), -300);

	player.setCredits(INT_MAX - 5);
	player.addCredits(100);
	EXPECT_EQ(player.getCredits(), INT_MAX);
	player.setCredits(INT_MIN + 5);
	player.subtractCredits(100);
	EXPECT_EQ(player.getCredits(), INT_MIN);
	player.setCredits(0);
	player.subtractCredits(INT_MIN);
	EXPECT_EQ(player.getCredits(), INT_MAX);

	// Credits save as one D_INT element under "credits". Both int extremes and a negative value
	// load back unchanged.
	for (int value : {-123456, 0, INT_MIN, INT_MAX})
	{
		SCOPED_TRACE(value);
		KXPlayerManager saved;
		saved.setCredits(value);
		ObjectBlob record;
		saved.saveState(&record);
		EXPECT_EQ(record.getDataType("credits"), D_INT);
		EXPECT_EQ(record.getDataLength("credits"), 1);
		KXPlayerManager loaded;
		loaded.loadState(&record);
		EXPECT_EQ(loaded.getCredits(), value);
	}
	// Without the item the credits stay as they were.
	ObjectBlob none;
	// The blob has no "credits" item. Any output from loadState is captured and discarded, and the
	// value set before the load must survive.
	testing::internal::CaptureStdout();
	player.setCredits(77);
	player.loadState(&none);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(player.getCredits(), 77);
}
