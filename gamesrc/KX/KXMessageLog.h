// KXMessageLog.h
// The message ticker: short notices at the bottom centre of the flight view.
#pragma once

#include <array>

class CFont;
class VYX;

// Bounty payments, pick-ups and similar notices from the world managers. The
// game manager owns the one ticker; writers reach it through
// getGameManager()->getMessageLog(). It holds up to 32 lines (the oldest
// gives way) and shows the 6 oldest; each line stays 10 s once it is the
// oldest, fading out over its last half second. process() runs with the world
// update (so lines wait out a pause) and draw() in the flight view's 2D pass.
class KXMessageLog
{
public:
	static constexpr int MAX_MESSAGES = 32;
	static constexpr int MAX_VISIBLE_MESSAGES = 6;
	// Each line holds at most 255 characters and its NUL.
	static constexpr int MAX_MESSAGE_LENGTH = 256;
	static constexpr int STR_BUFFER_LENGTH = 1024;
	static constexpr float COOLDOWN_SECONDS = 10.0f;
	static constexpr float FADE_SECONDS = 0.5f;

	// vyx is the scene (not owned). Lines are drawn in the configuration's
	// normal UI font; without one the ticker keeps its lines and draws nothing.
	explicit KXMessageLog(VYX* vyx);
	virtual ~KXMessageLog() = default;

	// Appends text (colour tags allowed) as the newest line, cut to 255
	// characters; with 32 lines held the oldest goes first.
	void addMessage(const char* text);
	// Drops the n oldest lines; all of them when n or fewer are held.
	void removeMessages(int n);
	// Counts down the oldest line's time and drops it when its time is up.
	void process(float ms);
	// Draws the panel with its lower-left corner at (x, y), in 2D overlay mode.
	void draw(int x, int y) const;

	void setLogWidth(int widthPx) { logWidth = widthPx; }
	int getLogWidth() const { return logWidth; }
	// A scratch buffer of 1024 characters that writers format a line into
	// before adding it.
	char* getStrBuffer() { return strBuffer.data(); }

	int getNumMessages() const { return numMessages; }
	// Line i, 0 the oldest; null out of range.
	const char* getMessage(int i) const;
	// Seconds left for the oldest line.
	float getCooldown() const { return nextMessageCooldown; }

	// What draw() puts on screen for a font of that line height: the panel and
	// the shown lines, oldest at the top.
	struct Line
	{
		const char* text;
		int x, y;
		float alpha;
	};
	struct Layout
	{
		int x, y, width, height;
		int numLines;
		std::array<Line, MAX_VISIBLE_MESSAGES> lines;
	};
	Layout layout(int x, int y, int lineHeight) const;

private:
	VYX* vyx;
	CFont* messageFont = nullptr;
	int logWidth = 480;
	int numMessages = 0;
	float nextMessageCooldown = 0.0f;
	std::array<std::array<char, MAX_MESSAGE_LENGTH>, MAX_MESSAGES> messages = {};
	std::array<char, STR_BUFFER_LENGTH> strBuffer = {};
};
