// GUIAlert.cpp
#include "GUIAlert.h"

#include "guihelper.h"

namespace
{
constexpr float SLIDE_SPEED = 5000.0f; // pixels per second
} // namespace

void guiModalSlideStart(GUIWidget& widget, bool show, bool& alertVisible, bool& transitioning, float& transitionOffset)
{
	if (show == alertVisible)
	{
		return;
	}
	if (show)
	{
		transitionOffset = static_cast<float>(-widget.getSize().y);
		widget.setPos(0, static_cast<int>(transitionOffset));
		widget.setVisible(true);
	}
	else
	{
		transitionOffset = 0.0f;
	}
	transitioning = true;
	alertVisible = show;
}

void guiModalSlideStep(GUIWidget& widget, float ms, bool alertVisible, bool& transitioning, float& transitionOffset)
{
	if (!transitioning)
	{
		return;
	}
	float dt = ms / 1000.0f;
	int height = widget.getSize().y;
	if (alertVisible)
	{
		transitionOffset += SLIDE_SPEED * dt;
		widget.setPos(0, static_cast<int>(transitionOffset));
		if (widget.getPos().y >= 0)
		{
			widget.setPos(0, 0);
			transitioning = false;
		}
		return;
	}
	transitionOffset -= SLIDE_SPEED * dt;
	widget.setPos(0, static_cast<int>(transitionOffset));
	if (widget.getPos().y <= -height)
	{
		widget.setPos(0, -height);
		transitioning = false;
		widget.setVisible(false);
	}
}

void guiDrawAlertBox(CFont* font, CFont* titleFont, const std::string& title, const std::string& text, int bx, int by,
					 point2di boxSize)
{
	guiDrawRoundedRect({0.0f, 0.0f, 0.0f, 0.75f}, bx, by, boxSize.x, boxSize.y, 8);
	if (titleFont)
	{
		int tx = bx + boxSize.x / 2 - guiStringWidth(titleFont, title) / 2;
		int ty = by + boxSize.y - guiFontHeight(titleFont) - 20;
		guiDrawString(titleFont, title, tx, ty, 1.0f, 1.0f, 1.0f);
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
		double ly = base + fh - static_cast<double>(k) * (fh + 2);
		guiDrawString(font, lines[k], lx, static_cast<int>(ly), 1.0f, 1.0f, 1.0f);
	}
}

GUIAlert::GUIAlert()
	: audio(guiAudioManager())
{
	type = GUIW_ALERT;
}

void GUIAlert::setBoxPos(int x, int y)
{
	boxPos = {x, y};
	acceptPos = {x + 20, y + 70};
	cancelPos = {x + 20, y + 20};
}

void GUIAlert::setAlertTitle(const char* t)
{
	alertTitle = t ? t : "";
}

void GUIAlert::setAlertText(const char* t)
{
	alertText = t ? t : "";
}

void GUIAlert::setAcceptButtonText(const char* t)
{
	acceptButtonText = t ? t : "";
}

void GUIAlert::setCancelButtonText(const char* t)
{
	cancelButtonText = t ? t : "";
}

void GUIAlert::showAlert(bool show)
{
	guiModalSlideStart(*this, show, alertVisible, transitioning, transitionOffset);
}

void GUIAlert::process(float ms)
{
	guiModalSlideStep(*this, ms, alertVisible, transitioning, transitionOffset);
}

void GUIAlert::draw() const
{
	guiDrawAlertBox(font, alertFont, alertTitle, alertText, pos.x + boxPos.x, pos.y + boxPos.y, boxSize);
	int ax = pos.x + acceptPos.x;
	int ay = pos.y + acceptPos.y;
	guiDrawRoundedRect(acceptDown ? buttondowncolor : buttoncolor, ax, ay, acceptSize.x, acceptSize.y, 2);
	guiDrawCaption(font, acceptButtonText, ax, ay, acceptSize.x, acceptSize.y, acceptDown);
	int cx = pos.x + cancelPos.x;
	int cy = pos.y + cancelPos.y;
	guiDrawRoundedRect(cancelDown ? buttondowncolor : buttoncolor, cx, cy, cancelSize.x, cancelSize.y, 2);
	guiDrawCaption(font, cancelButtonText, cx, cy, cancelSize.x, cancelSize.y, cancelDown);
}

bool GUIAlert::mouseDown(int x, int y, int button)
{
	acceptDown = false;
	cancelDown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	// The buttons are tested where they rest: input only arrives while the
	// page is at rest, and the alert is at (0, 0) once it has slid in.
	if (isInside(x, y, acceptPos, acceptSize))
	{
		guiPlaySound(audio, "ui_buttondown");
		acceptDown = true;
	}
	else if (isInside(x, y, cancelPos, cancelSize))
	{
		guiPlaySound(audio, "ui_buttondown");
		cancelDown = true;
	}
	// A press anywhere else on the screen is swallowed.
	return true;
}

bool GUIAlert::mouseUp(int x, int y, int button)
{
	if (!acceptDown && !cancelDown)
	{
		return false;
	}
	acceptDown = false;
	cancelDown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	// A press on either button makes a click, so a press on accept released
	// over cancel answers 0.
	if (isInside(x, y, acceptPos, acceptSize))
	{
		guiPlaySound(audio, "ui_buttonup");
		if (clickFunc)
		{
			clickFunc(1);
		}
	}
	else if (isInside(x, y, cancelPos, cancelSize))
	{
		guiPlaySound(audio, "ui_buttonup");
		if (clickFunc)
		{
			clickFunc(0);
		}
	}
	return true;
}
