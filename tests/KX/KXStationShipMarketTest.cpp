// KXStationShipMarketTest.cpp
// The ship dealer's statistics block without a screen: the eleven lines of
// a ship type, and where the block stands above the buttons.
#include "KX/KXStationShipMarket.h"

#include "KX/KXShip.h"
#include "VYX.h"

#include <gtest/gtest.h>

#include <string>

TEST(KXStationShipMarket, ElevenLinesOfTheTypesBaseValues)
{
	VYX scene{640, 480};
	KXShip type;
	testing::internal::CaptureStdout(); // the fixture's missing pictures are reported
	ASSERT_TRUE(type.loadShip(&scene, (std::string(VANTREL_TEST_DATA_DIR) + "/ships/bay.def").c_str()));
	testing::internal::GetCapturedStdout();
	char lines[KXStationShipMarket::NUM_STATS_LINES][128];
	KXStationShipMarket::shipTypeStatsLines(type, lines);
	const char* const want[] = {
		"Engine Output: 10",       "Capacitor Capacity: 1000",
		"Max Velocity: 200 m/s",   "Max Acceleration: 80 m/s^2",
		"Turning Speed: 90 deg/s", "Armor: 100 hp",
		"Shields: 40 hp",          "Cargo Capacity: 0 kg",
		"Weapon Hardpoints: 1",    "Launcher Hardpoints: 0",
		"Module Slots: 2",
	};
	for (int i = 0; i < KXStationShipMarket::NUM_STATS_LINES; i++)
	{
		EXPECT_STREQ(lines[i], want[i]);
	}
}

TEST(KXStationShipMarket, StatisticsBlockStaysAboveTheButtons)
{
	// Fonts of 18 and 22 pixels: lines 22 apart, the first 26 under the name.
	struct Case
	{
		int y, nameY;
	};
	const Case cases[] = {
		{400, 486}, // centred on y as drawn: the last line far above the floor
		{212, 298}, // the last line just on the floor
		{180, 298}, // 720 high: lifted off "Buy Ship" and "Exit"
		{120, 298}, // 480 high: lifted as well
	};
	for (const Case& c : cases)
	{
		const int nameY = KXStationShipMarket::statsNameY(c.y, 18, 22, KXStationShipMarket::LIST_BOTTOM);
		EXPECT_EQ(nameY, c.nameY) << "centred on " << c.y;
		// name line, then F + 8 down to the first line, then ten more lines
		EXPECT_GE(nameY - 26 - 10 * 22, KXStationShipMarket::LIST_BOTTOM) << "centred on " << c.y;
	}
}
