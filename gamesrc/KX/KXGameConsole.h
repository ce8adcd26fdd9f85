// KXGameConsole.h
// The developer console: a one-line command prompt with a reply log, drawn
// over the upper half of the flight screen.
#pragma once

#include <string>
#include <vector>

class CFont;
class VYX;

// '~' opens it; while open it takes every key press, Return runs the typed
// line and Escape closes it. It knows "givecredits", "sethull" and
// "giveitem", which act on the game manager's player. The flight manager
// makes one and keeps it for the whole run. Main thread only.
class KXGameConsole
{
public:
	// Bytes of the command line and of each log line, the terminating zero
	// included, and the number of log lines kept.
	static constexpr int MAX_LINE = 512;
	static constexpr int MAX_LINES = 64;

	// Takes the scene from the game manager and the configuration's normal
	// UI font.
	KXGameConsole();
	// The same with the given scene and font (not owned; either may be null,
	// and then nothing is drawn).
	KXGameConsole(VYX* vyx, CFont* font);
	virtual ~KXGameConsole() = default;
	KXGameConsole(const KXGameConsole&) = delete;
	KXGameConsole& operator=(const KXGameConsole&) = delete;

	bool isOpen() const { return open; }
	void openConsole(bool on) { open = on; }

	// One key press: key is the key's SDL key symbol (whole, so keypad keys
	// and function keys are never taken for the control characters their
	// low byte spells), unicode the character it typed (0 for none).
	void addChar(int key, int unicode);
	// Runs the typed line, replies into the log and empties the line.
	void runCommandLine();
	// Puts a line at the top of the log; the oldest of 64 drops off.
	void addLine(const char* text);
	// The panel, prompt, line, cursor and log, when open.
	void draw() const;

	const std::string& getCommandLine() const { return commandLine; }
	// Line i of the log, 0 the newest; empty out of range.
	const std::string& getLogLine(int i) const;

	// The console's rectangle in GUI pixels, origin bottom left: the upper
	// half of the screen, 5 pixels in from its edges.
	float getConsoleX() const { return consoleX; }
	float getConsoleY() const { return consoleY; }
	float getConsoleWidth() const { return consoleWidth; }
	float getConsoleHeight() const { return consoleHeight; }

private:
	void giveCredits(const std::vector<std::string>& words);
	void setHull(const std::vector<std::string>& words);
	void giveItem(const std::vector<std::string>& words);

	VYX* vyx;
	CFont* consoleFont;
	std::vector<std::string> lineLog;
	std::string commandLine;
	bool open = false;
	float padding = 5.0f;
	float consoleX = 0.0f;
	float consoleY = 0.0f;
	float consoleWidth = 0.0f;
	float consoleHeight = 0.0f;
};
