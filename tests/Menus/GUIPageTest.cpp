// GUIPageTest.cpp
// Pages and the page manager: the order in which widgets are offered input,
// modal alerts and popups, page slides and the back button, driven by
// synthetic pointer events the way the frame hands them over (y from the top).
#include "GUIPage.h"

#include "GUIAlert.h"
#include "GUIAmountPopup.h"
#include "GUIButton.h"
#include "GUILabel.h"
#include "GUIPageManager.h"
#include "VYX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int W = 640;
constexpr int H = 480;
constexpr float FRAME_MS = 1000.0f / 60.0f;

std::vector<std::string> events;

// A widget that records what it is offered and takes what it is told to.
class ProbeWidget : public GUIWidget
{
public:
	ProbeWidget(std::string name, bool takes)
		: name(std::move(name))
		, takes(takes)
	{
		setSize(W, H);
	}
	void process(float ms) override { processed++; }
	bool mouseDown(int x, int y, int button) override { return offer("down"); }
	bool mouseUp(int x, int y, int button) override { return offer("up"); }
	bool mouseMove(int x, int y) override { return offer("move"); }
	bool mouseWheel(int x, int y, int dir) override { return offer("wheel"); }
	int processed = 0;

private:
	bool offer(const char* what)
	{
		events.push_back(name + ":" + what);
		return takes;
	}
	std::string name;
	bool takes;
};

void clickA()
{
	events.push_back("A");
}

void clickB()
{
	events.push_back("B");
}

void answer(int a)
{
	events.push_back("answer" + std::to_string(a));
}

GUIButton* makeButton(int x, int y, void (*func)())
{
	auto* b = new GUIButton();
	b->setPos(x, y);
	b->setSize(100, 40);
	b->setClickFunc(func);
	return b;
}

class GUIPageTest : public testing::Test
{
protected:
	void SetUp() override
	{
		events.clear();
		manager = std::make_unique<GUIPageManager>(&scene);
		page = new GUIPage("Main");
		manager->addPage(page);
		manager->setPage(page->getGUID());
	}
	// A press and a release at page coordinates (y up), through the manager.
	bool press(int x, int y) { return manager->mouseDown(x, H - y, 0); }
	bool release(int x, int y) { return manager->mouseUp(x, H - y, 0); }
	bool click(int x, int y)
	{
		bool down = press(x, y);
		bool up = release(x, y);
		return down && up;
	}
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
		{
			manager->process(FRAME_MS);
		}
	}
	VYX scene{W, H};
	std::unique_ptr<GUIPageManager> manager;
	GUIPage* page = nullptr; // owned by the manager
};
} // namespace

TEST_F(GUIPageTest, FirstWidgetThatTakesThePressWins)
{
	page->addWidget(new GUILabel()); // takes nothing
	page->addWidget(makeButton(100, 100, clickA));
	page->addWidget(makeButton(150, 100, clickB)); // overlaps A from x 150 to 200
	EXPECT_TRUE(click(160, 120));
	EXPECT_TRUE(click(230, 120));
	EXPECT_FALSE(click(400, 400));
	EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
}

TEST_F(GUIPageTest, HiddenWidgetsAreNotOfferedInputButStillProcess)
{
	auto* hidden = new ProbeWidget("hidden", true);
	hidden->setVisible(false);
	page->addWidget(hidden);
	auto* shy = new ProbeWidget("shy", false);
	page->addWidget(shy);
	GUIButton* a = makeButton(100, 100, clickA);
	page->addWidget(a);
	EXPECT_TRUE(click(110, 110));
	EXPECT_TRUE(manager->mouseMove(1, 1, 0) == false);
	EXPECT_FALSE(manager->mouseWheel(1, 1, 1));
	EXPECT_EQ(events, (std::vector<std::string>{"shy:down", "shy:up", "A", "shy:move", "shy:wheel"}));
	frames(3);
	EXPECT_EQ(hidden->processed, 3);
	EXPECT_EQ(shy->processed, 3);

	events.clear();
	a->setVisible(false);
	EXPECT_FALSE(click(110, 110));
	EXPECT_EQ(events, (std::vector<std::string>{"shy:down", "shy:up"}));
}

TEST_F(GUIPageTest, ModalWidgetsAreOfferedPressesFirst)
{
	auto* first = new ProbeWidget("first", true);
	auto* modal = new ProbeWidget("modal", true);
	page->addWidget(first);
	page->addWidget(modal);
	modal->setType(GUIW_ALERT); // the passes follow the code set last
	EXPECT_TRUE(press(10, 10));
	EXPECT_TRUE(release(10, 10));
	// Motion and the wheel have no modal priority.
	EXPECT_TRUE(manager->mouseMove(10, 10, 0));
	EXPECT_TRUE(manager->mouseWheel(10, 10, -1));
	EXPECT_EQ(events, (std::vector<std::string>{"modal:down", "modal:up", "first:move", "first:wheel"}));
}

