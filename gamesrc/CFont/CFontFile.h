// CFontFile.h
// The ".cft" bitmap font file as plain data, read without a GL context.
//
// Layout (integers 32-bit little-endian): an 8-byte header that readers do
// not interpret, the glyph count N, then N records of character code, width W,
// height H and W × H RGBA pixels (4 bytes each, the bottom row first, as the
// glyph's image takes them).
#pragma once

#include <vector>

// One glyph cell: its whole advance wide and the font's full height high.
struct CFontGlyph
{
	int code = 0;
	int width = 0;
	int height = 0;
	std::vector<unsigned char> rgba;
};

// Read by CFont when a font is made and written by the font tool.
class CFontFile
{
public:
	// The largest pixel block a glyph may have, in bytes.
	static constexpr int CFT_MAX_GLYPH_BYTES = 65536;

	// Reads the file at path. False, with a message naming the path, when it
	// cannot be opened or breaks off inside a record; the glyphs read before
	// the break are kept. A glyph with a code outside 0 to 255 or a pixel
	// block over CFT_MAX_GLYPH_BYTES is left out with a message.
	bool load(const char* path);
	// Writes the glyphs in order; false (after a message) on failure.
	bool save(const char* path) const;

	void addGlyph(CFontGlyph glyph);
	const std::vector<CFontGlyph>& getGlyphs() const { return glyphs; }

private:
	std::vector<CFontGlyph> glyphs;
};
