// FontCell.cpp
#include "FontCell.h"

#include <algorithm>

// Copies one glyph's coverage into a zeroed white cell, clamping its left offset into the cell and
// flipping rows so row 0 is the bottom; with top 10 and descent 3, coverage row 0 lands on cell
// row 12.
CFontGlyph makeFontCell(const FontRaster& r, int ascent, int descent)
{
	CFontGlyph g;
	g.code = r.code;
	g.width = std::max(r.advance, r.width);
	g.height = ascent + descent;
	g.rgba.assign(static_cast<size_t>(g.width) * g.height * 4, 0);
	int left = std::min(std::max(r.left, 0), g.width - r.width);
	for (int i = 0; i < r.rows; i++)
	{
		int row = r.top - 1 - i + descent;
		if (row < 0 || row >= g.height)
		{
			continue;
		}
		for (int x = 0; x < r.width; x++)
		{
			unsigned char* p = &g.rgba[(static_cast<size_t>(row) * g.width + left + x) * 4];
			p[0] = p[1] = p[2] = 255;
			p[3] = r.coverage[static_cast<size_t>(i) * r.width + x];
		}
	}
	return g;
}
