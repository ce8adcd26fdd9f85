// GUITableScrollGLTest.cpp
// The table's kinetic scroll seen on screen: drags, flings, spring-back and
// taps arriving through the page manager as the game's pointer events do.
#include "GUIScrollGLFixture.h"
#include "GUITable.h"

#include <string>

namespace
{
int clicks = 0;

void countClick()
{
	clicks++;
}

// A 300 x 200 table at (100, 50) of 20 rows, each with a 32 x 32 icon: red for
// row 0, green for the others. Row 0's icon fills x 106 .. 138, y 216 .. 248
// at rest; the view is 196 pixels high, so the rows scroll up to 444 pixels.
class GUITableScrollGLTest : public GUIScrollGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIScrollGLTest::SetUp());
		clicks = 0;
		VYXGLImage* red = solidImage(32, 32, 255, 0, 0);
		VYXGLImage* green = solidImage(32, 32, 0, 255, 0);
		table = add(new GUITable());
		table->setPos(100, 50);
		table->setSize(300, 200);
		table->setClickFunc(countClick);
		table->setNumColumns(1);
		for (int i = 0; i < 20; i++)
		{
			table->addItem({"Row " + std::to_string(i)}, i == 0 ? red : green);
		}
	}
	// Drags from (200, fromY) to (200, toY), holding still before letting go
	// when hold is set, so that the list does not coast.
	void drag(int fromY, int toY, bool hold)
	{
		press(200, fromY);
		move(200, (fromY + toY) / 2);
		move(200, toY);
		if (hold)
		{
			frames(8);
		}
		release(200, toY);
	}
	GUITable* table = nullptr; // owned by the page
};
} // namespace

TEST_F(GUITableScrollGLTest, DragMovesTheDrawnRows)
{
	drawFrame();
	EXPECT_GT(pixelAt(120, 230).r, 200) << "row 0's icon at rest";
	drag(100, 132, true);
	EXPECT_FLOAT_EQ(table->getScrollOffset(), 32.0f);
	frames(5);
	drawFrame();
	RGB moved = pixelAt(120, 230);
	EXPECT_GT(moved.g, 200) << "row 1 has taken row 0's place";
	EXPECT_LT(moved.r, 50);
	EXPECT_EQ(clicks, 0) << "a drag is no tap";
}

TEST_F(GUITableScrollGLTest, FlingCoastsSlowsAndStops)
{
	drag(60, 160, false);
	float released = table->getScrollOffset();
	frames(10);
	float early = table->getScrollOffset() - released;
	EXPECT_GT(early, 0.0f) << "the list coasts on after the release";
	frames(10);
	float later = table->getScrollOffset() - released - early;
	EXPECT_LT(later, early) << "and slows";
	frames(600);
	float rest = table->getScrollOffset();
	frames(30);
	EXPECT_EQ(table->getScrollOffset(), rest) << "and stops";
	EXPECT_LE(rest, 444.0f);
}

TEST_F(GUITableScrollGLTest, PulledPastEitherEndSpringsBack)
{
	drag(200, 120, true); // 80 pixels past the top
	EXPECT_FLOAT_EQ(table->getScrollOffset(), -80.0f);
	frames(60);
	EXPECT_EQ(table->getScrollOffset(), 0.0f);
	drawFrame();
	EXPECT_GT(pixelAt(120, 230).r, 200) << "row 0 back in its place";
	for (int i = 0; i < 20; i++)
	{
		wheel(200, 150, -1); // one row down per step, far past the end
	}
	frames(120);
	EXPECT_EQ(table->getScrollOffset(), 444.0f);
}

TEST_F(GUITableScrollGLTest, TapSelectsTheRowAndCallsBackOnlyForItsOwnPress)
{
	// Row 2 spans y 152 .. 184.
	EXPECT_TRUE(tap(250, 170));
	EXPECT_EQ(table->getSelected(), 2);
	EXPECT_EQ(clicks, 1);
	EXPECT_FALSE(press(50, 200)) << "outside the table";
	EXPECT_FALSE(release(250, 120)) << "a release whose press began elsewhere";
	EXPECT_EQ(table->getSelected(), 2);
	EXPECT_EQ(clicks, 1);
	drawFrame();
	RGB highlight = pixelAt(300, 160);
	RGB plain = pixelAt(300, 140);
	EXPECT_GT(highlight.r, plain.r + 40) << "the selected row is highlighted";
}
