// GUIPushButton.cpp
#include "GUIPushButton.h"

#include "guihelper.h"

GUIPushButton::GUIPushButton()
	: audio(guiAudioManager())
{
	type = GUIW_BUTTON;
}

void GUIPushButton::click()
{
	if (clickFunc)
	{
		clickFunc();
	}
}

bool GUIPushButton::mouseDown(int x, int y, int button)
{
	// Any earlier press is cleared first, so a press outside leaves the button unarmed.
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	clickdown = true;
	guiPlaySound(audio, "ui_buttondown");
	return true;
}

bool GUIPushButton::mouseUp(int x, int y, int button)
{
	// A release counts only after a press inside; otherwise it is ignored and passed on.
	if (!clickdown)
	{
		return false;
	}
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	guiPlaySound(audio, "ui_buttonup");
	// The release sound plays before the callback runs, so it sounds even if the callback changes
	// page.
	click();
	return true;
}
