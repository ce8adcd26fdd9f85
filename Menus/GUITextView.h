// GUITextView.h
// A block of text with colour tags, word wrap and drag with snap-back (the
// mission briefings and the arcade ship descriptions).
#pragma once

#include "GUISnapScrollView.h"

#include <string>
#include <vector>

// The text is cut into lines at "\n" (runs of newlines count as one), lines
// wider than the view are wrapped, and each line is drawn with the font's
// colour tags ("{c1,1,1}") over a black shadow, clipped to the view. The
// player drags the text up and down (and sideways when wrapping is off);
// released past the top, or with its end above the bottom edge, it snaps back.
// No momentum, wheel, selection or sound. Owned by its page.
class GUITextView : public GUISnapScrollView
{
public:
	GUITextView();
	~GUITextView() override;

	// Replace or extend the text (copied).
	void setText(const char* t);
	void appendText(const char* t);
	const std::string& getText() const { return text; }
	// With the background off the view is invisible but still clips its text.
	void setDrawBG(bool on) { drawBG = on; }
	// Wrapping is on by default; with it off, long lines run on past the
	// right edge and the text can be dragged sideways too.
	void setWordWrap(bool on) { wordWrap = on; }

	// One drawn line of the layout: its text and the y of its foot.
	struct Line
	{
		std::string text;
		int y;
	};
	// The lines as the next draw places them (off-view ones included), and in
	// bottom the y just below the last one. Empty without a font.
	std::vector<Line> layoutLines(int& bottom) const;
	// Scroll offset in pixels: x is the left margin, y positive moves the text up.
	point2df getTextOffset() const { return {offsetX, scroll.getOffset()}; }
	// Snap-back speed in lines per second, set at each release.
	float getSnapSpeed() const { return snapSpeed; }

	void draw() const override;
	bool mouseUp(int x, int y, int button) override;
	bool mouseMove(int x, int y) override;

private:
	std::string text;
	float offsetX = 5.0f;
	bool wordWrap = true;
	bool drawBG = true;
};
