// FontCellTest.cpp
// The font tool's glyph cells: every bit of a character's ink lands in its
// cell on the shared baseline, whatever its bearings.
#include "tools/fontgen/FontCell.h"

#include <gtest/gtest.h>

namespace
{
// A raster of width × rows pixels of full coverage.
FontRaster solidInk(int left, int width, int top, int rows, int advance)
{
	FontRaster r;
	r.code = 'T';
	r.advance = advance;
	r.left = left;
	r.top = top;
	r.width = width;
	r.rows = rows;
	r.coverage.assign(static_cast<size_t>(width) * rows, 255);
	return r;
}

int alphaAt(const CFontGlyph& g, int col, int row)
{
	return g.rgba[(static_cast<size_t>(row) * g.width + col) * 4 + 3];
}
} // namespace

TEST(FontCell, KeepsAllInkOnTheBaseline)
{
	struct Case
	{
		const char* what;
		int left, width, advance;
		int cellWidth, inkCol; // expected cell width and first inked column
	};
	const Case cases[] = {
		{"ink inside the advance", 1, 3, 6, 6, 1},
		{"ink left of the pen moves in", -1, 4, 4, 4, 0},
		{"ink past the advance moves in", 2, 5, 6, 6, 1},
		{"ink wider than the advance widens the cell", -1, 10, 9, 10, 0},
		{"an underscore two pixels too wide", -1, 9, 7, 9, 0},
		{"a blank space", 0, 0, 4, 4, -1},
	};
	const int ascent = 10, descent = 3;
	for (const Case& c : cases)
	{
		// Ink three rows high standing on the baseline.
		CFontGlyph g = makeFontCell(solidInk(c.left, c.width, 3, 3, c.advance), ascent, descent);
		EXPECT_EQ(g.width, c.cellWidth) << c.what;
		EXPECT_EQ(g.height, ascent + descent) << c.what;
		ASSERT_EQ(g.rgba.size(), static_cast<size_t>(g.width) * g.height * 4) << c.what;
		int inked = 0, firstCol = -1;
		for (int row = 0; row < g.height; row++)
		{
			for (int col = 0; col < g.width; col++)
			{
				if (alphaAt(g, col, row) == 0)
				{
					continue;
				}
				inked++;
				EXPECT_GE(row, descent) << c.what << ": ink below the baseline";
				EXPECT_LT(row, descent + 3) << c.what;
				firstCol = firstCol < 0 || col < firstCol ? col : firstCol;
			}
		}
		EXPECT_EQ(inked, c.width * 3) << c.what << ": ink was cut off";
		EXPECT_EQ(firstCol, c.inkCol) << c.what;
	}
}
