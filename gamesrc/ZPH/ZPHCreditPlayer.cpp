// ZPHCreditPlayer.cpp
// Reading, scrolling and drawing the credits.
#include "ZPHCreditPlayer.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Support/filehelper.h"
#include "VYX.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstring>

ZPHCreditPlayer::ZPHCreditPlayer(VYX* vyx_in)
	: vyx(vyx_in)
{
	// Without a configuration manager the font stays null, so fontHeight gives 0 and draw returns
	// at once.
	ConfigManager* config = getConfigManager();
	creditFont = config ? config->getStyleFont() : nullptr;
	// reset must follow the font lookup, because the start offset is minus the font height.
	reset();
	loadCredits(CREDITS_FILE);
}

ZPHCreditPlayer::~ZPHCreditPlayer() = default;

int ZPHCreditPlayer::fontHeight() const
{
	return creditFont ? creditFont->fontHeight() : 0;
}

void ZPHCreditPlayer::loadCredits(const char* path)
{
	const std::string full = loadFromHomeDir(path);
	FileHandle handle = openRegularFile(full.c_str());
	std::FILE* file = handle.get();
	if (!file)
	{
		std::printf("Could not open the credits %s\n", full.c_str());
		return;
	}
	char buf[1024];
	while (std::fgets(buf, sizeof buf, file))
	{
		if (buf[0] == '#' || buf[0] == '>')
		{
			continue;
		}
		size_t n = std::strlen(buf);
		// Trailing line feeds and carriage returns are cut, so "Name\r\n" becomes "Name". The '#'
		// and '>' test above runs before this, on the piece exactly as read.
		while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r'))
		{
			buf[--n] = '\0';
		}
		lines.emplace_back(buf);
	}
}

void ZPHCreditPlayer::reset()
{
	// offset is the y of the first line; starting at minus one font height puts that line just
	// below the bottom edge.
	offset = -static_cast<float>(fontHeight());
}

void ZPHCreditPlayer::process(float ms)
{
	// For a 16 ms frame the lines rise by 12.5 * 16 / 1000 = 0.2 pixels.
	offset += scrollRate * ms / 1000.0f;
}

void ZPHCreditPlayer::draw() const
{
	if (!creditFont || !vyx)
	{
		return;
	}
	const int F = fontHeight();
	const int half = vyx->getContextWidth() / 2;
	const int top = vyx->getContextHeight();
	float y = offset;
	for (const std::string& line : lines)
	{
		// Lines outside the band from minus twice the font height up to the context height are not
		// drawn, but y still steps past them.
		if (y > -2.0f * static_cast<float>(F) && y < static_cast<float>(top))
		{
			// Centring: in an 800-pixel context a 200-pixel line starts at x = 400 - 100 = 300.
			const int x = half - creditFont->stringWidth(line.c_str()) / 2;
			const int yi = static_cast<int>(y);
			// The black copy one pixel lower is drawn first, so the white text lands on top of it
			// as a shadow.
			creditFont->drawStringColor(line.c_str(), x, yi - 1, 0.0f, 0.0f, 0.0f);
			creditFont->drawStringColor(line.c_str(), x, yi, 1.0f, 1.0f, 1.0f);
		}
		// Each later line sits a font height plus 4 pixels lower than the one before.
		y -= static_cast<float>(F + 4);
	}
}
