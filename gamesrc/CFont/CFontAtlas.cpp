// CFontAtlas.cpp
// Packing a font's glyphs into rows of one image, each with a wrapped border.
#include "CFontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Texels of border on each side of a glyph.
const int BORDER = 1;

int powerOfTwoAtLeast(long n)
{
	int p = 1;
	while (p < n && p < (1 << 30))
	{
		p *= 2;
	}
	return p;
}
} // namespace

void CFontAtlas::build(const std::vector<CFontGlyph>& glyphs, int maxSide)
{
	width = 0;
	height = 0;
	pixels.clear();
	cells.fill(Cell());

	// The glyph that each code draws: the last one the file gives for it.
	std::array<const CFontGlyph*, 256> chosen{};
	for (const CFontGlyph& g : glyphs)
	{
		if (g.code >= 0 && g.code < 256)
		{
			const bool hasPixels = g.width > 0 && g.height > 0 &&
								   g.rgba.size() == static_cast<size_t>(g.width) * static_cast<size_t>(g.height) * 4;
			chosen[g.code] = hasPixels ? &g : nullptr;
		}
	}
	long area = 0;
	int widest = 1;
	for (const CFontGlyph* g : chosen)
	{
		if (g && g->width + 2 * BORDER <= maxSide)
		{
			area += static_cast<long>(g->width + 2 * BORDER) * (g->height + 2 * BORDER);
			widest = std::max(widest, g->width + 2 * BORDER);
		}
	}
	width = std::min(
		maxSide, std::max(powerOfTwoAtLeast(widest), powerOfTwoAtLeast(static_cast<long>(std::ceil(std::sqrt(area))))));

	// Rows from the bottom, glyphs left to right in code order.
	int x = 0, y = 0, rowHeight = 0;
	for (int code = 0; code < 256; code++)
	{
		const CFontGlyph* g = chosen[code];
		if (!g)
		{
			continue;
		}
		const int w = g->width + 2 * BORDER;
		const int h = g->height + 2 * BORDER;
		if (w > width)
		{
			std::printf("CFont: glyph %i of %i x %i pixels is too wide for a texture; not drawn\n", code, g->width,
						g->height);
			continue;
		}
		if (x + w > width)
		{
			y += rowHeight;
			x = 0;
			rowHeight = 0;
		}
		cells[code] = {true, x + BORDER, y + BORDER, g->width, g->height};
		x += w;
		rowHeight = std::max(rowHeight, h);
	}
	if (y + rowHeight > maxSide)
	{
		std::printf("CFont: the glyphs need %i rows of texels, more than a texture holds; no text drawn\n",
					y + rowHeight);
		cells.fill(Cell());
		width = 0;
		return;
	}
	height = powerOfTwoAtLeast(std::max(1, y + rowHeight));
	pixels.assign(static_cast<size_t>(width) * height * 4, 0);
	for (int code = 0; code < 256; code++)
	{
		if (cells[code].present)
		{
			copyGlyph(*chosen[code], cells[code]);
		}
	}
}

void CFontAtlas::copyGlyph(const CFontGlyph& g, const Cell& c)
{
	// Border texels take the glyph's texel from the opposite edge.
	for (int ty = -BORDER; ty < g.height + BORDER; ty++)
	{
		const int sy = (ty + g.height) % g.height;
		for (int tx = -BORDER; tx < g.width + BORDER; tx++)
		{
			const int sx = (tx + g.width) % g.width;
			const unsigned char* from = &g.rgba[(static_cast<size_t>(sy) * g.width + sx) * 4];
			unsigned char* to = &pixels[(static_cast<size_t>(c.y + ty) * width + (c.x + tx)) * 4];
			std::memcpy(to, from, 4);
		}
	}
}
