// GUIPageGLTest.cpp
// Pages, widgets, the alert and page slides drawn in a real GL window and
// read back, driven by synthetic pointer events.
#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "GUIAlert.h"
#include "GUIBadge.h"
#include "GUIButton.h"
#include "GUIGLTest.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "support/TempConfigHome.h"

#include <memory>

namespace
{
constexpr float FRAME_MS = 1000.0f / 60.0f;
int clicks = 0;

void countClick()
{
	clicks++;
}

// A page manager over the whole window with one page shown, drawn the way
// the game draws its GUI: 2D mode, no lighting, no depth test.
class GUIPageGLTest : public GUIGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
		clicks = 0;
		manager = std::make_unique<GUIPageManager>(&scene);
		page = new GUIPage("Main");
		manager->addPage(page);
		manager->setPage("Main");
		button = new GUIButton();
		button->setPos(100, 100);
		button->setSize(80, 30);
		button->setClickFunc(countClick);
		page->addWidget(button);
	}
	void drawFrame(float r = 0.0f, float g = 0.0f, float b = 0.0f)
	{
		drawGUI([this] { manager->draw(); }, r, g, b);
	}
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
		{
			manager->process(FRAME_MS);
		}
	}
	std::unique_ptr<GUIPageManager> manager;
	GUIPage* page = nullptr;     // owned by the manager
	GUIButton* button = nullptr; // owned by the page
};
} // namespace

TEST_F(GUIPageGLTest, ButtonDrawsItsRestingAndPressedColours)
{
	drawFrame();
	RGB rest = pixelAt(140, 115);
	EXPECT_NEAR(rest.r, 96, 3); // 0.75 at alpha 0.5 over black
	EXPECT_EQ(pixelAt(90, 115).r, 0);
	EXPECT_EQ(pixelAt(140, 135).r, 0);

	EXPECT_TRUE(manager->mouseDown(140, HEIGHT - 115, 0));
	drawFrame();
	EXPECT_NEAR(pixelAt(140, 115).r, 143, 3); // alpha 0.75 while pressed
	EXPECT_TRUE(manager->mouseUp(140, HEIGHT - 115, 0));
	EXPECT_EQ(clicks, 1);

	button->setVisible(false);
	drawFrame();
	EXPECT_EQ(pixelAt(140, 115).r, 0);
	EXPECT_FALSE(manager->mouseDown(140, HEIGHT - 115, 0));
}

TEST_F(GUIPageGLTest, BackgroundPanelDarkensAllButTheMargin)
{
	page->setDrawBG(true);
	button->setVisible(false);
	drawFrame(1.0f, 1.0f, 1.0f);
	EXPECT_NEAR(pixelAt(320, 240).r, 128, 3);
	EXPECT_EQ(pixelAt(5, 240).r, 255);
	EXPECT_EQ(pixelAt(320, HEIGHT - 5).r, 255);
}

TEST_F(GUIPageGLTest, AlertSlidesInOverThePageAndAnswers)
{
	static int answer = -1;
	answer = -1;
	page->showAlert("Jump", "Jump to Osiwa?", 0, [](int a) { answer = a; });
	// The centred box spans (130, 130) to (510, 350); the button lies under
	// the box's cancel button at (150, 150).
	drawFrame();
	EXPECT_NEAR(pixelAt(140, 115).r, 96, 3); // alert still below the screen
	frames(3);
	drawFrame(1.0f, 1.0f, 1.0f);
	int midway = page->getAlert()->getPos().y;
	EXPECT_LT(midway, 0);
	EXPECT_GT(midway, -HEIGHT);
	// The box's top edge has risen to 350 + midway: black at 0.75 over white below it.
	EXPECT_EQ(pixelAt(320, 350 + midway + 4).r, 255);
	EXPECT_NEAR(pixelAt(320, 350 + midway - 4).r, 64, 3);
	frames(3);
	drawFrame();
	EXPECT_EQ(page->getAlert()->getPos().y, 0);
	// Accept button (150, 200)-(490, 230) over the dark box.
	EXPECT_NEAR(pixelAt(320, 215).r, 96, 3);
	EXPECT_EQ(pixelAt(320, 260).r, 0); // the box itself over black
	// The page's button beneath never fires.
	EXPECT_TRUE(manager->mouseDown(140, HEIGHT - 115, 0));
	EXPECT_FALSE(manager->mouseUp(140, HEIGHT - 115, 0));
	EXPECT_EQ(clicks, 0);
	// Accept, pressed and drawn pushed in, then released.
	EXPECT_TRUE(manager->mouseDown(320, HEIGHT - 215, 0));
	drawFrame();
	EXPECT_NEAR(pixelAt(320, 215).r, 143, 3);
	EXPECT_TRUE(manager->mouseUp(320, HEIGHT - 215, 0));
	EXPECT_EQ(answer, 1);
	page->dismissAlert();
	frames(6);
	drawFrame();
	EXPECT_FALSE(page->getAlert()->isVisible());
	EXPECT_EQ(pixelAt(320, 215).r, 0);
}

TEST_F(GUIPageGLTest, PagesSlideOutAndIn)
{
	auto* other = new GUIPage("Other");
	manager->addPage(other);
	auto* wide = new GUIButton();
	wide->setPos(0, 400);
	wide->setSize(WIDTH, 40);
	other->addWidget(wide);

	manager->changePage("Other");
	frames(3); // the old page has dropped 120 pixels
	drawFrame();
	EXPECT_EQ(pixelAt(140, 115).r, 0);
	EXPECT_NEAR(pixelAt(140, 5).r, 96, 3); // the button now spans y -20 to 10
	EXPECT_EQ(pixelAt(320, 420).r, 0);     // the new page waits below

	for (int i = 0; i < 100 && other->getPosY() < -300.0f; i++)
	{
		frames(1);
	}
	drawFrame();
	float y = other->getPosY();
	ASSERT_LT(y, -40.0f);
	ASSERT_GT(y, -400.0f);
	int top = 440 + static_cast<int>(y);
	EXPECT_NEAR(pixelAt(320, top - 5).r, 96, 3); // rising
	EXPECT_EQ(pixelAt(320, 420).r, 0);

	frames(60);
	drawFrame();
	EXPECT_EQ(other->getPosY(), 0.0f);
	EXPECT_NEAR(pixelAt(320, 420).r, 96, 3);
	EXPECT_EQ(pixelAt(140, 115).r, 0);
}

TEST_F(GUIPageGLTest, PagesHandOutTheConfigurationsFonts)
{
	TempConfigHome home;
	ConfigManager config;
	config.initFonts();
	ConfigManager* previous = getConfigManager();
	setConfigManager(&config);
	GUIPageManager withFonts(&scene);
	setConfigManager(previous);
	ASSERT_NE(config.getSmallUIFont(), nullptr);

	auto* fontPage = new GUIPage("Fonts");
	withFonts.addPage(fontPage);
	withFonts.setPage("Fonts");
	auto* label = new GUILabel();
	label->setPos(50, 50);
	label->setText("Trade");
	fontPage->addWidget(label);
	auto* badge = new GUIBadge();
	fontPage->addWidget(badge);
	badge->setText("99");
	EXPECT_EQ(badge->getSize().x, config.getSmallUIFont()->stringWidth("99") + 8);
	EXPECT_EQ(badge->getSize().y, config.getSmallUIFont()->fontHeight() + 8);

	drawGUI([&withFonts] { withFonts.draw(); });
	EXPECT_GT(whitePixels(50, 45, 100, 30), 10); // the label, in the normal UI font
}
