// ZPHInstructionsManager.cpp
// Pages, paging, the pulsing highlight and drawing of the instructions.
#include "ZPHInstructionsManager.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <algorithm>

namespace
{
// The text column: lines up to 395 pixels, 195 pixels left of the centre.
const int WRAP_WIDTH = 395;
const int TEXT_LEFT = 195;
// The text area reaches from 80 pixels above the centre to 110 below it.
const int TEXT_TOP = 80;
const int TEXT_BOTTOM = 110;
// Only a context exactly this wide switches to the high-resolution background.
const int HIGH_RES_WIDTH = 1024;

// With no config manager this is null, and layoutText and drawText then produce nothing.
const CFont* textFont()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getNormalUIFont() : nullptr;
}
} // namespace

ZPHInstructionsManager::ZPHInstructionsManager(VYX* vyx_in)
	: vyx(vyx_in)
{
}

ZPHInstructionsManager::~ZPHInstructionsManager() = default;

void ZPHInstructionsManager::addPage(const char* path, int highlight)
{
	std::string text;
	// A null path still appends a page, so pageText and highlightPos keep the same length and
	// index.
	loadTextFile(path ? path : "", text);
	pageText.push_back(text);
	highlightPos.push_back(highlight);
}

void ZPHInstructionsManager::setBackground(const char* image, const char* highResImage)
{
	// With no scene or no image, any earlier background is kept.
	if (!vyx || !image)
	{
		return;
	}
	std::string file = image;
	if (vyx->getContextWidth() == HIGH_RES_WIDTH)
	{
		// If no high-resolution path is given, one is derived from the normal image's name.
		file = highResImage ? highResImage : getHighResFilename(image);
	}
	bgFile = loadFromHomeDir(file.c_str());
	// A new image replaces the previous one, which the unique_ptr releases.
	bgImage = std::make_unique<VYXGLImage>();
	bgImage->loadTGA(bgFile.c_str());
}

void ZPHInstructionsManager::changePage(int step)
{
	// The page is clamped at both ends. With 3 pages on page 2, a step of +1 stays on 2. With no
	// pages, min gives -1 and max lifts it to 0.
	curPage = std::max(0, std::min(curPage + step, getNumPages() - 1));
}

void ZPHInstructionsManager::process(float ms)
{
	// The alpha changes by 0.4 a second in the current direction. A 16 ms frame moves it by
	// 0.0064.
	highlightAlpha += HIGHLIGHT_MAX * alphaDir * ms / 1000.0f;
	// An overshoot is clamped to the bound, and the direction flips there.
	if (alphaDir > 0.0f && highlightAlpha >= HIGHLIGHT_MAX)
	{
		highlightAlpha = HIGHLIGHT_MAX;
		alphaDir = -1.0f;
	}
	else if (alphaDir < 0.0f && highlightAlpha <= 0.0f)
	{
		highlightAlpha = 0.0f;
		alphaDir = 1.0f;
	}
}

std::vector<ZPHInstructionsManager::Line> ZPHInstructionsManager::layoutText() const
{
	std::vector<Line> out;
	const CFont* font = textFont();
	if (!vyx || !font || !isDrawText || curPage < 0 || curPage >= getNumPages())
	{
		return out;
	}
	const int F = font->fontHeight();
	const int H = vyx->getContextHeight();
	const int top = H / 2 + TEXT_TOP;
	// y grows upward. With H = 768 and F = 16: top = 464, bottom = 258, and the first line sits at
	// 443.
	const int bottom = H / 2 - TEXT_BOTTOM - F;
	int y = top - F - 5;
	for (std::string rest : splitString(pageText[curPage].c_str(), "\n"))
	{
		// A line as wide as the column or wider is wrapped, piece by piece.
		std::vector<std::string> pieces;
		// A line of 395 pixels or less is kept whole.
		if (font->stringWidth(rest.c_str()) < WRAP_WIDTH + 1)
		{
			pieces.push_back(rest);
		}
		else
		{
			// Pieces are collected until fitStr leaves an empty remainder.
			for (;;)
			{
				std::string next = font->fitStr(rest, WRAP_WIDTH);
				pieces.push_back(rest);
				if (next.empty())
				{
					break;
				}
				rest = next;
			}
		}
		for (const std::string& piece : pieces)
		{
			// Lines outside the band are dropped but still move y down, so overflowing text is
			// clipped, not shifted.
			if (y > bottom && y < top)
			{
				out.push_back({piece, y});
			}
			y -= F;
		}
	}
	return out;
}

