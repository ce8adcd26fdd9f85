// ZPHInstructionsManager.h
// The arcade survival mode's instruction pages: each a text file over a
// shared background, with a pulsing highlight on the quarter of the screen it
// explains and a dot per page.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXGLImage;

// Made by a caller with the scene it draws in (borrowed); nothing in the game
// makes one. The caller adds the pages, sets the background, and then
// processes and draws it every frame in its 2D mode, turning pages with
// changePage. Main thread, GL context current.
class ZPHInstructionsManager
{
public:
	// The highlighted quarter of a page.
	enum Highlight
	{
		HIGHLIGHT_NONE = 0,
		HIGHLIGHT_LOWER_LEFT = 1,
		HIGHLIGHT_LOWER_RIGHT = 2,
		HIGHLIGHT_UPPER_RIGHT = 3,
		HIGHLIGHT_UPPER_LEFT = 4
	};
	static constexpr float HIGHLIGHT_MAX = 0.4f;

	explicit ZPHInstructionsManager(VYX* vyx_in);
	virtual ~ZPHInstructionsManager();
	ZPHInstructionsManager(const ZPHInstructionsManager&) = delete;
	ZPHInstructionsManager& operator=(const ZPHInstructionsManager&) = delete;

	// Appends a page: the whole text of the file (below the executable's
	// folder) and its highlighted quarter. A file that cannot be read gives a
	// page without text (the reader says so).
	void addPage(const char* path, int highlight);
	// The background: on a context 1024 wide the high-resolution image (the
	// second path, or the first with "@2x" before its last '.'), else the
	// first; paths below the executable's folder.
	void setBackground(const char* image, const char* highResImage);
	// The page shown moves by step, held within the pages.
	void changePage(int step);
	// ms: the highlight pulses between 0 and 0.4, a second each way.
	void process(float ms);
	void setDrawText(bool on) { isDrawText = on; }
	// The page's text, wrapped at 395 pixels, over a shadow.
	void drawText() const;
	// The background, the highlight, the text and the page dots.
	void draw() const;

	int getNumPages() const { return static_cast<int>(pageText.size()); }
	int getCurPage() const { return curPage; }
	float getHighlightAlpha() const { return highlightAlpha; }
	const std::string& getPageText(int i) const { return pageText[i]; }
	int getHighlight(int i) const { return highlightPos[i]; }
	VYXGLImage* getBackground() const { return bgImage.get(); }
	// The file the background was read from (empty before setBackground).
	const std::string& getBackgroundFile() const { return bgFile; }
	// The lines drawText draws for the current page, each with its height.
	struct Line
	{
		std::string text;
		int y;
	};
	std::vector<Line> layoutText() const;

private:
	VYX* vyx;
	std::unique_ptr<VYXGLImage> bgImage;
	std::string bgFile;
	int curPage = 0;
	std::vector<std::string> pageText;
	std::vector<int> highlightPos;
	float highlightAlpha = 0.0f;
	float alphaDir = 1.0f;
	bool isDrawText = true;
};
