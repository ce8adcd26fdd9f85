// GUIAmountPopup.h
// The modal quantity picker of the trading and fitting screens.
#pragma once

#include "GUIModalBox.h"

// A box like the alert's with a title, a text, the chosen amount in the
// middle of a row of step buttons ("0", "-100", "-10", "-1" | "+1", "+10",
// "+100", "max"), an optional "Send To Ship" tick box and accept and cancel
// side by side. It slides in and out as the alert does, covers the whole
// context and takes every press and release while shown. The owner sets the
// bounds and the amount before showAlert(true), reads the amount and the
// tick box in its callback and hides the popup itself. The font set with
// setFont also draws the amount.
class GUIAmountPopup : public GUIModalBox
{
public:
	GUIAmountPopup();

	// Moves the box's lower-left corner and re-places every button with it.
	void setBoxPos(int x, int y);
	// The texts are copied; "\n" separates the lines of the text.
	void setTitle(const char* t);
	void setText(const char* t);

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

	bool stepDown[STEP_COUNT] = {}; // the step buttons pressed
	bool sendToHoldDown = false;
	bool sendToHoldSelected = true;
	bool sendToHoldVisible = false;
	// Step button corners: "max", "+1", "+10", "+100", "0", "-1", "-10", "-100".
	point2di stepPos[STEP_COUNT] = {{380, 160}, {275, 160}, {310, 160}, {345, 160},
									{70, 160},  {175, 160}, {140, 160}, {105, 160}};
	point2di sendToHoldPos = {240, 115};
	int maxAmount = 10;
	int minAmount = 0;
	int currentAmount = 0;
};
