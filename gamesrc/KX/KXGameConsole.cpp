// KXGameConsole.cpp
// Console keys, commands and drawing.
#include "KXGameConsole.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXOpenGL.h"

#include <GL/gl.h>

#include <cstdio>

namespace
{
// Control codes and '~' as numbers; addChar compares each with the SDL key symbol, the typed
// character or both.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_LINE_FEED = 10;
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_TILDE = 126;

// Shared empty line that getLogLine returns by reference for an index outside the log.
const std::string NO_LINE;

CFont* configFont()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getNormalUIFont() : nullptr;
}

VYX* gameScene()
{
	KXGameManager* game = getGameManager();
	return game ? game->getVYX() : nullptr;
}

// A console text: a black copy one pixel below a white one.
void drawShadowed(const CFont& font, const char* text, int x, int y)
{
	font.drawStringColor(text, x, y - 1, 0.0f, 0.0f, 0.0f);
	font.drawStringColor(text, x, y, 1.0f, 1.0f, 1.0f);
}

// Formats one integer; snprintf cuts the result to MAX_LINE - 1 bytes plus the zero.
std::string format(const char* pattern, int n)
{
	char text[KXGameConsole::MAX_LINE];
	std::snprintf(text, sizeof(text), pattern, n);
	return text;
}
} // namespace

KXGameConsole::KXGameConsole()
	: KXGameConsole(gameScene(), configFont())
{
}

// The panel fills the upper half of the context: for 1024 x 768 it sits at x 5, y 389, width 1014,
// height 374. Halving is integer, so a height of 767 gives y 388 and height 373. The log starts as
// 64 empty lines.
KXGameConsole::KXGameConsole(VYX* vyx, CFont* font)
	: vyx(vyx)
	, consoleFont(font)
	, lineLog(MAX_LINES)
{
	const int w = vyx ? vyx->getContextWidth() : 0;
	const int h = vyx ? vyx->getContextHeight() : 0;
	consoleX = padding;
	consoleY = static_cast<float>(h / 2) + padding;
	consoleWidth = static_cast<float>(w) - 2.0f * padding;
	consoleHeight = static_cast<float>(h / 2) - 2.0f * padding;
}

// Order matters: while closed only '~' counts; Escape and Backspace act whether sent as key or
// character, Return and line feed only as key, and only after them are other control codes
// dropped.
void KXGameConsole::addChar(int key, int unicode)
{
	if (!open)
	{
		// The opening '~' is not typed.
		if (unicode == KEY_TILDE)
		{
			open = true;
		}
		return;
	}
	if (key == KEY_ESCAPE || unicode == KEY_ESCAPE)
	{
		open = false;
		return;
	}
	if (key == KEY_BACKSPACE || unicode == KEY_BACKSPACE)
	{
		if (!commandLine.empty())
		{
			commandLine.pop_back();
		}
		return;
	}
	if (key == KEY_RETURN || key == KEY_LINE_FEED)
	{
		runCommandLine();
		return;
	}
	if (unicode < 32 || key < 32)
	{
		return;
	}
	// At most 511 characters, leaving room for the terminating zero in MAX_LINE bytes: at 511 the
	// next key is ignored.
	if (static_cast<int>(commandLine.size()) + 1 >= MAX_LINE)
	{
		return;
	}
	// Stored as the low byte of the typed character.
	commandLine.push_back(static_cast<char>(unicode & 0xFF));
}

void KXGameConsole::runCommandLine()
{
	trimStr(commandLine);
	if (commandLine.empty())
	{
		addLine("Command error!");
		return;
	}
	const std::vector<std::string> words = splitString(commandLine.c_str(), " ");
	// Cleared before dispatch, so every command, known or not, leaves an empty prompt; the words
	// were already copied out.
	commandLine.clear();
	const std::string& command = words.front();
	if (command == "givecredits")
	{
		giveCredits(words);
	}
	else if (command == "sethull")
	{
		setHull(words);
	}
	else if (command == "giveitem")
	{
		giveItem(words);
	}
	else
	{
		addLine("Command error!");
	}
}

// A value that is not positive, or no player manager, does nothing and logs no reply. Example:
// "givecredits 500" adds 500 and logs "Giving player 500 credits."
void KXGameConsole::giveCredits(const std::vector<std::string>& words)
{
	if (words.size() < 2)
	{
		addLine("Not enough arguments.");
		return;
	}
	const int amount = parseKeyInt(words[1].c_str());
	KXGameManager* game = getGameManager();
	KXPlayerManager* player = game ? game->getPlayerManager() : nullptr;
	if (amount > 0 && player)
	{
		player->addCredits(amount);
		addLine(format("Giving player %i credits.", amount).c_str());
	}
}

