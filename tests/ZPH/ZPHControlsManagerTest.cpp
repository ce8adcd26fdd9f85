// ZPHControlsManagerTest.cpp
// The flight controls' blackboard: the direct stick, the icon and ring
// animation, the touch overlay and the controller-state packet. The overlay's
// pixels are checked in ZPHControlsManagerGLTest.
#include "ZPH/ZPHControlsManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The screen the blackboard is built for; the touch quarters split at x 640 and y 360, with y
// rising up the screen.
constexpr int W = 1280;
constexpr int H = 720;

// The expected stick after a case: whether it is active, then its distance, throttle, yaw and
// angle in degrees.
struct StickState
{
	bool active;
	float distance, throttle, yaw, angle;
};

// Activity must match exactly; the magnitudes and the angle each pass within 0.01.
void expectStick(const ZPHControlsManager& c, const StickState& want)
{
	EXPECT_EQ(c.isLeftStickActive(), want.active);
	EXPECT_NEAR(c.getLeftStickDistance(), want.distance, 0.01f);
	EXPECT_NEAR(c.getThrottleMag(), want.throttle, 0.01f);
	EXPECT_NEAR(c.getYawMag(), want.yaw, 0.01f);
	EXPECT_NEAR(c.getLeftStickAngle(), want.angle, 0.01f);
}

// A blackboard on a 1280 x 720 screen; the configuration is published so the
// packet carries its version.
class ZPHControlsManagerTest : public testing::Test
{
protected:
	// A fresh ConfigManager is published for each test and the previous one restored in TearDown,
	// so the packet's version comes from a configuration no other test has changed.
	void SetUp() override
	{
		previous = getConfigManager();
		config = std::make_unique<ConfigManager>();
		setConfigManager(config.get());
	}
	void TearDown() override { setConfigManager(previous); }

	// Each scene stays in scenes until the fixture ends, so a manager given only its pointer never
	// outlives it within a test.
	std::unique_ptr<ZPHControlsManager> make(int w = W, int h = H)
	{
		scenes.push_back(std::make_unique<VYX>(w, h));
		return std::make_unique<ZPHControlsManager>(scenes.back().get());
	}

	TempConfigHome home;
	ConfigManager* previous = nullptr;
	std::unique_ptr<ConfigManager> config;
	std::vector<std::unique_ptr<VYX>> scenes;
};

// The packet as a byte vector (the buffer is freed).
std::vector<unsigned char> packetOf(const ZPHControlsManager& c)
{
	// The caller owns the returned buffer and releases it with std::free; its size comes from
	// getControllerDataLength.
	char* data = c.getControllerData();
	EXPECT_NE(data, nullptr);
	// A null buffer yields an empty vector, so the size assertions that follow fail instead of
	// reading through null.
	if (!data)
	{
		return {};
	}
	std::vector<unsigned char> bytes(data, data + c.getControllerDataLength());
	std::free(data);
	return bytes;
}

// memcpy reads the float without assuming its packet offset is aligned for float.
float floatAt(const std::vector<unsigned char>& bytes, int offset)
{
	float f;
	std::memcpy(&f, bytes.data() + offset, sizeof(f));
	return f;
}
} // namespace

