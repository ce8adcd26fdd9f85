// GUIAlert.cpp
#include "GUIAlert.h"

#include "guihelper.h"

GUIAlert::GUIAlert()
	: GUIModalBox(GUIW_ALERT, "Alert!", "Alert!", {70, 120}, {70, 70}, {340, 30})
{
}

void GUIAlert::setBoxPos(int x, int y)
{
	boxPos = {x, y};
	acceptPos = {x + 20, y + 70};
	cancelPos = {x + 20, y + 20};
}

void GUIAlert::setAlertTitle(const char* t)
{
	title = t ? t : "";
}

void GUIAlert::setAlertText(const char* t)
{
	text = t ? t : "";
}

void GUIAlert::draw() const
{
	drawBox();
	drawAcceptCancel();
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
