// GUIWidgetGLTest.cpp
// Captions, labels, badges, alert texts, the amount popup and image buttons
// drawn with the built UI fonts and images in a real window and read back.
#include "CFont/CFont.h"
#include "GUIAlert.h"
#include "GUIAmountPopup.h"
#include "GUIBadge.h"
#include "GUIButton.h"
#include "GUIGLTest.h"
#include "GUIImageButton.h"
#include "GUILabel.h"
#include "linuxhelper.h"

#include <memory>
#include <vector>

namespace
{
// Rows (bottom to top) of a rectangle that hold at least one near-white pixel,
// and how many such pixels there are.
struct WhiteInk
{
	std::vector<int> rows;
	int pixels = 0;
};

WhiteInk whiteIn(int x, int y, int w, int h)
{
	WhiteInk ink;
	std::vector<unsigned char> px = readPixels(x, y, w, h);
	for (int row = 0; row < h; row++)
	{
		bool any = false;
		for (int col = 0; col < w; col++)
		{
			const unsigned char* p = &px[(static_cast<size_t>(row) * w + col) * 3];
			if (p[0] > 200 && p[1] > 200 && p[2] > 200)
			{
				ink.pixels++;
				any = true;
			}
		}
		if (any)
		{
			ink.rows.push_back(y + row);
		}
	}
	return ink;
}

class GUIWidgetGLTest : public GUIGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
		font = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata14.cft").c_str());
		largeFont = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata16.cft").c_str());
		ASSERT_GT(font->fontHeight(), 0);
	}
	// Clears to grey-blue and draws the widget in the 2D mode of the GUI.
	void drawOnly(const GUIWidget& widget)
	{
		drawGUI([&widget] { widget.draw(); }, 0.1f, 0.1f, 0.2f);
	}
	std::unique_ptr<CFont> font;
	std::unique_ptr<CFont> largeFont;
};
} // namespace

TEST_F(GUIWidgetGLTest, ButtonCaptionLooksPushedInWhilePressed)
{
	GUIButton button;
	button.setPos(100, 100);
	button.setSize(160, 40);
	button.setText("Launch");
	button.setFont(font.get());
	drawOnly(button);
	WhiteInk rest = whiteIn(100, 100, 160, 40);
	EXPECT_GT(rest.pixels, 20);
	// Centred: the white caption stays well inside the button.
	ASSERT_FALSE(rest.rows.empty());
	int middle = (rest.rows.front() + rest.rows.back()) / 2;
	EXPECT_NEAR(middle, 120, 4);

	ASSERT_TRUE(button.mouseDown(150, 120, 0));
	drawOnly(button);
	EXPECT_EQ(whiteIn(100, 100, 160, 40).pixels, 0); // only the black copy
}

TEST_F(GUIWidgetGLTest, LabelDrawsOnlyWithTextAndFontAndCentresOnItsPosition)
{
	GUILabel label;
	label.setPos(320, 240);
	label.setText("Osiwa");
	drawOnly(label); // no font yet
	EXPECT_EQ(whiteIn(0, 0, WIDTH, HEIGHT).pixels, 0);

	label.setFont(font.get());
	label.setCentered(true);
	int width = font->stringWidth("Osiwa");
	point2di anchor = label.getTextAnchor();
	EXPECT_EQ(anchor.x, 320 - width / 2);
	EXPECT_EQ(anchor.y, 240 - font->fontHeight() / 2);
	drawOnly(label);
	WhiteInk ink = whiteIn(0, 0, WIDTH, HEIGHT);
	EXPECT_GT(ink.pixels, 10);
	for (int row : ink.rows)
	{
		EXPECT_GE(row, anchor.y - 1);
		EXPECT_LT(row, anchor.y + font->fontHeight());
	}
	// A red label: red text over its cyan shadow, one pixel right and down.
	label.setTextColor(1.0f, 0.0f, 0.0f, 1.0f);
	drawOnly(label);
	EXPECT_EQ(whiteIn(0, 0, WIDTH, HEIGHT).pixels, 0);
	int red = 0;
	int cyan = 0;
	std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
	for (size_t i = 0; i < px.size(); i += 3)
	{
		red += px[i] > 200 && px[i + 1] < 60 ? 1 : 0;
		cyan += px[i] < 60 && px[i + 1] > 200 && px[i + 2] > 200 ? 1 : 0;
	}
	EXPECT_GT(red, 10);
	EXPECT_GT(cyan, 0);
}

TEST_F(GUIWidgetGLTest, BadgeTakesTheSizeOfItsTextOnceItHasAFont)
{
	GUIBadge badge;
	badge.setText("12");
	EXPECT_EQ(badge.getSize().x, 24);
	badge.setFont(font.get());
	EXPECT_EQ(badge.getSize().x, 24); // until the text is set again
	badge.setText("128");
	EXPECT_EQ(badge.getSize().x, font->stringWidth("128") + 8);
	EXPECT_EQ(badge.getSize().y, font->fontHeight() + 8);
	badge.setPos(200, 200);
	drawOnly(badge);
	RGB tag = pixelAt(202 + 1, 200 + badge.getSize().y / 2);
	EXPECT_GT(tag.r, 150);
	EXPECT_LT(tag.g, 60);
	EXPECT_GT(whiteIn(200, 200, badge.getSize().x, badge.getSize().y).pixels, 5);
}