// Each case on a fresh blackboard; the expected values are the stick's
// activity, distance, throttle, yaw and angle afterwards.
TEST_F(ZPHControlsManagerTest, StickInputs)
{
	// Unit input on both axes scales to 50 each, so the distance is 50 times root 2, about 70.71.
	const float diagonal = 50.0f * std::sqrt(2.0f);
	struct Case
	{
		const char* name;
		std::function<void(ZPHControlsManager&)> input;
		StickState want;
	};
	// Input is scaled by 50: distance is the unclamped length, throttle the positive y part, yaw
	// the x part clamped to plus or minus 50, and the angle a clockwise bearing from up; (0.5, 2)
	// gives distance about 103.08 and angle atan(0.5 / 2), about 14.036.
	const Case cases[] = {
		{"centre leaves the stick at rest", [](ZPHControlsManager& c) { c.leftStickInput(0, 0); }, {false, 0, 0, 0, 0}},
		{"right", [](ZPHControlsManager& c) { c.leftStickInput(1, 0); }, {true, 50, 0, 50, 90}},
		{"left", [](ZPHControlsManager& c) { c.leftStickInput(-1, 0); }, {true, 50, 0, -50, 270}},
		{"up", [](ZPHControlsManager& c) { c.leftStickInput(0, 1); }, {true, 50, 50, 0, 0}},
		{"down gives no throttle", [](ZPHControlsManager& c) { c.leftStickInput(0, -1); }, {true, 50, 0, 0, 180}},
		{"diagonal is not clamped",
		 [](ZPHControlsManager& c) { c.leftStickInput(1, 1); },
		 {true, diagonal, 50, 50, 45}},
		{"oversized thrust is not clamped, yaw is",
		 [](ZPHControlsManager& c) { c.leftStickInput(0.5f, 2); },
		 {true, 50.0f * std::sqrt(4.25f), 100, 25, 14.036f}},
		{"yaw clamps at 50", [](ZPHControlsManager& c) { c.leftStickInput(-3, 0); }, {true, 150, 0, -50, 270}},
		{"releasing every key stops thrust and turn",
		 [](ZPHControlsManager& c)
		 {
			 c.leftStickInput(1, 1);
			 c.leftStickInput(0, 0);
		 },
		 {false, 0, 0, 0, 0}},
		// The one-axis forms keep the other axis of the last unit direction.
		{"x alone keeps the throttle",
		 [](ZPHControlsManager& c)
		 {
			 c.leftStickInput(0, 1);
			 // After (0, 1), x alone makes the direction (1, 1), the same as the diagonal case.
			 c.leftStickInputX(1);
		 },
		 {true, diagonal, 50, 50, 45}},
		{"y alone keeps the yaw",
		 [](ZPHControlsManager& c)
		 {
			 c.leftStickInput(1, 0);
			 // After (1, 0), y alone makes (1, -1): yaw 50, no throttle since y is negative, and a
			 // bearing of 135.
			 c.leftStickInputY(-1);
		 },
		 {true, diagonal, 0, 50, 135}},
		{"y alone at zero with no x releases",
		 [](ZPHControlsManager& c)
		 {
			 c.leftStickInput(0, 1);
			 // With x already 0, a zero y leaves (0, 0), which releases the stick as the centre
			 // case does.
			 c.leftStickInputY(0);
		 },
		 {false, 0, 0, 0, 0}},
	};
	for (const Case& t : cases)
	{
		SCOPED_TRACE(t.name);
		auto c = make();
		t.input(*c);
		expectStick(*c, t.want);
	}
	EXPECT_EQ(ZPHControlsManager::stickBearing({0.0f, 1.0f, 0.0f}), 0.0f);
	// EXPECT_EQ cannot tell 0 from -0, so the sign bit is checked on its own.
	EXPECT_FALSE(std::signbit(ZPHControlsManager::stickBearing({0.0f, 1.0f, 0.0f}))) << "straight up is +0";
	// Equal parts up and left is 45 degrees short of a full turn, so 315.
	EXPECT_NEAR(ZPHControlsManager::stickBearing({-0.7071f, 0.7071f, 0.0f}), 315.0f, 0.01f);
}

