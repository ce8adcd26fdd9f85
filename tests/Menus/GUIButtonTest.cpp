// GUIButtonTest.cpp
// Hit testing and the click cycle of the simple controls, driven by pointer
// events in page coordinates.
#include "GUIButton.h"

#include "GUIBadge.h"
#include "GUIImageButton.h"
#include "GUILabel.h"
#include "GUIToggleButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> calls;

void recordA()
{
	calls.push_back("A");
}

void recordObj(void* obj)
{
	calls.push_back(std::string("obj:") + static_cast<const char*>(obj));
}

void recordToggle(bool on)
{
	calls.push_back(on ? "on" : "off");
}

class GUIButtonTest : public testing::Test
{
protected:
	void SetUp() override { calls.clear(); }
};
} // namespace

TEST(GUIWidget, StrictHitTestLeavesEdgesOutside)
{
	struct Case
	{
		int x, y;
		bool inside;
	};
	// Rectangle from (10, 20), 30 wide and 40 high.
	const Case cases[] = {{11, 21, true},  {39, 59, true},  {25, 40, true}, {10, 40, false}, {40, 40, false},
						  {25, 20, false}, {25, 60, false}, {9, 40, false}, {41, 61, false}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(GUIWidget::isInside(c.x, c.y, {10, 20}, {30, 40}), c.inside) << c.x << "," << c.y;
	}
}

TEST(GUIWidget, BaseTakesNoInputAndKeepsDefaults)
{
	GUIWidget w;
	EXPECT_EQ(w.getType(), GUIW_NONE);
	EXPECT_EQ(w.getuid(), -1);
	EXPECT_TRUE(w.isVisible());
	w.setPos(-5, -480); // negative positions are allowed
	w.setSize(100, 100);
	EXPECT_EQ(w.getPos().y, -480);
	EXPECT_FALSE(w.mouseDown(1, 1, 0));
	EXPECT_FALSE(w.mouseUp(1, 1, 0));
	EXPECT_FALSE(w.mouseMove(1, 1));
	EXPECT_FALSE(w.mouseWheel(1, 1, 1));
	EXPECT_FALSE(w.keyEvent('a'));
}

TEST_F(GUIButtonTest, ClickCycle)
{
	GUIButton b;
	b.setPos(100, 100);
	b.setSize(80, 30);
	b.setClickFunc(recordA);
	EXPECT_EQ(b.getType(), GUIW_BUTTON);

	// Press and release inside: taken, one click.
	EXPECT_TRUE(b.mouseDown(120, 110, 0));
	EXPECT_TRUE(b.mouseUp(150, 120, 0));
	EXPECT_EQ(calls, std::vector<std::string>{"A"});

	// Press inside, release outside: the release is not taken, no click.
	EXPECT_TRUE(b.mouseDown(120, 110, 0));
	EXPECT_FALSE(b.mouseUp(300, 300, 0));
	// A release inside with no press before it: not taken.
	EXPECT_FALSE(b.mouseUp(120, 110, 0));
	// A press on the edge is outside and cancels nothing but itself.
	EXPECT_FALSE(b.mouseDown(100, 110, 0));
	EXPECT_FALSE(b.mouseUp(120, 110, 0));
	// A press outside clears an earlier press.
	EXPECT_TRUE(b.mouseDown(120, 110, 0));
	EXPECT_FALSE(b.mouseDown(0, 0, 0));
	EXPECT_FALSE(b.mouseUp(120, 110, 0));
	EXPECT_EQ(calls.size(), 1u);

	// No callback set: the click is still taken.
	GUIButton quiet;
	quiet.setSize(10, 10);
	EXPECT_TRUE(quiet.mouseDown(5, 5, 0));
	EXPECT_TRUE(quiet.mouseUp(5, 5, 0));
}

TEST_F(GUIButtonTest, ImageButtonPrefersThePlainCallback)
{
	static char context[] = "ctx";
	GUIImageButton both;
	both.setSize(32, 32);
	both.setClickFunc(recordA);
	both.setObjFunc(recordObj, context);
	EXPECT_TRUE(both.mouseDown(5, 5, 0));
	EXPECT_TRUE(both.mouseUp(6, 6, 0));

	GUIImageButton objOnly;
	objOnly.setSize(32, 32);
	objOnly.setObjFunc(recordObj, context);
	EXPECT_TRUE(objOnly.mouseDown(5, 5, 0));
	EXPECT_FALSE(objOnly.mouseUp(40, 40, 0));
	EXPECT_TRUE(objOnly.mouseDown(5, 5, 0));
	EXPECT_TRUE(objOnly.mouseUp(31, 31, 0));
	EXPECT_EQ(calls, (std::vector<std::string>{"A", "obj:ctx"}));
}

TEST_F(GUIButtonTest, ToggleFlipsThenCallsWithTheNewState)
{
	GUIToggleButton t;
	t.setPos(10, 10);
	t.setToggleFunc(recordToggle);
	EXPECT_EQ(t.getSize().x, 30);
	EXPECT_EQ(t.getSize().y, 30);

	t.setToggled(true); // no callback
	EXPECT_TRUE(calls.empty());
	EXPECT_TRUE(t.mouseDown(20, 20, 0));
	EXPECT_TRUE(t.mouseUp(20, 20, 0));
	EXPECT_FALSE(t.isToggled());
	EXPECT_TRUE(t.mouseDown(20, 20, 0));
	EXPECT_FALSE(t.mouseUp(50, 50, 0)); // cancelled
	EXPECT_TRUE(t.mouseDown(20, 20, 0));
	EXPECT_TRUE(t.mouseUp(39, 39, 0));
	EXPECT_TRUE(t.isToggled());
	EXPECT_EQ(calls, (std::vector<std::string>{"off", "on"}));
}

TEST_F(GUIButtonTest, LabelsAndBadgesTakeNoInput)
{
	GUILabel label;
	label.setSize(100, 100);
	label.setText("Credits");
	EXPECT_STREQ(label.getText(), "Credits");
	EXPECT_EQ(label.getType(), GUIW_LABEL);
	EXPECT_FALSE(label.mouseDown(50, 50, 0));
	EXPECT_FALSE(label.mouseUp(50, 50, 0));

	GUIBadge badge;
	EXPECT_EQ(badge.getType(), GUIW_BADGE);
	badge.setText("12"); // no font yet: the size stays
	EXPECT_EQ(badge.getSize().x, 24);
	EXPECT_EQ(badge.getSize().y, 24);
	EXPECT_FALSE(badge.mouseDown(5, 5, 0));
}
