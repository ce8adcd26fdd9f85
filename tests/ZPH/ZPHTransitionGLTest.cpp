// ZPHTransitionGLTest.cpp
// The transition screen through its clock and queue, the quotes file and its
// wrapped quote, and the instruction pages: paging, the pulse, the page dots
// and the high-resolution background.
#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "VYX.h"
#include "ZPH/ZPHInstructionsManager.h"
#include "ZPH/ZPHQuoteManager.h"
#include "ZPH/ZPHTransitionManager.h"
#include "linuxhelper.h"
#include "support/ArcadeFixture.h"
#include "support/GLTestWindow.h"
#include "support/HomeTempDir.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class ZPHTransition : public ArcadeFixture
{
protected:
	// A quote manager on a file of the given text, with what it printed.
	std::unique_ptr<ZPHQuoteManager> quotesOf(const std::string& text)
	{
		EXPECT_TRUE(dir.write("quotes.txt", text));
		testing::internal::CaptureStdout();
		auto q = std::make_unique<ZPHQuoteManager>(dir.rel("quotes.txt").c_str());
		output = testing::internal::GetCapturedStdout();
		return q;
	}
	std::unique_ptr<ZPHTransitionManager> transition()
	{
		testing::internal::CaptureStdout();
		auto t = std::make_unique<ZPHTransitionManager>("/assets/quotes/quotes.txt");
		output = testing::internal::GetCapturedStdout();
		t->setClock(clock);
		return t;
	}
	// Draws the instructions as a screen would, in the 2D mode.
	void drawPages(VYX& scene, const ZPHInstructionsManager& pages)
	{
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		scene.draw2DStart();
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_LIGHTING);
		pages.draw();
		scene.draw2DEnd();
		glFinish();
	}
	static int brightness(int x, int y)
	{
		std::vector<unsigned char> px = readPixels(x, y, 1, 1);
		return px[0] + px[1] + px[2];
	}
	HomeTempDir dir;
	std::string output;
};
} // namespace

TEST_F(ZPHTransition, QuoteLines)
{
	auto q = quotesOf("# Said once - by nobody\n"
					  "no dash on this line\n"
					  "Stars burn out - Ada Quill\n"
					  "- a name without a quote\n"
					  "Long-range guns - Orrin Vale - extra\n");
	ASSERT_EQ(q->getNumQuotes(), 2);
	// The quote keeps its space before the dash; the name its space and line end.
	EXPECT_EQ(q->getQuote(0), "Stars burn out ");
	EXPECT_EQ(q->getAttribution(0), " Ada Quill\n");
	// A dash inside a quote ends it there.
	EXPECT_EQ(q->getQuote(1), "Long");
	EXPECT_EQ(q->getAttribution(1), "range guns ");
	EXPECT_NE(output.find("Quote Height = "), std::string::npos);
}

TEST_F(ZPHTransition, LongQuoteWrapsIntoTheColumn)
{
	const CFont* font = config->getStyleFont();
	ASSERT_NE(font, nullptr);
	// Short words up to about 700 pixels: three lines of at most 300.
	std::string text;
	while (font->stringWidth((text + "word ").c_str()) <= 700)
	{
		text += "word ";
	}
	auto q = quotesOf(text + "- Someone\n");
	ASSERT_EQ(q->getNumQuotes(), 1);
	const std::vector<std::string> lines = q->wrapQuote();
	ASSERT_EQ(lines.size(), 3u);
	for (const std::string& line : lines)
	{
		EXPECT_LE(font->stringWidth(line.c_str()), ZPHQuoteManager::MAX_WIDTH) << line;
	}
	EXPECT_EQ(q->getQuoteHeight(), 3 * font->fontHeight());
	EXPECT_NE(output.find("Quote Height = " + std::to_string(3 * font->fontHeight()) + "\n"), std::string::npos);
}

TEST_F(ZPHTransition, NoQuotesDrawNothing)
{
	for (const char* text : {"# only a comment - here\n\nno dash\n", ""})
	{
		SCOPED_TRACE(text);
		auto q = quotesOf(text);
		EXPECT_EQ(q->getNumQuotes(), 0);
		EXPECT_NE(output.find("No quotes to show"), std::string::npos) << output;
		EXPECT_EQ(output.find("Quote Height"), std::string::npos);
		testing::internal::CaptureStdout();
		q->changeQuote();
		q->computeQuoteHeight();
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(q->getQuoteHeight(), 0);
		EXPECT_TRUE(q->wrapQuote().empty());
		q->draw();
	}
	testing::internal::CaptureStdout();
	ZPHQuoteManager missing("/no-such-folder/quotes.txt");
	output = testing::internal::GetCapturedStdout();
	EXPECT_NE(output.find("Could not open"), std::string::npos) << output;
	EXPECT_EQ(missing.getNumQuotes(), 0);
}

TEST_F(ZPHTransition, ShippedQuotes)
{
	auto t = transition();
	ZPHQuoteManager* q = t->getQuotes();
	ASSERT_GE(q->getNumQuotes(), 12);
	for (int i = 0; i < q->getNumQuotes(); i++)
	{
		SCOPED_TRACE(q->getQuote(i));
		EXPECT_GT(q->getQuote(i).size(), 10u);
		EXPECT_EQ(q->getQuote(i).back(), ' ');
		EXPECT_GT(q->getAttribution(i).size(), 3u);
		for (char c : q->getQuote(i) + q->getAttribution(i))
		{
			EXPECT_TRUE(static_cast<unsigned char>(c) < 128) << i;
		}
	}
}