TEST_F(ZPHControlsManagerTest, FlagsStartOffAndClearControlsDropsOnlyHeldControls)
{
	auto c = make();
	EXPECT_FALSE(c->isSelectingClosestTarget());
	EXPECT_FALSE(c->isMissilesCancelled());
	EXPECT_FALSE(c->isTargetScrollerActive());
	EXPECT_FALSE(c->isSlipstreamReset());
	EXPECT_EQ(c->getTargetScrollerDirection(), 0);

	// The scroller counts as active exactly while its direction is non-zero.
	c->setTargetScrollerDirection(-1);
	EXPECT_TRUE(c->isTargetScrollerActive());
	c->setTargetScrollerDirection(0);
	EXPECT_FALSE(c->isTargetScrollerActive());
	c->setTargetScrollerDirection(1);
	EXPECT_TRUE(c->isTargetScrollerActive());

	c->leftStickInput(1, 1);
	c->setRightTriggerActive(true);
	c->setMissileTriggerActive(true);
	c->setMissileTriggerRelease(true);
	c->setSlipstreamActive(true);
	c->setSlipstreaming(true);
	c->selectClosestTarget(true);
	c->setSpecialTriggerRelease(true);
	c->clearControls();
	EXPECT_FALSE(c->isLeftStickActive());
	EXPECT_EQ(c->getLeftStickDistance(), 0.0f);
	EXPECT_EQ(c->getThrottleMag(), 0.0f);
	EXPECT_EQ(c->getYawMag(), 0.0f);
	EXPECT_FALSE(c->isRightTriggerActive());
	EXPECT_FALSE(c->isMissileTriggerActive());
	EXPECT_FALSE(c->isSlipstreamActive());
	EXPECT_FALSE(c->isSlipstreaming());
	EXPECT_FALSE(c->isSelectingClosestTarget());
	// One-shot releases, the scroller and the angle are left for their owners.
	EXPECT_TRUE(c->isMissileTriggerRelease());
	EXPECT_TRUE(c->isSpecialTriggerRelease());
	EXPECT_TRUE(c->isTargetScrollerActive());
	EXPECT_EQ(c->getTargetScrollerDirection(), 1);
	// The angle stays at the 45 degrees of the (1, 1) input although the distance is zeroed.
	EXPECT_NEAR(c->getLeftStickAngle(), 45.0f, 0.01f);
}

// A trigger touch pulses its icon in; on the way out, at three quarters, the
// missile and special icons start their own pulse. Icons at exactly 0 rest.
TEST_F(ZPHControlsManagerTest, TriggerIconsPulseInChain)
{
	auto c = make();
	c->process(1000.0f);
	// (1000, 100) lies right of the middle and below it, the trigger's quarter.
	c->touchDown(1000, 100, 7);
	auto alphas = [&c]()
	{
		ZPHControlsManager::OverlayLayout layout = c->getOverlayLayout();
		EXPECT_EQ(layout.icons.size(), 3u);
		std::vector<float> a;
		for (const auto& icon : layout.icons)
		{
			a.push_back(icon.alpha);
		}
		return a;
	};
	struct Step
	{
		float ms;
		float trigger, missile, special;
	};
	const Step steps[] = {
		{0, 0.25f, 0, 0},         {50, 0.65f, 0, 0}, // rising at 8 a second
		{50, 1.0f, 0, 0},                            // capped at full, now falling
		{100, 0.8f, 0, 0},                           // falling at 2 a second, still above 0.75
		{50, 0.7f, 0.65f, 0.65f},                    // passed 0.75: the other two start at 0.25 and rise
		{50, 0.6f, 1.0f, 1.0f},   {50, 0.5f, 0.9f, 0.9f},
		{100, 0.3f, 0.7f, 0.7f},                            // no second chained start while they pulse
		{1000, 0.0f, 0.0f, 0.0f}, {1000, 0.0f, 0.0f, 0.0f}, // at rest
	};
	// Each step advances the clock before reading, so the 0 ms step reads the 0.25 the touch set;
	// the next 50 ms add 8 times 0.05, giving 0.65.
	for (const Step& s : steps)
	{
		SCOPED_TRACE(s.ms);
		c->process(s.ms);
		std::vector<float> a = alphas();
		ASSERT_EQ(a.size(), 3u);
		EXPECT_NEAR(a[0], s.trigger, 1e-4f);
		EXPECT_NEAR(a[1], s.missile, 1e-4f);
		EXPECT_NEAR(a[2], s.special, 1e-4f);
	}
	// A new touch restarts the trigger icon alone.
	c->touchUp(1000, 100, 7);
	// With the trigger lifted the layout lists no icons, whatever their alphas were.
	EXPECT_TRUE(c->getOverlayLayout().icons.empty());
	c->touchDown(900, 200, 8);
	EXPECT_NEAR(alphas()[0], 0.25f, 1e-6f);
	EXPECT_EQ(alphas()[1], 0.0f);
}

