// GUIAmountPopup.h
// The modal quantity picker of the trading and fitting screens.
#pragma once

#include "GUIWidget.h"

#include <string>

class COAL;

// A box like the alert's with a title, a text, the chosen amount in the
// middle of a row of step buttons ("0", "-100", "-10", "-1" | "+1", "+10",
// "+100", "max"), an optional "Send To Ship" tick box and accept and cancel
// side by side. It slides in and out as the alert does, covers the whole
// context and takes every press and release while shown. The owner sets the
// bounds and the amount before showAlert(true), reads the amount and the
// tick box in its callback and hides the popup itself.
class GUIAmountPopup : public GUIWidget
{
public:
	GUIAmountPopup();

	point2di getBoxSize() const { return boxSize; }
	// Moves the box's lower-left corner and re-places every button with it.
	void setBoxPos(int x, int y);
	// Called with 1 for accept and 0 for cancel; null for none.
	void setClickFunc(void (*func)(int)) { clickFunc = func; }
	// The texts are copied; "\n" separates the lines of the text.
	void setTitle(const char* t);
	void setText(const char* t);
	void setAcceptButtonText(const char* t);
	void setCancelButtonText(const char* t);
	// Text, amount and button font, and the title font; the configuration's.
	void setFont(CFont* f) override { font = f; }
	void setAlertFont(CFont* f) { alertFont = f; }
	// Starts the slide in or out, as GUIAlert::showAlert.
	void showAlert(bool show);

	// The bounds: a new maximum lowers an amount above it, a new minimum
	// raises an amount below it; setCurrentAmount raises to the minimum
	// first and then lowers to the maximum.
	void setMaxAmount(int amount);
	void setMinAmount(int amount);
	void setCurrentAmount(int amount);
	int getCurrentAmount() const { return currentAmount; }
	// The tick box starts ticked, shown or not.
	void showSendToHold(bool show) { sendToHoldVisible = show; }
	bool getSendToHoldSelected() const { return sendToHoldSelected; }

	void draw() const override;
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

private:
	// The step buttons, in the order they are drawn and tested.
	enum Step
	{
		STEP_MAX,
		STEP_PLUS1,
		STEP_PLUS10,
		STEP_PLUS100,
		STEP_ZERO,
		STEP_MINUS1,
		STEP_MINUS10,
		STEP_MINUS100,
		STEP_COUNT
	};
	void applyStep(int step);

	// The tick square's lower-left corner as drawn, slide offset included.
	point2di tickCorner() const;
	void drawStepButton(const char* label, point2di at, bool down) const;

	COAL* audio;                // borrowed from the configuration
	CFont* font = nullptr;      // borrowed
	CFont* alertFont = nullptr; // borrowed
	std::string title = "Title";
	std::string text = "Text";
	std::string acceptButtonText = "Accept";
	std::string cancelButtonText = "Cancel";
	bool alertVisible = false;
	bool transitioning = false;
	bool acceptDown = false;
	bool cancelDown = false;
	bool stepDown[STEP_COUNT] = {}; // the step buttons pressed
	bool sendToHoldDown = false;
	bool sendToHoldSelected = true;
	bool sendToHoldVisible = false;
	float transitionOffset = 0.0f;
	point2di boxPos = {50, 50};
	point2di boxSize = {380, 220};
	point2di acceptPos = {70, 70};
	point2di cancelPos = {260, 70};
	point2di acceptSize = {150, 30};
	point2di cancelSize = {150, 30};
	// Step button corners: "max", "+1", "+10", "+100", "0", "-1", "-10", "-100".
	point2di stepPos[STEP_COUNT] = {{380, 160}, {275, 160}, {310, 160}, {345, 160},
									{70, 160},  {175, 160}, {140, 160}, {105, 160}};
	point2di sendToHoldPos = {240, 115};
	color buttoncolor = {0.75f, 0.75f, 0.75f, 0.5f};
	color buttondowncolor = {0.75f, 0.75f, 0.75f, 0.75f};
	void (*clickFunc)(int) = nullptr;
	int maxAmount = 10;
	int minAmount = 0;
	int currentAmount = 0;
};