TEST_F(GUIPageTest, AlertSwallowsPressesUntilDismissed)
{
	auto* wheelTaker = new ProbeWidget("table", false);
	page->addWidget(makeButton(80, 200, clickA)); // where the alert's accept button lies
	page->addWidget(wheelTaker);
	GUIAlert* alert = page->getAlert();
	ASSERT_NE(alert, nullptr);
	EXPECT_FALSE(alert->isVisible());
	EXPECT_EQ(alert->getSize().x, W);
	EXPECT_EQ(alert->getPos().y, -H);

	page->showAlert("Sell", "Sell all ore?", 0, answer);
	EXPECT_TRUE(alert->isVisible());
	frames(6);
	EXPECT_EQ(alert->getPos().y, 0);
	events.clear();

	// The box is centred: corner (130, 130), accept (150, 200), cancel (150, 150).
	EXPECT_TRUE(press(400, 400)); // swallowed
	EXPECT_FALSE(release(400, 400));
	EXPECT_FALSE(manager->mouseWheel(5, 5, 1)); // still reaches the widgets beneath
	EXPECT_TRUE(click(160, 210));               // accept, over button A
	EXPECT_TRUE(click(160, 160));               // cancel
	EXPECT_EQ(events, (std::vector<std::string>{"table:up", "table:wheel", "answer1", "answer0"}));
	EXPECT_TRUE(alert->isVisible()); // stays up until dismissed

	page->dismissAlert();
	frames(6);
	EXPECT_FALSE(alert->isVisible());
	events.clear();
	EXPECT_TRUE(click(160, 210));
	EXPECT_EQ(events, (std::vector<std::string>{"A"}));
}

TEST_F(GUIPageTest, AmountPopupTakesPressesAndReleasesOverTheButtonsBeneath)
{
	page->addWidget(makeButton(200, 200, clickA));
	auto* popup = new GUIAmountPopup();
	page->addWidget(popup);
	EXPECT_FALSE(popup->isVisible());
	EXPECT_EQ(popup->getPos().y, -H);
	popup->setMaxAmount(50);
	popup->setClickFunc(answer);
	popup->showAlert(true);
	frames(6);
	EXPECT_TRUE(click(210, 210)); // over A: taken by the popup
	EXPECT_TRUE(click(300, 175)); // its "+1"
	EXPECT_EQ(popup->getCurrentAmount(), 1);
	EXPECT_TRUE(click(100, 85)); // accept
	EXPECT_EQ(events, (std::vector<std::string>{"answer1"}));
}

TEST_F(GUIPageTest, PageWithOnlyItsAlertTakesNothing)
{
	EXPECT_FALSE(click(320, 240));
	EXPECT_FALSE(manager->mouseMove(320, 240, 0));
	EXPECT_FALSE(manager->mouseWheel(320, 240, 1));
}

TEST_F(GUIPageTest, BackButtonSlidesToTheReturnPage)
{
	auto* options = new GUIPage("Options");
	manager->addPage(options);
	manager->setPage("Options");
	options->setReturnPageID(page->getGUID(), true);
	// Top-right corner: (W - 50, H - 50), 32 x 32, even with no images.
	EXPECT_TRUE(click(W - 40, H - 40));
	EXPECT_EQ(manager->getCurrentPage(), page->getGUID());

	// returnPage without a return page does nothing.
	manager->setPage("Main");
	page->returnPage();
	EXPECT_EQ(manager->getCurrentPage(), page->getGUID());
}

TEST_F(GUIPageTest, PagesAreNumberedAndFoundByName)
{
	testing::internal::CaptureStdout();
	auto* second = new GUIPage("Main");
	manager->addPage(second);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "Warning! Adding a GUI Page with the same name as an existing page!\n");
	auto* third = new GUIPage("Pause");
	manager->addPage(third);
	EXPECT_EQ(page->getGUID(), 1);
	EXPECT_EQ(second->getGUID(), 2);
	EXPECT_EQ(third->getGUID(), 3);
	EXPECT_EQ(manager->getPageID("Main"), 1);
	EXPECT_EQ(manager->getPageID("pause"), -1);
	EXPECT_EQ(manager->getPage(3), third);
	EXPECT_EQ(manager->getPage(4), nullptr);
	EXPECT_EQ(third->getSize().x, W);
	EXPECT_EQ(third->getSize().y, H);
	manager->delPage(2);
	EXPECT_EQ(manager->getPage(3), third);
	EXPECT_EQ(manager->getPageID("Main"), 1);
}

class GUIPageManagerTest : public GUIPageTest
{
protected:
	void SetUp() override
	{
		GUIPageTest::SetUp();
		other = new GUIPage("Other");
		manager->addPage(other);
		other->addWidget(makeButton(100, 100, clickB));
	}
	GUIPage* other = nullptr;
};