TEST_F(GUIWidgetGLTest, AlertLinesSkipEmptyLinesAndStepByFontHeightPlusTwo)
{
	GUIAlert alert;
	alert.setSize(WIDTH, HEIGHT);
	alert.setFont(font.get());
	alert.setAlertFont(largeFont.get());
	alert.setAlertTitle("");
	alert.setAcceptButtonText("");
	alert.setCancelButtonText("");
	alert.setAlertText("EEE\n\nEEE");
	drawOnly(alert);
	// The text sits in the box (50, 50, 380 x 220) above the accept button.
	WhiteInk ink = whiteIn(60, 160, 360, 100);
	ASSERT_FALSE(ink.rows.empty());
	// Two lines of capitals: the bottom rows of the two blocks of ink.
	std::vector<int> bottoms = {ink.rows.front()};
	for (size_t i = 1; i < ink.rows.size(); i++)
	{
		if (ink.rows[i] != ink.rows[i - 1] + 1)
		{
			bottoms.push_back(ink.rows[i]);
		}
	}
	ASSERT_EQ(bottoms.size(), 2u);
	EXPECT_EQ(bottoms[1] - bottoms[0], font->fontHeight() + 2);

	// One line sits one font height lower than the first of several.
	alert.setAlertText("EEE");
	drawOnly(alert);
	WhiteInk single = whiteIn(60, 160, 360, 100);
	ASSERT_FALSE(single.rows.empty());
	EXPECT_EQ(single.rows.front(), bottoms[1] - font->fontHeight());
}

TEST_F(GUIWidgetGLTest, AmountPopupShowsPressedStepsAndTheTickBox)
{
	GUIAmountPopup popup;
	popup.setSize(WIDTH, HEIGHT);
	popup.setFont(font.get());
	popup.setAlertFont(largeFont.get());
	popup.setMaxAmount(500);
	popup.setCurrentAmount(250);
	drawOnly(popup);
	RGB restingStep = pixelAt(142, 162); // "-10" square at (140, 160), off its label
	WhiteInk amount = whiteIn(200, 160, 60, 30);
	EXPECT_GT(amount.pixels, 5); // "250" between the step buttons
	ASSERT_TRUE(popup.mouseDown(155, 175, 0));
	drawOnly(popup);
	EXPECT_GT(pixelAt(142, 162).r, restingStep.r + 20);
	popup.mouseUp(155, 175, 0);
	EXPECT_EQ(popup.getCurrentAmount(), 240);

	// The tick box: a white square while ticked, centred with its label.
	popup.showSendToHold(true);
	drawOnly(popup);
	int w = font->stringWidth("Send To Ship") + 35;
	int tickX = 240 - w / 2;
	EXPECT_GT(pixelAt(tickX + 15, 115 + 15).r, 200);
	ASSERT_TRUE(popup.mouseDown(tickX + 15, 130, 0));
	ASSERT_TRUE(popup.mouseUp(tickX + 15, 130, 0));
	EXPECT_FALSE(popup.getSendToHoldSelected());
	drawOnly(popup);
	EXPECT_LT(pixelAt(tickX + 15, 115 + 15).r, 200);
}

TEST_F(GUIWidgetGLTest, ImageButtonDrawsItsImagesAndSurvivesMissingOnes)
{
	GUIImageButton back;
	back.setPos(300, 300);
	back.setSize(32, 32);
	back.setImages("/assets/images/ui/button-back.tga", "/assets/images/ui/button-back-down.tga");
	drawOnly(back);
	RGB arrowUp = pixelAt(300 + 16, 300 + 16);
	EXPECT_GT(arrowUp.r, 180); // the pale arrow in the middle
	RGB discUp = pixelAt(300 + 16, 300 + 26);
	ASSERT_TRUE(back.mouseDown(316, 316, 0));
	drawOnly(back);
	RGB discDown = pixelAt(300 + 16, 300 + 26);
	EXPECT_GT(discDown.b, discUp.b + 40); // lit up while pressed
	EXPECT_EQ(pixelAt(290, 290).b, 51);   // nothing outside the image

	testing::internal::CaptureStdout();
	GUIImageButton broken;
	broken.setPos(300, 300);
	broken.setSize(32, 32);
	broken.setImages("/assets/images/ui/no-such.tga", "/assets/images/ui/no-such-down.tga");
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("no-such.tga"), std::string::npos);
	drawOnly(broken);
	EXPECT_EQ(pixelAt(316, 316).b, 51);
	EXPECT_TRUE(broken.mouseDown(316, 316, 0));
	EXPECT_TRUE(broken.mouseUp(316, 316, 0));

	GUIButton iconButton;
	iconButton.setPos(100, 100);
	iconButton.setSize(100, 60);
	iconButton.setImage("/assets/images/ui/button-back.tga");
	drawOnly(iconButton);
	EXPECT_GT(pixelAt(150, 130).r, 180); // the icon centred on the button
}