// Rings grow to their radius in a third of a second while held and shrink back.
TEST_F(ZPHControlsManagerTest, RingsGrowAndShrink)
{
	auto c = make();
	EXPECT_TRUE(c->getOverlayLayout().rings.empty());
	c->setSlipstreamActive(true);
	// Reaching 75 in a third of a second is 225 a second, so 100 ms grows the ring to 22.5.
	c->process(100.0f);
	auto rings = c->getOverlayLayout().rings;
	ASSERT_EQ(rings.size(), 1u);
	EXPECT_EQ(rings[0].x, 50);
	// The ring sits 50 in from the left edge and, since y counts up, 50 down from the top.
	EXPECT_EQ(rings[0].y, H - 50);
	EXPECT_EQ(rings[0].radius, 22); // 22.5 truncated
	EXPECT_FALSE(rings[0].filled);
	c->process(1000.0f);
	EXPECT_EQ(c->getOverlayLayout().rings[0].radius, 75);

	c->setSlipstreamActive(false);
	c->setPowerupResetActive(true);
	// In the same 200 ms the released slipstream ring shrinks by 45 to 30 and the powerup ring
	// grows to 45; the slipstream ring stays first in the list.
	c->process(200.0f);
	rings = c->getOverlayLayout().rings;
	ASSERT_EQ(rings.size(), 2u);
	EXPECT_EQ(rings[0].radius, 30);
	EXPECT_EQ(rings[1].radius, 45);
	c->setPowerupResetActive(false);
	c->process(1000.0f);
	EXPECT_TRUE(c->getOverlayLayout().rings.empty());
}

