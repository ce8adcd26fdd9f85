// CFontGLTest.cpp
// Bitmap fonts drawn in a real window: the built UI fonts, colour tags read
// back as pixels, measuring and word wrap.
#include "CFont/CFont.h"
#include "CFont/CFontFile.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"
#include "support/Overlay2DTest.h"
#include "support/TempDir.h"

#include <GL/gl.h>

#include <array>
#include <memory>
#include <string>

namespace
{
const char* NORMAL_FONT = "/assets/fonts/armata/armata14.cft";

class CFontTest : public Overlay2DTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Overlay2DTest::SetUp());
		font = std::make_unique<CFont>(loadFromHomeDir(NORMAL_FONT).c_str());
	}

	std::unique_ptr<CFont> font;
};

// What a strip of the screen shows: the x extent of anything drawn and how
// many pixels are strongly red, green, blue or white.
struct Ink
{
	int minX = 1 << 30;
	int maxX = -1;
	int red = 0, green = 0, blue = 0, white = 0;
};

Ink inkIn(int x, int y, int w, int h)
{
	Ink ink;
	std::vector<unsigned char> px = readPixels(x, y, w, h);
	for (int row = 0; row < h; row++)
	{
		for (int col = 0; col < w; col++)
		{
			const unsigned char* p = &px[(static_cast<size_t>(row) * w + col) * 3];
			if (p[0] + p[1] + p[2] < 60)
			{
				continue;
			}
			ink.minX = std::min(ink.minX, x + col);
			ink.maxX = std::max(ink.maxX, x + col);
			int r = p[0], g = p[1], b = p[2];
			ink.red += (r > 120 && g < 30 && b < 30);
			ink.green += (g > 120 && r < 30 && b < 30);
			ink.blue += (b > 120 && r < 30 && g < 30);
			ink.white += (r > 120 && g > 120 && b > 120);
		}
	}
	return ink;
}
} // namespace

TEST_F(CFontTest, EveryUIFontLoadsAndDrawsText)
{
	const char* fonts[] = {"/assets/fonts/grande14.cft",        "/assets/fonts/bebas26.cft",
						   "/assets/fonts/armata/armata12.cft", "/assets/fonts/armata/armata14.cft",
						   "/assets/fonts/armata/armata16.cft", "/assets/fonts/steelfish26.cft"};
	const int sizes[] = {14, 26, 12, 14, 16, 26};
	int y = 10;
	for (int i = 0; i < 6; i++)
	{
		CFont f(loadFromHomeDir(fonts[i]).c_str());
		EXPECT_GE(f.fontHeight(), sizes[i]) << fonts[i];
		EXPECT_LT(f.fontHeight(), sizes[i] * 2) << fonts[i];
		const char* text = "Vantrel 0.2.2 - Osiwa";
		f.drawStringColor(text, 10, y, 1, 1, 1);
		Ink ink = inkIn(0, y, WIDTH, f.fontHeight());
		EXPECT_GT(ink.white, 20) << fonts[i];
		EXPECT_GE(ink.minX, 10) << fonts[i];
		EXPECT_LT(ink.maxX, 10 + f.stringWidth(text)) << fonts[i];
		EXPECT_GT(ink.maxX, 10 + f.stringWidth(text) * 3 / 4) << fonts[i];
		y += f.fontHeight() + 4;
	}
}

// A string is one draw from the font's shared texture. It puts exactly the
// pixels that its glyphs put when each is an image of its own, drawn one by
// one, over a coloured background, at whole and fractional positions.
TEST_F(CFontTest, StringsDrawTheSamePixelsAsTheirGlyphsOneByOne)
{
	const char* fonts[] = {"/assets/fonts/grande14.cft",        "/assets/fonts/bebas26.cft",
						   "/assets/fonts/armata/armata12.cft", "/assets/fonts/armata/armata14.cft",
						   "/assets/fonts/armata/armata16.cft", "/assets/fonts/steelfish26.cft"};
	const color corners[4] = {
		{0.9f, 0.2f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.3f, 1.0f}, {0.2f, 0.3f, 0.9f, 1.0f}, {0.7f, 0.7f, 0.1f, 1.0f}};
	std::string printable;
	for (char c = 32; c <= 126; c++)
	{
		printable += c;
	}
	const std::string lines[3] = {printable.substr(0, 32),
								  "{c0,1,0.5}" + printable.substr(32, 20) + "{c1,0.3}" + printable.substr(52, 12),
								  printable.substr(64) + "\t\xC8{"};
	for (const char* path : fonts)
	{
		const std::string file = loadFromHomeDir(path);
		CFont font(file.c_str());
		CFontFile glyphFile;
		ASSERT_TRUE(glyphFile.load(file.c_str())) << path;
		std::array<std::unique_ptr<VYXGLImage>, 256> glyphs;
		for (const CFontGlyph& g : glyphFile.getGlyphs())
		{
			glyphs[g.code] = std::make_unique<VYXGLImage>();
			glyphs[g.code]->loadRGBAData(g.rgba.data(), g.width, g.height);
		}
		auto draw = [&](float dx, float dy, bool oneByOne)
		{
			glLoadIdentity();
			glBindTexture(GL_TEXTURE_2D, 0);
			drawRectangle(0, 0, WIDTH, 100, corners);
			glLoadIdentity();
			glTranslatef(dx, dy, 0.0f);
			for (int i = 0; i < 3; i++)
			{
				const int y = 4 + 32 * i;
				if (!oneByOne)
				{
					// Plain text in one colour, fancy text in its tags' colours.
					if (i == 0)
					{
						font.drawStringColor(lines[i].c_str(), 3, y, 1.0f, 0.5f, 0.25f, 0.75f);
					}
					else
					{
						font.drawFancyStringAlpha(lines[i].c_str(), 3, y, 0.8f);
					}
					continue;
				}
				for (const CFont::Placement& p : font.layoutFancyString(lines[i].c_str(), 3))
				{
					glyphs[p.code]->setPos(p.x, y);
					if (i == 0)
					{
						glyphs[p.code]->drawColor(1.0f, 0.5f, 0.25f, 0.75f);
					}
					else
					{
						glyphs[p.code]->drawColor(p.r, p.g, p.b, 0.8f);
					}
				}
			}
			return readPixels(0, 0, WIDTH, 100);
		};
		for (const point2df at : {point2df{0.0f, 0.0f}, point2df{0.25f, 0.5f}, point2df{-0.375f, 0.75f}})
		{
			EXPECT_TRUE(draw(at.x, at.y, false) == draw(at.x, at.y, true)) << path << " at " << at.x << ", " << at.y;
		}
	}
}

