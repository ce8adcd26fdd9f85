// GUISnapScrollView.h
// The base of the text view and the plain list: text dragged with snap-back.
#pragma once

#include "GUISnapScroll.h"
#include "GUIWidget.h"

// What the two older scrolling widgets share: the font and text colour, the
// drag-and-snap scroll, and the snap-back that runs every frame. A press
// inside the widget starts a drag and is taken; a press elsewhere ends any
// drag. The subclasses set the snap speed at each release and record in
// bottomPos, as they draw, the y just below their content's end.
class GUISnapScrollView : public GUIWidget
{
public:
	// The list draws its entries in this colour; the text view only stores it.
	void setTextColor(float r, float g, float b, float a) { textColor = {r, g, b, a}; }
	color getTextColor() const { return textColor; }
	void setFont(CFont* f) override { font = f; }

	// Moves the snap-back on; only while the content's end is above the
	// widget's foot does a positive offset fall back.
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;

protected:
	// typeCode is the widget's GUIW_ code.
	explicit GUISnapScrollView(int typeCode);

	// The font height, at least 1, for the snap-back arithmetic.
	int lineHeight() const;

	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
	CFont* font = nullptr; // borrowed from the configuration
	GUISnapScroll scroll;  // the vertical offset and the drag
	// Snap-back speed in lines per second, set at each release.
	float snapSpeed = 0.0f;
	// The y just below the content's end, as the last draw found it.
	mutable float bottomPos = 0.0f;
	int padding = 5;
};
