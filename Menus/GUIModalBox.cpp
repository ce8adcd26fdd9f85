// GUIModalBox.cpp
#include "GUIModalBox.h"

#include "guihelper.h"

namespace
{
constexpr float SLIDE_SPEED = 5000.0f; // pixels per second

void drawButton(CFont* font, const std::string& caption, point2di corner, point2di extent, color fill, bool down)
{
	guiDrawRoundedRect(fill, corner.x, corner.y, extent.x, extent.y, 2);
	guiDrawCaption(font, caption, corner.x, corner.y, extent.x, extent.y, down);
}
} // namespace

// The audio manager is fetched once, when the box is built.
GUIModalBox::GUIModalBox(int typeCode, const char* defaultTitle, const char* defaultText, point2di acceptCorner,
						 point2di cancelCorner, point2di buttonSize)
	: audio(guiAudioManager())
	, title(defaultTitle)
	, text(defaultText)
	, acceptPos(acceptCorner)
	, cancelPos(cancelCorner)
	, acceptSize(buttonSize)
	, cancelSize(buttonSize)
{
	type = typeCode;
}

void GUIModalBox::setAcceptButtonText(const char* t)
{
	acceptButtonText = t ? t : "";
}

void GUIModalBox::setCancelButtonText(const char* t)
{
	cancelButtonText = t ? t : "";
}

void GUIModalBox::showAlert(bool show)
{
	// The check is against the requested state, not the slide's progress, so repeating a request
	// mid-slide does not restart it.
	if (show == alertVisible)
	{
		return;
	}
	if (show)
	{
		// The slide in always starts fully below the screen, at minus the widget's height.
		transitionOffset = static_cast<float>(-size.y);
		setPos(0, static_cast<int>(transitionOffset));
		setVisible(true);
	}
	else
	{
		// The slide out starts from the rest position y = 0.
		transitionOffset = 0.0f;
	}
	transitioning = true;
	alertVisible = show;
}

void GUIModalBox::closeAtOnce()
{
	alertVisible = false;
	transitioning = false;
	acceptDown = false;
	cancelDown = false;
	// Keeping the offset equal to the position means a later showAlert starts from the same place.
	transitionOffset = static_cast<float>(-size.y);
	setPos(0, -size.y);
	setVisible(false);
}

void GUIModalBox::process(float ms)
{
	if (!transitioning)
	{
		return;
	}
	float dt = ms / 1000.0f;
	if (alertVisible)
	{
		transitionOffset += SLIDE_SPEED * dt;
		setPos(0, static_cast<int>(transitionOffset));
		// The test uses the truncated position, and any overshoot is clamped to 0. A 320-pixel
		// widget at 80 pixels per 16 ms frame arrives after 4 frames.
		if (pos.y >= 0)
		{
			setPos(0, 0);
			transitioning = false;
		}
		return;
	}
	transitionOffset -= SLIDE_SPEED * dt;
	setPos(0, static_cast<int>(transitionOffset));
	if (pos.y <= -size.y)
	{
		setPos(0, -size.y);
		transitioning = false;
		// The widget is hidden only once the slide out has finished, so it stays drawn while it
		// leaves.
		setVisible(false);
	}
}

void GUIModalBox::drawBox() const
{
	int bx = pos.x + boxPos.x;
	int by = pos.y + boxPos.y;
	guiDrawRoundedRect({0.0f, 0.0f, 0.0f, 0.75f}, bx, by, boxSize.x, boxSize.y, 8);
	if (alertFont)
	{
		// The title is centred across the box, its baseline one font height plus 20 pixels below
		// the box's top (y grows upward).
		int tx = bx + boxSize.x / 2 - guiStringWidth(alertFont, title) / 2;
		int ty = by + boxSize.y - guiFontHeight(alertFont) - 20;
		guiDrawString(alertFont, title, tx, ty, 1.0f, 1.0f, 1.0f);
	}
	if (!font)
	{
		return;
	}
	// One line sits at two thirds of the box; several start one font height
	// higher and go down a font height plus two pixels per line.
	double base = by + 0.667 * boxSize.y;
	if (text.find('\n') == std::string::npos)
	{
		int lx = bx + boxSize.x / 2 - guiStringWidth(font, text) / 2;
		guiDrawString(font, text, lx, static_cast<int>(base), 1.0f, 1.0f, 1.0f);
		return;
	}
	int fh = guiFontHeight(font);
	std::vector<std::string> lines = guiSplitLines(text);
	for (size_t k = 0; k < lines.size(); k++)
	{
		int lx = bx + boxSize.x / 2 - guiStringWidth(font, lines[k]) / 2;
		// With a font height of 16, the lines sit at base + 16, base - 2 and base - 20.
		double ly = base + fh - static_cast<double>(k) * (fh + 2);
		guiDrawString(font, lines[k], lx, static_cast<int>(ly), 1.0f, 1.0f, 1.0f);
	}
}

void GUIModalBox::drawAcceptCancel() const
{
	// The corners are relative to the widget, so the buttons move with the slide.
	drawButton(font, acceptButtonText, {pos.x + acceptPos.x, pos.y + acceptPos.y}, acceptSize,
			   acceptDown ? buttondowncolor : buttoncolor, acceptDown);
	drawButton(font, cancelButtonText, {pos.x + cancelPos.x, pos.y + cancelPos.y}, cancelSize,
			   cancelDown ? buttondowncolor : buttoncolor, cancelDown);
}