TEST_F(CFontTest, ColourTagsColourTheTextAndAreNotDrawn)
{
	const char* tagged = "{c0,1,0}HHHH{c0,0,1}HHHH";
	font->drawFancyString(tagged, 20, 100);
	int tagWidth = font->stringWidth("{c0,1,0}") + font->stringWidth("{c0,0,1}");
	EXPECT_EQ(font->stringWidth(tagged), font->stringWidth("HHHHHHHH") + tagWidth);

	int half = font->stringWidth("HHHH");
	Ink first = inkIn(20, 100, half, font->fontHeight());
	Ink second = inkIn(20 + half, 100, half, font->fontHeight());
	EXPECT_GT(first.green, 20);
	EXPECT_EQ(first.red + first.blue + first.white, 0);
	EXPECT_GT(second.blue, 20);
	EXPECT_EQ(second.red + second.green + second.white, 0);
	// Nothing beyond the eight letters: the tags' own characters are not drawn.
	Ink whole = inkIn(0, 100, WIDTH, font->fontHeight());
	EXPECT_GE(whole.minX, 20);
	EXPECT_LT(whole.maxX, 20 + 2 * half);
}

TEST_F(CFontTest, TagForms)
{
	struct Case
	{
		const char* text;
		int red, green, blue, white;
	};
	const Case cases[] = {
		{"{c1,0,0}{c0,0,1}HH", 0, 0, 1, 0}, // the second of two tags wins
		{"{c1,0,0,1}HH", 1, 0, 0, 0},       // a fourth number is ignored
		{"{c0}HH", 0, 0, 0, 0},             // changes red alone: cyan is none of these
		{"{c,1,0}HH", 0, 1, 0, 0},          // an empty number reads 0
		{"{x1,0,0}HH", 0, 0, 0, 1},         // not a colour tag: no effect
		{"HH", 0, 0, 0, 1},                 // fancy text starts white
	};
	for (const Case& c : cases)
	{
		glClear(GL_COLOR_BUFFER_BIT);
		font->drawFancyString(c.text, 10, 10);
		Ink ink = inkIn(0, 10, 200, font->fontHeight());
		EXPECT_EQ(ink.red > 10, c.red == 1) << c.text;
		EXPECT_EQ(ink.green > 10, c.green == 1) << c.text;
		EXPECT_EQ(ink.blue > 10, c.blue == 1) << c.text;
		EXPECT_EQ(ink.white > 10, c.white == 1) << c.text;
		EXPECT_GT(ink.maxX, 10) << c.text;
		EXPECT_LT(ink.maxX, 10 + font->stringWidth("HH")) << c.text;
	}
}

TEST_F(CFontTest, ColourFormsAndAlpha)
{
	font->drawFancyStringColor("{c0,1,0}HHH", 10, 10, 1, 0, 0);
	Ink red = inkIn(0, 10, 200, font->fontHeight());
	EXPECT_GT(red.red, 10);
	EXPECT_EQ(red.green, 0);
	EXPECT_LT(red.maxX, 10 + font->stringWidth("HHH"));

	font->drawStringColor("{c0,1,0}", 10, 50, 0, 0, 1);
	Ink plain = inkIn(0, 50, 300, font->fontHeight());
	EXPECT_GT(plain.maxX, 10 + font->stringWidth("{c0,1,") - 1) << "plain text draws tags as text";

	font->drawFancyStringAlpha("{c1,1,1}HHH", 10, 100, 0.25f);
	Ink faint = inkIn(0, 100, 200, font->fontHeight());
	EXPECT_EQ(faint.white, 0);
	EXPECT_GT(faint.maxX, 10);
}

