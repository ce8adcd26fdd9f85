// GUIAmountPopupTest.cpp
// The amount popup's bounds and buttons, driven by pointer events.
#include "GUIAmountPopup.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
// Collects every value the popup's click function reports, in order; SetUp empties it so each test
// sees only the answers its own clicks produced.
std::vector<int> answers;

void recordAnswer(int answer)
{
	answers.push_back(answer);
}

// Centres of the default step buttons (30 x 30 squares on the row y = 160).
struct Step
{
	const char* label;
	int x, y;
};
// The gap between "-1" at x 190 and "+1" at x 290 leaves the middle of the row free;
// ButtonsMoveWithTheBox adds 80 to each centre after moving the box to (130, 130).
const Step STEPS[] = {{"0", 85, 175},   {"-100", 120, 175}, {"-10", 155, 175},  {"-1", 190, 175},
					  {"+1", 290, 175}, {"+10", 325, 175},  {"+100", 360, 175}, {"max", 395, 175}};

// An unknown label records a non-fatal failure and falls back to the "0" entry, so the test
// carries on, but it would then click "0".
const Step& step(const std::string& label)
{
	for (const Step& s : STEPS)
	{
		if (label == s.label)
		{
			return s;
		}
	}
	ADD_FAILURE() << "no step " << label;
	return STEPS[0];
}

// A popup at rest over a 640 x 480 context.
class GUIAmountPopupTest : public testing::Test
{
protected:
	void SetUp() override
	{
		answers.clear();
		popup.setSize(640, 480);
		popup.setClickFunc(recordAnswer);
	}
	// The release is sent only if the press was taken, so false can come from either event.
	bool click(int x, int y) { return popup.mouseDown(x, y, 0) && popup.mouseUp(x, y, 0); }
	bool click(const std::string& label) { return click(step(label).x, step(label).y); }
	GUIAmountPopup popup;
};
} // namespace

TEST_F(GUIAmountPopupTest, StepButtonsKeepTheAmountWithinItsBounds)
{
	struct Case
	{
		int min, max, start;
		const char* button;
		int expected;
	};
	// Each case sets bounds, then a start, then clicks once. The last two check that stepping
	// saturates instead of overflowing: INT_MAX - 5 plus 100 stays at INT_MAX.
	const Case cases[] = {
		{0, 100, 95, "+10", 100},
		{0, 100, 5, "-10", 0},
		{0, 100, 50, "+1", 51},
		{0, 100, 50, "-100", 0},
		{0, 100, 50, "+100", 100},
		{0, 100, 50, "max", 100},
		{0, 100, 50, "-1", 49},
		{3, 10, 5, "0", 0},
		{0, 1000, 7, "+100", 107},
		{5, 10, 7, "-10", 5},
		{0, INT_MAX, INT_MAX - 5, "+100", INT_MAX},
		{INT_MIN, 0, INT_MIN + 5, "-100", INT_MIN},
	};
	for (const Case& c : cases)
	{
		popup.setMinAmount(c.min);
		popup.setMaxAmount(c.max);
		popup.setCurrentAmount(c.start);
		ASSERT_EQ(popup.getCurrentAmount(), c.start);
		EXPECT_TRUE(click(c.button));
		EXPECT_EQ(popup.getCurrentAmount(), c.expected) << c.button << " from " << c.start;
		// Widens the bounds again so the previous case's range cannot clamp the next case's bounds
		// or start while they are being set.
		popup.setMinAmount(INT_MIN);
		popup.setMaxAmount(INT_MAX);
	}
	// Step buttons only change the amount; none of them reports an answer.
	EXPECT_TRUE(answers.empty());
}

TEST_F(GUIAmountPopupTest, ZeroIgnoresTheMinimumAndMinusRestoresIt)
{
	popup.setMaxAmount(10);
	popup.setMinAmount(3);
	// Raising the minimum above the current amount pulls the amount up to it: 0 becomes 3.
	EXPECT_EQ(popup.getCurrentAmount(), 3);
	EXPECT_TRUE(click("0"));
	EXPECT_EQ(popup.getCurrentAmount(), 0);
	EXPECT_TRUE(click("-1"));
	EXPECT_EQ(popup.getCurrentAmount(), 3);
}

