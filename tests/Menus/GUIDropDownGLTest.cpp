// GUIDropDownGLTest.cpp
// The drop-down drawn closed and open over the widgets below it, and chosen
// through the page manager.
#include "GUIButton.h"
#include "GUIDropDown.h"
#include "GUIScrollGLFixture.h"

#include <vector>

namespace
{
std::vector<int> chosen;

void choose(int index)
{
	chosen.push_back(index);
}

// A 200 x 30 drop-down at (100, 300) with three maps, and a button added
// after it in the band where the open list falls.
class GUIDropDownGLTest : public GUIScrollGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIScrollGLTest::SetUp());
		chosen.clear();
		drop = add(new GUIDropDown());
		drop->setPos(100, 300);
		drop->setSize(200, 30);
		drop->setClickFunc(choose);
		for (const char* name : {"Default", "Custom", "Arcade"})
		{
			drop->addItem(name);
		}
		auto* button = add(new GUIButton());
		button->setPos(100, 200);
		button->setSize(200, 40);
	}
	GUIDropDown* drop = nullptr; // owned by the page
};
} // namespace

TEST_F(GUIDropDownGLTest, OpenListLiesOverTheWidgetsBelowAndReportsTheChoice)
{
	drop->setSelected(0);
	drawFrame();
	RGB button = pixelAt(150, 220);
	EXPECT_NEAR(button.r, 96, 4) << "the button at rest";
	EXPECT_GT(litPixels(116, 300, 100, 30, 200), 0) << "the chosen entry's text";
	EXPECT_GT(litPixels(270, 305, 20, 20, 200), 0) << "the arrow";

	EXPECT_TRUE(tap(150, 315));
	ASSERT_TRUE(drop->isOpen());
	drawFrame();
	RGB covered = pixelAt(150, 220);
	EXPECT_LT(covered.r, 90) << "the open list's panel covers the button";
	EXPECT_EQ(litPixels(100, 20, 200, 20), 0) << "nothing below the list's band";
	// Entry 2 ("Arcade") lies at 202 .. 234: the drop-down takes the tap first.
	EXPECT_TRUE(tap(150, 215));
	EXPECT_EQ(chosen, std::vector<int>{2});
	EXPECT_FALSE(drop->isOpen());
	EXPECT_EQ(drop->getSelected(), 2);
}
