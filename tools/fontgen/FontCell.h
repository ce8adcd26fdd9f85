// FontCell.h
// Turning one rasterised character into a ".cft" glyph cell for the font tool.
#pragma once

#include "CFont/CFontFile.h"

#include <vector>

// One rendered character: its coverage rows top to bottom, where its ink sits
// against the pen (left) and the baseline (top, the rows above it), and its
// advance, all in pixels.
struct FontRaster
{
	int code = 0;
	int advance = 0;
	int left = 0;
	int top = 0;
	int width = 0;
	int rows = 0;
	std::vector<unsigned char> coverage;
};

// The glyph cell: white, the coverage in alpha, ascent + descent high with the
// baseline descent rows from the bottom, rows bottom first. It is the advance
// wide, or as wide as the ink where the ink is wider than the advance (a 'T'
// or '_' that overhangs into its neighbours): cells cannot overlap, so such a
// glyph advances a pixel or two more rather than losing its edge. Ink that
// starts left of the pen or ends past the cell is moved inward; none is cut.
CFontGlyph makeFontCell(const FontRaster& r, int ascent, int descent);