// The Part's touch cases. Each case runs its touches on a fresh blackboard
// (1280 x 720 unless given) and then checks the state.
TEST_F(ZPHControlsManagerTest, TouchControls)
{
	enum Kind
	{
		DOWN,
		MOVE,
		UP
	};
	struct Touch
	{
		Kind kind;
		int x, y, id;
	};
	using Check = std::function<void(const ZPHControlsManager&)>;
	struct Case
	{
		const char* name;
		std::vector<Touch> touches;
		Check check;
		// Cases default to 1280 x 720; the 1281 x 721 cases check that the halves are truncated to
		// 640 and 360.
		int w = W, h = H;
	};
	auto nothingActive = [](const ZPHControlsManager& c)
	{
		EXPECT_FALSE(c.isLeftStickActive());
		EXPECT_FALSE(c.isRightTriggerActive());
		EXPECT_FALSE(c.isSlipstreamActive());
		EXPECT_FALSE(c.isTargetScrollerActive());
	};
	// The touch stick clamps each axis to 50 on its own and caps the distance at 50: a drag of
	// (40, -40) gives yaw 40, no throttle, and distance 50 rather than 56.6.
	auto stick = [](StickState want) { return [want](const ZPHControlsManager& c) { expectStick(c, want); }; };
	// Left of the middle, low y holds the stick and high y the slipstream; right of it, low y
	// holds the trigger and high y the scroller.
	const std::vector<Case> cases = {
		{"the vertical middle line starts nothing", {{DOWN, 640, 100, 1}, {DOWN, 640, 600, 2}}, nothingActive},
		{"the horizontal middle line starts nothing", {{DOWN, 100, 360, 1}, {DOWN, 1000, 360, 2}}, nothingActive},
		{"the middle lines are integer halves", {{DOWN, 640, 100, 1}, {DOWN, 100, 360, 2}}, nothingActive, 1281, 721},
		{"one pixel right of an odd middle is the trigger's",
		 {{DOWN, 641, 100, 1}},
		 [](const ZPHControlsManager& c) { EXPECT_TRUE(c.isRightTriggerActive()); },
		 1281,
		 721},
		{"each quarter starts its control",
		 {{DOWN, 100, 600, 1}, {DOWN, 100, 100, 2}, {DOWN, 1000, 100, 3}, {DOWN, 1000, 600, 4}},
		 [](const ZPHControlsManager& c)
		 {
			 EXPECT_TRUE(c.isSlipstreamActive());
			 EXPECT_FALSE(c.isSlipstreaming()) << "the boost waits for the drag";
			 EXPECT_TRUE(c.isLeftStickActive());
			 EXPECT_EQ(c.getLeftStickDistance(), 0.0f) << "nothing moves before the first move";
			 EXPECT_TRUE(c.isRightTriggerActive());
			 EXPECT_TRUE(c.isTargetScrollerActive());
			 EXPECT_EQ(c.getTargetScrollerDirection(), 0);
		 }},
		// A stick at (20, 30) is centred at (50, 50): 30 up from there is 30.
		{"a stick near the corner is moved in", {{DOWN, 20, 30, 1}, {MOVE, 50, 80, 1}}, stick({true, 30, 30, 0, 0})},
		{"100 up", {{DOWN, 200, 200, 1}, {MOVE, 200, 300, 1}}, stick({true, 50, 50, 0, 0})},
		{"30 left", {{DOWN, 200, 200, 1}, {MOVE, 170, 200, 1}}, stick({true, 30, 0, -30, 270})},
		{"down and right", {{DOWN, 200, 200, 1}, {MOVE, 240, 160, 1}}, stick({true, 50, 0, 40, 135})},
		{"a second touch in the stick's quarter is ignored",
		 {{DOWN, 200, 200, 1}, {DOWN, 300, 300, 2}, {MOVE, 200, 300, 2}, {MOVE, 200, 240, 1}},
		 stick({true, 40, 40, 0, 0})},
		{"moves and releases of another touch change nothing",
		 {{DOWN, 200, 200, 1},
		  {MOVE, 200, 240, 1},
		  {MOVE, 300, 200, 2},
		  {UP, 300, 200, 2},
		  {DOWN, 1000, 100, 3},
		  {MOVE, 900, 100, 4},
		  {UP, 900, 100, 4}},
		 [](const ZPHControlsManager& c)
		 {
			 // Touches 2 and 4 never went down, so their moves and releases leave touch 1's stick
			 // 40 up and touch 3's trigger held.
			 expectStick(c, {true, 40, 40, 0, 0});
			 EXPECT_TRUE(c.isRightTriggerActive());
			 EXPECT_FALSE(c.isMissileTriggerActive());
		 }},
		{"releasing the stick zeroes it but keeps the angle",
		 {{DOWN, 200, 200, 1}, {MOVE, 170, 200, 1}, {UP, 170, 200, 1}},
		 stick({false, 0, 0, 0, 270})},
		{"trigger dragged 60 left launches on release",
		 {{DOWN, 1000, 100, 5}, {MOVE, 940, 100, 5}, {UP, 940, 100, 5}},
		 [](const ZPHControlsManager& c)
		 {
			 // A 60-pixel drag left arms the missile while held; lifting turns that into the
			 // one-shot release.
			 EXPECT_TRUE(c.isMissileTriggerRelease());
			 EXPECT_FALSE(c.isMissileTriggerActive());
			 EXPECT_FALSE(c.isRightTriggerActive());
		 }},
		{"trigger dragged 60 left is armed while held",
		 {{DOWN, 1000, 100, 5}, {MOVE, 940, 100, 5}},
		 [](const ZPHControlsManager& c)
		 {
			 EXPECT_TRUE(c.isMissileTriggerActive());
			 EXPECT_FALSE(c.isMissileTriggerRelease());
		 }},
		{"back inside the threshold cancels without a launch",
		 {{DOWN, 1000, 100, 5}, {MOVE, 940, 100, 5}, {MOVE, 960, 100, 5}, {UP, 960, 100, 5}},
		 [](const ZPHControlsManager& c)
		 {
			 // Coming back to 40 pixels left disarms the missile and flags the cancel, so the
			 // release launches nothing.
			 EXPECT_FALSE(c.isMissileTriggerActive());
			 EXPECT_TRUE(c.isMissilesCancelled());
			 EXPECT_FALSE(c.isMissileTriggerRelease());
		 }},
		{"trigger dragged 60 up fires the special on release",
		 {{DOWN, 1000, 100, 5}, {MOVE, 1000, 160, 5}, {UP, 1000, 160, 5}},
		 [](const ZPHControlsManager& c)
		 {
			 EXPECT_TRUE(c.isSpecialTriggerRelease());
			 EXPECT_FALSE(c.isSpecialTriggerActive());
			 EXPECT_FALSE(c.isMissileTriggerRelease());
		 }},
		{"past both thresholds the first armed wins",
		 {{DOWN, 1000, 100, 5}, {MOVE, 940, 100, 5}, {MOVE, 940, 160, 5}},
		 [](const ZPHControlsManager& c)
		 {
			 // The missile was armed at the first move, so the later move 60 up does not arm the
			 // special as well.
			 EXPECT_TRUE(c.isMissileTriggerActive());
			 EXPECT_FALSE(c.isSpecialTriggerActive());
		 }},
		{"slipstream out to 80 boosts",
		 {{DOWN, 200, 500, 6}, {MOVE, 280, 500, 6}},
		 [](const ZPHControlsManager& c)
		 {
			 // Dragged 80 from where it went down, the slipstream boosts and sets the reset flag.
			 EXPECT_TRUE(c.isSlipstreaming());
			 EXPECT_TRUE(c.isSlipstreamReset());
		 }},
		{"slipstream back to 70 stops the boost, the reset stays",
		 {{DOWN, 200, 500, 6}, {MOVE, 280, 500, 6}, {MOVE, 200, 570, 6}},
		 [](const ZPHControlsManager& c)
		 {
			 // Moved back to 70 from the start, the boost ends while the reset flag and the held
			 // slipstream stay.
			 EXPECT_FALSE(c.isSlipstreaming());
			 EXPECT_TRUE(c.isSlipstreamReset());
			 EXPECT_TRUE(c.isSlipstreamActive());
		 }},
		{"slipstream release ends the boost",
		 {{DOWN, 200, 500, 6}, {MOVE, 280, 500, 6}, {UP, 280, 500, 6}},
		 [](const ZPHControlsManager& c)
		 {
			 EXPECT_FALSE(c.isSlipstreaming());
			 EXPECT_FALSE(c.isSlipstreamActive());
		 }},
		{"scroller turns past 10 pixels, keeps its direction within them",
		 {{DOWN, 1000, 600, 9}, {MOVE, 1010, 600, 9}},
		 [](const ZPHControlsManager& c) { EXPECT_EQ(c.getTargetScrollerDirection(), 0); }},
		{"scroller right then back near the centre",
		 {{DOWN, 1000, 600, 9}, {MOVE, 1011, 600, 9}, {MOVE, 995, 600, 9}},
		 [](const ZPHControlsManager& c) { EXPECT_EQ(c.getTargetScrollerDirection(), 1); }},
		{"scroller left",
		 {{DOWN, 1000, 600, 9}, {MOVE, 989, 600, 9}},
		 [](const ZPHControlsManager& c) { EXPECT_EQ(c.getTargetScrollerDirection(), -1); }},
		{"scroller release",
		 {{DOWN, 1000, 600, 9}, {MOVE, 989, 600, 9}, {UP, 989, 600, 9}},
		 [](const ZPHControlsManager& c)
		 {
			 EXPECT_FALSE(c.isTargetScrollerActive());
			 EXPECT_EQ(c.getTargetScrollerDirection(), 0);
		 }},
	};
	// Each case drives a fresh blackboard of its own size, feeding its touches in order before the
	// single check.
	for (const Case& t : cases)
	{
		SCOPED_TRACE(t.name);
		auto c = make(t.w, t.h);
		for (const Touch& touch : t.touches)
		{
			switch (touch.kind)
			{
			case DOWN:
				c->touchDown(touch.x, touch.y, touch.id);
				break;
			case MOVE:
				c->touchMove(touch.x, touch.y, touch.id);
				break;
			case UP:
				c->touchUp(touch.x, touch.y, touch.id);
				break;
			}
		}
		t.check(*c);
	}
}

