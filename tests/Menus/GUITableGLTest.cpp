// GUITableGLTest.cpp
// The scrolling table drawn in a real window: rows clipped to the table by
// the depth buffer while dragged past its edges, headers outside the clip,
// the selection highlight, and the slider and power bar.
#include "CFont/CFont.h"
#include "GUIGLTest.h"
#include "GUIPowerBar.h"
#include "GUISlider.h"
#include "GUITable.h"
#include "linuxhelper.h"

#include <memory>
#include <string>

namespace
{
class GUITableGLTest : public GUIGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
		font = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata14.cft").c_str());
		table.setFont(font.get());
		table.setPos(100, 100);
		table.setSize(300, 200);
		table.setNumColumns(2);
	}
	void drawOnly(const GUIWidget& widget)
	{
		drawGUI([&widget] { widget.draw(); });
	}
	std::unique_ptr<CFont> font;
	GUITable table;
};
} // namespace

TEST_F(GUITableGLTest, RowsStayInsideTheTableWhileDraggedPastItsEdges)
{
	table.setHeaders({"Good", "Price"});
	for (int i = 0; i < 20; i++)
	{
		table.addItem({"Antimatter " + std::to_string(i), "1200"}, nullptr);
	}
	drawOnly(table);
	EXPECT_GT(whitePixels(100, 100, 300, 200), 100);
	// The header band (y 268..300) shows the headers.
	EXPECT_GT(whitePixels(100, 270, 300, 30), 10);
	int headerInk = whitePixels(100, 270, 300, 30);

	// Dragged 150 px past the top: rows would reach y 400 without clipping.
	ASSERT_TRUE(table.mouseDown(200, 250, 0));
	ASSERT_TRUE(table.mouseMove(200, 100));
	drawOnly(table);
	EXPECT_EQ(whitePixels(0, 0, WIDTH, 100), 0);
	EXPECT_EQ(whitePixels(0, 300, WIDTH, HEIGHT - 300), 0);
	EXPECT_EQ(whitePixels(100, 270, 300, 30), headerInk); // rows never cover the header

	// Dragged far up: rows scroll under the header band but not out of the table.
	ASSERT_TRUE(table.mouseMove(200, 700));
	drawOnly(table);
	EXPECT_EQ(whitePixels(0, 300, WIDTH, HEIGHT - 300), 0);
	EXPECT_EQ(whitePixels(0, 0, WIDTH, 100), 0);
	EXPECT_GT(whitePixels(100, 100, 300, 160), 50);
}

TEST_F(GUITableGLTest, SelectedRowIsHighlighted)
{
	for (int i = 0; i < 3; i++)
	{
		table.addItem({"Ore", "40"}, nullptr);
	}
	drawOnly(table);
	RGB before = pixelAt(380, 251); // row 1 spans 234..266, off its text
	table.setSelected(1);
	drawOnly(table);
	RGB after = pixelAt(380, 251);
	EXPECT_GT(after.r, before.r + 40);
	EXPECT_NEAR(pixelAt(380, 280).r, before.r, 2); // row 0 unchanged
}

TEST_F(GUITableGLTest, SliderKnobAndPowerBarFollowTheirValues)
{
	GUISlider slider;
	slider.setPos(100, 100);
	slider.setSize(230, 30);
	slider.setValue(0.0f);
	drawOnly(slider);
	RGB knobAtStart = pixelAt(115, 115);
	slider.setValue(1.0f);
	drawOnly(slider);
	EXPECT_GT(pixelAt(115, 115).r, knobAtStart.r + 50); // the bar shows where the knob was
	EXPECT_LT(pixelAt(315, 115).r, 60);                 // the dark knob at the far end

	GUIPowerBar bar;
	bar.setPos(100, 100);
	bar.setSize(208, 20);
	bar.setValue(0.5f);
	drawOnly(bar);
	EXPECT_GT(pixelAt(150, 110).r, 180); // filled half: 100 px from x 104
	EXPECT_LT(pixelAt(250, 110).r, 120);
	bar.setMaxValue(0.0f); // only the base, no NaN-sized bar
	drawOnly(bar);
	EXPECT_LT(pixelAt(150, 110).r, 120);
}
