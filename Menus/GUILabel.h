// GUILabel.h
// One line of shadowed text.
#pragma once

#include "GUIWidget.h"

#include <string>

// Drawn with the page's normal UI font; takes no input. pos is the text's
// lower-left corner, or its centre when centred.
class GUILabel : public GUIWidget
{
public:
	GUILabel();

	// The text is copied; getText gives the label's own copy ("" when unset).
	void setText(const char* t);
	const char* getText() const { return text.c_str(); }
	void setTextColor(float r, float g, float b, float a);
	color getTextColor() const { return textColor; }
	void setCentered(bool c);

	void setFont(CFont* f) override;
	void draw() const override;

	// The anchor of the text's lower-left corner: pos, or pos less the
	// truncated halves of the text's width and the font's height when centred.
	point2di getTextAnchor() const;

private:
	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
	CFont* font = nullptr; // borrowed from the configuration
	std::string text;
	bool centered = false;
};