// No touch starts the powerup ring; held through its setter (by no touch,
// identifier -1), a drag beyond its radius requests the reset on release.
TEST_F(ZPHControlsManagerTest, PowerupRingResetsBeyondItsRadius)
{
	auto c = make();
	c->setPowerupResetActive(true);
	// Moves and releases with identifier -1 are the ones the setter's hold answers; (70, 20) stays
	// within the ring's radius, so the release ends the hold without a reset, while (70, 40) lies
	// beyond it.
	c->touchMove(70, 20, -1);
	c->touchUp(70, 20, -1);
	EXPECT_FALSE(c->isPowerupResetActive());
	EXPECT_FALSE(c->isPowerupReset());
	c->setPowerupResetActive(true);
	c->touchMove(70, 40, -1);
	c->touchUp(70, 40, -1);
	EXPECT_TRUE(c->isPowerupReset());
}

TEST_F(ZPHControlsManagerTest, StickLayoutFollowsTheTouch)
{
	auto c = make();
	EXPECT_TRUE(c->getOverlayLayout().stick.empty());
	c->touchDown(20, 30, 1);
	// From the stick pushed in to (50, 50), the move is 100 up, capped at 50, so the knob sits at
	// (50, 100) with half the base's radius.
	c->touchMove(50, 150, 1);
	auto stick = c->getOverlayLayout().stick;
	ASSERT_EQ(stick.size(), 2u);
	EXPECT_EQ(stick[0].x, 50);
	EXPECT_EQ(stick[0].y, 50);
	EXPECT_EQ(stick[0].radius, 50);
	EXPECT_EQ(stick[1].x, 50);
	EXPECT_EQ(stick[1].y, 100) << "the knob sits at the capped deflection";
	EXPECT_EQ(stick[1].radius, 25);

	// The trigger's icons: trigger centred, missile directly left, special above.
	c->touchDown(1001, 101, 2);
	auto icons = c->getOverlayLayout().icons;
	ASSERT_EQ(icons.size(), 3u);
	const int tw = icons[0].image->getWidth();
	const int th = icons[0].image->getHeight();
	// The trigger icon is centred on the touch using integer halves of its size.
	EXPECT_EQ(icons[0].x, 1001 - tw / 2);
	EXPECT_EQ(icons[0].y, 101 - th / 2);
	// The missile icon's right edge meets the trigger icon's left edge, centred on the touch's
	// height.
	EXPECT_EQ(icons[1].x, icons[0].x - icons[1].image->getWidth());
	EXPECT_EQ(icons[1].y, 101 - icons[1].image->getHeight() / 2);
	EXPECT_EQ(icons[2].x, 1001 - icons[2].image->getWidth() / 2);
	// The special icon is centred on the touch in x and starts one special-icon height above the
	// trigger icon's bottom edge.
	EXPECT_EQ(icons[2].y, icons[0].y + icons[2].image->getHeight());
}

