// GUITextView.h
// A block of text with colour tags, word wrap and drag with snap-back (the
// mission briefings and the arcade ship descriptions).
#pragma once

#include "GUISnapScroll.h"
#include "GUIWidget.h"

#include <string>
#include <vector>

// The text is cut into lines at "\n" (runs of newlines count as one), lines
// wider than the view are wrapped, and each line is drawn with the font's
// colour tags ("{c1,1,1}") over a black shadow, clipped to the view. The
// player drags the text up and down (and sideways when wrapping is off);
// released past the top, or with its end above the bottom edge, it snaps back.
// No momentum, wheel, selection or sound. Owned by its page.
class GUITextView : public GUIWidget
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
	// Stored only: the text is drawn in its tags' colours, white by default.
	void setTextColor(float r, float g, float b, float a);
	color getTextColor() const { return textColor; }
	void setFont(CFont* f) override;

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
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;
	bool mouseMove(int x, int y) override;

private:
	// The font height, at least 1, for the snap-back arithmetic.
	int lineHeight() const;

	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
	CFont* font = nullptr; // borrowed from the configuration
	std::string text;
	float offsetX = 5.0f;
	GUISnapScroll scroll; // the vertical offset and the drag
	float snapSpeed = 0.0f;
	bool wordWrap = true;
	// The y just below the last line, as the last draw found it.
	mutable float bottomPos = 0.0f;
	int padding = 5;
	bool drawBG = true;
};
