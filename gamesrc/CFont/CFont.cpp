// CFont.cpp
// Font loading, measuring, colour tags, drawing and word wrap.
#include "CFont.h"

#include "CFont/CFontFile.h"
#include "VYXGLImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const int GLYPH_SIZE_WARNING = 255;
// A '}' further than this after its '{' does not close a tag.
const size_t MAX_TAG_LENGTH = 255;

bool isPrintable(int code)
{
	return code >= 32 && code <= 126;
}

// Applies a colour tag's text (between the braces) to r, g, b.
void applyTag(const std::string& tag, float& r, float& g, float& b)
{
	if (tag.empty() || tag[0] != 'c' || tag.size() == 1)
	{
		return;
	}
	float* component[3] = {&r, &g, &b};
	size_t start = 1;
	for (int i = 0; i < 3; i++)
	{
		size_t comma = tag.find(',', start);
		std::string number = tag.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
		*component[i] = static_cast<float>(std::atof(number.c_str()));
		if (comma == std::string::npos)
		{
			return;
		}
		start = comma + 1;
	}
}
} // namespace

CFont::CFont(const char* path)
{
	CFontFile file;
	file.load(path);
	for (const CFontGlyph& g : file.getGlyphs())
	{
		if (g.height > GLYPH_SIZE_WARNING)
		{
			std::printf("Warning: glyph height too large!\n");
		}
		if (g.width > GLYPH_SIZE_WARNING)
		{
			std::printf("Warning: glyph width too large!\n");
		}
		if (g.height == 0)
		{
			std::printf("%s has a height 0 glyph!\n", path);
		}
		if (g.width == 0)
		{
			std::printf("%s has a width 0 glyph!\n", path);
		}
		if (g.height > height)
		{
			height = g.height;
		}
		// A later glyph for the same code replaces the earlier one.
		auto image = std::make_unique<VYXGLImage>();
		image->loadRGBAData(g.rgba.data(), g.width, g.height);
		font[g.code] = std::move(image);
	}
}

CFont::~CFont() = default;

bool CFont::isDrawn(char c) const
{
	int code = static_cast<signed char>(c);
	return isPrintable(code) && font[code];
}

int CFont::advance(char c) const
{
	int code = static_cast<signed char>(c);
	if (!isPrintable(code))
	{
		return font[' '] ? font[' ']->getWidth() : 0;
	}
	return font[code] ? font[code]->getWidth() : 0;
}

int CFont::stringWidth(const char* str) const
{
	int w = 0;
	for (const char* p = str; *p; p++)
	{
		w += advance(*p);
	}
	return w;
}

void CFont::drawStringColor(const char* str, int x, int y, float r, float g, float b) const
{
	drawStringColor(str, x, y, r, g, b, 1.0f);
}

void CFont::drawStringColor(const char* str, int x, int y, float r, float g, float b, float a) const
{
	int pen = x;
	for (const char* p = str; *p; p++)
	{
		if (isDrawn(*p))
		{
			VYXGLImage* glyph = font[static_cast<unsigned char>(*p)].get();
			glyph->setPos(pen, y);
			glyph->drawColor(r, g, b, a);
		}
		pen += advance(*p);
	}
}

void CFont::drawFancyString(const char* str, int x, int y) const
{
	drawFancyString(str, x, y, false, 1.0f, 1.0f, 1.0f, 1.0f);
}

void CFont::drawFancyStringAlpha(const char* str, int x, int y, float a) const
{
	drawFancyString(str, x, y, false, 1.0f, 1.0f, 1.0f, a);
}

void CFont::drawFancyStringColor(const char* str, int x, int y, float r, float g, float b) const
{
	drawFancyString(str, x, y, true, r, g, b, 1.0f);
}

void CFont::drawFancyString(const char* str, int x, int y, bool useColor, float r, float g, float b, float a) const
{
	for (const Placement& p : layoutFancyString(str, x))
	{
		VYXGLImage* glyph = font[p.code].get();
		glyph->setPos(p.x, y);
		if (useColor)
		{
			glyph->drawColor(r, g, b, a);
		}
		else
		{
			glyph->drawColor(p.r, p.g, p.b, a);
		}
	}
}

std::vector<CFont::Placement> CFont::layoutFancyString(const char* str, int x) const
{
	std::vector<Placement> out;
	float r = 1.0f, g = 1.0f, b = 1.0f;
	int pen = x;
	size_t len = std::strlen(str);
	for (size_t i = 0; i < len; i++)
	{
		if (str[i] == '{')
		{
			const char* close = static_cast<const char*>(std::memchr(str + i + 1, '}', len - i - 1));
			if (close && static_cast<size_t>(close - (str + i)) <= MAX_TAG_LENGTH)
			{
				applyTag(std::string(str + i + 1, close), r, g, b);
				i = static_cast<size_t>(close - str);
				continue;
			}
		}
		if (isDrawn(str[i]))
		{
			out.push_back({static_cast<unsigned char>(str[i]), pen, r, g, b});
		}
		pen += advance(str[i]);
	}
	return out;
}

std::string CFont::fitStr(std::string& s, int width) const
{
	// An empty text fits any line, even one narrower than nothing.
	if (s.empty() || stringWidth(s.c_str()) <= width)
	{
		return std::string();
	}
	// Break at the last space whose text before it still fits.
	size_t lastGoodSpace = 0;
	int prefixWidth = 0;
	for (size_t p = 0; p < s.size(); p++)
	{
		if (s[p] == ' ')
		{
			if (prefixWidth > width)
			{
				break;
			}
			lastGoodSpace = p;
		}
		prefixWidth += advance(s[p]);
	}
	if (s[lastGoodSpace] == ' ')
	{
		std::string rest = s.substr(lastGoodSpace + 1);
		s.erase(lastGoodSpace);
		return rest;
	}
	// No space fits: the first word alone is too wide, so break inside it,
	// keeping at least one character on the line so that wrapping ends.
	size_t cut = 1;
	int w = advance(s[0]);
	while (cut < s.size() && w + advance(s[cut]) <= width)
	{
		w += advance(s[cut]);
		cut++;
	}
	std::string rest = s.substr(cut);
	s.erase(cut);
	return rest;
}
