// guihelper.cpp
// Shared GUI drawing, text and sound helpers.
#include "guihelper.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "OpenAL/COAL.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <GL/gl.h>

COAL* guiAudioManager()
{
	ConfigManager* config = getConfigManager();
	// Without a configuration manager, this and the three font getters below return null.
	return config ? config->getAudioManager() : nullptr;
}

CFont* guiNormalFont()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getNormalUIFont() : nullptr;
}

CFont* guiLargeFont()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getLargeUIFont() : nullptr;
}

CFont* guiSmallFont()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getSmallUIFont() : nullptr;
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
	return font ? font->fontHeight() : 0;
}

int guiStringWidth(const CFont* font, const std::string& text)
{
	return font ? font->stringWidth(text.c_str()) : 0;
}

void guiDrawString(CFont* font, const std::string& text, int x, int y, float r, float g, float b)
{
	if (font)
	{
		font->drawStringColor(text.c_str(), x, y, r, g, b);
	}
}

void guiDrawString(CFont* font, const std::string& text, int x, int y, float r, float g, float b, float a)
{
	if (font)
	{
		font->drawStringColor(text.c_str(), x, y, r, g, b, a);
	}
}

void guiDrawCaption(CFont* font, const std::string& text, int left, int bottom, int w, int h, bool pressed)
{
	if (!font || text.empty())
	{
		return;
	}
	// Example: w 100 and a text 40 pixels wide give x = left + 50 - 20 = left + 30.
	int x = left + w / 2 - guiStringWidth(font, text) / 2;
	int y = bottom + h / 2 - guiFontHeight(font) / 2;
	if (pressed)
	{
		guiDrawString(font, text, x, y, 0.0f, 0.0f, 0.0f);
		return;
	}
	// At rest, black one pixel lower and white on top. Pressed, only black at the resting height.
	guiDrawString(font, text, x, y - 1, 0.0f, 0.0f, 0.0f);
	guiDrawString(font, text, x, y, 1.0f, 1.0f, 1.0f);
}

void guiDrawRoundedRect(const color& c, int x, int y, int w, int h, int radius)
{
	// The colour is left as the current GL colour for whatever is drawn next.
	glColor4f(c.r, c.g, c.b, c.a);
	drawRoundedRectangle(x, y, w, h, radius);
}

void guiBeginClip(const color& c, int x, int y, int w, int h, int radius)
{
	glEnable(GL_DEPTH_TEST);
	// The depth buffer is cleared, and depth testing is enabled, before the rectangle writes its
	// depth.
	glClear(GL_DEPTH_BUFFER_BIT);
	guiDrawRoundedRect(c, x, y, w, h, radius);
	// From here on, fragments pass only where their depth equals what the rectangle wrote. Clips
	// do not nest, because a second begin clears the first's depth.
	glDepthFunc(GL_EQUAL);
}

void guiEndClip()
{
	glDepthFunc(GL_LESS);
	// This restores the GL_LESS test and turns depth testing off again, so drawing after the clip
	// is unclipped.
	glDisable(GL_DEPTH_TEST);
}

std::unique_ptr<VYXGLImage> guiLoadImage(const char* path)
{
	auto image = std::make_unique<VYXGLImage>();
	// A null path becomes an empty string. When the resolved path is empty, no file is read and
	// the image stays as constructed.
	std::string resolved = loadFromHomeDir(path ? path : "");
	if (!resolved.empty())
	{
		image->loadTGA(resolved.c_str());
	}
	return image;
}

std::vector<std::string> guiSplitLines(const std::string& text)
{
	std::vector<std::string> lines;
	size_t start = 0;
	// The <= lets the piece after the last newline be taken. Example: "a\n\nb" gives "a" and "b",
	// while "" gives no lines.
	while (start <= text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
		{
			end = text.size();
		}
		// An empty stretch between two newlines, or at either end, is skipped here.
		if (end > start)
		{
			lines.push_back(text.substr(start, end - start));
		}
		// The next search starts past the newline; past the end, it stops the loop.
		start = end + 1;
	}
	return lines;
}
