// GUIAmountPopup.cpp
#include "GUIAmountPopup.h"

#include "guihelper.h"

namespace
{
// Shared by the step buttons and the tick square, in both drawing and hit tests, so changing it
// resizes and re-targets them together.
constexpr int STEP_SIZE = 30; // every step button and the tick square are 30 x 30
const char* const SEND_TO_HOLD_LABEL = "Send To Ship";
// Indexed by the Step values in draw, and applyStep indexes STEP_DELTAS the same way, so these two
// arrays and the enum must keep one order.
const char* const STEP_LABELS[] = {"max", "+1", "+10", "+100", "0", "-1", "-10", "-100"};
// What each step adds; "max" and "0" set the amount instead.
const int STEP_DELTAS[] = {0, 1, 10, 100, 0, -1, -10, -100};
} // namespace

GUIAmountPopup::GUIAmountPopup()
	: GUIModalBox(GUIW_AMOUNT_POPUP, "Title", "Text", {70, 70}, {260, 70}, {150, 30})
{
}

// Worked example for a box at (50, 60), 380 wide and 200 tall: row = 60 + 100 = 160 and maxX =
// 380. The right-hand group then sits at 275, 310, 345, 380 and the left-hand group at 70, 105,
// 140, 175, each 35 apart with 5-pixel gaps.
void GUIAmountPopup::setBoxPos(int x, int y)
{
	boxPos = {x, y};
	acceptPos = {x + 20, y + 20};
	// Cancel starts halfway across the box, mirroring accept's 20-pixel inset from the left edge.
	cancelPos = {x + boxSize.x / 2 + 20, y + 20};
	int row = static_cast<int>(y + 0.5 * boxSize.y);
	int maxX = x + boxSize.x - 50;
	stepPos[STEP_MAX] = {maxX, row};
	stepPos[STEP_PLUS1] = {maxX - 105, row};
	stepPos[STEP_PLUS10] = {maxX - 70, row};
	stepPos[STEP_PLUS100] = {maxX - 35, row};
	stepPos[STEP_ZERO] = {x + 20, row};
	stepPos[STEP_MINUS1] = {x + 125, row};
	stepPos[STEP_MINUS10] = {x + 90, row};
	stepPos[STEP_MINUS100] = {x + 55, row};
	// The x is the box's centre, around which tickCorner centres the square and label. With
	// boxSize.y 200 the y is y + (100 + 10) / 2 + 5 = y + 60.
	sendToHoldPos = {x + boxSize.x / 2, static_cast<int>(y + (0.5 * boxSize.y + 30 - 20) / 2 + 5)};
}

void GUIAmountPopup::setTitle(const char* t)
{
	title = t ? t : "";
}

void GUIAmountPopup::setText(const char* t)
{
	text = t ? t : "";
}

// Only lowers the amount, never raises it to the minimum. A maximum below the minimum therefore
// leaves the amount at that maximum.
void GUIAmountPopup::setMaxAmount(int amount)
{
	maxAmount = amount;
	if (currentAmount > maxAmount)
	{
		currentAmount = maxAmount;
	}
}

void GUIAmountPopup::setMinAmount(int amount)
{
	minAmount = amount;
	if (currentAmount < minAmount)
	{
		currentAmount = minAmount;
	}
}

// Worked example with bounds 0..10: 15 becomes 10 and -3 becomes 0. If the minimum exceeds the
// maximum, the maximum is applied last and wins.
void GUIAmountPopup::setCurrentAmount(int amount)
{
	currentAmount = amount;
	if (currentAmount < minAmount)
	{
		currentAmount = minAmount;
	}
	if (currentAmount > maxAmount)
	{
		currentAmount = maxAmount;
	}
}

// Worked example with max 100: 95 plus "+10" gives 105, clamped to 100. With min 0, 5 plus "-10"
// gives -5, clamped to 0.
void GUIAmountPopup::applyStep(int step)
{
	if (step == STEP_MAX)
	{
		currentAmount = maxAmount;
		return;
	}
	// "0" empties the amount whatever the minimum.
	if (step == STEP_ZERO)
	{
		currentAmount = 0;
		return;
	}
	// Sum in a wider type so that a bound near the int limits cannot overflow.
	long long amount = static_cast<long long>(currentAmount) + STEP_DELTAS[step];
	// Each step is clamped only in its own direction. After "0" with a minimum of 5, "+1" gives 1
	// rather than 5.
	if (STEP_DELTAS[step] > 0 && amount > maxAmount)
	{
		amount = maxAmount;
	}
	if (STEP_DELTAS[step] < 0 && amount < minAmount)
	{
		amount = minAmount;
	}
	currentAmount = static_cast<int>(amount);
}

// The square, a 5-pixel gap and the label are centred as one run on sendToHoldPos.x. A label 100
// wide gives w = 135, so the corner sits 67 left of that centre. pos is added so the square
// follows the slide.
point2di GUIAmountPopup::tickCorner() const
{
	int w = guiStringWidth(font, SEND_TO_HOLD_LABEL) + 35;
	return {pos.x + sendToHoldPos.x - w / 2, pos.y + sendToHoldPos.y};
}

