// GUIAlert.h
// The modal message box: a dark box with a title, centred lines of text and
// two wide buttons, accept above cancel, that slides up from below the screen.
#pragma once

#include "GUIWidget.h"

#include <string>

class COAL;

// Every page owns one (GUIPage::showAlert raises it); screens may add their
// own. The widget covers the whole context (the page sizes it so) and the box
// is drawn inside it. While shown it swallows every press on the screen. It
// never hides itself: the callback's owner dismisses it with showAlert(false).
class GUIAlert : public GUIWidget
{
public:
	GUIAlert();

	point2di getBoxSize() const { return boxSize; }
	// Moves the box's lower-left corner and its two buttons with it.
	void setBoxPos(int x, int y);
	// Called with 1 for the accept button and 0 for cancel; null for none.
	void setClickFunc(void (*func)(int)) { clickFunc = func; }
	// The texts are copied; "\n" separates the lines of the text.
	void setAlertTitle(const char* t);
	void setAlertText(const char* t);
	void setAcceptButtonText(const char* t);
	void setCancelButtonText(const char* t);
	// The text and button font, and the title font; both stay the configuration's.
	void setFont(CFont* f) override { font = f; }
	void setAlertFont(CFont* f) { alertFont = f; }
	// Starts the slide in (true) or out (false); asking for the state already
	// asked for does nothing.
	void showAlert(bool show);

	void draw() const override;
	// Moves the slide on at 5000 pixels per second; hides the widget when it
	// has slid out.
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

private:
	COAL* audio;                // borrowed from the configuration
	CFont* font = nullptr;      // borrowed
	CFont* alertFont = nullptr; // borrowed
	std::string alertTitle = "Alert!";
	std::string alertText = "Alert!";
	std::string acceptButtonText = "Accept";
	std::string cancelButtonText = "Cancel";
	bool alertVisible = false;
	bool transitioning = false;
	bool acceptDown = false;
	bool cancelDown = false;
	float transitionOffset = 0.0f;
	point2di boxPos = {50, 50};
	point2di boxSize = {380, 220};
	point2di acceptPos = {70, 120};
	point2di cancelPos = {70, 70};
	point2di acceptSize = {340, 30};
	point2di cancelSize = {340, 30};
	color buttoncolor = {0.75f, 0.75f, 0.75f, 0.5f};
	color buttondowncolor = {0.75f, 0.75f, 0.75f, 0.75f};
	void (*clickFunc)(int) = nullptr;
};

// The slide shared by the alert and the amount popup: showing puts the
// widget at (0, -height) and makes it visible; hiding starts from the rest
// position. Asking for the state already asked for does nothing.
void guiModalSlideStart(GUIWidget& widget, bool show, bool& alertVisible, bool& transitioning, float& transitionOffset);
// One frame of that slide at 5000 pixels per second: up until y >= 0, then
// at rest at (0, 0); down until y <= -height, then hidden at (0, -height).
void guiModalSlideStep(GUIWidget& widget, float ms, bool alertVisible, bool& transitioning, float& transitionOffset);

// Draws the dark box with its title and centred text lines, as the alert and
// the amount popup share them: box corner (bx, by) of size boxSize.
void guiDrawAlertBox(CFont* font, CFont* titleFont, const std::string& title, const std::string& text, int bx, int by,
					 point2di boxSize);