void ZPHInstructionsManager::drawText() const
{
	const CFont* font = textFont();
	if (!font)
	{
		return;
	}
	const int centre = vyx ? vyx->getContextWidth() / 2 : 0;
	for (const Line& line : layoutText())
	{
		// The black shadow is drawn one pixel right of and below the white text.
		font->drawStringColor(line.text.c_str(), centre - TEXT_LEFT + 1, line.y - 1, 0.0f, 0.0f, 0.0f, 1.0f);
		font->drawStringColor(line.text.c_str(), centre - TEXT_LEFT, line.y, 1.0f, 1.0f, 1.0f, 1.0f);
	}
}

void ZPHInstructionsManager::draw() const
{
	if (!vyx)
	{
		return;
	}
	const int W = vyx->getContextWidth();
	const int H = vyx->getContextHeight();
	// Unbinding the texture makes the rectangles plain colour.
	glBindTexture(GL_TEXTURE_2D, 0);
	glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
	drawRectangle(0, 0, W, H);
	if (bgImage)
	{
		bgImage->setCentered(true);
		bgImage->setPos(W / 2, H / 2);
		bgImage->draw();
	}

	if (getNumPages() > 0)
	{
		const int quarter = curPage < getNumPages() ? highlightPos[curPage] : HIGHLIGHT_NONE;
		// Each quarter box is inset by 5 pixels from the screen edge and the centre lines. At W =
		// 1024, it is 502 wide and the right boxes start at x = 517.
		const int w = W / 2 - 10;
		const int h = H / 2 - 10;
		glBindTexture(GL_TEXTURE_2D, 0);
		glColor4f(0.5f, 0.5f, 0.5f, highlightAlpha);
		switch (quarter)
		{
		case HIGHLIGHT_LOWER_LEFT:
			drawRoundedRectangle(5, 5, w, h, 6);
			break;
		case HIGHLIGHT_LOWER_RIGHT:
			drawRoundedRectangle(W / 2 + 5, 5, w, h, 6);
			break;
		case HIGHLIGHT_UPPER_RIGHT:
			drawRoundedRectangle(W / 2 + 5, H / 2 + 5, w, h, 6);
			break;
		case HIGHLIGHT_UPPER_LEFT:
			drawRoundedRectangle(5, H / 2 + 5, w, h, 6);
			break;
		default:
			break;
		}
	}

	drawText();

	const int n = getNumPages();
	if (n > 1)
	{
		glBindTexture(GL_TEXTURE_2D, 0);
		glColor4f(0.5f, 0.5f, 0.5f, 0.2f);
		// The bar gives each page 16 pixels, centred. At n = 3 and W = 1024, it spans x 488 to
		// 536.
		drawRoundedRectangle(W / 2 - 8 * n, 16, 16 * n, 16, 6);
		for (int i = 0; i < n; i++)
		{
			if (i == curPage)
			{
				glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
			}
			else
			{
				glColor4f(0.1f, 0.1f, 0.1f, 0.75f);
			}
			// The dots sit at the middle of each 16-pixel cell: 496, 512 and 528 in the example,
			// at height 24, the bar's centre.
			drawCircleFilled(W / 2 - 8 * n + 8 + 16 * i, 24, 4);
		}
	}
}
