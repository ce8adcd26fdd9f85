// GUIBadge.h
// A small red tag sized to its text.
#pragma once

#include "GUIWidget.h"

#include <string>

// The page gives badges the small UI font. Takes no input.
class GUIBadge : public GUIWidget
{
public:
	GUIBadge();

	// Copies the text; with a font already set the badge takes the size of
	// the text plus 8 pixels each way, without one it keeps its size.
	void setText(const char* t);
	const char* getText() const { return text.c_str(); }

	void setFont(CFont* f) override;
	void draw() const override;

private:
	color textColor = {1.0f, 1.0f, 1.0f, 1.0f}; // kept; the text is always drawn white
	color badgeColor = {1.0f, 0.0f, 0.0f, 0.75f};
	CFont* font = nullptr; // borrowed from the configuration
	std::string text;
};