TEST_F(ZPHControlsManagerTest, FreshPacketHoldsVersionAndTag)
{
	auto c = make();
	// 23 bytes: a 4-byte version, a 1-byte tag, byte 5, two 4-byte floats at 6 and 10, and nine
	// flag bytes from 14.
	ASSERT_EQ(c->getControllerDataLength(), 23);
	std::vector<unsigned char> bytes = packetOf(*c);
	ASSERT_EQ(bytes.size(), 23u);
	int version;
	std::memcpy(&version, bytes.data(), sizeof(version));
	EXPECT_EQ(version, config->getVersion());
	// A fresh ConfigManager reports version 0; the tag byte is 1 and every later byte starts at
	// zero.
	EXPECT_EQ(version, 0);
	EXPECT_EQ(bytes[4], 1);
	for (size_t i = 5; i < bytes.size(); i++)
	{
		EXPECT_EQ(bytes[i], 0) << "byte " << i;
	}
}

TEST_F(ZPHControlsManagerTest, PacketCarriesTheListedValues)
{
	auto from = make();
	from->leftStickInput(1, 1);
	from->setRightTriggerActive(true);
	from->setMissileTriggerRelease(true);
	from->setSpecialTriggerActive(true);
	from->setSlipstreamActive(true);
	from->setPowerupReset(true);
	std::vector<unsigned char> bytes = packetOf(*from);
	ASSERT_EQ(bytes.size(), 23u);
	// Bytes 14 to 22 are the nine flags; five flag setters ran and five bytes read 1.
	const std::vector<unsigned char> flags(bytes.begin() + 14, bytes.end());
	EXPECT_EQ(bytes[5], 1);
	EXPECT_EQ(floatAt(bytes, 6), from->getLeftStickDistance());
	EXPECT_EQ(floatAt(bytes, 10), from->getLeftStickAngle());
	EXPECT_EQ(flags, (std::vector<unsigned char>{1, 0, 1, 1, 0, 0, 1, 0, 1}));

	// Applied elsewhere it copies those values, and not throttle or yaw.
	auto to = make();
	// Values set on the receiver first show what the packet overwrites: throttle and yaw survive,
	// while the missile and slipstreaming flags take the sender's values.
	to->setThrottleMag(12.0f);
	to->setYawMag(-7.0f);
	to->setMissileTriggerActive(true);
	to->setSlipstreaming(true);
	to->setControllerData(reinterpret_cast<const char*>(bytes.data()));
	// Packing again gives the sender's bytes, so every packed field now matches.
	EXPECT_EQ(packetOf(*to), bytes);
	EXPECT_EQ(to->getThrottleMag(), 12.0f);
	EXPECT_EQ(to->getYawMag(), -7.0f);

	// Floats go across bit for bit (a NaN too) and any non-zero byte is true.
	std::vector<unsigned char> odd = bytes;
	const float nan = std::nanf("");
	// A NaN written over the distance at offset 6 must still read back as NaN.
	std::memcpy(odd.data() + 6, &nan, sizeof(nan));
	// Byte 21 carries the powerup ring's active flag; 0x80 is neither 0 nor 1 and must still read
	// as true.
	odd[21] = 0x80;
	to->setControllerData(reinterpret_cast<const char*>(odd.data()));
	EXPECT_TRUE(std::isnan(to->getLeftStickDistance()));
	EXPECT_TRUE(to->isPowerupResetActive());
}

