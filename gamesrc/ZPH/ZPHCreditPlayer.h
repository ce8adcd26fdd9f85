// ZPHCreditPlayer.h
// The scrolling credits of the arcade game-over scene.
#pragma once

#include <string>
#include <vector>

class CFont;
class VYX;

// Owned by the game-over scene, which processes and draws it in its 2D mode.
// The lines rise from just below the bottom edge, 12.5 pixels a second, in
// the configuration's style font. Main thread.
//
// The credits file (plain text): lines are read in pieces of up to 1023
// characters (a longer line goes on as the next credits line); line feeds and
// carriage returns at the end are cut off; a line starting with '#' or '>' is
// skipped; every other line, an empty one too, is one credits line.
class ZPHCreditPlayer
{
public:
	static constexpr float SCROLL_RATE = 12.5f;
	static constexpr const char* CREDITS_FILE = "/assets/credits/credits.txt";

	// vyx: the scene whose context the credits are centred in (borrowed).
	// Reads the game's credits file.
	explicit ZPHCreditPlayer(VYX* vyx_in);
	virtual ~ZPHCreditPlayer();
	ZPHCreditPlayer(const ZPHCreditPlayer&) = delete;
	ZPHCreditPlayer& operator=(const ZPHCreditPlayer&) = delete;

	// Appends the lines of the file at path (below the executable's folder).
	// A file that cannot be read prints a message and adds nothing.
	void loadCredits(const char* path);
	// The first line back to just below the bottom edge (minus the font height).
	void reset();
	// Height of the first line in pixels.
	float getOffset() const { return offset; }
	int getNumLines() const { return static_cast<int>(lines.size()); }
	const std::string& getLine(int i) const { return lines[i]; }
	// ms: the frame time; the lines rise by 12.5 pixels a second.
	void process(float ms);
	// Every line inside the context, centred, white over a black shadow.
	void draw() const;

private:
	int fontHeight() const;

	VYX* vyx;
	CFont* creditFont;
	std::vector<std::string> lines;
	float offset = 0.0f;
	float scrollRate = SCROLL_RATE;
};