TEST_F(GUIAmountPopupTest, SettersClampInTheirOrder)
{
	// Trace: max 100 and current 8, then max 5 clamps to 5; min 9 then lifts the amount to 9,
	// above the maximum.
	popup.setMaxAmount(100);
	popup.setCurrentAmount(8);
	popup.setMaxAmount(5);
	EXPECT_EQ(popup.getCurrentAmount(), 5);
	popup.setMinAmount(9);
	EXPECT_EQ(popup.getCurrentAmount(), 9);
	// Minimum above maximum: the maximum wins, for the setter and for "max".
	popup.setCurrentAmount(7);
	EXPECT_EQ(popup.getCurrentAmount(), 5);
	popup.setCurrentAmount(1);
	EXPECT_EQ(popup.getCurrentAmount(), 5);
	EXPECT_TRUE(click("+1"));
	EXPECT_EQ(popup.getCurrentAmount(), 5);
	popup.setMaxAmount(4);
	popup.setCurrentAmount(4);
	EXPECT_TRUE(click("max"));
	EXPECT_EQ(popup.getCurrentAmount(), 4);
}

TEST_F(GUIAmountPopupTest, ReleasesActWhereverThePressBegan)
{
	popup.setMaxAmount(10);
	popup.setCurrentAmount(2);
	// A press on an empty part of the box, released over "+1".
	EXPECT_TRUE(popup.mouseDown(240, 250, 0));
	EXPECT_TRUE(popup.mouseUp(step("+1").x, step("+1").y, 0));
	EXPECT_EQ(popup.getCurrentAmount(), 3);
	// Accept (70, 70) pressed, released on cancel (260, 70).
	EXPECT_TRUE(popup.mouseDown(100, 85, 0));
	EXPECT_TRUE(popup.mouseUp(300, 85, 0));
	EXPECT_TRUE(click(100, 85));
	EXPECT_EQ(answers, (std::vector<int>{0, 1}));
	// Everything on the screen is swallowed; off the widget nothing is.
	EXPECT_TRUE(click(600, 400));
	// x 700 lies past the 640-wide widget.
	EXPECT_FALSE(popup.mouseDown(700, 85, 0));
	EXPECT_FALSE(popup.mouseUp(700, 85, 0));
	EXPECT_EQ(popup.getCurrentAmount(), 3);
}

TEST_F(GUIAmountPopupTest, TickBoxStartsTickedAndWorksOnlyWhileShown)
{
	EXPECT_TRUE(popup.getSendToHoldSelected());
	// Without a font the tick square's corner is (240 - 35/2, 115).
	EXPECT_TRUE(click(238, 130));
	EXPECT_TRUE(popup.getSendToHoldSelected());
	popup.showSendToHold(true);
	EXPECT_TRUE(click(238, 130));
	EXPECT_FALSE(popup.getSendToHoldSelected());
	EXPECT_TRUE(click(238, 130));
	EXPECT_TRUE(popup.getSendToHoldSelected());
}

TEST_F(GUIAmountPopupTest, ButtonsMoveWithTheBox)
{
	popup.setMaxAmount(10);
	popup.setCurrentAmount(5);
	popup.setBoxPos(130, 130);
	EXPECT_TRUE(click("-100")); // the old place is empty now: swallowed, no change
	EXPECT_EQ(popup.getCurrentAmount(), 5);
	EXPECT_TRUE(click(step("+1").x + 80, step("+1").y + 80));
	EXPECT_EQ(popup.getCurrentAmount(), 6);
	EXPECT_TRUE(click(step("max").x + 80, step("max").y + 80));
	EXPECT_EQ(popup.getCurrentAmount(), 10);
	EXPECT_TRUE(click(step("-10").x + 80, step("-10").y + 80));
	EXPECT_EQ(popup.getCurrentAmount(), 0);
	EXPECT_TRUE(answers.empty());
	// The default accept point, shifted by the same 80 as the box.
	EXPECT_TRUE(click(100 + 80, 85 + 80)); // accept
	EXPECT_EQ(answers, (std::vector<int>{1}));
}

TEST_F(GUIAmountPopupTest, SlidesLikeTheAlert)
{
	popup.setPos(0, -480);
	popup.setVisible(false);
	popup.showAlert(true);
	EXPECT_TRUE(popup.isVisible());
	// Six frames of 1000/60 ms bring it to rest, the same count the alert takes.
	for (int frame = 0; frame < 6; frame++)
	{
		popup.process(1000.0f / 60.0f);
	}
	EXPECT_EQ(popup.getPos().y, 0);
	popup.showAlert(false);
	for (int frame = 0; frame < 6; frame++)
	{
		popup.process(1000.0f / 60.0f);
	}
	EXPECT_EQ(popup.getPos().y, -480);
	EXPECT_FALSE(popup.isVisible());
}
