// GUIRadialMenuGLTest.cpp
// The radial menu drawn while it opens and closes, driven through the page
// manager.
#include "GUIRadialMenu.h"
#include "GUIScrollGLFixture.h"

#include <vector>

namespace
{
std::vector<int> chosen;

void choose(void*, int funcIndex)
{
	chosen.push_back(funcIndex);
}

// A menu centred at (300, 200) with three options carrying the back-button
// icon (32 x 32).
class GUIRadialMenuGLTest : public GUIScrollGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIScrollGLTest::SetUp());
		chosen.clear();
		menu = add(new GUIRadialMenu());
		menu->setPos(300, 200);
		menu->setObjFunc(choose, nullptr);
		for (int i = 0; i < 3; i++)
		{
			menu->addOption("/assets/images/ui/button-back.tga", 10 + i);
		}
		frames(30); // a new menu closes first
	}
	GUIRadialMenu* menu = nullptr; // owned by the page
};
} // namespace

TEST_F(GUIRadialMenuGLTest, OpensWithItsOptionsAndClosesAgain)
{
	drawFrame();
	EXPECT_EQ(litPixels(0, 0, WIDTH, HEIGHT), 0) << "closed, without a centre image: nothing";
	EXPECT_FALSE(tap(300, 200)) << "the centre's release goes on to the views";
	frames(30);
	drawFrame();
	// Option 0 straight above at 80 pixels: its backing disk shows beside the icon.
	RGB disk = pixelAt(300 + 22, 280);
	EXPECT_NEAR(disk.r, 32, 4);
	EXPECT_GT(litPixels(284, 264, 32, 32), 500) << "the icon";
	EXPECT_GT(litPixels(364, 184, 32, 32), 500) << "option 2 to the right";
	EXPECT_EQ(litPixels(0, 0, WIDTH, 100), 0);

	EXPECT_TRUE(tap(380, 200));
	EXPECT_EQ(chosen, std::vector<int>{12});
	frames(30);
	drawFrame();
	EXPECT_EQ(litPixels(0, 0, WIDTH, HEIGHT), 0) << "closed again";
}

TEST_F(GUIRadialMenuGLTest, InactiveOptionsShowAtHalfStrength)
{
	menu->setOptionActive(0, false);
	tap(300, 200);
	frames(30);
	drawFrame();
	RGB inactive = pixelAt(300, 280);
	RGB active = pixelAt(380, 200);
	EXPECT_LT(inactive.r + inactive.g + inactive.b, active.r + active.g + active.b);
	EXPECT_FALSE(tap(300, 280));
	EXPECT_TRUE(chosen.empty());
}

TEST_F(GUIRadialMenuGLTest, CentreImageShowsOnlyWhileClosed)
{
	menu->setButtonImage("/assets/images/ui/button-back.tga");
	drawFrame();
	EXPECT_GT(litPixels(284, 184, 32, 32), 500);
	EXPECT_EQ(litPixels(284, 264, 32, 32), 0);
}
