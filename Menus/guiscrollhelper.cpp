// guiscrollhelper.cpp
// Shadowed text, scroll indicator and icon cells of the scrolling widgets.
#include "guiscrollhelper.h"

#include "GUIKineticScroll.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "guihelper.h"

#include <GL/gl.h>

void guiDrawShadowedString(CFont* font, const std::string& text, int x, int y, const color& c)
{
	// The black copy is drawn first, at y - 1, so the coloured copy drawn next covers it and only
	// a one-pixel rim of shadow shows along one edge.
	guiDrawString(font, text, x, y - 1, 0.0f, 0.0f, 0.0f);
	guiDrawString(font, text, x, y, c.r, c.g, c.b);
}

void guiDrawScrollIndicator(const GUIKineticScroll& scroll, int x, int baseY, int viewPx, int contentPx,
							int lengthNumeratorPx)
{
	// The indicator gives the bar's offset from the track's base and its length in pixels for this
	// view height and content height.
	GUIKineticScroll::Indicator bar = scroll.indicator(viewPx, contentPx, lengthNumeratorPx);
	glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
	// The offset is added to baseY before truncation, so offset 12.7 with baseY 100 puts the bar's
	// foot at 112; the bar is drawn 4 pixels shorter than the indicator's length.
	drawRoundedRectangle(x, static_cast<int>(bar.offsetPx + static_cast<float>(baseY)), 10, bar.lengthPx - 4, 4);
}

void guiGrowIconCell(const CFont* font, const VYXGLImage* icon, const std::string& caption, int p, int& cellWidth,
					 int& cellHeight)
{
	int iconWidth = icon ? icon->getWidth() : 0;
	int iconHeight = icon ? icon->getHeight() : 0;
	// Each test only widens, so cellWidth and cellHeight carry a running maximum: starting both at
	// 0 and calling this for every cell leaves the largest cell. Example: icon 48 wide, caption 70
	// wide, p 4 gives a width of 78.
	if (iconWidth + 2 * p > cellWidth)
	{
		cellWidth = iconWidth + 2 * p;
	}
	int captionWidth = guiStringWidth(font, caption);
	if (captionWidth + 2 * p > cellWidth)
	{
		cellWidth = captionWidth + 2 * p;
	}
	// The 3p is p below the caption, p between caption and icon and p above the icon, matching
	// guiDrawIconCell; icon 48 high, p 4 and font 12 give 72.
	if (iconHeight + 3 * p + guiFontHeight(font) > cellHeight)
	{
		cellHeight = iconHeight + 3 * p + guiFontHeight(font);
	}
}

void guiDrawIconCell(CFont* font, VYXGLImage* icon, const std::string& caption, int x, int y, int cellWidth,
					 int cellHeight, int p, bool selected, const color& highlight)
{
	if (selected)
	{
		// The highlight is drawn before the caption and icon so that both lie over it.
		guiDrawRoundedRect(highlight, x, y, cellWidth, cellHeight, 2);
	}
	// Halves use integer division, so odd widths put the caption up to one pixel left of true
	// centre.
	int textX = x + cellWidth / 2 - guiStringWidth(font, caption) / 2;
	guiDrawShadowedString(font, caption, textX, y + p, color{1.0f, 1.0f, 1.0f, 1.0f});
	if (icon)
	{
		icon->setPos(x + cellWidth / 2 - icon->getWidth() / 2, y + guiFontHeight(font) + 2 * p);
		icon->draw();
	}
}
