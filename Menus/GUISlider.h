// GUISlider.h
// A horizontal control for a value from 0 to 1: a bar with a square knob
// that the player drags, or nudges by a tenth with a tap beside the knob.
#pragma once

#include "GUIWidget.h"

// pos is the lower-left corner. The knob is a square of side h - 8 that
// travels w - 30 pixels. Every change made by the player is reported through
// the slide callback; setValue reports nothing. Plays no sounds.
class GUISlider : public GUIWidget
{
public:
	GUISlider();

	// Stores the value clamped to 0..1; the callback is not called.
	void setValue(float v);
	float getValue() const { return value; }
	// Called with the new value; null for none.
	void setSlideFunc(void (*func)(float)) { slideFunc = func; }

	void draw() const override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;
	bool mouseMove(int x, int y) override;

private:
	// The knob's centre for input, in page pixels.
	float knobCentreX() const;
	void report() const;

	color barColor = {1.0f, 1.0f, 1.0f, 0.5f};
	color buttonColor = {0.1f, 0.1f, 0.1f, 0.75f};
	float oldValue = 0.0f; // the value when the knob was grabbed
	float value = 1.0f;
	bool clickdown = false;
	void (*slideFunc)(float) = nullptr;
};
