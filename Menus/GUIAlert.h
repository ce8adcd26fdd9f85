// GUIAlert.h
// The modal message box: a dark box with a title, centred lines of text and
// two wide buttons, accept above cancel, that slides up from below the screen.
#pragma once

#include "GUIModalBox.h"

// Every page owns one (GUIPage::showAlert raises it); screens may add their
// own. While shown it swallows every press on the screen; see GUIModalBox for
// the box, the slide and the callback.
class GUIAlert : public GUIModalBox
{
public:
	GUIAlert();

	// Moves the box's lower-left corner and its two buttons with it.
	void setBoxPos(int x, int y);
	// The texts are copied; "\n" separates the lines of the text.
	void setAlertTitle(const char* t);
	void setAlertText(const char* t);

	void draw() const override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;
};
