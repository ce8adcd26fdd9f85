// guiscrollhelper.h
// Drawing shared by the scrolling widgets of the second GUI set: shadowed
// text, the scroll indicator bar and the icon-grid cells.
#pragma once

#include "primitives.h"

#include <string>

class CFont;
class GUIKineticScroll;
class VYXGLImage;

// Text with a black copy one pixel lower under it, in c's r, g, b (without
// alpha). Draws nothing without a font.
void guiDrawShadowedString(CFont* font, const std::string& text, int x, int y, const color& c);

// The scroll indicator of a list in translucent black, 10 pixels wide at x:
// its foot at trunc(indicator offset + baseY), length - 4 pixels high (see
// GUIKineticScroll::indicator for the view, content and length heights).
void guiDrawScrollIndicator(const GUIKineticScroll& scroll, int x, int baseY, int viewPx, int contentPx,
							int lengthNumeratorPx);

// Grows an icon-grid cell (only ever grows it) to hold the icon (null counts
// as 0 x 0) over its caption with padding p: icon width + 2p and caption width
// + 2p across, icon height + 3p + font height high.
void guiGrowIconCell(const CFont* font, const VYXGLImage* icon, const std::string& caption, int p, int& cellWidth,
					 int& cellHeight);
// One icon-grid cell with its lower-left corner at (x, y): the highlight when
// selected, the caption centred p above the cell's foot (black shadow, then
// white), and the icon centred above the caption.
void guiDrawIconCell(CFont* font, VYXGLImage* icon, const std::string& caption, int x, int y, int cellWidth,
					 int cellHeight, int p, bool selected, const color& highlight);