// Same pattern as giveCredits: "sethull 80" sets the player ship's current hull to 80; zero,
// negative or no ship logs nothing.
void KXGameConsole::setHull(const std::vector<std::string>& words)
{
	if (words.size() < 2)
	{
		addLine("Not enough arguments.");
		return;
	}
	const int hull = parseKeyInt(words[1].c_str());
	KXGameManager* game = getGameManager();
	KXShipObject* ship = game ? game->getPlayerShip() : nullptr;
	if (hull > 0 && ship)
	{
		ship->setCurHull(hull);
		addLine(format("Setting player's hull to %i HP.", hull).c_str());
	}
}

// Without the market, ship or inventory it returns silently, and so does a name that matches no
// good.
void KXGameConsole::giveItem(const std::vector<std::string>& words)
{
	if (words.size() < 2)
	{
		addLine("Not enough arguments.");
		return;
	}
	KXGameManager* game = getGameManager();
	KXMarketManager* goods = game ? game->getMarketManager() : nullptr;
	KXShipObject* ship = game ? game->getPlayerShip() : nullptr;
	if (!goods || !ship || !ship->getInventory())
	{
		return;
	}
	// Names of goods hold spaces ("Protein Packs"): the words after the
	// command name one unit of a good, or else the last word is the amount
	// and the words before it the name.
	auto joined = [&words](size_t end)
	{
		std::string name = words[1];
		for (size_t i = 2; i < end; i++)
		{
			name += " " + words[i];
		}
		return name;
	};
	// Example: "giveitem Protein Packs 20" first tries "Protein Packs 20", fails, then "Protein
	// Packs" with amount 20; "giveitem Protein Packs" matches at once with amount 1.
	std::string name = joined(words.size());
	int good = goods->getItemIdx(name.c_str());
	int amount = 1;
	if (good < 0 && words.size() > 2)
	{
		name = joined(words.size() - 1);
		good = goods->getItemIdx(name.c_str());
		amount = parseKeyInt(words.back().c_str());
	}
	if (good < 0)
	{
		return;
	}
	// The reply comes whether or not the hold had room.
	ship->getInventory()->addHoldItem(0, good, 0, amount);
	addLine((format("Giving player %i units of ", amount) + name + ".").c_str());
}

// Drops the oldest line and inserts at the front, so the log stays at 64 lines with the newest at
// index 0; a null text becomes an empty line.
void KXGameConsole::addLine(const char* text)
{
	lineLog.pop_back();
	lineLog.insert(lineLog.begin(), text ? text : "");
}

const std::string& KXGameConsole::getLogLine(int i) const
{
	return i >= 0 && i < MAX_LINES ? lineLog[i] : NO_LINE;
}

// Grey half-transparent rounded panel, then the '>' prompt and typed line, then a cursor block one
// space wide placed 2 pixels after the text.
void KXGameConsole::draw() const
{
	if (!open || !consoleFont)
	{
		return;
	}
	const CFont& font = *consoleFont;
	glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
	drawRoundedRectangle(static_cast<int>(consoleX), static_cast<int>(consoleY), static_cast<int>(consoleWidth),
						 static_cast<int>(consoleHeight), 8);

	const float px = consoleX + padding;
	const float py = consoleY + padding;
	drawShadowed(font, ">", static_cast<int>(px), static_cast<int>(py));
	const float tx = px + static_cast<float>(font.stringWidth(">")) + 2.0f;
	drawShadowed(font, commandLine.c_str(), static_cast<int>(tx), static_cast<int>(py));

	glColor4f(0.75f, 0.75f, 0.75f, 0.75f);
	drawRectangle(static_cast<int>(tx + static_cast<float>(font.stringWidth(commandLine.c_str())) + 2.0f),
				  static_cast<int>(py), font.stringWidth(" "), font.fontHeight());

	// The log upwards from just above the prompt, newest first, as far as
	// the panel reaches.
	const float step = static_cast<float>(font.fontHeight()) + 3.0f;
	// The first log line is always drawn, later ones only while their y stays at or below the top:
	// with padding 5, height 374 and a 12-pixel font the step is 15, so 24 of the 64 lines show.
	const float top = consoleY + consoleHeight;
	float ly = py + step;
	for (int i = 0; i < MAX_LINES; i++)
	{
		drawShadowed(font, lineLog[i].c_str(), static_cast<int>(px), static_cast<int>(ly));
		ly += step;
		if (ly > top)
		{
			break;
		}
	}
}