TEST_F(ZPHControlsManagerTest, PacketOfAnotherTagOrVersionIsIgnored)
{
	auto from = make();
	from->leftStickInput(-1, 0);
	from->setRightTriggerActive(true);
	from->setMissileTriggerActive(true);
	const std::vector<unsigned char> good = packetOf(*from);

	// Each bad packet differs from the good one in a single byte: tag 2, tag 0xFF, the version's
	// first byte, or its last byte.
	std::vector<unsigned char> tag2 = good;
	tag2[4] = 2;
	std::vector<unsigned char> tagMinus = good;
	tagMinus[4] = 0xFF;
	std::vector<unsigned char> version1 = good;
	version1[0] = 1;
	std::vector<unsigned char> versionHigh = good;
	versionHigh[3] = 1;
	// Each is applied to a fresh blackboard, whose own packet must be unchanged afterwards.
	for (const auto& packet : {tag2, tagMinus, version1, versionHigh})
	{
		auto to = make();
		const std::vector<unsigned char> before = packetOf(*to);
		to->setControllerData(reinterpret_cast<const char*>(packet.data()));
		EXPECT_EQ(packetOf(*to), before);
	}
	auto to = make();
	// After a null packet the blackboard still takes the good one and then packs exactly its
	// bytes.
	to->setControllerData(nullptr);
	to->setControllerData(reinterpret_cast<const char*>(good.data()));
	EXPECT_EQ(packetOf(*to), good);
}
