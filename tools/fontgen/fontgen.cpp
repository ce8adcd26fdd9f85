// fontgen.cpp
// Build-time tool: rasterises a scalable font with FreeType into a ".cft"
// bitmap font for CFont.
//
//   vantrel_fontgen <out.cft> <pixel size> <font file> [<fallback font file>...]
//
// Every printable ASCII character (32 to 126) becomes one anti-aliased glyph
// cell, white with the coverage in alpha. All cells share the font's full
// height with the baseline on the same row, and each is as wide as the
// character's advance (or its ink, where that is wider), so CFont can place
// cells side by side on one bottom line. A character the font lacks is taken
// from the first fallback that has it.
#include "CFont/CFontFile.h"
#include "FontCell.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
const int FIRST_CHAR = 32;
const int LAST_CHAR = 126;

bool renderChar(const std::vector<FT_Face>& faces, int code, FontRaster& r)
{
	for (FT_Face face : faces)
	{
		FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
		if (index == 0 && code != ' ')
		{
			continue;
		}
		if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
		{
			continue;
		}
		FT_GlyphSlot slot = face->glyph;
		const FT_Bitmap& bm = slot->bitmap;
		r.code = code;
		r.advance = static_cast<int>((slot->advance.x + 32) >> 6);
		r.left = slot->bitmap_left;
		r.top = slot->bitmap_top;
		r.width = static_cast<int>(bm.width);
		r.rows = static_cast<int>(bm.rows);
		r.coverage.assign(static_cast<size_t>(r.width) * r.rows, 0);
		for (int y = 0; y < r.rows; y++)
		{
			for (int x = 0; x < r.width; x++)
			{
				r.coverage[static_cast<size_t>(y) * r.width + x] = bm.buffer[y * bm.pitch + x];
			}
		}
		return true;
	}
	return false;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 4)
	{
		std::fprintf(stderr, "usage: %s <out.cft> <pixel size> <font file> [<fallback font file>...]\n", argv[0]);
		return 2;
	}
	const char* outPath = argv[1];
	int size = std::atoi(argv[2]);
	if (size <= 0)
	{
		std::fprintf(stderr, "fontgen: bad pixel size %s\n", argv[2]);
		return 2;
	}
	FT_Library library;
	if (FT_Init_FreeType(&library) != 0)
	{
		std::fprintf(stderr, "fontgen: FreeType did not start\n");
		return 1;
	}
	std::vector<FT_Face> faces;
	for (int i = 3; i < argc; i++)
	{
		FT_Face face;
		if (FT_New_Face(library, argv[i], 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, size) != 0)
		{
			std::fprintf(stderr, "fontgen: could not load %s at %i pixels\n", argv[i], size);
			return 1;
		}
		faces.push_back(face);
	}

	// The cell height covers the font's own ascent and descent and any ink
	// that reaches past them, so no glyph is cut.
	int ascent = static_cast<int>((faces[0]->size->metrics.ascender + 63) >> 6);
	int descent = static_cast<int>((-faces[0]->size->metrics.descender + 63) >> 6);
	std::vector<FontRaster> rasters;
	for (int code = FIRST_CHAR; code <= LAST_CHAR; code++)
	{
		FontRaster r;
		if (!renderChar(faces, code, r))
		{
			std::fprintf(stderr, "fontgen: no font has character %i ('%c')\n", code, code);
			return 1;
		}
		ascent = std::max(ascent, r.top);
		descent = std::max(descent, r.rows - r.top);
		rasters.push_back(std::move(r));
	}

	CFontFile font;
	for (const FontRaster& r : rasters)
	{
		font.addGlyph(makeFontCell(r, ascent, descent));
	}
	for (FT_Face face : faces)
	{
		FT_Done_Face(face);
	}
	FT_Done_FreeType(library);
	if (!font.save(outPath))
	{
		return 1;
	}
	std::printf("fontgen: %s: %zu glyphs, %i pixels high (baseline %i from the bottom)\n", outPath,
				font.getGlyphs().size(), ascent + descent, descent);
	return 0;
}