TEST_F(CFontTest, LayoutOfBlanksAndUnclosedBraces)
{
	int space = font->stringWidth(" ");
	int h = font->stringWidth("H");
	ASSERT_GT(space, 0);
	std::vector<CFont::Placement> tab = font->layoutFancyString("H\tH\xC8H", 5);
	ASSERT_EQ(tab.size(), 3u);
	EXPECT_EQ(tab[1].x, 5 + h + space);
	EXPECT_EQ(tab[2].x, 5 + 2 * h + 2 * space);
	EXPECT_EQ(font->stringWidth("\t\xC8"), 2 * space);

	std::vector<CFont::Placement> brace = font->layoutFancyString("{abc", 0);
	ASSERT_EQ(brace.size(), 4u);
	EXPECT_EQ(brace[0].code, '{');

	// A tag is recognised anywhere in a long string, and long fancy strings draw whole.
	std::string longText(2000, 'i');
	longText += "{c1,0,0}H";
	std::vector<CFont::Placement> all = font->layoutFancyString(longText.c_str(), 0);
	ASSERT_EQ(all.size(), 2001u);
	EXPECT_EQ(all.back().r, 1.0f);
	EXPECT_EQ(all.back().g, 0.0f);
	font->drawFancyString(longText.c_str(), 0, 10);
}

TEST_F(CFontTest, FitStrWrapsAtSpacesAndInsideLongWords)
{
	std::string fits = "short line";
	EXPECT_EQ(font->fitStr(fits, 1000), "");
	EXPECT_EQ(fits, "short line");
	// A line narrower than nothing: an empty text has nothing to cut.
	std::string empty;
	EXPECT_EQ(font->fitStr(empty, -1), "");
	EXPECT_EQ(empty, "");

	std::string two = "alpha omega";
	std::string rest = font->fitStr(two, font->stringWidth("alpha om"));
	EXPECT_EQ(two, "alpha");
	EXPECT_EQ(rest, "omega");

	// A word wider than the line is broken inside, losing no character.
	std::string longWord = "Antimatter";
	int width = font->stringWidth("Anti");
	rest = font->fitStr(longWord, width);
	EXPECT_EQ(longWord + rest, "Antimatter");
	EXPECT_FALSE(longWord.empty());
	EXPECT_LE(font->stringWidth(longWord.c_str()), width);

	// Wrapping a paragraph: every line fits and the words come back in order.
	std::string text = "Deliver twelve units of Antimatter to the station orbiting Osiwa IV before the deadline";
	std::string line = text;
	std::string joined;
	int lines = 0;
	for (;;)
	{
		std::string next = font->fitStr(line, 150);
		EXPECT_LE(font->stringWidth(line.c_str()), 150) << line;
		joined += (lines ? " " : "") + line;
		lines++;
		if (next.empty() || lines > 20)
		{
			break;
		}
		line = next;
	}
	EXPECT_EQ(joined, text);
	EXPECT_GT(lines, 2);
}

TEST_F(CFontTest, BrokenOrMissingFontsDrawNothing)
{
	TempDir dir;
	CFont missing(dir.path("none.cft").c_str());
	EXPECT_EQ(missing.fontHeight(), 0);
	EXPECT_EQ(missing.stringWidth("Hello"), 0);
	std::string s = "Hello world";
	missing.drawFancyString("Hello {c1,0,0}world", 10, 10);
	missing.drawStringColor("Hello", 10, 10, 1, 1, 1);
	EXPECT_EQ(inkIn(0, 0, 100, 40).maxX, -1);

	// A glyph 12 wide and 0 high is loaded with a warning naming the file; it
	// moves the pen, draws nothing, and the glyphs after it keep their colours.
	CFontFile file;
	CFontGlyph flat;
	flat.code = 'a';
	flat.width = 12;
	flat.height = 0;
	file.addGlyph(flat);
	CFontGlyph block;
	block.code = 'b';
	block.width = 4;
	block.height = 4;
	block.rgba.assign(4 * 4 * 4, 255);
	file.addGlyph(block);
	std::string path = dir.path("flat.cft");
	ASSERT_TRUE(file.save(path.c_str()));
	testing::internal::CaptureStdout();
	CFont f(path.c_str());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), path + " has a height 0 glyph!\n");
	EXPECT_EQ(f.stringWidth("aa"), 24);
	f.drawStringColor("aa", 10, 10, 1, 1, 1);
	EXPECT_EQ(inkIn(0, 0, 100, 40).maxX, -1);
	f.drawFancyString("{c1,0,0}a{c0,0,1}b", 10, 10);
	Ink ink = inkIn(0, 0, 100, 40);
	EXPECT_EQ(ink.minX, 22);
	EXPECT_EQ(ink.blue, 16);
	EXPECT_EQ(ink.red, 0);
}
