// GUIBadge.cpp
#include "GUIBadge.h"

#include "guihelper.h"

GUIBadge::GUIBadge()
{
	type = GUIW_BADGE;
	size = {24, 24};
}

void GUIBadge::setText(const char* t)
{
	text = t ? t : "";
	if (font)
	{
		// A text 40 wide in a 12-pixel font gives a 48 x 20 badge. Set the font before the text,
		// because setFont does not resize the badge.
		size = {guiStringWidth(font, text) + 8, guiFontHeight(font) + 8};
	}
}

void GUIBadge::setFont(CFont* f)
{
	font = f;
}

void GUIBadge::draw() const
{
	guiDrawRoundedRect(badgeColor, pos.x, pos.y, size.x, size.y, 6);
	guiDrawCaption(font, text, pos.x, pos.y, size.x, size.y, false);
}