void GUIAmountPopup::drawStepButton(const char* label, point2di at, bool down) const
{
	guiDrawRoundedRect(down ? buttondowncolor : buttoncolor, at.x, at.y, STEP_SIZE, STEP_SIZE, 2);
	guiDrawCaption(font, label, at.x, at.y, STEP_SIZE, STEP_SIZE, false);
}

// Later calls paint over earlier ones, so the box goes first and accept/cancel last.
void GUIAmountPopup::draw() const
{
	int bx = pos.x + boxPos.x;
	int by = pos.y + boxPos.y;
	int fh = guiFontHeight(font);
	drawBox();

	// The amount, centred on the box and on the row of step buttons.
	std::string amount = std::to_string(currentAmount);
	int ax = bx + boxSize.x / 2 - guiStringWidth(font, amount) / 2;
	// row is the step buttons' lower edge and they are 30 tall, so +15 puts the text's middle on
	// the buttons' middle.
	int ay = static_cast<int>(by + 0.5 * boxSize.y + 15 - fh / 2);
	guiDrawString(font, amount, ax, ay, 1.0f, 1.0f, 1.0f);

	if (sendToHoldVisible)
	{
		point2di tick = tickCorner();
		guiDrawRoundedRect(buttoncolor, tick.x, tick.y, STEP_SIZE, STEP_SIZE, 2);
		if (sendToHoldSelected)
		{
			guiDrawRoundedRect({1.0f, 1.0f, 1.0f, 1.0f}, tick.x + 3, tick.y + 3, 24, 24, 2);
		}
		// Starts 35 right of the square, which is the same 35 that tickCorner adds to the label
		// width.
		guiDrawString(font, SEND_TO_HOLD_LABEL, tick.x + 35, tick.y + 15 - fh / 2, 1.0f, 1.0f, 1.0f);
	}

	for (int s = 0; s < STEP_COUNT; s++)
	{
		drawStepButton(STEP_LABELS[s], {pos.x + stepPos[s].x, pos.y + stepPos[s].y}, stepDown[s]);
	}

	drawAcceptCancel();
}

// At most one flag is set, the first hit in this order: accept, cancel, tick square, then the step
// buttons.
bool GUIAmountPopup::mouseDown(int x, int y, int button)
{
	acceptDown = false;
	cancelDown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	// The buttons are tested where they rest; the tick square where it is drawn.
	bool* pressed = nullptr;
	if (isInside(x, y, acceptPos, acceptSize))
	{
		pressed = &acceptDown;
	}
	else if (isInside(x, y, cancelPos, cancelSize))
	{
		pressed = &cancelDown;
	}
	else if (sendToHoldVisible && isInside(x, y, tickCorner(), {STEP_SIZE, STEP_SIZE}))
	{
		pressed = &sendToHoldDown;
	}
	// The loop ends as soon as a press has been recorded, so overlapping buttons cannot both go
	// down.
	for (int s = 0; s < STEP_COUNT && !pressed; s++)
	{
		if (isInside(x, y, stepPos[s], {STEP_SIZE, STEP_SIZE}))
		{
			pressed = &stepDown[s];
		}
	}
	if (pressed)
	{
		guiPlaySound(audio, "ui_buttondown");
		*pressed = true;
	}
	// A press anywhere else on the screen is swallowed.
	return true;
}

// Every down flag is cleared first, so a release off the popup still lifts any pressed button.
bool GUIAmountPopup::mouseUp(int x, int y, int button)
{
	acceptDown = false;
	cancelDown = false;
	for (bool& down : stepDown)
	{
		down = false;
	}
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	// Any release over a button acts, wherever the press began.
	if (isInside(x, y, acceptPos, acceptSize) || isInside(x, y, cancelPos, cancelSize))
	{
		guiPlaySound(audio, "ui_buttonup");
		if (clickFunc)
		{
			// Accept answers 1 and cancel 0.
			clickFunc(isInside(x, y, acceptPos, acceptSize) ? 1 : 0);
		}
		return true;
	}
	if (sendToHoldVisible && isInside(x, y, tickCorner(), {STEP_SIZE, STEP_SIZE}))
	{
		guiPlaySound(audio, "ui_buttonup");
		sendToHoldDown = false;
		// Only the release toggles the tick. The owner reads the result through
		// getSendToHoldSelected in its callback.
		sendToHoldSelected = !sendToHoldSelected;
		return true;
	}
	for (int s = 0; s < STEP_COUNT; s++)
	{
		if (isInside(x, y, stepPos[s], {STEP_SIZE, STEP_SIZE}))
		{
			guiPlaySound(audio, "ui_buttonup");
			// s is a Step value, because stepPos and STEP_LABELS are laid out in enum order.
			applyStep(s);
			return true;
		}
	}
	// A release anywhere else is swallowed too.
	return true;
}
