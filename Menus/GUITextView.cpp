// GUITextView.cpp
// Layout with word wrap, drawing, dragging and snap-back of the text view.
#include "GUITextView.h"

#include "CFont/CFont.h"
#include "Support/texthelper.h"
#include "guihelper.h"
#include "guiscrollhelper.h"

#include <cmath>

GUITextView::GUITextView()
	: GUISnapScrollView(GUIW_TEXTVIEW)
{
}

GUITextView::~GUITextView() = default;

void GUITextView::setText(const char* t)
{
	text = t ? t : "";
}

void GUITextView::appendText(const char* t)
{
	text += t ? t : "";
}

std::vector<GUITextView::Line> GUITextView::layoutLines(int& bottom) const
{
	std::vector<Line> lines;
	int fontHeight = guiFontHeight(font);
	int y = static_cast<int>(static_cast<float>(pos.y + size.y) + scroll.getOffset() - static_cast<float>(fontHeight) -
							 static_cast<float>(padding));
	bottom = y;
	if (!font)
	{
		return lines;
	}
	for (std::string& line : splitString(text.c_str(), "\n"))
	{
		if (!wordWrap || font->stringWidth(line.c_str()) <= size.x - padding)
		{
			lines.push_back({std::move(line), y});
			y -= fontHeight + 1;
			continue;
		}
		// Pieces are cut to the width less both paddings; a word wider than
		// that is broken inside, so every character stays on screen. The
		// last piece is followed by the font height alone.
		std::string piece = std::move(line);
		std::string rest = font->fitStr(piece, size.x - 2 * padding);
		while (!rest.empty())
		{
			lines.push_back({piece, y});
			y -= fontHeight + 1;
			piece = std::move(rest);
			rest = font->fitStr(piece, size.x - 2 * padding);
		}
		lines.push_back({piece, y});
		y -= fontHeight;
	}
	bottom = y;
	return lines;
}

void GUITextView::draw() const
{
	guiBeginClip(color{0.75f, 0.75f, 0.75f, drawBG ? 0.5f : 0.0f}, pos.x, pos.y, size.x, size.y, 2);
	int bottom = 0;
	std::vector<Line> lines = layoutLines(bottom);
	int x = static_cast<int>(static_cast<float>(pos.x) + offsetX);
	int fontHeight = guiFontHeight(font);
	for (const Line& line : lines)
	{
		if (pos.y - fontHeight < line.y && line.y < pos.y + size.y)
		{
			font->drawFancyStringColor(line.text.c_str(), x + 1, line.y - 1, 0.0f, 0.0f, 0.0f);
			font->drawFancyString(line.text.c_str(), x, line.y);
		}
	}
	bottomPos = static_cast<float>(bottom);
	guiEndClip();
}

bool GUITextView::mouseMove(int x, int y)
{
	int dx = 0;
	if (!scroll.move(x, y, dx))
	{
		return false;
	}
	// Wrapped text fits the width, so it only moves up and down.
	if (!wordWrap)
	{
		offsetX += static_cast<float>(dx);
	}
	return true;
}

bool GUITextView::mouseUp(int x, int y, int button)
{
	if (!scroll.release())
	{
		return false;
	}
	// Back in half a second from the top; from the bottom the speed follows
	// the text's end measured from the foot of the screen.
	float offset = scroll.getOffset();
	float h = static_cast<float>(lineHeight());
	if (offset < 0.0f)
	{
		snapSpeed = 2.0f * std::fabs(offset / h);
	}
	else if (bottomPos > static_cast<float>(pos.y) && offset > 0.0f)
	{
		snapSpeed = 2.0f * std::fabs(bottomPos / h);
	}
	return isInside(x, y, pos, size);
}
