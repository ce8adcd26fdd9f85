// GUILabel.cpp
#include "GUILabel.h"

#include "guihelper.h"

GUILabel::GUILabel()
{
	type = GUIW_LABEL;
}

void GUILabel::setText(const char* t)
{
	// A null text becomes empty, which draw skips.
	text = t ? t : "";
}

void GUILabel::setTextColor(float r, float g, float b, float a)
{
	textColor = {r, g, b, a};
}

void GUILabel::setCentered(bool c)
{
	centered = c;
}

void GUILabel::setFont(CFont* f)
{
	font = f;
}

point2di GUILabel::getTextAnchor() const
{
	if (!centered)
	{
		return pos;
	}
	// The halves are truncated. Text 81 pixels wide in a 15-pixel font, centred on (100, 50),
	// anchors at (100 - 40, 50 - 7) = (60, 43).
	return {pos.x - guiStringWidth(font, text) / 2, pos.y - guiFontHeight(font) / 2};
}

void GUILabel::draw() const
{
	// Without a font, nothing is drawn, not even the shadow.
	if (!font || text.empty())
	{
		return;
	}
	point2di at = getTextAnchor();
	// The shadow sits one pixel right and down, in the inverted colour.
	guiDrawString(font, text, at.x + 1, at.y - 1, 1.0f - textColor.r, 1.0f - textColor.g, 1.0f - textColor.b,
				  textColor.a);
	guiDrawString(font, text, at.x, at.y, textColor.r, textColor.g, textColor.b, textColor.a);
}
