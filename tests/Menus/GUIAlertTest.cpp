// GUIAlertTest.cpp
// The alert's slide and its buttons, driven frame by frame and by pointer
// events in page coordinates.
#include "GUIAlert.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float FRAME_MS = 1000.0f / 60.0f;
std::vector<int> answers;

void recordAnswer(int answer)
{
	answers.push_back(answer);
}

// An alert as a page sets it up: hidden below a 640 x 480 context, covering it.
class GUIAlertTest : public testing::Test
{
protected:
	void SetUp() override
	{
		answers.clear();
		alert.setSize(640, 480);
		alert.setPos(0, -480);
		alert.setVisible(false);
		alert.setClickFunc(recordAnswer);
	}
	// Frames until the alert stops moving (at most 100).
	int framesUntilStill()
	{
		for (int frame = 1; frame <= 100; frame++)
		{
			int before = alert.getPos().y;
			alert.process(FRAME_MS);
			if (alert.getPos().y == before)
			{
				return frame - 1;
			}
		}
		return -1;
	}
	GUIAlert alert;
};
} // namespace

TEST_F(GUIAlertTest, SlidesInOverSixFramesAndOutAgain)
{
	alert.showAlert(true);
	EXPECT_TRUE(alert.isVisible());
	EXPECT_EQ(alert.getPos().y, -480);
	for (int frame = 1; frame <= 5; frame++)
	{
		alert.process(FRAME_MS);
		EXPECT_LT(alert.getPos().y, 0) << "frame " << frame;
	}
	alert.process(FRAME_MS);
	EXPECT_EQ(alert.getPos().y, 0);
	EXPECT_EQ(alert.getPos().x, 0);

	alert.showAlert(false);
	EXPECT_EQ(framesUntilStill(), 6);
	EXPECT_EQ(alert.getPos().y, -480);
	EXPECT_FALSE(alert.isVisible());
}

TEST_F(GUIAlertTest, RepeatedRequestsDoNotRestartTheSlide)
{
	alert.showAlert(false); // already hidden: nothing happens
	alert.process(FRAME_MS);
	EXPECT_EQ(alert.getPos().y, -480);
	EXPECT_FALSE(alert.isVisible());

	alert.showAlert(true);
	alert.process(FRAME_MS);
	alert.process(FRAME_MS);
	int midway = alert.getPos().y;
	alert.showAlert(true);
	EXPECT_EQ(alert.getPos().y, midway);
	EXPECT_EQ(framesUntilStill(), 4);
	EXPECT_EQ(alert.getPos().y, 0);
}

TEST_F(GUIAlertTest, HidingWhileSlidingInStartsFromTheRestPosition)
{
	alert.showAlert(true);
	alert.process(FRAME_MS);
	alert.showAlert(false);
	alert.process(FRAME_MS);
	EXPECT_EQ(alert.getPos().y, -83);
	EXPECT_EQ(framesUntilStill(), 5);
	EXPECT_FALSE(alert.isVisible());
}

TEST_F(GUIAlertTest, ButtonsAnswerAndEmptyPressesAreSwallowed)
{
	alert.setPos(0, 0);
	alert.setVisible(true);
	// Default box at (50, 50): accept at (70, 120), cancel at (70, 70), 340 x 30.
	EXPECT_TRUE(alert.mouseDown(100, 130, 0));
	EXPECT_TRUE(alert.mouseUp(100, 130, 0));
	EXPECT_TRUE(alert.mouseDown(100, 80, 0));
	EXPECT_TRUE(alert.mouseUp(400, 99, 0));
	// A press on accept released over cancel answers cancel.
	EXPECT_TRUE(alert.mouseDown(100, 130, 0));
	EXPECT_TRUE(alert.mouseUp(100, 80, 0));
	EXPECT_EQ(answers, (std::vector<int>{1, 0, 0}));
	answers.clear();

	// A press outside both buttons is taken; its release is not.
	EXPECT_TRUE(alert.mouseDown(300, 300, 0));
	EXPECT_FALSE(alert.mouseUp(100, 130, 0));
	// A press on a button released elsewhere on the screen: taken, no answer.
	EXPECT_TRUE(alert.mouseDown(100, 130, 0));
	EXPECT_TRUE(alert.mouseUp(600, 400, 0));
	// Released off the widget (its edge counts as off): not taken.
	EXPECT_TRUE(alert.mouseDown(100, 130, 0));
	EXPECT_FALSE(alert.mouseUp(0, 130, 0));
	// A press off the widget is not taken.
	EXPECT_FALSE(alert.mouseDown(700, 130, 0));
	EXPECT_TRUE(answers.empty());
}

TEST_F(GUIAlertTest, ButtonsMoveWithTheBox)
{
	alert.setPos(0, 0);
	alert.setVisible(true);
	alert.setBoxPos(130, 130);
	EXPECT_EQ(alert.getBoxSize().x, 380);
	EXPECT_TRUE(alert.mouseDown(100, 130, 0)); // the old accept place: swallowed only
	EXPECT_FALSE(alert.mouseUp(100, 130, 0));
	EXPECT_TRUE(alert.mouseDown(160, 210, 0)); // accept now at (150, 200)
	EXPECT_TRUE(alert.mouseUp(160, 210, 0));
	EXPECT_TRUE(alert.mouseDown(160, 160, 0)); // cancel now at (150, 150)
	EXPECT_TRUE(alert.mouseUp(160, 160, 0));
	EXPECT_EQ(answers, (std::vector<int>{1, 0}));
}
