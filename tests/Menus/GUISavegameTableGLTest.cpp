// GUISavegameTableGLTest.cpp
// The save-game list drawn with thumbnails and text, clipped, and tapped
// through the page manager.
#include "GUISavegameTable.h"
#include "GUIScrollGLFixture.h"

namespace
{
// A 600 x 400 list at (20, 40): row 0 is drawn from y 296 and tapped from
// y 298; rows are 140 pixels high.
class GUISavegameTableGLTest : public GUIScrollGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIScrollGLTest::SetUp());
		saves = add(new GUISavegameTable());
		saves->setPos(20, 40);
		saves->setSize(600, 400);
		thumbnail = solidImage(160, 90, 0, 0, 255);
	}
	GUISavegameTable* saves = nullptr; // owned by the page
	VYXGLImage* thumbnail = nullptr;
};
} // namespace

TEST_F(GUISavegameTableGLTest, RowsShowThumbnailAndTextBesideIt)
{
	saves->addItem("Osiwa\n\n6400-01-01 00:00", thumbnail, 3);
	saves->addItem("Second save", nullptr, 5);
	EXPECT_EQ(saves->getLines(0).size(), 2u) << "the empty line vanishes";
	drawFrame();
	// The thumbnail is centred on row 0's height, 20 pixels in.
	RGB mid = pixelAt(20 + 20 + 80, 296 + 70);
	EXPECT_GT(mid.b, 200);
	EXPECT_LT(mid.r, 50);
	// Text starts 210 pixels in, for rows with and without a thumbnail.
	EXPECT_GT(litPixels(230, 296, 300, 140, 200), 0);
	EXPECT_EQ(litPixels(210, 296, 20, 140, 200), 0);
	EXPECT_GT(litPixels(230, 156, 300, 140, 200), 0);
	EXPECT_EQ(litPixels(40, 156, 160, 140, 100), 0) << "no thumbnail drawn for row 1";
}

TEST_F(GUISavegameTableGLTest, RowsAreClippedToTheList)
{
	for (int i = 0; i < 6; i++)
	{
		saves->addItem("Save\nline two", thumbnail, i);
	}
	drawFrame();
	EXPECT_EQ(litPixels(0, 0, WIDTH, 40), 0);
	press(300, 200);
	move(300, 120); // pulled down past the top: row 0 is pushed under the edge
	drawFrame();
	EXPECT_EQ(litPixels(0, 441, WIDTH, HEIGHT - 441), 0);
	EXPECT_EQ(litPixels(0, 0, WIDTH, 40), 0);
	release(300, 120);
	frames(120);
	EXPECT_EQ(saves->getScrollOffset(), 0.0f) << "springs back to the start";
}

TEST_F(GUISavegameTableGLTest, TapSelectsRowsAndTheirIdentifiers)
{
	saves->addItem("First", thumbnail, 30);
	saves->addItem("Second", thumbnail, 0);
	EXPECT_EQ(saves->getSelectedUID(), 0);
	EXPECT_TRUE(tap(300, 350));
	EXPECT_EQ(saves->getSelected(), 0);
	EXPECT_EQ(saves->getSelectedUID(), 30);
	// One pixel above the drawn edge of row 0 is still row 1 for a tap.
	EXPECT_TRUE(tap(300, 297));
	EXPECT_EQ(saves->getSelected(), 1);
	EXPECT_FALSE(tap(300, 60)) << "below the last row";
	EXPECT_EQ(saves->getSelected(), 1);
	EXPECT_EQ(saves->getUID(2), 0);
	saves->clear();
	EXPECT_EQ(saves->getSelected(), -1);
	EXPECT_EQ(saves->getSelectedUID(), 0);
	EXPECT_EQ(saves->getNumItems(), 0);
}
