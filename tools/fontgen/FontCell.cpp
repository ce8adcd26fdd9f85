// FontCell.cpp
#include "FontCell.h"

#include <algorithm>

CFontGlyph makeFontCell(const FontRaster& r, int ascent, int descent)
{
	CFontGlyph g;
	g.code = r.code;
	g.width = r.advance;
	g.height = ascent + descent;
	g.rgba.assign(static_cast<size_t>(g.width) * g.height * 4, 0);
	int left = r.left;
	if (left + r.width > g.width)
	{
		left = g.width - r.width;
	}
	if (left < 0)
	{
		left = 0;
	}
	for (int i = 0; i < r.rows; i++)
	{
		int row = r.top - 1 - i + descent;
		if (row < 0 || row >= g.height)
		{
			continue;
		}
		for (int x = 0; x < r.width; x++)
		{
			int col = left + x;
			if (col < 0 || col >= g.width)
			{
				continue;
			}
			unsigned char* p = &g.rgba[(static_cast<size_t>(row) * g.width + col) * 4];
			p[0] = p[1] = p[2] = 255;
			p[3] = r.coverage[static_cast<size_t>(i) * r.width + x];
		}
	}
	return g;
}