// The first frame measures the ticks since the start: after two seconds the
// quote is fully shown at once. Five seconds of holding end the screen for
// good; a tap ends only the frame it arrives in.
TEST_F(ZPHTransition, FadeHoldAndTap)
{
	auto t = transition();
	ticks = 2000;
	EXPECT_FALSE(t->draw());
	EXPECT_FLOAT_EQ(t->getAlpha(), 1.0f);
	EXPECT_FLOAT_EQ(t->getTransitionTime(), 0.0f);
	for (int s = 1; s <= 4; s++)
	{
		ticks += 1000;
		EXPECT_FALSE(t->draw()) << s;
	}
	ticks += 1000;
	EXPECT_TRUE(t->draw());
	ticks += 16;
	EXPECT_TRUE(t->draw());

	auto fresh = transition();
	ticks = 100;
	fresh->setClock(clock);
	EXPECT_FALSE(fresh->draw());
	EXPECT_NEAR(fresh->getAlpha(), 0.075f, 1e-5f);
	ticks += 400;
	EXPECT_FALSE(fresh->draw());
	EXPECT_NEAR(fresh->getAlpha(), 0.375f, 1e-5f);
	// Keys are dropped; a release ends this frame only.
	pushKey(TQE_KEYDOWN, 32);
	EXPECT_FALSE(fresh->draw());
	tap(SIZE / 2, SIZE / 2);
	EXPECT_TRUE(fresh->draw());
	EXPECT_FALSE(fresh->draw());
	EXPECT_EQ(queue.getNumEvents(), 0);
}

TEST_F(ZPHTransition, InstructionPages)
{
	VYX scene(SIZE, SIZE);
	ZPHInstructionsManager pages(&scene);
	EXPECT_TRUE(pages.layoutText().empty());
	pages.addPage("/assets/instructions/page1.txt", ZPHInstructionsManager::HIGHLIGHT_UPPER_LEFT);
	pages.addPage("/assets/instructions/page2.txt", ZPHInstructionsManager::HIGHLIGHT_LOWER_LEFT);
	pages.addPage("/assets/instructions/page3.txt", ZPHInstructionsManager::HIGHLIGHT_LOWER_RIGHT);
	struct Case
	{
		int step, page;
	};
	for (const Case& c : {Case{5, 2}, Case{-9, 0}, Case{1, 1}, Case{0, 1}, Case{-1, 0}})
	{
		pages.changePage(c.step);
		EXPECT_EQ(pages.getCurPage(), c.page) << c.step;
	}
	// Every shipped page has text, laid out inside the area, left to right.
	const int F = config->getNormalUIFont()->fontHeight();
	for (int i = 0; i < 3; i++)
	{
		SCOPED_TRACE(i);
		pages.changePage(i - pages.getCurPage());
		const auto lines = pages.layoutText();
		ASSERT_GE(lines.size(), 3u);
		EXPECT_EQ(lines[0].y, SIZE / 2 + 80 - F - 5);
		for (const auto& line : lines)
		{
			EXPECT_GT(line.y, SIZE / 2 - 110 - F);
			EXPECT_LE(config->getNormalUIFont()->stringWidth(line.text.c_str()), 395);
		}
	}
	pages.setDrawText(false);
	EXPECT_TRUE(pages.layoutText().empty());

	// The highlight pulses between 0 and 0.4, a second each way.
	struct Pulse
	{
		float ms, alpha;
	};
	ZPHInstructionsManager pulse(&scene);
	for (const Pulse& p : {Pulse{500, 0.2f}, Pulse{600, 0.4f}, Pulse{250, 0.3f}, Pulse{1000, 0.0f}, Pulse{250, 0.1f}})
	{
		pulse.process(p.ms);
		EXPECT_NEAR(pulse.getHighlightAlpha(), p.alpha, 1e-5f) << p.ms;
	}

	// A missing page says so and shows no text.
	testing::internal::CaptureStdout();
	pulse.addPage("/assets/instructions/no-such-page.txt", 1);
	output = testing::internal::GetCapturedStdout();
	EXPECT_NE(output.find("no-such-page.txt"), std::string::npos) << output;
	EXPECT_TRUE(pulse.layoutText().empty());
}

// No dots for one page; one dot per page for more, the current one bright.
TEST_F(ZPHTransition, PageDots)
{
	VYX scene(SIZE, SIZE);
	ZPHInstructionsManager one(&scene);
	one.addPage("/assets/instructions/page1.txt", 0);
	one.setDrawText(false);
	drawPages(scene, one);
	EXPECT_LT(brightness(SIZE / 2, 24), 30);

	ZPHInstructionsManager three(&scene);
	for (int i = 0; i < 3; i++)
	{
		three.addPage("/assets/instructions/page1.txt", 0);
	}
	three.setDrawText(false);
	three.changePage(1);
	drawPages(scene, three);
	const int first = SIZE / 2 - 24 + 8;
	EXPECT_GT(brightness(first + 16, 24), 450);
	for (int i : {0, 2})
	{
		EXPECT_LT(brightness(first + 16 * i, 24), 120) << i;
		EXPECT_GT(brightness(first + 16 * i, 24), brightness(first + 16 * i, 40)) << i;
	}
}

TEST_F(ZPHTransition, HighResolutionBackground)
{
	struct Case
	{
		int width;
		const char* highRes;
		const char* file;
	};
	const Case cases[] = {
		{1024, nullptr, "/assets/images/instructions/background@2x.tga"},
		{SIZE, nullptr, "/assets/images/instructions/background.tga"},
		{1024, "/assets/images/instructions/background.tga", "/assets/images/instructions/background.tga"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.width);
		VYX scene(c.width, c.width);
		ZPHInstructionsManager pages(&scene);
		pages.setBackground("/assets/images/instructions/background.tga", c.highRes);
		EXPECT_EQ(pages.getBackgroundFile(), loadFromHomeDir(c.file));
		ASSERT_NE(pages.getBackground(), nullptr);
	}
}
