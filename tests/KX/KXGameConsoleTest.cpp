// KXGameConsoleTest.cpp
// The developer console: its keys, its three commands and their replies, and
// the log.
#include "KX/KXGameConsole.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "support/ShipWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
class ConsoleTest : public testing::Test
{
protected:
	void SetUp() override { world.withShips(); }

	// Opens the console and types a line, then Return.
	void run(const std::string& line)
	{
		console.openConsole(true);
		for (char c : line)
		{
			console.addChar(static_cast<unsigned char>(c), static_cast<unsigned char>(c));
		}
		console.addChar(13, 13);
	}
	int credits() const { return world.gm->getPlayerManager()->getCredits(); }
	KXShipObject* player() const { return world.gm->getPlayerShip(); }
	int goodsHeld(const char* good) const
	{
		return player()->getInventory()->getItemAmount(ITEM_GOODS, world.gm->getMarketManager()->getItemIdx(good), 0);
	}

	ShipWorld world;
	KXGameConsole console{&world.scene, nullptr};
};
} // namespace

TEST_F(ConsoleTest, LinesAndTheirReplies)
{
	struct Case
	{
		const char* line;
		const char* reply; // nullptr: none
		int credits;       // change
	};
	const Case cases[] = {
		{"", "Command error!", 0},
		{"    ", "Command error!", 0},
		{"givecredits 500", "Giving player 500 credits.", 500},
		{"  givecredits   500  extra", "Giving player 500 credits.", 500},
		{"givecredits -5", nullptr, 0},
		{"givecredits lots", nullptr, 0},
		{"givecredits", "Not enough arguments.", 0},
		{"GiveCredits 500", "Command error!", 0},
		{"sethull", "Not enough arguments.", 0},
		{"sethull 0", nullptr, 0},
		{"giveitem", "Not enough arguments.", 0},
		{"giveitem Nothingness 4", nullptr, 0},
		{"fly", "Command error!", 0},
	};
	for (const Case& c : cases)
	{
		console.addLine("before");
		const int before = credits();
		run(c.line);
		EXPECT_EQ(console.getLogLine(0), c.reply ? c.reply : "before") << "'" << c.line << "'";
		EXPECT_EQ(credits() - before, c.credits) << "'" << c.line << "'";
		EXPECT_EQ(console.getCommandLine(), "") << "'" << c.line << "'";
		EXPECT_TRUE(console.isOpen());
	}
	// A number past the int range is read clamped, and the balance keeps
	// its own limit.
	run("givecredits 99999999999999");
	EXPECT_EQ(console.getLogLine(0), "Giving player 2147483647 credits.");
	EXPECT_EQ(credits(), INT_MAX);
}

TEST_F(ConsoleTest, HullAndGoods)
{
	run("sethull 37");
	EXPECT_EQ(console.getLogLine(0), "Setting player's hull to 37 HP.");
	EXPECT_EQ(player()->getCurHull(), 37);

	run("giveitem Water");
	EXPECT_EQ(console.getLogLine(0), "Giving player 1 units of Water.");
	EXPECT_EQ(goodsHeld("Water"), 1);
	run("giveitem Water 3");
	EXPECT_EQ(goodsHeld("Water"), 4);
	// No room: the hold stays as it was, and the reply still comes.
	const int free = player()->getInventory()->getFreeWeight();
	run("giveitem Water " + std::to_string(free + 1000));
	EXPECT_EQ(console.getLogLine(0), "Giving player " + std::to_string(free + 1000) + " units of Water.");
	EXPECT_EQ(goodsHeld("Water"), 4);
}

TEST_F(ConsoleTest, Keys)
{
	// Closed: only '~' opens, and is not typed.
	console.addChar('a', 'a');
	EXPECT_FALSE(console.isOpen());
	console.addChar(96, '~');
	EXPECT_TRUE(console.isOpen());
	EXPECT_EQ(console.getCommandLine(), "");
	// Open: '~' is typed; Backspace removes; Escape closes and the line stays.
	console.addChar(96, '~');
	console.addChar('x', 'x');
	console.addChar(8, 8);
	console.addChar(8, 8);
	console.addChar(8, 8);
	console.addChar('g', 'g');
	EXPECT_EQ(console.getCommandLine(), "g");
	console.addChar(27, 27);
	EXPECT_FALSE(console.isOpen());
	console.addChar(96, '~');
	EXPECT_EQ(console.getCommandLine(), "g");
	// Control characters are not typed.
	console.addChar(9, 9);
	console.addChar('a', 1);
	EXPECT_EQ(console.getCommandLine(), "g");

	// Keypad keys type their characters; F2 neither closes nor types. Their
	// symbols' low bytes would spell Return, Return, Backspace and Escape.
	struct Key
	{
		int key, unicode;
	};
	const Key keys[] = {{266, '.'}, {269, '-'}, {264, '8'}, {283, 0}};
	for (const Key& k : keys)
	{
		console.addChar(k.key, k.unicode);
	}
	EXPECT_EQ(console.getCommandLine(), "g.-8");
	EXPECT_TRUE(console.isOpen());
	EXPECT_EQ(console.getLogLine(0), "");

	// At most 511 characters.
	for (int i = 0; i < 600; i++)
	{
		console.addChar('z', 'z');
	}
	EXPECT_EQ(console.getCommandLine().size(), 511u);
	console.addChar(13, 13);
	EXPECT_EQ(console.getLogLine(0), "Command error!");
}

TEST_F(ConsoleTest, SixtyFourRepliesDropTheOldest)
{
	for (int i = 0; i < 65; i++)
	{
		console.addLine(("reply " + std::to_string(i)).c_str());
	}
	EXPECT_EQ(console.getLogLine(0), "reply 64");
	EXPECT_EQ(console.getLogLine(63), "reply 1");
	EXPECT_EQ(console.getLogLine(64), "");
	// The upper half of a 640 x 480 screen, 5 in from its edges.
	EXPECT_EQ(console.getConsoleX(), 5.0f);
	EXPECT_EQ(console.getConsoleY(), 245.0f);
	EXPECT_EQ(console.getConsoleWidth(), 630.0f);
	EXPECT_EQ(console.getConsoleHeight(), 230.0f);
}
