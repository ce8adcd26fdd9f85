// GUIScrollGLFixture.h
// A GL window with a page manager, one page shown and the normal UI font, for
// the scrolling widgets' GL tests. Pointer events go through the manager in
// page coordinates (y up), as the game's input reaches the widgets.
#pragma once

#include "CFont/CFont.h"
#include "GUIGLTest.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <memory>
#include <vector>

class GUIScrollGLTest : public GUIGLTest
{
protected:
	static constexpr float FRAME_MS = 1000.0f / 60.0f;

	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
		font = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata14.cft").c_str());
		ASSERT_GT(font->fontHeight(), 0);
		manager = std::make_unique<GUIPageManager>(&scene);
		page = new GUIPage("Main");
		manager->addPage(page);
		manager->setPage("Main");
	}
	// Hands the widget to the page (which owns it from then on) with the font.
	template <typename W> W* add(W* widget)
	{
		page->addWidget(widget);
		widget->setFont(font.get());
		return widget;
	}
	// A solid w x h image in one colour, owned by the fixture.
	VYXGLImage* solidImage(int w, int h, unsigned char r, unsigned char g, unsigned char b)
	{
		std::vector<unsigned char> pixels;
		for (int i = 0; i < w * h; i++)
		{
			pixels.insert(pixels.end(), {r, g, b, 255});
		}
		images.push_back(std::make_unique<VYXGLImage>());
		images.back()->loadRGBAData(pixels.data(), w, h);
		return images.back().get();
	}
	void drawFrame()
	{
		drawGUI([this] { manager->draw(); });
	}
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
		{
			manager->process(FRAME_MS);
		}
	}
	// Pointer events at page pixels (y up); the manager takes them top-down.
	bool press(int x, int y) { return manager->mouseDown(x, HEIGHT - y, 0); }
	bool release(int x, int y) { return manager->mouseUp(x, HEIGHT - y, 0); }
	bool move(int x, int y) { return manager->mouseMove(x, HEIGHT - y, 0); }
	bool wheel(int x, int y, int dir) { return manager->mouseWheel(x, HEIGHT - y, dir); }
	bool tap(int x, int y)
	{
		press(x, y);
		return release(x, y);
	}
	// Pixels of a rectangle brighter than the darkest panel: anything drawn.
	int litPixels(int x, int y, int w, int h, int threshold = 8)
	{
		std::vector<unsigned char> p = readPixels(x, y, w, h);
		int lit = 0;
		for (size_t i = 0; i < p.size(); i += 3)
		{
			if (p[i] > threshold || p[i + 1] > threshold || p[i + 2] > threshold)
			{
				lit++;
			}
		}
		return lit;
	}

	std::unique_ptr<CFont> font;
	std::vector<std::unique_ptr<VYXGLImage>> images;
	std::unique_ptr<GUIPageManager> manager;
	GUIPage* page = nullptr; // owned by the manager
};
