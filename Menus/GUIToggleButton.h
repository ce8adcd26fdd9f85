// GUIToggleButton.h
// A 30 x 30 on/off box.
#pragma once

#include "GUIWidget.h"

// A completed click (press and release inside) flips the state and then
// calls the toggle callback with the new state. It makes no sound.
class GUIToggleButton : public GUIWidget
{
public:
	GUIToggleButton();

	// Sets the state without calling the callback.
	void setToggled(bool t) { toggled = t; }
	bool isToggled() const { return toggled; }
	// A null callback means none.
	void setToggleFunc(void (*func)(bool)) { toggleFunc = func; }
	// The frame colour.
	void setColor(float r, float g, float b, float a) { buttoncolor = {r, g, b, a}; }

	void draw() const override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

private:
	bool toggled = false;
	bool clickdown = false;
	color buttoncolor = {1.0f, 1.0f, 1.0f, 0.5f};
	void (*toggleFunc)(bool) = nullptr;
};
