// GUIPowerBar.h
// A passive gauge that fills a bar in proportion to a value.
#pragma once

#include "GUIWidget.h"

// pos is the lower-left corner; takes no input. Its type code stays GUIW_NONE.
class GUIPowerBar : public GUIWidget
{
public:
	GUIPowerBar() = default;

	// Stored as given: a value above the maximum draws a bar longer than the
	// base. A maximum of 0 or below draws only the base.
	void setValue(float v) { value = v; }
	void setMaxValue(float v) { maxValue = v; }
	float getValue() const { return value; }
	float getMaxValue() const { return maxValue; }

	void draw() const override;

private:
	color barColor = {1.0f, 1.0f, 1.0f, 0.75f};
	color baseColor = {0.75f, 0.75f, 0.75f, 0.5f};
	float value = 0.0f;
	float maxValue = 1.0f;
};
