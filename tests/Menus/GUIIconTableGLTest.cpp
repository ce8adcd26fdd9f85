// GUIIconTableGLTest.cpp
// The two icon grids with real icons and the UI font: cell growth, centring,
// taps through the page manager, sections, and clipped drawing.
#include "GUIIconHeaderTable.h"
#include "GUIIconTable.h"
#include "GUIScrollGLFixture.h"

namespace
{
// A 300 x 250 grid at (100, 100), so it spans x 100 .. 400 and y 100 .. 350, with a solid red 64 x
// 64 icon.
class GUIIconTableGLTest : public GUIScrollGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIScrollGLTest::SetUp());
		icon = solidImage(64, 64, 255, 0, 0);
		grid = new GUIIconTable();
		grid->setPos(100, 100);
		grid->setSize(300, 250);
		add(grid);
	}
	int fontHeight() const { return font->fontHeight(); }
	VYXGLImage* icon = nullptr;
	GUIIconTable* grid = nullptr; // owned by the page
};
} // namespace

TEST_F(GUIIconTableGLTest, CellsGrowToTheLargestItemOnly)
{
	grid->addItem(nullptr, "a");
	// 32 is the smallest cell width the grid uses.
	EXPECT_EQ(grid->getCellSize().x, 32) << "a null icon counts as 0 x 0";
	grid->addItem(icon, "a");
	// A 64-pixel icon gives 64 + 16 = 80, the same 16-pixel margin a wide caption gets below.
	EXPECT_EQ(grid->getCellSize().x, 80);
	EXPECT_EQ(grid->getCellSize().y, 64 + 3 * 8 + fontHeight());
	const char* wide = "A very long caption indeed";
	grid->addItem(nullptr, wide);
	EXPECT_EQ(grid->getCellSize().x, font->stringWidth(wide) + 16);
	grid->clear();
	EXPECT_EQ(grid->getCellSize().x, 32);
	EXPECT_EQ(grid->getTotalHeight(), 32);
	// After clear the cell is back to 32, so 300 / 32 = 9 columns.
	EXPECT_EQ(grid->getNumColumns(), 300 / 32);
	EXPECT_EQ(grid->getSelected(), -1);
}

TEST_F(GUIIconTableGLTest, ColumnsFollowTheWidthAndTheGridIsCentred)
{
	grid->addItem(icon, "a");
	grid->addItem(icon, "b");
	int h = grid->getCellSize().y;
	EXPECT_EQ(grid->getNumColumns(), 3);
	// Cells of 80 fit three across, using 240 of the 300 pixels; the 60 left over is split,
	// putting the grid's left edge at 100 + 30.
	EXPECT_EQ(grid->gridLeft(), 130) << "30 pixels in";
	EXPECT_EQ(grid->getTotalHeight(), h);
	grid->addItem(icon, "c");
	EXPECT_EQ(grid->getTotalHeight(), 2 * h) << "a full last row counts one row more";
}

TEST_F(GUIIconTableGLTest, TapSelectsACellButNotInTheRowCutByTheBottom)
{
	for (int i = 0; i < 9; i++)
	{
		grid->addItem(icon, "x");
	}
	int h = grid->getCellSize().y;
	// Rows are counted down from the grid's top edge at y 350; nine items in three columns make
	// three rows.
	int rowTop = 350;
	ASSERT_GE(rowTop - 2 * h, 100) << "rows 0 and 1 must fit for this test";
	ASSERT_LT(rowTop - 3 * h, 100) << "row 2 must be cut by the bottom";
	// x 220 lies in column 1 (210 .. 290) and y in row 1, so the index is 1 * 3 + 1 = 4.
	EXPECT_TRUE(tap(130 + 80 + 10, rowTop - h - 10)); // row 1, column 1
	EXPECT_EQ(grid->getSelected(), 4);
	// y 101 is inside the grid but on the part of row 2 left above its bottom edge; the plain grid
	// refuses it and keeps the selection.
	EXPECT_FALSE(tap(130 + 10, 101)) << "the visible part of the cut row";
	EXPECT_EQ(grid->getSelected(), 4);
	// Deleting the selected item leaves the index on the item moving in.
	grid->deleteItem(4);
	EXPECT_EQ(grid->getSelected(), 4);
	EXPECT_EQ(grid->getNumItems(), 8);
	EXPECT_EQ(grid->getItemText(8), nullptr);
	// Index 8 after the delete and index -1 are both out of range and give null.
	EXPECT_EQ(grid->getItemIcon(-1), nullptr);
}

TEST_F(GUIIconTableGLTest, DrawsIconsInsideAndClipsTheRest)
{
	for (int i = 0; i < 9; i++)
	{
		grid->addItem(icon, "x");
	}
	drawFrame();
	int h = grid->getCellSize().y;
	// Row 0's first icon sits centred above its caption.
	int iconX = 130 + 40 - 32;
	// The caption band, font height plus 16, sits below the icon at the cell's foot (350 - h);
	// iconX + 32 and iconY + 32 give the icon's centre.
	int iconY = 350 - h + fontHeight() + 16;
	RGB c = pixelAt(iconX + 32, iconY + 32);
	EXPECT_GT(c.r, 200);
	EXPECT_LT(c.g, 50);
	// Scrolled up by a drag, row 0 passes the top edge and is cut there.
	press(200, 200);
	move(200, 260);
	drawFrame();
	// After the drag, nothing is lit above the grid's top edge or below its bottom, while red is
	// still drawn inside its rectangle.
	EXPECT_EQ(litPixels(0, 351, WIDTH, HEIGHT - 351), 0);
	EXPECT_EQ(litPixels(0, 0, WIDTH, 99), 0);
	EXPECT_GT(litPixels(100, 100, 300, 250, 200), 0);
}

