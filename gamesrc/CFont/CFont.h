// CFont.h
// Bitmap fonts: every character's image in one texture, with colour tags.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class VYXTexture;

// All text on screen is drawn with a CFont read from a ".cft" file (see
// CFontFile). The six UI fonts are made and owned by the configuration; other
// users may make their own. Made and drawn on the main thread with the GL
// context current (the glyphs become one texture).
//
// Characters, taken as signed bytes: codes 32 to 126 draw their glyph and
// advance by its width (nothing, and no advance, when the font lacks it);
// control characters, 127 and every byte of 128 or more draw nothing and
// advance by the width of the space.
//
// Fancy text may hold colour tags "{cR,G,B}" (components 0 to 1; a tag with
// fewer numbers changes only those it gives, an empty number reads 0, more
// than three are ignored). Tags are not drawn and do not move the pen; a tag
// text not starting with 'c' is skipped without effect, and a '{' without a
// '}' within 255 characters is drawn as itself. Fancy text starts white.
//
// Positions are pixels of the 2D overlay: each glyph's bottom-left corner is
// put at (pen, y), so glyphs share their bottom line. A string is one draw
// call from the font's texture, which is bound for it and unbound (texture 0)
// after; the GL colour is left at the last glyph's, as a glyph drawn alone
// would leave it, and the texture-coordinate array enabled.
class CFont
{
public:
	// Reads the font file at path. A file that cannot be read leaves a font
	// with no glyphs (height 0, every width 0) that draws nothing.
	explicit CFont(const char* path);
	virtual ~CFont();

	CFont(const CFont&) = delete;
	CFont& operator=(const CFont&) = delete;

	// The tallest glyph of the file, in pixels.
	int fontHeight() const { return height; }
	// Width of str drawn plainly: tag characters count as text.
	int stringWidth(const char* str) const;

	// Plain text (tags drawn as text) from (x, y) in one colour.
	void drawStringColor(const char* str, int x, int y, float r, float g, float b) const;
	void drawStringColor(const char* str, int x, int y, float r, float g, float b, float a) const;

	// Fancy text in the tags' colours, alpha 1 or a.
	void drawFancyString(const char* str, int x, int y) const;
	void drawFancyStringAlpha(const char* str, int x, int y, float a) const;
	// Tags are skipped but every glyph is drawn in (r, g, b), alpha 1.
	void drawFancyStringColor(const char* str, int x, int y, float r, float g, float b) const;
	// The common form: the given colour when useColor, else the tags' colours.
	void drawFancyString(const char* str, int x, int y, bool useColor, float r, float g, float b, float a) const;

	// Word wrap: when s is wider than width, cuts s to its first line (at the
	// last space that still fits, or inside a word that alone is too wide) and
	// returns the rest, without the space it broke at; returns an empty string
	// and leaves s alone when s fits. Call again on the rest for the next line.
	std::string fitStr(std::string& s, int width) const;

	// One glyph of fancy text as it will be drawn: its code, the pen position
	// of its left edge and the colour from the tags.
	struct Placement
	{
		int code;
		int x;
		float r, g, b;
	};
	// Where the visible glyphs of fancy text starting at pen x go.
	std::vector<Placement> layoutFancyString(const char* str, int x) const;

private:
	// The pen advance of one byte of text (see the class comment).
	int advance(char c) const;
	bool isDrawn(char c) const;
	// Calls visit(code, pen, r, g, b) for each visible glyph of fancy text.
	template <typename Visit> void walkFancyString(const char* str, int x, Visit&& visit) const;
	// Adds glyph code's quad at (x, y) to the string being gathered; false
	// for a glyph without pixels, which adds nothing.
	bool addGlyph(int code, int x, int y) const;
	// Draws the gathered quads, each glyph in its own colour when perGlyph,
	// else all in the string's colour.
	void drawGathered(bool perGlyph) const;

	int height = 0;
	// Which codes the file gives a glyph for, and their widths.
	std::array<bool, 256> hasGlyph{};
	std::array<int, 256> glyphWidth{};
	// Texture coordinates of each glyph's corners (left, bottom, right, top);
	// a glyph without pixels has none.
	struct TexRect
	{
		bool present = false;
		float s0, t0, s1, t1;
		int width, height;
	};
	std::array<TexRect, 256> texRects{};
	std::unique_ptr<VYXTexture> texture;
};
