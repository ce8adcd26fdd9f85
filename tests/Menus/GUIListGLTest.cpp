// GUIListGLTest.cpp
// The plain list drawn with its highlight and clipped to its rectangle.
#include "GUIList.h"
#include "GUIScrollGLFixture.h"

#include <string>

TEST_F(GUIScrollGLTest, PlainListDrawsHighlightAndClipsEntries)
{
	auto* list = add(new GUIList());
	list->setPos(100, 100);
	list->setSize(200, 300);
	for (int i = 0; i < 20; i++)
	{
		list->addEntry(("Entry " + std::to_string(i)).c_str());
	}
	drawFrame();
	// y 342 is 16 above slot 1's lower edge at 326, the middle of its 32-pixel height; its colour
	// is read before and after the tap.
	RGB plain = pixelAt(250, 326 + 16);
	EXPECT_TRUE(tap(250, 326 + 16));
	EXPECT_EQ(list->getSelected(), 1);
	drawFrame();
	RGB lit = pixelAt(250, 326 + 16);
	EXPECT_GT(lit.r, plain.r + 40) << "the highlighted slot";
	// 363 .. 395 is slot 0, the top slot of the list; no light may show outside the list's y range
	// of 100 .. 400.
	EXPECT_GT(litPixels(115, 363, 100, 32, 200), 0) << "entry 0's text";
	EXPECT_EQ(litPixels(0, 0, WIDTH, 100), 0) << "entries past the bottom are clipped";
	EXPECT_EQ(litPixels(0, 401, WIDTH, HEIGHT - 401), 0);
}
