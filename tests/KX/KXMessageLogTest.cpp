// KXMessageLogTest.cpp
// The message ticker's timing, capacity, cut and fade, without a display.
#include "KX/KXMessageLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs the ticker for seconds of world time in frames of 250 ms.
void run(KXMessageLog& log, int seconds)
{
	for (int i = 0; i < seconds * 4; ++i)
	{
		log.process(250.0f);
	}
}
} // namespace

TEST(KXMessageLog, LinesLeaveOneEveryTenSeconds)
{
	KXMessageLog log(nullptr);
	log.addMessage("one");
	log.addMessage("two");
	log.addMessage("three");
	const int leftAfter[][2] = {{9, 3}, {1, 2}, {9, 2}, {1, 1}, {9, 1}, {1, 0}};
	for (const auto& step : leftAfter)
	{
		run(log, step[0]);
		EXPECT_EQ(log.getNumMessages(), step[1]);
	}
	EXPECT_EQ(log.getCooldown(), 0.0f);
	// A line added to the empty log gets its full 10 s from its arrival.
	log.addMessage("four");
	run(log, 9);
	EXPECT_EQ(log.getNumMessages(), 1);
	run(log, 1);
	EXPECT_EQ(log.getNumMessages(), 0);
}

TEST(KXMessageLog, OldestLineFadesOverItsLastHalfSecond)
{
	KXMessageLog log(nullptr);
	log.addMessage("first");
	log.addMessage("second");
	KXMessageLog::Layout shown = log.layout(400, 20, 15);
	ASSERT_EQ(shown.numLines, 2);
	EXPECT_EQ(shown.height, 2 * 15 + 10);
	EXPECT_EQ(shown.width, 480);
	EXPECT_STREQ(shown.lines[0].text, "first");
	EXPECT_EQ(shown.lines[0].y, 20 + 5 + 15) << "the oldest line is at the top";
	EXPECT_EQ(shown.lines[1].y, 20 + 5);
	EXPECT_EQ(shown.lines[0].x, 405);

	log.process(9750.0f);
	shown = log.layout(400, 20, 15);
	EXPECT_FLOAT_EQ(shown.lines[0].alpha, 0.5f);
	EXPECT_FLOAT_EQ(shown.lines[1].alpha, 1.0f);
	log.process(250.0f);
	shown = log.layout(400, 20, 15);
	ASSERT_EQ(shown.numLines, 1);
	EXPECT_STREQ(shown.lines[0].text, "second");
	EXPECT_FLOAT_EQ(shown.lines[0].alpha, 1.0f);
}

TEST(KXMessageLog, HoldsThirtyTwoShowsSixAndCutsLongLines)
{
	KXMessageLog log(nullptr);
	for (int i = 0; i < 32; ++i)
	{
		log.addMessage(std::to_string(i).c_str());
	}
	log.process(4000.0f);
	log.addMessage("33rd");
	EXPECT_EQ(log.getNumMessages(), 32);
	EXPECT_STREQ(log.getMessage(0), "1") << "the oldest gave way at once";
	EXPECT_STREQ(log.getMessage(31), "33rd");
	EXPECT_FLOAT_EQ(log.getCooldown(), 6.0f) << "the countdown was not restarted";
	EXPECT_EQ(log.layout(0, 0, 10).numLines, 6);
	EXPECT_EQ(log.getMessage(32), nullptr);

	KXMessageLog cut(nullptr);
	std::string longText(300, 'x');
	longText[254] = 'y';
	cut.addMessage(longText.c_str());
	EXPECT_EQ(std::string(cut.getMessage(0)), longText.substr(0, 255));

	// removeMessages drops the oldest, or everything when too few are held.
	log.removeMessages(30);
	EXPECT_STREQ(log.getMessage(0), "31");
	log.removeMessages(5);
	EXPECT_EQ(log.getNumMessages(), 0);
	// Drawing without a font draws nothing and keeps the lines.
	cut.draw(0, 0);
	EXPECT_EQ(cut.getNumMessages(), 1);
}