TEST_F(GUIIconTableGLTest, SectionsHoldTheirItemsAndIdentifiers)
{
	// Hiding the plain grid leaves the sectioned table as the only widget that draws and takes
	// taps.
	grid->setVisible(false);
	auto* table = add(new GUIIconHeaderTable());
	table->setPos(100, 50);
	table->setSize(300, 380);
	table->addHeader("Weapons");
	table->addHeader("Shields");
	table->addItem(0, icon, "Laser", 11);
	table->addItem(1, icon, "Bubble", 22);
	table->addItem(5, icon, "Nowhere", 33);
	EXPECT_EQ(table->getItemID(0, 0), 11);
	// An index past a section's items or a section never added both give -1, and the item for
	// section 5 did not land in section 0.
	EXPECT_EQ(table->getItemID(0, 1), -1);
	EXPECT_EQ(table->getItemID(2, 0), -1);
	// With nothing selected the selected ID reads 0.
	EXPECT_EQ(table->getSelectedID(), 0);
	// Section 1's first row: below both title bands and section 0's row.
	int band = 16 + fontHeight();
	int h = table->getCellSize().y;
	// The table's top edge is 50 + 380 = 430; going down past section 0's title band and row and
	// section 1's band and row gives the bottom of section 1's first row.
	int row = 430 - band - h - band - h;
	EXPECT_TRUE(tap(table->gridLeft() + 10, row + 10));
	EXPECT_EQ(table->getSelectedHeader(), 1);
	EXPECT_EQ(table->getSelectedIdx(), 0);
	EXPECT_EQ(table->getSelectedID(), 22);
	// y 430 - band / 2 is the middle of the first title band.
	EXPECT_FALSE(tap(table->gridLeft() + 10, 430 - band / 2)) << "title bands are never hit";
}

TEST_F(GUIIconTableGLTest, DeleteLowersTheSectionCount)
{
	auto* table = add(new GUIIconHeaderTable());
	table->setPos(100, 50);
	table->setSize(300, 380);
	table->addHeader("Cargo");
	table->addItem(0, icon, "Ore", 1);
	table->addItem(0, icon, "Food", 2);
	table->deleteItem(0, 0);
	EXPECT_EQ(table->getNumItems(0), 1);
	EXPECT_STREQ(table->getItemText(0, 0), "Food");
	table->deleteItem(0, 0);
	// The third delete finds section 0 already empty and leaves its count at 0.
	table->deleteItem(0, 0);
	EXPECT_EQ(table->getNumItems(0), 0);
	EXPECT_EQ(table->getItemText(0, 0), nullptr);
}

TEST_F(GUIIconTableGLTest, ClearSubItemsKeepsTitlesAndDrawsWithoutContentHeight)
{
	grid->setVisible(false);
	auto* table = add(new GUIIconHeaderTable());
	table->setPos(100, 50);
	table->setSize(300, 380);
	table->addHeader("Weapons");
	table->addItem(0, icon, "Laser", 11);
	// Ten pixels below the first title band, inside section 0's only row.
	tap(table->gridLeft() + 10, 430 - 16 - fontHeight() - 10);
	ASSERT_EQ(table->getSelectedID(), 11);
	table->clearSubItems();
	EXPECT_EQ(table->getTotalHeight(), 0);
	// clearSubItems drops the items and the selection (ID 0, section -1) but keeps the one title.
	EXPECT_EQ(table->getSelectedID(), 0);
	EXPECT_EQ(table->getSelectedHeader(), -1);
	EXPECT_EQ(table->getNumHeaders(), 1);
	frames(5);
	drawFrame();
	// The title is still drawn in white at the top of the grid.
	EXPECT_GT(litPixels(100, 430 - 16 - fontHeight(), 300, 16 + fontHeight(), 200), 0);
	// clearAll removes the titles as well.
	table->clearAll();
	EXPECT_EQ(table->getNumHeaders(), 0);
}

TEST_F(GUIIconTableGLTest, RowCutByTheBottomCanBeTappedInTheSectionedGrid)
{
	grid->setVisible(false);
	auto* table = add(new GUIIconHeaderTable());
	table->setPos(100, 100);
	table->setSize(300, 250);
	table->addHeader("All");
	for (int i = 0; i < 9; i++)
	{
		table->addItem(0, icon, "x", 100 + i);
	}
	int band = 16 + fontHeight();
	int h = table->getCellSize().y;
	// The bottom of row 2 below the single title band; the asserts check it crosses the grid's
	// foot at 100 and its top is above 101.
	int cutRow = 350 - band - 3 * h;
	ASSERT_LT(cutRow, 100);
	ASSERT_GT(cutRow + h, 101);
	EXPECT_TRUE(tap(table->gridLeft() + 10, 101));
	// Unlike the plain grid, the sectioned one selects the cut row: index 6 is row 2, column 0.
	EXPECT_EQ(table->getSelectedIdx(), 6);
}
