// GUIModalBox.h
// The base of the toolkit's modal boxes: the alert and the amount popup.
#pragma once

#include "GUIWidget.h"

#include <string>

class COAL;

// What the modal boxes share: a dark box with a title and centred lines of
// text, an accept and a cancel button, a click callback, and the slide that
// brings the whole widget up from below the screen and takes it down again.
// The widget covers the whole context (the page sizes it so) and the box is
// drawn inside it. It never hides itself: the callback's owner dismisses it
// with showAlert(false). The subclasses place the buttons and handle presses.
class GUIModalBox : public GUIWidget
{
public:
	point2di getBoxSize() const { return boxSize; }
	// Called with 1 for the accept button and 0 for cancel; null for none.
	void setClickFunc(void (*func)(int)) { clickFunc = func; }
	// The button captions are copied.
	void setAcceptButtonText(const char* t);
	void setCancelButtonText(const char* t);
	const char* getTitle() const { return title.c_str(); }
	const char* getText() const { return text.c_str(); }
	// The text and button font, and the title font; both stay the configuration's.
	void setFont(CFont* f) override { font = f; }
	void setAlertFont(CFont* f) { alertFont = f; }
	// Starts the slide in (true) or out (false); asking for the state already
	// asked for does nothing. Showing puts the widget at (0, -height) and
	// makes it visible.
	void showAlert(bool show);
	// Takes the box down at once, without the slide: hidden at (0, -height)
	// with neither button held (a screen put back as it opens).
	void closeAtOnce();

	// Moves the slide on at 5000 pixels per second: up until y >= 0, then at
	// rest at (0, 0); down until y <= -height, then hidden at (0, -height).
	void process(float ms) override;

protected:
	// typeCode is the widget's GUIW_ code; the texts are the defaults shown
	// until the owner sets its own; the button corners are relative to the
	// widget and both buttons are buttonSize.
	GUIModalBox(int typeCode, const char* defaultTitle, const char* defaultText, point2di acceptCorner,
				point2di cancelCorner, point2di buttonSize);

	// The dark box with the title and the centred text lines, at boxPos.
	void drawBox() const;
	// The accept and cancel buttons, shaded while pressed.
	void drawAcceptCancel() const;

	COAL* audio;                // borrowed from the configuration
	CFont* font = nullptr;      // borrowed
	CFont* alertFont = nullptr; // borrowed
	std::string title;
	std::string text; // "\n" separates the lines
	std::string acceptButtonText = "Accept";
	std::string cancelButtonText = "Cancel";
	bool alertVisible = false;
	bool transitioning = false;
	bool acceptDown = false;
	bool cancelDown = false;
	float transitionOffset = 0.0f;
	point2di boxPos = {50, 50};
	point2di boxSize = {380, 220};
	point2di acceptPos;
	point2di cancelPos;
	point2di acceptSize;
	point2di cancelSize;
	color buttoncolor = {0.75f, 0.75f, 0.75f, 0.5f};
	color buttondowncolor = {0.75f, 0.75f, 0.75f, 0.75f};
	void (*clickFunc)(int) = nullptr;
};
