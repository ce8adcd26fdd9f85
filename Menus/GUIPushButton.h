// GUIPushButton.h
// The press and release cycle shared by the toolkit's clickable buttons.
#pragma once

#include "GUIWidget.h"

class COAL;

// The base of GUIButton and GUIImageButton, which add how they are drawn.
// A press inside plays "ui_buttondown" and holds the button down; a release
// inside after a press inside plays "ui_buttonup" and makes a click.
class GUIPushButton : public GUIWidget
{
public:
	// A null callback means none.
	void setClickFunc(void (*func)()) { clickFunc = func; }

	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

protected:
	GUIPushButton();

	// What a completed click does: calls the click callback when it is set.
	virtual void click();

	COAL* audio; // borrowed from the configuration
	bool clickdown = false;
	void (*clickFunc)() = nullptr;
};
