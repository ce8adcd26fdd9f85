// CFont.cpp
// Font loading, measuring, colour tags, drawing and word wrap.
#include "CFont.h"

#include "CFont/CFontAtlas.h"
#include "CFont/CFontFile.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const int GLYPH_SIZE_WARNING = 255;
// A '}' further than this after its '{' does not close a tag.
const size_t MAX_TAG_LENGTH = 255;

// A texture side that every GL takes, for when the context cannot say.
const int SAFE_TEXTURE_SIDE = 1024;

// The quads of the string being drawn: two triangles a glyph, as
// drawTexturedQuad lays them out. Text is drawn on the main thread only, so
// every font shares these; they grow to the longest string and stay.
struct GlyphBatch
{
	std::vector<float> vertices;
	std::vector<float> texCoords;
	std::vector<float> colours;
	int glyphs = 0;
	float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

	void clear()
	{
		vertices.clear();
		texCoords.clear();
		colours.clear();
		glyphs = 0;
	}
	// The colour the GL is left at: the whole string's, or the last glyph's.
	void setColour(float cr, float cg, float cb, float ca)
	{
		r = cr;
		g = cg;
		b = cb;
		a = ca;
	}
	// The colour of the glyph added last, for its six corners.
	void colourLast(float cr, float cg, float cb, float ca)
	{
		for (int i = 0; i < 6; i++)
		{
			colours.insert(colours.end(), {cr, cg, cb, ca});
		}
		setColour(cr, cg, cb, ca);
	}
};
GlyphBatch batch;

int maxTextureSide()
{
	GLint side = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
	return side > 0 ? side : SAFE_TEXTURE_SIDE;
}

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
		hasGlyph[g.code] = true;
		glyphWidth[g.code] = g.width;
	}

	CFontAtlas atlas;
	atlas.build(file.getGlyphs(), maxTextureSide());
	if (atlas.getPixels().empty())
	{
		return;
	}
	const float w = static_cast<float>(atlas.getWidth());
	const float h = static_cast<float>(atlas.getHeight());
	for (int code = 0; code < 256; code++)
	{
		const CFontAtlas::Cell& c = atlas.getCell(code);
		if (c.present)
		{
			texRects[code] = {true,
							  static_cast<float>(c.x) / w,
							  static_cast<float>(c.y) / h,
							  static_cast<float>(c.x + c.width) / w,
							  static_cast<float>(c.y + c.height) / h,
							  c.width,
							  c.height};
		}
	}
	texture = std::make_unique<VYXTexture>();
	texture->setDimensions(atlas.getWidth(), atlas.getHeight(), 4);
	texture->setData(atlas.getPixels().data());
	texture->setGLTexID(genGLTexture(texture->w(), texture->h(), 4, texture->getData()));
}

CFont::~CFont() = default;

bool CFont::isDrawn(char c) const
{
	int code = static_cast<signed char>(c);
	return isPrintable(code) && hasGlyph[code];
}

int CFont::advance(char c) const
{
	int code = static_cast<signed char>(c);
	if (!isPrintable(code))
	{
		return hasGlyph[' '] ? glyphWidth[' '] : 0;
	}
	return hasGlyph[code] ? glyphWidth[code] : 0;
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
	batch.clear();
	int pen = x;
	for (const char* p = str; *p; p++)
	{
		if (isDrawn(*p))
		{
			addGlyph(static_cast<unsigned char>(*p), pen, y);
		}
		pen += advance(*p);
	}
	batch.setColour(r, g, b, a);
	drawGathered(false);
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
	batch.clear();
	walkFancyString(str, x,
					[&](int code, int pen, float tr, float tg, float tb)
					{
						if (addGlyph(code, pen, y) && !useColor)
						{
							batch.colourLast(tr, tg, tb, a);
						}
					});
	if (useColor)
	{
		batch.setColour(r, g, b, a);
	}
	drawGathered(!useColor);
}

bool CFont::addGlyph(int code, int x, int y) const
{
	const TexRect& t = texRects[code];
	if (!t.present)
	{
		return false;
	}
	const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
	const float x1 = static_cast<float>(x + t.width), y1 = static_cast<float>(y + t.height);
	batch.vertices.insert(batch.vertices.end(), {x0, y0, x1, y0, x1, y1, x1, y1, x0, y1, x0, y0});
	batch.texCoords.insert(batch.texCoords.end(),
						   {t.s0, t.t0, t.s1, t.t0, t.s1, t.t1, t.s1, t.t1, t.s0, t.t1, t.s0, t.t0});
	batch.glyphs++;
	return true;
}

void CFont::drawGathered(bool perGlyph) const
{
	// Texture name 0 is never made by an upload: it means the upload was refused.
	if (batch.glyphs == 0 || !texture || texture->getGLTexID() <= 0)
	{
		return;
	}
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture->getGLTexID()));
	glDisableClientState(GL_NORMAL_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glTexCoordPointer(2, GL_FLOAT, 0, batch.texCoords.data());
	glVertexPointer(2, GL_FLOAT, 0, batch.vertices.data());
	if (perGlyph)
	{
		glEnableClientState(GL_COLOR_ARRAY);
		glColorPointer(4, GL_FLOAT, 0, batch.colours.data());
	}
	else
	{
		glDisableClientState(GL_COLOR_ARRAY);
		glColor4f(batch.r, batch.g, batch.b, batch.a);
	}
	glDrawArrays(GL_TRIANGLES, 0, 6 * batch.glyphs);
	if (perGlyph)
	{
		glDisableClientState(GL_COLOR_ARRAY);
		glColor4f(batch.r, batch.g, batch.b, batch.a);
	}
	glBindTexture(GL_TEXTURE_2D, 0);
}

template <typename Visit> void CFont::walkFancyString(const char* str, int x, Visit&& visit) const
{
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
			visit(static_cast<unsigned char>(str[i]), pen, r, g, b);
		}
		pen += advance(str[i]);
	}
}

std::vector<CFont::Placement> CFont::layoutFancyString(const char* str, int x) const
{
	std::vector<Placement> out;
	walkFancyString(str, x, [&](int code, int pen, float r, float g, float b) { out.push_back({code, pen, r, g, b}); });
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