TEST_F(GUIPageManagerTest, FirstPageAppearsAtTheNextProcess)
{
	GUIPageManager fresh(&scene);
	auto* p = new GUIPage("First");
	fresh.addPage(p);
	fresh.changePage("Nothing");
	EXPECT_EQ(fresh.getCurrentPage(), -1);
	p->setPos(0, -200);
	fresh.changePage("First");
	EXPECT_EQ(fresh.getCurrentPage(), p->getGUID());
	EXPECT_FALSE(fresh.mouseDown(1, 1, 0)); // still counted as sliding
	fresh.process(FRAME_MS);
	EXPECT_EQ(p->getPosY(), 0.0f);
}

TEST_F(GUIPageManagerTest, SlideDropsTheOldPageThenRaisesTheNewOne)
{
	other->setXPos(25.0f); // left aside by its owner: it still rises from straight below
	manager->changePage(other->getGUID());
	EXPECT_EQ(manager->getCurrentPage(), other->getGUID());
	EXPECT_EQ(other->getPosX(), 0.0f);
	EXPECT_EQ(other->getPosY(), -static_cast<float>(H));
	EXPECT_FALSE(click(110, 110)); // no input during a slide

	// The old page falls at 5 context heights per second: 40 px a frame.
	frames(1);
	EXPECT_FLOAT_EQ(page->getPosY(), -40.0f);
	EXPECT_EQ(other->getPosY(), -static_cast<float>(H));
	int falling = 1;
	while (other->getPosY() == -static_cast<float>(H) && falling < 100)
	{
		frames(1);
		falling++;
	}
	EXPECT_LE(page->getPosY(), -static_cast<float>(H));
	EXPECT_NEAR(falling, 13, 1); // twelve frames to fall, then the first rise
	// Then the new page rises, slowing as it nears its place.
	float lastY = other->getPosY();
	float lastStep = lastY + H;
	EXPECT_NEAR(lastStep, 40.0f, 0.01f);
	int rising = 1;
	while (other->getPosY() < 0.0f && rising < 200)
	{
		frames(1);
		rising++;
		float stepped = other->getPosY() - lastY;
		EXPECT_GT(stepped, 0.0f);
		EXPECT_LE(stepped, lastStep + 0.001f);
		lastStep = stepped;
		lastY = other->getPosY();
	}
	EXPECT_EQ(other->getPosY(), 0.0f);
	EXPECT_GT(rising, 12); // slower than a full-speed rise
	EXPECT_TRUE(click(110, 110));
	EXPECT_EQ(events, (std::vector<std::string>{"B"}));
}

TEST_F(GUIPageManagerTest, RepeatedAndRedundantSwitchesAreIgnored)
{
	manager->changePage(other->getGUID());
	frames(14);
	float y = other->getPosY();
	manager->changePage(other->getGUID());
	manager->setPage(other->getGUID());
	EXPECT_EQ(other->getPosY(), y);
	EXPECT_FALSE(click(110, 110));
	// setPage to another page ends the slide at once.
	manager->setPage(page->getGUID());
	EXPECT_EQ(page->getPosY(), 0.0f);
	EXPECT_TRUE(manager->getCurrentPage() == page->getGUID());
	page->addWidget(makeButton(100, 100, clickA));
	EXPECT_TRUE(click(110, 110));
	EXPECT_EQ(events, (std::vector<std::string>{"A"}));
}

TEST_F(GUIPageManagerTest, YIsFlippedFromTopDown)
{
	manager->setPage(other->getGUID());
	// The button spans y 100..140 from the bottom: 340..380 from the top.
	EXPECT_FALSE(manager->mouseDown(110, 110, 0));
	EXPECT_TRUE(manager->mouseDown(110, H - 110, 0));
	EXPECT_TRUE(manager->mouseUp(110, 370, 0));
	EXPECT_EQ(events, (std::vector<std::string>{"B"}));
}

TEST_F(GUIPageManagerTest, DeletingTheShownPageLeavesNothingShown)
{
	manager->delPage(page->getGUID());
	EXPECT_EQ(manager->getCurrentPage(), -1);
	EXPECT_FALSE(click(110, 110));
	frames(2);
	manager->changePage("Other");
	frames(1);
	EXPECT_TRUE(click(110, 110));

	// Deleting the page that is leaving ends the slide at the next process.
	auto* third = new GUIPage("Third");
	manager->addPage(third);
	manager->changePage("Third");
	frames(2);
	manager->delPage(other->getGUID());
	frames(1);
	EXPECT_EQ(third->getPosY(), 0.0f);
	EXPECT_EQ(manager->getCurrentPage(), third->getGUID());
	EXPECT_FALSE(click(110, 110)); // no button on the third page
}
