// GUIButton.cpp
#include "GUIButton.h"

#include "VYXGLImage.h"
#include "guihelper.h"

GUIButton::GUIButton() = default;

// Defaulted here rather than in the header, because the unique_ptr's deleter needs VYXGLImage
// complete and the header only forward-declares it.
GUIButton::~GUIButton() = default;

void GUIButton::setText(const char* t)
{
	text = t ? t : "";
}

void GUIButton::setImage(const char* path)
{
	image = guiLoadImage(path);
}

void GUIButton::setColor(float r, float g, float b, float a)
{
	buttoncolor = {r, g, b, a};
}

void GUIButton::setButtonDownColor(float r, float g, float b, float a)
{
	buttondowncolor = {r, g, b, a};
}

void GUIButton::setFont(CFont* f)
{
	font = f;
}

void GUIButton::draw() const
{
	// While the button is held, both the fill and the caption use the pressed state.
	guiDrawRoundedRect(clickdown ? buttondowncolor : buttoncolor, pos.x, pos.y, size.x, size.y, 3);
	guiDrawCaption(font, text, pos.x, pos.y, size.x, size.y, clickdown);
	if (image)
	{
		// The icon is re-placed on every draw, so it follows any move of the button. A 16 x 16
		// icon on a 64 x 32 button lands at (pos.x + 24, pos.y + 8).
		image->setPos(pos.x + size.x / 2 - image->getWidth() / 2, pos.y + size.y / 2 - image->getHeight() / 2);
		image->draw();
	}
}
