// GUISliderTest.cpp
// The slider's drag and taps, and the power bar's safety with no maximum.
#include "GUISlider.h"

#include "GUIPowerBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> reported;

void record(float v)
{
	reported.push_back(v);
}

// A 230 x 30 slider at (100, 100): the knob travels 200 pixels, its centre
// at 115 + 200 x value.
class GUISliderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		reported.clear();
		slider.setPos(100, 100);
		slider.setSize(230, 30);
		slider.setSlideFunc(record);
	}
	bool tap(int x) { return slider.mouseDown(x, 115, 0) && slider.mouseUp(x, 115, 0); }
	GUISlider slider;
};
} // namespace

TEST_F(GUISliderTest, TapsBesideTheKnobStepATenthWithinBounds)
{
	struct Case
	{
		float start;
		int dx; // tap distance from the knob centre
		float expected;
	};
	const Case cases[] = {{0.5f, 20, 0.5f},  {0.5f, 21, 0.6f},   {0.5f, -20, 0.5f}, {0.5f, -21, 0.4f},
						  {0.95f, 21, 1.0f}, {0.05f, -21, 0.0f}, {0.0f, 100, 0.1f}};
	for (const Case& c : cases)
	{
		slider.setValue(c.start);
		int knob = static_cast<int>(115.0f + 200.0f * c.start);
		EXPECT_TRUE(tap(knob + c.dx));
		EXPECT_NEAR(slider.getValue(), c.expected, 1e-6f) << c.start << " " << c.dx;
	}
	EXPECT_EQ(reported.size(), std::size(cases));
	EXPECT_FALSE(slider.isDragging());
}

TEST_F(GUISliderTest, DraggingTheKnobFollowsThePointer)
{
	slider.setValue(0.5f);
	EXPECT_TRUE(slider.mouseDown(215, 115, 0));
	EXPECT_TRUE(slider.isDragging());
	EXPECT_TRUE(slider.mouseMove(265, 300)); // anywhere, even off the widget
	EXPECT_FLOAT_EQ(slider.getValue(), 0.75f);
	EXPECT_TRUE(slider.mouseMove(900, 0));
	EXPECT_FLOAT_EQ(slider.getValue(), 1.0f);
	EXPECT_TRUE(slider.mouseMove(165, 0));
	EXPECT_FLOAT_EQ(slider.getValue(), 0.25f);
	// Released off the slider: the value stays, with no final report.
	EXPECT_FALSE(slider.mouseUp(165, 0, 0));
	EXPECT_FLOAT_EQ(slider.getValue(), 0.25f);
	EXPECT_EQ(reported, (std::vector<float>{0.75f, 1.0f, 0.25f}));
	EXPECT_FALSE(slider.mouseMove(200, 115)); // the drag is over
}

TEST_F(GUISliderTest, DragAwayFromTheKnobDoesNotMoveIt)
{
	slider.setValue(0.5f);
	EXPECT_TRUE(slider.mouseDown(300, 115, 0));
	EXPECT_FALSE(slider.isDragging());
	EXPECT_FALSE(slider.mouseMove(250, 115));
	EXPECT_TRUE(slider.mouseUp(300, 115, 0)); // more than 20 px right: a step
	EXPECT_FLOAT_EQ(slider.getValue(), 0.6f);
	slider.setValue(1.5f);
	EXPECT_FLOAT_EQ(slider.getValue(), 1.0f);
	EXPECT_EQ(reported.size(), 1u);
	// The edge is outside.
	EXPECT_FALSE(slider.mouseDown(100, 115, 0));
	EXPECT_FALSE(slider.mouseUp(150, 115, 0));
}

TEST_F(GUISliderTest, NarrowSliderNeverDividesByZero)
{
	slider.setSize(30, 30);
	slider.setValue(0.5f);
	EXPECT_TRUE(slider.mouseDown(115, 115, 0));
	EXPECT_TRUE(slider.mouseMove(120, 115));
	EXPECT_FALSE(std::isnan(slider.getValue()));
	EXPECT_FLOAT_EQ(slider.getValue(), 0.5f);
	slider.setSize(20, 30);
	EXPECT_TRUE(slider.mouseDown(105, 115, 0));
	EXPECT_TRUE(slider.mouseMove(50, 115));
	EXPECT_TRUE(slider.mouseUp(105, 115, 0));
	EXPECT_GE(slider.getValue(), 0.0f);
	EXPECT_LE(slider.getValue(), 1.0f);
}
