// ZPHShipSelectScreenGLTest.cpp
// The fighter selection screen with the built fighters, driven through its
// event queue and clock: the arrows' wrap, the texts and bars, "Launch",
// dropped keys, the fighter's turn, and a ships folder without fighters.
#include "GUILabel.h"
#include "GUIPowerBar.h"
#include "GUITextView.h"
#include "VYX.h"
#include "VYXObject.h"
#include "ZPH/ZPHPlayerShip.h"
#include "ZPH/ZPHShipSelectScreen.h"
#include "ZPH/arcadehelper.h"
#include "support/ArcadeFixture.h"
#include "support/HomeTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
class ZPHShipSelect : public ArcadeFixture
{
protected:
	std::unique_ptr<ZPHShipSelectScreen> make()
	{
		testing::internal::CaptureStdout();
		auto screen = std::make_unique<ZPHShipSelectScreen>();
		output = testing::internal::GetCapturedStdout();
		screen->setClock(clock);
		return screen;
	}
	// Taps, y from the top: the arrows are as high as the description
	// (a quarter of the screen) and stand 10 pixels above its foot.
	void tapRight() { tap(SIZE - 42 + 16, SIZE - (10 + SIZE / 8)); }
	void tapLeft() { tap(10 + 16, SIZE - (10 + SIZE / 8)); }
	void tapLaunch() { tap(SIZE - 74 + 32, 35 - 12); }
	std::string output;
};

std::string metres(float v)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "%.2f m", v);
	return buf;
}
} // namespace

TEST_F(ZPHShipSelect, ArrowsWrapAndShowTheFighter)
{
	auto screen = make();
	ASSERT_EQ(screen->getNumShips(), 3);
	EXPECT_EQ(shipSelectScreen, screen.get());
	for (const char* line : {"Shields = ", "Short Manuf: "})
	{
		EXPECT_NE(output.find(line), std::string::npos) << line;
	}
	struct Step
	{
		bool right;
		int after;
	};
	const Step steps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}};
	for (const Step& s : steps)
	{
		SCOPED_TRACE(testing::Message() << (s.right ? "right" : "left") << " to " << s.after);
		s.right ? tapRight() : tapLeft();
		ticks += 16;
		EXPECT_FALSE(screen->draw());
		ASSERT_EQ(screen->getSelectedShip(), s.after);
		const ZPHPlayerShip* ship = screen->getShip(s.after);
		EXPECT_STREQ(screen->getNameLabel()->getText(), ship->getName());
		EXPECT_STREQ(screen->getManufacturerLabel()->getText(), ship->getShortManufacturer());
		EXPECT_EQ(screen->getLengthLabel()->getText(), metres(ship->getLength()));
		EXPECT_EQ(screen->getWingspanLabel()->getText(), metres(ship->getWingspan()));
		EXPECT_EQ(screen->getDescriptionText()->getText(), ship->getDescription());
		// Only the fighter shown is visible.
		for (int i = 0; i < 3; i++)
		{
			EXPECT_EQ(screen->getShip(i)->getObject()->isVisible(), i == s.after) << i;
		}
		// Each bar compares the fighter with the best of all three.
		EXPECT_FLOAT_EQ(screen->getSpeedBar()->getValue(), ship->getMaxVelocity() / screen->getMaxVelocity());
		EXPECT_FLOAT_EQ(screen->getAccelBar()->getValue(), ship->getMaxAcceleration() / screen->getMaxAccel());
		EXPECT_FLOAT_EQ(screen->getTurnBar()->getValue(), ship->getMaxTurnRate() / screen->getMaxTurnRate());
		EXPECT_FLOAT_EQ(screen->getShieldBar()->getValue(), ship->getMaxShields() / screen->getMaxShield());
		EXPECT_FLOAT_EQ(screen->getArmorBar()->getValue(), ship->getMaxHull() / screen->getMaxHull());
	}
	// The fastest fighter fills the speed bar; the best values are the fighters'.
	float fastest = 0.0f;
	for (int i = 0; i < 3; i++)
	{
		fastest = std::max(fastest, screen->getShip(i)->getMaxVelocity());
	}
	EXPECT_FLOAT_EQ(screen->getMaxVelocity(), fastest);
}

TEST_F(ZPHShipSelect, LaunchEndsTheFrameAndKeysAreDropped)
{
	auto screen = make();
	// Keys and pad buttons are taken off the queue and change nothing.
	pushKey(TQE_KEYDOWN, 275);
	pushKey(TQE_KEYUP, 275);
	pushPadButton(TQE_JOYBUTTONDOWN, 0);
	ticks = 1000;
	EXPECT_FALSE(screen->draw());
	EXPECT_EQ(queue.getNumEvents(), 0);
	EXPECT_EQ(screen->getSelectedShip(), 0);
	// The fighter turns 30 degrees a second and starts again past 360.
	EXPECT_NEAR(screen->getShipAngleY(), 30.0f, 1e-3f);
	ticks += 11500;
	screen->draw();
	EXPECT_NEAR(screen->getShipAngleY(), 15.0f, 1e-3f);
	EXPECT_NEAR(screen->getShip(0)->getObject()->getAngle()->x, 50.0f, 1e-4f);

	tapLaunch();
	ticks += 16;
	EXPECT_TRUE(screen->draw());
	ticks += 16;
	EXPECT_TRUE(screen->draw());
	EXPECT_EQ(screen->getSelectedShip(), 0);
}

TEST_F(ZPHShipSelect, WithoutFightersTheBarsStayEmptyAndLaunchStillEnds)
{
	HomeTempDir empty;
	ASSERT_TRUE(empty.write("notes.txt", "nothing\n"));
	setArcadeShipsFolder(empty.rel("").c_str());
	auto screen = make();
	setArcadeShipsFolder(nullptr);
	EXPECT_EQ(screen->getNumShips(), 0);
	EXPECT_EQ(screen->getSpeedBar()->getValue(), 0.0f);
	EXPECT_EQ(screen->getArmorBar()->getValue(), 0.0f);
	EXPECT_EQ(screen->getMaxVelocity(), 0.0f);
	tapRight();
	tapLeft();
	ticks = 500;
	EXPECT_FALSE(screen->draw());
	EXPECT_EQ(screen->getSelectedShip(), 0);
	tapLaunch();
	ticks += 16;
	EXPECT_TRUE(screen->draw());
}
