// GUITextViewGLTest.cpp
// The text view's word wrap with the UI font, its drag and snap-back, and its
// clipped drawing.
#include "GUIScrollGLFixture.h"
#include "GUITextView.h"

#include <string>

namespace
{
// A 200 x 150 view at (100, 100) with padding 5: lines wider than 195 pixels
// are wrapped into pieces of at most 190.
class GUITextViewGLTest : public GUIScrollGLTest
{
protected:
	// Runs the base SetUp under ASSERT_NO_FATAL_FAILURE so that a failed window or font setup ends
	// the test before a widget is added. The view's edges are x 100 .. 300 and y 100 .. 250.
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIScrollGLTest::SetUp());
		view = add(new GUITextView());
		view->setPos(100, 100);
		view->setSize(200, 150);
	}
	// layoutLines reports the bottom of the laid-out text through its reference argument; this
	// helper drops that value and keeps only the lines.
	std::vector<GUITextView::Line> layout()
	{
		int bottom = 0;
		return view->layoutLines(bottom);
	}
	GUITextView* view = nullptr; // owned by the page
};
} // namespace

TEST_F(GUITextViewGLTest, RunsOfNewlinesDrawNoEmptyLines)
{
	view->setText("One\n\n\nTwo");
	view->appendText("\nThree");
	std::vector<GUITextView::Line> lines = layout();
	// The two empty lines between "One" and "Two" are dropped, so only One, Two and Three remain.
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[1].text, "Two");
	// The first line has the larger y, so y falls from line to line; lines from separate newlines
	// step by the font height plus 1.
	EXPECT_EQ(lines[0].y - lines[1].y, font->fontHeight() + 1);
	// The first line starts at the top edge 250, less the font height and the padding 5; with a
	// 14-pixel font that is 231.
	EXPECT_EQ(lines[0].y, 250 - font->fontHeight() - 5);
}

TEST_F(GUITextViewGLTest, LongLinesWrapToTheWidthLosingNoWord)
{
	std::string sentence = "The station master says the cargo must reach the outer moons before the next jump";
	view->setText((sentence + "\nAfter").c_str());
	std::vector<GUITextView::Line> lines = layout();
	ASSERT_GE(lines.size(), 4u);
	std::string joined;
	// Skips the last line, "After". Joining the wrapped pieces with one space each must give back
	// the sentence, so wrapping breaks only at single spaces and drops them.
	for (size_t i = 0; i + 1 < lines.size(); i++)
	{
		EXPECT_LE(font->stringWidth(lines[i].text.c_str()), 190) << lines[i].text;
		joined += (i ? " " : "") + lines[i].text;
	}
	EXPECT_EQ(joined, sentence);
	size_t last = lines.size() - 1;
	EXPECT_EQ(lines[last - 2].y - lines[last - 1].y, font->fontHeight() + 1);
	// Pieces of one wrapped line step by the font height alone; the step to a line after a newline
	// adds 1.
	EXPECT_EQ(lines[last - 1].y - lines[last].y, font->fontHeight()) << "after a wrapped line: the font height only";
}

TEST_F(GUITextViewGLTest, LineOfAnyLengthAndWordsWiderThanTheViewKeepEveryCharacter)
{
	// A single 5000-character word has no space to break at, so it must be cut into non-empty
	// pieces of at most 190 pixels that join back into the whole word.
	std::string word(5000, 'W');
	view->setText(word.c_str());
	std::string joined;
	for (const GUITextView::Line& line : layout())
	{
		EXPECT_LE(font->stringWidth(line.text.c_str()), 190);
		EXPECT_FALSE(line.text.empty());
		joined += line.text;
	}
	EXPECT_EQ(joined, word);
	drawFrame(); // drawing such a text is safe too
}

TEST_F(GUITextViewGLTest, LineWrapsOnlyWhenWiderThanViewLessOnePadding)
{
	std::string line = "Fuel cells and hull plates";
	int width = font->stringWidth(line.c_str());
	view->setText(line.c_str());
	// At width + 5 the limit is the view width less the padding, which is exactly the text width;
	// the text is not wider, so it stays on one line. At width + 4 it is one pixel over and wraps.
	view->setSize(width + 5, 150);
	EXPECT_EQ(layout().size(), 1u);
	view->setSize(width + 4, 150);
	EXPECT_GE(layout().size(), 2u);
}

TEST_F(GUITextViewGLTest, PulledDownTextSnapsBackInHalfASecond)
{
	view->setText("Line\nLine\nLine");
	drawFrame();
	EXPECT_TRUE(press(150, 200));
	EXPECT_TRUE(move(150, 160));
	// Dragging from y 200 to 160 moves the text offset by the 40 pixels of the drag.
	EXPECT_FLOAT_EQ(view->getTextOffset().y, -40.0f);
	EXPECT_TRUE(release(150, 160));
	// The snap speed scales with the pull, measured in font heights: 2 × 40 / 16 is 5 for a
	// 16-pixel font. Five process steps of 100 ms, half a second in all, bring y back to exactly
	// 0.
	EXPECT_FLOAT_EQ(view->getSnapSpeed(), 2.0f * 40.0f / static_cast<float>(font->fontHeight()));
	for (int i = 0; i < 5; i++)
	{
		manager->process(100.0f);
	}
	EXPECT_EQ(view->getTextOffset().y, 0.0f);
}

TEST_F(GUITextViewGLTest, SidewaysDragOnlyWithoutWrapping)
{
	view->setText("Line");
	press(150, 200);
	move(190, 200);
	release(190, 200);
	// With word wrap on, a 40-pixel sideways drag leaves x at 5, not 45.
	EXPECT_FLOAT_EQ(view->getTextOffset().x, 5.0f);
	view->setWordWrap(false);
	press(150, 200);
	move(190, 200);
	EXPECT_FALSE(release(400, 200)) << "released outside: the drag ends, not taken";
	// Without wrap the offset follows the whole 40-pixel drag, from 5 to 45. It keeps that value
	// even though the release outside returns false.
	EXPECT_FLOAT_EQ(view->getTextOffset().x, 45.0f);
	frames(60);
	EXPECT_FLOAT_EQ(view->getTextOffset().x, 45.0f) << "no sideways snap-back";
}

TEST_F(GUITextViewGLTest, DrawsTextClippedWithOrWithoutBackground)
{
	std::string text;
	for (int i = 0; i < 30; i++)
	{
		text += "{c1,1,1}Briefing line " + std::to_string(i) + "\n";
	}
	view->setText(text.c_str());
	view->setDrawBG(false);
	press(150, 200);
	// An 80-pixel pull with no release, so the frame is drawn mid-drag.
	move(150, 120); // pulled down: the first lines pass the bottom edge
	drawFrame();
	EXPECT_GT(litPixels(100, 100, 200, 150, 200), 0);
	// These three checks find no lit pixels above, below or beside the view rectangle, so
	// overflowing lines are clipped to it.
	EXPECT_EQ(litPixels(0, 0, WIDTH, 100), 0);
	EXPECT_EQ(litPixels(0, 251, WIDTH, HEIGHT - 251), 0);
	// The rightmost 5 columns of the view get no text, so any light there comes from the
	// background.
	EXPECT_EQ(litPixels(295, 100, 5, 150), 0) << "no background drawn";
	view->setDrawBG(true);
	drawFrame();
	EXPECT_GT(litPixels(295, 100, 4, 150), 0);
}
