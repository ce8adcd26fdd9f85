// CFontAtlas.h
// Every glyph of a font packed into one image, as plain data (no GL context).
#pragma once

#include "CFont/CFontFile.h"

#include <array>
#include <vector>

// A font draws a whole string from one texture: this image. Glyphs lie in
// rows, each inside a one-texel border that repeats its opposite edges, so a
// filtered sample at a glyph's edge meets the same neighbours as when the
// glyph was a texture of its own (which wraps round). The image's sides are
// powers of two, which keeps every texture coordinate of a glyph exact.
// Built by CFont when it loads a font file; CFont uploads it.
class CFontAtlas
{
public:
	// Where one glyph lies: its lower-left texel and its size in texels.
	struct Cell
	{
		bool present = false;
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
	};

	// Packs glyphs (a later glyph for a code replaces an earlier one) into an
	// image no wider or taller than maxSide texels. A glyph that cannot fit
	// is left out with a message; when the rows grow taller than maxSide the
	// image is empty and every glyph is left out, with a message.
	void build(const std::vector<CFontGlyph>& glyphs, int maxSide);

	int getWidth() const { return width; }
	int getHeight() const { return height; }
	// RGBA texels, bottom row first; empty when nothing was packed.
	const std::vector<unsigned char>& getPixels() const { return pixels; }
	const Cell& getCell(int code) const { return cells[static_cast<unsigned char>(code)]; }

private:
	// Copies a glyph and its wrapped border into the image at its cell.
	void copyGlyph(const CFontGlyph& g, const Cell& c);

	int width = 0;
	int height = 0;
	std::vector<unsigned char> pixels;
	std::array<Cell, 256> cells;
};
