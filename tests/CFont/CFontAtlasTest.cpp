// CFontAtlasTest.cpp
// Packing glyphs into one image: every glyph whole, apart from the others,
// and glyphs that no texture can hold left out with a message.
#include "CFont/CFontAtlas.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A w x h glyph whose texel (x, y) holds the bytes code, x, y, 255.
CFontGlyph glyph(int code, int w, int h)
{
	CFontGlyph g;
	g.code = code;
	g.width = w;
	g.height = h;
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			g.rgba.insert(g.rgba.end(), {static_cast<unsigned char>(code), static_cast<unsigned char>(x),
										 static_cast<unsigned char>(y), 255});
		}
	}
	return g;
}

const unsigned char* texel(const CFontAtlas& atlas, int x, int y)
{
	return &atlas.getPixels()[(static_cast<size_t>(y) * atlas.getWidth() + x) * 4];
}
} // namespace

TEST(CFontAtlas, GlyphsLieWholeAndApartInAPowerOfTwoImage)
{
	std::vector<CFontGlyph> glyphs;
	for (int code = 32; code < 127; code++)
	{
		glyphs.push_back(glyph(code, 3 + code % 9, 14 + code % 3));
	}
	// A later glyph for a code replaces the earlier; an empty one has no cell.
	glyphs.push_back(glyph('A', 20, 5));
	glyphs.push_back(glyph('B', 0, 14));
	CFontAtlas atlas;
	atlas.build(glyphs, 4096);
	const int w = atlas.getWidth(), h = atlas.getHeight();
	ASSERT_GT(w, 0);
	EXPECT_EQ(w & (w - 1), 0);
	EXPECT_EQ(h & (h - 1), 0);
	EXPECT_FALSE(atlas.getCell('B').present);
	EXPECT_EQ(atlas.getCell('A').width, 20);

	// Each texel of the image belongs to at most one glyph with its border.
	std::vector<int> owner(static_cast<size_t>(w) * h, -1);
	for (int code = 32; code < 127; code++)
	{
		const CFontAtlas::Cell& c = atlas.getCell(code);
		if (code == 'B')
		{
			continue;
		}
		ASSERT_TRUE(c.present) << code;
		ASSERT_GE(c.x, 1);
		ASSERT_GE(c.y, 1);
		ASSERT_LE(c.x + c.width + 1, w);
		ASSERT_LE(c.y + c.height + 1, h);
		for (int y = c.y - 1; y <= c.y + c.height; y++)
		{
			for (int x = c.x - 1; x <= c.x + c.width; x++)
			{
				EXPECT_EQ(owner[static_cast<size_t>(y) * w + x], -1) << code << " over " << owner[y * w + x];
				owner[static_cast<size_t>(y) * w + x] = code;
			}
		}
		// The glyph's own texels, and its border wrapping round to the far edge.
		EXPECT_EQ(texel(atlas, c.x + 1, c.y + 2)[0], code);
		EXPECT_EQ(texel(atlas, c.x + 1, c.y + 2)[1], 1);
		EXPECT_EQ(texel(atlas, c.x + 1, c.y + 2)[2], 2);
		EXPECT_EQ(texel(atlas, c.x - 1, c.y)[1], c.width - 1);
		EXPECT_EQ(texel(atlas, c.x + c.width, c.y)[1], 0);
		EXPECT_EQ(texel(atlas, c.x, c.y - 1)[2], c.height - 1);
		EXPECT_EQ(texel(atlas, c.x, c.y + c.height)[2], 0);
	}
}

TEST(CFontAtlas, GlyphsNoTextureHoldsAreLeftOutWithAMessage)
{
	struct Case
	{
		const char* what;
		std::vector<CFontGlyph> glyphs;
		bool aPacked;
		const char* message;
	};
	const Case cases[] = {
		{"one glyph wider than a texture",
		 {glyph('a', 3, 2), glyph('b', 7, 1)},
		 true,
		 "CFont: glyph 98 of 7 x 1 pixels is too wide for a texture; not drawn\n"},
		{"rows taller than a texture",
		 {glyph('a', 3, 2), glyph('b', 3, 6)},
		 false,
		 "CFont: the glyphs need 12 rows of texels, more than a texture holds; no text drawn\n"},
	};
	for (const Case& c : cases)
	{
		CFontAtlas atlas;
		testing::internal::CaptureStdout();
		atlas.build(c.glyphs, 8);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.what;
		EXPECT_EQ(atlas.getCell('a').present, c.aPacked) << c.what;
		EXPECT_FALSE(atlas.getCell('b').present) << c.what;
		EXPECT_EQ(atlas.getPixels().empty(), !c.aPacked) << c.what;
	}
}
