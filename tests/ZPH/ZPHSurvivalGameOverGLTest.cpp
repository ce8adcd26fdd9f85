// ZPHSurvivalGameOverGLTest.cpp
// The game-over scene through its clock: the fade and the credits, the warp
// clouds' stream, the engine lights, the alert and the replay choices; and
// the credits file.
#include "GUIAlert.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXLight.h"
#include "VYXObject.h"
#include "ZPH/ZPHCreditPlayer.h"
#include "ZPH/ZPHSurvivalGameOverManager.h"
#include "support/ArcadeFixture.h"
#include "support/HomeTempDir.h"
#include "support/RenderShots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
class ZPHSurvivalGameOver : public ArcadeFixture
{
protected:
	std::unique_ptr<ZPHSurvivalGameOverManager> make()
	{
		testing::internal::CaptureStdout();
		auto scene = std::make_unique<ZPHSurvivalGameOverManager>();
		output = testing::internal::GetCapturedStdout();
		scene->setClock(clock);
		return scene;
	}
	// Mean brightness of the whole frame, 0 to 255.
	static double frameBrightness()
	{
		std::vector<unsigned char> px = readPixels(0, 0, SIZE, SIZE);
		double sum = 0.0;
		for (unsigned char c : px)
		{
			sum += c;
		}
		return sum / static_cast<double>(px.size());
	}
	std::string output;
};
} // namespace

TEST_F(ZPHSurvivalGameOver, FadeThenCredits)
{
	auto scene = make();
	EXPECT_NE(output.find("Object size = "), std::string::npos) << output;
	ZPHCreditPlayer* credits = scene->getCredits();
	ASSERT_GT(credits->getNumLines(), 10);
	const float start = credits->getOffset();
	EXPECT_LT(start, 0.0f);

	// A first step of one second: the cover falls to 0.8 and is drawn.
	ticks = 1000;
	EXPECT_FALSE(scene->draw());
	EXPECT_NEAR(scene->getFadeInAlpha(), 0.8f, 1e-5f);
	EXPECT_FLOAT_EQ(credits->getOffset(), start);
	const double covered = frameBrightness();
	// Four more seconds take the cover away; the credits have not moved yet.
	for (int i = 1; i <= 4; i++)
	{
		ticks = 1000 + 1000 * i;
		scene->draw();
	}
	EXPECT_LE(scene->getFadeInAlpha(), 1e-5f);
	EXPECT_FLOAT_EQ(credits->getOffset(), start);
	EXPECT_GT(frameBrightness(), covered);
	keepRender("arcade-game-over", SIZE, SIZE);
	// Once a frame begins with the cover gone, they rise 12.5 pixels a second.
	ticks += 100;
	scene->draw();
	ASSERT_EQ(scene->getFadeInAlpha(), 0.0f);
	const float risen = credits->getOffset();
	ticks += 2000;
	scene->draw();
	EXPECT_NEAR(credits->getOffset(), risen + 25.0f, 1e-3f);
}

TEST_F(ZPHSurvivalGameOver, LongFirstStepLiftsTheCoverAtOnceAndTheTunnelStreamsOn)
{
	auto scene = make();
	ticks = 7000;
	scene->draw();
	EXPECT_EQ(scene->getFadeInAlpha(), 0.0f);
	// The clouds move 50 units a second and start again before 60.
	float highest = 0.0f;
	for (int i = 0; i < 200; i++)
	{
		ticks += 50;
		scene->draw();
		highest = std::max(highest, scene->getWarpOffset().x);
		ASSERT_LT(scene->getWarpOffset().x, 60.0f);
		ASSERT_GE(scene->getEngineAlpha(), 0.74f);
		ASSERT_LE(scene->getEngineAlpha(), 1.01f);
	}
	EXPECT_GT(highest, 55.0f);
	// The engine lights sit on the two nozzles, 4 units behind the ship.
	const point3df ship = *scene->getRizOrer()->getPos();
	const point3df a = *scene->getEngineLight(0)->getPos();
	const point3df b = *scene->getEngineLight(1)->getPos();
	EXPECT_NEAR(a.x - ship.x, 4.0f, 1e-4f);
	EXPECT_NEAR(b.x - ship.x, 4.0f, 1e-4f);
	EXPECT_NEAR(distance(a, b), 1.2f, 1e-4f);
}

TEST_F(ZPHSurvivalGameOver, TapShowsTheAlertWhoseButtonsChoose)
{
	const int H = SIZE;
	struct Case
	{
		int y; // of the button, from the top
		int choice;
	};
	// The box is centred; "Play Again" 70 and "Main Menu" 20 pixels above its foot.
	const int boxFoot = H / 2 - 110;
	for (const Case& c : {Case{H - (boxFoot + 85), 1}, Case{H - (boxFoot + 35), 0}})
	{
		auto scene = make();
		ticks = 6000;
		EXPECT_FALSE(scene->draw());
		EXPECT_FALSE(scene->getAlert()->isVisible());
		tap(SIZE / 2, 40);
		EXPECT_FALSE(scene->draw());
		EXPECT_TRUE(scene->getAlert()->isVisible());
		// Let it slide in, then answer.
		for (int i = 0; i < 10; i++)
		{
			ticks += 50;
			EXPECT_FALSE(scene->draw());
		}
		tap(SIZE / 2, c.y);
		EXPECT_TRUE(scene->draw());
		EXPECT_EQ(scene->getReplayOption(), c.choice);
		// The choice holds, and the alert stays up.
		ticks += 50;
		EXPECT_TRUE(scene->draw());
		EXPECT_TRUE(scene->getAlert()->isVisible());
	}
}

TEST(ZPHCreditPlayer, CreditsFile)
{
	HomeTempDir dir;
	struct Case
	{
		std::string text;
		std::vector<std::string> lines;
	};
	const std::string longLine(1500, 'x');
	const Case cases[] = {
		{"# comment\n> note\n", {}},
		{"Pilot\r\n\r\n# note\nEngineer\n", {"Pilot", "", "Engineer"}},
		{"Last line without an end", {"Last line without an end"}},
		{longLine + "\n", {std::string(1023, 'x'), std::string(477, 'x')}},
	};
	for (const Case& c : cases)
	{
		ASSERT_TRUE(dir.write("credits.txt", c.text));
		ZPHCreditPlayer credits(nullptr);
		const int shipped = credits.getNumLines();
		credits.loadCredits(dir.rel("credits.txt").c_str());
		ASSERT_EQ(credits.getNumLines() - shipped, static_cast<int>(c.lines.size())) << c.text.substr(0, 40);
		for (size_t i = 0; i < c.lines.size(); i++)
		{
			EXPECT_EQ(credits.getLine(shipped + static_cast<int>(i)), c.lines[i]);
		}
	}
	// A file that is not there: a message, no lines.
	testing::internal::CaptureStdout();
	ZPHCreditPlayer credits(nullptr);
	const int shipped = credits.getNumLines();
	credits.loadCredits("/no-such-folder/credits.txt");
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(credits.getNumLines(), shipped);
	EXPECT_NE(out.find("Could not open the credits"), std::string::npos);
}
