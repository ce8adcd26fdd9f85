// guihelper.cpp
// Shared GUI drawing, text and sound helpers.
#include "guihelper.h"

#include "OpenAL/COAL.h"
#include "VYXOpenGL.h"

#include <GL/gl.h>

COAL* guiAudioManager()
{
	return nullptr;
}

CFont* guiNormalFont()
{
	return nullptr;
}

CFont* guiLargeFont()
{
	return nullptr;
}

CFont* guiSmallFont()
{
	return nullptr;
}

void guiPlaySound(COAL* audio, const char* name)
{
	if (!audio)
	{
		return;
	}
	// An unknown name gives -1 (all bits set): there is nothing to play.
	unsigned int buffer = audio->getNamedSound(name);
	if (buffer == static_cast<unsigned int>(-1))
	{
		return;
	}
	audio->playSound(buffer, 1.0f);
}

int guiFontHeight(const CFont* font)
{
	return 0;
}

int guiStringWidth(const CFont* font, const std::string& text)
{
	return 0;
}

void guiDrawString(CFont* font, const std::string& text, int x, int y, float r, float g, float b)
{
}

void guiDrawString(CFont* font, const std::string& text, int x, int y, float r, float g, float b, float a)
{
}

void guiDrawCaption(CFont* font, const std::string& text, int left, int bottom, int w, int h, bool pressed)
{
	if (!font || text.empty())
	{
		return;
	}
	int x = left + w / 2 - guiStringWidth(font, text) / 2;
	int y = bottom + h / 2 - guiFontHeight(font) / 2;
	if (pressed)
	{
		guiDrawString(font, text, x, y, 0.0f, 0.0f, 0.0f);
		return;
	}
	guiDrawString(font, text, x, y - 1, 0.0f, 0.0f, 0.0f);
	guiDrawString(font, text, x, y, 1.0f, 1.0f, 1.0f);
}

void guiDrawRoundedRect(const color& c, int x, int y, int w, int h, int radius)
{
	glColor4f(c.r, c.g, c.b, c.a);
	drawRoundedRectangle(x, y, w, h, radius);
}

std::vector<std::string> guiSplitLines(const std::string& text)
{
	std::vector<std::string> lines;
	size_t start = 0;
	while (start <= text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
		{
			end = text.size();
		}
		if (end > start)
		{
			lines.push_back(text.substr(start, end - start));
		}
		start = end + 1;
	}
	return lines;
}
